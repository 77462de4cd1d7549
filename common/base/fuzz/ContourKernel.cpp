// Contours read from arbitrary bytes go through the contour kernel: the
// element index, nearest points, points at stations, offsets to both sides,
// a split and the self-intersection test. A contour panic is an allowed
// answer to a contour that does not hang together; a crash, a hang or a leak
// is not. Seeds: those of ContourRead.

#include "base/Exceptions.h"
#include "base/fuzz/ContourHolder.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemIndex.h"
#include "base/persistence/PersistentReader.h"
#include "base/streams/ByteArrayStream.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Longer contours only cost time: the operations are the same.
constexpr int32_t kMaxElements = 400;

template <class F> void allowingPanic(F f)
{
    try {
        f();
    }
    catch (const Ulv::IllegalStateException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ulv::PersistentTypeDef types(BaseFuzz::kContourTypesFirstId, BaseFuzz::kContourTypesSecondId);
    types.addType<BaseFuzz::ContourHolder>(BaseFuzz::kContourHolderTypeName);
    Ulv::Contour::registerTypes(types);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    auto* holder = dynamic_cast<BaseFuzz::ContourHolder*>(main.get());
    if (!holder || !holder->contour || holder->contour->elementCount() > kMaxElements)
        return 0;
    Ulv::Contour& c = *holder->contour;
    c.update();
    c.renumber(c.startStation());
    const double mid = (c.startStation() + c.endStation()) / 2.0;
    const double size2 = std::isfinite(c.width() + c.height()) ? c.width() + c.height() : 1.0;
    const double d = std::clamp(0.05 * size2, 0.01, 1e6);
    allowingPanic([&] {
        Ulv::ContourPoint p;
        double distance = 0.0;
        (void)c.nearestPoint(Ulv::Vec2(c.minCorner.x, c.maxCorner.y), p, distance);
        (void)c.nearestPoint(
            Ulv::Vec2((c.minCorner.x + c.maxCorner.x) / 2, (c.minCorner.y + c.maxCorner.y) / 2), p, distance);
        Ulv::Vec3 at;
        (void)c.pointAtStation(mid, at);
        Ulv::ElemList::Iterator pos;
        (void)c.index().findStation(mid, pos);
    });
    allowingPanic([&] {
        Ulv::Contour result;
        (void)c.offset(d, result, 1.605702911834783, false);
        (void)result.hasSelfIntersection();
        (void)c.offset(-d, result, 1.0471975511965976, true);
        (void)c.offset(d, result, 0.0, false);
    });
    allowingPanic([&] {
        Ulv::Contour copy(c);
        (void)copy.hasSelfIntersection();
        copy.reorder();
        Ulv::Contour tail;
        Ulv::ContourPoint p(copy, mid);
        if (p.isValid())
            (void)copy.splitOff(p, tail);
        if (!tail.isEmpty())
            (void)tail.subdivideElement(tail.begin(), 2);
        if (tail.elementCount() > 1)
            (void)tail.joinWithNext(tail.begin(), 1e-4);
        (void)Ulv::Contour::intersectionPoints(copy, tail);
    });
    return 0;
}

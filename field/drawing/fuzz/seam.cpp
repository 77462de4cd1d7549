// Seams are cut through measurements read from files: whatever loads must take a seam between
// two of its elements, in any direction, without a crash or a hang, and undoing the seam must
// give back the stored bytes of before, also when the write stops half-way.

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "base/geometry/ElemLine.h"
#include "drawing/SeamCalculator.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace {

// More elements make every chain search quadratic without finding anything new.
constexpr int kMaxElements = 400;

struct Found {
    int32_t layer;
    int32_t poly;
    TqnSD::MsrPickContResult::Position position;
};

std::vector<Found> elementsOf(TqnSD::MsrDataModel& model)
{
    std::vector<Found> out;
    TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        for (int32_t j = 0; j < layers[i].count(); ++j) {
            TqnSD::MsrPoly* poly = layers[i].polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr)
                continue;
            for (auto it = poly->contour()->begin(); !it.atEnd(); it.next()) {
                out.push_back({ i, j, it });
                if (static_cast<int>(out.size()) > kMaxElements)
                    return {};
            }
        }
    }
    return out;
}

void pointToPoint(Ulv::ElemList& out, const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b)
{
    if (a.element() == nullptr || b.element() == nullptr || a.getLayer() == nullptr || b.getLayer() == nullptr)
        return;
    Ulv::Trf2 t;
    if (!b.getLayer()->composeTransform(*a.getLayer(), t))
        return;
    const Ulv::Vec3 p = a.element()->getStartPnt();
    Ulv::Vec2 q(b.element()->getEndPnt().x, b.element()->getEndPnt().y);
    t.apply(q);
    const Ulv::Vec3 end(q.x, q.y, b.element()->getEndPnt().z);
    if (p.distance(end) > 1e-4)
        out.append(std::make_unique<Ulv::Elem_Line>(p, end));
}

// One seam between the elements at indices i and j in one direction, applied and undone; the
// stored bytes must come back whatever happens on the way.
void seamAndUndo(
    TqnSD::MsrDataModel& model, const QByteArray& before, size_t i, size_t j, int32_t direction, double offset)
{
    // Found afresh each time: an undo puts other layer objects in place.
    const std::vector<Found> elements = elementsOf(model);
    if (i >= elements.size() || j >= elements.size() || i == j)
        return;
    const Found& a = elements[i];
    const Found& b = elements[j];
    FieldDrawing::SeamCalculator seam(pointToPoint);
    try {
        if (seam.computeLine(TqnSD::MsrPickContResult(&model, a.layer, a.poly, a.position),
                TqnSD::MsrPickContResult(&model, b.layer, b.poly, b.position))
            && seam.setOffset(direction, offset, model.offsetLimitAngle())
            && seam.applyAsStep(model, Tqn::LibraryId {}) == FieldDrawing::SeamCalculator::ApplyResult::Done
            && !model.undoStack().undo())
            __builtin_trap();
    }
    catch (const std::exception&) {
        // A kernel panic or damaged data: the step was reverted.
    }
    if (TqnSD::storeMsrDataModelToBytes(model).valueOr({}) != before)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<TqnSD::MsrDataModel> model = TqnSD::loadMsrDataModelFromBytes(bytes).valueOr({});
    if (!model)
        return 0;
    const size_t n = elementsOf(*model).size();
    if (n < 2)
        return 0;
    const QByteArray before = TqnSD::storeMsrDataModelToBytes(*model).valueOr({});
    if (before.isEmpty())
        return 0;
    // A few pairs from a place the input chooses, each in every direction.
    const size_t first = size % n;
    const double offset = 1.0 + static_cast<double>(data[0] % 32);
    for (size_t k = 0; k < std::min<size_t>(n, 6); ++k)
        for (int32_t direction = 0; direction < 4; ++direction)
            seamAndUndo(*model, before, (first + k) % n, (first + k + 2) % n, direction, offset);
    return 0;
}

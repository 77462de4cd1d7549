// Reads arbitrary bytes as a stream whose main object holds a contour of
// lines, arcs and circles. Seeds: written by ContourPersist.SeedCorpus
// (TQN_UPDATE_SEEDS=1) in the base tests.

#include "base/fuzz/ContourHolder.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/PersistentReader.h"
#include "base/streams/ByteArrayStream.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ulv::PersistentTypeDef types(BaseFuzz::kContourTypesFirstId, BaseFuzz::kContourTypesSecondId);
    types.addType<BaseFuzz::ContourHolder>(BaseFuzz::kContourHolderTypeName);
    Ulv::Contour::registerTypes(types);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (auto* holder = dynamic_cast<BaseFuzz::ContourHolder*>(main.get()); holder && holder->contour) {
        // Everything a caller does with a loaded contour must work on it.
        Ulv::Contour& c = *holder->contour;
        c.update();
        (void)c.area();
        (void)c.endStation();
        Ulv::ElemIsectList isects;
        for (auto a = c.begin(); !a.atEnd(); a.next())
            for (auto b = c.begin(); !b.atEnd(); b.next())
                if (a.current() != b.current())
                    (*a)->intersectWithin(**b, true, isects);
    }
    return 0;
}

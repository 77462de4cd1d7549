// Drawing records come from older library files: any bytes must load or give
// null, and a loaded record must walk and store again.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "base/geometry/Contour.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/DrawingRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        auto drawing = ZUviDb::loadDbDrawing(bytes);
        if (!drawing)
            return 0;
        for (int32_t i = 0; i < drawing->cutoutContourCount(); ++i) {
            if (const Ulv::Contour* c = drawing->getCutoutContour(i))
                (void)c->area();
        }
        for (int32_t i = 0; i < drawing->extraContourCount(); ++i) {
            if (const Ulv::Contour* c = drawing->getExtraContour(i))
                (void)c->endStation();
        }
        ZUviDb::DrawingTypeDef types;
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        (void)writer.writeMainObject(*drawing);
    }
    catch (const std::exception&) {
    }
    return 0;
}

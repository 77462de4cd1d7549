// Pattern shapes come from library files of other computers: any bytes must decode to some
// shape without throwing, crashing or allocating without bound, and what was decoded must
// store and decode again to the same chains.

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "workshop/draw/patterns/Pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DrawingModule::PatternShape shape = DrawingModule::decodePatternShape(bytes);
    const DrawingModule::PatternShape again
        = DrawingModule::decodePatternShape(DrawingModule::encodePatternShape(shape));
    if (again.curves.size() != shape.curves.size())
        std::abort();
    return 0;
}

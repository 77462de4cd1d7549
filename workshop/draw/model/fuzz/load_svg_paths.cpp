// SVG files come from anywhere: any bytes must load or give nothing, without crashing,
// recursing without bound or allocating without bound.

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

#include "workshop/draw/model/SvgPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)DrawingModule::loadSvgPaths(bytes, DrawingModule::kSvgEditorDensity);
    return 0;
}

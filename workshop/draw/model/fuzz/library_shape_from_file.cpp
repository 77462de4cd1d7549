// Shape files for the library come from anywhere: any bytes, read as a DXF drawing or as a
// measurement, for a profile or a cutout, must give a shape or nothing, without crashing.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

#include "workshop/draw/model/DrawingImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* path : { "shape.dxf", "shape.tqn8" }) {
        for (const bool cutout : { false, true })
            (void)DrawingModule::libraryShapeFromFile(
                QString::fromLatin1(path), bytes, cutout, [](const QString&) { return 25.4; });
    }
    return 0;
}

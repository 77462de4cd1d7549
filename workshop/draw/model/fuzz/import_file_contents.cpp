// Added files come from anywhere: any bytes, read as a measurement, a door opening project or
// a DXF drawing, must be added to the document or refused with a message, without crashing.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

#include "workshop/draw/model/DrawingImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DrawingModule::FileImportHooks hooks;
    hooks.showError = [](const QString&) {};
    hooks.askUnits = [](const QString&) { return 25.4; };
    for (const char* path : { "Jobs/kitchen/added.tqn8", "Jobs/kitchen/added.tqno", "Jobs/kitchen/added.dxf" }) {
        DrawingModule::DrawingData document;
        document.addEmptyDrawing("Mine");
        (void)DrawingModule::importFileContents(hooks, document, QString::fromLatin1(path), bytes);
    }
    return 0;
}

// Drawing documents come from files: any bytes must read or fail cleanly, and a document
// that reads must store again.

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "workshop/draw/model/DrawingStorage.h"

namespace {

void read(const QByteArray& bytes)
{
    DrawingModule::DrawingData document;
    std::vector<Tqn::Property> properties;
    if (DrawingModule::readDrawingDocument(bytes, &document, &properties))
        (void)DrawingModule::writeDrawingDocument(document, properties);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // As stored bytes ...
    read(bytes);
    // ... and as the XML inside a document of the current form, which the stream, the
    // scrambling and the compression would otherwise hide from the fuzzer.
    read(DrawingModule::packDrawingDocument(
        Tqn::XmlArchive::save(std::string(bytes.constData(), static_cast<size_t>(bytes.size()))), {}));
    return 0;
}

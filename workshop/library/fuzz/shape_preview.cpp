// Shape cells reach the previews of the library's views from files of other workstations.
// The first byte picks the editor (bit 1: cutout, else profile) and, with its low bit set,
// takes the rest as XML text to be archived first. Any input paints or is refused without
// crashing.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QtCore/QByteArray>
#include <QtGui/QPixmap>

#include "FuzzApplication.h"
#include "base/xml/XmlArchive.h"
#include "workshop/library/ShapeEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LibraryFuzz::ensureApplication();
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const QByteArray bytes
        = (data[0] & 1) != 0 ? QByteArray::fromStdString(Tqn::XmlArchive::save(rest)) : QByteArray::fromStdString(rest);
    LibraryModule::ProfileShapeEditor profileEditor;
    LibraryModule::CutoutShapeEditor cutoutEditor;
    const LibraryModule::ShapeEditor& editor
        = (data[0] & 2) != 0 ? static_cast<const LibraryModule::ShapeEditor&>(cutoutEditor) : profileEditor;
    QPixmap pixmap(64, 48);
    (void)editor.drawPreview(pixmap, bytes, 10);
    return 0;
}

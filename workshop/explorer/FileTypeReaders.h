#pragma once

// The explorer's readers of the files in its roots: per suffix, the properties and preview
// the cache keeps of a file. Every file here is outside input; a file a reader cannot make
// sense of gets no properties and no preview, never an error that stops a scan: the failure a
// reader answers says why, for whoever logs it.

#include "workshop/core/files/FileReaders.h"

#include <QtCore/QSize>
#include <QtCore/QString>

namespace Workshop {
class ModuleFrame;
}

namespace ExplorerModule {

// Previews fit this box.
inline constexpr int kPreviewSize = 256;
// An image whose header announces more pixels than this is not decoded for a preview.
inline constexpr qint64 kMaxImagePixels = 100LL * 1000 * 1000;

// Fills the process-wide reader list: measurements, openings, images, DXF drawings, notes,
// PDF documents and ".msg" mails, then what the frames given add of their own documents
// (drawings, nestings, quotes). The frames may be null while their modules do not exist.
void registerFileTypeReaders(Workshop::ModuleFrame* explorer, Workshop::ModuleFrame* draw, Workshop::ModuleFrame* nest,
    Workshop::ModuleFrame* quote);

// The single readers, for the tests and for a frame that wants one of them directly.
Tqn::Result<Workshop::FileDetails> readMeasurementFile(const QString& path);
Tqn::Result<Workshop::FileDetails> readOpeningFile(const QString& path);
Tqn::Result<Workshop::FileDetails> readImageFile(const QString& path);
Tqn::Result<Workshop::FileDetails> readDxfFile(const QString& path);
// Notes, PDF documents and mails: the file is listed with its icon, without preview.
Tqn::Result<Workshop::FileDetails> readPlainFile(const QString& path);
// A project's information as the measuring device writes it: ".tqnattr" (the information
// fields and their values) or ".tqnp" (the device's project file, which holds the same list):
// every visible field that holds a value, as a text property.
Tqn::Result<Workshop::FileDetails> readProjectInformationFile(const QString& path);
// Whether a file name is one of a project's information files (case ignored).
bool isProjectInformationFile(QStringView fileName);

// A preview of an image file: its size read first, refused beyond kMaxImagePixels, decoded
// scaled into the preview box; null for anything damaged.
QImage imagePreview(const QString& path, QSize box = QSize(kPreviewSize, kPreviewSize));

} // namespace ExplorerModule

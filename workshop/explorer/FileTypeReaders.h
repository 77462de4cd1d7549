#pragma once

// The explorer's readers of the files in its roots: per suffix, the properties and preview
// the cache keeps of a file. Every file here is outside input; a file a reader cannot make
// sense of gets no properties and no preview, never an error that stops a scan.

#include "workshop/core/files/FileReaders.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

namespace Host {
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
void registerFileTypeReaders(
    Host::ModuleFrame* explorer, Host::ModuleFrame* draw, Host::ModuleFrame* nest, Host::ModuleFrame* quote);

// The single readers, for the tests and for a frame that wants one of them directly.
std::optional<Host::FileReadResult> readMeasurementFile(const QString& path);
std::optional<Host::FileReadResult> readOpeningFile(const QString& path);
std::optional<Host::FileReadResult> readImageFile(const QString& path);
std::optional<Host::FileReadResult> readDxfFile(const QString& path);
// Notes, PDF documents and mails: the file is listed with its icon, without preview.
std::optional<Host::FileReadResult> readPlainFile(const QString& path);

// A preview of an image file: its size read first, refused beyond kMaxImagePixels, decoded
// scaled into the preview box; null for anything damaged.
QImage imagePreview(const QString& path, QSize box = QSize(kPreviewSize, kPreviewSize));

} // namespace ExplorerModule

#pragma once
// Decoding the pictures that library items carry. Picture files come from anywhere, so the
// header's size is read first and a picture whose pixels would need more than the limit is
// refused before anything is allocated.

#include "base/Result.h"

#include <cstdint>

#include <QtCore/QString>
#include <QtGui/QImage>

namespace LibraryModule {

// Bytes that one decoded picture may take (32 bits a pixel).
inline constexpr int64_t kPictureByteLimit = int64_t { 256 } * 1024 * 1024;

// The picture, or "Cannot open image file '%1'." naming the path. Thumbnails are the
// explorer's previews (ExplorerModule::imagePreview), decoded straight at their size.
Tqn::Result<QImage> loadLibraryPicture(const QString& path);

} // namespace LibraryModule

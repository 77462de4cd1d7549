/*
 * Reads a picture's size, then its pixels, and reports a failure at either step with the same
 * message naming the path.
 */
#include "workshop/library/LibraryPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImageReader>

namespace LibraryModule {

namespace {

constexpr int64_t kBytesPerPixel = 4;

Tqn::Failure cannotOpen(const QString& path)
{
    return Tqn::Failure(
        QCoreApplication::translate("ImageWidget", "Cannot open image file '%1'.").arg(QDir::toNativeSeparators(path)),
        path);
}

} // namespace

Tqn::Result<QImage> loadLibraryPicture(const QString& path)
{
    // Qt's limit is the program's (set at its start), larger than this bound.
    QImageReader reader(path);
    const QSize size = reader.size();
    // A format that cannot tell its size without decoding is refused here too.
    if (!size.isValid() || size.isEmpty())
        return cannotOpen(path);
    // 8192 x 8192 pixels take exactly the 256 MB allowed and pass; one more row is refused.
    if (int64_t { size.width() } * size.height() * kBytesPerPixel > kPictureByteLimit)
        return cannotOpen(path);
    QImage image = reader.read();
    if (image.isNull())
        return cannotOpen(path);
    return image;
}

} // namespace LibraryModule

/*
 * Both convenience overloads open a device and hand it to the first function, which checks the
 * announced size before it decodes. A source that cannot be opened gives the same empty result as
 * bytes that hold no picture.
 */
#include "workshop/slabs/db/SlabPictures.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImageReader>

namespace SlabInventoryModule {

SlabPicture decodeSlabPicture(QIODevice& device)
{
    QImageReader reader(&device);
    // The slab folder's files end in ".img": the bytes say what they are.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    if (!Tqn::pictureFits(size, kSlabPictureByteLimit)) {
        // Four bytes a pixel make the byte limit a pixel count: a limit of 400,000,000 bytes would
        // be shown as 100 megapixels.
        const double megapixels = static_cast<double>(kSlabPictureByteLimit / 4) / 1e6;
        return { QImage(),
            QCoreApplication::translate("SlabInventoryModule::SlabPictures",
                "The picture has %1 x %2 pixels; a slab picture may have at most %3 megapixels.")
                .arg(size.width())
                .arg(size.height())
                .arg(QString::number(megapixels, 'f', 0)) };
    }
    // A picture that breaks after its header gives a null image here, still without a refusal.
    return { reader.read(), QString() };
}

SlabPicture decodeSlabPicture(const QByteArray& bytes)
{
    // No bytes have no size: nothing is decoded.
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) ? decodeSlabPicture(buffer) : SlabPicture();
}

SlabPicture readSlabPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeSlabPicture(file);
}

} // namespace SlabInventoryModule

#include "workshop/slabs/creator/LoadedImage.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>

namespace SlabInventoryModule {

QImage decodePhotograph(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPhotographAllocationLimitMB);
    return reader.read();
}

LoadedImage LoadedImage::load(const QString& path)
{
    LoadedImage loaded;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        loaded.fileData = file.readAll();
    loaded.image = decodePhotograph(loaded.fileData);
    if (loaded.image.isNull())
        loaded.fileData.clear();
    return loaded;
}

void LoadedImage::setLensCorrection(const LensCorrection& correction, const QImage& corrected)
{
    lensCorrection = correction;
    if (!corrected.isNull())
        image = corrected;
    else if (!correction.lensName.isEmpty())
        image = correction.apply(image);
}

} // namespace SlabInventoryModule

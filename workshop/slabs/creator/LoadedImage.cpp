#include "workshop/slabs/creator/LoadedImage.h"

#include <QtCore/QFile>

#include "workshop/slabs/db/SlabPictures.h"

namespace SlabInventoryModule {

LoadedImage LoadedImage::load(const QString& path)
{
    LoadedImage loaded;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        loaded.fileData = file.readAll();
    SlabPicture decoded = decodeSlabPicture(loaded.fileData);
    loaded.image = std::move(decoded.image);
    loaded.refusal = std::move(decoded.refusal);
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

#pragma once
// A slab photograph as the creator holds it: the bytes of its file, the picture as shown (lens
// corrected when a correction was applied) and that correction.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include "workshop/slabs/creator/SlabSetup.h"

namespace SlabInventoryModule {

struct LoadedImage {
    QImage image;
    // Emptied when the bytes are no picture.
    QByteArray fileData;
    LensCorrection lensCorrection;
    // Why the file's picture was refused (its size); empty otherwise.
    QString refusal;

    // Decoded as the slab folder's pictures are (decodeSlabPicture).
    static LoadedImage load(const QString& path);
    // A corrected picture given replaces the image; else a correction with a name is applied
    // to it; else the image stays.
    void setLensCorrection(const LensCorrection& correction, const QImage& corrected);
};

} // namespace SlabInventoryModule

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
    // Why the file's picture was refused (its size, a file cut short); empty otherwise.
    QString refusal;

    // The fewest pixels a slab photograph has on its shorter side: fewer show the stone as a
    // few coloured blocks, and the slab made of it would be laid out over a blur.
    static constexpr int kMinimumPhotographSide = 200;

    // Decoded as the slab folder's pictures are (decodeSlabPicture). A file that ends before its
    // picture does (a copy broken off) is refused, as a photograph with fewer pixels on its
    // shorter side than the minimum given (0: any size, as a pattern's tile may be small).
    static LoadedImage load(const QString& path, int minimumSide = kMinimumPhotographSide);
    // The same of the file's bytes.
    static LoadedImage fromBytes(QByteArray bytes, int minimumSide = kMinimumPhotographSide);
    // A corrected picture given replaces the image; else a correction with a name is applied
    // to it; else the image stays.
    void setLensCorrection(const LensCorrection& correction, const QImage& corrected);
};

} // namespace SlabInventoryModule

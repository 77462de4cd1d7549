#pragma once
// A slab photograph as the creator holds it: the bytes of its file, the picture as shown (lens
// corrected when a correction was applied) and that correction.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include "workshop/slabs/creator/SlabSetup.h"

namespace SlabInventoryModule {

// Qt's default of 128 MB refuses the photographs of today's cameras (40 megapixels and more).
inline constexpr int kPhotographAllocationLimitMB = 1024;

// Null when the bytes are no picture or the picture would exceed the allocation limit.
QImage decodePhotograph(const QByteArray& bytes);

struct LoadedImage {
    QImage image;
    // Emptied when the bytes are no picture.
    QByteArray fileData;
    LensCorrection lensCorrection;

    static LoadedImage load(const QString& path);
    // A corrected picture given replaces the image; else a correction with a name is applied
    // to it; else the image stays.
    void setLensCorrection(const LensCorrection& correction, const QImage& corrected);
};

} // namespace SlabInventoryModule

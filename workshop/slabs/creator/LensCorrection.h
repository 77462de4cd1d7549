#pragma once
// What a slab photograph says about its camera, and the removal of its lens distortion: the
// only place of the slab creator that touches lensfun, Exiv2 and OpenCV.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

class lfDatabase;
struct lfLens;

namespace SlabInventoryModule {

// Each field UTF-8 as Exiv2 prints it, empty when the photograph does not carry it.
struct ExifInfo {
    QByteArray make;
    QByteArray model;
    QByteArray lens;
    QByteArray focalLength;
};

// Photographs come from anywhere: no Exiv2 error leaves this, and Exiv2 stays silent.
ExifInfo readExifInfo(const QByteArray& fileBytes);
// The number in front of an EXIF focal length ("24.0 mm"); absent when there is none.
std::optional<float> exifFocalLength(const QByteArray& text);

// The process's lens database, loaded from the compiled-in resource on first use (GUI thread).
lfDatabase& lensDatabase();
QString lensDisplayName(const lfLens* lens);

// Same size, format RGB888; pixels whose source lies outside the photograph are black. A
// correction lensfun cannot compute, or an OpenCV failure, gives a plain copy of the input.
QImage correctLensDistortion(const lfLens* lens, float focalLength, const QImage& image);

} // namespace SlabInventoryModule

// Photographs come from cameras, phones and whatever else the shop copies in: any bytes read
// to some EXIF fields or none, never a crash.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/creator/LensCorrection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto info = SlabInventoryModule::readExifInfo(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)SlabInventoryModule::exifFocalLength(info.focalLength);
    return 0;
}

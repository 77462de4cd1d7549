// A camera setup's lens description sits in the settings file, which the user may edit: any
// text corrects a photograph or leaves it as it was, never a crash.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include "workshop/slabs/creator/SlabSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SlabInventoryModule::LensCorrection correction;
    correction.lensName = QStringLiteral("fuzzed");
    correction.lensXml = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    correction.focalLength = 24.0f;
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QImage corrected = correction.apply(image);
    if (corrected.size() != image.size())
        __builtin_trap();
    return 0;
}

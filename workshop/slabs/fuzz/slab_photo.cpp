// A slab photograph is whatever file the shop picks: any bytes give a picture, or none with the
// reason (cut short, too small, too large), never a crash.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/creator/LoadedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SlabInventoryModule::LoadedImage loaded = SlabInventoryModule::LoadedImage::fromBytes(bytes);
    // A picture kept keeps its bytes; one refused keeps none.
    if (loaded.image.isNull() != loaded.fileData.isEmpty())
        __builtin_trap();
    return 0;
}

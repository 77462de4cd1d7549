// The slab folder's pictures and the photographs the creator reads: any bytes give a picture or
// none, a picture announced larger than a slab picture may be is refused before it is decoded.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/db/SlabPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SlabInventoryModule::SlabPicture picture = SlabInventoryModule::decodeSlabPicture(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!picture.image.isNull() && !picture.refusal.isEmpty())
        __builtin_trap();
    return 0;
}

// The cache's geometry document: a damaged cache file gives a failure, never a crash, and a
// slab that reads writes again.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/db/SlabGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tqn::Slab slab;
    if (SlabInventoryModule::readSlabGeometryXml(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), slab))
        (void)SlabInventoryModule::writeSlabGeometryXml(slab);
    return 0;
}

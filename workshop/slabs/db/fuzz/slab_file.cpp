// A ".slab" file comes from a shared folder: every byte string reads to a checked slab or a
// failure, never a crash, and what reads prints again.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/db/SlabFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto read = SlabInventoryModule::parseSlabFile(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), Tqn::LibraryId {});
    if (read)
        (void)SlabInventoryModule::printSlabFile(*read);
    return 0;
}

// The camera setups come from the settings file, which the user or an older program wrote:
// every byte string reads to a checked list or a failure, never a crash, and what reads
// prints again.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/creator/SlabSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto read = SlabInventoryModule::parseSlabSetups(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (read)
        (void)SlabInventoryModule::printSlabSetups(*read);
    return 0;
}

// ".slabfields" comes from a shared folder that any workstation, or anyone with the share, can
// write: every byte string reads to a checked list or a failure, never a crash.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/db/SlabFieldsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto read = SlabInventoryModule::parseSlabFields(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (read)
        (void)SlabInventoryModule::printSlabFields(*read);
    return 0;
}

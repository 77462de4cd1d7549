// A ".tqnprops" or ".tqnfields" file from a shared root, mutated: it reads or is refused with a
// reason, never a crash or an unbounded allocation.

#include <cstddef>
#include <cstdint>

#include "workshop/explorer/PropertyFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto properties = ExplorerModule::propertiesFromBytes(bytes))
        (void)ExplorerModule::propertiesToBytes(*properties);
    if (const auto fields = ExplorerModule::fieldsFromBytes(bytes))
        (void)ExplorerModule::fieldsToBytes(*fields);
    return 0;
}

#include "base/MemoryReuse.h"

#include <malloc.h>

namespace Ulv {

namespace {

// Free memory at the heap's end beyond this is given back to the system.
constexpr int kTrimAbove = 512 * 1024 * 1024;

} // namespace

void keepFreedMemoryForReuse() noexcept
{
    // Large blocks (a document's arrays) come from the heap as well, not from mappings of their
    // own that go back to the system when freed: the next load finds their pages touched.
    mallopt(M_MMAP_MAX, 0);
    // Setting it also turns off glibc's moving threshold, which trims a heap that a large
    // document has just freed.
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
}

} // namespace Ulv

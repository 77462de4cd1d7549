#include "base/MemoryReuse.h"

#include <malloc.h>

namespace Ulv {

namespace {

// glibc's upper bound for the threshold: blocks above it are mapped on their own and go back to
// the system when freed, whatever is set.
constexpr int kMapAbove = 32 * 1024 * 1024;
// Free memory at the heap's end beyond this is given back.
constexpr int kTrimAbove = 512 * 1024 * 1024;

} // namespace

void keepFreedMemoryForReuse() noexcept
{
    // Setting either turns off glibc's own moving thresholds, which otherwise trim a heap
    // that a large document has just freed.
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
}

} // namespace Ulv

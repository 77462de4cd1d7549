#pragma once
// The heap keeps what a program frees for its next allocations instead of handing it back to
// the system at once: loading a document again, or a larger one after a smaller, then costs no
// fresh pages (each first touch of a page is a fault, tens of microseconds on some machines).
// Called once at the start of the programs and of the benchmarks alike, so that a benchmark's
// figures and its peers' come from the heap the programs run with.

namespace Ulv {

// Every block comes from the heap (large ones too), and the heap is given back to the system
// only when more than half a gigabyte lies free at its end. Safe to call more than once.
void keepFreedMemoryForReuse() noexcept;

} // namespace Ulv

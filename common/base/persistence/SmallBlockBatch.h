#pragma once
// Frees many objects at once, as releaseObject frees one: the count of a chunk's live blocks is
// taken down once for each run of objects of that chunk instead of once per object, so that the
// owner of a large set of small objects it cut itself (a loaded drawing) pays no locked
// instruction per object when it lets them go. Objects of the heap go back to it one by one.

#include <cstdint>

namespace Ulv::detail {

struct SmallChunk;

class ObjectReleaseBatch {
public:
    ObjectReleaseBatch() = default;
    ObjectReleaseBatch(const ObjectReleaseBatch&) = delete;
    ObjectReleaseBatch& operator=(const ObjectReleaseBatch&) = delete;
    ~ObjectReleaseBatch() { flush(); }

    // The storage of a destroyed object, from operator new or SmallBlocks::take.
    void release(void* object) noexcept;
    // Gives the counted blocks back now; a chunk whose last block this was goes to the heap.
    void flush() noexcept;

private:
    SmallChunk* m_chunk = nullptr;
    int64_t m_count = 0;
};

} // namespace Ulv::detail

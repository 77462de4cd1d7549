#pragma once
// Blocks for the small objects, texts and blocks of numbers a read builds and hands out, cut
// from chunks of 64 KB: a load of a million objects would otherwise ask the heap three times per
// object for a few dozen bytes each. Each block is freed on its own, on any thread: an object by
// Persistable's delete (releaseObject), a text or block by its owning handle (releaseSmallBlock).
// A chunk goes back to the heap once its last block is freed and the pool that cut it has moved
// on. What a caller frees with delete[] or freeArrayStorage never comes from here.

#include <cstddef>
#include <cstdint>

namespace Ulv::detail {

struct SmallChunk;

class SmallBlocks {
public:
    // The largest block cut from a chunk; anything larger comes from the heap.
    static constexpr size_t kLargest = 1024;

    SmallBlocks() = default;
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;
    ~SmallBlocks();

    // A block of bytes (1 to kLargest), aligned for any stored value, its contents undefined.
    void* take(size_t bytes);

private:
    void leaveChunk() noexcept;

    SmallChunk* m_chunk = nullptr;
    size_t m_used = 0; // bytes of the chunk cut so far
    int64_t m_cut = 0; // blocks cut from it
};

// Frees a block that SmallBlocks::take gave.
void releaseSmallBlock(void* block) noexcept;

// Frees an object's storage from operator new or SmallBlocks::take: the live chunks are known by
// their addresses, so an object needs no mark of its own.
void releaseObject(void* object) noexcept;

} // namespace Ulv::detail

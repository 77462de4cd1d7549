#pragma once
// Blocks for the small objects, texts and blocks of numbers a read builds and hands out, cut
// from chunks of 64 KB: a load of a million objects would otherwise ask the heap three times per
// object for a few dozen bytes each. Each block is freed on its own, on any thread: an object by
// Persistable's delete (releaseObject), a text or block by its owning handle (releaseSmallBlock).
// A chunk goes back to the heap once its last block is freed and the pool that cut it has moved
// on. What a caller frees with delete[] or freeArrayStorage never comes from here.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ulv::detail {

struct SmallChunk;

class SmallBlocks {
public:
    // The largest block cut from a chunk; anything larger comes from the heap.
    static constexpr size_t kLargest = 1024;

    SmallBlocks() = default;
    // With a ledger of the chunks it cut from, for releaseAll.
    explicit SmallBlocks(bool keepLedger)
        : m_keepLedger(keepLedger)
    {
    }
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;
    ~SmallBlocks();

    // A block of bytes (1 to kLargest), aligned for any stored value, its contents undefined.
    void* take(size_t bytes);
    // Blocks cut since the start or the last releaseAll.
    int64_t cutCount() const { return m_total; }
    // Gives every block cut so far back at once, without reading one: for an owner that holds
    // them all still, none freed or handed on, and drops them unread (objects whose destructors
    // have nothing to do). Only with a ledger; the pool then starts afresh.
    void releaseAll() noexcept;

private:
    void leaveChunk() noexcept;

    SmallChunk* m_chunk = nullptr;
    size_t m_used = 0; // bytes of the chunk cut so far
    int64_t m_cut = 0; // blocks cut from it
    int64_t m_total = 0;
    bool m_keepLedger = false;
    // The chunks left, each with the blocks cut from it; room for one more is made before a
    // chunk is taken, so that leaving it never allocates.
    std::vector<std::pair<SmallChunk*, int64_t>> m_ledger;
};

// Frees a block that SmallBlocks::take gave.
void releaseSmallBlock(void* block) noexcept;

// Frees an object's storage from operator new or SmallBlocks::take: the live chunks are known by
// their addresses, so an object needs no mark of its own.
void releaseObject(void* object) noexcept;

} // namespace Ulv::detail

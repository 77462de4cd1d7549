#include "base/persistence/SmallBlocks.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under the address sanitizer a chunk is poisoned but for the blocks in use, so that a read past
// a block's end or of a freed block is caught as it would be on the heap.
#define TQN_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define TQN_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#define TQN_FREED(at) (__asan_address_is_poisoned(at) != 0)
#else
#define TQN_POISON(at, bytes) ((void)(at), (void)(bytes))
#define TQN_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#define TQN_FREED(at) ((void)(at), false)
#endif

namespace Ulv::detail {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
// Each block is preceded by where it lies in its chunk and its size; an object on the heap by
// an offset of 0.
struct Header {
    uint32_t offset; // of the header from the chunk's start
    uint32_t bytes; // asked for
};
// Before an object on the heap, so that it keeps operator new's alignment.
constexpr size_t kHeapPrefix = 16;
constexpr size_t kHeader = sizeof(Header);
static_assert(kHeader == 8);
constexpr size_t kAlign = 8;
// Counted against a chunk while its pool still cuts from it, so that frees of its blocks on
// other threads never bring it to zero before the pool has said how many it cut.
constexpr int64_t kWhileCutting = int64_t(1) << 48;

} // namespace

struct SmallChunk {
    // Blocks not yet freed, plus kWhileCutting until the pool leaves the chunk.
    std::atomic<int64_t> live { kWhileCutting };
};

namespace {

// The first block's header follows the chunk's counter, so that every block starts on 8 bytes.
constexpr size_t kFirstBlock = 16;
static_assert(sizeof(SmallChunk) <= kFirstBlock);

SmallChunk* newChunk()
{
    // Through operator new like every other block of a read, so that what counts the heap sees these.
    void* at = ::operator new(kChunkBytes);
    TQN_POISON(static_cast<char*>(at) + kFirstBlock, kChunkBytes - kFirstBlock);
    return new (at) SmallChunk;
}

void dropChunk(SmallChunk* chunk) noexcept
{
    chunk->~SmallChunk();
    TQN_UNPOISON(chunk, kChunkBytes);
    ::operator delete(chunk);
}

} // namespace

SmallBlocks::~SmallBlocks()
{
    leaveChunk();
}

void* SmallBlocks::take(size_t bytes)
{
    const size_t need = kHeader + ((bytes + kAlign - 1) & ~(kAlign - 1));
    if (m_chunk == nullptr || m_used + need > kChunkBytes) {
        leaveChunk();
        m_chunk = newChunk();
        m_used = kFirstBlock;
    }
    char* at = reinterpret_cast<char*>(m_chunk) + m_used;
    TQN_UNPOISON(at, kHeader);
    const Header header { static_cast<uint32_t>(m_used), static_cast<uint32_t>(bytes) };
    std::memcpy(at, &header, kHeader);
    TQN_POISON(at, kHeader);
    TQN_UNPOISON(at + kHeader, bytes);
    m_used += need;
    ++m_cut;
    return at + kHeader;
}

void SmallBlocks::leaveChunk() noexcept
{
    SmallChunk* chunk = m_chunk;
    if (chunk == nullptr)
        return;
    const int64_t cut = m_cut;
    m_chunk = nullptr;
    m_used = 0;
    m_cut = 0;
    if (chunk->live.fetch_sub(kWhileCutting - cut, std::memory_order_acq_rel) == kWhileCutting - cut)
        dropChunk(chunk);
}

void releaseSmallBlock(void* block) noexcept
{
    if (block == nullptr)
        return;
    if (TQN_FREED(block)) {
        std::fputs("releaseSmallBlock: a block freed twice\n", stderr);
        std::abort();
    }
    char* at = static_cast<char*>(block) - kHeader;
    Header header;
    TQN_UNPOISON(at, kHeader);
    std::memcpy(&header, at, kHeader);
    TQN_POISON(at, kHeader + header.bytes);
    auto* chunk = reinterpret_cast<SmallChunk*>(at - header.offset);
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        dropChunk(chunk);
}

void* takeHeapObject(size_t bytes)
{
    if (bytes > UINT32_MAX - kHeapPrefix)
        throw std::bad_alloc();
    char* at = static_cast<char*>(::operator new(kHeapPrefix + bytes)) + kHeapPrefix;
    const Header header { 0, static_cast<uint32_t>(bytes) };
    std::memcpy(at - kHeader, &header, kHeader);
    return at;
}

void releaseObject(void* object) noexcept
{
    if (object == nullptr)
        return;
    char* at = static_cast<char*>(object) - kHeader;
    Header header;
    TQN_UNPOISON(at, kHeader); // a small block's header is poisoned; releaseSmallBlock poisons it again
    std::memcpy(&header, at, kHeader);
    if (header.offset != 0)
        releaseSmallBlock(object);
    else
        ::operator delete(static_cast<char*>(object) - kHeapPrefix);
}

} // namespace Ulv::detail

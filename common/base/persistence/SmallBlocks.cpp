#include "base/persistence/SmallBlocks.h"
#include "base/persistence/SmallBlockBatch.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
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
// Each block is preceded by where it lies in its chunk and its size.
struct Header {
    uint32_t offset; // of the header from the chunk's start
    uint32_t bytes; // asked for
};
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

// The live chunks by the 64 KB regions of the address space they touch: a chunk touches one
// or two regions, and two chunks at most touch a region, so each region keeps two chunk
// addresses. An object that starts inside a chunk its region names is one of the chunk's
// blocks; any other is the heap's. delete asks this for every persisted object, without a lock;
// a leaf covers 4 GB and, once made, is never freed. Addresses of 48 bits, as the x86-64 and
// AArch64 user spaces have.
constexpr unsigned kAddressBits = 48;
constexpr unsigned kRegionBits = 16;
constexpr unsigned kLeafBits = 16;
struct RegionChunks {
    std::atomic<uintptr_t> chunk[2];
};
std::atomic<RegionChunks*> g_leaves[size_t(1) << (kAddressBits - kRegionBits - kLeafBits)];

RegionChunks* regionOf(uintptr_t address, bool make)
{
    std::atomic<RegionChunks*>& slot = g_leaves[address >> (kRegionBits + kLeafBits)];
    RegionChunks* leaf = slot.load(std::memory_order_acquire);
    if (leaf == nullptr && make) {
        auto* made = new RegionChunks[size_t(1) << kLeafBits] {};
        if (slot.compare_exchange_strong(leaf, made, std::memory_order_acq_rel))
            leaf = made;
        else
            delete[] made; // another thread made it first
    }
    if (leaf == nullptr)
        return nullptr;
    return &leaf[(address >> kRegionBits) & ((uintptr_t(1) << kLeafBits) - 1)];
}

bool inLiveChunk(const void* object) noexcept
{
    const auto address = reinterpret_cast<uintptr_t>(object);
    if ((address >> kAddressBits) != 0)
        return false;
    const RegionChunks* region = regionOf(address, false);
    if (region == nullptr)
        return false;
    for (const auto& slot : region->chunk) {
        const uintptr_t chunk = slot.load(std::memory_order_acquire);
        if (chunk != 0 && address >= chunk && address - chunk < kChunkBytes)
            return true;
    }
    return false;
}

SmallChunk* newChunk()
{
    // Through operator new like every other block of a read, so that what counts the heap sees these.
    void* at = ::operator new(kChunkBytes);
    const auto address = reinterpret_cast<uintptr_t>(at);
    try {
        if (((address + kChunkBytes - 1) >> kAddressBits) != 0)
            throw std::bad_alloc();
        regionOf(address, true);
        regionOf(address + kChunkBytes - 1, true);
    }
    catch (...) {
        ::operator delete(at);
        throw;
    }
    for (const uintptr_t touched : { address, address + kChunkBytes - 1 }) {
        RegionChunks* region = regionOf(touched, false);
        bool placed = false;
        for (auto& slot : region->chunk) {
            uintptr_t expected = 0;
            if (slot.load(std::memory_order_relaxed) == address
                || slot.compare_exchange_strong(expected, address, std::memory_order_acq_rel)) {
                placed = true;
                break;
            }
        }
        if (!placed) // two live chunks already touch this region: they would overlap this one
            std::abort();
    }
    TQN_POISON(static_cast<char*>(at) + kFirstBlock, kChunkBytes - kFirstBlock);
    return new (at) SmallChunk;
}

void dropChunk(SmallChunk* chunk) noexcept
{
    chunk->~SmallChunk();
    // Forgotten before it goes back: whatever the heap makes there next is the heap's.
    const auto address = reinterpret_cast<uintptr_t>(chunk);
    for (const uintptr_t touched : { address, address + kChunkBytes - 1 }) {
        for (auto& slot : regionOf(touched, false)->chunk) {
            uintptr_t expected = address;
            slot.compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
        }
    }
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
        if (m_keepLedger)
            m_ledger.reserve(m_ledger.size() + 1);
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
    ++m_total;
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
    else if (m_keepLedger)
        m_ledger.emplace_back(chunk, cut);
}

namespace {

// The chunk of a block SmallBlocks::take gave, the block's bytes poisoned again.
SmallChunk* chunkOfFreed(void* block) noexcept
{
    if (TQN_FREED(block)) {
        std::fputs("releaseSmallBlock: a block freed twice\n", stderr);
        std::abort();
    }
    char* at = static_cast<char*>(block) - kHeader;
    Header header;
    TQN_UNPOISON(at, kHeader);
    std::memcpy(&header, at, kHeader);
    TQN_POISON(at, kHeader + header.bytes);
    return reinterpret_cast<SmallChunk*>(at - header.offset);
}

void releaseFromChunk(SmallChunk* chunk, int64_t blocks) noexcept
{
    if (chunk->live.fetch_sub(blocks, std::memory_order_acq_rel) == blocks)
        dropChunk(chunk);
}

} // namespace

void SmallBlocks::releaseAll() noexcept
{
    leaveChunk();
    for (const auto& [chunk, cut] : m_ledger)
        releaseFromChunk(chunk, cut);
    m_ledger.clear();
    m_total = 0;
}

void releaseSmallBlock(void* block) noexcept
{
    if (block == nullptr)
        return;
    releaseFromChunk(chunkOfFreed(block), 1);
}

void ObjectReleaseBatch::release(void* object) noexcept
{
    if (object == nullptr)
        return;
    // A chunk with counted blocks still pending here is live, so its blocks are still known.
    if (!inLiveChunk(object)) {
        ::operator delete(object);
        return;
    }
    SmallChunk* const chunk = chunkOfFreed(object);
    if (chunk != m_chunk) {
        flush();
        m_chunk = chunk;
    }
    ++m_count;
}

void ObjectReleaseBatch::flush() noexcept
{
    SmallChunk* const chunk = m_chunk;
    const int64_t count = m_count;
    m_chunk = nullptr;
    m_count = 0;
    if (chunk != nullptr)
        releaseFromChunk(chunk, count);
}

void releaseObject(void* object) noexcept
{
    if (object == nullptr)
        return;
    if (inLiveChunk(object))
        releaseSmallBlock(object);
    else
        ::operator delete(object);
}

} // namespace Ulv::detail

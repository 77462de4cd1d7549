/*
 * Creates, opens and removes the named shared-memory blocks that carry payloads between two
 * processes. The writer makes a block under an unused name, sizes it and fills it through data();
 * the reader opens it by the same prefix and index, unlinks the name and keeps a read-only
 * mapping. A mapping outlives both the handle and the name, so the two factories can drop their
 * handle on return. Names that no reader opened are cleared by remove() or, for a whole prefix, by
 * sweep().
 */
#include "ipc/SharedBlock.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/permissions.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bip = boost::interprocess;

namespace Tqn::Ipc {

SharedBlock::SharedBlock(uint16_t index, std::size_t size, std::unique_ptr<bip::mapped_region> region)
    : m_index(index)
    , m_size(size)
    , m_region(std::move(region))
{
}

SharedBlock::~SharedBlock()
{
    // Shared memory needs no flush; unmapping and closing are the region's and the handle's.
}

// The pointer lives as long as this object. Blocks from openForReading are mapped read-only, so
// writing through this overload is for blocks from create.
uint8_t* SharedBlock::data()
{
    return static_cast<uint8_t*>(m_region->get_address());
}
const uint8_t* SharedBlock::data() const
{
    return static_cast<const uint8_t*>(m_region->get_address());
}

std::unique_ptr<SharedBlock> SharedBlock::create(std::string_view prefix, uint16_t index, std::size_t size)
{
    // Index 0 means "no block" in a message, so it can't name one.
    if (index == 0 || size == 0 || size > kMaxBlockSize)
        return nullptr;
    const std::string name = blockName(prefix, index);
    try {
        bip::shared_memory_object shm(bip::create_only, name.c_str(), bip::read_write, bip::permissions(0600));
        try {
            // A new object has length zero and must be sized before it is mapped.
            shm.truncate(bip::offset_t(size));
            auto region = std::make_unique<bip::mapped_region>(shm, bip::read_write, 0, size);
            return std::unique_ptr<SharedBlock>(new SharedBlock(index, size, std::move(region)));
        }
        catch (const bip::interprocess_exception& e) {
            // The name was made by this call, so it is taken back; otherwise the index would stay
            // occupied by a useless block.
            bip::shared_memory_object::remove(name.c_str());
            logLine(std::string("cannot size shared block ") + name + ": " + e.what());
            return nullptr;
        }
    }
    catch (const bip::interprocess_exception&) {
        // Most often the name exists: the caller moves on to the next index.
        return nullptr;
    }
}

std::unique_ptr<SharedBlock> SharedBlock::openForReading(std::string_view prefix, uint16_t index, std::size_t maxSize)
{
    if (index == 0)
        return nullptr;
    const std::string name = blockName(prefix, index);
    try {
        bip::shared_memory_object shm(bip::open_only, name.c_str(), bip::read_only);
        // Once open, the name has served its purpose; removing it now means a reader that dies
        // later never leaves the block behind.
        bip::shared_memory_object::remove(name.c_str());
        struct stat st { };
        // Checks the opened object through its handle, since the name is already gone.
        if (::fstat(shm.get_mapping_handle().handle, &st) != 0) {
            logLine("refused shared block " + name + ": cannot stat it");
            return nullptr;
        }
        // The mask 077 covers the group and other bits: 0644 & 077 leaves 044 and is refused, 0600
        // leaves 0.
        if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
            logLine("refused shared block " + name + ": not owned by this user with mode 0600");
            return nullptr;
        }
        // The sign is tested first, so the cast to an unsigned size can't turn a negative value
        // into a huge one.
        if (st.st_size <= 0 || std::size_t(st.st_size) > maxSize) {
            logLine("refused shared block " + name + ": size " + std::to_string(st.st_size) + " out of range");
            return nullptr;
        }
        const std::size_t size = std::size_t(st.st_size);
        auto region = std::make_unique<bip::mapped_region>(shm, bip::read_only, 0, size);
        return std::unique_ptr<SharedBlock>(new SharedBlock(index, size, std::move(region)));
    }
    catch (const bip::interprocess_exception& e) {
        logLine("cannot open shared block " + name + ": " + e.what());
        return nullptr;
    }
}

void SharedBlock::remove(std::string_view prefix, uint16_t index)
{
    if (index == 0)
        return;
    bip::shared_memory_object::remove(blockName(prefix, index).c_str());
}

int SharedBlock::sweep(std::string_view prefix)
{
    namespace fs = std::filesystem;
    const std::string stem = std::string(prefix) + "DravikShMem";
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it("/dev/shm", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For prefix "run7_", "run7_DravikShMembeef" passes: the stem and exactly four characters
        // after it.
        if (name.size() != stem.size() + 4 || name.compare(0, stem.size(), stem) != 0)
            continue;
        bool hex = true;
        for (std::size_t i = stem.size(); i < name.size(); ++i) {
            const char c = name[i];
            hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        }
        if (!hex)
            continue;
        struct stat st { };
        // Another user's object is skipped and not counted.
        if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        if (bip::shared_memory_object::remove(name.c_str()))
            ++removed;
    }
    return removed;
}

} // namespace Tqn::Ipc

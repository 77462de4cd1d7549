#pragma once
// A named shared-memory block "DravikShMem%04x" that carries a payload too large for a message.

#include "ipc/IpcCommon.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace boost::interprocess {
class mapped_region;
}

namespace Tqn::Ipc {

class SharedBlock {
public:
    // The writer's block: created exclusively (an existing name is never reused, since it may be
    // a block the other side has not read yet), sized, mapped read-write, mode 0600.
    // Null when the name exists or the block cannot be made.
    static std::unique_ptr<SharedBlock> create(std::string_view prefix, uint16_t index, std::size_t size);

    // The reader's block: opened read-only and its name removed at once, so that it can never be
    // left behind. Refused (null, with a log line) when it is missing, empty, larger than maxSize,
    // or not owned by this user with mode 0600.
    static std::unique_ptr<SharedBlock> openForReading(
        std::string_view prefix, uint16_t index, std::size_t maxSize = kMaxBlockSize);

    // Removes a block by name; a missing block is no error.
    static void remove(std::string_view prefix, uint16_t index);

    // Removes every "DravikShMem%04x" block of this prefix that this user owns; returns how many.
    static int sweep(std::string_view prefix);

    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    uint16_t index() const { return m_index; }
    std::size_t size() const { return m_size; }
    uint8_t* data();
    const uint8_t* data() const;

private:
    SharedBlock(uint16_t index, std::size_t size, std::unique_ptr<boost::interprocess::mapped_region> region);

    uint16_t m_index;
    std::size_t m_size;
    std::unique_ptr<boost::interprocess::mapped_region> m_region;
};

} // namespace Tqn::Ipc

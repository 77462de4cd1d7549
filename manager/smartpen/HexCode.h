#pragma once
// A smart pen's firmware as blocks of 16-bit words at word addresses (a word address is a
// byte address halved), ascending by address, as the Intel HEX reader leaves them.

#include <cstdint>
#include <vector>

namespace Manager {

struct HexBlock {
    uint32_t address = 0;
    std::vector<uint16_t> words;
    // The HEX record the block came from, counted in records from 1.
    int32_t line = 0;

    // One past the last word, in 64 bits so that no address of a file wraps.
    uint64_t end() const { return uint64_t(address) + words.size(); }
};

class HexCode {
public:
    // The pen's code is written in blocks of this many words (2048 bytes).
    static constexpr uint32_t kBlockWords = 1024;

    void clear();
    bool isEmpty() const { return m_blocks.empty(); }
    int count() const { return int(m_blocks.size()); }
    // Throws Ulv::IndexOutOfBoundsException outside the list.
    const HexBlock& operator[](int index) const;
    const std::vector<HexBlock>& blocks() const { return m_blocks; }
    std::vector<HexBlock>& blocks() { return m_blocks; }

    // The highest block end over all blocks; 0 for an empty image.
    uint64_t endAddress() const;
    // An update always covers the pen's code from word 0.
    static int firstBlock() { return 0; }
    // endAddress() / 1024 + 1: an image that ends on a block boundary counts one block more.
    int blockCount() const;

    uint32_t startAddress = 0;

private:
    std::vector<HexBlock> m_blocks;
};

} // namespace Manager

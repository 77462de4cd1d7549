// The Intel HEX reader on any bytes: it must never crash, and whatever it accepts holds only
// sorted, non-overlapping pieces of at most 64 words below word address 2^31.
#include "smartpen/HexLoader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Manager::HexLoader loader;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!loader.load(bytes).ok()) {
        if (!loader.code().isEmpty())
            std::abort();
        return 0;
    }
    uint64_t previousEnd = 0;
    for (const Manager::HexBlock& block : loader.code().blocks()) {
        if (block.words.empty() || block.words.size() > Manager::HexLoader::kPieceWords || block.address < previousEnd
            || block.end() > Manager::HexLoader::kMaxWordAddress)
            std::abort();
        previousEnd = block.end();
    }
    return 0;
}

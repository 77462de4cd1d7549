// Feeds arbitrary bytes to the encoder frame reader, as a damaged serial line could, in pieces
// whose sizes the first byte chooses; every delivered frame must re-encode to a readable frame.

#include "devicehost/encoder/EncFrames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tqn::Enc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = std::max<size_t>(1, data[0] % 17);
    FrameParser parser;
    uint64_t delivered = 0;
    for (size_t pos = 1; pos < size; pos += piece) {
        parser.feed(data + pos, std::min(piece, size - pos), [&](const Frame& frame) {
            ++delivered;
            const auto length = payloadLength(frame.type);
            if (!length || *length != frame.length)
                std::abort();
            const std::vector<uint8_t> again
                = encodeFrame(static_cast<FrameType>(frame.type), frame.payload.data(), frame.length);
            FrameParser check;
            uint64_t back = 0;
            check.feed(again.data(), again.size(), [&](const Frame&) { ++back; });
            if (back != 1)
                std::abort();
        });
    }
    if (delivered != parser.stats().frames)
        std::abort();
    return 0;
}

// The phone link's frame reader on any bytes, fed in two pieces split where the first byte
// says: every message it hands out is non-empty and within the limit, the pieces together
// give what one feed gives, and re-framing the messages reproduces the consumed bytes.
#include "kit/BluetoothLink.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t split = data[0] % size;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const size_t length = size - 1;
    std::vector<std::string> whole;
    std::vector<std::string> pieces;
    Kit::FrameReader one;
    Kit::FrameReader two;
    const bool oneSound = one.feed(bytes, length, [&](std::string&& f) { whole.push_back(f); });
    const size_t first = std::min(split, length);
    bool twoSound = two.feed(bytes, first, [&](std::string&& f) { pieces.push_back(f); });
    twoSound = two.feed(bytes + first, length - first, [&](std::string&& f) { pieces.push_back(f); }) && twoSound;
    if (whole != pieces || oneSound != twoSound)
        std::abort();
    std::string again;
    for (const std::string& frame : whole) {
        if (frame.empty() || frame.size() > Kit::kMaxFrameBytes)
            std::abort();
        again += Kit::frameMessage(frame);
    }
    if (again != std::string(bytes, again.size()))
        std::abort();
    if (oneSound && again.size() + one.pending() != length)
        std::abort();
    return 0;
}

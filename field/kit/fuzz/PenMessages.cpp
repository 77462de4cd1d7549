// The smart pen's message reader on any bytes, and the coordinate writer on any three doubles
// taken from them: what is read has a known length, and whatever the writer produces reads
// back as a coordinate message with the same bytes.
#include "kit/BluetoothMessages.h"

#include "base/geometry/Geometry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto read = Kit::readPenMessage(data, size)) {
        if (read->second > size
            || (read->second != Kit::kPenUpsideDownBytes && read->second != Kit::kPenCoordinateBytes))
            std::abort();
    }
    if (size >= 3 * sizeof(double) + 1) {
        double v[3];
        std::memcpy(v, data + 1, sizeof v);
        if (const auto message = Kit::penCoordinateMessage(Ulv::Vec3(v[0], v[1], v[2]), data[0] % 5)) {
            const auto read = Kit::readPenMessage(message->data(), message->size());
            if (!read || !read->first.coordinates || read->first.decimals > 2)
                std::abort();
            for (size_t i = 0; i < 3; ++i) {
                int32_t raw = 0;
                std::memcpy(&raw, message->data() + 2 + 4 * i, 4);
                if (raw != read->first.values[i])
                    std::abort();
            }
        }
    }
    return 0;
}

#pragma once
// The byte order of stored numbers: big-endian on the wire, whatever the host.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Ulv::detail {

// Stored (big-endian) values to host order in place; a flag is 0 or 1 whatever byte stood there.
template <class T> void toHostOrder(unsigned char* p, int32_t n)
{
    constexpr size_t size = sizeof(T);
    if constexpr (std::is_same_v<T, bool>) {
        for (int32_t k = 0; k < n; ++k)
            p[k] = p[k] != 0 ? 1 : 0;
    }
    else if constexpr (std::endian::native == std::endian::little) {
        using Bits = std::conditional_t<size == 2, uint16_t, std::conditional_t<size == 4, uint32_t, uint64_t>>;
        static_assert(sizeof(Bits) == size);
        for (int32_t k = 0; k < n; ++k) {
            Bits b;
            std::memcpy(&b, p + static_cast<size_t>(k) * size, size);
            if constexpr (size == 2)
                b = __builtin_bswap16(b);
            else if constexpr (size == 4)
                b = __builtin_bswap32(b);
            else
                b = __builtin_bswap64(b);
            std::memcpy(p + static_cast<size_t>(k) * size, &b, size);
        }
    }
}

} // namespace Ulv::detail

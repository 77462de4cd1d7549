#pragma once
// zlib alone deflating record bytes the way the persistence stream does: the first
// megabyte at zlib's default level, the rest at level 2. The peer of every store
// figure, so that both sides pay for the same compression.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace TqnBench {

constexpr size_t kDefaultLevelBytes = size_t(1) << 20;

// Deflates into out, which must hold compressBound(size) + 64 bytes, and answers the length;
// fastAfter 0 deflates it all at the default level (the figure the stream had before it
// changed level). Timed loops pass the same buffer each round, so no allocation is timed.
inline size_t deflateLikeStream(
    const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t fastAfter = kDefaultLevelBytes)
{
    // Raw deflate between a zlib header and trailer, like the stream: at the change the blocks
    // end on a byte boundary and a fresh deflater goes on with the history as its dictionary.
    z_stream zs {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    out[0] = 0x78;
    out[1] = 0x9C;
    zs.next_out = out.data() + 2;
    zs.avail_out = uInt(out.size() - 2);
    const size_t head = fastAfter == 0 ? size : std::min(size, fastAfter);
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = uInt(head);
    if (head < size) {
        deflate(&zs, Z_SYNC_FLUSH);
        unsigned char window[32768];
        uInt length = 0;
        deflateGetDictionary(&zs, window, &length);
        deflateReset(&zs);
        deflateParams(&zs, 2, Z_DEFAULT_STRATEGY);
        deflateSetDictionary(&zs, window, length);
        zs.next_in = const_cast<unsigned char*>(data) + head;
        zs.avail_in = uInt(size - head);
    }
    deflate(&zs, Z_FINISH);
    const uLong adler = adler32(adler32(0L, Z_NULL, 0), data, uInt(size));
    unsigned char* end = zs.next_out;
    end[0] = static_cast<unsigned char>(adler >> 24);
    end[1] = static_cast<unsigned char>(adler >> 16);
    end[2] = static_cast<unsigned char>(adler >> 8);
    end[3] = static_cast<unsigned char>(adler);
    deflateEnd(&zs);
    return size_t(end + 4 - out.data());
}

// The compressed bytes.
inline std::vector<unsigned char> deflateLikeStream(
    const unsigned char* data, size_t size, size_t fastAfter = kDefaultLevelBytes)
{
    std::vector<unsigned char> out(compressBound(uLong(size)) + 64);
    out.resize(deflateLikeStream(data, size, out, fastAfter));
    return out;
}

} // namespace MsrBench

#pragma once
// Qt bounds the memory that decoding one picture may take by a single value for the whole
// process (QImageReader::setAllocationLimit): a reader that set it for itself changed it for
// every other, and which pictures decoded then depended on what had been decoded last. So each
// program sets it once at its start, and each reader bounds its own pictures by the size their
// header gives before it decodes them (pictureFits), within that limit.

#include <QtCore/QSize>

#include <cstdint>

namespace Tqn {

// The largest pictures the programs read, at four bytes a pixel: slab photographs of 40
// megapixels and more (up to 268 megapixels).
inline constexpr int kImageAllocationLimitMiB = 1024;
inline constexpr int64_t kImageAllocationLimitBytes = int64_t { kImageAllocationLimitMiB } * 1024 * 1024;

// Qt's limit for this process; each program's start-up calls it before any picture is read.
void setImageAllocationLimit();

// Whether a picture of this size, decoded at four bytes a pixel, stays within `bytes`; false for
// a size that is not valid or empty.
bool pictureFits(QSize size, int64_t bytes);

} // namespace Tqn

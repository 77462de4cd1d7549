// Library pictures come inside library files from anywhere and the item dialog decodes them
// for its thumbnails: whatever the bytes claim, decoding must end without a crash and without
// an image larger than the limit.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include "library/Library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small limit keeps each run fast; the check is the same for the real one.
    constexpr qint64 kLimit = 256 * 256;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage image = Tqn::Library::decodePicture(bytes, kLimit);
    if (!image.isNull() && static_cast<qint64>(image.width()) * image.height() > kLimit)
        __builtin_trap();
    return 0;
}

// The decoder of pictures that databases and shared slab folders keep (thumbnails, library
// images) on arbitrary bytes: every input gives a picture or none, never a crash, a leak or an
// allocation beyond the limit its header would need.

#include <cstdint>

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include "workshop/quote/model/LibraryPricing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QImage image = QuoteModule::decodeStoredPicture(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // What decodes fits the limit.
    if (!image.isNull() && int64_t { image.width() } * image.height() > int64_t { 64 } * 1024 * 1024)
        __builtin_trap();
    return 0;
}

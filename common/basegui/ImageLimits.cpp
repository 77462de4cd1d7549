#include "basegui/ImageLimits.h"

#include <QtGui/QImageReader>

namespace Tqn {

void setImageAllocationLimit()
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMiB);
}

bool pictureFits(QSize size, int64_t bytes)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    // Both sides are below 2^31: their product stays within 64 bits, four times it may not.
    return int64_t { size.width() } * size.height() <= bytes / 4;
}

} // namespace Tqn

#include "base/text/DisplayState.h"

#include <mutex>

namespace Tqn {

namespace {

struct DimensionStyle {
    std::mutex mutex;
    ValueFormatter formatter;
    FontSpec font { QString::fromUtf16(kDimensionFontFamily), kDefaultDimensionFontSize, kBoldFontWeight, false };
};

DimensionStyle& dimensionStyle()
{
    static DimensionStyle style;
    return style;
}

} // namespace

ValueFormatter dimensionFormatter()
{
    DimensionStyle& style = dimensionStyle();
    std::lock_guard lock(style.mutex);
    return style.formatter;
}

void setDimensionFormatter(const ValueFormatter& formatter)
{
    DimensionStyle& style = dimensionStyle();
    std::lock_guard lock(style.mutex);
    style.formatter = formatter;
}

FontSpec dimensionFont()
{
    DimensionStyle& style = dimensionStyle();
    std::lock_guard lock(style.mutex);
    return style.font;
}

void setDimensionFont(const FontSpec& font)
{
    DimensionStyle& style = dimensionStyle();
    std::lock_guard lock(style.mutex);
    style.font = font;
}

} // namespace Tqn

#include "base/text/DisplayState.h"

#include "base/text/Units.h"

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

ValueFormatter dimensionFormatterFor(const ValueFormatter& main, int lengthDecimals, int angleDecimals)
{
    // The unit systems of a formatter: 1 inches, 2 inches shown in fractions.
    constexpr int kInches = 1;
    constexpr int kFractionalInches = 2;
    ValueFormatter dimension = main;
    if (lengthDecimals >= 0)
        dimension.lengthDecimals = lengthDecimals;
    else if (lengthDecimals == kFractionalDimensionDecimals && main.unitSystem == kInches)
        dimension.unitSystem = kFractionalInches;
    if (angleDecimals != kAutomaticDimensionDecimals)
        dimension.angleDecimals = angleDecimals;
    return dimension;
}

ValueFormatter dimensionTextFormatter()
{
    // A formatter still holding its placeholders (unit system 3) was never configured.
    const auto configured = [](const ValueFormatter& f) { return f.unitSystem >= 0 && f.unitSystem <= 2; };
    const ValueFormatter set = dimensionFormatter();
    if (configured(set))
        return set;
    const ValueFormatter main = ValueFormatter::current();
    if (configured(main))
        return main;
    // Nothing configured yet: the lengths of the current unit, as its texts give them.
    constexpr int kFirstInchUnit = 3;
    return ValueFormatter(0, currentUnitIndex() >= kFirstInchUnit ? 1 : 0, currentCurrencyCode().toStdString());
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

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
    ValueFormatter dimension = main;
    if (lengthDecimals >= 0)
        dimension.lengthDecimals = lengthDecimals;
    else if (lengthDecimals == kFractionalDimensionDecimals && main.unitSystem == UnitSystem::Inches)
        dimension.unitSystem = UnitSystem::FractionalInches;
    if (angleDecimals != kAutomaticDimensionDecimals)
        dimension.angleDecimals = angleDecimals;
    return dimension;
}

ValueFormatter dimensionTextFormatter()
{
    // A formatter still holding its placeholders was never configured.
    const auto configured = [](const ValueFormatter& f) {
        return f.unitSystem >= UnitSystem::Metric && f.unitSystem <= UnitSystem::FractionalInches;
    };
    const ValueFormatter set = dimensionFormatter();
    if (configured(set))
        return set;
    const ValueFormatter main = ValueFormatter::current();
    if (configured(main))
        return main;
    // Nothing configured yet: the lengths of the current unit, as its texts give them.
    return ValueFormatter(0, currentUnitIndex() >= kFirstImperialUnit ? UnitSystem::Inches : UnitSystem::Metric,
        currentCurrencyCode().toStdString());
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

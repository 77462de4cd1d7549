#pragma once

// The dimension style of the common state layer: the value formatter that dimension texts use
// and the font they are drawn in. Shared code reads them; each program's start-up sets them
// once from its preferences (the unit and currency indices live in Units.h, the default
// formatter in ValueFormatter.h, the dimension colour in HostSettings.h). Safe from any thread.

#include "base/text/ValueFormatter.h"

#include <QtCore/QString>

namespace Tqn {

// A font described without QtGui, so that the base library stays free of it.
struct FontSpec {
    QString family;
    int pointSize = 12;
    int weight = 400; // the QFont weight scale: 400 normal, 700 bold
    bool italic = false;
};

inline constexpr int kDefaultDimensionFontSize = 12;
inline constexpr int kBoldFontWeight = 700;
inline constexpr char16_t kDimensionFontFamily[] = u"Calibri";

// The formatter of dimension texts; the default formatter's placeholder values until set.
ValueFormatter dimensionFormatter();
void setDimensionFormatter(const ValueFormatter& formatter);
// The dimension formatter of a program's dimension preferences over its main formatter: length
// decimals of 0 or more as chosen (the formatter shows at most 20), -2 ("Fractional") fractions
// of an inch where the main formatter is in inches, any other negative choice ("(default)",
// -1) the main formatter's; angle decimals as chosen unless -1.
inline constexpr int kAutomaticDimensionDecimals = -1;
inline constexpr int kFractionalDimensionDecimals = -2;
ValueFormatter dimensionFormatterFor(const ValueFormatter& main, int lengthDecimals, int angleDecimals);

// What dimension texts are written with: the dimension formatter once a program has set one
// (its unit system is 0, 1 or 2), else the main formatter once set, else the formatter of the
// current unit (millimetres with one decimal, inches with three).
ValueFormatter dimensionTextFormatter();

// "Calibri", 12 points, bold until set.
FontSpec dimensionFont();
void setDimensionFont(const FontSpec& font);

} // namespace Tqn

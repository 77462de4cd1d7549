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

// "Calibri", 12 points, bold until set.
FontSpec dimensionFont();
void setDimensionFont(const FontSpec& font);

} // namespace Tqn

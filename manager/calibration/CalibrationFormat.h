#pragma once
// The texts that the calibration dialog and its pen form share.

#include "measurement/calibration/MsrPen.h"

#include <QtCore/QString>

namespace Manager {

// The shortest form with 6 significant digits.
inline QString shortestText(double value)
{
    return QString::number(value, 'g', 6);
}

// A pen as the lists show it; a pen without a name is still listed.
inline QString penDisplayName(const TqnSD::MsrPen& pen)
{
    return pen.penName() ? QString::fromUtf16(pen.penName()) : QStringLiteral("** Unknown Pen **");
}

} // namespace Manager

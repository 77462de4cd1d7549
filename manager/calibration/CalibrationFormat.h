#pragma once
// The texts and pen bits that the calibration dialogs and the pen form share.

#include "measurement/calibration/MsrPen.h"

#include <QtCore/QString>

#include <cstdint>

namespace Manager {

// The bits of a pen's property mask that give its kind (the pen type follows them).
inline constexpr uint16_t kSmartPenBit = 1;
inline constexpr uint16_t kLaserPenBit = 2;
inline constexpr uint16_t kPenKindBits = kSmartPenBit | kLaserPenBit;

// The kind bits of a pen type: a SmartPen's and a laser pen's, none for any other type.
inline uint16_t penKindBits(int type)
{
    switch (type) {
    case TqnSD::MsrPen::SmartPen:
        return kSmartPenBit;
    case TqnSD::MsrPen::Laser:
        return kLaserPenBit;
    default:
        return 0;
    }
}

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

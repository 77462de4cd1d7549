#include "measurement/TubeTexts.h"

#include <numbers>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"

namespace TqnSD {

namespace {

int tubeLengthDecimals(int unit)
{
    switch (unit) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 3:
        return 3;
    default:
        return 4;
    }
}

} // namespace

QString formatTubeLength(double mm, bool raw)
{
    if (Ulv::exactlyEqual(mm, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    const int unit = Tqn::currentUnitIndex();
    const double value = mm / Tqn::unitFactor(unit);
    return raw ? QString::number(value, 'g', 16) : QString::number(value, 'f', tubeLengthDecimals(unit));
}

QString formatTubeAngle(double radians, bool raw)
{
    if (Ulv::exactlyEqual(radians, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    const double degrees = radians * 180.0 / std::numbers::pi;
    return raw ? QString::number(degrees, 'g', 16) : QString::number(degrees, 'f', 2);
}

} // namespace TqnSD

/*
 * Turns tube lengths and angles into text, blank or "0" when unset.
 */
#include "measurement/TubeTexts.h"

#include <numbers>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"

namespace TqnSD {

QString formatTubeLength(double mm, bool raw)
{
    // The test sees the value as passed, before any unit conversion could change it.
    if (Ulv::exactlyEqual(mm, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    return Tqn::withoutSignOfZero(raw ? QString::number(Tqn::toDisplayUnit(mm), 'g', 16) : Tqn::formatLength(mm));
}

QString formatTubeAngle(double radians, bool raw)
{
    if (Ulv::exactlyEqual(radians, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    const double degrees = radians * 180.0 / std::numbers::pi;
    // Rounding can leave a bare minus: -0.00005 radians is about -0.003 degrees, printed as
    // "-0.00" and then stripped to "0.00".
    return Tqn::withoutSignOfZero(raw ? QString::number(degrees, 'g', 16) : QString::number(degrees, 'f', 2));
}

} // namespace TqnSD

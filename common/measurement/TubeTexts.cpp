#include "measurement/TubeTexts.h"

#include <algorithm>
#include <numbers>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"

namespace TqnSD {

namespace {

// A value that comes out as zero is zero: a rotation of -0.001 degrees or a deviation of
// -0.01 mm has no side worth a sign in a table, and "-0.00" reads as a different number than
// "0.00" to whoever sets the bender.
QString withoutSignOfZero(QString text)
{
    if (text.startsWith(QLatin1Char('-'))
        && std::none_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        text.remove(0, 1);
    return text;
}

} // namespace

QString formatTubeLength(double mm, bool raw)
{
    if (Ulv::exactlyEqual(mm, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    return withoutSignOfZero(raw ? QString::number(Tqn::toDisplayUnit(mm), 'g', 16) : Tqn::formatLength(mm));
}

QString formatTubeAngle(double radians, bool raw)
{
    if (Ulv::exactlyEqual(radians, kTubeUnset))
        return raw ? QStringLiteral("0") : QString();
    const double degrees = radians * 180.0 / std::numbers::pi;
    return withoutSignOfZero(raw ? QString::number(degrees, 'g', 16) : QString::number(degrees, 'f', 2));
}

} // namespace TqnSD

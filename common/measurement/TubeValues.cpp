/*
 * Reads one value out of a tube by type and item, writes it as text, and judges deviations against
 * tolerances. An item the tube lacks becomes kTubeUnset in the lookup, and the formatting turns
 * that into a blank or "0", so callers need no range check of their own. Point types count two
 * rows per section, and the lookup and the point labels must split a row the same way.
 */
#include "measurement/TubeValues.h"

#include <cmath>

#include <QtCore/QCoreApplication>

#include "base/Numbers.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeTexts.h"

namespace TqnSD {

namespace {

const MsrTubeSection* sectionAt(const MsrTubeModel& tube, int32_t i)
{
    if (i < 0 || i >= tube.sectionCount())
        return nullptr;
    return &tube.sections[static_cast<size_t>(i)];
}

} // namespace

double tubeValue(const MsrTubeModel& tube, TubeValueType type, int32_t item)
{
    switch (type) {
    case TubeValueType::TotalLength:
        return Ulv::exactlyEqual(tube.lengthCache, kTubeUnset) ? tube.computeTotalLength() : tube.lengthCache;
    case TubeValueType::AzDistance:
        // front() and back() are undefined on an empty vector, so a tube without sections gives 0
        // here, not kTubeUnset.
        if (tube.sections.empty())
            return 0.0;
        return tube.sections.front().tangentStart.distance(tube.sections.back().tangentEnd);
    case TubeValueType::TangentPoint:
    case TubeValueType::IntersectionPoint: {
        // Division truncates toward zero, so -1 / 2 would be 0 and pick the first section;
        // negative rows are therefore mapped to -1 first. Row 5 gives section 2 and, being odd,
        // its end point.
        const MsrTubeSection* s = sectionAt(tube, item < 0 ? -1 : item / 2);
        if (!s)
            return kTubeUnset;
        const bool start = item % 2 == 0;
        if (type == TubeValueType::TangentPoint)
            return (start ? s->tangentStart : s->tangentEnd).x;
        return (start ? s->intersectionStart : s->intersectionEnd).x;
    }
    case TubeValueType::Length: {
        const MsrTubeSection* s = sectionAt(tube, item);
        return s ? s->tangentStart.distance(s->tangentEnd) : kTubeUnset;
    }
    case TubeValueType::IntersectionLength: {
        const MsrTubeSection* s = sectionAt(tube, item);
        return s ? s->intersectionStart.distance(s->intersectionEnd) : kTubeUnset;
    }
    case TubeValueType::Rotation:
        // The section is looked up only as a range check, so the model is never asked about an
        // index it lacks.
        return sectionAt(tube, item) ? tube.angleToPrevious(item) : kTubeUnset;
    case TubeValueType::Angle: {
        const MsrTubeSection* s = sectionAt(tube, item);
        return s ? s->bendAngle : kTubeUnset;
    }
    case TubeValueType::Radius:
        return sectionAt(tube, item) ? tube.effectiveBendRadius(item) : kTubeUnset;
    }
    // Reached only by a number outside the enumerators, since every case above returns.
    return kTubeUnset;
}

QString formatTubeValue(double value, TubeValueType type, bool raw)
{
    if (type == TubeValueType::Rotation || type == TubeValueType::Angle)
        return formatTubeAngle(value, raw);
    return formatTubeLength(value, raw);
}

QString formatTubeValueAt(const MsrTubeModel& tube, TubeValueType type, int32_t item, bool raw)
{
    return formatTubeValue(tubeValue(tube, type, item), type, raw);
}

QString tubeValueName(TubeValueType type)
{
    switch (type) {
    case TubeValueType::TotalLength:
        return QCoreApplication::translate("TubeCheckFrame", "Total tube length");
    case TubeValueType::AzDistance:
        // The third argument is part of Qt's lookup key, so rewording it loses the existing
        // translation.
        return QCoreApplication::translate(
            "TubeCheckFrame", "A-Z distance", "Straight-line distance from start point to end point");
    case TubeValueType::TangentPoint:
        return QCoreApplication::translate("TubeCheckFrame", "Tangent point", "Position of tangent point");
    case TubeValueType::IntersectionPoint:
        return QCoreApplication::translate("TubeCheckFrame", "Intersection point", "Position of intersection point");
    case TubeValueType::Length:
        return QCoreApplication::translate("TubeCheckFrame", "Length");
    case TubeValueType::IntersectionLength:
        return QCoreApplication::translate("TubeCheckFrame", "Intersection length");
    case TubeValueType::Rotation:
        return QCoreApplication::translate("TubeCheckFrame", "Rotation");
    case TubeValueType::Angle:
        return QCoreApplication::translate("TubeCheckFrame", "Angle");
    case TubeValueType::Radius:
        return QCoreApplication::translate("TubeCheckFrame", "Radius");
    }
    return QString();
}

QString tubePointLabel(int32_t row)
{
    // Row 3 gives 3 / 2 + 1 = 2 and is odd, so "2b". Rows must not be negative: -1 would read
    // "1b", like row 1.
    return QString::number(row / 2 + 1) + (row % 2 == 0 ? QLatin1Char('a') : QLatin1Char('b'));
}

QString tubeSectionLabel(int32_t row)
{
    return QString::number(row + 1);
}

TubeVerdict checkTubeTolerance(double deviation, const std::vector<MsrTubeTolerance>& tolerances, int32_t item)
{
    for (const MsrTubeTolerance& t : tolerances) {
        // An empty selection covers every item; otherwise the item needs its own set flag, and
        // items past the end are not covered.
        const bool applies = t.selection.empty()
            || (item >= 0 && static_cast<size_t>(item) < t.selection.size() && t.selection[static_cast<size_t>(item)]);
        if (!applies)
            continue;
        // The lower bound carries its own sign: with -0.5 and 0.3, a deviation of -0.4 passes and
        // 0.4 fails.
        const bool inside = t.negative <= deviation && deviation <= t.positive;
        // Later entries are not consulted even after a fail, so list order matters: an entry with
        // an empty selection hides everything behind it.
        return inside ? TubePass : TubeFail;
    }
    return TubeNoVerdict;
}

} // namespace TqnSD

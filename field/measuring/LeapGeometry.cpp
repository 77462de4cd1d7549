/*
 * Judges four reference points and solves the motion between two sets of them. judgeLeapPoints
 * first takes distances from leapStatistics, then has solveLeap fit the points onto themselves in
 * another order. Both solveLeap forms end in the one taking a MsrLeapDef, which refuses unusable
 * sets before it searches. Lengths are in millimetres throughout; only the text functions convert
 * to the display unit.
 */
#include "measuring/LeapGeometry.h"

#include <QtCore/QCoreApplication>

#include <cmath>

#include "measurement/Leap.h"

namespace FieldMeasuring {

namespace {

// Below this two measured points are the same point: the arm cannot touch one spot twice
// closer, and a frame through them has no direction.
constexpr double kCoincident = 1e-3;

double lineDistance(const Ulv::Vec3& p, const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    const Ulv::Vec3 d = b - a;
    const double len = d.length();
    // Without a length the line has no direction and the division below would fail, so the
    // distance to a stands in. The negated test catches a length that is not a number too.
    if (!(len > 0.0))
        return p.distance(a);
    // The cross product's length is the area of the parallelogram on d and p - a; divided by the
    // base it gives the height, which is the distance sought.
    return (p - a).cross(d).length() / len;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("FieldMeasuring::NewLeapFrame", text);
}

} // namespace

LeapStatistics leapStatistics(const LeapPoints& points)
{
    static constexpr int kPairs[6][2] = { { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 2 }, { 1, 3 }, { 2, 3 } };
    LeapStatistics s;
    int far = 0;
    double farDistance = -1.0;
    // A negative value means nothing was measured yet, so the first distance is always taken.
    s.minPointDistance = -1.0;
    for (int k = 0; k < 6; ++k) {
        const double d = points[kPairs[k][0]].distance(points[kPairs[k][1]]);
        if (s.minPointDistance < 0.0 || d < s.minPointDistance)
            s.minPointDistance = d;
        // A strict comparison keeps the first of equally far pairs. In a square with 1000 mm
        // sides, numbered around, pair 02 stays ahead of 13; the smallest point distance is 1000
        // and the smallest line distance about 707.
        if (d > farDistance) {
            farDistance = d;
            far = k;
        }
    }
    const Ulv::Vec3& a = points[kPairs[far][0]];
    const Ulv::Vec3& b = points[kPairs[far][1]];
    s.minLineDistance = -1.0;
    for (int i = 0; i < 4; ++i) {
        if (i == kPairs[far][0] || i == kPairs[far][1])
            continue;
        const double d = lineDistance(points[i], a, b);
        if (s.minLineDistance < 0.0 || d < s.minLineDistance)
            s.minLineDistance = d;
    }
    return s;
}

LeapVerdict judgeLeapPoints(const LeapPoints& points)
{
    const LeapStatistics s = leapStatistics(points);
    if (s.minPointDistance < 500.0)
        return LeapVerdict::PointsTooClose;
    if (s.minLineDistance < 250.0)
        return LeapVerdict::PointsOnLine;
    // Points that another order matches as well could later be connected the wrong way round.
    const std::vector<Ulv::Vec3> v(points.begin(), points.end());
    // Mode 2 leaves out the given order, which would always fit itself exactly. The square above
    // passes both distance tests but fits again after a quarter turn, so it is TooRegular.
    const LeapSolution other = solveLeap(v, v, 2);
    if (other.found && other.mismatch < 10.0)
        return LeapVerdict::TooRegular;
    return LeapVerdict::Approved;
}

QString leapVerdictText(LeapVerdict verdict)
{
    switch (verdict) {
    case LeapVerdict::PointsTooClose:
        return tr("The distance between the points is quite small.\nThe leapfrog may be inaccurate.\nCreate it "
                  "anyway?");
    case LeapVerdict::PointsOnLine:
        return tr("Points are (almost) on a line.\nThe leapfrog may be inaccurate.\nCreate it anyway?");
    case LeapVerdict::TooRegular:
        return tr("The points are too regular.\nConnection will be possible in more than one way.\nCreate anyway?");
    case LeapVerdict::Approved:
        break;
    }
    // Approved arrives here by leaving the switch, as would any value without a case of its own.
    return tr("Leap has been approved.");
}

bool leapPointsUsable(const std::vector<Ulv::Vec3>& points)
{
    if (points.size() != 4)
        return false;
    for (const Ulv::Vec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (!(points[i].distance(points[j]) >= kCoincident))
                return false;
    return true;
}

LeapSolution solveLeap(const std::vector<Ulv::Vec3>& definition, const std::vector<Ulv::Vec3>& points, int orderMode)
{
    TqnSD::MsrLeapDef def;
    for (const Ulv::Vec3& p : definition)
        def.append(p, -1);
    return solveLeap(def, points, orderMode);
}

LeapSolution solveLeap(const TqnSD::MsrLeapDef& definition, const std::vector<Ulv::Vec3>& points, int orderMode)
{
    LeapSolution out;
    std::vector<Ulv::Vec3> defPoints;
    for (int32_t i = 0; i < definition.count(); ++i)
        defPoints.push_back(definition.getPnt(i));
    // The stored definition is tested as strictly as the new points; a refusal returns found as
    // false with a mismatch of 0.
    if (!leapPointsUsable(defPoints) || !leapPointsUsable(points))
        return out;
    TqnSD::MsrLeapConnect connect;
    connect.setLeapDef(&definition);
    for (const Ulv::Vec3& p : points)
        connect.append(p, -1);
    out.found = connect.fourPointTransform(out.transformation, out.mismatch, orderMode);
    // The search writes straight into the result, so a failed one is set back to defaults and
    // callers see no leftover values.
    if (!out.found) {
        out.transformation = Ulv::Trf3();
        out.mismatch = 0.0;
    }
    return out;
}

QString leapMismatchText(const LeapSolution& solution, double unitToMm, const QString& unitName)
{
    if (!solution.found)
        return QCoreApplication::translate("FieldMeasuring::ConnectLeapFrame", "Cannot calculate a leap position!");
    // unitToMm is the number of millimetres in one unit: 12.7 mm at 25.4 shows as 0.50. A factor
    // of zero or less shows plain millimetres.
    const double shown = unitToMm > 0.0 ? solution.mismatch / unitToMm : solution.mismatch;
    return QCoreApplication::translate("FieldMeasuring::ConnectLeapFrame", "Mismatch distance: %1 %2")
        .arg(QString::number(shown, 'f', 2), unitName);
}

QString leapConnectVerdict(const LeapSolution& solution, double unitToMm, const QString& unitName)
{
    const QString mismatch = leapMismatchText(solution, unitToMm, unitName);
    // The comparison is made in millimetres before any rounding, and exactly 1.0 still passes. In
    // inches, a 1.5 mm mismatch reads 0.06 against a limit of 0.04.
    if (!solution.found || !(solution.mismatch > kLeapMismatchLimitMm))
        return mismatch;
    const double limit = unitToMm > 0.0 ? kLeapMismatchLimitMm / unitToMm : kLeapMismatchLimitMm;
    return mismatch + QLatin1Char('\n')
        + QCoreApplication::translate("FieldMeasuring::ConnectLeapFrame",
            "This is more than %1 %2: points measured after this leap would be off by up to the mismatch. Restart "
            "and measure the four points again, each exactly on its mark.")
              .arg(QString::number(limit, 'f', 2), unitName);
}

} // namespace FieldMeasuring

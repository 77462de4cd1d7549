#pragma once
// How good four reference points are for moving the arm, and the rigid motion that carries the
// points measured after the move onto the stored ones. Both leap pages judge points here, so that
// what they accept or refuse can be tested without a display.

#include <QtCore/QString>

#include <array>
#include <vector>

#include "base/geometry/Geometry.h"

namespace TqnSD {
class MsrLeapDef;
}

namespace FieldMeasuring {

using LeapPoints = std::array<Ulv::Vec3, 4>;

struct LeapStatistics {
    // The smallest distance between two of the points.
    double minPointDistance = 0.0;
    // The smallest distance of the two other points from the line through the farthest pair
    // (the first pair in the order 01 02 03 12 13 23 when several are equally far).
    double minLineDistance = 0.0;
};

LeapStatistics leapStatistics(const LeapPoints& points);

enum class LeapVerdict {
    Approved,
    PointsTooClose, // closest pair below 500 mm
    PointsOnLine, // a point within 250 mm of the line through the farthest pair
    TooRegular, // another order of the same points fits within 10 mm
};

// The tests run in that order; only the first that fails counts. Warnings, not refusals: the
// operator may create the leap anyway.
LeapVerdict judgeLeapPoints(const LeapPoints& points);
// The question the new-leap page asks for a verdict (translated).
QString leapVerdictText(LeapVerdict verdict);

struct LeapSolution {
    bool found = false;
    // After-move coordinates into those of the definition.
    Ulv::Trf3 transformation;
    // The largest distance in mm between a mapped point and its definition point.
    double mismatch = 0.0;
};

// False points (not numbers, infinite, or two of one set within 1 µm of each other) make every
// order degenerate: they are refused before the search, as is any set that does not hold four
// points. orderMode as TqnSD::MsrLeapConnect::fourPointTransform: 1 the given order only, 2 all
// but the given order, else all 24.
bool leapPointsUsable(const std::vector<Ulv::Vec3>& points);
LeapSolution solveLeap(const std::vector<Ulv::Vec3>& definition, const std::vector<Ulv::Vec3>& points, int orderMode);
LeapSolution solveLeap(const TqnSD::MsrLeapDef& definition, const std::vector<Ulv::Vec3>& points, int orderMode);

// "Mismatch distance: %1 %2" in the given unit with two decimals, or the refusal when nothing
// was found (translated).
QString leapMismatchText(const LeapSolution& solution, double unitToMm, const QString& unitName);

// Above this mismatch (mm) the points measured after the leap are off by more than a top's
// joints allow: a reference point measured beside its mark, or a mark that moved with the arm.
// The arm itself repeats a point within a few hundredths of a millimetre.
inline constexpr double kLeapMismatchLimitMm = 1.0;
// What the connect page shows: the mismatch, and above the limit what it means and what to do.
QString leapConnectVerdict(const LeapSolution& solution, double unitToMm, const QString& unitName);

} // namespace FieldMeasuring

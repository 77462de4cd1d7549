#pragma once

// The point an inverted-pen tip stands for: the tip touches the same point from several sides,
// each touch at the pen's length from it, so the point is the centre of the sphere through the
// touches. The fit checks that the touches surround the point well enough to fix it.

#include "base/geometry/Geometry.h"

#include <cstdint>
#include <random>
#include <vector>

namespace TqnSD {

// A first guess of the centre of the ball of that radius through the points: the centre of one
// of the two balls through three of them (taken in a shuffled order), the one whose surface
// passes nearer to a fourth; the centroid when no three points give one (fewer than four
// points, nearly collinear ones, or circles at least as wide as the ball). An empty list gives
// the origin. The flag of the result is always clear.
Ulv::Vec3 ballCentreStartPoint(const std::vector<Ulv::Vec3>& points, double radius, std::mt19937& random);

// The pen's limits of a fit, in millimetres (maxError in square millimetres).
struct InvertedPenLimits {
    double length = 0.0;
    double minSpread = 0.0;
    double maxError = 0.0;
    double minSpread2 = 0.0;
};

enum class InvertedPenFitOutcome {
    Fitted,
    TooFewPoints,
    // The touches lie too close to one plane: the centre could be on either side of it.
    FlatPoints,
    DecompositionFailed,
    // No run of the minimiser came within the allowed mean squared deviation.
    TooLargeError,
    // The touches and the centre lie too close to one plane.
    NarrowSpread,
};

struct InvertedPenFitResult {
    InvertedPenFitOutcome outcome = InvertedPenFitOutcome::TooFewPoints;
    Ulv::Vec3 centre;
    // The mean squared deviation of the touches from the sphere at the centre (mm²).
    double error = 0.0;
    double spread = 0.0;
    double spread2 = 0.0;
    bool fitted() const { return outcome == InvertedPenFitOutcome::Fitted; }
};

// The minimiser starts from ballCentreStartPoint and is run again from a new start, ten runs at
// most, while its best value is above the pen's maximum error.
[[nodiscard]] InvertedPenFitResult fitInvertedPen(
    const std::vector<Ulv::Vec3>& points, const InvertedPenLimits& limits, std::mt19937& random);

} // namespace TqnSD

#pragma once
// Turns an arc into a polyline by rotating its radius vector in equal steps, so that one
// sine and one cosine serve the whole arc.

#include <vector>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

struct ArcStepper {
    // More intermediate points than this are never produced (a huge arc or a tiny tolerance
    // would otherwise ask for unbounded memory).
    static constexpr int kMaxCount = 100000;

    int count = 0; // intermediate points; the arc is cut into count + 1 steps
    Transformation2D step; // rotation about the origin by sweep / (count + 1)
    Point2D centre;
    Point2D radiusVector; // start - centre: the stepping state

    ArcStepper() = default;
    // A stepper for that many intermediate points (clamped to [0, kMaxCount]).
    ArcStepper(const VariantCurve2D& arc, int count);
    // The fewest chords whose sagitta stays within the tolerance (up to kMaxCount + 1).
    static ArcStepper forTolerance(const VariantCurve2D& arc, double tolerance);
    // The number of intermediate points forTolerance gives.
    static int countForTolerance(double radius, double sweep, double tolerance);

    // Advances to the next intermediate point and returns it.
    Point2D next()
    {
        radiusVector = step.applyVector(radiusVector);
        return centre + radiusVector;
    }
};

// Appends the arc's start, its intermediate points at chord tolerance 0.001 and its end.
void appendArcPoints(const VariantCurve2D& arc, std::vector<Point2D>& points);

} // namespace Tqn

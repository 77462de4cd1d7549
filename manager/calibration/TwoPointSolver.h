#pragma once
// The Newton steps that the two-point procedures share: one value of the calibration (a pen
// offset, a drum circumference) moved until the distance of two measured points is the nominal
// one. The slope is a central difference of the host's own model, which the procedures see only
// through the calibration's point computation.

#include <cmath>
#include <functional>

namespace Manager {

inline constexpr int kTwoPointIterations = 40;
inline constexpr double kTwoPointTolerance = 1e-6;
// The step of the slopes, mm: the distance is nearly linear in a pen offset or a drum
// circumference, so a central difference over it is exact to far below the tolerance.
inline constexpr double kTwoPointSlopeStep = 0.01;

// The slope of measure at value, set back to value afterwards.
inline double centralSlope(
    const std::function<double()>& measure, const std::function<void(double)>& set, double value, double step)
{
    set(value + step);
    const double up = measure();
    set(value - step);
    const double down = measure();
    set(value);
    return (up - down) / (2.0 * step);
}

// Moves the value from start until measure() is within the tolerance of nominal, at most
// kTwoPointIterations steps; false when it does not converge or the slope vanishes. set always
// leaves the last value reached.
inline bool solveTwoPointDistance(double start, double nominal, const std::function<double()>& measure,
    const std::function<void(double)>& set, double step = kTwoPointSlopeStep)
{
    double value = start;
    for (int i = 0; i < kTwoPointIterations; ++i) {
        set(value);
        const double d = measure();
        if (std::abs(d - nominal) < kTwoPointTolerance)
            return true;
        const double s = centralSlope(measure, set, value, step);
        if (std::abs(d - nominal) * 1e-14 > std::abs(s))
            return false;
        value -= (d - nominal) / s;
    }
    set(value);
    return false;
}

} // namespace Manager

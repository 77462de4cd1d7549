#pragma once
// The door the window tests measure on the simulated arm: it stands in front of the arm, u along
// y, v up along z, at x = 1000 mm, high enough for heights of four digits on the page.

#include "base/geometry/Geometry.h"

#include <vector>

namespace DoorSite {

inline constexpr double kWidth = 1250.0;
inline constexpr double kHeight = 1300.0;
inline constexpr double kLeft = -650.0;

inline Ulv::Vec3 onDoor(const Ulv::Vec2& p)
{
    return Ulv::Vec3(1000.0, kLeft + p.x, -600.0 + p.y);
}

// The eleven frame points of a corner measurement in the page's order: up the left jamb from the
// lower corner, the head's middle, down the right jamb to its lower corner.
inline std::vector<Ulv::Vec2> outline()
{
    const double w = kWidth, h = kHeight;
    return { { 0, 0 }, { 0, h * 0.25 }, { 0, h * 0.5 }, { 0, h * 0.75 }, { 0, h }, { w * 0.5, h }, { w, h },
        { w, h * 0.75 }, { w, h * 0.5 }, { w, h * 0.25 }, { w, 0 } };
}
inline constexpr int kFramePoints = 11;

// Two hinges on the left (the situation outside, hinges left) and the lock on the right.
inline std::vector<Ulv::Vec2> hingesAndLock()
{
    return { { 30, 1150 }, { 30, 200 }, { kWidth - 30, 1050 } };
}

} // namespace DoorSite

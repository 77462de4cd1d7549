#pragma once
// Measuring synthetic door openings the way the templater does: an outline in
// door coordinates (u to the right, v up, mm) is placed in the device's 3D
// space in front of the arm and fed point by point into a new opening's
// layers, hinge and lock marks as objects of their own.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/Opening.h"

namespace DoorMeasuring {

using Ulv::Vec2;
using Ulv::Vec3;

inline TqnSD::MsrPenList pens(double radius)
{
    TqnSD::MsrPenList list;
    list.add(TqnSD::MsrPen(radius, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    return list;
}

// Where the door stands: u along xAxis, v along vAxis, from origin. The arm
// base (the device origin) looks at the door's face.
struct Placement {
    Vec3 origin { -400, 1500, -900 };
    Vec3 uAxis { 1, 0, 0 };
    Vec3 vAxis { 0, 0, 1 };

    Vec3 at(const Vec2& p, double off = 0.0) const
    {
        const Vec3 n = uAxis.cross(vAxis);
        return Vec3(origin.x + uAxis.x * p.x + vAxis.x * p.y + n.x * off,
            origin.y + uAxis.y * p.x + vAxis.y * p.y + n.y * off, origin.z + uAxis.z * p.x + vAxis.z * p.y + n.z * off);
    }
};

// A frame turned about the vertical by yaw and leaning back by tilt (radians).
inline Placement tilted(double yaw, double tilt)
{
    Placement p;
    const double cy = std::cos(yaw), sy = std::sin(yaw), ct = std::cos(tilt), st = std::sin(tilt);
    p.uAxis = Vec3(cy, sy, 0);
    p.vAxis = Vec3(-sy * st, cy * st, ct);
    p.origin = Vec3(-300, 1700, -800);
    return p;
}

// Small repeatable disturbances, in and out of the door plane.
class Noise {
public:
    explicit Noise(double amplitude)
        : m_amplitude(amplitude)
    {
    }
    double next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(m_state >> 11) / 9007199254740992.0; // [0, 1)
        return (2.0 * unit - 1.0) * m_amplitude;
    }

private:
    double m_amplitude;
    uint64_t m_state = 42;
};

struct Measured {
    std::vector<Vec2> outline; // clockwise, point 0 the lower-left corner
    std::vector<Vec2> hinges;
    std::vector<Vec2> locks;
};

// A w x h rectangle outline as the templater measures it with the corners:
// five points up the left side, then the top, the right side and the bottom.
inline std::vector<Vec2> rectangleOutline(double w, double h)
{
    return { { 0, 0 }, { 0, h * 0.25 }, { 0, h * 0.5 }, { 0, h * 0.75 }, { 0, h }, { w * 0.5, h }, { w, h },
        { w, h * 0.6 }, { w, h * 0.3 }, { w, 0 }, { w * 0.5, 0 } };
}

// Feeds the outline into poly 0 of layer 0 and the marks into layers 3 and 5.
inline void measure(TqnSD::Opening& opening, const Measured& m, const Placement& where, Noise* noise = nullptr)
{
    TqnSD::MsrDataModel& model = opening.model();
    const auto jitter = [noise]() { return noise != nullptr ? noise->next() : 0.0; };
    for (const Vec2& p : m.outline) {
        const Vec2 q(p.x + jitter(), p.y + jitter());
        model.addPoint(where.at(q, jitter()), model.layers()[TqnSD::OpeningLayerContour]);
    }
    for (const Vec2& p : m.hinges)
        opening.addHingePoint(where.at(p));
    for (const Vec2& p : m.locks)
        opening.addLockPoint(where.at(p));
}

template <class T> std::unique_ptr<T> newOpening(double penRadius = 0.0)
{
    return std::make_unique<T>(u"SN-1", 1765000000, u"Door", pens(penRadius));
}

} // namespace DoorMeasuring

#pragma once
// Synthetic tube measurements: points on the cylinder around a straight axis, in rings along
// it, with optional noise, as the arm would measure them on a tube's surface.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "base/geometry/Geometry.h"

namespace tube_generator {

struct Cylinder {
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    double radius = 10.0;
};

// Two unit vectors across the unit direction d.
inline void across(const Ulv::Vec3& d, Ulv::Vec3& u, Ulv::Vec3& v)
{
    const Ulv::Vec3 helper = std::fabs(d.x) < 0.9 ? Ulv::Vec3(1, 0, 0) : Ulv::Vec3(0, 1, 0);
    u = d.cross(helper);
    u.normalize();
    v = d.cross(u);
}

// rings rings from start to end (both included), perRing points each, the ring i turned by
// twist * i; noise: uniform radial error up to that many mm (seeded).
inline std::vector<Ulv::Vec3> cylinderPoints(
    const Cylinder& c, int32_t rings, int32_t perRing, double arcDegrees = 360.0, double noise = 0.0, uint32_t seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> error(-noise, noise);
    Ulv::Vec3 d = c.end - c.start;
    const double len = d.length();
    d = d / len;
    Ulv::Vec3 u;
    Ulv::Vec3 v;
    across(d, u, v);
    std::vector<Ulv::Vec3> points;
    const double arc = arcDegrees * std::numbers::pi / 180.0;
    const bool full = arcDegrees >= 360.0;
    for (int32_t i = 0; i < rings; ++i) {
        const double t = rings == 1 ? 0.0 : len * i / (rings - 1);
        for (int32_t k = 0; k < perRing; ++k) {
            const double step = full ? arc / perRing : (perRing > 1 ? arc / (perRing - 1) : 0.0);
            const double a = k * step + 0.37 * i;
            const double r = c.radius + (noise > 0.0 ? error(random) : 0.0);
            Ulv::Vec3 p = c.start + d * t + u * (r * std::cos(a)) + v * (r * std::sin(a));
            p.isDerivative = false;
            points.push_back(p);
        }
    }
    return points;
}

} // namespace tube_generator

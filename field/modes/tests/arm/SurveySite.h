#pragma once
// The site of the survey tests with the simulated arm: a model's four reference points and the
// rigid motion that puts the model in front of the arm, and the arm's command that moves its
// probe to a point of the site.

#include <sstream>
#include <string>
#include <vector>

#include "base/geometry/Geometry.h"
#include "sketch/Transformation.h"

namespace SurveySite {

inline const std::vector<Tqn::Point3D> kReference { { 0, 0, 0 }, { 600, 0, 0 }, { 0, 500, 0 }, { 100, 200, 300 } };

// The model as it lies in front of the arm.
inline Tqn::Transformation3D siteMotion()
{
    return Tqn::axisRotation({ 0, 0, 1 }, { 0, 0, 0 }, 0.4)
        * Tqn::Transformation3D { 1, 0, 0, -450, 0, 1, 0, 150, 0, 0, 1, 380 };
}

// Where a point of the model lies for the arm.
inline Ulv::Vec3 onSite(const Tqn::Point3D& p)
{
    const Tqn::Point3D q = siteMotion().inverse().apply(p);
    return Ulv::Vec3(q.x, q.y, q.z);
}

// The simulated arm's command that moves the probe to p.
inline std::string mm(const Ulv::Vec3& p)
{
    std::ostringstream s;
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

} // namespace SurveySite

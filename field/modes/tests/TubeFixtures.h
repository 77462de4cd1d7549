#pragma once
// Synthetic bent tubes as the arm measures them: the centre line is a polyline of corners with
// circular bends of a radius; every straight is measured in rings on the surface of the tube
// (tube radius plus the pen's ball radius), a bend optionally by points on its outside, the
// ends by one point each. Every group goes into a layer of its own, in measuring order.

#include <cmath>
#include <numbers>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrPen.h"

namespace TubeTest {

struct Tube {
    std::vector<Ulv::Vec3> corners; // start, bend corners, end
    double bendRadius = 50.0;
    double tubeRadius = 10.0;
    double penRadius = 1.0;
};

inline Ulv::Vec3 unit(Ulv::Vec3 v)
{
    v.normalize();
    return v;
}

// The tangent set-back at interior corner k (1 .. n-2).
inline double setBack(const Tube& t, size_t k)
{
    const Ulv::Vec3 a = unit(t.corners[k] - t.corners[k - 1]);
    const Ulv::Vec3 b = unit(t.corners[k + 1] - t.corners[k]);
    const double deflection = std::acos(std::clamp(a.dot(b), -1.0, 1.0));
    return t.bendRadius * std::tan(deflection / 2.0);
}

// The tangent points of straight i (between corner i and corner i + 1).
inline std::pair<Ulv::Vec3, Ulv::Vec3> straight(const Tube& t, size_t i)
{
    const Ulv::Vec3 d = unit(t.corners[i + 1] - t.corners[i]);
    const double s0 = i == 0 ? 0.0 : setBack(t, i);
    const double s1 = i + 2 == t.corners.size() ? 0.0 : setBack(t, i + 1);
    return { t.corners[i] + d * s0, t.corners[i + 1] - d * s1 };
}

inline std::vector<Ulv::Vec3> ringPoints(const Tube& t, size_t i, int rings = 4, int perRing = 6)
{
    const auto [a, b] = straight(t, i);
    const Ulv::Vec3 d = unit(b - a);
    const Ulv::Vec3 helper = std::fabs(d.x) < 0.9 ? Ulv::Vec3(1, 0, 0) : Ulv::Vec3(0, 1, 0);
    const Ulv::Vec3 u = unit(d.cross(helper));
    const Ulv::Vec3 v = d.cross(u);
    const double r = t.tubeRadius + t.penRadius;
    const double len = (b - a).length();
    std::vector<Ulv::Vec3> points;
    for (int k = 0; k < rings; ++k) {
        const double along = len * (0.1 + 0.8 * k / (rings - 1));
        for (int j = 0; j < perRing; ++j) {
            const double angle = 2.0 * std::numbers::pi * j / perRing + 0.3 * k;
            Ulv::Vec3 p = a + d * along + u * (r * std::cos(angle)) + v * (r * std::sin(angle));
            p.isDerivative = false;
            points.push_back(p);
        }
    }
    return points;
}

inline TqnSD::MsrDataModel* withPen(TqnSD::MsrDataModel& model, double penRadius)
{
    model.pens().add(TqnSD::MsrPen(penRadius, 100.0, 0.0, 0.0, 0.0, true, u"Ball", true, 0));
    model.setPenIndex(static_cast<int16_t>(model.pens().count() - 1));
    return &model;
}

// A layer of kind 6 with one poly holding the points, raw and corrected alike.
inline TqnSD::MsrLayer& addGroup(TqnSD::MsrDataModel& model, const std::vector<Ulv::Vec3>& points)
{
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"");
    layer.setPlaneMode(6);
    TqnSD::MsrPoly* poly = model.newPoly(layer, false);
    for (const Ulv::Vec3& q : points) {
        TqnSD::MsrPoint* p = poly->append(q, -1);
        p->point() = q;
        p->rawPoint() = q;
    }
    return layer;
}

inline QString nameOf(const TqnSD::MsrLayer& layer)
{
    return layer.objectName() ? QString::fromUtf16(layer.objectName()) : QString();
}

} // namespace TubeTest

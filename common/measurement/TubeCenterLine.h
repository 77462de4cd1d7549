#pragma once

// The centre line of a straight tube section from points measured on its surface, and the
// coordinate frame of a measured tube. The points lie on a cylinder of known radius (the tube
// radius plus the radius of the pen's ball); the fit searches the cylinder's axis with the
// simplex minimiser and returns the part of the axis that the points cover.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measurement/NelderMead.h"

namespace TqnSD {

class MsrTubeCheckData;

// The minimiser's objective: the mean squared distance of the points from a cylinder of the
// radius whose axis is given by four parameters (theta, phi, a, b): direction
// D = (sin theta cos phi, sin theta sin phi, cos theta) and point a * u + b * v, with
// (u, v) = crossAxes(D). Refers to the caller's points; lives for one minimisation.
class CircleDistanceObjective : public NelderMead::Objective {
public:
    CircleDistanceObjective(double radius, const std::vector<Ulv::Vec3>& points);

    std::vector<std::vector<double>> initialSimplex() override;
    double evaluate(const std::vector<double>& parameters) override;
    double simplexSize(const std::vector<std::pair<double, double>>& ranges) override;

    // The two unit vectors across direction: v = normalise(D x reference), u = v x D.
    std::pair<Ulv::Vec3, Ulv::Vec3> crossAxes(const Ulv::Vec3& direction) const;
    // The axis of parameters: a point and the unit direction.
    std::pair<Ulv::Vec3, Ulv::Vec3> line(const std::vector<double>& parameters) const;

    double radius() const { return m_radius; }
    const Ulv::Vec3& reference() const { return m_reference; }

private:
    double m_radius;
    const std::vector<Ulv::Vec3>& m_points;
    Ulv::Vec3 m_reference;
};

// The fit's stopping rule: simplex size 0.001 (angles weighed 100 against millimetres), at most
// 10000 iterations.
inline constexpr double kCentreLineTolerance = 0.001;
inline constexpr int32_t kCentreLineMaxIterations = 10000;

// The centre line of points on a cylinder of radius: from the smallest to the largest
// projection of the points on the fitted axis. False (start and end untouched) when the
// root-mean-square deviation from the cylinder exceeds a tenth of the radius, for fewer than
// three points, a radius that is not a positive finite number, or a point whose coordinates
// are not finite (refused before the minimiser runs).
bool fitBendCircle(const std::vector<Ulv::Vec3>& points, double radius, Ulv::Vec3& start, Ulv::Vec3& end);

// The algebraic least-squares circle centre (Kasa) of the points seen in the plane of frame
// (rows 0 and 1 give x and y); the centroid when the system is singular, the origin for no
// points.
Ulv::Vec2 circleCentre2D(const std::vector<Ulv::Vec3>& points, const Ulv::Trf3& frame);

// The frame of the measured tube: origin at the first section's tangent start, y along the
// first straight, x at right angles to it in the plane of the first bend, z the normal of that
// plane. All zero for a tube without sections.
Ulv::Trf3 measuredTubeFrame(const MsrTubeCheckData& tube);

} // namespace TqnSD

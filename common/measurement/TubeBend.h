#pragma once

// The bend between two straight sections of a tube: the plane of the two
// section axes, their corner in it, the centre of the bend circle (for a given
// bend radius, or fitted to points measured on the bend), the tangent points,
// the bend frame and the arc. One solver serves the tube measuring state, the
// command that connects sections and the tube check.

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry/ElemArc.h"
#include "base/geometry/Geometry.h"

namespace TqnSD {

// One section axis: two points and the unit direction from the first to the
// second (zero for two equal points).
struct TubeLine {
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    Ulv::Vec3 direction;

    static TubeLine through(const Ulv::Vec3& a, const Ulv::Vec3& b);
};

// A bend as the callers keep it; arc and planeTrf are in the bend frame
// (origin at the centre), planeTrf maps model coordinates into it.
struct TubeBendResult {
    bool valid = false;
    Ulv::Vec3 intersection;
    Ulv::Vec3 centre;
    Ulv::Vec3 tangent1;
    Ulv::Vec3 tangent2;
    std::unique_ptr<Ulv::Elem_Arc> arc;
    Ulv::Trf3 planeTrf;
};

class TubeBend {
public:
    class NoPlaneError : public std::exception {
    public:
        const char* what() const noexcept override { return "Cannot compute average plane."; }
    };
    class ParallelLinesError : public std::exception {
    public:
        const char* what() const noexcept override { return "Lines have no intersection."; }
    };

    // A point measured on the bend and its foot on the bend plane; halfWidth
    // is the half chord of the tube's cross-section at the point's height.
    struct PointSample {
        Ulv::Vec3 measured;
        Ulv::Vec3 projected;
        double halfWidth = 0.0;
    };

    // Farthest corner accepted from the nearer end of either projected leg.
    static constexpr double kMaxCornerDistance = 10000.0;

    // NoPlaneError when the plane of the four axis points cannot be fitted.
    TubeBend(const TubeLine& leg1, const TubeLine& leg2, const std::vector<Ulv::Vec3>& points);

    // The plane of four points: their centroid and a unit normal.
    static bool averagePlane(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& p3, const Ulv::Vec3& p4,
        Ulv::Vec3& origin, Ulv::Vec3& normal);
    // The point of line a-b nearest to line c-d, accepted within tol of the
    // nearer defining point of each line; false for parallel lines.
    static bool closestPointOfLines(
        const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c, const Ulv::Vec3& d, double tol, Ulv::Vec3& point);

    const TubeLine& leg1() const { return m_leg1; }
    const TubeLine& leg2() const { return m_leg2; }
    const TubeLine& planeLeg1() const { return m_planeLeg1; }
    const TubeLine& planeLeg2() const { return m_planeLeg2; }
    const Ulv::Vec3& corner() const { return m_corner; }
    const Ulv::Vec3& bisectorPoint() const { return m_bisectorPoint; }
    const Ulv::Vec3& bisectorDirection() const { return m_bisectorDirection; }
    // The projected legs are parallel or meet too far away; the corner and
    // bisector are then the fallback ones.
    bool noIntersection() const { return m_noIntersection; }
    const std::vector<PointSample>& samples() const { return m_samples; }

    // The angle at the corner between the rays towards the first points of
    // the projected legs, 0 to pi.
    double cornerAngle() const;
    // The centre of the circle of bendRadius tangent to both projected legs;
    // the corner itself where the legs hardly turn.
    Ulv::Vec3 centreForRadius(double bendRadius) const;
    // The centre on the bisector that fits the samples best for a tube of
    // tubeRadius, or none without samples (there is nothing to fit to).
    std::optional<Ulv::Vec3> fitCentre(double tubeRadius);
    // Into result: the centre, the tangent points on the projected legs, the
    // bend frame and the arc (turning towards the first sample; clockwise
    // without samples).
    void finish(const Ulv::Vec3& centre, TubeBendResult& result) const;
    // The fit's search and objective: the mean squared deviation of the
    // samples from the tube whose centre lies t along the bisector.
    double fitResidual(double t) const;
    double goldenSectionMinimum(double lo, double hi) const;

private:
    TubeLine m_leg1;
    TubeLine m_leg2;
    TubeLine m_planeLeg1;
    TubeLine m_planeLeg2;
    Ulv::Vec3 m_corner;
    Ulv::Vec3 m_bisectorPoint;
    Ulv::Vec3 m_bisectorDirection;
    bool m_noIntersection = true;
    std::vector<PointSample> m_samples;
};

// The bend for a given radius between section a1-a2 and section b1-b2;
// bendPoint (may be null) only decides the turning sense of the arc. The
// record is valid on return. ParallelLinesError (record untouched) when the
// axes do not meet in the bend plane; NoPlaneError passes.
void computeTubeBend(TubeBendResult& result, double radius, const Ulv::Vec3& a1, const Ulv::Vec3& a2,
    const Ulv::Vec3& b1, const Ulv::Vec3& b2, const Ulv::Vec3* bendPoint);
// The bend whose circle for a tube of radius fits the bend points best. Not
// valid where the axes do not meet, or without bend points (the centre is then
// the corner); never throws for either. NoPlaneError passes.
void fitTubeBend(TubeBendResult& result, double radius, const Ulv::Vec3& a1, const Ulv::Vec3& a2, const Ulv::Vec3& b1,
    const Ulv::Vec3& b2, const std::vector<Ulv::Vec3>& bendPoints);

} // namespace TqnSD

#pragma once

// Least-squares fits of measured polylines: centroids and plane normals of a
// layer or of the whole measurement, and best-fit circles in a plane. One
// workspace serves a whole computation; its matrices only grow, so repeated
// fits do not reallocate. Every operation reports failure by its result and
// throws nothing of its own.

#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"
#include "base/linalg/Matrix.h"

namespace TqnSD {

class MsrLayer;
class MsrLayerList;
class MsrPointList;

class MsrFit {
public:
    MsrFit() = default;
    MsrFit(const MsrFit&) = delete;
    MsrFit& operator=(const MsrFit&) = delete;

    // Grows the design matrix to at least rows x columns, the singular
    // vectors to columns x columns and the solution to columns entries.
    void reserve(int32_t rows, int32_t columns);

    // Weighted rows the layer's polylines give (only the first with
    // firstOnly): 2k for a closed polyline of k > 1 points, 2k - 1 for an
    // open one, 1 for a single point.
    static int32_t rowCount(const MsrLayer& layer, bool firstOnly);
    // Length-weighted centroid of the raw points, single points blended in
    // by count; answers the number of points (0: centroid is zero).
    static int32_t layerCentroid(const MsrLayer& layer, bool firstOnly, Ulv::Vec3& centroid);
    static int32_t modelCentroid(const MsrLayerList& layers, Ulv::Vec3& centroid);
    // Mean of the first count raw points (all for 0); false for an empty
    // polyline or a count outside 0..point count.
    static bool polylineMean(const MsrPointList& poly, int32_t count, Ulv::Vec3& mean);

    // Normal of the length-weighted least-squares plane through centre;
    // normal is zeroed first and false when there are at most 2 rows or
    // the decomposition fails.
    bool layerPlaneNormal(const MsrLayer& layer, bool firstOnly, const Ulv::Vec3& centre, Ulv::Vec3& normal);
    bool modelPlaneNormal(const MsrLayerList& layers, const Ulv::Vec3& centre, Ulv::Vec3& normal);

    // The in-plane normal of the main edge: the direction across the
    // length-weighted least-squares line of the layer's first polyline (raw
    // points) in the plane through centre with normal planeNormal, as a model
    // direction. direction is zeroed first; false for fewer than 2 rows, a
    // normal shorter than 0.001 or a failed decomposition.
    bool layerLineNormal(
        const Ulv::Vec3& planeNormal, const MsrLayer& layer, const Ulv::Vec3& centre, Ulv::Vec3& direction);

    // Circles through the computed points in the x, y of plane (model to
    // plane). count: the first count points; 0 or less counts back from the
    // point count.
    bool fitCircleAlgebraic(
        const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, Ulv::Vec2& centre, double& radius);
    // Geometric refinement of the algebraic circle; true when it converged
    // within 25 steps. counterClockwise: the points' turning direction.
    bool fitCircle(const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, Ulv::Vec2& centre, double& radius,
        bool& counterClockwise);

private:
    int32_t fillLineRows(const MsrPointList& poly, const Ulv::Trf3& frame);
    int32_t fillPlaneRows(const MsrLayer& layer, bool firstOnly, const Ulv::Vec3& centre, int32_t row);
    bool smallestSingularVector(int32_t rows, Ulv::Vec3& normal);
    bool solve(int32_t rows, double tolerance);

    Ulv::Matrix m_design;
    Ulv::Matrix m_v;
    Ulv::Vector m_rhs;
    Ulv::Vector m_solution;
};

// True when the computed points turn counter-clockwise around centre (the
// sum of their signed angles is not negative); true for fewer than 3 points.
bool isCounterClockwise(const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, const Ulv::Vec2& centre);

// The arc through the first and last point (in the x, y of plane) that fits
// the points between them best: its centre on the chord's perpendicular
// bisector, found by Newton from three starts. At least 3 points and a chord
// of 0.1; start, end, centre and radius in plane coordinates, ccw its
// turning direction. The points are taken over whatever happens.
bool fitArcFixedEnds(const Ulv::Trf3& plane, std::vector<Ulv::Vec3> points, Ulv::Vec2& start, Ulv::Vec2& end,
    Ulv::Vec2& centre, double& radius, bool& ccw);

} // namespace TqnSD

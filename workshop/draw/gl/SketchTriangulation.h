#pragma once
// A sketch as a flat slab: its area in triangles, and with a thickness its side walls with
// outward normals and a 3D box. The 3D views draw it, the intersection check and the piece
// solids build on it.

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Space3D.h"

namespace Tqn {
class Sketch;
class SketchContour;
struct VariantCurve2D;
} // namespace Tqn

namespace DrawingModule {

class SketchTriangulation {
public:
    using Face = std::array<Tqn::Point2D, 3>;
    using Wall = std::array<Tqn::Point3D, 3>;

    enum Reason : int { OpenContours = 0, SelfIntersectingContours = 1, MissingProfiles = 2, NoContours = 3 };

    struct Error : std::exception {
        explicit Error(int why)
            : reason(why)
        {
        }
        const char* what() const noexcept override { return "cannot triangulate sketch"; }
        int reason;
    };

    // Chord tolerance of arcs in the solids (sagitta, mm).
    static constexpr double kChordTolerance = 0.001;
    // The longest edge refinement leaves in ordinary pieces.
    static constexpr double kMaxRefinedEdge = 200.0;
    // About this many faces at most after refinement: a huge sketch gets longer edges instead
    // of unbounded memory.
    static constexpr double kRefinedFaceBudget = 200000.0;

    std::vector<Face> faces;
    std::vector<Wall> walls;
    std::vector<Tqn::Point2D> wallNormals;
    // The boundary rings of the area (outer rings counter-clockwise, holes clockwise), each
    // closed by repeating its first point: the edges a view draws around the slab.
    std::vector<std::vector<Tqn::Point2D>> outlines;
    Tqn::BoundingBox3D bounds;

    // Throws Error when no contour qualifies.
    static SketchTriangulation triangulate(const Tqn::Sketch& sketch, double thickness, bool respectProfiles);
    void refine();
    // The distance along the ray (first toward second) to the first surface met.
    std::optional<double> intersect(const Tqn::Line3D& ray) const;

    // The reason a contour does not qualify, or -1 when it does.
    static int qualifyContour(const Tqn::SketchContour& contour, bool checkProfiles);
    static bool hasProfiles(const Tqn::SketchContour& contour);
    // The edges that keep a sketch from its solid for want of a profile, in the order the
    // triangulation meets them (the sketch's contours, then its cutouts', placed): what a
    // "missing profiles" warning names.
    static std::vector<Tqn::VariantCurve2D> edgesWithoutProfile(const Tqn::Sketch& sketch, bool respectProfiles);
    // The contour's points at z = 0: first start, then per curve its end (arcs chorded).
    static std::vector<Tqn::Point3D> contourToPolyline(const Tqn::SketchContour& contour);
    static void appendArcPoints(const Tqn::VariantCurve2D& arc, std::vector<Tqn::Point3D>& points);
    // Flat triangles of the polylines under the odd winding rule, counter-clockwise.
    static std::vector<Face> tessellate(const std::vector<std::vector<Tqn::Point3D>>& polylines);
    static bool pointInFaces(const std::vector<Face>& faces, Tqn::Point2D p);
    // The maximum edge length refinement uses for these faces.
    static double refinementEdgeLimit(const std::vector<Face>& faces);
};

} // namespace DrawingModule

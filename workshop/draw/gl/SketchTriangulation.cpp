/*
 * Turns the closed contours of a sketch into cap triangles, outlines and walls, and finds where a
 * ray meets them. Contours are first sifted for profiles, closure and self-intersection, then
 * flattened to polylines and turned so that material lies to the left of each step. The polylines
 * go to the GLU tessellator for the caps, and their steps are raised into wall triangles with
 * outward normals. Refinement can later split the cap triangles through a connected mesh. Picking
 * relies on the winding and normals set up here, and reads the thickness back from the bounds.
 */
#include "workshop/draw/gl/SketchTriangulation.h"

#include <GL/glu.h>

#include <QtCore/QDebug>

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Subdivider/Uniform/LongestEdgeT.hh>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "sketch/ArcStepper.h"
#include "sketch/Cutout.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"

namespace DrawingModule {

namespace {

// Compared with squared distances, so it stands for a gap of 0.001.
constexpr double kPointToleranceSquared = 1e-6;
constexpr double kMinLength = 0.001;
constexpr double kOrientationStation = 0.004;
constexpr double kBoxMargin = 0.001;
// Lets points exactly on a triangle's edge count as inside despite rounding, so a ray through an
// edge shared by two triangles does not slip between them.
constexpr double kInsideSlack = 1e-12;

using Tqn::Point2D;
using Tqn::Point3D;

// What the tessellator's callbacks fill; the combine vertices belong to it, so they are freed
// on every way out, an error included.
struct TessPolygon {
    // Corners in the order GLU emits them: every three in a row make one triangle.
    std::vector<Point2D> output;
    // Each vertex has its own allocation because GLU keeps its address until the polygon ends;
    // growing this vector moves the pointers, not the vertices.
    std::vector<std::unique_ptr<std::array<double, 3>>> combined;
};

void onTessBegin(GLenum) { }
// Empty but needed: once an edge flag callback is registered, GLU emits separate triangles instead
// of fans and strips. That is why onTessBegin can ignore the primitive type and the output can be
// cut into threes.
void onTessEdgeFlag(GLboolean) { }

// vertexData is the pointer handed to gluTessVertex or the one onTessCombine returned; both lead
// to three doubles. polygonData is the TessPolygon given to gluTessBeginPolygon.
void onTessVertex(void* vertexData, void* polygonData)
{
    const auto* v = static_cast<const double*>(vertexData);
    static_cast<TessPolygon*>(polygonData)->output.push_back({ v[0], v[1] });
}

// GLU calls this where edges cross or vertices merge and needs a new vertex there. The position is
// all that is kept, so the neighbours and their weights are ignored.
void onTessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** outData, void* polygonData)
{
    auto* polygon = static_cast<TessPolygon*>(polygonData);
    auto vertex = std::make_unique<std::array<double, 3>>(std::array<double, 3> { coords[0], coords[1], coords[2] });
    *outData = vertex->data();
    polygon->combined.push_back(std::move(vertex));
}

void onTessError(GLenum code)
{
    qDebug().noquote() << "SketchTriangulation GLU ERROR: "
                       << QString::fromLatin1(reinterpret_cast<const char*>(gluErrorString(code)));
}

struct TessDeleter {
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

Point2D pointAtStation(const Tqn::CompositeCurve2D& chain, double station)
{
    const auto& stations = chain.stations();
    size_t i = 0;
    while (i + 1 < stations.size() && stations[i] < station)
        ++i;
    const Tqn::VariantCurve2D& c = chain.curve(i);
    const double local = station - chain.startStation(i);
    if (local <= 0.0)
        return c.start;
    return c.isArc() ? c.pointAtLength(local) : Tqn::pointAlongSegment(c, local);
}

struct TriMesh2DTraits : public OpenMesh::DefaultTraits {
    using Point = OpenMesh::Vec2d;
};
using TriMesh2D = OpenMesh::TriMesh_ArrayKernelT<TriMesh2DTraits>;

// Mixes the two hashes unevenly, so that swapping x and y normally gives another value.
struct PointHash {
    size_t operator()(const Point2D& p) const
    {
        const size_t a = std::hash<double> {}(p.x);
        const size_t b = std::hash<double> {}(p.y);
        return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
};
// Exact comparison is enough, since triangles that meet at a tessellator vertex receive the same
// coordinates. A tolerance would not agree with the hash, which can differ for nearly equal
// points.
struct PointEqual {
    bool operator()(const Point2D& a, const Point2D& b) const { return Tqn::exactlyEqual(a, b); }
};

// Distance from the ray's first point to the plane at height z, in units of length because the
// direction is normalized. From z = 5 straight down to z = 0 it is (0 - 5) / -1 = 5. A ray
// parallel to the plane, one without length, or a plane behind the start gives nothing. The second
// point gives the direction and does not limit the distance.
std::optional<double> capPlaneDistance(const Tqn::Line3D& ray, double z)
{
    const Point3D d = Tqn::normalized(ray.second - ray.first);
    if (std::fabs(d.z) < std::numeric_limits<double>::min() || !std::isfinite(d.z))
        return std::nullopt;
    const double t = (z - ray.first.z) / d.z;
    if (!(t >= 0.0))
        return std::nullopt;
    return t;
}

// The margin matters for cap hits: they lie right on a face of the box, where rounding can put
// them slightly outside.
bool within(const Tqn::BoundingBox3D& box, const Point3D& p)
{
    return p.x >= box.min.x - kBoxMargin && p.x <= box.max.x + kBoxMargin && p.y >= box.min.y - kBoxMargin
        && p.y <= box.max.y + kBoxMargin && p.z >= box.min.z - kBoxMargin && p.z <= box.max.z + kBoxMargin;
}

// Meets the wall's plane first, then checks the point against the three edges. Needs a horizontal
// unit normal and corners running counter-clockwise seen from the side the normal points to;
// otherwise edge x normal would point inwards and the test would turn round. Walls are hit from
// either side, as the sign of the denominator is not looked at.
std::optional<double> intersectWallTriangle(
    const Tqn::Line3D& ray, const SketchTriangulation::Wall& wall, const Point2D& wallNormal)
{
    const Point3D n { wallNormal.x, wallNormal.y, 0.0 };
    const Point3D d = Tqn::normalized(ray.second - ray.first);
    const double denominator = Tqn::dot(n, d);
    if (std::fabs(denominator) < 1e-15 || !std::isfinite(denominator))
        return std::nullopt;
    const double t = Tqn::dot(n, wall[0] - ray.first) / denominator;
    if (!(t >= 0.0))
        return std::nullopt;
    const Point3D x = ray.first + d * t;
    for (size_t i = 0; i < 3; ++i) {
        const Point3D edge = wall[(i + 1) % 3] - wall[i];
        const Point3D outward = Tqn::normalized(Tqn::cross(edge, n));
        if (Tqn::dot(x - wall[i], outward) > kInsideSlack)
            return std::nullopt;
    }
    return t;
}

} // namespace

// Every segment needs its own profile, and a segment beyond the end of the display infos counts as
// having none. A contour without segments passes here and is refused later by qualifyContour as an
// empty chain.
bool SketchTriangulation::hasProfiles(const Tqn::SketchContour& contour)
{
    for (size_t i = 0; i < contour.size(); ++i) {
        const auto& info = i < contour.displayInfos().size() ? contour.displayInfos()[i] : nullptr;
        if (!info || !info->profile)
            return false;
    }
    return true;
}

std::vector<Tqn::VariantCurve2D> SketchTriangulation::edgesWithoutProfile(
    const Tqn::Sketch& sketch, bool respectProfiles)
{
    std::vector<Tqn::VariantCurve2D> edges;
    const auto collect = [&edges](const Tqn::SketchContour& contour, const Tqn::Transformation2D* placed) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const auto& info = i < contour.displayInfos().size() ? contour.displayInfos()[i] : nullptr;
            if (info && info->profile)
                continue;
            const Tqn::VariantCurve2D& curve = contour.curve().curve(i);
            edges.push_back(placed ? curve.transformed(*placed) : curve);
        }
    };
    // As triangulate judges them: qualifyContour asks for the profiles before it asks whether
    // the contour closes, so an open contour without them is refused for them as well, and its
    // edges are named too.
    if (respectProfiles)
        for (const auto& contour : sketch.contours)
            if (contour)
                collect(*contour, nullptr);
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // Names edges of cutouts that have profiles on some edges and not on others: with three of
        // four edges profiled, the fourth is listed. A cutout contour without any profile is
        // passed over, since triangulate leaves it uncut on purpose. The edges are placed by the
        // cutout's transformation, so they come out in sketch coordinates.
        for (const Tqn::SketchContour& contour : *cutout->contours)
            if (!hasProfiles(contour)
                && !std::all_of(contour.displayInfos().begin(), contour.displayInfos().end(),
                    [](const auto& info) { return !info || !info->profile; }))
                collect(contour, &cutout->transformation);
    }
    return edges;
}

// Returns -1 for a usable contour, otherwise the reason for refusing it. The order of the checks
// decides which reason is reported when several apply.
int SketchTriangulation::qualifyContour(const Tqn::SketchContour& contour, bool checkProfiles)
{
    if (checkProfiles && !hasProfiles(contour))
        return MissingProfiles;
    const Tqn::CompositeCurve2D& chain = contour.curve();
    if (chain.isEmpty() || !chain.isClosed() || !(chain.totalLength() > kMinLength))
        return OpenContours;
    if (chain.isSelfIntersecting())
        return SelfIntersectingContours;
    return -1;
}

// Leaves out the arc's start, which the caller has already added as the end of the previous curve.
// The end is taken from the arc itself rather than from the stepping, so that rounding opens no
// gap to the next curve.
void SketchTriangulation::appendArcPoints(const Tqn::VariantCurve2D& arc, std::vector<Point3D>& points)
{
    // The kernel's stepper: finite and capped for any radius, also below half the tolerance.
    Tqn::ArcStepper stepper = Tqn::ArcStepper::forTolerance(arc, kChordTolerance);
    for (int k = 0; k < stepper.count; ++k) {
        const Point2D p = stepper.next();
        points.push_back({ p.x, p.y, 0.0 });
    }
    const Point2D end = arc.endPoint();
    points.push_back({ end.x, end.y, 0.0 });
}

// For a closed contour the last point repeats the first: a square of four lines gives five points.
// The wall loop in triangulate depends on this to build the closing side, while tessellate drops
// the repeat.
std::vector<Point3D> SketchTriangulation::contourToPolyline(const Tqn::SketchContour& contour)
{
    std::vector<Point3D> points;
    const auto& curves = contour.curve().curves();
    if (curves.empty())
        return points;
    points.push_back({ curves.front().start.x, curves.front().start.y, 0.0 });
    for (const Tqn::VariantCurve2D& c : curves) {
        if (c.isArc()) {
            appendArcPoints(c, points);
        }
        else {
            const Point2D e = c.endPoint();
            points.push_back({ e.x, e.y, 0.0 });
        }
    }
    return points;
}

// Returns no faces when the tessellator cannot be made or its output does not divide into
// triangles. No winding rule is set, so GLU's odd rule applies: a ring inside another is a hole,
// and a ring inside that hole is solid again, whichever way the rings run.
std::vector<SketchTriangulation::Face> SketchTriangulation::tessellate(
    const std::vector<std::vector<Point3D>>& polylines)
{
    std::vector<Face> faces;
    if (polylines.empty())
        return faces;
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess)
        return faces;
    gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&onTessBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&onTessVertex));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&onTessEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&onTessCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&onTessError));
    // Fixes the plane, so GLU need not work out a normal from the points, and makes the triangles
    // counter-clockwise seen from +z, as pointInFaces needs.
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

    // The tessellator keeps pointers to the vertices until the polygon ends: one block, no
    // reallocation.
    size_t total = 0;
    for (const auto& line : polylines)
        total += line.size();
    std::vector<std::array<double, 3>> vertices;
    vertices.reserve(total);
    TessPolygon polygon;
    gluTessBeginPolygon(tess.get(), &polygon);
    for (const auto& line : polylines) {
        if (line.empty())
            continue;
        // GLU closes each contour by itself, so the repeated end point is left off: the five
        // points of a square go in as four.
        size_t count = line.size();
        if (count > 1 && Tqn::distanceSquared(line.front(), line.back()) <= kPointToleranceSquared)
            --count;
        gluTessBeginContour(tess.get());
        for (size_t i = 0; i < count; ++i) {
            vertices.push_back({ line[i].x, line[i].y, 0.0 });
            // The same address serves as coordinates and as vertex data, which is how onTessVertex
            // gets x and y back.
            gluTessVertex(tess.get(), vertices.back().data(), vertices.back().data());
        }
        gluTessEndContour(tess.get());
    }
    // The vertices, the collected output and the combined points must all live up to this call, as
    // GLU may hold back its callbacks until the polygon ends.
    gluTessEndPolygon(tess.get());
    tess.reset();
    if (polygon.output.size() % 3 != 0)
        return faces;
    faces.reserve(polygon.output.size() / 3);
    for (size_t i = 0; i < polygon.output.size(); i += 3)
        faces.push_back({ polygon.output[i], polygon.output[i + 1], polygon.output[i + 2] });
    return faces;
}

// Contours that do not qualify are skipped as long as one remains; Error is thrown when none does.
// respectProfiles governs the sketch's own contours, while cutouts are checked for profiles either
// way.
SketchTriangulation SketchTriangulation::triangulate(const Tqn::Sketch& sketch, double thickness, bool respectProfiles)
{
    int reason = NoContours;
    std::vector<Tqn::SketchContour> kept;
    auto consider = [&](const Tqn::SketchContour& contour, bool checkProfiles) {
        const int r = qualifyContour(contour, checkProfiles);
        // Keeps the lowest reason, so the numeric order of the reasons ranks them. An accepted
        // contour lowers it to -1, but then kept is not empty and the reason is never thrown.
        reason = std::min(reason, r);
        return r < 0;
    };
    for (const auto& contour : sketch.contours) {
        if (contour && consider(*contour, respectProfiles))
            kept.push_back(*contour);
    }
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // Cutouts without profiles are never cut out: the sink or tap has no edge.
        for (const Tqn::SketchContour& contour : *cutout->contours) {
            if (consider(contour, true))
                kept.push_back(contour.transformed(cutout->transformation));
        }
    }
    if (kept.empty())
        throw Error(reason);

    std::vector<std::vector<Point3D>> polylines;
    polylines.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        std::vector<Point3D> line = contourToPolyline(kept[i]);
        // One point slightly past the start stands for the whole contour, which holds as long as
        // the kept contours do not cross one another.
        const Point2D probe = pointAtStation(kept[i].curve(), kOrientationStation);
        int containing = 0;
        for (size_t j = 0; j < kept.size(); ++j) {
            if (j != i && kept[j].curve().contains(probe, 0.001))
                ++containing;
        }
        // Even nesting depth means an outer boundary: 0 for the piece, 1 for a hole in it, 2 for
        // an island inside the hole.
        const bool outer = containing % 2 == 0;
        // Outer boundaries must run counter-clockwise and holes clockwise, so a clockwise outer
        // ring and a counter-clockwise hole are both reversed. The caps would come out the same
        // without this, but the wall normals would point into the material.
        if (kept[i].curve().isClockwise() == outer)
            std::reverse(line.begin(), line.end());
        polylines.push_back(std::move(line));
    }

    SketchTriangulation result;
    result.faces = tessellate(polylines);
    if (!result.faces.empty()) {
        for (const auto& line : polylines) {
            std::vector<Point2D> ring;
            ring.reserve(line.size());
            for (const Point3D& p : line)
                ring.push_back({ p.x, p.y });
            result.outlines.push_back(std::move(ring));
        }
    }
    const bool thick = thickness > kMinLength;
    if (!result.faces.empty() && thick) {
        size_t points = 0;
        for (const auto& line : polylines)
            points += line.size();
        // Two triangles for each step at most. walls and wallNormals are filled in pairs and share
        // their index.
        result.walls.reserve(2 * points);
        result.wallNormals.reserve(2 * points);
        for (const auto& line : polylines) {
            for (size_t k = 0; k + 1 < line.size(); ++k) {
                const Point3D& p = line[k];
                const Point3D& q = line[k + 1];
                const double length = std::hypot(q.x - p.x, q.y - p.y);
                // A repeated point has no direction: its step makes no wall.
                if (!(length > 0.0) || !std::isfinite(length))
                    continue;
                // The step turned a quarter to the right, away from the material on its left. From
                // (0, 0) to (2, 0) it gives (0 / 2, -2 / 2) = (0, -1).
                const Point2D normal { (q.y - p.y) / length, (p.x - q.x) / length };
                // Both triangles of the rectangle run counter-clockwise seen from outside, which
                // intersectWallTriangle needs.
                result.walls.push_back(
                    { Point3D { p.x, p.y, 0.0 }, Point3D { q.x, q.y, 0.0 }, Point3D { q.x, q.y, thickness } });
                result.walls.push_back(
                    { Point3D { p.x, p.y, 0.0 }, Point3D { q.x, q.y, thickness }, Point3D { p.x, p.y, thickness } });
                result.wallNormals.push_back(normal);
                result.wallNormals.push_back(normal);
            }
        }
    }
    // Taken from the polylines rather than the faces, so the bounds exist even when tessellation
    // gave nothing.
    for (const auto& line : polylines) {
        for (const Point3D& p : line)
            result.bounds.extend(Point3D { p.x, p.y, 0.0 });
    }
    // For a thin sketch the top stays at 0; intersect uses this value to decide whether there is a
    // second cap.
    if (thick && !result.bounds.isEmpty())
        result.bounds.max.z = thickness;
    return result;
}

// A quarter of the longest edge, held at or below kMaxRefinedEdge and then raised to the floor if
// that is larger. A single 3-4-5 triangle starts from 5 / 4 = 1.25. The floor comes from area /
// (limit^2 / 8) = budget, solved for the limit; being applied last, it may exceed kMaxRefinedEdge.
double SketchTriangulation::refinementEdgeLimit(const std::vector<Face>& faces)
{
    double longest = 0.0;
    double area = 0.0;
    for (const Face& f : faces) {
        for (size_t i = 0; i < 3; ++i)
            longest = std::max(longest, Tqn::distance(f[i], f[(i + 1) % 3]));
        area += std::fabs(Tqn::cross(f[1] - f[0], f[2] - f[0])) / 2.0;
    }
    double limit = std::min(longest / 4.0, kMaxRefinedEdge);
    // Bisection leaves triangles of at least (limit^2) / 8: this floor keeps a huge sketch
    // near the face budget while ordinary pieces stay far below it.
    const double floor = std::sqrt(8.0 * area / kRefinedFaceBudget);
    if (std::isfinite(floor))
        limit = std::max(limit, floor);
    return limit;
}

// Replaces the cap faces with smaller ones covering the same area; walls, outlines and bounds stay
// as they are. Sharing vertices between neighbours matters: a split edge is then split for both
// triangles, and no corner ends up in the middle of a neighbour's side.
void SketchTriangulation::refine()
{
    if (faces.empty())
        return;
    TriMesh2D mesh;
    std::unordered_map<Point2D, TriMesh2D::VertexHandle, PointHash, PointEqual> shared;
    shared.max_load_factor(1.0f);
    shared.reserve(faces.size() * 3);
    auto vertexOf = [&](const Point2D& p) {
        auto [it, inserted] = shared.try_emplace(p);
        if (inserted)
            it->second = mesh.add_vertex(OpenMesh::Vec2d(p.x, p.y));
        return it->second;
    };
    for (const Face& f : faces) {
        // A triangle with two equal corners has no area and would give the mesh the same vertex
        // twice in one face.
        if (PointEqual {}(f[0], f[1]) || PointEqual {}(f[1], f[2]) || PointEqual {}(f[0], f[2]))
            continue;
        const TriMesh2D::VertexHandle a = vertexOf(f[0]);
        const TriMesh2D::VertexHandle b = vertexOf(f[1]);
        const TriMesh2D::VertexHandle c = vertexOf(f[2]);
        mesh.add_face(a, b, c); // a face the mesh refuses is left out
    }
    // Read back from the mesh so that the edge limit is worked out from the faces really being
    // split, without those dropped above.
    std::vector<Face> kept;
    kept.reserve(mesh.n_faces());
    for (const auto& fh : mesh.faces()) {
        Face f;
        size_t i = 0;
        for (const auto& vh : fh.vertices()) {
            if (i < 3)
                f[i] = { mesh.point(vh)[0], mesh.point(vh)[1] };
            // Counts on past three, so that a face with any other number of corners is recognised
            // and left out below.
            ++i;
        }
        if (i == 3)
            kept.push_back(f);
    }
    const double limit = refinementEdgeLimit(kept);
    OpenMesh::Subdivider::Uniform::LongestEdgeT<TriMesh2D, double> subdivider;
    subdivider.attach(mesh);
    subdivider.set_max_edge_length(limit);
    // Splits the longest edges first until none is longer than the limit, which therefore has to
    // be set before this call.
    subdivider(1);
    subdivider.detach();
    faces.clear();
    faces.reserve(mesh.n_faces());
    for (const auto& fh : mesh.faces()) {
        Face f;
        size_t i = 0;
        for (const auto& vh : fh.vertices()) {
            if (i < 3)
                f[i] = { mesh.point(vh)[0], mesh.point(vh)[1] };
            ++i;
        }
        if (i == 3)
            faces.push_back(f);
    }
}

// Expects counter-clockwise faces and counts their edges as inside. For the edge (0, 0) to (1, 0)
// and p = (0.5, -0.1), the cross product is -0.1, so p lies 0.1 to the right and outside. A face
// with an edge of no length is passed over.
bool SketchTriangulation::pointInFaces(const std::vector<Face>& faces, Point2D p)
{
    for (const Face& f : faces) {
        bool inside = true;
        for (size_t i = 0; i < 3 && inside; ++i) {
            const Point2D a = f[i];
            const Point2D b = f[(i + 1) % 3];
            const Point2D d = b - a;
            const double length = d.length();
            if (!(length > 0.0)) {
                inside = false;
                break;
            }
            // Right of the edge is outside for a counter-clockwise face.
            if (-Tqn::cross(d, p - a) / length > kInsideSlack)
                inside = false;
        }
        if (inside)
            return true;
    }
    return false;
}

// Returns the distance from the ray's first point in the sketch's own coordinates, so a placed
// drawing must transform the ray beforehand. Tries the caps first and the walls where no cap
// decides the matter.
std::optional<double> SketchTriangulation::intersect(const Tqn::Line3D& ray) const
{
    std::vector<double> distances;
    if (auto t = capPlaneDistance(ray, 0.0))
        distances.push_back(*t);
    if (bounds.max.z > kMinLength) {
        if (auto t = capPlaneDistance(ray, bounds.max.z))
            distances.push_back(*t);
    }
    std::optional<double> best;
    // With both cap planes ahead, whatever the ray can hit lies between the two crossing points.
    // If the box around that stretch misses the bounds, the walls need no test. A vertical ray at
    // x = 3 against bounds from 0 to 1 fails at 3 <= 1.001.
    if (distances.size() == 2) {
        if (bounds.isEmpty())
            return std::nullopt;
        const Point3D a = Tqn::pointAlongSegment3D(ray, distances[0]);
        const Point3D b = Tqn::pointAlongSegment3D(ray, distances[1]);
        auto overlaps = [](double lo, double hi, double u, double v) {
            return lo <= std::max(u, v) + kBoxMargin && std::min(u, v) <= hi + kBoxMargin;
        };
        if (!overlaps(bounds.min.x, bounds.max.x, a.x, b.x) || !overlaps(bounds.min.y, bounds.max.y, a.y, b.y)
            || !overlaps(bounds.min.z, bounds.max.z, a.z, b.z))
            return std::nullopt;
        // The nearer plane is where the ray enters the slab's height range. A crossing there that
        // lies in a face is the first hit.
        const double t = std::min(distances[0], distances[1]);
        const Point3D p = Tqn::pointAlongSegment3D(ray, t);
        if (within(bounds, p) && pointInFaces(faces, { p.x, p.y }))
            best = t;
    }
    // Walls lie between the cap planes, so none can be nearer than an entry through the first cap.
    // If that entry misses the faces, the ray can reach the material from there through a wall
    // alone.
    if (distances.size() != 2 || !best) {
        for (size_t i = 0; i < walls.size() && i < wallNormals.size(); ++i) {
            const std::optional<double> t = intersectWallTriangle(ray, walls[i], wallNormals[i]);
            // Walls are stored in contour order, not by distance, so all of them are compared and
            // the nearest is kept.
            if (t && (!best || *t < *best))
                best = t;
        }
    }
    return best;
}

} // namespace DrawingModule

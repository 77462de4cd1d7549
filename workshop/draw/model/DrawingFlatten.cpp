/*
 * Unfolds drawings on several planes into one flat drawing. makeRecord puts each drawing's
 * contours into space, and spanningTree joins the drawings by their smallest distances.
 * flattenDrawings walks that tree from the first drawing and lets unfold turn each neighbour into
 * the plane of the one already placed, so placements build up along the path. The placed contours
 * and cutouts are then gathered, intersected and merged into one sketch, while resultPlane derives
 * the new plane from the original positions in space.
 */
#include "workshop/draw/model/DrawingFlatten.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <numeric>
#include <queue>

#include "sketch/Space3D.h"

namespace DrawingModule {

namespace {

// The working state of one drawing. It points into the caller's list, which must outlive it. The
// placement leads from the drawing's own plane to that of the first record, and lines and arcs are
// its contours in world coordinates.
struct Record {
    const DrawingData::Drawing* drawing = nullptr;
    Tqn::Transformation3D worldToPlane; // with the plane offset applied
    Tqn::Transformation3D planeToWorld;
    bool invertible = true;
    Tqn::Transformation2D placement;
    bool visited = false;
    std::vector<Tqn::Line3D> lines;
    std::vector<Tqn::Arc3D> arcs;
};

Tqn::Point3D column(const Tqn::Transformation3D& t, int c)
{
    switch (c) {
    case 0:
        return { t.m00, t.m10, t.m20 };
    case 1:
        return { t.m01, t.m11, t.m21 };
    case 2:
        return { t.m02, t.m12, t.m22 };
    default:
        return { t.m03, t.m13, t.m23 };
    }
}

Tqn::Plane3D planeOf(const Record& r)
{
    const Tqn::Point3D n = Tqn::normalized(column(r.planeToWorld, 2));
    return { n, Tqn::dot(n, column(r.planeToWorld, 3)) };
}

Record makeRecord(const DrawingData::Drawing& drawing)
{
    Record r;
    r.drawing = &drawing;
    r.worldToPlane = drawing.worldToPlane;
    // Moves the drawing's working plane to z = 0: with an offset of 20, a point at height 20 now
    // has height 0.
    r.worldToPlane.m23 -= drawing.planeOffset;
    const auto inverse = r.worldToPlane.tryInverse();
    r.invertible = inverse.has_value();
    // A plane that cannot be inverted still gets positions for the distance search, but unfold
    // sees the flag and does not turn it.
    r.planeToWorld = inverse.value_or(Tqn::Transformation3D::identity());
    const Tqn::Point3D normal = Tqn::normalized(column(r.planeToWorld, 2));
    const auto world = [&](Tqn::Point2D p) { return r.planeToWorld.apply({ p.x, p.y, 0.0 }); };
    for (const Tqn::SketchContourPtr& contour : drawing.sketch->contours) {
        if (!contour)
            continue;
        for (const Tqn::VariantCurve2D& c : contour->curve().curves()) {
            if (c.isLine()) {
                r.lines.push_back({ world(c.start), world(c.endPoint()) });
            }
            else {
                Tqn::Arc3D arc;
                arc.start = world(c.start);
                arc.centre = world(c.centre());
                // A clockwise arc becomes a counterclockwise one about the reversed axis: a sweep
                // of -90 degrees turns into +90 about the negative normal. lowestPoint relies on
                // the sweep not being negative.
                arc.axis = normal * (c.sweep < 0.0 ? -1.0 : 1.0);
                arc.sweep = std::abs(c.sweep);
                r.arcs.push_back(arc);
            }
        }
    }
    return r;
}

double distanceBetween(const Record& a, const Record& b)
{
    // A drawing without contour curves is infinitely far from all others, so it is joined after
    // those that have some.
    if ((a.lines.empty() && a.arcs.empty()) || (b.lines.empty() && b.arcs.empty()))
        return std::numeric_limits<double>::max();
    double best = std::numeric_limits<double>::max();
    for (const auto& p : a.lines) {
        for (const auto& q : b.lines)
            best = std::min(best, Tqn::segmentDistanceSquared3D(p, q));
        for (const auto& q : b.arcs)
            best = std::min(best, Tqn::arcSegmentDistanceSquared3D(p, q));
    }
    for (const auto& p : a.arcs) {
        for (const auto& q : b.lines)
            best = std::min(best, Tqn::arcSegmentDistanceSquared3D(q, p));
        for (const auto& q : b.arcs)
            best = std::min(best, Tqn::arcArcDistanceSquared3D(p, q));
    }
    return std::sqrt(best);
}

struct Edge {
    double distance;
    size_t a;
    size_t b;
};

// Kruskal's tree: which pairs are joined.
std::vector<std::vector<size_t>> spanningTree(const std::vector<Record>& records)
{
    const size_t n = records.size();
    // The priority queue puts its largest element on top, so the comparison is reversed to bring
    // out the shortest edge first.
    const auto later = [](const Edge& x, const Edge& y) { return x.distance > y.distance; };
    std::priority_queue<Edge, std::vector<Edge>, decltype(later)> heap(later);
    for (size_t i = 0; i < n; ++i) {
        // Every pair gets an edge, so the tree reaches every record and the walk from the first
        // one misses none.
        for (size_t j = i + 1; j < n; ++j)
            heap.push({ distanceBetween(records[i], records[j]), i, j });
    }
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t { 0 });
    std::vector<int> rank(n, 0);
    const std::function<size_t(size_t)> find = [&](size_t x) {
        while (parent[x] != x) {
            // Shortens the path while climbing, which keeps later searches quick.
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    };
    std::vector<std::vector<size_t>> neighbours(n);
    while (!heap.empty()) {
        const Edge e = heap.top();
        heap.pop();
        size_t ra = find(e.a);
        size_t rb = find(e.b);
        // Both ends already hang together, so this edge would close a loop and give a drawing two
        // competing placements.
        if (ra == rb)
            continue;
        if (rank[ra] < rank[rb])
            std::swap(ra, rb);
        parent[rb] = ra;
        if (rank[ra] == rank[rb])
            ++rank[ra];
        neighbours[e.a].push_back(e.b);
        neighbours[e.b].push_back(e.a);
    }
    // Sorted by index, so that the order of the walk does not depend on the order in which edges
    // left the heap.
    for (auto& list : neighbours)
        std::sort(list.begin(), list.end());
    return neighbours;
}

// Sets k's placement from that of e, which must be final by then.
void unfold(const Record& e, Record& k)
{
    if (!e.invertible || !k.invertible) {
        k.placement = Tqn::Transformation2D::identity();
        return;
    }
    Tqn::Transformation3D rotation;
    if (const auto line = Tqn::intersectPlanes(planeOf(e), planeOf(k))) {
        const Tqn::Point3D axis = Tqn::normalized(line->second - line->first);
        const double x = std::clamp(Tqn::dot(column(e.planeToWorld, 2), column(k.planeToWorld, 2)), -1.0, 1.0);
        const double angle = std::acos(x);
        // The turn is kept to at most a right angle. Normals 60 degrees apart give -60; at 120
        // degrees the extra half turn gives -300, the same as +60, and k comes to lie in e's plane
        // with its normal opposed.
        rotation = Tqn::axisRotation(axis, line->first, x >= 0.0 ? -angle : -(angle + std::numbers::pi));
    }
    const Tqn::Transformation3D m = e.worldToPlane * rotation * k.planeToWorld;
    const Tqn::Transformation2D step { m.m00, m.m01, m.m03, m.m10, m.m11, m.m13 };
    // The step leads into e's plane and e's placement from there to the first one, so the order of
    // the factors matters.
    const Tqn::Transformation2D placement = e.placement * step;
    const bool finite = std::isfinite(placement.m00) && std::isfinite(placement.m01) && std::isfinite(placement.m02)
        && std::isfinite(placement.m10) && std::isfinite(placement.m11) && std::isfinite(placement.m12);
    k.placement = finite ? placement : Tqn::Transformation2D::identity();
}

// The arc's point lowest along n.
Tqn::Point3D lowestPoint(const Tqn::Arc3D& arc, const Tqn::Point3D& n)
{
    const Tqn::Transformation3D frame = arc.frame();
    const Tqn::Point3D v = frame.applyVector(n * -1.0);
    // The direction is perpendicular to the arc's plane, so all its points are equally low and the
    // centre stands for them.
    if (v.x * v.x + v.y * v.y < 1e-12)
        return arc.centre;
    double alpha = std::atan2(v.y, v.x);
    if (alpha < 0.0)
        alpha += 2.0 * std::numbers::pi;
    // The lowest point of the full circle counts if the arc reaches it; otherwise the nearer end
    // does. With a sweep of 90 degrees and the lowest point at 315, the start is 45 away and the
    // end 225, so the start is taken.
    if (alpha <= arc.sweep)
        return arc.pointAtLength(arc.radius() * alpha);
    return 2.0 * std::numbers::pi - alpha < alpha - arc.sweep ? arc.start : arc.endPoint();
}

// Needs at least one record, as the first one supplies the origin and the directions.
Tqn::Transformation3D resultPlane(const std::vector<Record>& records)
{
    const Tqn::Transformation3D& p = records[0].planeToWorld;
    const Tqn::Point3D origin = column(p, 3);
    const Tqn::Point3D n0 = column(p, 2);
    Tqn::Point3D sum;
    for (const Record& r : records) {
        const Tqn::Point3D n = column(r.planeToWorld, 2);
        // Normals facing away from the first are reversed, or opposite drawings would cancel out
        // in the sum.
        sum = sum + n * (Tqn::dot(n, n0) < 0.0 ? -1.0 : 1.0);
    }
    Tqn::Point3D n = Tqn::normalized(sum);
    if (!(n.lengthSquared() > 0.0))
        n = { 0.0, 0.0, 1.0 };
    Tqn::BoundingBox3D box;
    double g = std::numeric_limits<double>::max();
    for (const Record& r : records) {
        for (const auto& line : r.lines) {
            for (const Tqn::Point3D& q : { line.first, line.second }) {
                box.extend(q);
                g = std::min(g, Tqn::dot(q - origin, n));
            }
        }
        for (const auto& arc : r.arcs) {
            box.extend(arc.boundingBox());
            g = std::min(g, Tqn::dot(lowestPoint(arc, n) - origin, n));
        }
    }
    if (box.isEmpty() || !std::isfinite(g)) {
        g = 0.0;
    }
    else {
        const Tqn::Point3D size = box.max - box.min;
        // Puts the plane clear below the lowest point by half the mean box size: a box of 3000 by
        // 2000 by 1000 gives 1000.
        g -= (size.x + size.y + size.z) / 6.0;
    }
    // Keeps the new x axis close to that of the first plane. If the first y axis is parallel to
    // the normal the product vanishes, and the first x axis steps in.
    Tqn::Point3D hint = Tqn::cross(column(p, 1), n);
    if (hint.lengthSquared() <= 1e-6)
        hint = column(p, 0);
    return Tqn::frameFromNormal(origin + n * g, hint, n);
}

} // namespace

DrawingData::Drawing flattenDrawings(const std::vector<DrawingData::DrawingPtr>& drawings)
{
    std::vector<Record> records;
    records.reserve(drawings.size());
    for (const DrawingData::DrawingPtr& d : drawings)
        records.push_back(makeRecord(*d));

    if (!records.empty()) {
        const auto neighbours = spanningTree(records);
        std::vector<size_t> stack { 0 };
        records[0].visited = true;
        // A record is marked and placed before it can be popped, so its neighbours find its
        // placement ready.
        while (!stack.empty()) {
            const size_t e = stack.back();
            stack.pop_back();
            for (size_t k : neighbours[e]) {
                if (records[k].visited)
                    continue;
                records[k].visited = true;
                stack.push_back(k);
                unfold(records[e], records[k]);
            }
        }
    }

    Tqn::Sketch flat;
    for (const Record& r : records) {
        for (const Tqn::SketchContourPtr& contour : r.drawing->sketch->contours) {
            if (contour)
                flat.contours.push_back(std::make_shared<Tqn::SketchContour>(contour->transformed(r.placement)));
        }
        for (const Tqn::CutoutPtr& cutout : r.drawing->sketch->cutouts) {
            if (!cutout)
                continue;
            auto copy = std::make_shared<Tqn::Cutout>(*cutout);
            // The placement goes in front, as it acts after the cutout's own transformation.
            copy->transformation = r.placement * cutout->transformation;
            flat.cutouts.push_back(std::move(copy));
        }
    }
    // Selects every curve of every contour. The keys are contour positions, so this must follow
    // the gathering and precede the merge, which can change them.
    Tqn::Sketch::ElementList all;
    for (size_t c = 0; c < flat.contours.size(); ++c) {
        auto& set = all[c];
        for (size_t e = 0; e < flat.contours[c]->size(); ++e)
            set.insert(e);
    }
    flat.intersect(all, true);
    flat.mergeContours();
    flat.removeFailingFeatures();

    DrawingData::Drawing result;
    result.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(flat));
    result.name = QCoreApplication::translate("FlattenDrawings", "Flattened").toStdString();
    // Without drawings the result is an empty sketch on the default plane.
    if (!records.empty())
        result.worldToPlane = resultPlane(records);
    return result;
}

} // namespace DrawingModule

/*
 * Builds a drawing's solid as world-space triangles and keeps, for each cached solid, the partners
 * it meets and a status derived from them. A new solid is tested against every cached one:
 * trianglesInBox first drops triangles outside the other solid's box, then anyPairIntersects runs
 * trianglesIntersect on the rest, directly or through a grid. Front faces are tried before
 * everything else, because a front contact outranks other contacts. Partner links are written on
 * both sides, so removal and visibility changes only recompute statuses from stored links and
 * never repeat the geometry.
 */
#include "workshop/draw/tools/SolidIntersectionCache.h"

#include <algorithm>
#include <cmath>

#include "workshop/draw/gl/SketchTriangulation.h"

namespace DrawingModule {

namespace {

using Tqn::Point3D;

// Compared with the squared length of a cross product, which is twice the triangle's area, so a
// triangle whose doubled area is below 1e-6 counts as degenerate.
constexpr double kDegenerateSquared = 1e-12;
// The cosine of an angle about 0.08 degrees short of opposite; normals closer to opposite than
// that count as facing each other.
constexpr double kOppositeNormals = -0.999999;
constexpr double kInsideSlack = 1e-12;

// A zero vector comes back unchanged instead of being divided by zero, so callers may get a result
// that is not of unit length.
Point3D unit(const Point3D& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

bool degenerate(const std::array<Point3D, 3>& v)
{
    return Tqn::cross(v[1] - v[0], v[2] - v[0]).lengthSquared() < kDegenerateSquared;
}

// Where the edges of p cross an edge plane of t, or the vertices of p inside all of them.
bool penetrates(const SolidTriangle& p, const SolidTriangle& t, double e)
{
    // Only points within the prism over t, the region bounded by planes standing on its edges, are
    // measured. P penetrates when some of them lie more than e above t's plane and others more
    // than e below, so a contact from one side only is no penetration.
    const Point3D nT = unit(t.normal);
    std::array<Point3D, 3> planeNormal;
    std::array<Point3D, 3> edgeDir;
    std::array<double, 3> edgeLength;
    for (size_t k = 0; k < 3; ++k) {
        const Point3D d = t.v[(k + 1) % 3] - t.v[k];
        edgeLength[k] = d.length();
        edgeDir[k] = unit(d);
        // Edge direction cross normal points out of the triangle only when its corners run
        // counter-clockwise seen against the normal. With the normal along z and an edge along x,
        // the result is -y while the interior lies at +y. A triangle wound the other way would
        // swap inside and outside.
        planeNormal[k] = unit(Tqn::cross(edgeDir[k], nT));
    }
    bool above = false;
    bool below = false;
    // Records on which side of t's plane a point lies; heights within e of the plane count for
    // neither side.
    auto take = [&](const Point3D& c) {
        const double h = Tqn::dot(nT, c - t.v[0]);
        above = above || h > e;
        below = below || h < -e;
    };
    for (const Point3D& v : p.v) {
        bool inside = true;
        for (size_t k = 0; k < 3 && inside; ++k)
            inside = Tqn::dot(planeNormal[k], v - t.v[k]) <= 0.0;
        if (inside)
            take(v);
    }
    for (size_t i = 0; i < 3; ++i) {
        const Point3D& a = p.v[i];
        const Point3D& b = p.v[(i + 1) % 3];
        for (size_t k = 0; k < 3; ++k) {
            const double sa = Tqn::dot(planeNormal[k], a - t.v[k]);
            const double sb = Tqn::dot(planeNormal[k], b - t.v[k]);
            // An edge wholly on one side of the plane has no crossing. The last condition also
            // drops an edge parallel to the plane, where the division below would be by zero, and
            // NaN distances.
            if ((sa > 0.0 && sb > 0.0) || (sa < 0.0 && sb < 0.0) || !(std::fabs(sa - sb) > 0.0))
                continue;
            // The signed distances give the crossing by proportion: sa = 3 and sb = -1 place it at
            // 3 / 4 of the way from a to b.
            const Point3D x = a + (b - a) * (sa / (sa - sb));
            // The edge plane is unbounded, so a crossing counts only between the two ends of t's
            // edge; beyond them it is outside the prism.
            const double along = Tqn::dot(x - t.v[k], edgeDir[k]);
            if (along >= 0.0 && along <= edgeLength[k])
                take(x);
        }
    }
    return above && below;
}

// P's edges against T: an interior crossing decides through the penetration test; crossings
// that touch T's edges decide only when two of them touch different edges.
bool edgesCross(const SolidTriangle& p, const SolidTriangle& t, double e)
{
    const Point3D nT = unit(t.normal);
    std::array<Point3D, 3> inPlane;
    for (size_t k = 0; k < 3; ++k)
        inPlane[k] = unit(Tqn::cross(t.v[(k + 1) % 3] - t.v[k], nT));
    // At most two edges of a triangle can pass from one side of a plane to the other, so this list
    // never holds more than two entries.
    std::vector<size_t> touched;
    for (size_t i = 0; i < 3; ++i) {
        const Point3D& a = p.v[i];
        const Point3D& b = p.v[(i + 1) % 3];
        const double sa = Tqn::dot(nT, a - t.v[0]);
        const double sb = Tqn::dot(nT, b - t.v[0]);
        // The edge must reach more than e beyond the plane on both sides. One that ends on the
        // plane, or within e of it, is contact and not a crossing.
        if (!((sa > e && sb < -e) || (sa < -e && sb > e)))
            continue;
        // An edge passing within e of one of t's corners is skipped, as a touch at a corner
        // decides nothing.
        bool nearVertex = false;
        for (const Point3D& v : t.v)
            nearVertex = nearVertex || Tqn::pointSegmentDistanceSquared3D(v, { a, b }) <= e * e;
        if (nearVertex)
            continue;
        const Point3D x = a + (b - a) * (sa / (sa - sb));
        bool inside = true;
        std::array<double, 3> beyond {};
        for (size_t k = 0; k < 3; ++k) {
            // Positive means outside edge k and negative inside, so -beyond[k] below is the depth
            // behind that edge.
            beyond[k] = Tqn::dot(x - t.v[k], inPlane[k]);
            inside = inside && beyond[k] <= kInsideSlack;
        }
        if (!inside)
            continue;
        std::optional<size_t> edge;
        // Finds the first edge of t that the crossing lies within e of; none means a crossing well
        // inside t, which settles the question at once.
        for (size_t k = 0; k < 3 && !edge; ++k) {
            if (-beyond[k] <= e)
                edge = k;
        }
        if (!edge)
            return penetrates(p, t, e);
        touched.push_back(*edge);
    }
    // Two crossings on different edges mean that p may cut right across t, so the penetration test
    // decides. Two on the same edge only graze it, and a single one is not enough.
    if (touched.size() >= 2)
        return touched[0] != touched[1] ? penetrates(p, t, e) : false;
    return false;
}

} // namespace

Tqn::Transformation3D solidFrame(const DrawingData::Drawing& drawing)
{
    // Lowering the z translation puts z = 0 on the drawing's offset plane: with an offset of 50, a
    // point at height 50 above the base plane gets z = 0.
    Tqn::Transformation3D t = drawing.worldToPlane;
    t.m23 -= drawing.planeOffset;
    return t;
}

SolidTriangles solidTriangles(
    const SketchTriangulation& triangulation, const Tqn::Transformation3D& planeToWorld, double thickness)
{
    SolidTriangles s;
    s.frame = planeToWorld.inverse();
    s.box = triangulation.bounds;
    const Point3D up = unit(planeToWorld.applyVector({ 0.0, 0.0, 1.0 }));
    // Degeneracy is judged on the transformed corners, and dropped triangles leave no gap, so
    // positions in the list do not match those in the triangulation.
    auto keep = [&](std::array<Point3D, 3> v, const Point3D& n) {
        if (!degenerate(v))
            s.triangles.push_back({ v, n });
    };
    s.triangles.reserve(2 * triangulation.faces.size() + triangulation.walls.size());
    for (const auto& f : triangulation.faces) {
        keep({ planeToWorld.apply({ f[0].x, f[0].y, thickness }), planeToWorld.apply({ f[1].x, f[1].y, thickness }),
                 planeToWorld.apply({ f[2].x, f[2].y, thickness }) },
            up);
    }
    // Taken after the degenerate faces are dropped and before any back face is added;
    // solidsIntersect relies on it as the border between front triangles and the others.
    s.frontCount = s.triangles.size();
    for (const auto& f : triangulation.faces) {
        // The corners are taken in reverse order, so that the winding agrees with the reversed
        // normal, as the inside tests need.
        keep({ planeToWorld.apply({ f[2].x, f[2].y, 0.0 }), planeToWorld.apply({ f[1].x, f[1].y, 0.0 }),
                 planeToWorld.apply({ f[0].x, f[0].y, 0.0 }) },
            -up);
    }
    // Stops at the shorter of the two lists, so a wall without a normal is left out.
    for (size_t i = 0; i < triangulation.walls.size() && i < triangulation.wallNormals.size(); ++i) {
        const auto& w = triangulation.walls[i];
        const Tqn::Point2D n = triangulation.wallNormals[i];
        keep({ planeToWorld.apply(w[0]), planeToWorld.apply(w[1]), planeToWorld.apply(w[2]) },
            planeToWorld.applyVector({ n.x, n.y, 0.0 }));
    }
    return s;
}

// The kept pointers refer into the given vector and are valid only while it is neither changed nor
// destroyed.
std::vector<const SolidTriangle*> trianglesInBox(const std::vector<SolidTriangle>& triangles, size_t first, size_t last,
    const Tqn::Transformation3D& otherFrame, double tolerance, const Tqn::BoundingBox3D& otherBox)
{
    std::vector<const SolidTriangle*> kept;
    if (otherBox.isEmpty())
        return kept;
    last = std::min(last, triangles.size());
    for (size_t i = first; i < last; ++i) {
        // The box is taken around the triangle in the other solid's frame, where that solid's box
        // is aligned with the axes. It is a coarse filter: a kept triangle need not touch
        // anything.
        Tqn::BoundingBox3D box;
        for (const Point3D& v : triangles[i].v)
            box.extend(otherFrame.apply(v));
        if (box.min.x <= otherBox.max.x + tolerance && box.max.x >= otherBox.min.x - tolerance
            && box.min.y <= otherBox.max.y + tolerance && box.max.y >= otherBox.min.y - tolerance
            && box.min.z <= otherBox.max.z + tolerance && box.max.z >= otherBox.min.z - tolerance)
            kept.push_back(&triangles[i]);
    }
    return kept;
}

bool trianglesIntersect(const SolidTriangle& a, const SolidTriangle& b, double e)
{
    const Point3D nA = unit(a.normal);
    const Point3D nB = unit(b.normal);
    const double facing = Tqn::dot(nA, nB);
    // Solids that merely lie against each other have opposite normals at the shared surface, and
    // that is not an intersection.
    if (facing <= kOppositeNormals)
        return false;
    double dBmin = 0.0, dBmax = 0.0, dAmin = 0.0, dAmax = 0.0;
    for (size_t i = 0; i < 3; ++i) {
        // Signed distances of each triangle's corners from the other's plane; their ranges tell
        // whether one triangle lies wholly on one side and whether both share a plane.
        const double dB = Tqn::dot(nA, b.v[i] - a.v[0]);
        const double dA = Tqn::dot(nB, a.v[i] - b.v[0]);
        dBmin = i == 0 ? dB : std::min(dBmin, dB);
        dBmax = i == 0 ? dB : std::max(dBmax, dB);
        dAmin = i == 0 ? dA : std::min(dAmin, dA);
        dAmax = i == 0 ? dA : std::max(dAmax, dA);
    }
    if (dBmax < -e || dBmin > e || dAmax < -e || dAmin > e)
        return false;
    // Both triangles lie within e of each other's plane, so crossing edges cannot decide and the
    // question becomes an overlap of two flat triangles.
    if (dBmin >= -e && dBmax <= e && dAmin >= -e && dAmax <= e) {
        if (facing < 0.0)
            return false;
        // The averaged normal treats both triangles alike. It cannot vanish here for unit normals,
        // because facing is not negative.
        const Tqn::Transformation3D frame
            = Tqn::frameFromNormal((a.v[0] + b.v[0]) / 2.0, a.v[1] - a.v[0], unit(nA + nB));
        std::array<Tqn::Point2D, 3> pa;
        std::array<Tqn::Point2D, 3> pb;
        for (size_t i = 0; i < 3; ++i) {
            const Point3D qa = frame.apply(a.v[i]);
            const Point3D qb = frame.apply(b.v[i]);
            pa[i] = { qa.x, qa.y };
            pb[i] = { qb.x, qb.y };
        }
        // Looks for an edge of t that has the whole other triangle on its outer side. Overlap up
        // to e still counts as separate: with e = 0.001, triangles overlapping by 0.0005 are apart
        // and by 0.002 are not.
        auto separates = [e](const std::array<Tqn::Point2D, 3>& t, const std::array<Tqn::Point2D, 3>& other) {
            for (size_t i = 0; i < 3; ++i) {
                const Tqn::Point2D d = t[(i + 1) % 3] - t[i];
                const double l = d.length();
                if (!(l > 0.0))
                    continue;
                const Tqn::Point2D m { d.y / l, -d.x / l };
                bool all = true;
                for (const Tqn::Point2D& p : other)
                    all = all && Tqn::dot(p - t[i], m) >= -e;
                if (all)
                    return true;
            }
            return false;
        };
        // Two convex outlines that do not overlap are separated along an edge of one of them, so
        // the edges of both have to be tried.
        return !separates(pa, pb) && !separates(pb, pa);
    }
    // Both directions are needed, as one triangle's edges may pierce the other while the other's
    // edges miss it.
    return edgesCross(a, b, e) || edgesCross(b, a, e);
}

namespace {

Tqn::BoundingBox3D boxOf(const SolidTriangle& t, double grow)
{
    Tqn::BoundingBox3D box;
    for (const Point3D& v : t.v)
        box.extend(v);
    box.min = box.min - Point3D { grow, grow, grow };
    box.max = box.max + Point3D { grow, grow, grow };
    return box;
}

bool boxesMeet(const Tqn::BoundingBox3D& a, const Tqn::BoundingBox3D& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z
        && b.min.z <= a.max.z;
}

} // namespace

bool anyPairIntersects(const std::vector<const SolidTriangle*>& x, const std::vector<const SolidTriangle*>& y, double e,
    size_t bruteForcePairs)
{
    if (x.empty() || y.empty())
        return false;
    // Small lists are compared directly, as building a grid would not pay: with the default limit,
    // 64 by 64 triangles still take this way.
    if (x.size() * y.size() <= bruteForcePairs) {
        for (const SolidTriangle* p : x) {
            for (const SolidTriangle* q : y) {
                if (trianglesIntersect(*p, *q, e))
                    return true;
            }
        }
        return false;
    }
    std::vector<Tqn::BoundingBox3D> boxes;
    boxes.reserve(y.size());
    Tqn::BoundingBox3D all;
    double extent = 0.0;
    for (const SolidTriangle* q : y) {
        // Only y's boxes are grown by e; those of x stay exact below, so the tolerance is applied
        // once per pair.
        boxes.push_back(boxOf(*q, e));
        all.extend(boxes.back());
        const Point3D d = boxes.back().max - boxes.back().min;
        extent += std::max({ d.x, d.y, d.z });
    }
    // Starts from the mean of the boxes' largest sides, so that a typical triangle falls into few
    // cells. A span of 640 with a mean of 2 raises the cell to 10. The lower limit keeps the
    // division in index away from zero.
    double cell = extent / static_cast<double>(y.size());
    const Point3D span = all.max - all.min;
    // At most about 64 cells a side: enough to split the work, bounded memory.
    cell = std::max({ cell, span.x / 64.0, span.y / 64.0, span.z / 64.0, 1e-9 });
    auto index = [&](double v, double origin) { return static_cast<int64_t>(std::floor((v - origin) / cell)); };
    const int64_t nx = index(all.max.x, all.min.x) + 1;
    const int64_t ny = index(all.max.y, all.min.y) + 1;
    const int64_t nz = index(all.max.z, all.min.z) + 1;
    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(nx * ny * nz));
    // Calls f for each cell the box covers. Clamping matters for x's boxes, which may reach beyond
    // the grid; their outer parts fall on the border cells.
    auto forCells = [&](const Tqn::BoundingBox3D& box, auto&& f) {
        const int64_t x0 = std::clamp<int64_t>(index(box.min.x, all.min.x), 0, nx - 1);
        const int64_t x1 = std::clamp<int64_t>(index(box.max.x, all.min.x), 0, nx - 1);
        const int64_t y0 = std::clamp<int64_t>(index(box.min.y, all.min.y), 0, ny - 1);
        const int64_t y1 = std::clamp<int64_t>(index(box.max.y, all.min.y), 0, ny - 1);
        const int64_t z0 = std::clamp<int64_t>(index(box.min.z, all.min.z), 0, nz - 1);
        const int64_t z1 = std::clamp<int64_t>(index(box.max.z, all.min.z), 0, nz - 1);
        for (int64_t i = x0; i <= x1; ++i)
            for (int64_t j = y0; j <= y1; ++j)
                for (int64_t k = z0; k <= z1; ++k)
                    f(cells[static_cast<size_t>((i * ny + j) * nz + k)]);
    };
    for (size_t n = 0; n < y.size(); ++n)
        forCells(boxes[n], [n](std::vector<uint32_t>& c) { c.push_back(static_cast<uint32_t>(n)); });
    // A triangle of y can sit in several cells; the stamp of the last x triangle that saw it
    // prevents a repeated test. Stamps start at 1, so the initial zeros match none.
    std::vector<size_t> seen(y.size(), 0);
    size_t stamp = 0;
    for (const SolidTriangle* p : x) {
        const Tqn::BoundingBox3D box = boxOf(*p, 0.0);
        if (!boxesMeet(box, all))
            continue;
        ++stamp;
        bool hit = false;
        forCells(box, [&](std::vector<uint32_t>& c) {
            for (uint32_t n : c) {
                // The callback cannot end the walk over the cells, so after a hit the remaining
                // ones are passed over without tests.
                if (hit || seen[n] == stamp)
                    continue;
                seen[n] = stamp;
                if (boxesMeet(box, boxes[n]) && trianglesIntersect(*p, *y[n], e))
                    hit = true;
            }
        });
        if (hit)
            return true;
    }
    return false;
}

// Goes through the phases in order of rank: front against front, a's front against b's rest, then
// a's rest against all of b. The first phase with a hit gives the answer, so kind 1 is returned
// only when no front faces meet.
std::optional<std::pair<int, int>> solidsIntersect(const SolidTriangles& a, const SolidTriangles& b, double e)
{
    auto anyPair = [e](const std::vector<const SolidTriangle*>& x, const std::vector<const SolidTriangle*>& y) {
        return anyPairIntersects(x, y, e);
    };
    const auto a1 = trianglesInBox(a.triangles, 0, a.frontCount, b.frame, e, b.box);
    const auto b1 = trianglesInBox(b.triangles, 0, b.frontCount, a.frame, e, a.box);
    if (anyPair(a1, b1))
        return std::pair { 0, 0 };
    const auto b2 = trianglesInBox(b.triangles, b.frontCount, b.triangles.size(), a.frame, e, a.box);
    if (anyPair(a1, b2))
        return std::pair { 1, 1 };
    // When nothing of b comes near a's box, a's remaining triangles need not be filtered at all.
    if (!b1.empty() || !b2.empty()) {
        const auto a2 = trianglesInBox(a.triangles, a.frontCount, a.triangles.size(), b.frame, e, b.box);
        if (anyPair(a2, b1) || anyPair(a2, b2))
            return std::pair { 1, 1 };
    }
    return std::nullopt;
}

struct SolidIntersectionCache::Entry {
    // Held so that the key's address belongs to this drawing while the entry lives.
    std::shared_ptr<DrawingData::Drawing> drawing;
    // Fixed when the entry is made; a drawing that changes must be removed and added again for its
    // new shape to count.
    SolidTriangles solid;
    // For each solid met, the kind of contact as seen from this one. Hidden partners stay listed,
    // so showing them again needs no new test.
    std::unordered_map<DrawingKey, int> partners;
    bool visible = true;
    int status = 0;
};

SolidIntersectionCache::SolidIntersectionCache() = default;
SolidIntersectionCache::~SolidIntersectionCache() = default;

void SolidIntersectionCache::addDrawing(
    const DrawingData::DrawingPtr& drawing, const SketchTriangulation& triangulation, double tolerance)
{
    const DrawingKey key = drawing.get();
    if (!key || m_entries.count(key) != 0)
        return;
    auto entry = std::make_unique<Entry>();
    entry->drawing = drawing.shared();
    entry->solid = solidTriangles(triangulation, solidFrame(*drawing).inverse(), drawing->thickness);
    // A solid without triangles gets no entry, so contains answers false for it and the later
    // calls on it do nothing.
    if (entry->solid.triangles.empty())
        return;
    // The new entry joins the map only after this loop, so it is not tested against itself.
    for (auto& [otherKey, other] : m_entries) {
        const auto hit = solidsIntersect(entry->solid, other->solid, tolerance);
        if (!hit)
            continue;
        // The link is stored even when the other solid is hidden; only the status takes visibility
        // into account.
        entry->partners[otherKey] = hit->first;
        if (other->visible && entry->status != 1)
            entry->status = hit->first + 1;
        other->partners[key] = hit->second;
        // The new entry starts visible, so it counts at once. Status 1 is final here: kind 0 turns
        // a 2 into 1, but kind 1 never turns a 1 into 2.
        if (other->status != 1)
            other->status = hit->second + 1;
    }
    m_entries.emplace(key, std::move(entry));
}

void SolidIntersectionCache::removeDrawing(DrawingKey drawing)
{
    // Erasing the entry releases its hold on the drawing, so from here on the key is only compared
    // and must not be dereferenced.
    if (m_entries.erase(drawing) == 0)
        return;
    for (auto& [key, entry] : m_entries) {
        if (entry->partners.erase(drawing) != 0)
            updateStatus(*entry);
    }
}

void SolidIntersectionCache::setVisible(DrawingKey drawing, bool visible)
{
    const auto it = m_entries.find(drawing);
    if (it == m_entries.end() || it->second->visible == visible)
        return;
    // Set before the partners are recomputed, since updateStatus reads it through the map. The
    // drawing's own status is left alone, because it depends only on its partners' visibility.
    it->second->visible = visible;
    for (const auto& partner : it->second->partners) {
        const auto other = m_entries.find(partner.first);
        if (other != m_entries.end())
            updateStatus(*other->second);
    }
}

int SolidIntersectionCache::status(DrawingKey drawing) const
{
    const auto it = m_entries.find(drawing);
    // An unknown drawing answers 0, the same as a cached one that meets nothing; contains tells
    // the two apart.
    return it == m_entries.end() ? 0 : it->second->status;
}

bool SolidIntersectionCache::contains(DrawingKey drawing) const
{
    return m_entries.count(drawing) != 0;
}

void SolidIntersectionCache::clear()
{
    m_entries.clear();
}

// Recomputes the status from visible partners: one of kind 0 settles it as 1, while kind 1 gives 2
// and the search goes on, as a front contact may still follow.
void SolidIntersectionCache::updateStatus(Entry& entry)
{
    entry.status = 0;
    for (const auto& [key, kind] : entry.partners) {
        const auto it = m_entries.find(key);
        if (it == m_entries.end() || !it->second->visible)
            continue;
        if (kind == 0) {
            entry.status = 1;
            return;
        }
        entry.status = 2;
    }
}

} // namespace DrawingModule

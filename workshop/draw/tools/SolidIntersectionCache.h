#pragma once
// Which drawing solids of the 3D view meet: every solid's triangles in world coordinates, a
// tolerance-aware triangle test, the partners each solid meets and a status per solid that the
// view shows as a colour (0 none, 1 front faces meet, 2 any other contact).

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Space3D.h"
#include "sketch/Transformation.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

class SketchTriangulation;

struct SolidTriangle {
    std::array<Tqn::Point3D, 3> v;
    Tqn::Point3D normal;
};

struct SolidTriangles {
    // Front faces first, then back faces, then walls.
    std::vector<SolidTriangle> triangles;
    size_t frontCount = 0;
    // In the solid's own plane frame.
    Tqn::BoundingBox3D box;
    // World to the plane frame (z = 0 the back surface, z = thickness the front).
    Tqn::Transformation3D frame;
};

// The plane frame of a drawing: its worldToPlane with the z translation reduced by the offset.
Tqn::Transformation3D solidFrame(const DrawingData::Drawing& drawing);
SolidTriangles solidTriangles(
    const SketchTriangulation& triangulation, const Tqn::Transformation3D& planeToWorld, double thickness);
// Triangles [first, last) of a solid whose vertices, in the other frame, overlap the other box
// widened by the tolerance.
std::vector<const SolidTriangle*> trianglesInBox(const std::vector<SolidTriangle>& triangles, size_t first, size_t last,
    const Tqn::Transformation3D& otherFrame, double tolerance, const Tqn::BoundingBox3D& otherBox);
bool trianglesIntersect(const SolidTriangle& a, const SolidTriangle& b, double tolerance);
// Whether any pair of the two lists meets. Which pair meets first does not matter to the pair
// test (every pair of one phase gives the same kinds), so lists of more pairs than given go
// through a grid of cells: two triangles only meet when their boxes, grown by the tolerance,
// overlap.
inline constexpr size_t kBruteForcePairs = 4096;
bool anyPairIntersects(const std::vector<const SolidTriangle*>& x, const std::vector<const SolidTriangle*>& y,
    double tolerance, size_t bruteForcePairs = kBruteForcePairs);
// The kinds (as seen from a, from b) of the first meeting pair: 0 front faces, 1 otherwise.
std::optional<std::pair<int, int>> solidsIntersect(const SolidTriangles& a, const SolidTriangles& b, double tolerance);

class SolidIntersectionCache {
public:
    using DrawingKey = const DrawingData::Drawing*;
    static constexpr double kTolerance = 0.001;

    SolidIntersectionCache();
    ~SolidIntersectionCache();
    SolidIntersectionCache(const SolidIntersectionCache&) = delete;
    SolidIntersectionCache& operator=(const SolidIntersectionCache&) = delete;

    // Nothing when the drawing is cached already or its solid has no triangles.
    void addDrawing(const DrawingData::DrawingPtr& drawing, const SketchTriangulation& triangulation,
        double tolerance = kTolerance);
    void removeDrawing(DrawingKey drawing);
    void setVisible(DrawingKey drawing, bool visible);
    int status(DrawingKey drawing) const;
    bool contains(DrawingKey drawing) const;
    void clear();

private:
    struct Entry;
    void updateStatus(Entry& entry);
    std::unordered_map<DrawingKey, std::unique_ptr<Entry>> m_entries;
};

} // namespace DrawingModule

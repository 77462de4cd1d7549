#pragma once
// A sparse uniform grid over the boxes of many curves, so that the chain offsetter visits
// only the curves near a place instead of all of them, and a tree of the same boxes for the
// distance from a point to the nearest curve. Internal to the offsetter.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "sketch/VariantCurve2D.h"

namespace Tqn::OffsetDetail {

class CurveGrid {
public:
    // Boxes are grown by margin before they are entered. The curves must outlive the grid.
    CurveGrid(std::span<const VariantCurve2D> curves, double margin);

    // Calls visit(index) once for every curve whose grown box meets the box (in no
    // particular order).
    template <class Visit> void visit(const BoundingBox2D& box, Visit&& visit) const
    {
        collect(box);
        for (uint32_t i : m_found)
            visit(i);
    }
    // Squared distance from p to the nearest curve (exact, as pointChainDistanceSquared). The
    // curve found last is the hint: queries come mostly along the curves.
    double distanceSquared(Point2D p) const
    {
        const auto found = nearest(p, m_lastNearest);
        m_lastNearest = found.second;
        return found.first;
    }
    // The same with the index of a nearest curve (the lowest of equally near ones is not
    // promised); the index is the number of curves when there is none to name. A hint, a
    // curve likely to be near, only makes the search quicker.
    std::pair<double, uint32_t> nearest(Point2D p, uint32_t hint = UINT32_MAX) const;
    // A curve near p and its squared distance, found by going down the tree towards p alone:
    // quick, and often the nearest, but only ever a bound on the nearest distance. The hint
    // is taken when it is nearer. The index is the number of curves when there is no tree.
    std::pair<double, uint32_t> near(Point2D p, uint32_t hint = UINT32_MAX) const;

private:
    // A node of the box tree: a leaf holds m_order[first .. first + count), an inner node
    // (count 0) has its children at first and first + 1.
    struct Node {
        BoundingBox2D box;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    void buildTree();
    void collect(const BoundingBox2D& box) const;
    void take(uint32_t i, const BoundingBox2D& box) const;
    int64_t cellX(double x) const;
    int64_t cellY(double y) const;
    static uint64_t key(int64_t x, int64_t y) { return (static_cast<uint64_t>(x) << 32) | static_cast<uint64_t>(y); }

    std::span<const VariantCurve2D> m_curves;
    std::vector<BoundingBox2D> m_boxes;
    BoundingBox2D m_extent;
    double m_cell = 1.0;
    // (cell key, curve) sorted by key; boxes spanning many cells are kept apart and always visited.
    std::vector<std::pair<uint64_t, uint32_t>> m_entries;
    std::vector<uint32_t> m_large;
    // The box tree over the curves with a box; searched nearest child first, so that a far
    // nearest curve costs the depth of the tree and not every curve within that distance.
    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_order;
    // The extent is not finite: no cells, every query visits every curve.
    bool m_scanAll = false;
    // Scratch of the queries, owned by the grid.
    mutable std::vector<uint32_t> m_stamp;
    mutable uint32_t m_round = 0;
    mutable std::vector<uint32_t> m_found;
    mutable std::vector<std::pair<double, uint32_t>> m_stack;
    mutable uint32_t m_lastNearest = UINT32_MAX;
};

} // namespace Tqn::OffsetDetail

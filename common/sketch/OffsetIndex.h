#pragma once
// A sparse uniform grid over the boxes of many curves, so that the chain offsetter visits
// only the curves near a place instead of all of them. Internal to the offsetter.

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
    // Squared distance from p to the nearest curve (exact, as pointChainDistanceSquared).
    double distanceSquared(Point2D p) const;

private:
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
    // The extent is not finite: no cells, every query visits every curve.
    bool m_scanAll = false;
    // Scratch of the queries, owned by the grid.
    mutable std::vector<uint32_t> m_stamp;
    mutable uint32_t m_round = 0;
    mutable std::vector<uint32_t> m_found;
};

} // namespace Tqn::OffsetDetail

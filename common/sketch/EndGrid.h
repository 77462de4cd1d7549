#pragma once
// The ends of chains in square cells of twice the point tolerance (or of a width the caller
// gives), so that every end within the tolerance (within that width) of a point lies in the
// point's cell or one of its eight neighbours. An
// imported drawing brings tens of thousands of loose contours: looking at every other
// contour for each end made joining them grow with the square of their number.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Tolerances.h"

namespace Tqn {

class EndGrid {
public:
    explicit EndGrid(double cellWidth = 2.0 * kPointTolerance)
        : m_cell(cellWidth)
    {
    }

    // Keeps the entry (a number the caller chooses, such as a contour's index) at p; ends
    // that are not finite are left out.
    void insert(Point2D p, uint32_t entry)
    {
        if (p.isFinite())
            m_cells[key(cell(p.x), cell(p.y))].push_back(entry);
    }
    // Calls visit(entry) for every entry near p; an entry may come more than once, and
    // entries of ends that have since moved still come: the caller compares the current ends.
    template <class Visit> void visitNear(Point2D p, Visit&& visit) const
    {
        if (!p.isFinite())
            return;
        const int64_t cx = cell(p.x), cy = cell(p.y);
        for (int64_t x = cx - 1; x <= cx + 1; ++x) {
            for (int64_t y = cy - 1; y <= cy + 1; ++y) {
                const auto it = m_cells.find(key(x, y));
                if (it == m_cells.end())
                    continue;
                for (uint32_t c : it->second)
                    visit(c);
            }
        }
    }

private:
    // Cells are counted in 32 bits per axis; ends farther out share the outermost cells,
    // which only gives those more entries to compare.
    static constexpr double kMostCells = 2.0e9;

    int64_t cell(double v) const
    {
        const double c = std::floor(v / m_cell);
        return static_cast<int64_t>(std::clamp(c, -kMostCells, kMostCells));
    }
    static uint64_t key(int64_t x, int64_t y)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }

    double m_cell;
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
};

} // namespace Tqn

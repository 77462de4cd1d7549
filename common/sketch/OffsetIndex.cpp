#include "sketch/OffsetIndex.h"

#include <algorithm>
#include <cmath>

#include "sketch/Distance2D.h"

namespace Tqn::OffsetDetail {

namespace {

// A box spanning more cells than this is visited by every query instead of being entered.
constexpr int64_t kMostCellsPerBox = 64;
// A query spanning more cells than this looks at every curve instead.
constexpr int64_t kMostCellsPerQuery = 4096;
// Cells per axis at most (keys are 32-bit per axis).
constexpr double kMostCellsPerAxis = 1e9;

// The cell of a coordinate given in cells from the grid's origin; NaN (a box with a non-finite
// corner) lands in the first cell rather than in an undefined integer conversion.
int64_t cellIndex(double cells)
{
    const double f = std::floor(cells);
    if (!(f > 0.0))
        return 0;
    if (f >= kMostCellsPerAxis)
        return static_cast<int64_t>(kMostCellsPerAxis);
    return static_cast<int64_t>(f);
}

bool hasNaN(const BoundingBox2D& b)
{
    return std::isnan(b.xmin) || std::isnan(b.ymin) || std::isnan(b.xmax) || std::isnan(b.ymax);
}

} // namespace

CurveGrid::CurveGrid(std::span<const VariantCurve2D> curves, double margin)
    : m_curves(curves)
{
    m_boxes.reserve(curves.size());
    double extentSum = 0.0;
    size_t counted = 0;
    for (const VariantCurve2D& c : curves) {
        BoundingBox2D b = c.boundingBox();
        if (hasNaN(b))
            b = BoundingBox2D::empty(); // meets nothing, and keeps NaN out of the extent
        if (!b.isEmpty()) {
            b = { b.xmin - margin, b.ymin - margin, b.xmax + margin, b.ymax + margin };
            m_extent.extend(b);
            extentSum += std::max(b.width(), b.height());
            ++counted;
        }
        m_boxes.push_back(b);
    }
    m_stamp.assign(curves.size(), 0);
    if (counted == 0)
        return;
    // Curves out at the limits of the doubles leave no grid to speak of: every query then
    // looks at every curve, as it would without the index.
    m_scanAll = !std::isfinite(m_extent.width()) || !std::isfinite(m_extent.height());
    if (m_scanAll)
        return;
    const double span = std::max(m_extent.width(), m_extent.height());
    m_cell = std::max({ extentSum / static_cast<double>(counted), span / kMostCellsPerAxis, 1e-9 });
    m_entries.reserve(curves.size() * 2);
    for (uint32_t i = 0; i < m_boxes.size(); ++i) {
        const BoundingBox2D& b = m_boxes[i];
        if (b.isEmpty())
            continue;
        const int64_t x0 = cellX(b.xmin), x1 = cellX(b.xmax), y0 = cellY(b.ymin), y1 = cellY(b.ymax);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsPerBox) {
            m_large.push_back(i);
            continue;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                m_entries.emplace_back(key(x, y), i);
    }
    std::sort(m_entries.begin(), m_entries.end());
}

int64_t CurveGrid::cellX(double x) const
{
    return cellIndex((x - m_extent.xmin) / m_cell);
}

int64_t CurveGrid::cellY(double y) const
{
    return cellIndex((y - m_extent.ymin) / m_cell);
}

void CurveGrid::take(uint32_t i, const BoundingBox2D& box) const
{
    if (m_stamp[i] != m_round && m_boxes[i].overlaps(box, 0.0)) {
        m_stamp[i] = m_round;
        m_found.push_back(i);
    }
}

void CurveGrid::collect(const BoundingBox2D& box) const
{
    m_found.clear();
    if (m_extent.isEmpty() || box.isEmpty() || hasNaN(box) || !box.overlaps(m_extent, 0.0))
        return;
    if (++m_round == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_round = 1;
    }
    const int64_t x0 = cellX(box.xmin), x1 = cellX(box.xmax), y0 = cellY(box.ymin), y1 = cellY(box.ymax);
    if (m_scanAll || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsPerQuery) {
        for (uint32_t i = 0; i < m_boxes.size(); ++i)
            take(i, box);
        return;
    }
    for (uint32_t i : m_large)
        take(i, box);
    for (int64_t x = x0; x <= x1; ++x) {
        // Cells of one column are consecutive keys.
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), std::make_pair(key(x, y0), uint32_t { 0 }));
        const uint64_t last = key(x, y1);
        for (; it != m_entries.end() && it->first <= last; ++it)
            take(it->second, box);
    }
}

double CurveGrid::distanceSquared(Point2D p) const
{
    if (m_extent.isEmpty() || m_scanAll || !p.isFinite())
        return pointChainDistanceSquared(p, m_curves);
    // Any curve nearer than h has its box within the square of half side h about p.
    double h = m_cell;
    const double reach = std::max(m_extent.width(), m_extent.height()) + distance(p, m_extent.centre());
    while (true) {
        double best = kNoDistance;
        collect({ p.x - h, p.y - h, p.x + h, p.y + h });
        for (uint32_t i : m_found)
            best = std::min(best, pointCurveDistanceSquared(p, m_curves[i]));
        if (best <= h * h)
            return best;
        if (h > reach)
            return pointChainDistanceSquared(p, m_curves);
        h *= 2.0;
    }
}

} // namespace Tqn::OffsetDetail

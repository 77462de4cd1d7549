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
// Curves in a leaf of the box tree.
constexpr uint32_t kLeafCurves = 4;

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
    buildTree();
}

void CurveGrid::buildTree()
{
    for (uint32_t i = 0; i < m_boxes.size(); ++i)
        if (!m_boxes[i].isEmpty())
            m_order.push_back(i);
    if (m_order.empty())
        return;
    // Built top down, each node's curves halved at the median of their box centres along the
    // node's longer side; the nodes of one level end up before those of the next.
    struct Pending {
        uint32_t node, first, count;
    };
    std::vector<Pending> work;
    m_nodes.reserve(2 * m_order.size() / kLeafCurves + 2);
    m_nodes.push_back({});
    work.push_back({ 0, 0, static_cast<uint32_t>(m_order.size()) });
    while (!work.empty()) {
        const Pending w = work.back();
        work.pop_back();
        BoundingBox2D box;
        for (uint32_t k = w.first; k < w.first + w.count; ++k)
            box.extend(m_boxes[m_order[k]]);
        m_nodes[w.node].box = box;
        if (w.count <= kLeafCurves) {
            m_nodes[w.node].first = w.first;
            m_nodes[w.node].count = w.count;
            continue;
        }
        const bool alongX = box.width() >= box.height();
        const auto centre = [&](uint32_t i) {
            const BoundingBox2D& b = m_boxes[i];
            return alongX ? b.xmin + b.xmax : b.ymin + b.ymax;
        };
        const uint32_t half = w.count / 2;
        const auto begin = m_order.begin() + w.first;
        std::nth_element(begin, begin + half, begin + w.count, [&](uint32_t a, uint32_t b) {
            const double ca = centre(a), cb = centre(b);
            return ca < cb || (!(cb < ca) && a < b);
        });
        const auto children = static_cast<uint32_t>(m_nodes.size());
        m_nodes[w.node].first = children;
        m_nodes.push_back({});
        m_nodes.push_back({});
        work.push_back({ children, w.first, half });
        work.push_back({ children + 1, w.first + half, w.count - half });
    }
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

namespace {

double boxDistanceSquared(Point2D p, const BoundingBox2D& b)
{
    const double dx = std::max({ b.xmin - p.x, 0.0, p.x - b.xmax });
    const double dy = std::max({ b.ymin - p.y, 0.0, p.y - b.ymax });
    return dx * dx + dy * dy;
}

} // namespace

std::pair<double, uint32_t> CurveGrid::near(Point2D p, uint32_t hint) const
{
    const auto none = static_cast<uint32_t>(m_curves.size());
    double best = kNoDistance;
    uint32_t bestCurve = none;
    const auto consider = [&](uint32_t i) {
        const double d = pointCurveDistanceSquared(p, m_curves[i]);
        if (d < best) {
            best = d;
            bestCurve = i;
        }
    };
    if (hint < m_curves.size())
        consider(hint);
    if (m_nodes.empty() || !p.isFinite())
        return { best, bestCurve };
    uint32_t n = 0;
    while (m_nodes[n].count == 0) {
        const uint32_t a = m_nodes[n].first;
        n = boxDistanceSquared(p, m_nodes[a].box) <= boxDistanceSquared(p, m_nodes[a + 1].box) ? a : a + 1;
    }
    for (uint32_t k = m_nodes[n].first; k < m_nodes[n].first + m_nodes[n].count; ++k)
        consider(m_order[k]);
    return { best, bestCurve };
}

std::pair<double, uint32_t> CurveGrid::nearest(Point2D p, uint32_t hint) const
{
    const auto none = static_cast<uint32_t>(m_curves.size());
    if (m_nodes.empty() || m_scanAll || !p.isFinite())
        return { pointChainDistanceSquared(p, m_curves), none };
    const auto boxDistance = [p](const BoundingBox2D& b) { return boxDistanceSquared(p, b); };
    double best = kNoDistance;
    uint32_t bestCurve = none;
    const double h = m_cell;
    // Near the curves one cell of the grid about p holds the answer: any curve nearer than
    // the cell's size has its box within the square of that half side about p. A hint
    // farther than that says the answer lies farther out too, as a rule.
    const bool hintFar = hint < m_curves.size() && !m_boxes[hint].isEmpty()
        && pointCurveDistanceSquared(p, m_curves[hint]) > 4.0 * h * h;
    if (!hintFar) {
        collect({ p.x - h, p.y - h, p.x + h, p.y + h });
        for (uint32_t i : m_found) {
            const double d = pointCurveDistanceSquared(p, m_curves[i]);
            if (d < best) {
                best = d;
                bestCurve = i;
            }
        }
        if (best <= h * h)
            return { best, bestCurve };
    }
    // The hint's distance is an answer already; the search only looks for nearer curves. A
    // hint without a box is left out, as the search leaves such curves out.
    if (hint < m_curves.size() && !m_boxes[hint].isEmpty()) {
        const double d = pointCurveDistanceSquared(p, m_curves[hint]);
        if (d < best) {
            best = d;
            bestCurve = hint;
        }
    }
    // (squared distance to the node's box, node); a node no nearer than the best so far holds
    // nothing nearer either.
    std::vector<std::pair<double, uint32_t>>& stack = m_stack;
    stack.clear();
    stack.emplace_back(boxDistance(m_nodes[0].box), 0);
    while (!stack.empty()) {
        const auto [reach, n] = stack.back();
        stack.pop_back();
        // The slack keeps rounding in the box distance from passing over a curve whose own
        // distance rounds the other way.
        if (reach > best + best * 1e-9)
            continue;
        const Node& node = m_nodes[n];
        if (node.count > 0) {
            for (uint32_t k = node.first; k < node.first + node.count; ++k) {
                const uint32_t i = m_order[k];
                const double d = pointCurveDistanceSquared(p, m_curves[i]);
                if (d < best) {
                    best = d;
                    bestCurve = i;
                }
            }
            continue;
        }
        const double a = boxDistance(m_nodes[node.first].box);
        const double b = boxDistance(m_nodes[node.first + 1].box);
        // The nearer child goes on top, to be searched first.
        if (a <= b) {
            stack.emplace_back(b, node.first + 1);
            stack.emplace_back(a, node.first);
        }
        else {
            stack.emplace_back(a, node.first);
            stack.emplace_back(b, node.first + 1);
        }
    }
    // Curves whose distance is not a number never win; with nothing else, the plain scan
    // answers as it always did.
    if (bestCurve == none)
        return { pointChainDistanceSquared(p, m_curves), none };
    return { best, bestCurve };
}

} // namespace Tqn::OffsetDetail

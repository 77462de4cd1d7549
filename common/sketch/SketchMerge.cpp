#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

// The ends of the contours in square cells of twice the point tolerance, so that every end
// within the tolerance of a point lies in the point's cell or one of its eight neighbours.
// An imported drawing brings tens of thousands of loose contours: looking at every other
// contour for each end made the joining grow with the square of their number.
class EndGrid {
public:
    void insert(Point2D p, uint32_t contour)
    {
        if (p.isFinite())
            m_cells[key(cell(p.x), cell(p.y))].push_back(contour);
    }
    // Calls visit(contour) for every entry near p; a contour may come more than once, and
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
    static constexpr double kCell = 2.0 * kPointTolerance;
    // Cells are counted in 32 bits per axis; ends farther out share the outermost cells,
    // which only gives those more entries to compare.
    static constexpr double kMostCells = 2.0e9;

    static int64_t cell(double v)
    {
        const double c = std::floor(v / kCell);
        return static_cast<int64_t>(std::clamp(c, -kMostCells, kMostCells));
    }
    static uint64_t key(int64_t x, int64_t y)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }

    std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
};

// How many targets pass between two progress reports.
constexpr size_t kTargetsPerReport = 256;

} // namespace

bool Sketch::mergeContours(const std::string* name, MergeContoursCallback* callback, const MergeProgress& progress)
{
    const auto sameName
        = [&](size_t a, size_t b) { return name != nullptr || contours[a]->name() == contours[b]->name(); };
    const auto meets = [](Point2D a, Point2D b) { return distanceSquared(a, b) <= kPointToleranceSquared; };

    // Each contour's ends and whether it takes part (open, with curves), worked out once: only
    // a growing contour changes, and only at its end.
    const size_t count = contours.size();
    std::vector<Point2D> starts(count), ends(count);
    std::vector<char> open(count, 0);
    EndGrid grid;
    for (size_t i = 0; i < count; ++i) {
        const SketchContourPtr& c = contours[i];
        if (c == nullptr || c->size() == 0 || c->curve().isClosed())
            continue;
        open[i] = 1;
        starts[i] = c->curve().curves().front().start;
        ends[i] = c->curve().curves().back().endPoint();
        grid.insert(starts[i], static_cast<uint32_t>(i));
        grid.insert(ends[i], static_cast<uint32_t>(i));
    }

    bool cancelled = false;
    for (size_t target = 0; target < count && !cancelled; ++target) {
        if (progress && target % kTargetsPerReport == 0 && !progress(target, count)) {
            cancelled = true;
            break;
        }
        // Grow the target at its end until nothing meets it any more, always taking the
        // lowest-numbered contour that meets it, at its start before its end.
        while (open[target]) {
            const Point2D end = ends[target];
            size_t source = count;
            grid.visitNear(end, [&](uint32_t s) {
                if (s >= source || s == target || !open[s] || !sameName(target, s))
                    return;
                if (meets(end, starts[s]) || meets(end, ends[s]))
                    source = s;
            });
            if (source == count)
                break;
            const bool atEnd = !meets(end, starts[source]);
            const size_t firstCurve = contours[target]->size();
            SketchContour& grownContour = detach(contours[target]);
            if (atEnd)
                grownContour.appendReversed(*contours[source]);
            else
                grownContour.append(*contours[source]);
            if (callback)
                callback->contourAppended(source, contours[source]->size(), target, firstCurve, atEnd);
            contours[source].reset();
            open[source] = 0;
            ends[target] = grownContour.curve().curves().back().endPoint();
            grid.insert(ends[target], static_cast<uint32_t>(target));
            open[target] = grownContour.curve().isClosed() ? 0 : 1;
        }
    }
    if (!cancelled && progress && !progress(count, count))
        cancelled = true;
    const auto empty = [this](size_t i) { return contours[i] == nullptr || contours[i]->size() == 0; };
    if (callback) {
        std::vector<size_t> removed;
        for (size_t i = 0; i < contours.size(); ++i) {
            if (empty(i))
                removed.push_back(i);
        }
        if (!removed.empty())
            callback->contoursRemoved(removed);
    }
    size_t kept = 0;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (!empty(i))
            contours[kept++] = std::move(contours[i]);
    }
    contours.resize(kept);
    return !cancelled;
}

} // namespace Tqn

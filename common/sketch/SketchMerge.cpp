/*
 * Joins the open contours of a sketch end to end into longer ones. mergeContours enters the ends
 * of the open contours in an EndGrid, then lets one target after another swallow the contours that
 * touch its end. A swallowed contour leaves a null slot, so the indexes given to the callback keep
 * their meaning during the run. The list is compacted only at the end, also after a cancel, and
 * joins already made are kept.
 */
#include <cstdint>
#include <vector>

#include "sketch/EndGrid.h"
#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

// How many targets pass between two progress reports.
constexpr size_t kTargetsPerReport = 256;

} // namespace

bool Sketch::mergeContours(const std::string* name, MergeContoursCallback* callback, const MergeProgress& progress)
{
    // With a name given, contours join whatever they are called; without one, only contours of
    // equal names do.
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
                // The grid still holds entries of swallowed contours and of ends that a target has
                // grown past, so a hit counts only if its contour is open and its current ends
                // pass meets. Comparing s with source finds the lowest index in whatever order the
                // hits arrive.
                if (s >= source || s == target || !open[s] || !sameName(target, s))
                    return;
                if (meets(end, starts[s]) || meets(end, ends[s]))
                    source = s;
            });
            if (source == count)
                break;
            // A target from (0,0) to (1,0) and a source from (2,0) to (1,0) meet at the source's
            // end, so the source is appended reversed and the target then ends at (2,0).
            const bool atEnd = !meets(end, starts[source]);
            // Read before appending: it is the index that the first appended curve will get.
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
    // The closing report can still cancel; the result is then false although the joining was
    // complete.
    if (!cancelled && progress && !progress(count, count))
        cancelled = true;
    const auto empty = [this](size_t i) { return contours[i] == nullptr || contours[i]->size() == 0; };
    if (callback) {
        // Positions are those before compaction, and contours that were empty on entry are among
        // them.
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

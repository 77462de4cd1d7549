#include <vector>

#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

void Sketch::mergeContours(const std::string* name, MergeContoursCallback* callback)
{
    const auto takesPart = [this](size_t i) {
        const SketchContourPtr& c = contours[i];
        return c != nullptr && c->size() > 0 && !c->curve().isClosed();
    };
    const auto sameName
        = [&](size_t a, size_t b) { return name != nullptr || contours[a]->name() == contours[b]->name(); };
    const auto meets = [](Point2D a, Point2D b) { return distanceSquared(a, b) <= kPointToleranceSquared; };

    for (size_t target = 0; target < contours.size(); ++target) {
        if (!takesPart(target))
            continue;
        // Grow the target at its end until nothing meets it any more.
        bool grown = true;
        while (grown && takesPart(target)) {
            grown = false;
            const Point2D end = contours[target]->curve().curves().back().endPoint();
            for (size_t source = 0; source < contours.size(); ++source) {
                if (source == target || !takesPart(source) || !sameName(target, source))
                    continue;
                const CompositeCurve2D& chain = contours[source]->curve();
                const bool atStart = meets(end, chain.curves().front().start);
                const bool atEnd = !atStart && meets(end, chain.curves().back().endPoint());
                if (!atStart && !atEnd)
                    continue;
                const size_t firstCurve = contours[target]->size();
                SketchContour& grownContour = detach(contours[target]);
                if (atEnd)
                    grownContour.appendReversed(*contours[source]);
                else
                    grownContour.append(*contours[source]);
                if (callback)
                    callback->contourAppended(source, contours[source]->size(), target, firstCurve, atEnd);
                contours[source].reset();
                grown = true;
                break;
            }
        }
    }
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
}

} // namespace Tqn

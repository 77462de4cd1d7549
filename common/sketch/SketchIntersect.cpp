/*
 * Splits contour curves where the listed curves cross them. A first pass collects the cut stations
 * of both partners of each crossing without changing any contour; a second pass rebuilds the
 * contours that received cuts. Keeping the passes apart means all stations are measured along the
 * original curves and the indexes in the list stay valid throughout.
 */
#include <algorithm>
#include <vector>

#include "sketch/Intersect2D.h"
#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

// Adds a cut station unless it lies within the tolerance of an end or of a cut already there.
void addCut(std::vector<double>& cuts, double station, double length)
{
    // Cutting at an end would leave a piece of almost no length. The negated form also rejects a
    // station that is not a number.
    if (!(station > kStationTolerance && station < length - kStationTolerance))
        return;
    for (double c : cuts) {
        if (std::abs(c - station) <= kStationTolerance)
            return;
    }
    cuts.push_back(station);
}

} // namespace

void Sketch::intersect(const ElementList& listed, bool listedWithEachOther, IntersectCallback* callback)
{
    const auto isListed = [&listed](size_t c, size_t e) {
        const auto it = listed.find(c);
        return it != listed.end() && it->second.count(e) != 0;
    };
    // cuts[c][e]: the stations where curve e of contour c is cut.
    std::vector<std::vector<std::vector<double>>> cuts(contours.size());
    for (size_t c = 0; c < contours.size(); ++c) {
        if (contours[c])
            cuts[c].resize(contours[c]->size());
    }
    StationPairs found;
    for (const auto& [lc, elements] : listed) {
        if (lc >= contours.size() || !contours[lc])
            continue;
        for (size_t le : elements) {
            if (le >= contours[lc]->size())
                continue;
            const VariantCurve2D& b = contours[lc]->curve().curve(le);
            const double bLength = b.length();
            for (size_t c = 0; c < contours.size(); ++c) {
                if (!contours[c])
                    continue;
                for (size_t e = 0; e < contours[c]->size(); ++e) {
                    if (c == lc && e == le)
                        continue;
                    // A pair of listed curves would come up twice, once from each side. For (0, 1)
                    // and (2, 0) only the turn of (0, 1) is used; without listedWithEachOther both
                    // turns are skipped.
                    const bool bothListed = isListed(c, e);
                    // Two listed curves meet once, from the smaller of the two.
                    if (bothListed && (!listedWithEachOther || std::pair(c, e) < std::pair(lc, le)))
                        continue;
                    const VariantCurve2D& a = contours[c]->curve().curve(e);
                    // Crossings go to the list; an overlap along a stretch (the answer true)
                    // contributes whatever ends of it the list names.
                    found.clear();
                    (void)intersectCurves(a, b, found);
                    const double aLength = a.length();
                    for (const StationPair& s : found) {
                        // The first station of a pair runs along a and the second along b,
                        // matching the argument order above, so each curve gets its own cut.
                        addCut(cuts[c][e], s.first, aLength);
                        addCut(cuts[lc][le], s.second, bLength);
                    }
                }
            }
        }
    }
    for (size_t c = 0; c < contours.size(); ++c) {
        // A null contour has no entries here and is passed over, which makes the dereference below
        // valid.
        const bool anyCut = std::any_of(cuts[c].begin(), cuts[c].end(), [](const auto& v) { return !v.empty(); });
        if (!anyCut)
            continue;
        const SketchContour& old = *contours[c];
        CompositeCurve2D chain;
        std::vector<SketchContour::DisplayInfoPtr> infos;
        for (size_t e = 0; e < old.size(); ++e) {
            std::vector<double>& stations = cuts[c][e];
            // Splitting moves forward along the curve, so the stations must ascend.
            std::sort(stations.begin(), stations.end());
            const size_t first = chain.size();
            VariantCurve2D rest = old.curve().curve(e);
            double done = 0.0;
            for (double s : stations) {
                // rest begins at the previous cut, so the station is made relative to it. Cuts at
                // 3 and 7 on a curve of length 10 split at 3 and then at 4, giving pieces of 3, 4
                // and 3.
                auto [head, tail] = rest.split(s - done);
                chain.append(head);
                infos.push_back(old.displayInfos().size() > e ? old.displayInfo(e) : nullptr);
                rest = tail;
                done = s;
            }
            chain.append(rest);
            infos.push_back(old.displayInfos().size() > e ? old.displayInfo(e) : nullptr);
            // first is the index in the new chain and already counts pieces added by earlier
            // splits. The contour itself still holds its old chain during this call.
            if (callback && !stations.empty())
                callback->elementSplit(c, first, stations.size() + 1);
        }
        detach(contours[c]).assign(std::move(chain), std::move(infos));
    }
}

} // namespace Tqn

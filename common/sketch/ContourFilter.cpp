/*
 * Takes out the selected parts of contours and merges runs of selected curves that continue one
 * another. Selection is asked curve by curve through a predicate, and in a closed contour a run
 * may pass over the point where the curve list begins, which both the filtering and the merging
 * handle after their main loop. The extracting functions apply this to a sketch's contours and
 * placed cutouts and can gather the bounding box of what they return.
 */
#include "sketch/ContourFilter.h"

#include <cmath>
#include <optional>

#include "sketch/BoundingBox2D.h"
#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

using DisplayInfoPtr = SketchContour::DisplayInfoPtr;

// Sweeps that together reach a full circle plus this much are split into a full circle
// and the rest.
constexpr double kFullCircleLimit = kTwoPi + 1e-7;
// Compared with the squared length of the difference of two directions, so it allows a difference
// of about 3.2e-5. Lines in opposite directions do not merge.
constexpr double kDirectionToleranceSquared = 1e-9;

SketchContour emptyNamed(const std::string& name)
{
    return SketchContour(name, CompositeCurve2D {}, nullptr);
}

// The walk of simplify: a pending curve collects a run of mergeable curves; nothing is
// output until the first merge, after which the leading curves are copied in.
class Simplifier {
public:
    Simplifier(const SketchContour& source)
        : m_source(source)
    {
    }

    // Returns whether the curve was merged into the pending one.
    bool step(const VariantCurve2D& curve, const DisplayInfoPtr& info, bool selected)
    {
        // A merge needs the same display info object, not just an equal one, as the merged curve
        // can carry only one. An unselected curve leaves nothing pending, so it ends the run.
        if (selected && m_pending && m_pendingInfo == info && coincide(m_pending->endPoint(), curve.start)) {
            // The joint must coincide: two collinear lines with a gap between them are
            // not one line (nor are two arcs of one circle).
            if (curve.isLine() && m_pending->isLine()
                && distanceSquared(m_pending->direction(), curve.direction()) < kDirectionToleranceSquared) {
                m_pending->second = curve.second;
                m_merged = true;
                return true;
            }
            // Arcs merge when they share the centre and turn the same way. The radius needs no
            // test: the joint lies on both arcs, at one distance from the common centre.
            if (curve.isArc() && m_pending->isArc() && coincide(m_pending->second, curve.second)
                && (m_pending->sweep < 0.0) == (curve.sweep < 0.0)) {
                const double sign = m_pending->sweep < 0.0 ? -1.0 : 1.0;
                const double total = std::fabs(m_pending->sweep) + std::fabs(curve.sweep);
                // The sweep is capped at a full circle, and an excess below the limit is dropped
                // as rounding. Sweeps of 4 and 3 make 7, which gives a full circle and a rest of
                // about 0.717.
                m_pending->sweep = sign * (total >= kTwoPi ? kTwoPi : total);
                m_merged = true;
                if (total >= kFullCircleLimit) {
                    const VariantCurve2D rest
                        = VariantCurve2D::arc(m_pending->start, m_pending->second, sign * (total - kTwoPi));
                    // The rest is worked out before this because flush clears the pending curve
                    // and its display info. The full circle goes out first, and the rest goes on
                    // collecting from the point where the circle closes.
                    flush();
                    m_pending = rest;
                    m_pendingInfo = info;
                }
                return true;
            }
        }
        // The pending run ends here and must go out before the new curve, or the order of the
        // contour would change.
        flush();
        if (selected) {
            m_pending = curve;
            m_pendingInfo = info;
        }
        else if (m_output) {
            m_output->appendCurve(curve, info);
        }
        else {
            // Nothing has merged yet, so the curve is only counted; flush copies it from the
            // source if a merge comes later.
            ++m_leading;
        }
        return false;
    }

    void flush()
    {
        // The first merge creates the output and copies in the curves passed so far, which are the
        // first m_leading of the source. If curves 2 and 3 of five merge, curves 0 and 1 are
        // copied, then the merged one, and curve 4 follows.
        if (m_merged && !m_output) {
            m_output = emptyNamed(m_source.name());
            for (size_t i = 0; i < m_leading; ++i)
                m_output->appendCurve(m_source.curve().curves()[i], m_source.displayInfo(i));
        }
        if (m_merged && m_pending)
            m_output->appendCurve(*m_pending, m_pendingInfo);
        else if (m_pending)
            ++m_leading;
        m_pending.reset();
        m_pendingInfo.reset();
    }

    void dropPending()
    {
        m_pending.reset();
        m_pendingInfo.reset();
    }

    bool hasPending() const { return m_pending.has_value(); }
    // Whether something stands before the pending curve. If not, the pending run itself began with
    // the first curve and must not be joined to itself.
    bool hasOutputOrLeading() const { return m_output.has_value() || m_leading > 0; }
    const std::optional<SketchContour>& output() const { return m_output; }
    std::optional<SketchContour>& output() { return m_output; }

private:
    // Held by reference, so the source contour must outlive the walk.
    const SketchContour& m_source;
    std::optional<VariantCurve2D> m_pending;
    DisplayInfoPtr m_pendingInfo;
    // Never reset: after the first merge the output differs from the source, so the curves that
    // follow have to be written out too.
    bool m_merged = false;
    size_t m_leading = 0;
    std::optional<SketchContour> m_output;
};

SketchContour withoutFirstCurve(const SketchContour& c)
{
    SketchContour out = emptyNamed(c.name());
    for (size_t i = 1; i < c.size(); ++i)
        out.appendCurve(c.curve().curves()[i], c.displayInfo(i));
    return out;
}

// The box is extended and not reset, so a caller can pass one box through several extractions. It
// may be null when no box is wanted.
void extendBox(BoundingBox2D* box, const std::vector<SketchContourPtr>& contours)
{
    if (box == nullptr)
        return;
    for (const SketchContourPtr& c : contours) {
        const BoundingBox2D b = c->boundingBox();
        if (!b.isEmpty())
            box->extend(b);
    }
}

} // namespace

std::vector<SketchContour> SketchContour::filterChains(const CurvePredicate& selected) const
{
    std::vector<SketchContour> chains;
    const auto& curves = m_curve->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        if (!selected(static_cast<int32_t>(i)))
            continue;
        // A chain goes on only where the curve starts at the end of the chain before it; a gap in
        // the contour or in the selection starts a new one.
        const bool joins = !chains.empty() && !chains.back().curve().isEmpty()
            && coincide(curves[i].start, chains.back().curve().curves().back().endPoint());
        if (!joins)
            chains.push_back(emptyNamed(m_name));
        chains.back().appendCurve(curves[i], m_displayInfos[i]);
    }
    if (chains.size() > 1) {
        const CompositeCurve2D& first = chains.front().curve();
        const CompositeCurve2D& last = chains.back().curve();
        // The last chain may run on into the first across the start of a closed contour. With
        // sides 0, 2 and 3 of a square selected, the chains {0} and {2, 3} become the one chain 2,
        // 3, 0, which takes the first place.
        if (coincide(last.curves().back().endPoint(), first.curves().front().start)) {
            SketchContour joined = std::move(chains.back());
            joined.append(chains.front());
            chains.front() = std::move(joined);
            chains.pop_back();
        }
    }
    return chains;
}

// Returns nothing when no curves merged, so the caller can keep the contour it has.
std::optional<SketchContour> SketchContour::simplify(const CurvePredicate& selected) const
{
    Simplifier walk(*this);
    const auto& curves = m_curve->curves();
    for (size_t i = 0; i < curves.size(); ++i)
        walk.step(curves[i], m_displayInfos[i], selected(static_cast<int32_t>(i)));
    bool dropFirst = false;
    if (!curves.empty() && m_curve->isClosed() && selected(0) && walk.hasPending() && walk.hasOutputOrLeading()) {
        // The run that ends the contour may continue into its first curve.
        const VariantCurve2D first = walk.output() && !walk.output()->curve().isEmpty()
            ? walk.output()->curve().curves().front()
            : curves.front();
        if (walk.step(first, m_displayInfos[0], true))
            dropFirst = true;
        else
            walk.dropPending();
    }
    walk.flush();
    if (!walk.output())
        return std::nullopt;
    if (dropFirst)
        return withoutFirstCurve(*walk.output());
    SketchContour out = std::move(*walk.output());
    out.invalidateBox();
    return out;
}

// Partly selected contours give new contours, one for each connected chain. Wholly selected ones
// are returned as the sketch's own shared objects, so changing one changes the sketch.
std::vector<SketchContourPtr> extractSelectedContours(
    const Sketch& sketch, const NestedSelection<2>& selection, BoundingBox2D* box)
{
    std::vector<SketchContourPtr> out;
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const SketchContourPtr& contour = sketch.contours[c];
        if (!contour)
            continue;
        const auto index = static_cast<int32_t>(c);
        if (selection.isPartlySelected(index)) {
            const auto chains = contour->filterChains([&](int32_t j) { return selection.isSubSelected(index, j); });
            for (const SketchContour& chain : chains)
                out.push_back(std::make_shared<SketchContour>(chain));
        }
        else if (selection.isSelected(index)) {
            out.push_back(contour);
        }
    }
    extendBox(box, out);
    return out;
}

std::vector<SketchContourPtr> extractSelectedCutoutContours(
    const Sketch& sketch, const FlagSelection& selection, BoundingBox2D* box)
{
    std::vector<SketchContourPtr> out;
    for (size_t k = 0; k < sketch.cutouts.size(); ++k) {
        const CutoutPtr& cutout = sketch.cutouts[k];
        if (!cutout || !cutout->contours || !selection.isSelected(static_cast<int32_t>(k)))
            continue;
        // Cutout contours are stored in the cutout's own frame, so the results are new contours
        // moved to where the cutout is placed. A cutout is selected only as a whole.
        for (const SketchContour& c : *cutout->contours)
            out.push_back(std::make_shared<SketchContour>(c.transformed(cutout->transformation)));
    }
    extendBox(box, out);
    return out;
}

} // namespace Tqn

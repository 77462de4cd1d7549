/*
 * Turns a selected sketch into what a piece needs: its measurements, its cut outline, its merged
 * edges and a proposed name. The hull and the boxes walk the curves through one visitor, while the
 * cutout tests and the edge cut start from the closed outlines traced over the sketch. An edge cut
 * gives the piece new cutout records that the drawing does not hold; sharing them between pieces
 * recognises them by that, so it belongs after the cut. The functions keep no state between calls,
 * and only the sharing step changes a sketch handed to it, the others returning new values.
 */
#include "workshop/draw/frame/PieceGeometry.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "sketch/ArcStepper.h"
#include "sketch/ClosedOutline.h"
#include "sketch/ConvexHull.h"
#include "sketch/OverlapDifference.h"
#include "sketch/Transformation.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

namespace {

// A line gives just its two ends. Where two curves meet, the joint therefore comes in twice, which
// the hull step has to take as it is.
void appendCurvePoints(const Tqn::VariantCurve2D& curve, std::vector<Tqn::Point2D>& points)
{
    if (curve.isLine()) {
        points.push_back(curve.start);
        points.push_back(curve.endPoint());
    }
    else {
        Tqn::appendArcPoints(curve, points);
    }
}

// An empty target is overwritten instead of extended, so a box started from nothing never takes in
// whatever corners an empty box holds.
void merge(Tqn::BoundingBox2D& target, const Tqn::BoundingBox2D& box)
{
    if (box.isEmpty())
        return;
    if (target.isEmpty())
        target = box;
    else
        target.extend(box);
}

// Calls visit(curve, placement) for every curve of the contours (no placement) and of the
// cutouts' chains (their placement).
template <class F> void forEachCurve(const Tqn::Sketch& sketch, F visit)
{
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        if (!contour)
            continue;
        // The null placement tells the visitor that the curve is already in the sketch's frame; a
        // cutout's chains are in the cutout's own frame and need theirs applied.
        for (const Tqn::VariantCurve2D& curve : contour->curve().curves())
            visit(curve, static_cast<const Tqn::Transformation2D*>(nullptr));
    }
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const Tqn::SketchContour& chain : *cutout->contours) {
            for (const Tqn::VariantCurve2D& curve : chain.curve().curves())
                visit(curve, &cutout->transformation);
        }
    }
}

} // namespace

std::vector<Tqn::Point2D> convexHullOfSketch(const Tqn::Sketch& sketch)
{
    std::vector<Tqn::Point2D> points;
    forEachCurve(sketch, [&points](const Tqn::VariantCurve2D& curve, const Tqn::Transformation2D* placement) {
        // The curve is placed before it is broken into points, so an arc is stepped as it lies in
        // the sketch.
        appendCurvePoints(placement ? curve.transformed(*placement) : curve, points);
    });
    return Tqn::convexHull(points);
}

bool hasCutoutOutsideContours(const Tqn::Sketch& sketch)
{
    if (sketch.cutouts.empty())
        return false;
    // The result is read by the cutouts' index, so entry i has to belong to cutout i; null cutouts
    // keep their place in the count and are skipped below.
    const std::vector<Tqn::PlacedCutout> placed = Tqn::placedCutouts(sketch, Tqn::closedOutlines(sketch));
    for (size_t i = 0; i < sketch.cutouts.size(); ++i) {
        const Tqn::CutoutPtr& cutout = sketch.cutouts[i];
        if (!cutout || !cutout->contours)
            continue;
        if (placed[i].place == Tqn::CutoutPlace::OffTheStone)
            return true;
        // Any other place that gets this far has an opening that touches the stone. Only a cutout
        // with no opening at all goes on to the test of its centre.
        if (placed[i].place != Tqn::CutoutPlace::NoOpening)
            continue;
        Tqn::BoundingBox2D box;
        for (const Tqn::SketchContour& chain : *cutout->contours)
            merge(box, chain.curve().boundingBox());
        // Chains without curves give no box and so no centre to test; such a cutout does not count
        // as outside.
        if (box.isEmpty())
            continue;
        // The box is gathered in the cutout's own frame and only its centre is placed: a box from
        // (0, 0) to (4, 2) has the centre (2, 1), which a shift by (10, 0) takes to (12, 1).
        const Tqn::Point2D centre = cutout->transformation.apply(box.centre());
        const bool inside = std::any_of(
            sketch.contours.begin(), sketch.contours.end(), [centre](const Tqn::SketchContourPtr& contour) {
                return contour && contour->curve().contains(centre, kCutoutInsideTolerance);
            });
        // A sketch without contours ends here as well, since no contour can then hold the centre.
        if (!inside)
            return true;
    }
    return false;
}

SketchBoxes sketchBoxes(const Tqn::Sketch& sketch, double angle)
{
    SketchBoxes boxes;
    // Turning by minus the angle lays the direction at that angle along the x axis: with pi / 2,
    // an edge from (0, 0) to (0, 3) comes to lie from (0, 0) to (3, 0), and the turned box is 3
    // wide.
    const Tqn::Transformation2D turn = Tqn::rotationAbout(-angle, Tqn::Point2D { 0.0, 0.0 });
    forEachCurve(sketch, [&](const Tqn::VariantCurve2D& curve, const Tqn::Transformation2D* placement) {
        if (placement) {
            merge(boxes.box, curve.transformed(*placement).boundingBox());
            // The placement acts first, then the turn. The curve itself is turned and boxed anew,
            // because turning the finished box would give a larger one than the curves need.
            merge(boxes.turned, curve.transformed(turn * *placement).boundingBox());
        }
        else {
            merge(boxes.box, curve.boundingBox());
            merge(boxes.turned, curve.transformed(turn).boundingBox());
        }
    });
    return boxes;
}

namespace {

// Finds the display record a traced curve was drawn with. A negative cutout index means that the
// contour index counts the sketch's own contours, otherwise it counts that cutout's. A curve with
// no source, or an index out of range, gives null.
Tqn::SketchContour::DisplayInfoPtr recordOf(const Tqn::Sketch& sketch, const Tqn::CurveOrigin& o)
{
    if (o.contour < 0)
        return nullptr;
    const Tqn::SketchContour* contour = nullptr;
    if (o.cutout < 0) {
        if (static_cast<size_t>(o.contour) < sketch.contours.size())
            contour = sketch.contours[static_cast<size_t>(o.contour)].get();
    }
    else if (static_cast<size_t>(o.cutout) < sketch.cutouts.size()) {
        const Tqn::CutoutContours& own = *sketch.cutouts[static_cast<size_t>(o.cutout)]->contours;
        if (static_cast<size_t>(o.contour) < own.size())
            contour = &own[static_cast<size_t>(o.contour)];
    }
    return contour != nullptr && o.curve < contour->displayInfos().size() ? contour->displayInfo(o.curve) : nullptr;
}

// A traced chain (or its curves from..to) as a contour with the records of its curves, named
// after its first curve's contour.
Tqn::SketchContourPtr contourOf(const Tqn::Sketch& sketch, const Tqn::TracedChain& traced, size_t from, size_t to)
{
    // The range is half open, from up to but without to, so a whole chain is 0 to its size.
    std::vector<Tqn::VariantCurve2D> curves(traced.chain.curves().begin() + static_cast<std::ptrdiff_t>(from),
        traced.chain.curves().begin() + static_cast<std::ptrdiff_t>(to));
    std::vector<Tqn::SketchContour::DisplayInfoPtr> records;
    std::string name;
    bool named = false;
    for (size_t i = from; i < to; ++i) {
        const Tqn::CurveOrigin& o = traced.origins[i];
        // One record is pushed per curve, null ones too, so that records and curves stay in step
        // when they are assigned together.
        records.push_back(recordOf(sketch, o));
        // Curves that come from a cutout are passed over for the name: an outline whose trace
        // begins on a notch still takes the name of the first sketch contour in it. With no such
        // curve the name stays empty.
        if (!named && o.cutout < 0 && o.contour >= 0 && static_cast<size_t>(o.contour) < sketch.contours.size()) {
            name = sketch.contours[static_cast<size_t>(o.contour)]->name();
            named = true;
        }
    }
    auto contour = std::make_shared<Tqn::SketchContour>(name, Tqn::CompositeCurve2D(), nullptr);
    contour->assign(Tqn::CompositeCurve2D::fromCurves(curves), std::move(records));
    return contour;
}

// Whether the traced chain is contour k of the sketch as drawn: every curve of it, from it.
bool isDrawnContour(const Tqn::Sketch& sketch, const Tqn::TracedChain& traced)
{
    // The first origin picks the contour that all the others are then compared with; a chain that
    // begins on a cutout's curve cannot be a drawn contour.
    if (traced.origins.empty() || traced.origins[0].cutout >= 0 || traced.origins[0].contour < 0)
        return false;
    const auto k = static_cast<size_t>(traced.origins[0].contour);
    if (k >= sketch.contours.size() || !sketch.contours[k]->curve().isClosed()
        || sketch.contours[k]->size() != traced.chain.size())
        return false;
    // With equal counts and no curve seen twice, every curve of the contour must be there,
    // whatever curve the trace began with: origins 2, 3, 0, 1 pass for four curves, while 0, 1, 1,
    // 2 fail at the second 1.
    std::vector<char> seen(traced.chain.size(), 0);
    for (const Tqn::CurveOrigin& o : traced.origins) {
        if (o.cutout >= 0 || o.contour != traced.origins[0].contour || o.curve >= seen.size() || seen[o.curve] != 0)
            return false;
        seen[o.curve] = 1;
    }
    return true;
}

// Compares without a tolerance: a copied placement matches to the last bit, and a cutout moved by
// the smallest amount counts as another one.
bool samePlacement(const Tqn::Transformation2D& a, const Tqn::Transformation2D& b)
{
    return Tqn::exactlyEqual(a.m00, b.m00) && Tqn::exactlyEqual(a.m01, b.m01) && Tqn::exactlyEqual(a.m02, b.m02)
        && Tqn::exactlyEqual(a.m10, b.m10) && Tqn::exactlyEqual(a.m11, b.m11) && Tqn::exactlyEqual(a.m12, b.m12);
}

// Chains and curves are compared pairwise in their stored order, so the same shapes listed in
// another order count as different. Only the curves' geometry has a tolerance.
bool sameContours(const Tqn::CutoutContours& a, const Tqn::CutoutContours& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::vector<Tqn::VariantCurve2D>& ca = a[i].curve().curves();
        const std::vector<Tqn::VariantCurve2D>& cb = b[i].curve().curves();
        if (ca.size() != cb.size())
            return false;
        for (size_t j = 0; j < ca.size(); ++j)
            if (!ca[j].sameCurve(cb[j], Tqn::kPointTolerance))
                return false;
    }
    return true;
}

} // namespace

EdgeCut cutAtTheEdge(const Tqn::Sketch& sketch)
{
    // The result starts as a copy of the sketch, so each early return hands back the selection as
    // it was, with no names.
    EdgeCut result { sketch, {} };
    if (sketch.cutouts.empty())
        return result;
    const Tqn::ClosedOutlines outlines = Tqn::closedOutlines(sketch);
    const std::vector<Tqn::TracedChain> cut = Tqn::stoneCutAtTheEdge(sketch, outlines);
    if (cut.empty())
        return result;
    // The contours that give the cut outline its curves are replaced by it; the cutouts' openings
    // in it leave their cutouts.
    std::vector<char> replaced(sketch.contours.size(), 0);
    std::vector<std::vector<char>> usedOpenings(sketch.cutouts.size());
    std::vector<Tqn::SketchContourPtr> added;
    for (const Tqn::TracedChain& chain : cut) {
        // An outline that no notch changed keeps its contour object; rebuilding it would only put
        // a new one in its place.
        if (isDrawnContour(sketch, chain))
            continue;
        for (const Tqn::CurveOrigin& o : chain.origins) {
            if (o.contour < 0)
                continue;
            if (o.cutout < 0) {
                if (static_cast<size_t>(o.contour) < replaced.size())
                    replaced[static_cast<size_t>(o.contour)] = 1;
            }
            else if (static_cast<size_t>(o.cutout) < usedOpenings.size()) {
                std::vector<char>& used = usedOpenings[static_cast<size_t>(o.cutout)];
                // The marks grow to the highest contour index met: index 2 on an empty list gives
                // three entries with only the last set. Growing keeps earlier marks, and a list
                // left empty means the cutout lost nothing.
                used.resize(std::max(used.size(), static_cast<size_t>(o.contour) + 1), 0);
                used[static_cast<size_t>(o.contour)] = 1;
            }
        }
        added.push_back(contourOf(sketch, chain, 0, chain.chain.size()));
    }
    // A contour in part on the cut outline keeps its other parts (the seam across a sink) as
    // the open runs they are.
    for (const Tqn::TracedChain& run : outlines.open) {
        size_t from = 0;
        // Replaced contours are removed whole, so their curves on open runs must be carried over
        // here; curves of contours that stay are already present and only separate the stretches.
        // The index goes one past the end to close the last stretch. If curve 2 of five belongs to
        // a contour that stays, i = 2 adds curves 0 and 1, and i = 5 adds curves 3 and 4.
        for (size_t i = 0; i <= run.origins.size(); ++i) {
            const bool ours = i < run.origins.size() && run.origins[i].cutout < 0 && run.origins[i].contour >= 0
                && replaced[static_cast<size_t>(run.origins[i].contour)] != 0;
            if (ours)
                continue;
            if (i > from)
                added.push_back(contourOf(sketch, run, from, i));
            from = i + 1;
        }
    }
    Tqn::Sketch& piece = result.sketch;
    // The order changes here: the contours that stay come first, in their old order, then the new
    // outlines and the open runs. Indices into the old sketch do not hold for the piece.
    piece.contours.clear();
    for (size_t k = 0; k < sketch.contours.size(); ++k)
        if (replaced[k] == 0)
            piece.contours.push_back(sketch.contours[k]);
    piece.contours.insert(piece.contours.end(), added.begin(), added.end());
    for (size_t i = 0; i < sketch.cutouts.size(); ++i) {
        const std::vector<char>& used = usedOpenings[i];
        // A cutout without a used opening keeps its shared record, so it is still the very object
        // the drawing holds.
        if (std::none_of(used.begin(), used.end(), [](char u) { return u != 0; }))
            continue;
        const Tqn::Cutout& original = *sketch.cutouts[i];
        const Tqn::CutoutContours& contours = *original.contours;
        auto kept = std::make_shared<Tqn::CutoutContours>();
        for (size_t c = 0; c < contours.size(); ++c) {
            // A contour goes when it is a used opening itself or lies inside one. With contour 0
            // used, contour 1 inside it and contour 2 apart, only 2 is kept; the list may also end
            // up empty.
            bool left = c < used.size() && used[c] != 0;
            for (size_t o = 0; o < used.size() && !left; ++o)
                left = used[o] != 0 && o != c && contours[o].curve().containsChain(contours[c].curve());
            if (!left)
                kept->push_back(contours[c]);
        }
        // The cutout is copied because the drawing shares the original, which must keep its
        // opening. The copy has the same info and placement, by which leftOutOfPiece still
        // recognises it.
        auto cutout = std::make_shared<Tqn::Cutout>(original);
        cutout->contours = std::move(kept);
        piece.cutouts[i] = std::move(cutout);
        // A cutout without info adds an empty name, so the list has one entry for each cutout that
        // was cut.
        result.cutouts.push_back(original.info ? original.info->name : std::string());
    }
    return result;
}

void shareCutCutouts(Tqn::Sketch& piece, const Tqn::Sketch& drawing, const std::vector<Tqn::SketchPtr>& pieces)
{
    // Looks for the same object, not an equal one: a cutout the drawing holds is already a shared
    // record and needs no replacing.
    const auto drawn = [&drawing](const Tqn::CutoutPtr& c) {
        return std::find(drawing.cutouts.begin(), drawing.cutouts.end(), c) != drawing.cutouts.end();
    };
    for (Tqn::CutoutPtr& cutout : piece.cutouts) {
        if (!cutout || !cutout->info || drawn(cutout))
            continue;
        for (const Tqn::SketchPtr& other : pieces) {
            if (!other)
                continue;
            const auto same = std::find_if(other->cutouts.begin(), other->cutouts.end(), [&](const Tqn::CutoutPtr& c) {
                // The candidate must be another object, since the piece may itself be among the
                // pieces. The id and the placement alone are not enough: two pieces can cut the
                // same cutout differently, and then their remaining contours differ.
                return c && c != cutout && c->info && !drawn(c) && c->info->id == cutout->info->id
                    && samePlacement(c->transformation, cutout->transformation) && c->contours && cutout->contours
                    && sameContours(*c->contours, *cutout->contours);
            });
            if (same != other->cutouts.end()) {
                // Taking over the pointer makes both pieces hold one record. The first match ends
                // the search.
                cutout = *same;
                break;
            }
        }
    }
}

LeftOut leftOutOfPiece(const Tqn::Sketch& piece, const Tqn::Sketch& drawing)
{
    LeftOut left;
    const Tqn::ClosedOutlines outlines = Tqn::closedOutlines(piece);
    // Without a closed outline there is no inside to look in, so nothing is reported as left out.
    if (!outlines.closed())
        return left;
    // The curves of all contours are pooled, because the piece may carry one drawn contour in
    // parts spread over several of its own.
    std::vector<Tqn::VariantCurve2D> pieceCurves;
    for (const Tqn::SketchContourPtr& c : piece.contours)
        if (c)
            pieceCurves.insert(pieceCurves.end(), c->curve().curves().begin(), c->curve().curves().end());
    for (const Tqn::SketchContourPtr& c : drawing.contours) {
        if (!c || c->curve().isEmpty() || !c->curve().isClosed())
            continue;
        const bool inside
            = std::any_of(outlines.loops.begin(), outlines.loops.end(), [&c](const Tqn::ClosedOutlines::Loop& loop) {
                  return loop.holders == 0 && loop.chain.containsChain(c->curve());
              });
        // Coverage is judged by curves and not by contour objects, since cutting at the edge
        // rebuilds contours that the selection did include.
        if (inside && !Tqn::coveredBy(c->curve().curves(), pieceCurves))
            left.contours.push_back(c->name());
    }
    // The probe joins the piece's contours with the drawing's cutouts that the piece lacks, so
    // that those are placed against the piece's outline and not the drawing's.
    Tqn::Sketch probe;
    probe.contours = piece.contours;
    for (const Tqn::CutoutPtr& c : drawing.cutouts) {
        if (!c || !c->info)
            continue;
        // The same object is the plain case. An equal id at exactly the same placement also
        // catches the copy that cutAtTheEdge made, which would otherwise be reported as missing.
        const bool taken = std::any_of(piece.cutouts.begin(), piece.cutouts.end(), [&c](const Tqn::CutoutPtr& p) {
            return p == c
                || (p && p->info && p->info->id == c->info->id && samePlacement(p->transformation, c->transformation));
        });
        if (!taken)
            probe.cutouts.push_back(c);
    }
    if (probe.cutouts.empty())
        return left;
    const std::vector<Tqn::PlacedCutout> placed = Tqn::placedCutouts(probe, outlines);
    // Each cutout in the probe has info, since those without were skipped above, so the name can
    // be read directly.
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i].place == Tqn::CutoutPlace::OnTheStone || placed[i].place == Tqn::CutoutPlace::AcrossTheEdge)
            left.cutouts.push_back(probe.cutouts[i]->info->name);
    return left;
}

std::string proposePieceName(const std::string& base, const std::vector<std::string>& existing)
{
    // The create-piece dialog refuses a name that differs from an existing one only in case, so
    // the numbers are read case-blind too: "piece 7" must not let "Piece 7" be proposed.
    const auto folded
        = [](const std::string& text) { return QString::fromStdString(text).toCaseFolded().toStdString(); };
    const std::string foldedBase = folded(base);
    std::vector<std::string> foldedNames;
    foldedNames.reserve(existing.size());
    for (const std::string& name : existing)
        foldedNames.push_back(folded(name));
    const std::string proposal = uniqueName(foldedBase, foldedNames);
    // The cut is made at the folded base's length, because case folding can change the length of a
    // text: a sharp s becomes two letters.
    const std::string number = proposal.substr(foldedBase.size());
    // The next piece is numbered after the pieces there are, also when they were renamed
    // ("Left", "Right": "Piece 3"), and after the largest number a name of the base carries.
    const int64_t following = number.empty() ? 1 : std::strtoll(number.c_str(), nullptr, 10);
    // For the base "Piece" and the single name "piece 7", the number after the largest is 8 and
    // the count gives 2, so the proposal is "Piece 8". The base goes into it with its own case,
    // not folded.
    const auto count = static_cast<int64_t>(existing.size()) + 1;
    return base + ' ' + std::to_string(std::max(following, count));
}

namespace {

// Whether curve c, run on from the merged curve before it, is the same edge: a straight line on
// (every point dropped so far within the point tolerance of the line that replaces them), or an
// arc of the same circle turning the same way.
std::optional<Tqn::VariantCurve2D> sameEdge(
    const Tqn::VariantCurve2D& before, const Tqn::VariantCurve2D& c, std::vector<Tqn::Point2D>& dropped)
{
    // Only curves that follow each other end to start can be one edge; a gap between them ends the
    // edge.
    if (!Tqn::coincide(before.endPoint(), c.start))
        return std::nullopt;
    if (before.isLine() && c.isLine()) {
        const Tqn::VariantCurve2D line = Tqn::VariantCurve2D::line(before.start, c.endPoint());
        // Directions that do not point the same way mean the second line doubles back over the
        // first. Both tests are negated so that a value that is not a number is refused as well.
        if (!(Tqn::dot(before.direction(), c.direction()) > 0.0) || !(line.length() > Tqn::kPointTolerance))
            return std::nullopt;
        // Every point dropped on this edge is checked against the new line, not just the latest. A
        // long row of tiny bends could pass joint by joint and still drift away from the line that
        // replaces them all.
        dropped.push_back(c.start);
        const bool onLine = std::all_of(dropped.begin(), dropped.end(), [&line](Tqn::Point2D p) {
            return std::fabs(Tqn::cross(line.direction(), p - line.start)) <= Tqn::kPointTolerance;
        });
        if (!onLine) {
            // On refusal the list is left as it was on entry.
            dropped.pop_back();
            return std::nullopt;
        }
        return line;
    }
    // The joined sweep must stay below a full turn, because an arc that ends at its own start is
    // no longer the open edge that was drawn. Two quarters of pi / 2 join to one arc of pi; two
    // halves of pi stay apart.
    if (before.isArc() && c.isArc() && Tqn::coincide(before.centre(), c.centre())
        && std::fabs(before.radius() - c.radius()) <= Tqn::kPointTolerance && (before.sweep < 0.0) == (c.sweep < 0.0)
        && std::fabs(before.sweep + c.sweep) < 2.0 * std::numbers::pi) {
        dropped.push_back(c.start);
        return Tqn::VariantCurve2D::arc(before.start, before.centre(), before.sweep + c.sweep);
    }
    return std::nullopt;
}

} // namespace

Tqn::Sketch withoutSplitPoints(const Tqn::Sketch& sketch)
{
    // The copy shares its contour objects with the input, so a contour that changes is replaced by
    // a new one further down and never edited in place.
    Tqn::Sketch merged = sketch;
    bool changed = false;
    for (Tqn::SketchContourPtr& contour : merged.contours) {
        if (!contour || contour->size() < 2)
            continue;
        const std::vector<Tqn::VariantCurve2D>& curves = contour->curve().curves();
        std::vector<Tqn::VariantCurve2D> kept;
        std::vector<Tqn::SketchContour::DisplayInfoPtr> infos;
        std::vector<Tqn::Point2D> dropped;
        for (size_t i = 0; i < curves.size(); ++i) {
            const Tqn::SketchContour::DisplayInfoPtr& info = contour->displayInfo(i);
            // Records are compared as objects: two curves drawn with different records stay apart
            // even on one straight line, since the merged edge can carry only one.
            if (!infos.empty() && infos.back() == info) {
                if (const std::optional<Tqn::VariantCurve2D> edge = sameEdge(kept.back(), curves[i], dropped)) {
                    // The merged curve takes the place of the last one kept, so a third run of the
                    // same edge is tested against the whole length so far.
                    kept.back() = *edge;
                    continue;
                }
            }
            // A new edge begins here, and points dropped from the one before must not be tested
            // against its line.
            dropped.clear();
            kept.push_back(curves[i]);
            infos.push_back(info);
        }
        if (kept.size() == curves.size())
            continue;
        auto edited = std::make_shared<Tqn::SketchContour>(*contour);
        edited->assign(Tqn::CompositeCurve2D::fromCurves(kept), std::move(infos));
        contour = std::move(edited);
        changed = true;
    }
    if (!changed)
        return sketch;
    // A dimension measured to a split point keeps the point.
    for (const Tqn::SketchFeaturePtr& feature : sketch.features) {
        // It is all or nothing: one feature that had its points before and loses them now brings
        // back the whole sketch. A feature whose points were missing already does not block the
        // merge.
        if (feature && sketch.testFeaturePoints(*feature) && !merged.testFeaturePoints(*feature))
            return sketch;
    }
    return merged;
}

} // namespace DrawingModule

namespace Tqn {

std::vector<Point2D> openEndPoints(const Sketch& sketch)
{
    const ClosedOutlines outlines = closedOutlines(sketch);
    std::vector<Point2D> ends = outlines.looseEnds;
    const auto add = [&ends](Point2D p) {
        // A point that coincides with one already listed is not added again, so an end shared by a
        // run and a cutout chain is reported once.
        if (std::none_of(ends.begin(), ends.end(), [p](Point2D q) { return coincide(p, q); }))
            ends.push_back(p);
    };
    for (const TracedChain& run : outlines.open) {
        const VariantCurve2D& first = run.chain.curves().front();
        // The middle of the first curve stands for the whole run, as the run's own ends may lie
        // right on the outline.
        if (onTheStone(outlines, first.pointAtStation(first.length() / 2.0))) {
            add(run.chain.curves().front().start);
            add(run.chain.curves().back().endPoint());
        }
    }
    // A sketch of the cutouts alone makes their ends meet only one another; an end that merely
    // touches a contour still counts as open.
    Sketch cutouts;
    cutouts.cutouts = sketch.cutouts;
    for (const Point2D p : cutouts.openEnds())
        add(p);
    return ends;
}

double minimumAreaAngle(std::span<const Point2D> hull)
{
    // This direction, straight up, stays when no edge is usable and gives the angle pi / 2.
    Point2D best { 0.0, 1.0 };
    double bestArea = std::numeric_limits<double>::infinity();
    // Only neighbours in the list form edges, so the ring must repeat its first point at the end
    // for the closing edge to be tried. Each edge measures all points, so the work grows with the
    // square of their number.
    for (size_t i = 0; i + 1 < hull.size(); ++i) {
        const Point2D edge = hull[i + 1] - hull[i];
        const double squared = edge.x * edge.x + edge.y * edge.y;
        // Edges of up to 0.001 in length are passed over, as dividing by so small a length gives
        // an unreliable direction.
        if (!(squared > DrawingModule::kMinimumEdgeSquared))
            continue;
        const double length = std::sqrt(squared);
        const Point2D d { edge.x / length, edge.y / length };
        double minAlong = std::numeric_limits<double>::infinity();
        double maxAlong = -minAlong;
        double minAcross = minAlong;
        double maxAcross = -minAlong;
        for (const Point2D& p : hull) {
            // The coordinates of the point along the edge and across it to the left. For the hull
            // (0, 0), (4, 0), (5, 2), (1, 2) the first edge gives 5 by 2, area 10, and the second
            // gives 14.4, so the first one wins.
            const double along = p.x * d.x + p.y * d.y;
            const double across = -p.x * d.y + p.y * d.x;
            minAlong = std::min(minAlong, along);
            maxAlong = std::max(maxAlong, along);
            minAcross = std::min(minAcross, across);
            maxAcross = std::max(maxAcross, across);
        }
        const double area = (maxAlong - minAlong) * (maxAcross - minAcross);
        if (area < bestArea) {
            bestArea = area;
            best = d;
        }
    }
    double angle = std::atan2(best.y, best.x);
    // The arc tangent runs from -pi to pi, so a downward edge comes as -pi / 2 and becomes 3 pi /
    // 2.
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    // A negative angle very close to zero rounds to exactly 2 pi in the addition, which lies
    // outside the half-open range; it is the direction 0.
    if (angle >= 2.0 * std::numbers::pi)
        angle = 0.0;
    return angle;
}

} // namespace Tqn

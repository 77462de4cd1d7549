/*
 * Finds out whether the drawing behind each production piece still holds that piece's geometry,
 * and words the warning when it does not. update() does the costly comparison and keeps one flag
 * per piece sketch beside a copy of the document; warningText() only looks these up, so its
 * answers are as old as the last update(). The comparison has three parts: the ends of open
 * chains, the piece's curves with their profiles, and its cutouts.
 */
#include "workshop/draw/model/ProductionPiecesWarnings.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <unordered_set>

#include "sketch/Distance2D.h"
#include "sketch/OverlapDifference.h"
#include "sketch/Tolerances.h"

namespace DrawingModule {

namespace {

constexpr double kPlacementTolerance = 1e-12;

// The context here must equal the one in the QT_TRANSLATE_NOOP marks, which only mark the literals
// for extraction; the lookup itself happens in this call at run time.
QString trWarnings(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProductionPiecesWarnings", text);
}

// The drawing of a piece, or -1 when it has none (or the document breaks its invariant).
int drawingOf(const DrawingData& document, size_t piece)
{
    const std::vector<int32_t>& toDrawing = *document.productionPieceToDrawingIndex;
    if (piece >= toDrawing.size())
        return -1;
    const int32_t d = toDrawing[piece];
    return d >= 0 && static_cast<size_t>(d) < document.drawings.size() ? d : -1;
}

// Two curves without a profile match, as null equals null; a curve with a profile never matches
// one without. Distinct profile objects match by id.
bool sameProfileId(const Tqn::ProfilePtr& a, const Tqn::ProfilePtr& b)
{
    if (a == b)
        return true;
    return a && b && a->id == b->id;
}

const Tqn::ProfilePtr& profileOf(const Tqn::SketchContour& contour, size_t curve)
{
    // The result is a reference, so the null profile for a curve without display info must outlive
    // the call.
    static const Tqn::ProfilePtr none;
    return curve < contour.displayInfos().size() ? contour.profile(curve) : none;
}

// a from the drawing, b from the piece.
bool samePlacementValue(double a, double b)
{
    // The tolerance is relative to the drawing's value, or absolute when that value is near zero
    // and cannot serve as a divisor. With a = 1000, b = 1000.0000000005 passes (5e-13), while a =
    // 1 and b = 1.00000000001 fails (1e-11).
    if (std::fabs(a) > kPlacementTolerance)
        return std::fabs(1.0 - b / a) <= kPlacementTolerance;
    return std::fabs(b) <= kPlacementTolerance;
}

bool samePlacement(const Tqn::Transformation2D& drawing, const Tqn::Transformation2D& piece)
{
    return samePlacementValue(drawing.m00, piece.m00) && samePlacementValue(drawing.m01, piece.m01)
        && samePlacementValue(drawing.m02, piece.m02) && samePlacementValue(drawing.m10, piece.m10)
        && samePlacementValue(drawing.m11, piece.m11) && samePlacementValue(drawing.m12, piece.m12);
}

bool nearDrawingContours(Tqn::Point2D p, const Tqn::Sketch& drawing)
{
    // Looks at the contours only, not at the cutouts; squared distances are compared with the
    // squared tolerance, so no root is taken.
    for (const Tqn::SketchContourPtr& contour : drawing.contours) {
        for (const Tqn::VariantCurve2D& curve : contour->curve().curves()) {
            if (Tqn::pointCurveDistanceSquared(p, curve) <= Tqn::kPointToleranceSquared)
                return true;
        }
    }
    return false;
}

} // namespace

void ProductionPiecesWarnings::update(const DrawingData& document, const RecomputeTest& recompute)
{
    const std::vector<Tqn::SketchList::Element>& pieces = document.productionPieces->elements;
    std::unordered_set<const Tqn::Sketch*> present;
    present.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Tqn::SketchPtr& sketch = pieces[i].sketch;
        if (!sketch)
            continue;
        // Noted before the drawing is looked up, so a piece that has lost its drawing still keeps
        // an entry made earlier.
        present.insert(sketch.get());
        const int d = drawingOf(document, i);
        if (d < 0)
            continue;
        const auto it = m_modified.find(sketch.get());
        // An empty test function means that existing results stand; calling it would throw, hence
        // the check before the call.
        if (it != m_modified.end() && !(recompute && recompute(d)))
            continue;
        const bool modified = isModified(*sketch, *document.drawings[static_cast<size_t>(d)]->sketch);
        m_modified[sketch.get()] = Entry { sketch, modified };
    }
    // Entries of sketches that left the document would keep them alive for nothing.
    for (auto it = m_modified.begin(); it != m_modified.end();) {
        if (present.count(it->first) == 0)
            it = m_modified.erase(it);
        else
            ++it;
    }
    m_document = document;
}

void ProductionPiecesWarnings::clear()
{
    m_document = DrawingData();
    m_modified.clear();
}

QString ProductionPiecesWarnings::warningText(int pieceIndex) const
{
    const std::vector<Tqn::SketchList::Element>& pieces = m_document.productionPieces->elements;
    if (pieceIndex < 0 || static_cast<size_t>(pieceIndex) >= pieces.size())
        return QString();
    const Tqn::SketchList::Element& piece = pieces[static_cast<size_t>(pieceIndex)];
    const QString pieceName = QString::fromStdString(piece.name);
    const int d = drawingOf(m_document, static_cast<size_t>(pieceIndex));
    if (d < 0)
        return trWarnings(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWarnings",
                              "No drawing related to production piece \"%1\"."))
            .arg(pieceName);
    const auto it = m_modified.find(piece.sketch.get());
    // A piece without an entry, such as one with a null sketch, counts as unmodified.
    if (it == m_modified.end() || !it->second.modified)
        return QString();
    const QString drawingName = QString::fromStdString(m_document.drawings[static_cast<size_t>(d)]->name);
    // Both names go in with one arg() call: with two chained calls, a drawing name containing "%2"
    // would itself be filled in.
    return trWarnings(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWarnings",
                          "Drawing \"%1\" has been modified after creating production piece \"%2\"."))
        .arg(drawingName, pieceName);
}

// The test runs one way, from the piece to the drawing: geometry that the drawing has and the
// piece lacks does not by itself make the piece modified.
bool ProductionPiecesWarnings::isModified(const Tqn::Sketch& piece, const Tqn::Sketch& drawing)
{
    for (const Tqn::SketchContourPtr& contour : piece.contours) {
        const Tqn::CompositeCurve2D& chain = contour->curve();
        // Only open chains have ends to test. Both ends must still lie on a contour of the
        // drawing, and a miss settles the answer before the overlap search.
        if (chain.isEmpty() || chain.isClosed())
            continue;
        if (!nearDrawingContours(chain.curves().front().start, drawing)
            || !nearDrawingContours(chain.curves().back().endPoint(), drawing))
            return true;
    }
    // Each piece curve, with the edge profile it carries, is looked for part by part.
    std::vector<Tqn::VariantCurve2D> curves;
    // Runs parallel to curves: the origin index handed to the callback below picks the profile of
    // the curve that a remaining part came from.
    std::vector<Tqn::ProfilePtr> profiles;
    for (const Tqn::SketchContourPtr& contour : piece.contours) {
        const std::vector<Tqn::VariantCurve2D>& own = contour->curve().curves();
        for (size_t i = 0; i < own.size(); ++i) {
            curves.push_back(own[i]);
            profiles.push_back(profileOf(*contour, i));
        }
    }
    // Counts the curves of contours and cutouts alike, the same two groups that curveFound
    // searches.
    size_t drawingCurves = 0;
    for (const Tqn::SketchContourPtr& contour : drawing.contours)
        drawingCurves += contour->curve().size();
    for (const Tqn::CutoutPtr& cutout : drawing.cutouts)
        for (const Tqn::SketchContour& contour : *cutout->contours)
            drawingCurves += contour.curve().size();
    const bool found = Tqn::coveredPartByPart(curves, drawingCurves,
        [&](const Tqn::VariantCurve2D& c, size_t origin, std::vector<Tqn::VariantCurve2D>& uncovered) {
            return curveFound(c, profiles[origin], drawing, uncovered);
        });
    return !found || !cutoutsPresent(piece.cutouts, drawing);
}

bool ProductionPiecesWarnings::curveFound(const Tqn::VariantCurve2D& c, const Tqn::ProfilePtr& profile,
    const Tqn::Sketch& drawing, std::vector<Tqn::VariantCurve2D>& uncovered)
{
    for (const Tqn::SketchContourPtr& contour : drawing.contours) {
        const std::vector<Tqn::VariantCurve2D>& curves = contour->curve().curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            // The profile is compared first, so a curve with another profile never adds parts to
            // uncovered. The search ends at the first overlap: for an edge from 0 to 10 and a
            // drawing curve from 0 to 4, the part from 4 to 10 is left to be looked for
            // separately.
            if (sameProfileId(profile, profileOf(*contour, i)) && Tqn::curveOverlap(c, curves[i], uncovered))
                return true;
        }
    }
    // A piece cut where a cutout lies across its edge has the opening's curves in its outline.
    for (const Tqn::CutoutPtr& cutout : drawing.cutouts) {
        for (const Tqn::SketchContour& contour : *cutout->contours) {
            const std::vector<Tqn::VariantCurve2D>& curves = contour.curve().curves();
            for (size_t i = 0; i < curves.size(); ++i) {
                // Cutout contours are stored in the cutout's own coordinates and must be moved to
                // their place in the drawing before they can be compared with c.
                if (sameProfileId(profile, profileOf(contour, i))
                    && Tqn::curveOverlap(c, curves[i].transformed(cutout->transformation), uncovered))
                    return true;
            }
        }
    }
    return false;
}

bool ProductionPiecesWarnings::cutoutsPresent(const std::vector<Tqn::CutoutPtr>& cutouts, const Tqn::Sketch& drawing)
{
    for (const Tqn::CutoutPtr& cutout : cutouts) {
        bool found = false;
        for (const Tqn::CutoutPtr& candidate : drawing.cutouts) {
            // Candidates are not used up by a match, so two equal cutouts of the piece may both be
            // found in one cutout of the drawing.
            if (candidate->info->id == cutout->info->id
                && samePlacement(candidate->transformation, cutout->transformation)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace DrawingModule

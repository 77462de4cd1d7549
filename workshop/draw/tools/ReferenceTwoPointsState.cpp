/*
 * Runs the two-reference move as four vertex picks followed by optional offsets and a commit. The
 * stage is not stored: it follows from which of the two references exist and whether their two
 * points differ. pickVertex chooses candidates by that stage, mousePress fills in the next point,
 * and mouseMove recomputes the preview for the hovered vertex. setPreview turns references and
 * offset into m_matrix, the one move that both paint and commit read, so the result on commit is
 * the last move computed. The sketch itself stays unmodified until commit hands an edited copy to
 * the widget.
 */
#include "workshop/draw/tools/ReferenceTwoPointsState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <cmath>
#include <utility>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/ContourFilter.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// |w·d| at least this: the label runs with the target direction (or against it).
constexpr double kAlongLabelCosine = 0.999999999999;
// The reference marks, in pixels: half the cross and the arrow head's length unit.
constexpr double kReferenceCrossPixels = 6.0;
// Scales the arrow head in paintReference: its tails lie two of these units behind the tip and one
// to each side, so 12 and 6 pixels.
constexpr double kReferenceHeadPixels = 6.0;
// The selection's reference is drawn lighter once the target's is there.
constexpr int kSourceReferenceRed = 180;
constexpr int kSourceReferenceGreen = 200;
constexpr int kSourceReferenceBlue = 255;

// The context string here has to match the one in the QT_TRANSLATE_NOOP calls below; with a
// different context the lookup would miss and Qt would return the source text.
QString referenceText(const char* text)
{
    return QCoreApplication::translate("Reference2PointsState", text);
}

// Tells an origin-only reference from a finished one. pickVertex refuses a second point at or
// below the same tolerance, so a direction it lets through makes the reference complete by this
// test too.
bool isCompleteReference(const std::optional<TwoPointReference>& reference)
{
    return reference && Tqn::distanceSquared(reference->origin, reference->toward) > kReferencePointToleranceSquared;
}

// Every vertex of the contour: the first curve's start and each curve's end.
template <typename Visit> void forEachContourVertex(const Tqn::SketchContour& contour, Visit&& visit)
{
    // A contour of three curves gives four visits. If it is closed, its start point comes twice,
    // which does not matter to a nearest-vertex search; an empty contour gives none.
    const auto& curves = contour.curve().curves();
    if (curves.empty())
        return;
    visit(curves.front().start);
    for (const Tqn::VariantCurve2D& c : curves)
        visit(c.endPoint());
}

} // namespace

// Takes the selected pieces and cutout contours once; pickVertex, paint and commit all work from
// these or from the same selection. Without a sketch both lists stay empty and the centre keeps
// its default.
Reference2PointsState::Reference2PointsState(DrawingModuleState& previous, QString toolName, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_confirm(std::move(confirm))
{
    // The drawing does not change while the tool runs: what moves is taken once.
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    // One box is passed to both extractions, and the centre is set only when it ends up non-empty.
    Tqn::BoundingBox2D box;
    m_pieces = Tqn::extractSelectedContours(*s, drawingWidget()->contourSelection(), &box);
    m_cutoutContours = Tqn::extractSelectedCutoutContours(*s, drawingWidget()->cutoutSelection(), &box);
    if (!box.isEmpty())
        m_centre = box.centre();
}

void Reference2PointsState::enter()
{
    showInstruction(instructionBullet()
        + referenceText(QT_TRANSLATE_NOOP("Reference2PointsState", "Pick the selection's origin.")));
}

// Reports the move only while it is visible. Hiding the preview leaves m_matrix as it was, so
// transformation() and a commit still use the last move when this returns none.
std::optional<Tqn::Transformation2D> Reference2PointsState::previewTransformation() const
{
    if (!m_previewShown)
        return std::nullopt;
    return m_matrix;
}

Tqn::Point2D Reference2PointsState::offsetVector() const
{
    if (!m_targetReference)
        return {};
    const std::optional<Tqn::Point2D> d = referenceDirection(*m_targetReference);
    if (!d)
        return {};
    // The offsets are kept as two signed numbers in the target's own frame and turned into sketch
    // coordinates here: with m_along 3 and m_across -2 the result is three units along d and two
    // against its perpendicular.
    return *d * m_along + Tqn::perpendicular(*d) * m_across;
}

// Changes one of the two offsets and keeps the other, then rebuilds the move. A missing target, a
// target without direction or a distance that is not finite leaves everything as it was.
void Reference2PointsState::applyOffset(double distance, Tqn::Point2D w)
{
    if (!m_targetReference || !std::isfinite(distance))
        return;
    const std::optional<Tqn::Point2D> d = referenceDirection(*m_targetReference);
    if (!d)
        return;
    // Both are expected to be unit vectors, so the dot product is the cosine between them. The
    // labels are made with d and its perpendicular, giving about 1 or 0; rounding is why the limit
    // lies just below 1. A distance of 5 with w opposite to d gives -1 and is stored as m_along =
    // -5.
    const double along = Tqn::dot(w, *d);
    if (std::fabs(along) >= kAlongLabelCosine)
        m_along = along > 0.0 ? distance : -distance;
    else
        m_across = Tqn::dot(w, Tqn::perpendicular(*d)) > 0.0 ? distance : -distance;
    // The offset must be stored before this call, because offsetVector reads both members afresh.
    setPreview(m_targetReference, offsetVector());
    view->update();
}

// Computes m_matrix and shows it, but does not repaint; the callers request the update themselves.
void Reference2PointsState::setPreview(const std::optional<TwoPointReference>& target, Tqn::Point2D offset)
{
    std::optional<Tqn::Transformation2D> move;
    if (m_selectionReference && target)
        move = referenceTransformation(*m_selectionReference, *target, offset);
    // A reference without a direction places nothing: the selection stays where it is.
    m_matrix = move ? *move : Tqn::Transformation2D::identity();
    m_previewShown = true;
}

// Finds the nearest vertex for the current stage. The comparison is strict, so a vertex exactly at
// the tolerance is not taken and of two equally near ones the first visited wins.
std::optional<Tqn::Point2D> Reference2PointsState::pickVertex(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    // Still true after the first click, since the reference then holds one point twice; the
    // direction is therefore also picked on the selection.
    const bool onSelection = !isCompleteReference(m_selectionReference);
    double best = pickToleranceSquared();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        const double d = Tqn::distanceSquared(v, p);
        if (d < best) {
            best = d;
            found = v;
        }
    };
    if (onSelection) {
        for (const Tqn::SketchContourPtr& piece : m_pieces)
            forEachContourVertex(*piece, consider);
        for (const Tqn::SketchContourPtr& contour : m_cutoutContours)
            forEachContourVertex(*contour, consider);
    }
    else {
        // Selected contours are not left out here, so the target may use vertices of the selection
        // at its unmoved place.
        for (const Tqn::SketchContourPtr& contour : s->contours)
            forEachContourVertex(*contour, consider);
    }
    if (!found)
        return std::nullopt;
    // The point being completed cannot be its own direction.
    if (m_targetReference) {
        // This is tested after the search, on the winner only: when the nearest vertex is the
        // origin, the result is none even if another vertex lies within reach.
        if (Tqn::distanceSquared(*found, m_targetReference->origin) <= kReferencePointToleranceSquared)
            return std::nullopt;
    }
    else if (m_selectionReference && onSelection
        && Tqn::distanceSquared(*found, m_selectionReference->origin) <= kReferencePointToleranceSquared)
        return std::nullopt;
    return found;
}

// Advances the tool by one pick. The labels are asked first, because once the target is complete
// any click they do not take would commit the move.
std::unique_ptr<Tqn::Shapes2DWidget::State> Reference2PointsState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (dimensionLabels().mousePress(position)) {
        view->update();
        return nullptr;
    }
    // Once the target is complete a click anywhere confirms.
    if (isCompleteReference(m_targetReference))
        return onEnter();
    const std::optional<Tqn::Point2D> p = pickVertex(position);
    if (!p)
        return nullptr;
    if (!m_selectionReference) {
        // Storing the same point twice marks the reference as origin only, which
        // isCompleteReference reads as unfinished until the next pick sets toward.
        m_selectionReference = TwoPointReference { *p, *p };
        showInstruction(instructionBullet()
            + referenceText(QT_TRANSLATE_NOOP("Reference2PointsState", "Pick the selection's direction.")));
    }
    else if (!isCompleteReference(m_selectionReference)) {
        m_selectionReference->toward = *p;
        showInstruction(
            instructionBullet() + referenceText(QT_TRANSLATE_NOOP("Reference2PointsState", "Pick the target origin.")));
    }
    else if (!m_targetReference) {
        m_targetReference = TwoPointReference { *p, *p };
        showInstruction(instructionBullet()
            + referenceText(QT_TRANSLATE_NOOP("Reference2PointsState", "Pick the target direction.")));
    }
    else {
        m_targetReference->toward = *p;
        setPreview(m_targetReference, offsetVector());
        showInstruction(instructionBullet()
            + referenceText(QT_TRANSLATE_NOOP("Reference2PointsState", "Enter offsets or click anywhere to confirm.")));
        if (const std::optional<Tqn::Point2D> d = referenceDirection(*m_targetReference)) {
            // Added once per run, as a later click with a complete target leaves through onEnter.
            // applyOffset uses the direction given here to tell the along label from the across
            // label.
            dimensionLabels().add(std::make_unique<InputOffset>(this, *d));
            dimensionLabels().add(std::make_unique<InputOffset>(this, Tqn::perpendicular(*d)));
        }
        view->update();
    }
    (void)mouseMove(position, modifiers);
    return nullptr;
}

// Updates cursor and preview for the stage reached; mousePress also calls it, so that a pick takes
// effect without waiting for the pointer to move.
std::unique_ptr<Tqn::Shapes2DWidget::State> Reference2PointsState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (dimensionLabels().mouseMove(position))
        return nullptr;
    // From here on the move depends on the offsets alone, so pointer movement must not recompute
    // it.
    if (isCompleteReference(m_targetReference)) {
        view->setCursor(Qt::ArrowCursor);
        return nullptr;
    }
    const std::optional<Tqn::Point2D> p = pickVertex(position);
    view->setCursor(p ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // While the target direction is open, the hovered vertex stands in for it with no offset.
    // Without a hovered vertex control falls through to the last branch, which hides the preview.
    if (m_targetReference && p)
        setPreview(TwoPointReference { m_targetReference->origin, *p }, {});
    else if (!isCompleteReference(m_selectionReference)) {
        // Before the selection's reference is complete there is no move yet, so the selection is
        // shown in place.
        m_matrix = Tqn::Transformation2D::identity();
        m_previewShown = true;
    }
    else if (p) {
        // Onto the hovered vertex without turning: the selection's own direction as target.
        const Tqn::Point2D u = *referenceDirection(*m_selectionReference);
        setPreview(TwoPointReference { *p, *p + u }, {});
    }
    else
        m_previewShown = false;
    view->update();
    return nullptr;
}

// Commits before asking for the next state, so the continuation runs after the edit was handed
// over. Without a continuation it returns null.
std::unique_ptr<Tqn::Shapes2DWidget::State> Reference2PointsState::onEnter()
{
    commit();
    return m_confirm ? m_confirm() : nullptr;
}

// Builds the edited sketch on a copy and submits contours, cutouts and texts in a single
// commitSketch call.
void Reference2PointsState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return;
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Transformation2D move = m_matrix;
    Tqn::Sketch copy = *current;
    // Taken by value and handed back in the edit below, so what was selected before the move is
    // passed on as the selection after it.
    const Tqn::NestedSelection<1> cutouts = widget.cutoutSelection();
    const Tqn::NestedSelection<1> features = widget.featureSelection();
    moveSelectedCutouts(copy, cutouts, move);
    // Reads the unchanged sketch, not the copy, together with the pieces extracted at the start;
    // the contour list it returns then replaces the copy's list whole.
    MovedContours moved = moveSelectedContours(*current, widget.contourSelection(), m_pieces, move);
    copy.contours = std::move(moved.contours);
    // Texts move with the selection; dimensions stay, and go when their geometry went.
    for (size_t k = 0; k < copy.features.size(); ++k) {
        if (features.get(static_cast<int32_t>(k)) && copy.features[k]
            && copy.features[k]->kind() == Tqn::SketchFeature::Text)
            copy.features[k] = std::make_shared<Tqn::SketchFeature>(copy.features[k]->transformed(move));
    }
    SketchCommit edit = SketchCommit::edit(std::move(copy), std::move(moved.listed), true);
    edit.contours = std::move(moved.selection);
    edit.cutouts = cutouts;
    edit.features = features;
    widget.commitSketch(std::move(edit));
}

bool Reference2PointsState::onEscape(std::unique_ptr<State>& next)
{
    (void)next;
    return false;
}

// The pieces and the picked points belong to the sketch the tool started on and would not fit
// another one.
bool Reference2PointsState::endsOnDrawingChange() const
{
    return true;
}

bool Reference2PointsState::paintsPlain() const
{
    return false;
}

// Follows the same switch as pickVertex: with the selection's reference incomplete every element
// is excluded, afterwards only elements with some selection state.
bool Reference2PointsState::isElementExcluded(int32_t contour, int32_t element) const
{
    if (!isCompleteReference(m_selectionReference))
        return true;
    return elementSelection(contour, element) != 0;
}

bool Reference2PointsState::isCutoutExcluded(int32_t cutout) const
{
    if (!isCompleteReference(m_selectionReference))
        return true;
    return drawingWidget()->cutoutSelection().get(cutout);
}

// Does not depend on the stage: selected features are excluded from the start.
bool Reference2PointsState::isFeatureExcluded(int32_t feature) const
{
    return drawingWidget()->featureSelection().get(feature);
}

bool Reference2PointsState::showsCutoutVertices(int32_t cutout) const
{
    (void)cutout;
    return false;
}

void Reference2PointsState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    if (m_previewShown) {
        painter.save();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Tqn::QtSketchPaintTarget target(painter);
        // The product applies the move first and the view second, so the pieces are drawn moved
        // without changing their contours.
        Tqn::SketchPainter sketchPainter(target, view->transform() * m_matrix);
        const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
        for (const Tqn::SketchContourPtr& piece : m_pieces) {
            paintContourCurves(sketchPainter, *piece, selected);
            if (piece->size() > 0)
                paintContourVertices(sketchPainter, *piece, selected, kMarkFirstPoint | kMarkLastPoint);
        }
        for (const Tqn::SketchContourPtr& contour : m_cutoutContours) {
            paintContourCurves(sketchPainter, *contour, selected);
            if (contour->size() > 0)
                paintContourVertices(sketchPainter, *contour, selected, kMarkFirstPoint | kMarkLastPoint);
        }
        // Texts are moved by transformed(m_matrix) below, so the painter must go back to the plain
        // view transformation; otherwise the move would act on them twice.
        sketchPainter.setTransformation(view->transform());
        Tqn::setPreviewPen(sketchPainter, 1.0);
        for (size_t k = 0; k < s->features.size(); ++k) {
            const Tqn::SketchFeaturePtr& f = s->features[k];
            if (f && f->kind() == Tqn::SketchFeature::Text
                && drawingWidget()->featureSelection().get(static_cast<int32_t>(k)))
                sketchPainter.paintFeature(f->transformed(m_matrix), Tqn::Transformation2D::identity());
        }
        painter.restore();
    }
    if (m_selectionReference) {
        const QPen previous = painter.pen();
        QPen pen = Tqn::previewPen(Tqn::PreviewPen::PickedReference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        // With a target present it gets the normal pen and the selection's reference the lighter
        // colour; until then the selection's reference is drawn with the normal pen.
        if (m_targetReference) {
            paintReference(painter, *m_targetReference);
            pen.setColor(QColor(kSourceReferenceRed, kSourceReferenceGreen, kSourceReferenceBlue));
            painter.setPen(pen);
        }
        paintReference(painter, *m_selectionReference);
        painter.setPen(previous);
    }
    dimensionLabels().paint(painter, view->transform());
}

// Converts the points to widget coordinates first, so cross and arrow head keep their pixel size
// at every zoom. An origin-only reference is drawn as the cross alone.
void Reference2PointsState::paintReference(QPainter& painter, const TwoPointReference& reference) const
{
    const Tqn::Transformation2D& t = view->transform();
    const Tqn::Point2D o = t.apply(reference.origin);
    const double h = kReferenceCrossPixels;
    painter.drawLine(QPointF(o.x - h, o.y - h), QPointF(o.x + h, o.y + h));
    painter.drawLine(QPointF(o.x - h, o.y + h), QPointF(o.x + h, o.y - h));
    if (!isCompleteReference(reference))
        return;
    const Tqn::Point2D e = t.apply(reference.toward);
    const Tqn::Point2D n = Tqn::normalized(e - o);
    // A unit vector has squared length 1, so a value below 0.5 means the two points gave no usable
    // direction on screen.
    if (n.lengthSquared() < 0.5)
        return;
    const Tqn::Point2D side = Tqn::perpendicular(n);
    painter.drawLine(QPointF(o.x, o.y), QPointF(e.x, e.y));
    for (const double sign : { 1.0, -1.0 }) {
        // For an arrow from (0, 0) to (100, 0), n is (1, 0) and the two tails lie at (88, 6) and
        // (88, -6).
        const Tqn::Point2D tail = e - (n * 2.0 + side * sign) * kReferenceHeadPixels;
        painter.drawLine(QPointF(tail.x, tail.y), QPointF(e.x, e.y));
    }
}

void installReferenceTwoPointsTool(ToolSet& tools)
{
    // The launching rule checks the selection and names the tool.
    tools.makeReference2Points = [](DrawingModuleState& current, const QString& toolName, ToolContinuation finish) {
        // The continuation passed as finish becomes m_confirm, which onEnter calls after the
        // commit.
        return ToolStatePtr(std::make_unique<Reference2PointsState>(current, toolName, std::move(finish)));
    };
}

} // namespace DrawingModule

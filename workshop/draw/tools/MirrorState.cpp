/*
 * Runs a two-press tool that reflects the selection across a line through two contour vertices.
 * The constructor gathers the selected contours once into m_sources, while selected cutouts are
 * looked up again in the widget's selection on painting and committing. Whether m_second is set
 * tells the stage: mouse moves first track m_first, then m_second, both found by pickVertex().
 * reflectionAcross() turns the pair into the matrix that paint() uses for the preview and mirror()
 * for the commit, so the copies land where they were shown. The second press commits before it
 * asks m_confirm for the next state.
 */
#include "workshop/draw/tools/MirrorState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>

#include <cmath>
#include <utility>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Closer than this (squared), two points are one and give no reflection line.
constexpr double kMirrorPointToleranceSquared = 1e-6;
constexpr double kMirrorCrossPixels = 12.0;

// The context has to equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// the English text is shown.
QString mirrorText(const char* text)
{
    return QCoreApplication::translate("MirrorState", text);
}

} // namespace

// Fills the linear part from the line's unit direction u; for a line at angle t the entries are
// cos 2t and sin 2t. For (0, 1) and (1, 1), u is (1, 0), the linear part flips y and the shift
// becomes (0, 2), so (3, 0) goes to (3, 2).
Tqn::Transformation2D reflectionAcross(Tqn::Point2D first, Tqn::Point2D second)
{
    const Tqn::Point2D u = Tqn::normalized(second - first);
    Tqn::Transformation2D r;
    r.m00 = u.x * u.x - u.y * u.y;
    r.m01 = 2.0 * u.x * u.y;
    r.m10 = r.m01;
    r.m11 = -r.m00;
    // Points on the line must stay put, so the shift is whatever the linear part alone moved the
    // first point by.
    const Tqn::Point2D moved = r.applyVector(first);
    r.m02 = first.x - moved.x;
    r.m12 = first.y - moved.y;
    return r;
}

MirrorState::MirrorState(DrawingModuleState& previous, QString toolName, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_confirm(std::move(confirm))
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    const Tqn::NestedSelection<2>& selection = drawingWidget()->contourSelection();
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        // A partly selected contour gives one new contour for each run of selected elements; a
        // wholly selected one is shared by pointer, not copied.
        if (selection.hasPartExceptions(ci)) {
            for (Tqn::SketchContour& run :
                s->contours[c]->filterChains([&selection, ci](int32_t e) { return selection.getPart(ci, e); }))
                m_sources.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
        }
        else if (selection.itemFlag(ci))
            m_sources.push_back(s->contours[c]);
    }
}

void MirrorState::enter()
{
    showInstruction(instructionBullet()
        + mirrorText(QT_TRANSLATE_NOOP("MirrorState", "Pick the first point of the reflection line.")));
}

std::optional<Tqn::Point2D> MirrorState::pickVertex(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    double best = pickToleranceSquared();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        // In the second stage a vertex lying on the first point is passed over, so a successful
        // second pick always gives the line a direction.
        if (m_second && Tqn::distanceSquared(v, *m_first) <= kMirrorPointToleranceSquared)
            return;
        const double d = Tqn::distanceSquared(v, p);
        // The limit shrinks to the nearest vertex so far; of two equally near ones the later wins.
        if (d <= best) {
            best = d;
            found = v;
        }
    };
    for (const Tqn::SketchContourPtr& contour : s->contours) {
        const auto& curves = contour->curve().curves();
        if (curves.empty())
            continue;
        consider(curves.front().start);
        for (const Tqn::VariantCurve2D& c : curves)
            consider(c.endPoint());
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> MirrorState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const std::optional<Tqn::Point2D> v = pickVertex(position);
    view->setCursor(v ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Before the first press m_first follows the pointer and may be empty. Afterwards m_second
    // falls back to m_first when no vertex is in reach, which makes the distance zero and hides
    // the preview in paint().
    if (!m_second)
        m_first = v;
    else
        m_second = v ? *v : *m_first;
    view->update();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> MirrorState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    const std::optional<Tqn::Point2D> v = pickVertex(position);
    if (!v)
        return nullptr;
    if (!m_second) {
        m_first = v;
        // Setting m_second is what starts the second stage.
        m_second = v;
        showInstruction(instructionBullet()
            + mirrorText(QT_TRANSLATE_NOOP("MirrorState", "Pick the second point of the reflection line to confirm.")));
        (void)mouseMove(position, modifiers);
        return nullptr;
    }
    m_second = v;
    mirror();
    return m_confirm ? m_confirm() : nullptr;
}

void MirrorState::mirror()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr || !m_first || !m_second
        || Tqn::distanceSquared(*m_first, *m_second) <= kMirrorPointToleranceSquared)
        return;
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Transformation2D r = reflectionAcross(*m_first, *m_second);
    Tqn::Sketch copy = *current;
    Tqn::NestedSelection<1>& cutouts = widget.cutoutSelection();
    // The bound is the old sketch's count, so appended copies are not visited. With three cutouts
    // and number 1 selected, the copy becomes number 3 and the selection flag moves from 1 to 3.
    for (size_t k = 0; k < current->cutouts.size(); ++k) {
        const auto ki = static_cast<int32_t>(k);
        if (!cutouts.get(ki))
            continue;
        cutouts.set(false, ki);
        cutouts.set(true, static_cast<int32_t>(copy.cutouts.size()));
        // The copied sketch still points to the same cutouts, so the mirrored one has to be a new
        // object.
        auto mirrored = std::make_shared<Tqn::Cutout>(*current->cutouts[k]);
        // The cutout's own placement applies first, then the reflection.
        mirrored->transformation = r * mirrored->transformation;
        copy.cutouts.push_back(std::move(mirrored));
    }
    Tqn::NestedSelection<2> added;
    Tqn::Sketch::ElementList listed;
    for (const Tqn::SketchContourPtr& source : m_sources) {
        const size_t index = copy.contours.size();
        added.setItem(true, static_cast<int32_t>(index));
        // Each element of an appended contour is listed under that contour's new index for the
        // commit.
        for (size_t e = 0; e < source->size(); ++e)
            listed[index].insert(e);
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(source->transformed(r)));
    }
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.contours = added;
    widget.commitSketch(std::move(edit));
}

void MirrorState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_first) {
        const Tqn::Point2D c = view->transform().apply(*m_first);
        const double h = kMirrorCrossPixels / 2.0;
        painter.setPen(Tqn::previewPen(Tqn::PreviewPen::PickedReference));
        painter.drawLine(QPointF(c.x - h, c.y - h), QPointF(c.x + h, c.y + h));
        painter.drawLine(QPointF(c.x - h, c.y + h), QPointF(c.x + h, c.y - h));
    }
    const Tqn::Sketch* s = sketch();
    if (s != nullptr && m_first && m_second
        && Tqn::distanceSquared(*m_first, *m_second) > kMirrorPointToleranceSquared) {
        const Tqn::Transformation2D r = reflectionAcross(*m_first, *m_second);
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view->transform() * r);
        const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
        for (const Tqn::SketchContourPtr& source : m_sources) {
            paintContourCurves(sketchPainter, *source, selected);
            if (source->size() > 0)
                paintContourVertices(sketchPainter, *source, selected, kMarkFirstPoint | kMarkLastPoint);
        }
        for (size_t k = 0; k < s->cutouts.size(); ++k) {
            if (!drawingWidget()->cutoutSelection().get(static_cast<int32_t>(k)))
                continue;
            sketchPainter.setTransformation(view->transform() * r * s->cutouts[k]->transformation);
            for (const Tqn::SketchContour& contour : *s->cutouts[k]->contours)
                paintContourCurves(sketchPainter, contour, selected);
        }
        const Tqn::Point2D a = view->transform().apply(*m_first);
        const Tqn::Point2D b = view->transform().apply(*m_second);
        // Width plus height is at least the widget's diagonal, so the guide runs past its edges on
        // both sides of points in view.
        const Tqn::Point2D d = Tqn::normalized(b - a) * static_cast<double>(view->width() + view->height());
        painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Guide));
        painter.drawLine(QPointF(a.x - d.x, a.y - d.y), QPointF(b.x + d.x, b.y + d.y));
    }
    painter.restore();
}

} // namespace DrawingModule

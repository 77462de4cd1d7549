/*
 * Gives a canvas tool its default behaviour: it reaches the current sketch and the selections
 * through the editor widget, and it paints in a fixed order, the host's hooks first and the
 * drawing layer on top. The layer is handed a key that gathers the sketch, the selections, the
 * display settings and the answers of the virtual exclusion queries, so a derived tool changes the
 * picture by overriding those queries. Selection changes are written into the widget's own
 * selection objects and then announced through onSelectionChanged.
 */
#include "workshop/draw/editor/DrawingModuleState.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/InstructionBarWidget.h"

namespace DrawingModule {

namespace {

constexpr double kPickPixels = 7.5;

} // namespace

QString instructionBullet()
{
    return QStringLiteral("- ");
}

// ---- the state ----

DrawingModuleState::DrawingModuleState(State& current, DrawingWidget* widget)
    : State(widget->canvas())
    , m_widget(widget)
{
    // The canvas is the widget's, whose current state this is.
    (void)current;
    // The callback runs after a label edit, not during construction, so the virtual labelEdited
    // reaches the derived tool's override. The repaint comes second, so that it shows what the
    // override changed.
    m_labels = std::make_unique<Tqn::InputDimensionSet>(view, [this] {
        labelEdited();
        view->update();
    });
}

// Takes over just the canvas and the editor widget. The new tool starts with its own label set and
// with a grid size of 0 until setGridSize is called.
DrawingModuleState::DrawingModuleState(DrawingModuleState& previous, QString toolName)
    : State(previous.view)
    , m_widget(previous.m_widget)
    , m_toolName(std::move(toolName))
{
    m_labels = std::make_unique<Tqn::InputDimensionSet>(view, [this] {
        labelEdited();
        view->update();
    });
}

DrawingModuleState::~DrawingModuleState() = default;

const Tqn::Sketch* DrawingModuleState::sketch() const
{
    return m_widget->currentSketch();
}

Tqn::BoundingBox2D DrawingModuleState::contentBounds() const
{
    // The shared handle keeps the sketch alive while it is measured, and it is also what the layer
    // uses to recognise a sketch it has already measured.
    const std::shared_ptr<const Tqn::Sketch> s = m_widget->currentSketchHandle();
    if (!s)
        return {};
    // Every pan step and zoom asks: measured once per sketch object.
    return m_widget->drawingLayer().contentBounds(s, [&s] {
        const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(*s, Tqn::Transformation2D::identity());
        // An empty rectangle gives the same default box as a missing sketch, so callers have one
        // case to handle.
        return r.isEmpty() ? Tqn::BoundingBox2D() : Tqn::BoundingBox2D { r.x1, r.y1, r.x2, r.y2 };
    });
}

void DrawingModuleState::setGridSize(double step)
{
    m_gridSize = step;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawingModuleState::onEnter()
{
    return nullptr;
}

bool DrawingModuleState::onEscape(std::unique_ptr<State>& next)
{
    (void)next;
    return false;
}

bool DrawingModuleState::endsOnDrawingChange() const
{
    return true;
}

bool DrawingModuleState::paintsPlain() const
{
    // Asked again for each layer key, so a change of Alt shows with the next paint and not before
    // it.
    return (QApplication::keyboardModifiers() & Qt::AltModifier) != 0;
}

// The default excludes nothing. An override is called for each curve of each contour whenever a
// layer key is built, which happens on every paint, so it should stay cheap.
bool DrawingModuleState::isElementExcluded(int32_t contour, int32_t element) const
{
    (void)contour;
    (void)element;
    return false;
}

bool DrawingModuleState::isCutoutExcluded(int32_t cutout) const
{
    (void)cutout;
    return false;
}

bool DrawingModuleState::isFeatureExcluded(int32_t feature) const
{
    (void)feature;
    return false;
}

bool DrawingModuleState::showsCutoutVertices(int32_t cutout) const
{
    (void)cutout;
    return false;
}

void DrawingModuleState::labelEdited() { }

void DrawingModuleState::paint(QPainter& painter)
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The host's measurement data lies under the drawing and follows settings of the host's
    // own, so it is painted live each frame and never kept in the drawing's picture.
    if (m_widget->paintHook()) {
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view->transform(), 1.0);
        m_widget->paintHook()(sketchPainter);
    }
    if (m_widget->canvasPaintHook())
        m_widget->canvasPaintHook()(painter, view->transform());
    // The key is built anew for each frame, so a changed selection, tool answer or setting reaches
    // the layer without a separate notice.
    m_widget->drawingLayer().paint(painter, view->drawingArea(), view->transform(), drawingLayerKey());
}

DrawingLayerKey DrawingModuleState::drawingLayerKey() const
{
    DrawingLayerKey key;
    key.sketch = m_widget->currentSketchHandle();
    // Without a sketch the other fields keep their defaults, and the tool's queries are not
    // called.
    if (!key.sketch)
        return key;
    const Tqn::Sketch& s = *key.sketch;
    key.contours = m_widget->contourSelection();
    key.cutouts = m_widget->cutoutSelection();
    key.features = m_widget->featureSelection();
    key.plain = paintsPlain();
    key.dimensionColour = m_widget->dimensionColor().rgba();
    key.generation = m_widget->displayGeneration();
    key.font = view->font();
    DrawingLayerKey::ToolLooks& looks = key.toolLooks;
    // The answers are appended contour after contour without separators. With contours of 4 and 3
    // curves the list has 7 entries, and element 2 of contour 1 is entry 4 + 2 = 6.
    for (size_t c = 0; c < s.contours.size(); ++c) {
        const size_t n = s.contours[c]->curve().curves().size();
        for (size_t e = 0; e < n; ++e)
            looks.elementExcluded.push_back(isElementExcluded(static_cast<int32_t>(c), static_cast<int32_t>(e)));
    }
    // Both cutout lists grow in step, so entry j of each belongs to cutout j.
    for (size_t j = 0; j < s.cutouts.size(); ++j) {
        looks.cutoutExcluded.push_back(isCutoutExcluded(static_cast<int32_t>(j)));
        looks.cutoutVertices.push_back(showsCutoutVertices(static_cast<int32_t>(j)));
    }
    for (size_t k = 0; k < s.features.size(); ++k)
        looks.featureExcluded.push_back(isFeatureExcluded(static_cast<int32_t>(k)));
    return key;
}

// ---- instructions and selection ----

void DrawingModuleState::showInstruction(const QString& text, std::unique_ptr<QWidget> input)
{
    InstructionBarWidget* bar = m_widget->instructionBar();
    // The input is passed on even when it is null, so a message without an input does not skip
    // this call.
    bar->setInputWidget(std::move(input));
    bar->showInstruction(InstructionBarWidget::Instruction, m_toolName, QString(), text);
}

void DrawingModuleState::showWarning(const QString& text, std::unique_ptr<QWidget> input)
{
    InstructionBarWidget* bar = m_widget->instructionBar();
    bar->setInputWidget(std::move(input));
    bar->showInstruction(InstructionBarWidget::Error, m_toolName, QString(), text);
}

int32_t DrawingModuleState::elementSelection(int32_t contour, int32_t element) const
{
    return m_widget->contourSelection().getPart(contour, element) ? 1 : 0;
}

void DrawingModuleState::toggleElementSelection(int32_t contour, int32_t element)
{
    Tqn::NestedSelection<2>& selection = m_widget->contourSelection();
    // The new state is the opposite of the stored one, so two calls in a row restore the
    // selection. The widget is told after the change, when it can read the new state.
    selection.setPart(!selection.getPart(contour, element), contour, element);
    m_widget->onSelectionChanged();
}

void DrawingModuleState::clearSelection()
{
    // The three selections are reset before the single notification, so listeners do not see a
    // half-cleared state.
    m_widget->contourSelection().reset(false);
    m_widget->cutoutSelection().reset(false);
    m_widget->featureSelection().reset(false);
    m_widget->onSelectionChanged();
}

void DrawingModuleState::setSelection(const Tqn::NestedSelection<2>& contours, const Tqn::NestedSelection<1>& cutouts,
    const Tqn::NestedSelection<1>& features)
{
    m_widget->contourSelection() = contours;
    m_widget->cutoutSelection() = cutouts;
    m_widget->featureSelection() = features;
    m_widget->onSelectionChanged();
}

double DrawingModuleState::pickToleranceSquared() const
{
    const Tqn::Transformation2D& t = view->transform();
    // The length of the matrix's first row is the zoom factor, and a rotation does not alter it.
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    // Dividing by the zoom keeps the reach constant on screen: at zoom 2 it is 3.75 world units,
    // which gives 14.0625 squared. A zoom of 0 counts as 1, which avoids a division by zero and
    // gives 56.25.
    const double reach = kPickPixels / (s > 0.0 ? s : 1.0);
    return reach * reach;
}

} // namespace DrawingModule

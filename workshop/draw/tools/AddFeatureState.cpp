/*
 * Passes the editor's mouse, paint and Escape events to one controller, along with the view's
 * current transform. A finished feature comes back through the callback bound in the constructor,
 * goes into a copy of the sketch that is committed, and the controller continues on the sketch
 * answered. The instruction bar is refreshed after a used press and after an Escape that dropped
 * picks.
 */
#include "workshop/draw/tools/AddFeatureState.h"

#include <QtGui/QPainter>

#include <utility>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"

namespace DrawingModule {

AddFeatureState::AddFeatureState(
    DrawingModuleState& previous, QString toolName, const AddFeatureControllerCreator& creator)
    : DrawingModuleState(previous, std::move(toolName))
{
    // The return type is spelled out because a deduced one would be a copy, and the callback's
    // reference would dangle.
    m_controller = creator(
        *sketch(), [this](const Tqn::SketchFeature& feature) -> const Tqn::Sketch& { return addFeature(feature); });
    // Runs after the creator, which may still take its first picks from the selection.
    clearSelection();
}

AddFeatureState::~AddFeatureState() = default;

const Tqn::Sketch& AddFeatureState::addFeature(const Tqn::SketchFeature& feature)
{
    Tqn::Sketch copy = *sketch();
    copy.features.push_back(std::make_shared<Tqn::SketchFeature>(feature));
    drawingWidget()->commitSketch(std::move(copy));
    // Read again after the commit, as the controller goes on with the sketch answered here.
    return *sketch();
}

void AddFeatureState::paintHit(QPainter& painter, const Tqn::SketchHitTest::Result& hit) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view->transform(), 1.0);
        const Tqn::SketchContour::DisplayInfoPtr info = hit.displayInfo();
        const double width = info ? static_cast<double>(info->lineWidth) : 1.0;
        // A pick is drawn one wider than its own line, so a curve without display info comes out
        // at 2.
        Tqn::setPreviewPen(sketchPainter, width + 1.0);
        sketchPainter.drawCurve(hit.curve());
    }
    painter.restore();
}

void AddFeatureState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    m_controller->paint(painter, view->transform(), view->drawingArea(),
        [this, &painter](const Tqn::SketchHitTest::Result& hit) { paintHit(painter, hit); });
}

void AddFeatureState::enter()
{
    showInstruction(m_controller->instruction());
}

std::unique_ptr<AddFeatureState::State> AddFeatureState::mousePress(QPoint position, Qt::KeyboardModifiers)
{
    if (m_controller->mousePress(position, view->transform(), view))
        showInstruction(m_controller->instruction());
    return nullptr;
}

std::unique_ptr<AddFeatureState::State> AddFeatureState::mouseMove(QPoint position, Qt::KeyboardModifiers)
{
    m_controller->mouseMove(position, view->transform(), view);
    return nullptr;
}

bool AddFeatureState::onEscape(std::unique_ptr<State>&)
{
    if (!m_controller->reset(view))
        return false;
    showInstruction(m_controller->instruction());
    return true;
}

bool AddFeatureState::showsCutoutVertices(int32_t) const
{
    return true;
}

} // namespace DrawingModule

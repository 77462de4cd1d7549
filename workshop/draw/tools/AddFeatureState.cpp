#include "workshop/draw/tools/AddFeatureState.h"

#include <QtGui/QPainter>

#include <utility>

#include "report/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DrawToolLaunch.h"

namespace DrawingModule {

AddFeatureState::AddFeatureState(
    DrawingModuleState& previous, QString toolName, const AddFeatureControllerCreator& creator)
    : DrawingModuleState(previous, std::move(toolName))
{
    m_controller = creator(
        *sketch(), [this](const Tqn::SketchFeature& feature) -> const Tqn::Sketch& { return addFeature(feature); });
    clearSelection();
}

AddFeatureState::~AddFeatureState() = default;

const Tqn::Sketch& AddFeatureState::addFeature(const Tqn::SketchFeature& feature)
{
    Tqn::Sketch copy = *sketch();
    copy.features.push_back(std::make_shared<Tqn::SketchFeature>(feature));
    drawingWidget()->commitSketch(std::move(copy));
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
        sketchPainter.setupPen(kSelectedColor, width + 1.0, {});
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

namespace {

// The single selected element when it is an arc: its contour and element, else (-1, -1).
std::pair<int32_t, int32_t> singleSelectedArc(DrawingWidget& widget)
{
    const Tqn::Sketch* sketch = widget.currentSketch();
    std::pair<int32_t, int32_t> found { -1, -1 };
    int32_t count = 0;
    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        if (!sketch->contours[c])
            continue;
        const auto& chain = sketch->contours[c]->curve().curves();
        for (size_t e = 0; e < chain.size(); ++e) {
            if (!widget.contourSelection().getPart(static_cast<int32_t>(c), static_cast<int32_t>(e)))
                continue;
            ++count;
            if (chain[e].isArc())
                found = { static_cast<int32_t>(c), static_cast<int32_t>(e) };
        }
    }
    return count == 1 ? found : std::pair<int32_t, int32_t> { -1, -1 };
}

template <class Controller> void installArcDimensionTool(ToolSet& tools, const char* action, ToolName name)
{
    addToolLaunch(tools, action, [name](DrawingModuleState& temporary, ToolContext& context, DrawingWidget& widget) {
        // Plain variables, not a structured binding: older clang cannot capture those.
        const std::pair<int32_t, int32_t> arc = singleSelectedArc(widget);
        const int32_t contour = arc.first;
        const int32_t element = arc.second;
        return std::make_unique<AddFeatureState>(temporary, context.toolNames[name],
            [contour, element](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                return std::make_unique<Controller>(
                    sketch, std::move(callback), kFeaturePickTolerance, contour, element);
            });
    });
}

} // namespace

void installDimensionTools(ToolSet& tools)
{
    addToolLaunch(
        tools, "actionLinearDimension", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget& widget) {
            widget.clearSelection();
            return std::make_unique<AddFeatureState>(temporary, context.toolNames[LinearDimensionName],
                [](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                    return std::make_unique<AddDimensionController>(
                        sketch, Tqn::Point2D {}, std::move(callback), kFeaturePickTolerance);
                });
        });
    installArcDimensionTool<AddArcLengthController>(tools, "actionArcLengthDimension", ArcLengthDimensionName);
    installArcDimensionTool<AddRadiusController>(tools, "actionRadiusDimension", RadiusDimensionName);
    addToolLaunch(
        tools, "actionAngleDimension", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget& widget) {
            // A selected cutout leaves nothing to take over.
            const Tqn::NestedSelection<2> selection
                = widget.cutoutSelection().isEmpty() ? widget.contourSelection() : Tqn::NestedSelection<2> {};
            return std::make_unique<AddFeatureState>(temporary, context.toolNames[AngleDimensionName],
                [selection](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                    return std::make_unique<AddAngleController>(
                        sketch, std::move(callback), kFeaturePickTolerance, selection);
                });
        });
}

} // namespace DrawingModule

#pragma once
// Starts the drawing tools from the actions of the editor widget. Each action has one
// launching rule: it reads the selection of the current drawing and either shows an error,
// asks the user to pick the missing elements first, or starts the tool's state with what the
// selection gives. The tools whose states are built on their own are started through the
// tool set's creation entries; an empty entry leaves the action without effect.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sketch/CompositeCurve2D.h"
#include "sketch/NestedSelection.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/widgets/Shapes2DWidget.h"

class QAction;

namespace Tqn {
class Sketch;
}

namespace DrawingModule {

using ToolFactory = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>(
    DrawingModuleState& temporary, ToolContext& context, DrawingWidget& widget)>;

// Chains onto the tool set's install: the named action, once triggered while the widget shows
// a drawing, installs the tool the factory makes (nothing when it makes none).
void addToolLaunch(ToolSet& tools, const char* actionName, ToolFactory factory);

// The entries of the drawing tools.
void installDrawLineTool(ToolSet& tools);
void installDrawCircleTool(ToolSet& tools);
void installBoundingRectangleTool(ToolSet& tools);
void installDrawArcTool(ToolSet& tools);

// The launching rules of every other tool action: the selection checks, their instructions
// and errors, trim and the extension to the closest point, the origin change, and the
// creation entries of the tools built on their own. Also sets the tool set's launch for the
// actions the host connects (the two 3D tools and the vertical plane).
void installToolLaunching(ToolSet& tools);

// The selection prepared for the offset contour tool: the selected runs joined into one
// chain, with a name shared by all runs (else empty) and the display record shared by all
// its elements (else null).
struct OffsetContourInput {
    Tqn::CompositeCurve2D chain;
    std::string name;
    Tqn::SketchContour::DisplayInfoPtr info;
};
// What the offset contour actions check: the joined selection, or the refusal text ("The
// selection must be continuous.", "The selection cannot intersect itself.").
struct OffsetContourCheck {
    std::optional<OffsetContourInput> input;
    QString error;
};
OffsetContourCheck offsetContourInput(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection);

} // namespace DrawingModule

#pragma once
// Starts a drawing tool from an action of the editor widget: each tool adds its entry to the
// tool set's install step, after the entries already there.

#include <functional>
#include <memory>

#include "workshop/draw/editor/ToolContext.h"
#include "workshop/widgets/Shapes2DWidget.h"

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

} // namespace DrawingModule

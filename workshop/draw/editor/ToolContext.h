#pragma once
// What every drawing tool receives from the editor widget (one per widget): the tool names,
// the way back to the Select tool, the host's add-drawing callback, the Select tool's
// context commands, the recent actions, and the creation entries of the tools. The widget
// gets the creation entries from its host at construction, so that the tools' library sits
// above the widget's and the targets form no cycle; each tool adds its own entry.

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

class DrawingModuleState;
class DrawingWidget;
class ToolContext;

// Numbers of the tool names, in slot order.
enum ToolName : int {
    StretchPointName = 0,
    StretchLineName = 1,
    ChangeArcRadiusName = 2,
    MoveRotateName = 3,
    ReferenceName = 4,
    DrawLineName = 5,
    DrawArcName = 6,
    DrawCircleName = 7,
    HorizontalDimensionName = 8,
    VerticalDimensionName = 9,
    LinearDimensionName = 10,
    ArcLengthDimensionName = 11,
    RadiusDimensionName = 12,
    AngleDimensionName = 13,
    TextBoxName = 14,
    OriginName = 15,
    SplitName = 16,
    TrimName = 17,
    FilletName = 18,
    PerpendicularFilletName = 19,
    BumpName = 20,
    MirrorName = 21,
    BoundingRectangleName = 22,
    PatternName = 23,
    OffsetName = 24,
    CutoutName = 25,
    ApplyProfileName = 26,
    RemoveProfileName = 27,
    InsertGraphicsName = 28,
    InsertTextName = 29,
    ProjectToPlaneName = 30,
    Intersect3DPlanesName = 31,
    VerticalPlaneName = 32,
    ToolNameCount = 33,
};

using Command = std::pair<QString, std::function<void()>>;
// What a tool returns when it is done: the next state, or none to stay.
using ToolContinuation = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>()>;
using ToolStatePtr = std::unique_ptr<Tqn::Shapes2DWidget::State>;

// The creation entries: a tool issue fills its own. An empty entry means the tool is not
// built yet; the widget then stays with what it has.
struct ToolSet {
    // The Select tool, from the temporary state over the canvas's current one.
    std::function<std::unique_ptr<DrawingModuleState>(
        DrawingModuleState& current, ToolContext& context, bool cutoutToContours)>
        makeDefaultState;
    // Select all when the tool is the Select tool; whether it was.
    std::function<bool(DrawingModuleState& tool)> selectAll;
    // Called once at the end of the widget's construction: the tools connect the actions
    // that start them.
    std::function<void(DrawingWidget& widget)> install;
    // Runs the launching rule of the named action (for the tools whose buttons the host
    // places and connects to the widget's slots); whether a rule was found.
    std::function<bool(DrawingWidget& widget, std::string_view actionName)> launch;

    // The creation entries of the tools whose launching rule lives with the others' but whose
    // state is built on its own. Each gets the temporary state over the current one and the
    // tool name; an empty entry leaves its action without effect.
    // Reference by two points, given finish.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName, ToolContinuation finish)>
        makeReference2Points;
    // Insert graphics in text mode, given finish.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName, ToolContinuation finish)>
        makeInsertText;
    // Bump of the line at (contour, element), given the restart.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName, int32_t contour, int32_t element,
        ToolContinuation restart)>
        makeBump;
    // Offset contour of the joined selected chain, its name, its shared display record (null
    // when the elements differ) and the corner mode, given finish.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName, const Tqn::CompositeCurve2D& chain,
        const std::string& contourName, const Tqn::SketchContour::DisplayInfoPtr& info, bool introduceArcs,
        ToolContinuation finish)>
        makeOffsetContour;
    // Project to plane, given the callable told the name of the drawing aimed at, and finish.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName,
        std::function<void(const QString& drawingName)> targetDrawing, ToolContinuation finish)>
        makeProjectToPlane;
    // Intersect 3D planes over the document's drawings, given finish.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName,
        const std::vector<DrawingData::DrawingPtr>& drawings, ToolContinuation finish)>
        makeIntersect3DPlanes;
    // Vertical plane, given the host's add-drawing callback; no continuation.
    std::function<ToolStatePtr(
        DrawingModuleState& current, const QString& toolName, std::function<void(DrawingData::DrawingPtr)> addDrawing)>
        makeVerticalPlane;
    // Pattern fill of the closed chains: asks for the pattern and answers the fill tool, given
    // finish; none when no pattern was chosen.
    std::function<ToolStatePtr(DrawingModuleState& current, const QString& toolName,
        const std::vector<Tqn::CompositeCurve2D>& chains, ToolContinuation finish)>
        makePattern;
    // Apply profile with the shared display record, or Remove profile when it is null; the
    // entry picks the tool name from the table. No continuation: every click commits at once.
    std::function<ToolStatePtr(DrawingModuleState& current, const std::array<QString, ToolNameCount>& toolNames,
        Tqn::SketchContour::DisplayInfoPtr info)>
        makeInsertProfile;
};

class ToolContext {
public:
    std::array<QString, ToolNameCount> toolNames;
    // Posts a trigger of the Select action and answers a new Select tool.
    std::function<std::unique_ptr<DrawingModuleState>()> makeDefaultTool;
    std::function<void(DrawingData::DrawingPtr)> addDrawingCallback;
    std::vector<Command> commands;
    LastUsedActions recentActions;
    ToolSet tools;
    // Raised by every explicit return to Select: a restart queued before it is dropped, so
    // Escape during a pick-first loop ends the loop.
    uint64_t restartGeneration = 0;
};

} // namespace DrawingModule

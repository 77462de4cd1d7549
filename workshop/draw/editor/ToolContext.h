#pragma once
// What every drawing tool receives from the editor widget (one per widget): the tool names,
// the way back to the Select tool, the host's add-drawing callback, the Select tool's
// context commands, the recent actions, and the creation entries of the tools. The widget
// gets the creation entries from its host at construction, so that the tools' library sits
// above the widget's and the targets form no cycle; each tool adds its own entry.

#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/model/DrawingData.h"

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
};

} // namespace DrawingModule

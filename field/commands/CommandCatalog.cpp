/*
 * Holds the constant table of commands and answers lookups in it. Each row joins a name and a kind
 * to at most two buttons and a plain function that constructs the command. The makers above the
 * table fit constructors of differing shape to one signature, while window, entry, starter and
 * checked build the button references. findCommandRow goes from a command to its row,
 * findStartedRow from a button to the row it starts; both scan in table order and return the first
 * match. The table is static, so the span and the row pointers handed out stay valid while the
 * program runs.
 */
#include "commands/CommandCatalog.h"

#include "commands/CommandAdjRadius.h"
#include "commands/CommandArc.h"
#include "commands/CommandCaptureSketch.h"
#include "commands/CommandCircle.h"
#include "commands/CommandColor.h"
#include "commands/CommandCompensation.h"
#include "commands/CommandConnectTubeSections.h"
#include "commands/CommandCtBackSplash.h"
#include "commands/CommandCtProfile.h"
#include "commands/CommandDelete.h"
#include "commands/CommandDim.h"
#include "commands/CommandExtend3dLine.h"
#include "commands/CommandFillet.h"
#include "commands/CommandGenRadius.h"
#include "commands/CommandGravHorLine.h"
#include "commands/CommandInsertCutout.h"
#include "commands/CommandInsertFile.h"
#include "commands/CommandLayer.h"
#include "commands/CommandLine.h"
#include "commands/CommandLineAngle.h"
#include "commands/CommandLinePerp.h"
#include "commands/CommandMinRect.h"
#include "commands/CommandMsrAngle.h"
#include "commands/CommandMsrArea.h"
#include "commands/CommandMsrDist.h"
#include "commands/CommandOffset.h"
#include "commands/CommandOrigin.h"
#include "commands/CommandProjection.h"
#include "commands/CommandQcFlatness.h"
#include "commands/CommandQcRelativePosition.h"
#include "commands/CommandRect.h"
#include "commands/CommandReferenceSelectPoints.h"
#include "commands/CommandSeam.h"
#include "commands/CommandSelPlane.h"
#include "commands/CommandSelect.h"
#include "commands/CommandSplit.h"
#include "commands/CommandStairsIdentify.h"
#include "commands/CommandStairsWalkline.h"
#include "commands/CommandSurvey.h"
#include "commands/CommandTangentFillet.h"
#include "commands/CommandTolerance.h"
#include "commands/CommandTransformLayer.h"
#include "commands/CommandTubeCenterLine.h"
#include "commands/CommandTwoRefPnts.h"
#include "commands/EditPairCommands.h"
#include "commands/TubeCommands.h"
#include "commands/ViewCommands.h"

#include <cstring>

namespace FieldCommands {

namespace {
namespace command_catalog {

// Has its own maker because the constructor takes a second argument, which makePlain could not
// pass.
std::unique_ptr<Command> makeRotate(CmdStack* stack, int32_t, Tqn::Ipc::ServiceProxies*)
{
    // The centre of a turn passes over hidden layers, as picks do.
    return std::make_unique<CommandRotate>(stack, true);
}

// For constructors that need nothing but the stack. The kind and the services are accepted and
// dropped, so that each instance has the type of CommandRow::Maker and its address can stand in
// the table.
template <class C> std::unique_ptr<Command> makePlain(CmdStack* stack, int32_t, Tqn::Ipc::ServiceProxies*)
{
    return std::make_unique<C>(stack);
}

// For constructors of the form (stack, services). The kind is dropped, so a command that comes in
// several kinds needs a maker of its own, or its rows would all build the same object.
template <class C> std::unique_ptr<Command> makeServed(CmdStack* stack, int32_t, Tqn::Ipc::ServiceProxies* services)
{
    return std::make_unique<C>(stack, services);
}

// Shared by the three CommandLine rows: the row's kind, 0, 1 or 2, arrives here and becomes the
// constructor's second argument.
std::unique_ptr<Command> makeLine(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies*)
{
    return std::make_unique<CommandLine>(stack, kind);
}

std::unique_ptr<Command> makeDimLinear(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services)
{
    return std::make_unique<CommandDimLinear>(stack, kind, services);
}

// This constructor takes the services before the kind, the reverse of CommandDimLinear and
// CommandSelect, which is why the three cannot share one template.
std::unique_ptr<Command> makeMsrDist(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services)
{
    return std::make_unique<CommandMsrDist>(stack, services, kind);
}

// Serves seven rows, kinds 0 to 6, each of which yields a separate CommandSelect object.
std::unique_ptr<Command> makeSelect(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services)
{
    return std::make_unique<CommandSelect>(stack, kind, services);
}

// These strings are compared by content in findStartedRow, so a caller must pass exactly this
// spelling, case included, for a menu's button to be found.
constexpr const char* kEdit = "EditPopupMenu";
constexpr const char* kCreate = "CreatePopupMenu";
constexpr const char* kMsr = "MsrPopupMenu";
constexpr const char* kDim = "DimPopupMenu";
constexpr const char* kCalc = "CalcPopupMenu";
constexpr const char* kSelect = "SelectPopupMenu";
constexpr const char* kQc = "QcPopupMenu";
constexpr const char* kTube = "TubePopupMenu";
constexpr const char* kInsert = "InsertPopupMenu";
constexpr const char* kConnectMsr = "ConnectMsrPopupMenu";

// The null menu is what marks a button of the window itself. The use is left at its default,
// StartsAndChecks, unless starter or checked changes it.
constexpr CommandButtonRef window(const char* button)
{
    return { nullptr, button };
}

// The menu name is part of a button's identity, because button names repeat between menus:
// "horButton" stands under both MsrPopupMenu and DimPopupMenu.
constexpr CommandButtonRef entry(const char* menu, const char* button)
{
    return { menu, button };
}

// A button that starts a command which ends at once, or whose checked button is another.
constexpr CommandButtonRef starter(CommandButtonRef ref)
{
    // The reference came in by value, so changing it touches just this copy, and the helper can
    // wrap window() or entry() inside the table. With Starts, checks() is false while starts()
    // stays true.
    ref.use = ButtonUse::Starts;
    return ref;
}

// A button another command starts, checked while this one runs too.
constexpr CommandButtonRef checked(CommandButtonRef ref)
{
    // With Checks, starts() is false, so findStartedRow passes over this reference and the same
    // button can belong to another row as its starter.
    ref.use = ButtonUse::Checks;
    return ref;
}

// Columns are name, kind, whether services are taken, buttons and maker. Name and kind together
// are the key: CommandLine has three rows that differ in kind, button and nothing else. A button
// slot left out keeps a null button, so it neither starts nor checks anything; a row with {} for
// its buttons can be found by name but not from a button. Since findStartedRow stops at the first
// match, a menu and button pair should be a starter in one row at most.
const CommandRow kRows[] = {
    { "CommandRotate", -1, false, { window("viewRotateButton") }, makeRotate },
    { "CommandZoom", -1, false, { window("viewZoomButton") }, makePlain<CommandZoom> },
    { "CommandPan", -1, false, { window("viewPanButton") }, makePlain<CommandPan> },
    { "CommandSelPlane", -1, false, { window("viewPlaneButton") }, makePlain<CommandSelPlane> },
    { "CommandZoomAll", -1, false, { starter(window("viewZoomFitButton")) }, makePlain<CommandZoomAll> },
    { "CommandBreak", -1, true, { entry(kEdit, "breakButton") }, makeServed<CommandBreak> },
    { "CommandOffset", -1, true, { entry(kEdit, "offsetButton") }, makeServed<CommandOffset> },
    { "CommandTrim", -1, true, { entry(kEdit, "trimButton") }, makeServed<CommandTrim> },
    { "CommandExtend", -1, true, { entry(kEdit, "extendButton") }, makeServed<CommandExtend> },
    { "CommandFillet", -1, true, { entry(kEdit, "filletButton") }, makeServed<CommandFillet> },
    { "CommandImperfectTrim", -1, true, { entry(kEdit, "imperfectTrimButton") }, makeServed<CommandImperfectTrim> },
    { "CommandArc", -1, true, { entry(kCreate, "arcButton") }, makeServed<CommandArc> },
    { "CommandCircle", -1, true, { entry(kCreate, "circleButton") }, makeServed<CommandCircle> },
    { "CommandLine", 0, false, { entry(kCreate, "lineHorButton") }, makeLine },
    { "CommandLine", 1, false, { entry(kCreate, "lineVerButton") }, makeLine },
    { "CommandLine", 2, false, { entry(kCreate, "lineDiagButton") }, makeLine },
    { "CommandLinePerp", -1, true, { entry(kCreate, "linePerpButton") }, makeServed<CommandLinePerp> },
    { "CommandLineAngle", -1, true, { entry(kCreate, "lineAngleButton") }, makeServed<CommandLineAngle> },
    { "CommandGravHorLine", -1, false, { entry(kCreate, "lineGravHorButton") }, makePlain<CommandGravHorLine> },
    { "CommandMinRect", -1, false, { entry(kCreate, "minRectButton") }, makePlain<CommandMinRect> },
    { "CommandRect", -1, false, { entry(kCreate, "rectButton") }, makePlain<CommandRect> },
    { "CommandDelete", -1, false, { window("editDeleteButton") }, makePlain<CommandDelete> },
    { "CommandSplit", -1, true, { entry(kEdit, "splitButton") }, makeServed<CommandSplit> },
    { "CommandSplitPos", -1, true, { entry(kEdit, "splitPosButton") }, makeServed<CommandSplitPos> },
    { "CommandGenRadius", -1, true, { entry(kCreate, "bumpOutButton") }, makeServed<CommandGenRadius> },
    { "CommandCtBackSplash", -1, true, { entry(kCreate, "backSplashButton") }, makeServed<CommandCtBackSplash> },
    { "CommandSeam", -1, true, { entry(kEdit, "seamButton") }, makeServed<CommandSeam> },
    { "CommandMsrDist", 0, true, { entry(kMsr, "horButton") }, makeMsrDist },
    { "CommandMsrDist", 1, true, { entry(kMsr, "verButton") }, makeMsrDist },
    { "CommandMsrDist", 2, true, { entry(kMsr, "alignedButton"), window("msrTubeMsrButton") }, makeMsrDist },
    { "CommandMsrLength", -1, true, { entry(kMsr, "lengthButton") }, makeServed<CommandMsrLength> },
    { "CommandMsrZLine", -1, true, { entry(kMsr, "zLineButton") }, makeServed<CommandMsrZLine> },
    { "CommandMsrRadius", -1, true, { entry(kMsr, "radiusButton") }, makeServed<CommandMsrRadius> },
    { "CommandMsrAngleLines", -1, true, { entry(kMsr, "lineAngleButton") }, makeServed<CommandMsrAngleLines> },
    { "CommandMsrAnglePlanes", -1, true, { entry(kMsr, "planeAngleButton") }, makeServed<CommandMsrAnglePlanes> },
    { "CommandMsrArea", -1, true, { entry(kMsr, "areaButton") }, makeServed<CommandMsrArea> },
    { "CommandAdjRadius", -1, true, { entry(kEdit, "adjRadiusButton") }, makeServed<CommandAdjRadius> },
    { "CommandApproxCircle", -1, true, {}, makeServed<CommandApproxCircle> },
    { "CommandProjection", -1, true, { entry(kCalc, "projectionButton") }, makeServed<CommandProjection> },
    { "CommandTolerance", -1, true, { entry(kCalc, "toleranceButton") }, makeServed<CommandTolerance> },
    { "CommandOrigin", -1, true, { entry(kCalc, "originButton"), window("msrOriginButton") },
        makeServed<CommandOrigin> },
    { "CommandCompensation", -1, true, { entry(kCalc, "compensationButton") }, makeServed<CommandCompensation> },
    { "CommandColor", -1, true, { entry(kEdit, "colorButton") }, makeServed<CommandColor> },
    { "CommandLayer", -1, true, { entry(kEdit, "layerButton") }, makeServed<CommandLayer> },
    { "CommandDimLinear", 2, true, { entry(kDim, "alignedButton") }, makeDimLinear },
    { "CommandDimLinear", 0, true, { entry(kDim, "horButton") }, makeDimLinear },
    { "CommandDimLinear", 1, true, { entry(kDim, "verButton") }, makeDimLinear },
    { "CommandDimRadius", -1, true, { entry(kDim, "radiusButton") }, makeServed<CommandDimRadius> },
    { "CommandDimAngle", -1, true, { entry(kDim, "angleButton") }, makeServed<CommandDimAngle> },
    { "CommandTangentFillet", -1, true, { entry(kEdit, "tangentButton") }, makeServed<CommandTangentFillet> },
    { "CommandSelect", 0, true, { window("pickPointButton") }, makeSelect },
    { "CommandSelect", 1, true, { window("selRelPtButton") }, makeSelect },
    { "CommandSelect", 2, true, { entry(kSelect, "elementButton") }, makeSelect },
    { "CommandSelect", 3, true, { entry(kSelect, "contourButton") }, makeSelect },
    { "CommandSelect", 4, true, { entry(kSelect, "layerButton") }, makeSelect },
    { "CommandSelect", 5, true, { entry(kSelect, "freeButton") }, makeSelect },
    { "CommandSelect", 6, true, { entry(kSelect, "allButton") }, makeSelect },
    { "CommandTwoRefPnts", -1, true, { starter(entry(kConnectMsr, "twoRefPntsButton")) },
        makeServed<CommandTwoRefPnts> },
    { "CommandCaptureSketch", -1, false, {}, makePlain<CommandCaptureSketch> },
    { "CommandCtProfile", -1, false, { entry(kEdit, "ctProfileButton") }, makePlain<CommandCtProfile> },
    { "CommandQcFlatness", -1, false, { entry(kQc, "flatnessButton") }, makeServed<CommandQcFlatness> },
    { "CommandTransformLayer", -1, true, { window("transformLayerButton") }, makeServed<CommandTransformLayer> },
    { "CommandConnectTubeSections", -1, true, { entry(kTube, "connectTubeSectionsButton") },
        makeServed<CommandConnectTubeSections> },
    { "CommandTubeCenterLine", -1, true, { entry(kTube, "tubeCenterLineButton") }, makeServed<CommandTubeCenterLine> },
    { "CommandExtend3dLine", -1, true, { entry(kTube, "extend3dLineButton") }, makeServed<CommandExtend3dLine> },
    { "CommandQcRelativePosition", -1, true, { entry(kQc, "relativePositionButton") },
        makeServed<CommandQcRelativePosition> },
    { "CommandTubeDelete", -1, true, { window("msrTubeDeleteButton") }, makeServed<CommandTubeDelete> },
    { "CommandTubeOrder", -1, true, { window("msrTubeSetOrderButton") }, makeServed<CommandTubeOrder> },
    { "CommandStairsIdentify", -1, false, { window("msrStairsIdentifyButton") }, makePlain<CommandStairsIdentify> },
    { "CommandStairsWalkline", -1, true, { window("msrStairsWalklineButton") }, makeServed<CommandStairsWalkline> },
    { "CommandReferenceModel", -1, true, { window("msrReferenceButton") }, makeServed<CommandReferenceModel> },
    { "CommandReferenceSelectPoints", -1, true, { checked(window("msrReferenceButton")) },
        makeServed<CommandReferenceSelectPoints> },
    { "CommandTargetPoints", -1, true, { window("msrTargetButton") }, makeServed<CommandTargetPoints> },
    { "CommandInsertCutoutFromBaseline", -1, true, { entry(kInsert, "insertCutoutFromBaselineButton") },
        makeServed<CommandInsertCutoutFromBaseline> },
    { "CommandInsertCutoutFromCenterline", -1, true, { entry(kInsert, "insertCutoutFromCenterlineButton") },
        makeServed<CommandInsertCutoutFromCenterline> },
    { "CommandInsertFile", -1, true, { entry(kInsert, "insertFileButton") }, makeServed<CommandInsertFile> },
};

// Adding or removing a row stops the build until this number is changed too. It checks the count
// alone; a doubled name and kind would still compile, and the lookup would return the earlier row.
static_assert(std::size(kRows) == 76, "one row per command object of the window");

} // namespace command_catalog
} // namespace

// The span refers to the table itself without copying it, and its order is the order of the rows
// above.
std::span<const CommandRow> commandCatalog()
{
    return command_catalog::kRows;
}

// The name must not be null, since it goes straight to strcmp. The kind has to match exactly: -1
// is a stored value and no wildcard, so ("CommandLine", -1) gives null, while ("CommandLine", 1)
// gives the row of lineVerButton.
const CommandRow* findCommandRow(const char* name, int32_t kind)
{
    for (const CommandRow& row : command_catalog::kRows) {
        // Names are compared by content, because equal literals from different source files need
        // not share an address.
        if (std::strcmp(row.name, name) == 0 && row.kind == kind)
            return &row;
    }
    return nullptr;
}

// For example, (null, "msrReferenceButton") gives CommandReferenceModel: the row of
// CommandReferenceSelectPoints names that button too, but with Checks. ("DimPopupMenu",
// "horButton") gives CommandDimLinear of kind 0, whereas the same button under "MsrPopupMenu"
// gives CommandMsrDist of kind 0.
const CommandRow* findStartedRow(const char* menu, const char* button)
{
    // A null button marks an unused slot in the table, so it cannot name anything to look for.
    if (!button)
        return nullptr;
    // Two nulls count as equal, which lets a window button match a caller's null menu. A null
    // against a name is unequal, and strcmp is reached just when both pointers are set.
    const auto same = [](const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); };
    for (const CommandRow& row : command_catalog::kRows) {
        // Both slots are visited, since a command may be started from two places: CommandOrigin
        // has a menu entry and a window button.
        for (const CommandButtonRef& ref : row.buttons) {
            // starts() comes first and rejects empty slots as well as references that are merely
            // checked.
            if (ref.starts() && same(ref.menu, menu) && same(ref.button, button))
                return &row;
        }
    }
    // A button that appears with Checks alone, or not at all, ends here.
    return nullptr;
}

} // namespace FieldCommands

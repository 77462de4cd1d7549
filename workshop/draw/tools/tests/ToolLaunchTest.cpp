// The launching rule of every tool action, as the tool bar triggers it: with nothing, a wrong
// and a fitting selection each action shows its instruction (and waits for a pick), shows its
// error over the Select tool, or starts its tool under its name with what the selection gives.
// The tools whose states are built on their own are started through stub creation entries
// that record their arguments. Then trim and the extension to the closest point, the restart
// loop of the pick-first tools, and the origin change checked in space.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/AddFeatureController.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/draw/tools/BoundingRectangleState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawArcState.h"
#include "workshop/draw/tools/DrawCircleState.h"
#include "workshop/draw/tools/DrawLineState.h"
#include "workshop/draw/tools/DrawToolLaunch.h"
#include "workshop/draw/tools/FilletState.h"
#include "workshop/draw/tools/MirrorState.h"
#include "workshop/draw/tools/MoveSelectionState.h"
#include "workshop/draw/tools/OffsetElementState.h"
#include "workshop/draw/tools/OriginState.h"
#include "workshop/draw/tools/PerpendicularFilletState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/draw/tools/SplitElementState.h"
#include "workshop/draw/tools/TextLabelState.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/TrimLines.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace tool_launch_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingModuleState;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::ToolName;
using Tqn::Point2D;
using Tqn::VariantCurve2D;
using State = Tqn::Shapes2DWidget::State;

// Runs the drawing tools through the editor's actions and compares the canvas state, the
// instruction bar, the selection and the history with what each case expects. The contour indexes
// of launchSketch, the selections set by applySelection and the rows of launchCases depend on each
// other, so they have to change together. Launching and restarting may be queued, so settle() runs
// before the state is read. The trim and pick tests use the real tool set, while the launch table
// replaces some entries with StubState. The origin change is checked first as a plain function on
// a document and then through clicks in OriginTool, both on originDocument.
constexpr double kTol = 1e-9;

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// The fixture (0 corner, 1 square, 2 half circle about (450, 0), cutout, text) with
// 3: a line of no length at (700, 700); 4: a half circle of radius 80 about (450, 0);
// 5: a line (0, 300)-(100, 300) apart from the corner.
Tqn::Sketch launchSketch()
{
    // Contours are addressed by position. The fixture supplies 0 to 2, and the three added here
    // take 3, 4 and 5 in the order of the addContour calls, so a contour inserted earlier would
    // shift every selection below.
    Tqn::Sketch s = fixtureSketch();
    Tqn::CompositeCurve2D dot;
    // The line is 0.0001 long rather than exactly zero, so it also tests that the tools compare
    // the length with a tolerance.
    dot.append(VariantCurve2D::line({ 700, 700 }, { 700, 700.0001 }));
    s.addContour("dot", dot);
    Tqn::CompositeCurve2D outer;
    // Starts at (370, 0) and turns clockwise through (450, 80) to (530, 0). It shares its centre
    // with the fixture's half circle of radius 50, so the two never meet however far they are
    // extended.
    outer.append(VariantCurve2D::arc({ 370, 0 }, { 450, 0 }, -std::numbers::pi));
    s.addContour("outer", outer);
    Tqn::CompositeCurve2D apart;
    // Parallel to the corner's first line and 300 above it. It serves both as the parallel partner
    // and as the line that misses the half circle.
    apart.append(VariantCurve2D::line({ 0, 300 }, { 100, 300 }));
    s.addContour("apart", apart);
    return s;
}

// A state built by a stub creation entry: its tag and the arguments it was given.
class StubState : public DrawingModuleState {
public:
    // Hands the previous state and the name to the base class like a real tool, so toolName() can
    // be checked the same way for stubs and real states.
    StubState(DrawingModuleState& previous, const QString& name, std::string what)
        : DrawingModuleState(previous, name)
        , tag(std::move(what))
    {
    }
    std::string tag;
};

std::string addressText(int32_t contour, int32_t element)
{
    // Contour 0 and element 0 give "0,0", which the bump stub turns into the tag "bump 0,0"
    // expected by its row.
    return std::to_string(contour) + "," + std::to_string(element);
}

// The tool set with stubs in the entries of the tools built on their own.
DrawingModule::ToolSet stubbedTools()
{
    using DrawingModule::ToolContinuation;
    // Starts from the full set and overwrites seven entries, so all other tools still launch their
    // real states.
    DrawingModule::ToolSet tools = DrawingModule::makeToolSet();
    tools.makeReference2Points = [](DrawingModuleState& current, const QString& name, ToolContinuation finish) {
        // The tag also tells whether the launch passed a continuation: an empty one yields another
        // text and fails the row, although the stub never calls it.
        return std::make_unique<StubState>(current, name, finish ? "reference" : "reference without finish");
    };
    tools.makeInsertText = [](DrawingModuleState& current, const QString& name, ToolContinuation finish) {
        return std::make_unique<StubState>(current, name, finish ? "text" : "text without finish");
    };
    tools.makeBump = [](DrawingModuleState& current, const QString& name, int32_t contour, int32_t element,
                         ToolContinuation restart) {
        // A missing restart adds "?" to the tag, so the row's plain "bump 0,0" also requires the
        // restart to be set.
        return std::make_unique<StubState>(
            current, name, "bump " + addressText(contour, element) + (restart ? "" : "?"));
    };
    tools.makeOffsetContour = [](DrawingModuleState& current, const QString& name, const Tqn::CompositeCurve2D& chain,
                                  const std::string& contourName, const Tqn::SketchContour::DisplayInfoPtr&,
                                  bool introduceArcs, ToolContinuation) {
        // The whole corner has two elements in a contour named "corner", so the two offset actions
        // give "offset 2 corner angles" and "offset 2 corner arcs". The display record and the
        // continuation are left unnamed and are not checked.
        return std::make_unique<StubState>(current, name,
            "offset " + std::to_string(chain.size()) + " " + contourName + (introduceArcs ? " arcs" : " angles"));
    };
    tools.makeProjectToPlane = [](DrawingModuleState& current, const QString& name,
                                   std::function<void(const QString&)> target, ToolContinuation) {
        return std::make_unique<StubState>(current, name, target ? "project" : "project without target");
    };
    tools.makeIntersect3DPlanes
        = [](DrawingModuleState& current, const QString& name,
              const std::vector<DrawingModule::DrawingData::DrawingPtr>& drawings, ToolContinuation) {
              // Only the number of drawings is recorded: a document with Top and Wall gives
              // "intersect 2".
              return std::make_unique<StubState>(current, name, "intersect " + std::to_string(drawings.size()));
          };
    tools.makeVerticalPlane = [](DrawingModuleState& current, const QString& name,
                                  std::function<void(DrawingModule::DrawingData::DrawingPtr)> add) {
        return std::make_unique<StubState>(current, name, add ? "vertical" : "vertical without callback");
    };
    return tools;
}

// Selections of the launch sketch.
enum class Sel {
    Nothing,
    Line, // corner element 0
    Arc, // the half circle
    ZeroLine,
    TwoLinesToTrim, // corner element 0 and the square's left side
    LineAndArc, // the line apart and the half circle: they do not meet
    ParallelLines, // corner element 0 and the line apart
    // Radii 50 and 80 about the same centre (450, 0).
    ConcentricArcs,
    Corner, // the whole corner contour
    TwoApart, // the corner and the line apart, both whole
    // Cutouts and features are told apart by the tools: Reference starts with a cutout but refuses
    // a feature, and Bounding rectangle refuses a cutout.
    Cutout,
    Feature,
};

void applySelection(DrawingModule::DrawingWidget& w, Sel sel)
{
    // The parts are switched on one by one below, so whatever an earlier step selected has to go
    // first.
    w.clearSelection();
    switch (sel) {
    case Sel::Nothing:
        break;
    case Sel::Line:
        w.contourSelection().setSubSelected(0, 0, true);
        break;
    case Sel::Arc:
        w.contourSelection().setSubSelected(2, 0, true);
        break;
    case Sel::ZeroLine:
        w.contourSelection().setSubSelected(3, 0, true);
        break;
    case Sel::TwoLinesToTrim:
        w.contourSelection().setSubSelected(0, 0, true);
        // Element 3 of the square runs from (200, 100) to (200, 0). The corner's first line along
        // y = 0 reaches it when extended from x = 100 to x = 200.
        w.contourSelection().setSubSelected(1, 3, true);
        break;
    case Sel::LineAndArc:
        w.contourSelection().setSubSelected(5, 0, true);
        w.contourSelection().setSubSelected(2, 0, true);
        break;
    case Sel::ParallelLines:
        w.contourSelection().setSubSelected(0, 0, true);
        w.contourSelection().setSubSelected(5, 0, true);
        break;
    case Sel::ConcentricArcs:
        w.contourSelection().setSubSelected(2, 0, true);
        w.contourSelection().setSubSelected(4, 0, true);
        break;
    case Sel::Corner:
        // Selects the contour as a whole, which the element finders see as its two elements. The
        // flag comes first here, while setSubSelected takes it last.
        w.contourSelection().setItem(true, 0);
        break;
    case Sel::TwoApart:
        w.contourSelection().setItem(true, 0);
        w.contourSelection().setItem(true, 5);
        break;
    case Sel::Cutout:
        // Cutouts and features have selections of their own, so the contour selection stays empty
        // in these two cases.
        w.cutoutSelection().set(true, 0);
        break;
    case Sel::Feature:
        w.featureSelection().set(true, 0);
        break;
    }
    // Changing the selection objects does not go through the widget, so it is told once at the
    // end, when the selection is complete.
    w.onSelectionChanged();
}

enum class Outcome {
    // Here the selection must end up empty, even if the row began with an unsuitable one.
    Info, // the instruction under the tool name and the element picker
    Error, // the error under the tool name over the Select tool
    Started, // the tool's state under the tool name, checked by the row
    Nothing, // the Select tool stays, no message
    // Such rows have a null action, so the test must leave before it looks at that field.
    NameOnly, // not started by an action of the tool bar: the name alone is checked
};

// One launch: which action runs on which selection, and what must be visible afterwards. The last
// two fields have defaults, so only rows that need a second drawing or the host's callback mention
// them.
struct LaunchCase {
    const char* label;
    ToolName name;
    const char* english;
    const char* action; // a slot name (starting with "on") for the host-connected tools
    Sel selection;
    Outcome outcome;
    const char* text; // the message, or for Started the stub tag or "" for a real state
    // An empty function means that a stub is expected and its tag is compared with text instead.
    std::function<bool(State&)> started; // for Started with a real state
    int drawings = 1;
    bool addDrawingCallback = false;
};

template <class T> std::function<bool(State&)> is()
{
    // The cast also accepts classes derived from T. The tool's name is checked separately in the
    // test.
    return [](State& s) { return dynamic_cast<T*>(&s) != nullptr; };
}

// The element tools show their element as excluded from the plain painting.
template <class T> std::function<bool(State&)> on(int32_t contour, int32_t element)
{
    // The numbers are captured by value because the row runs the check long after this call has
    // returned.
    return [contour, element](State& s) {
        auto* t = dynamic_cast<T*>(&s);
        return t != nullptr && t->isElementExcluded(contour, element);
    };
}

std::function<bool(State&)> arcTool(bool preset)
{
    // Tells apart the two ways into an arc dimension: with an arc selected the controller already
    // has its arc, with a line or nothing selected it still waits for one.
    return [preset](State& s) {
        auto* t = dynamic_cast<DrawingModule::AddFeatureState*>(&s);
        if (t == nullptr)
            return false;
        auto* arc = dynamic_cast<DrawingModule::AddArcController*>(&t->controller());
        return arc != nullptr && arc->arcPicked() == preset;
    };
}

std::function<bool(State&)> dimensionTool()
{
    // Horizontal, vertical and linear dimensions share this check of the controller type. What
    // tells the three apart in the test is the tool name.
    return [](State& s) {
        auto* t = dynamic_cast<DrawingModule::AddFeatureState*>(&s);
        return t != nullptr && dynamic_cast<DrawingModule::AddDimensionController*>(&t->controller()) != nullptr;
    };
}

std::vector<LaunchCase> launchCases()
{
    using O = Outcome;
    using namespace DrawingModule;
    const char* zeroText = "";
    // Some rows show a rule that is easy to miss. SplitZeroLine gets the same instruction as an
    // empty selection, because a line of almost no length does not count. OffsetContourOneLine
    // starts OffsetElementState although it uses a contour action, because one element alone is no
    // chain. BoundingLine fails because a horizontal line spans no height. OffsetContourApart
    // fails because the two contours do not join.
    std::vector<LaunchCase> c {
        { "StretchPoint", StretchPointName, "Stretch point", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "StretchLine", StretchLineName, "Stretch line", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "ChangeArcRadius", ChangeArcRadiusName, "Change arc radius", nullptr, Sel::Nothing, O::NameOnly, zeroText,
            {} },
        { "MoveEmpty", MoveRotateName, "Move / Rotate", "actionMoveRotate", Sel::Nothing, O::Error,
            "Select the elements you want to move/rotate.", {} },
        { "MoveFeature", MoveRotateName, "Move / Rotate", "actionMoveRotate", Sel::Feature, O::Started, "",
            is<MoveSelectionState>() },
        { "ReferenceEmpty", ReferenceName, "Reference", "actionReference2Points", Sel::Nothing, O::Error,
            "Select the elements you want to reference.", {} },
        { "ReferenceFeature", ReferenceName, "Reference", "actionReference2Points", Sel::Feature, O::Error,
            "Select the elements you want to reference.", {} },
        { "ReferenceCutout", ReferenceName, "Reference", "actionReference2Points", Sel::Cutout, O::Started, "reference",
            {} },
        { "DrawLine", DrawLineName, "Draw line", "actionDrawLine", Sel::Line, O::Started, "", is<DrawLineState>() },
        { "DrawArc", DrawArcName, "Draw arc", "actionDrawArc", Sel::Nothing, O::Started, "", is<DrawArcState>() },
        { "DrawCircle", DrawCircleName, "Draw circle", "actionDrawCircle", Sel::Nothing, O::Started, "",
            is<DrawCircleState>() },
        { "HorizontalDimension", HorizontalDimensionName, "Horizontal distance", "actionHorizontalDimension", Sel::Line,
            O::Started, "", dimensionTool() },
        { "VerticalDimension", VerticalDimensionName, "Vertical distance", "actionVerticalDimension", Sel::Nothing,
            O::Started, "", dimensionTool() },
        { "LinearDimension", LinearDimensionName, "Linear distance", "actionLinearDimension", Sel::Nothing, O::Started,
            "", dimensionTool() },
        { "ArcLengthOnLine", ArcLengthDimensionName, "Arc length", "actionArcLengthDimension", Sel::Line, O::Started,
            "", arcTool(false) },
        { "ArcLengthOnArc", ArcLengthDimensionName, "Arc length", "actionArcLengthDimension", Sel::Arc, O::Started, "",
            arcTool(true) },
        { "RadiusEmpty", RadiusDimensionName, "Radius", "actionRadiusDimension", Sel::Nothing, O::Started, "",
            arcTool(false) },
        { "RadiusOnArc", RadiusDimensionName, "Radius", "actionRadiusDimension", Sel::Arc, O::Started, "",
            arcTool(true) },
        { "Angle", AngleDimensionName, "Angle", "actionAngleDimension", Sel::Corner, O::Started, "",
            is<AddFeatureState>() },
        { "TextBox", TextBoxName, "Text box", "actionTextLabel", Sel::Nothing, O::Started, "", is<TextLabelState>() },
        { "Origin", OriginName, "Origin", "actionOrigin", Sel::Line, O::Started, "", is<OriginState>() },
        { "SplitEmpty", SplitName, "Split", "actionSplitLine", Sel::Nothing, O::Info,
            "Select the line or arc to split.", {} },
        { "SplitZeroLine", SplitName, "Split", "actionSplitLine", Sel::ZeroLine, O::Info,
            "Select the line or arc to split.", {} },
        { "SplitArc", SplitName, "Split", "actionSplitLine", Sel::Arc, O::Started, "", on<SplitElementState>(2, 0) },
        { "TrimEmpty", TrimName, "Trim", "actionTrimLines", Sel::Nothing, O::Info,
            "Select the two lines or arcs to trim.", {} },
        { "TrimOneLine", TrimName, "Trim", "actionTrimLines", Sel::Line, O::Info,
            "Select the two lines or arcs to trim.", {} },
        // A trim that succeeds asks for the next pair at once.
        { "TrimTwoLines", TrimName, "Trim", "actionTrimLines", Sel::TwoLinesToTrim, O::Info,
            "Select the two lines or arcs to trim.", {} },
        { "FilletEmpty", FilletName, "Fillet", "actionFilletLines", Sel::Nothing, O::Info,
            "Select the two lines/arcs to fillet.", {} },
        { "FilletOneLine", FilletName, "Fillet", "actionFilletLines", Sel::Line, O::Info,
            "Select the two lines/arcs to fillet.", {} },
        { "FilletTwoLines", FilletName, "Fillet", "actionFilletLines", Sel::TwoLinesToTrim, O::Started, "",
            is<FilletState>() },
        { "PerpendicularEmpty", PerpendicularFilletName, "Perpendicular fillet", "actionPerpendicularFillet",
            Sel::Nothing, O::Info, "Select a line to create a perpendicular fillet from.", {} },
        { "PerpendicularArc", PerpendicularFilletName, "Perpendicular fillet", "actionPerpendicularFillet", Sel::Arc,
            O::Info, "Select a line to create a perpendicular fillet from.", {} },
        { "PerpendicularLine", PerpendicularFilletName, "Perpendicular fillet", "actionPerpendicularFillet", Sel::Line,
            O::Started, "", is<PerpendicularFilletState>() },
        { "BumpEmpty", BumpName, "Bump", "actionBumpLine", Sel::Nothing, O::Info, "Select the line to bump.", {} },
        { "BumpArc", BumpName, "Bump", "actionBumpLine", Sel::Arc, O::Info, "Select the line to bump.", {} },
        { "BumpLine", BumpName, "Bump", "actionBumpLine", Sel::Line, O::Started, "bump 0,0", {} },
        { "MirrorEmpty", MirrorName, "Mirror", "actionMirror", Sel::Nothing, O::Error,
            "Select the elements you want to mirror.", {} },
        { "MirrorFeature", MirrorName, "Mirror", "actionMirror", Sel::Feature, O::Error,
            "Select the elements you want to mirror.", {} },
        { "MirrorCorner", MirrorName, "Mirror", "actionMirror", Sel::Corner, O::Started, "", is<MirrorState>() },
        { "BoundingEmpty", BoundingRectangleName, "Bounding rectangle", "actionBoundingRectangle", Sel::Cutout,
            O::Error, "Select the elements for which to create a bounding rectangle.", {} },
        { "BoundingLine", BoundingRectangleName, "Bounding rectangle", "actionBoundingRectangle", Sel::Line, O::Error,
            "The selected elements produce an empty rectangle.", {} },
        { "BoundingCorner", BoundingRectangleName, "Bounding rectangle", "actionBoundingRectangle", Sel::Corner,
            O::Started, "", is<BoundingRectangleState>() },
        // The pattern tool comes with the pattern database: its action does nothing yet.
        { "Pattern", PatternName, "Pattern", "actionPattern", Sel::Corner, O::Nothing, zeroText, {} },
        { "OffsetElementEmpty", OffsetName, "Offset", "actionOffsetElement", Sel::Nothing, O::Info,
            "Select the line or arc to offset.", {} },
        { "OffsetElementArc", OffsetName, "Offset", "actionOffsetElement", Sel::Arc, O::Started, "",
            is<OffsetElementState>() },
        { "OffsetContourEmpty", OffsetName, "Offset", "actionOffsetPreserveAngles", Sel::Nothing, O::Info,
            "Select the line or arc to offset.", {} },
        { "OffsetContourOneLine", OffsetName, "Offset", "actionOffsetArcsIntroduction", Sel::Line, O::Started, "",
            is<OffsetElementState>() },
        { "OffsetContourApart", OffsetName, "Offset", "actionOffsetPreserveAngles", Sel::TwoApart, O::Error,
            "The selection must be continuous.", {} },
        { "OffsetContourCorner", OffsetName, "Offset", "actionOffsetPreserveAngles", Sel::Corner, O::Started,
            "offset 2 corner angles", {} },
        { "OffsetContourArcs", OffsetName, "Offset", "actionOffsetArcsIntroduction", Sel::Corner, O::Started,
            "offset 2 corner arcs", {} },
        { "Cutout", CutoutName, "Cutout", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "ApplyProfile", ApplyProfileName, "Apply profile", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "RemoveProfile", RemoveProfileName, "Remove profile", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "InsertGraphics", InsertGraphicsName, "Insert graphics", nullptr, Sel::Nothing, O::NameOnly, zeroText, {} },
        { "InsertText", InsertTextName, "Insert text", "actionInsertText", Sel::Corner, O::Started, "text", {} },
        { "ProjectOneDrawing", ProjectToPlaneName, "Project to plane", "onProjectToPlane", Sel::Line, O::Error,
            "This function requires at least 2 drawings.", {} },
        { "ProjectTwoDrawings", ProjectToPlaneName, "Project to plane", "onProjectToPlane", Sel::Line, O::Started,
            "project", {}, 2 },
        { "IntersectOneDrawing", Intersect3DPlanesName, "Intersect 3D planes", "onIntersect3DPlanes", Sel::Nothing,
            O::Error, "This function requires at least 2 drawings.", {} },
        { "IntersectTwoDrawings", Intersect3DPlanesName, "Intersect 3D planes", "onIntersect3DPlanes", Sel::Line,
            O::Started, "intersect 2", {}, 2 },
        { "VerticalPlaneWithoutHost", VerticalPlaneName, "Vertical plane", "onVerticalPlane", Sel::Nothing, O::Nothing,
            zeroText, {} },
        { "VerticalPlane", VerticalPlaneName, "Vertical plane", "onVerticalPlane", Sel::Line, O::Started, "vertical",
            {}, 1, true },
    };
    return c;
}

// Carries nothing but the row. The plain TEST of the same name further down does not derive from
// it; the rows are registered as Rows/ToolLaunch and that test as ToolLaunch.
class ToolLaunch : public ::testing::TestWithParam<LaunchCase> { };

TEST_P(ToolLaunch, ActionGivesInstructionErrorOrTool)
{
    const LaunchCase& row = GetParam();
    // Top is always there; the empty Wall only brings the count to 2, which the projection and the
    // plane intersection require.
    std::vector<std::pair<std::string, Tqn::Sketch>> drawings { { "Top", launchSketch() } };
    if (row.drawings > 1)
        drawings.emplace_back("Wall", Tqn::Sketch());
    Editor e(documentOf(drawings), options(), stubbedTools());
    DrawingModule::DrawingWidget& w = *e.widget;
    const QString name = w.toolContext().toolNames[static_cast<size_t>(row.name)];
    EXPECT_EQ(name, QString::fromUtf8(row.english));
    // Leaves here because these rows have no action, and building a std::string from a null
    // pointer is undefined.
    if (row.outcome == Outcome::NameOnly)
        return;
    // Has to be set before the action runs: without a callback the vertical plane tool does not
    // start, as the row VerticalPlaneWithoutHost expects.
    if (row.addDrawingCallback)
        w.setAddDrawingCallback([](DrawingModule::DrawingData::DrawingPtr) {});
    applySelection(w, row.selection);
    // Taken before the launch, so that an error or an ignored action can be shown to add no step.
    // The Info case does not compare it, because TrimTwoLines commits a step and then asks for the
    // next pair.
    const size_t steps = e.history.size();
    // Finding "on" at position 0 means the text starts with it: onProjectToPlane is invoked as a
    // slot by name, actionMirror is triggered as an action. invokeMethod returns false for an
    // unknown slot, so a misspelt name fails the row.
    if (std::string(row.action).rfind("on", 0) == 0)
        ASSERT_TRUE(QMetaObject::invokeMethod(&w, row.action));
    else
        w.action(row.action)->trigger();
    settle();
    // The reference is taken after settle(), because a launch replaces the state and an earlier
    // reference would point to the old one.
    State& state = w.canvas()->state();
    DrawingModule::InstructionBarWidget& bar = *w.instructionBar();
    switch (row.outcome) {
    case Outcome::Info:
        EXPECT_NE(dynamic_cast<DrawingModule::SelectState*>(&state), nullptr) << typeid(state).name();
        EXPECT_TRUE(bar.isVisible());
        EXPECT_EQ(bar.titleLabel()->text(), name);
        // Instructions are shown as a list item with a leading dash, errors without one, so the
        // prefix tells the two kinds of message apart as well.
        EXPECT_EQ(bar.messageLabel()->text(), QStringLiteral("- ") + QString::fromUtf8(row.text));
        // The picker starts from nothing: SplitZeroLine had its line selected before the action,
        // and it must be gone now.
        EXPECT_FALSE(w.hasSelection());
        break;
    case Outcome::Error:
        EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&state), nullptr) << typeid(state).name();
        EXPECT_TRUE(bar.isVisible());
        EXPECT_EQ(bar.titleLabel()->text(), name);
        EXPECT_EQ(bar.messageLabel()->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(e.history.size(), steps);
        break;
    case Outcome::Started: {
        auto* tool = dynamic_cast<DrawingModuleState*>(&state);
        // Stops the test here, because the name is read through this pointer next.
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolName(), name);
        // A std::function tests false when empty, which is how the rows for stubs are recognised.
        if (row.started) {
            EXPECT_TRUE(row.started(state)) << typeid(state).name();
        }
        else {
            auto* stub = dynamic_cast<StubState*>(&state);
            ASSERT_NE(stub, nullptr) << typeid(state).name();
            EXPECT_EQ(stub->tag, row.text);
        }
        break;
    }
    case Outcome::Nothing:
        EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&state), nullptr) << typeid(state).name();
        EXPECT_FALSE(bar.isVisible());
        EXPECT_EQ(e.history.size(), steps);
        break;
    case Outcome::NameOnly:
        break;
    }
}

// The labels become part of the test names, so each has to be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, ToolLaunch, ::testing::ValuesIn(launchCases()),
    [](const ::testing::TestParamInfo<LaunchCase>& row) { return std::string(row.param.label); });

TEST(ToolLaunch, EveryNameHasARow)
{
    // One flag for each value below ToolNameCount. A tool name added to the enumeration without a
    // row in launchCases leaves its flag false and is reported by number.
    std::vector<bool> seen(DrawingModule::ToolNameCount, false);
    for (const LaunchCase& row : launchCases())
        seen[static_cast<size_t>(row.name)] = true;
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i]) << "tool name " << i;
}

// ---- Trim and the extension to the closest point ----

struct TrimHarness {
    // Uses the real tool set, so trimming, the picker and the restart behave as in the editor.
    TrimHarness()
        : editor(documentOf({ { "Top", launchSketch() } }), options(), DrawingModule::makeToolSet())
    {
    }
    DrawingModule::DrawingWidget& w() { return *editor.widget; }
    // Selects, triggers and lets the queued work finish, so callers can read the final state,
    // message and history straight away.
    void trim(Sel sel)
    {
        applySelection(w(), sel);
        w().action("actionTrimLines")->trigger();
        settle();
    }
    QString message() { return w().instructionBar()->messageLabel()->text(); }
    // Asks the widget each time, so after a trim it gives the sketch that the step produced.
    const Tqn::Sketch& sketch() { return *w().currentSketch(); }
    // Whether some contour curve runs from a to b (either way).
    bool hasLine(Point2D a, Point2D b)
    {
        for (const Tqn::SketchContourPtr& c : sketch().contours) {
            for (const VariantCurve2D& k : c->curve().curves()) {
                // Arcs are skipped because an arc with the same two end points is not the line
                // that is looked for.
                if (!k.isLine())
                    continue;
                // Both directions count, since rebuilding a contour may reverse a curve. The
                // tolerance of 1e-6 absorbs the rounding of a computed intersection.
                if ((Tqn::distance(k.start, a) < 1e-6 && Tqn::distance(k.endPoint(), b) < 1e-6)
                    || (Tqn::distance(k.start, b) < 1e-6 && Tqn::distance(k.endPoint(), a) < 1e-6))
                    return true;
            }
        }
        return false;
    }
    std::vector<VariantCurve2D> selectedCurves()
    {
        // Collects copies of the curves, so the result of one step can still be examined after the
        // sketch has changed.
        std::vector<VariantCurve2D> out;
        for (const auto& [c, e] : DrawingModule::selectedElements(w(), 10))
            out.push_back(sketch().contours[static_cast<size_t>(c)]->curve().curve(static_cast<size_t>(e)));
        return out;
    }

    Editor editor;
};

struct TrimCase {
    const char* label;
    Sel selection;
    const char* error;
    // Whether the bar must also contain the button for extending to the closest point.
    bool offersExtension;
};

class TrimOutcome : public ::testing::TestWithParam<TrimCase> { };

TEST_P(TrimOutcome, RefusalsReturnToSelectWithTheirError)
{
    const TrimCase& row = GetParam();
    TrimHarness h;
    const size_t steps = h.editor.history.size();
    h.trim(row.selection);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.w().canvas()->state()), nullptr);
    EXPECT_EQ(h.w().instructionBar()->titleLabel()->text(), QStringLiteral("Trim"));
    EXPECT_EQ(h.message(), QString::fromUtf8(row.error));
    QWidget* input = h.w().instructionBar()->inputWidget();
    // The bar may have no input widget at all, so its presence is tested before the search for a
    // button. Comparing with the row checks both directions: the button must be there when offered
    // and absent otherwise.
    EXPECT_EQ(input != nullptr && input->findChild<QPushButton*>() != nullptr, row.offersExtension);
    EXPECT_EQ(h.editor.history.size(), steps);
    // The refused pair stays selected.
    EXPECT_EQ(h.selectedCurves().size(), 2u);
}

// The four refusals follow from the geometry. The corner's lines already meet at (100, 0); the
// lines at y = 0 and y = 300 are parallel; the circles of radius 50 and 80 share a centre; and the
// line at y = 300 passes 250 above the half circle's top. Only the last pair has a usable closest
// point, so only there is the extension offered.
INSTANTIATE_TEST_SUITE_P(Rows, TrimOutcome,
    ::testing::Values(TrimCase { "AlreadyTrimmed", Sel::Corner, "Selected lines/arcs are already trimmed.", false },
        TrimCase { "ParallelLines", Sel::ParallelLines, "Cannot trim selected lines.", false },
        TrimCase { "ConcentricArcs", Sel::ConcentricArcs, "Cannot trim selected arcs.", false },
        TrimCase { "LineAndArcApart", Sel::LineAndArc,
            "Cannot trim selected lines/arcs.\nYou can extend to the closest point instead.", true }),
    [](const ::testing::TestParamInfo<TrimCase>& row) { return std::string(row.param.label); });

TEST(Trim, SuccessAddsOneStepClearsTheSelectionAndAsksForTheNextPair)
{
    TrimHarness h;
    const size_t steps = h.editor.history.size();
    // The stored bytes of the existing entries, taken before the trim so that a change to data
    // shared with them would show.
    const std::vector<QByteArray> stored = DrawTestCheck::storedEntries(h.editor.history);
    h.trim(Sel::TwoLinesToTrim);
    EXPECT_EQ(h.editor.history.size(), steps + 1);
    DrawTestCheck::expectEarlierEntriesUnchanged(h.editor.history, stored);
    EXPECT_FALSE(h.w().hasSelection());
    EXPECT_NE(dynamic_cast<DrawingModule::SelectState*>(&h.w().canvas()->state()), nullptr);
    EXPECT_EQ(h.message(), QStringLiteral("- Select the two lines or arcs to trim."));
    // The corner's first line now reaches the square's left side; the square is whole.
    bool reaches = false;
    for (const Tqn::SketchContourPtr& c : h.sketch().contours) {
        // The square's left side also ends at (200, 0), so the start is checked too: it must lie
        // on y = 0 and left of x = 200, which only the extended corner line satisfies.
        for (const VariantCurve2D& k : c->curve().curves())
            reaches = reaches
                || (k.isLine() && Tqn::distance(k.endPoint(), { 200, 0 }) < 1e-6 && std::fabs(k.start.y) < 1e-9
                    && k.start.x < 200);
    }
    EXPECT_TRUE(reaches);
    // The left side already ended at the meeting point (200, 0), so trimming must leave its full
    // length.
    EXPECT_TRUE(h.hasLine({ 200, 100 }, { 200, 0 }));
    // The corner's second line used to begin where the first one ended. It keeps its place
    // although its neighbour now runs on to x = 200.
    EXPECT_TRUE(h.hasLine({ 100, 0 }, { 100, 50 }));
}

TEST(Trim, PickedPairIsTrimmedAndTheNextPairIsAskedFor)
{
    TrimHarness h;
    Tqn::ViewTestDriver driver(*h.w().canvas());
    const size_t steps = h.editor.history.size();
    h.trim(Sel::Nothing);
    ASSERT_NE(dynamic_cast<DrawingModule::SelectState*>(&h.w().canvas()->state()), nullptr);
    // On the corner's first line. Trim needs two elements, so this pick alone must not commit
    // anything.
    driver.click({ 50, 0 });
    settle();
    EXPECT_EQ(h.editor.history.size(), steps);
    // On the square's left side, which completes the pair without any further confirmation.
    driver.click({ 200, 50 });
    settle();
    EXPECT_EQ(h.editor.history.size(), steps + 1);
    EXPECT_NE(dynamic_cast<DrawingModule::SelectState*>(&h.w().canvas()->state()), nullptr);
    EXPECT_EQ(h.message(), QStringLiteral("- Select the two lines or arcs to trim."));
    // Escape ends the loop: the Select tool stays.
    QTest::keyClick(&h.w(), Qt::Key_Escape);
    settle();
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.w().canvas()->state()), nullptr);
}

TEST(Trim, ExtendButtonExtendsBothToTheirClosestPointsAndKeepsThemSelected)
{
    TrimHarness h;
    const size_t steps = h.editor.history.size();
    h.trim(Sel::LineAndArc);
    // The button sits in the bar only as long as the refusal is shown, so it is looked up after
    // the failed trim.
    QWidget* input = h.w().instructionBar()->inputWidget();
    ASSERT_NE(input, nullptr);
    auto* button = input->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Extend to closest point"));
    // An auto-default button in a dialog can be pressed by Enter, so this one must have that
    // turned off.
    EXPECT_FALSE(button->autoDefault());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    // The line and the arc both change, yet together they make a single step.
    EXPECT_EQ(h.editor.history.size(), steps + 1);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.w().canvas()->state()), nullptr);
    // The changed elements must still be the selected ones; their curves are read through the
    // selection, not by fixed indexes.
    const std::vector<VariantCurve2D> selected = h.selectedCurves();
    ASSERT_EQ(selected.size(), 2u);
    // The line y = 300 and the circle about (450, 0) of radius 50 come closest at x = 450: the
    // line reaches (450, 300), the arc (450, 50).
    const auto endsAt = [&selected](Point2D p) {
        return std::any_of(selected.begin(), selected.end(), [p](const VariantCurve2D& k) {
            return Tqn::distance(k.start, p) < 1e-6 || Tqn::distance(k.endPoint(), p) < 1e-6;
        });
    };
    // The line from (0, 300) to (100, 300) grows by 350 to reach x = 450.
    EXPECT_TRUE(endsAt({ 450, 300 }));
    // The half circle already passes through (450, 50), so here reaching the closest point means
    // that the arc ends there.
    EXPECT_TRUE(endsAt({ 450, 50 }));
}

TEST(Trim, ExtendingCurvesAlreadyAtTheirClosestPointsIsRefused)
{
    TrimHarness h;
    applySelection(h.w(), Sel::LineAndArc);
    const size_t steps = h.editor.history.size();
    // Called directly, without a failed trim and its button before it, because it needs nothing
    // but the two selected elements.
    DrawingModule::trimToNearest(h.w());
    settle();
    ASSERT_EQ(h.editor.history.size(), steps + 1);
    // The second call depends on this: it works on the pair that the first one left selected.
    ASSERT_EQ(h.selectedCurves().size(), 2u);
    // The same two again: nothing left to extend.
    DrawingModule::trimToNearest(h.w());
    settle();
    // A refused extension adds nothing, so the count stays at the one step from the first call.
    EXPECT_EQ(h.editor.history.size(), steps + 1);
    EXPECT_EQ(h.w().instructionBar()->titleLabel()->text(), QStringLiteral("Trim"));
    EXPECT_EQ(h.message(), QStringLiteral("Selected lines/arcs are already extended to their closest point."));
    // Two lines that cross have no closest points apart from their crossing.
    applySelection(h.w(), Sel::Corner);
    DrawingModule::trimToNearest(h.w());
    settle();
    EXPECT_EQ(h.message(), QStringLiteral("Cannot extend lines/arcs to the closest point."));
    // Without two usable elements it does nothing at all.
    applySelection(h.w(), Sel::Line);
    DrawingModule::trimToNearest(h.w());
    settle();
    EXPECT_EQ(h.editor.history.size(), steps + 1);
    // The message of the refusal just before must be gone as well, so doing nothing does not leave
    // an old error standing.
    EXPECT_FALSE(h.w().instructionBar()->isVisible());
}

TEST(Trim, FailureTextsNameThePlainCases)
{
    const VariantCurve2D a = VariantCurve2D::line({ 0, 0 }, { 1, 0 });
    const VariantCurve2D b = VariantCurve2D::line({ 0, 1 }, { 1, 1 });
    const VariantCurve2D arc1 = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi);
    const VariantCurve2D arc2 = VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, std::numbers::pi);
    const VariantCurve2D arc3 = VariantCurve2D::arc({ 6, 0 }, { 5, 0 }, std::numbers::pi);
    // Parallel lines, here y = 0 and y = 1, can never meet.
    EXPECT_EQ(DrawingModule::trimFailureText(a, b), QStringLiteral("Cannot trim selected lines."));
    // Radii 1 and 2 about the same centre (0, 0) can never meet either.
    EXPECT_EQ(DrawingModule::trimFailureText(arc1, arc2), QStringLiteral("Cannot trim selected arcs."));
    // The centres (0, 0) and (5, 0) differ, so there is no plain reason to name and the text is
    // empty. A line with an arc gives an empty text too.
    EXPECT_TRUE(DrawingModule::trimFailureText(arc1, arc3).isEmpty());
    EXPECT_TRUE(DrawingModule::trimFailureText(a, arc1).isEmpty());
}

// ---- The restart loop of the pick-first tools ----

TEST(PickFirst, PickingStartsTheToolAndEscapeDuringAPickEndsTheLoop)
{
    Editor e(documentOf({ { "Top", launchSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    e.widget->action("actionSplitLine")->trigger();
    settle();
    ASSERT_NE(dynamic_cast<DrawingModule::SelectState*>(&e.widget->canvas()->state()), nullptr);
    // The top of the fixture's half circle. The outer one passes (450, 80), so the pick is
    // unambiguous.
    driver.click({ 450, 50 });
    settle();
    EXPECT_NE(dynamic_cast<DrawingModule::SplitElementState*>(&e.widget->canvas()->state()), nullptr);

    // With an element selected the action would start the tool on it at once; an empty selection
    // is needed to reach the picker again.
    e.widget->clearSelection();
    e.widget->action("actionSplitLine")->trigger();
    settle();
    ASSERT_NE(dynamic_cast<DrawingModule::SelectState*>(&e.widget->canvas()->state()), nullptr);
    // Escape goes to the picker, not to the split tool, and must not bring the instruction back.
    QTest::keyClick(e.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&e.widget->canvas()->state()), nullptr);
}

TEST(PickFirst, AReturnToSelectDropsAQueuedRestart)
{
    Editor e(documentOf({ { "Top", launchSketch() } }), options(), DrawingModule::makeToolSet());
    QAction* split = e.widget->action("actionSplitLine");
    // Calling the completion queues another trigger of the action and returns the state to show
    // until then.
    DrawingModule::ToolCompletion restart = DrawingModule::restartCompletion(*e.widget, split);
    e.widget->canvas()->setState(restart());
    // Runs before any event is processed, so the restart is still waiting at this moment.
    e.widget->actionSelect()->trigger();
    settle();
    // A surviving restart would find nothing selected and put the picker here instead.
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&e.widget->canvas()->state()), nullptr);
    // Left alone, the queued restart runs the action again.
    e.widget->canvas()->setState(restart());
    // The counterpart of the case above: without the return to Select the same completion does
    // restart, so the first result was not due to a restart that never worked.
    settle();
    EXPECT_NE(dynamic_cast<DrawingModule::SelectState*>(&e.widget->canvas()->state()), nullptr);
}

TEST(PickFirst, FindersSkipLinesOfNoLengthAndCountExactly)
{
    Editor e(documentOf({ { "Top", launchSketch() } }), options(), DrawingModule::makeToolSet());
    DrawingModule::DrawingWidget& w = *e.widget;
    applySelection(w, Sel::ZeroLine);
    // The selection has exactly one element, but its length of 0.0001 makes it unusable.
    EXPECT_FALSE(DrawingModule::singleSelectedElement(w));
    EXPECT_FALSE(DrawingModule::singleSelectedLine(w));
    applySelection(w, Sel::Arc);
    ASSERT_TRUE(DrawingModule::singleSelectedArc(w));
    EXPECT_EQ(DrawingModule::singleSelectedArc(w)->contour, 2);
    EXPECT_FALSE(DrawingModule::singleSelectedLine(w));
    applySelection(w, Sel::Corner);
    // The whole corner counts as two elements, so the finder for a single one refuses it and the
    // finder for a pair accepts it.
    EXPECT_FALSE(DrawingModule::singleSelectedElement(w));
    ASSERT_TRUE(DrawingModule::twoSelectedElements(w));
    EXPECT_EQ((*DrawingModule::twoSelectedElements(w))[1].element, 1);
    // The line of no length is not simply left out of the count: if it were, the corner's two
    // lines would still make a pair. With three elements selected the finder returns nothing.
    w.contourSelection().setSubSelected(3, 0, true);
    EXPECT_FALSE(DrawingModule::twoSelectedElements(w));
}

TEST(VerticalPlane, OfferedOnlyWithTheHostsAddDrawingCallback)
{
    // Uses all options, profiles included, unlike the other editors in these tests.
    Editor e(documentOf({ { "Top", launchSketch() } }), DrawingWidgetOptions::all(), stubbedTools());
    // Builds the list anew on every call, so it can be compared before and after the callback is
    // set.
    const auto names = [&e] {
        std::vector<std::string> out;
        for (const auto& entry : e.widget->extraToolActions())
            out.emplace_back(entry.second);
        return out;
    };
    const std::vector<std::string> before = names();
    // The leading 1 is the mark that Qt's SLOT macro puts before a slot's signature.
    EXPECT_EQ(std::count(before.begin(), before.end(), "1onVerticalPlane()"), 0);
    e.widget->setAddDrawingCallback([](DrawingModule::DrawingData::DrawingPtr) {});
    const std::vector<std::string> after = names();
    // Exactly one entry, so setting the callback neither leaves the tool out nor lists it twice.
    EXPECT_EQ(std::count(after.begin(), after.end(), "1onVerticalPlane()"), 1);
}

// ---- The origin change ----

// A rigid map of space: a turn about an axis and a shift.
Tqn::Transformation3D tiltedPlane()
{
    // Neither point lies on a coordinate axis, so swapped rows, a wrong sign or a lost shift in
    // the new matrix cannot go unnoticed.
    return Tqn::axisRotation(Tqn::Point3D { 1.0, 2.0, 0.5 }, Tqn::Point3D { 10.0, -20.0, 5.0 }, 0.7);
}

// The inverse of a rigid map by its transposed rotation, computed here on its own.
Tqn::Point3D rigidInverseApply(const Tqn::Transformation3D& m, Tqn::Point3D p)
{
    // The map turns first and shifts last, so the inverse takes off the shift first and then
    // applies the transposed rotation, which reads the matrix by columns. This holds only without
    // scaling or shear.
    const double x = p.x - m.m03;
    const double y = p.y - m.m13;
    const double z = p.z - m.m23;
    return { m.m00 * x + m.m10 * y + m.m20 * z, m.m01 * x + m.m11 * y + m.m21 * z, m.m02 * x + m.m12 * y + m.m22 * z };
}

// The vertices of every contour of the sketch, in order.
std::vector<Point2D> verticesOf(const Tqn::Sketch& s)
{
    std::vector<Point2D> out;
    for (const Tqn::SketchContourPtr& c : s.contours) {
        for (const VariantCurve2D& k : c->curve().curves()) {
            // Each curve gives its start and its end, so inner joints appear twice: the corner
            // yields (0, 0), (100, 0), (100, 0), (100, 50). The fixed order lets two sketches be
            // compared index by index.
            out.push_back(k.start);
            out.push_back(k.endPoint());
        }
    }
    return out;
}

DrawingModule::DrawingData originDocument()
{
    DrawingModule::DrawingData doc = documentOf({ { "Top", fixtureSketch() }, { "Side", fixtureSketch() } });
    // Only the first drawing is tilted in space. With a plain placement a mistake in composing the
    // new map could cancel out.
    doc.drawings[0].write().worldToPlane = tiltedPlane();
    auto onTop = std::make_shared<Tqn::Sketch>(fixtureSketch());
    Tqn::SketchList::Element& a = doc.addProductionPiece(onTop, "Piece", 0);
    // The piece is already turned and shifted, so its new transformation has to be combined with
    // the old one in the right order rather than replace it.
    a.transformation = Tqn::rotationAbout(0.3, { 5, 7 });
    a.boundingBoxAngle = 0.2;
    // A piece of the other drawing, there to show that changing the origin of drawing 0 leaves it
    // alone.
    Tqn::SketchList::Element& b = doc.addProductionPiece(std::make_shared<Tqn::Sketch>(fixtureSketch()), "Side", 1);
    b.boundingBoxAngle = 0.2;
    return doc;
}

// The new frame in coordinates of the old one: where its origin lies and which way its x axis
// points. The direction has to be of length 1, because the test uses it directly as cosine and
// sine.
struct OriginCase {
    const char* label;
    Point2D origin;
    Point2D direction;
};

class OriginChange : public ::testing::TestWithParam<OriginCase> { };

TEST_P(OriginChange, EveryPointKeepsItsPlaceInSpace)
{
    const OriginCase& row = GetParam();
    const DrawingModule::DrawingData before = originDocument();
    // Returns a new document and leaves the one passed in as it was, so old and new can be
    // compared point by point. An empty result means that nothing would change.
    const std::optional<DrawingModule::DrawingData> after
        = DrawingModule::documentWithOrigin(before, 0, row.origin, row.direction);
    ASSERT_TRUE(after);
    const auto& oldTop = *before.drawings[0];
    const auto& newTop = *after->drawings[0];
    const std::vector<Point2D> oldPoints = verticesOf(*oldTop.sketch);
    const std::vector<Point2D> newPoints = verticesOf(*newTop.sketch);
    ASSERT_EQ(oldPoints.size(), newPoints.size());
    const Point2D d = row.direction;
    for (size_t i = 0; i < oldPoints.size(); ++i) {
        // Where the point is in the new frame, worked out by hand.
        const Point2D rel = oldPoints[i] - row.origin;
        // The offset from the new origin is projected on the new x axis d and on the y axis (-d.y,
        // d.x). For DownwardAxis the old (0, 0) has the offset (-100, -50), and with d = (0, -1)
        // it becomes (50, -100).
        EXPECT_NEAR(newPoints[i].x, rel.x * d.x + rel.y * d.y, 1e-9);
        EXPECT_NEAR(newPoints[i].y, -rel.x * d.y + rel.y * d.x, 1e-9);
        // Plane points have z = 0, and the inverse of worldToPlane puts them into space. The
        // coordinates and the matrix both change, and the two changes have to cancel exactly.
        const Tqn::Point3D worldBefore = rigidInverseApply(oldTop.worldToPlane, { oldPoints[i].x, oldPoints[i].y, 0 });
        const Tqn::Point3D worldAfter = rigidInverseApply(newTop.worldToPlane, { newPoints[i].x, newPoints[i].y, 0 });
        EXPECT_NEAR(worldBefore.x, worldAfter.x, 1e-9);
        EXPECT_NEAR(worldBefore.y, worldAfter.y, 1e-9);
        EXPECT_NEAR(worldBefore.z, worldAfter.z, 1e-9);
    }
    // The other drawing and its piece stay as they were.
    EXPECT_TRUE(after->drawings[1].sameObject(before.drawings[1]));
    const auto& oldPieces = before.productionPieces->elements;
    const auto& newPieces = after->productionPieces->elements;
    EXPECT_EQ(newPieces[1].sketch, oldPieces[1].sketch);
    EXPECT_NEAR(newPieces[1].boundingBoxAngle, 0.2, kTol);
    // The piece cut from the drawing is placed where it was.
    const std::vector<Point2D> oldPiece = verticesOf(*oldPieces[0].sketch);
    // The piece's own sketch is expressed in the new frame too, so its points differ from the old
    // ones and its transformation has to make up for that.
    const std::vector<Point2D> newPiece = verticesOf(*newPieces[0].sketch);
    ASSERT_EQ(oldPiece.size(), newPiece.size());
    for (size_t i = 0; i < oldPiece.size(); ++i) {
        const Point2D placedBefore = oldPieces[0].transformation.apply(oldPiece[i]);
        const Point2D placedAfter = newPieces[0].transformation.apply(newPiece[i]);
        EXPECT_NEAR(placedBefore.x, placedAfter.x, 1e-9);
        EXPECT_NEAR(placedBefore.y, placedAfter.y, 1e-9);
    }
    // The box angle is measured from the x axis, so turning the axis by some angle reduces it by
    // the same amount, brought back into the range from 0 to 2 pi. For TurnOnly that is 0.2 - pi/2
    // = -1.371, which becomes 4.912.
    double angle = 0.2 - std::atan2(d.y, d.x);
    while (angle < 0)
        angle += 2 * std::numbers::pi;
    EXPECT_NEAR(newPieces[0].boundingBoxAngle, angle, 1e-12);
    EXPECT_GE(newPieces[0].boundingBoxAngle, 0.0);
    EXPECT_LT(newPieces[0].boundingBoxAngle, 2 * std::numbers::pi);
}

// The first two rows separate the shift from the turn, the last two combine them. (0.6, -0.8) has
// length 1 and no zero component, so an error in any of the four products shows.
INSTANTIATE_TEST_SUITE_P(Rows, OriginChange,
    ::testing::Values(OriginCase { "ShiftOnly", { 100, 0 }, { 1, 0 } }, OriginCase { "TurnOnly", { 0, 0 }, { 0, 1 } },
        OriginCase { "DownwardAxis", { 100, 50 }, { 0, -1 } }, OriginCase { "Oblique", { 300, 100 }, { 0.6, -0.8 } }),
    [](const ::testing::TestParamInfo<OriginCase>& row) { return std::string(row.param.label); });

TEST(OriginChange, TheNeutralPairChangesNothing)
{
    // The origin in its place with the axis unturned would give the same document, so no document
    // is returned and no step is needed.
    EXPECT_FALSE(DrawingModule::documentWithOrigin(originDocument(), 0, { 0, 0 }, { 1, 0 }));
    // Deviations within the tolerance count as none: 0.0005 in the origin and 1e-16 in the
    // direction.
    EXPECT_FALSE(DrawingModule::documentWithOrigin(originDocument(), 0, { 0.0005, 0 }, { 1, 1e-16 }));
    // A shift of 0.002 is already a real change, which places the limit between 0.0005 and this
    // value.
    EXPECT_TRUE(DrawingModule::documentWithOrigin(originDocument(), 0, { 0.002, 0 }, { 1, 0 }));
    // The document has only drawings 0 and 1, so index 5 gives an empty result although the shift
    // of 10 would count.
    EXPECT_FALSE(DrawingModule::documentWithOrigin(originDocument(), 5, { 10, 0 }, { 1, 0 }));
}

struct OriginTool {
    // Leaves the tool running and waiting for its first click when the constructor returns.
    OriginTool()
        : editor(originDocument(), options(), DrawingModule::makeToolSet())
        , driver(*editor.widget->canvas())
    {
        // Something is selected before the launch on purpose, so that a test can see the tool
        // clear it.
        editor.widget->contourSelection().setItem(true, 0);
        editor.widget->onSelectionChanged();
        editor.widget->action("actionOrigin")->trigger();
        settle();
    }
    // Null as soon as the tool has finished, which the tests use to tell a completed gesture from
    // one still waiting.
    DrawingModule::OriginState* tool()
    {
        return dynamic_cast<DrawingModule::OriginState*>(&editor.widget->canvas()->state());
    }
    void click(Point2D world)
    {
        driver.click(world);
        settle();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(editor.widget.get(), k);
        settle();
    }
    const Tqn::Sketch& sketch() { return *editor.widget->currentSketch(); }
    QString message() { return editor.widget->instructionBar()->messageLabel()->text(); }

    // Has to be declared before the driver: members are initialised in this order, and the driver
    // is built from the editor's canvas.
    Editor editor;
    Tqn::ViewTestDriver driver;
};

TEST(OriginTool, TwoVerticesGiveTheNewFrameInOneStep)
{
    OriginTool t;
    ASSERT_NE(t.tool(), nullptr);
    EXPECT_FALSE(t.editor.widget->hasSelection());
    EXPECT_EQ(t.message(), QStringLiteral("- Select the origin of the drawing."));
    const size_t steps = t.editor.history.size();
    const std::vector<QByteArray> stored = DrawTestCheck::storedEntries(t.editor.history);
    // The origin at (100, 50), the x axis toward the old (100, 40): the old -y axis.
    t.click({ 100, 50 });
    ASSERT_NE(t.tool(), nullptr);
    EXPECT_EQ(t.message(), QStringLiteral("- Select a point horizontal to the origin.\n- Press Enter to confirm."));
    // Only the direction from the origin matters, not the distance: (100, 0) lies 50 below (100,
    // 50), which gives the x axis (0, -1).
    t.click({ 100, 0 });
    // The second vertex finishes the tool by itself; Enter is needed only to confirm without it.
    EXPECT_EQ(t.tool(), nullptr);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&t.editor.widget->canvas()->state()), nullptr);
    ASSERT_EQ(t.editor.history.size(), steps + 1);
    DrawTestCheck::expectEarlierEntriesUnchanged(t.editor.history, stored);
    // The old (0, 0) is 50 below and 100 left of the origin: new (50, -100).
    const VariantCurve2D& first = t.sketch().contours[0]->curve().curve(0);
    // The offset (-100, -50) projected on the axis (0, -1) gives 50, and on the new y axis (1, 0)
    // gives -100.
    EXPECT_NEAR(first.start.x, 50, 1e-9);
    EXPECT_NEAR(first.start.y, -100, 1e-9);
    // The old (110, 50) would be (0, 10): the corner's (100, 0) becomes (50, 0).
    EXPECT_NEAR(first.endPoint().x, 50, 1e-9);
    EXPECT_NEAR(first.endPoint().y, 0, 1e-9);
}

TEST(OriginTool, EnterKeepsTheAxisOrChangesNothingAndTheOriginItselfStartsOver)
{
    OriginTool t;
    const size_t steps = t.editor.history.size();
    t.click({ 100, 50 });
    // Clicking the chosen origin a second time takes it back instead of using it as the axis
    // point, which would give a direction of no length. The tool goes on running.
    t.click({ 100, 50 });
    ASSERT_NE(t.tool(), nullptr);
    EXPECT_FALSE(t.tool()->origin());
    t.key(Qt::Key_Return);
    EXPECT_EQ(t.tool(), nullptr);
    // Return without an origin ends the tool and adds no step.
    EXPECT_EQ(t.editor.history.size(), steps);

    t.editor.widget->action("actionOrigin")->trigger();
    settle();
    // A cutout's vertex counts: the cutout's corner at (620, 20).
    t.click({ 620, 20 });
    ASSERT_NE(t.tool(), nullptr);
    ASSERT_TRUE(t.tool()->origin());
    EXPECT_NEAR(t.tool()->origin()->x, 620, 1e-9);
    // The keypad's Enter is a key of its own in Qt; both it and Return above have to confirm.
    t.key(Qt::Key_Enter);
    ASSERT_EQ(t.editor.history.size(), steps + 1);
    const VariantCurve2D& first = t.sketch().contours[0]->curve().curve(0);
    // Without a second point the axis keeps its direction, so the change is a pure shift by (-620,
    // -20).
    EXPECT_NEAR(first.start.x, -620, 1e-9);
    EXPECT_NEAR(first.start.y, -20, 1e-9);
}

TEST(OriginTool, ThePickedOriginIsMarkedAcrossTheDrawingArea)
{
    OriginTool t;
    t.click({ 300, 100 });
    ASSERT_NE(t.tool(), nullptr);
    Tqn::Shapes2DWidget& canvas = *t.editor.widget->canvas();
    // Renders the canvas as it is painted now. The image is indexed with widget coordinates below,
    // which match its pixels at a device pixel ratio of 1.
    const QImage image = canvas.grab().toImage();
    const QRect area = canvas.drawingArea();
    const QPoint o = t.driver.toWidget({ 300, 100 });
    const QRgb mark = DrawingModule::kSelectedColor;
    // Near both ends of each line, away from the drawing.
    EXPECT_EQ(image.pixel(o.x(), area.top() + 2), mark);
    EXPECT_EQ(image.pixel(o.x(), area.bottom() - 2), mark);
    EXPECT_EQ(image.pixel(area.left() + 2, o.y()), mark);
    EXPECT_EQ(image.pixel(area.right() - 2, o.y()), mark);
    // Three pixels beside the vertical line the colour must differ; otherwise a filled area would
    // pass the four checks above.
    EXPECT_NE(image.pixel(o.x() + 3, area.top() + 2), mark);
}

TEST(OriginTool, PointsOfFeaturesAreNoTargets)
{
    OriginTool t;
    ASSERT_NE(t.tool(), nullptr);
    EXPECT_FALSE(t.tool()->pickVertex(t.driver.toWidget({ 50, 200 })));
    // A corner of the square, as a counter-check: it shows that the refusal above does not come
    // from pickVertex finding nothing at all.
    EXPECT_TRUE(t.tool()->pickVertex(t.driver.toWidget({ 300, 100 })));
}

} // namespace tool_launch_test
} // namespace

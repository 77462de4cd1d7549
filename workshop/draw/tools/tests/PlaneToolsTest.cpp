// The three tools between drawing planes, started through their actions as the editor's host
// wires them: a line, an arc and a picked point of a floor carried onto a wall (and onto a
// parallel ceiling), the floor cut with the wall, and a plane raised from a base line with
// typed values. The 3D relations are checked from the stored matrices: every committed point
// is taken back to world coordinates and compared with where it must lie. Each commit is one
// undo step that leaves the earlier entries' bytes alone; Escape commits nothing.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "sketch/Space3D.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/IntersectPlanesState.h"
#include "workshop/draw/tools/ProjectToPlaneState.h"
#include "workshop/draw/tools/VerticalPlaneState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace plane_tools_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingData;
using Tqn::Point2D;
using Tqn::Point3D;

// Builds small documents of a floor, a wall and at times a ceiling, launches a plane tool on them
// by its action name, and reads the committed drawings back. planeDocument supplies the geometry,
// Harness runs the editor and its history, and toWorld turns stored plane points into world points
// for comparison. Some cases skip the editor and call the projection, intersection or vertical
// plane functions directly. Tests that check the history record it before the commit, because the
// later comparison works from that record.
constexpr double kTol = 1e-9;
// Indices into the contours of floorSketch, which must match the order of its addContour calls.
constexpr int32_t kEdge = 0;
constexpr int32_t kBow = 1;
constexpr int32_t kPost = 2;
const QString kTwoDrawings = QStringLiteral("This function requires at least 2 drawings.");

// Floor: world z = 0, plane axes the world's. Contour 0 a line at y = -30, contour 1 a
// quarter arc about (150, -100), contour 2 a short post across y = 0 at x = 0.
Tqn::Sketch floorSketch()
{
    // The arc starts at (200, -100) and turns a quarter about (150, -100), so it ends at (150,
    // -50). Together the contours span x from 0 to 200, a width the intersection tests rely on, so
    // moving one of them changes expected lengths further down.
    Tqn::Sketch sketch;
    sketch.addContour("edge", polyline({ { 10, -30 }, { 90, -30 } }, false));
    Tqn::CompositeCurve2D arc;
    arc.append(Tqn::VariantCurve2D::arc({ 200, -100 }, { 150, -100 }, std::numbers::pi / 2.0));
    sketch.addContour("bow", arc);
    sketch.addContour("post", polyline({ { 0, -10 }, { 0, 10 } }, false));
    return sketch;
}

// Wall: the world plane y = 0; plane x = world x, plane y = world z, the front towards -y.
Tqn::Transformation3D wallMap()
{
    // The rows give plane x, y and z from world coordinates. The floor point (10, -30, 0) becomes
    // (10, 0, 30): its foot lies at (10, 0) on the wall and it stands 30 in front. The third row,
    // (0, -1, 0), is also the wall's normal in the world.
    return { 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0 };
}

// Ceiling: parallel to the floor, 300 above it.
Tqn::Transformation3D ceilingMap()
{
    Tqn::Transformation3D t;
    // The map runs from world to plane, so a ceiling at world z = 300 needs -300 here. A floor
    // point at z = 0 then has plane z = -300, which is behind the ceiling.
    t.m23 = -300.0;
    return t;
}

// The order is fixed and the tests index by it: floor 0, wall 1, ceiling 2 when asked for. The
// floor keeps the default map, so its plane coordinates equal world x and y, and the wall starts
// with an empty sketch, so whatever contour appears there came from the tool.
DrawingData planeDocument(double floorThickness, bool withCeiling)
{
    DrawingData doc;
    DrawingData::Drawing floor;
    floor.name = "Floor";
    floor.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(floorSketch());
    floor.thickness = floorThickness;
    doc.addDrawing(DrawingData::DrawingPtr(std::move(floor)));
    DrawingData::Drawing wall;
    wall.name = "Wall";
    wall.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(Tqn::Sketch());
    wall.worldToPlane = wallMap();
    doc.addDrawing(DrawingData::DrawingPtr(std::move(wall)));
    if (withCeiling) {
        DrawingData::Drawing ceiling;
        ceiling.name = "Ceiling";
        ceiling.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(Tqn::Sketch());
        ceiling.worldToPlane = ceilingMap();
        doc.addDrawing(DrawingData::DrawingPtr(std::move(ceiling)));
    }
    return doc;
}

// Goes back through the inverse of the stored worldToPlane. For the wall, plane (10, 30) gives
// world (10, 0, 30). The z argument is the distance from the plane along its normal, and zero
// means a point on the plane itself.
Point3D toWorld(const DrawingData::Drawing& drawing, Point2D p, double z = 0.0)
{
    return drawing.worldToPlane.inverse().apply({ p.x, p.y, z });
}

// Compares by the length of the difference with 1e-6 instead of kTol, since the points have been
// through a matrix inverse. The label and both points are printed because a bare distance would
// not tell which corner is wrong.
void expectNear(const Point3D& a, const Point3D& b, const char* what)
{
    EXPECT_NEAR((a - b).length(), 0.0, 1e-6)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The formatter metric for the typed values, the previous one back afterwards.
struct MetricUnits {
    // The formatter is shared state that widgets and parsing read, so the old one is saved by
    // value before the new one is set. Hold an instance in a named local declared ahead of the
    // harness or widget: it is then destroyed last and the setting covers their whole life.
    MetricUnits()
        : previous(Tqn::ValueFormatter::current())
    {
        Tqn::ValueFormatter metric;
        metric.unitSystem = 0;
        metric.lengthDecimals = 2;
        metric.angleDecimals = 2;
        Tqn::ValueFormatter::setCurrent(metric);
    }
    ~MetricUnits() { Tqn::ValueFormatter::setCurrent(previous); }
    Tqn::ValueFormatter previous;
};

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// An editor with the full tool set on a given document, plus the host's part that the plane tools
// need. Callbacks capture this, so a Harness must stay where it was built.
struct Harness : ToolHarness {
    explicit Harness(DrawingData doc, bool withHost = true)
        : ToolHarness(std::move(doc), options(), DrawingModule::makeToolSet())
    {
        // Without a host no callback is installed, which is how the last test shows that the
        // vertical plane tool then refuses to start.
        if (withHost) {
            // The host's add-drawing callback: one undo step, as the Draw frame's.
            editor.widget->setAddDrawingCallback([this](DrawingData::DrawingPtr drawing) {
                // Works on a copy of the document and commits it once, so that a new drawing costs
                // exactly one history step. The step counts in the vertical plane tests depend on
                // it.
                DrawingData next = editor.widget->document();
                next.addDrawing(std::move(drawing));
                editor.widget->commit(std::move(next));
            });
        }
    }

    // The host connects the plane tools' buttons to the widget's slots, as the frame does.
    void trigger(const char* action)
    {
        editor.widget->toolContext().tools.launch(*editor.widget, action);
        settle();
    }

    // Hides the base class's click to add the settle, so the tests can look at the tool's mode and
    // message straight after the call.
    void click(Point2D world)
    {
        ToolHarness::click(world);
        settle();
    }

    void showDrawing(int index)
    {
        editor.widget->setCurrentDrawingIndex(index, false);
        settle();
    }

    // Replaces the selection in the current drawing. The flags are written straight into the
    // selection object, so the widget is told once at the end; a tool triggered afterwards finds
    // the whole set.
    void select(std::initializer_list<int32_t> contours)
    {
        editor.widget->clearSelection();
        for (const int32_t c : contours)
            editor.widget->contourSelection().setSelected(c, true);
        editor.widget->onSelectionChanged();
    }

    // Gives null when the canvas is in a state of another type, which the tests use to see that a
    // tool ended or never began. The pointer belongs to the canvas and must not be used once the
    // tool has finished.
    template <typename T> T* tool() const { return state<T>(); }
    // Paints the canvas with the tool's marks once, as the screen would.
    QPixmap paintCanvas() const { return editor.widget->canvas()->grab(); }
    bool selectToolActive() const { return tool<DrawingModule::DefaultState>() != nullptr; }
    // Tests that look at a result fetch the document or drawing again after the commit, since a
    // commit installs a new document.
    const DrawingData& document() const { return editor.widget->document(); }
    const DrawingData::Drawing& drawing(size_t i) const { return *document().drawings[i]; }
};

// ---- Project to plane ----

TEST(ProjectToPlane, ArcStepsMergeEdgeOnAndStaySeparateOnAParallelPlane)
{
    // Projects the same quarter arc onto two planes without an editor, to separate what
    // projectContour does by itself from what the tool adds.
    const DrawingData doc = planeDocument(0.0, true);
    const Tqn::SketchContour& bow = *doc.drawings[0]->sketch->contours[kBow];
    const auto edgeOn = DrawingModule::projectionMap(*doc.drawings[0], *doc.drawings[1], false);
    const auto parallel = DrawingModule::projectionMap(*doc.drawings[0], *doc.drawings[2], false);
    ASSERT_TRUE(edgeOn && parallel);
    // Seen edge-on, the ten 9-degree steps lie on one line and become one line.
    const DrawingModule::ProjectedContour flat = DrawingModule::projectContour(bow, *edgeOn, "p");
    // A single element here means that collinear neighbours were merged. World (200, -100) lands
    // on wall (200, 0) and (150, -50) on (150, 0), so the merged line keeps the arc's direction.
    ASSERT_EQ(flat.contour.size(), 1u);
    EXPECT_NEAR(Tqn::distance(flat.contour.curve().curve(0).start, Point2D { 200, 0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(flat.contour.curve().curve(0).endPoint(), Point2D { 150, 0 }), 0.0, kTol);
    // The arc lies 50 to 100 in front of the wall (plane z = -world y).
    EXPECT_NEAR(flat.zmin, 50.0, kTol);
    // The depth range covers the whole arc although the drawn line has lost that information:
    // world y runs from -100 to -50 and plane z is its negative.
    EXPECT_NEAR(flat.zmax, 100.0, kTol);
    // On a parallel plane the steps keep their own lines, each of 9 degrees.
    const DrawingModule::ProjectedContour steps = DrawingModule::projectContour(bow, *parallel, "p");
    ASSERT_EQ(steps.contour.size(), 10u);
    // The chord of a 9-degree step at radius 50 is 2 * 50 * sin(4.5 degrees), about 7.85. Its half
    // angle is pi / 40.
    const double chord = 2.0 * 50.0 * std::sin(std::numbers::pi / 40.0);
    for (size_t i = 0; i < steps.contour.size(); ++i) {
        const Tqn::VariantCurve2D& c = steps.contour.curve().curve(i);
        EXPECT_TRUE(c.isLine());
        EXPECT_NEAR(Tqn::distance(c.start, c.endPoint()), chord, 1e-9) << "step " << i;
        // The end points must stay on the circle of radius 50, so the steps are chords between
        // points of the arc and not a fit through it.
        EXPECT_NEAR(Tqn::distance(c.endPoint(), Point2D { 150, -100 }), 50.0, 1e-9) << "step " << i;
    }
    EXPECT_NEAR(steps.zmin, -300.0, kTol);
    EXPECT_NEAR(steps.zmax, -300.0, kTol);
}

TEST(ProjectToPlane, DistanceRangesTakeTheSidesOfTheSurface)
{
    DrawingModule::ProjectedRange range;
    // Arguments are the range to widen, the lowest and highest depth of the geometry, and the
    // depth of the surface. The result holds distances, so its values carry no sign.
    DrawingModule::widenProjectedRange(range, 20.0, 50.0, 0.0);
    EXPECT_NEAR(range.min, 20.0, kTol);
    EXPECT_NEAR(range.max, 50.0, kTol);
    // Behind the surface the depths -5 to -1 are distances 1 to 5. The minimum drops from 20 to 1,
    // while the maximum stays at the 50 from the call before.
    DrawingModule::widenProjectedRange(range, -5.0, -1.0, 0.0);
    EXPECT_NEAR(range.min, 1.0, kTol);
    // Points on both sides of the surface: the geometry touches it.
    DrawingModule::widenProjectedRange(range, -10.0, 10.0, 0.0);
    EXPECT_NEAR(range.min, 0.0, kTol);
    EXPECT_NEAR(range.max, 50.0, kTol);
    DrawingModule::ProjectedRange front;
    // With the surface at 30 the depths 20 to 50 lie on both sides, so the minimum is 0. The far
    // sides are 10 and 20 away, and the larger one becomes the maximum.
    DrawingModule::widenProjectedRange(front, 20.0, 50.0, 30.0);
    EXPECT_NEAR(front.min, 0.0, kTol);
    EXPECT_NEAR(front.max, 20.0, kTol);
}

TEST(ProjectToPlane, LineAndArcFromTheFloorLandOnTheWallInOneStep)
{
    const MetricUnits metric;
    // The selection is made before the trigger, so the tool skips its picking mode and starts with
    // the two contours as sources.
    Harness h(planeDocument(0.0, false));
    h.select({ kEdge, kBow });
    h.trigger("actionProjectToPlane");
    auto* tool = h.tool<DrawingModule::ProjectToPlaneState>();
    ASSERT_NE(tool, nullptr) << "the action started no projection tool";
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OnSource);
    EXPECT_EQ(tool->sources().size(), 2u);
    EXPECT_EQ(h.editor.widget->tabBar()->markedName(), "Floor");
    ASSERT_NE(tool->inputWidget(), nullptr);
    // While the source drawing is current there is no target yet, so nothing can be added.
    EXPECT_FALSE(tool->inputWidget()->addButton()->isEnabled());
    EXPECT_EQ(tool->inputWidget()->sideChooser(), nullptr) << "a source without thickness has no side";
    EXPECT_FALSE(h.paintCanvas().isNull());

    // Choosing the target is simply a change of the current drawing. The same state object must
    // survive it, as it holds the sources.
    h.showDrawing(1);
    ASSERT_EQ(h.tool<DrawingModule::ProjectToPlaneState>(), tool) << "a change of drawing ended the tool";
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OnTarget);
    ASSERT_TRUE(tool->inputWidget()->addButton()->isEnabled());
    // The line lies 30 in front of the wall, the arc 50 to 100.
    auto* minimum = tool->inputWidget()->distanceBox()->findChild<QLabel*>(QStringLiteral("backMinimum"));
    // One pair of labels covers both sources: the line at 30 and the arc at 50 to 100 combine to
    // 30 and 100. The texts are parsed back with the current formatter, so the tolerance follows
    // the two decimals shown.
    auto* maximum = tool->inputWidget()->distanceBox()->findChild<QLabel*>(QStringLiteral("backMaximum"));
    ASSERT_TRUE(minimum && maximum);
    EXPECT_NEAR(
        Tqn::parseNumber(minimum->text().toStdString(), Tqn::PropertyType::Length, Tqn::ValueFormatter::current())
            .toDecimal(),
        30.0, 0.01);
    EXPECT_NEAR(
        Tqn::parseNumber(maximum->text().toStdString(), Tqn::PropertyType::Length, Tqn::ValueFormatter::current())
            .toDecimal(),
        100.0, 0.01);
    EXPECT_FALSE(tool->previewBounds().isEmpty());
    EXPECT_FALSE(h.paintCanvas().isNull());
    // The source's tab keeps its mark while the wall is current.
    const QTabBar* tabs = h.editor.widget->tabBar()->tabBar();
    // A name without a tab gives an invalid QColor, which differs from the mark colour. The
    // equality check below therefore also proves that the Floor tab was found, before the
    // inequality check after the commit relies on it.
    const auto tabColour = [tabs](const QString& name) {
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->tabText(t) == name)
                return tabs->tabTextColor(t);
        }
        return QColor();
    };
    EXPECT_EQ(tabColour(QStringLiteral("Floor")), QColor::fromRgba(DrawingModule::kCurrentDrawingColor));

    const size_t before = h.steps();
    // Must come before the click: expectEarlierEntriesUnchanged compares the entries recorded here
    // with what they store to after the commit.
    h.record();
    tool->inputWidget()->addButton()->click();
    settle();
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(h.selectToolActive());
    EXPECT_EQ(h.editor.widget->tabBar()->markedName(), "") << "the source's mark outlived the tool";
    EXPECT_NE(tabColour(QStringLiteral("Floor")), QColor::fromRgba(DrawingModule::kCurrentDrawingColor));

    const DrawingData::Drawing& floor = h.drawing(0);
    const DrawingData::Drawing& wall = h.drawing(1);
    const Tqn::Sketch& added = *wall.sketch;
    // The wall was empty, so the two sources sit at indices 0 and 1 in the order of their
    // contours, and the selection check at the end can use the same indices.
    ASSERT_EQ(added.contours.size(), 2u);
    EXPECT_EQ(added.contours[0]->name(), "Projected from Floor - edge");
    EXPECT_EQ(added.contours[1]->name(), "Projected from Floor - bow");
    // Each projected point is the foot of its floor point on the wall: the difference runs
    // along the wall's normal only.
    const auto expectFoot = [&](Point2D onFloor, Point2D onWall) {
        // For the floor point (10, -30) the source is (10, -30, 0) and the foot (10, 0, 0). Their
        // difference (0, -30, 0) is parallel to the normal, so its cross product with n vanishes;
        // a sideways shift on the wall would leave a remainder.
        const Point3D source = toWorld(floor, onFloor);
        const Point3D foot = toWorld(wall, onWall);
        const Point3D n { 0, -1, 0 };
        const Point3D d = source - foot;
        EXPECT_NEAR(Tqn::cross(d, n).length(), 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(wall.worldToPlane.apply(foot).z), 0.0, 1e-9);
    };
    const Tqn::VariantCurve2D line = added.contours[0]->curve().curve(0);
    expectFoot({ 10, -30 }, line.start);
    expectFoot({ 90, -30 }, line.endPoint());
    const Tqn::VariantCurve2D bow = added.contours[1]->curve().curve(0);
    ASSERT_EQ(added.contours[1]->size(), 1u) << "the arc seen edge-on is one line";
    expectFoot({ 200, -100 }, bow.start);
    expectFoot({ 150, -50 }, bow.endPoint());
    // The new contours are the selection.
    EXPECT_TRUE(h.editor.widget->contourSelection().itemFlag(0));
    EXPECT_TRUE(h.editor.widget->contourSelection().itemFlag(1));
}

TEST(ProjectToPlane, PickedVertexBecomesOnePointOnTheWall)
{
    Harness h(planeDocument(0.0, false));
    // An empty selection is what sends the tool into picking mode; with contours selected it would
    // start on the source at once.
    h.editor.widget->clearSelection();
    // The tool looks where the mouse is when it starts: away from every vertex, wherever the
    // test before left it.
    h.driver.moveTo(h.driver.toWidget({ 40, 40 }));
    h.trigger("actionProjectToPlane");
    auto* tool = h.tool<DrawingModule::ProjectToPlaneState>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::Picking);
    EXPECT_EQ(h.message(),
        QStringLiteral(
            "- Select the point to project onto another plane.\n- To project lines/arcs, select them first."));
    // A press away from every vertex picks nothing.
    h.click({ 40, 40 });
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::Picking);
    // Hovering already changes the mode to OverVertex, and the press that follows turns the vertex
    // into the source.
    h.driver.moveTo(h.driver.toWidget({ 90, -30 }));
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OverVertex);
    EXPECT_FALSE(h.paintCanvas().isNull());
    h.click({ 90, -30 });
    ASSERT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OnSource);
    EXPECT_FALSE(h.paintCanvas().isNull());
    EXPECT_TRUE(tool->isSinglePoint());
    EXPECT_EQ(h.message(), QStringLiteral("- Select the drawing to project to."));
    // The single point takes the same route as contours from here on: changing the drawing moves
    // the tool between OnSource and OnTarget, and the input widget follows.
    h.showDrawing(1);
    ASSERT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OnTarget);
    // One value column for a point: no "max." cell.
    EXPECT_EQ(tool->inputWidget()->distanceBox()->findChild<QLabel*>(QStringLiteral("backMaximum")), nullptr);
    // Back on the source: no preview, nothing to add.
    h.showDrawing(0);
    EXPECT_EQ(tool->mode(), DrawingModule::ProjectToPlaneState::OnSource);
    EXPECT_EQ(tool->inputWidget()->distanceBox(), nullptr);
    EXPECT_FALSE(tool->inputWidget()->addButton()->isEnabled());
    h.showDrawing(1);
    const size_t before = h.steps();
    tool->inputWidget()->addButton()->click();
    settle();
    EXPECT_EQ(h.steps(), before + 1);
    const Tqn::Sketch& wall = *h.drawing(1).sketch;
    ASSERT_EQ(wall.contours.size(), 1u);
    EXPECT_EQ(wall.contours[0]->name(), "Projected from Floor");
    const Tqn::VariantCurve2D point = wall.contours[0]->curve().curve(0);
    // A point is stored as a contour with one element whose start and end coincide. Floor (90,
    // -30) has its foot at (90, 0), and the name has no contour part because a vertex was picked.
    EXPECT_NEAR(Tqn::distance(point.start, point.endPoint()), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(point.start, Point2D { 90, 0 }), 0.0, kTol);
}

TEST(ProjectToPlane, FrontSurfaceOfAThickSourceLiftsEveryPoint)
{
    // The thickness of 30 is what makes the side chooser appear; row 0 is the back surface and row
    // 1 the front.
    Harness h(planeDocument(30.0, false));
    h.select({ kEdge });
    h.trigger("actionProjectToPlane");
    auto* tool = h.tool<DrawingModule::ProjectToPlaneState>();
    ASSERT_NE(tool, nullptr);
    h.showDrawing(1);
    QComboBox* side = tool->inputWidget()->sideChooser();
    ASSERT_NE(side, nullptr);
    // Changing the side rebuilds the projections at once, so they are read from the tool again
    // after each change. The front surface raises the source (10, -30) to world z = 30, which is y
    // = 30 on the wall, and its name records the side.
    side->setCurrentIndex(1);
    ASSERT_EQ(tool->projections().size(), 1u);
    EXPECT_EQ(tool->projections()[0]->name(), "Projected from Floor (front surface) - edge");
    // 30 above the floor is 30 up the wall.
    EXPECT_NEAR(Tqn::distance(tool->projections()[0]->curve().curve(0).start, Point2D { 10, 30 }), 0.0, kTol);
    side->setCurrentIndex(0);
    EXPECT_EQ(tool->projections()[0]->name(), "Projected from Floor (back surface) - edge");
    EXPECT_NEAR(Tqn::distance(tool->projections()[0]->curve().curve(0).start, Point2D { 10, 0 }), 0.0, kTol);
}

TEST(ProjectToPlane, SelectedElementsProjectAsRunsOfTheirContour)
{
    DrawingData doc = planeDocument(0.0, false);
    // A second run on the edge: the floor's edge made of three lines, the outer two selected.
    Tqn::Sketch floor = floorSketch();
    floor.contours[kEdge] = std::make_shared<Tqn::SketchContour>(
        "edge", polyline({ { 10, -30 }, { 40, -30 }, { 60, -30 }, { 90, -30 } }, false), nullptr);
    // The document is altered before the harness takes it over, so the three-part edge belongs to
    // the first history entry and adds no step.
    doc.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(floor);
    Harness h(std::move(doc));
    h.editor.widget->clearSelection();
    // Elements 0 and 2 are selected and element 1 is not, so the selection breaks into two runs.
    // Each run becomes a source of its own and both keep the name of their contour.
    h.editor.widget->contourSelection().setSubSelected(kEdge, 0, true);
    h.editor.widget->contourSelection().setSubSelected(kEdge, 2, true);
    h.editor.widget->onSelectionChanged();
    h.trigger("actionProjectToPlane");
    auto* tool = h.tool<DrawingModule::ProjectToPlaneState>();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->sources().size(), 2u);
    EXPECT_TRUE(h.editor.widget->contourSelection().isEmpty()) << "the tool kept the selection";
    h.showDrawing(1);
    ASSERT_EQ(tool->projections().size(), 2u);
    for (const Tqn::SketchContourPtr& p : tool->projections()) {
        EXPECT_EQ(p->name(), "Projected from Floor - edge");
        EXPECT_EQ(p->size(), 1u);
    }
    // The runs come in contour order: x from 10 to 40 first, then 60 to 90. Checking the outer
    // ends shows that neither run took in the gap.
    EXPECT_NEAR(tool->projections()[0]->curve().curve(0).start.x, 10.0, kTol);
    EXPECT_NEAR(tool->projections()[1]->curve().curve(0).endPoint().x, 90.0, kTol);
}

TEST(ProjectToPlane, EscapeCommitsNothing)
{
    Harness h(planeDocument(0.0, false));
    h.select({ kEdge });
    h.trigger("actionProjectToPlane");
    ASSERT_NE(h.tool<DrawingModule::ProjectToPlaneState>(), nullptr);
    h.showDrawing(1);
    // Counted after the wall is shown and a preview exists, so the test proves that Escape drops a
    // projection that was ready to be added.
    const size_t before = h.steps();
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(h.selectToolActive());
    EXPECT_EQ(h.steps(), before);
    EXPECT_EQ(h.editor.widget->tabBar()->markedName(), "");
}

// ---- Intersect planes ----

TEST(IntersectPlanes, FloorAndWallMeetInALineSplitAtThePost)
{
    // The floor is current and receives the line, while the wall supplies the other plane. They
    // meet along the world's x axis, which is y = 0 on the floor.
    Harness h(planeDocument(0.0, false));
    h.trigger("actionIntersect3DPlanes");
    auto* tool = h.tool<DrawingModule::Intersect3DPlanesState>();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->inputWidget(), nullptr);
    // The chooser starts on the current drawing, which cannot be intersected with itself.
    EXPECT_FALSE(tool->inputWidget()->addButton()->isEnabled());
    QComboBox* combo = tool->inputWidget()->chooser()->comboBox();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Wall")));
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
    // signal is sent by hand to make the tool notice the new drawing.
    emit combo->activated(combo->currentIndex());
    ASSERT_TRUE(tool->inputWidget()->addButton()->isEnabled());
    const size_t before = h.steps();
    h.record();
    tool->inputWidget()->addButton()->click();
    settle();
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(h.selectToolActive());

    const DrawingData::Drawing& floor = h.drawing(0);
    const Tqn::Sketch& sketch = *floor.sketch;
    // The post was cut in two at the line; the line in two at the post.
    std::vector<Tqn::VariantCurve2D> pieces;
    double length = 0.0;
    // Pieces are collected by name over the whole sketch, so the check does not depend on whether
    // the split leaves them in one contour or in two.
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        if (sketch.contours[c]->name() != "Intersection with Wall")
            continue;
        EXPECT_TRUE(h.editor.widget->contourSelection().itemFlag(static_cast<int32_t>(c)));
        for (const Tqn::VariantCurve2D& piece : sketch.contours[c]->curve().curves()) {
            pieces.push_back(piece);
            length += Tqn::distance(piece.start, piece.endPoint());
        }
    }
    // The post crosses the line at x = 0 and divides it. The lengths are added up because the
    // split must not change the total: a span of 200 enlarged by 20 % is 240 in both pieces
    // together.
    EXPECT_EQ(pieces.size(), 2u);
    // The contours span x 0..200 along the line: 20 % more.
    EXPECT_NEAR(length, 240.0, 1e-9);
    // The contours that the line does not cross must stay out of the selection. The post is left
    // out of this check because it was cut as well.
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        if (sketch.contours[c]->name() == "edge" || sketch.contours[c]->name() == "bow") {
            EXPECT_FALSE(h.editor.widget->contourSelection().itemFlag(static_cast<int32_t>(c)));
        }
    }
    // Every point of the new line lies on both front surfaces in the world.
    const auto wallPlane = DrawingModule::frontSurfacePlane(h.drawing(1));
    ASSERT_TRUE(wallPlane);
    for (const Tqn::VariantCurve2D& piece : pieces) {
        for (const Point2D p : { piece.start, piece.endPoint() }) {
            const Point3D w = toWorld(floor, p);
            EXPECT_NEAR(w.z, 0.0, 1e-9);
            // A point lies on the plane when normal * w equals d. Together with w.z = 0 this
            // places each end on the wall and on the floor, whose front is at z = 0 as it has no
            // thickness.
            EXPECT_NEAR(Tqn::dot(wallPlane->normal, w) - wallPlane->d, 0.0, 1e-9);
        }
    }
}

// One row for planeIntersectionLine: offset, thickness and map describe the other drawing, and
// emptySketch takes the contours away from the floor. An empty length means that no line may be
// returned.
struct LineCase {
    const char* name;
    double offset;
    double thickness;
    Tqn::Transformation3D other;
    bool emptySketch;
    std::optional<double> length;
};

class IntersectLine : public testing::TestWithParam<LineCase> { };

TEST_P(IntersectLine, LengthOrNone)
{
    const LineCase& row = GetParam();
    DrawingData doc = planeDocument(0.0, false);
    // A copy of the floor, so that a row can replace its sketch without touching the document.
    DrawingData::Drawing current = *doc.drawings[0];
    if (row.emptySketch)
        current.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(Tqn::Sketch());
    DrawingData::Drawing other;
    other.worldToPlane = row.other;
    other.planeOffset = row.offset;
    other.thickness = row.thickness;
    const std::optional<Tqn::VariantCurve2D> line = DrawingModule::planeIntersectionLine(current, other);
    // Presence is asserted first, so a row that expects no line ends here and one that expects a
    // length never reads an empty optional.
    ASSERT_EQ(line.has_value(), row.length.has_value());
    if (line) {
        EXPECT_TRUE(line->start.isFinite() && line->endPoint().isFinite());
        EXPECT_NEAR(Tqn::distance(line->start, line->endPoint()), *row.length, 1e-9);
    }
}

// A plane turned 1.2e-3 radians from the floor about the x axis: nearly parallel.
Tqn::Transformation3D nearlyFlat()
{
    // The angle is about 0.07 degrees. With an offset of 1e9 the plane meets the floor roughly 1e9
    // / 0.0012, or 8e11, away from the origin, which the far-away row expects to be treated as no
    // intersection.
    const double a = 1.2e-3;
    return { 1, 0, 0, 0, 0, std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0 };
}

// The overflow rows work close to the largest double, about 1.8e308. Dividing 1.7e308 by the sine
// of the small angle exceeds it, and so does adding an equal thickness to the offset. The row
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, IntersectLine,
    testing::Values(LineCase { "Perpendicular", 0.0, 0.0, wallMap(), false, 240.0 },
        LineCase { "NoContoursGiveTwentyFourUnits", 0.0, 0.0, wallMap(), true, 24.0 },
        LineCase { "ParallelAtAnyDistance", 0.0, 0.0, ceilingMap(), false, std::nullopt },
        LineCase { "NearlyParallelFarAway", 1e9, 0.0, nearlyFlat(), false, std::nullopt },
        // The plane line itself overflows: no contour of infinities or NaNs.
        LineCase { "LineNotFinite", 1.7e308, 0.0, nearlyFlat(), false, std::nullopt },
        LineCase { "OffsetNotFinite", 1.7e308, 1.7e308, wallMap(), false, std::nullopt }),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

// Two parallel planes can be chosen, and the conflict is reported when the button is clicked. The
// warning goes in front of the normal instruction, and the tool stays with its choice intact so
// that another drawing can be picked.
TEST(IntersectPlanes, ParallelDrawingsWarnAndChangeNothing)
{
    Harness h(planeDocument(0.0, true));
    h.trigger("actionIntersect3DPlanes");
    auto* tool = h.tool<DrawingModule::Intersect3DPlanesState>();
    ASSERT_NE(tool, nullptr);
    QComboBox* combo = tool->inputWidget()->chooser()->comboBox();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Ceiling")));
    emit combo->activated(combo->currentIndex());
    const size_t before = h.steps();
    tool->inputWidget()->addButton()->click();
    settle();
    EXPECT_EQ(h.steps(), before);
    ASSERT_EQ(h.tool<DrawingModule::Intersect3DPlanesState>(), tool) << "the warning ended the tool";
    EXPECT_EQ(h.message(), QStringLiteral("Selected drawings are parallel.\n- Select drawings to intersect."));
    ASSERT_NE(tool->inputWidget(), nullptr);
    EXPECT_EQ(tool->inputWidget()->chooser()->comboBox()->currentText(), QStringLiteral("Ceiling"));
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(h.selectToolActive());
    EXPECT_EQ(h.steps(), before);
}

// The line is added to whichever drawing is current at the click, not to the one the tool was
// started on. Switching to the wall therefore makes the earlier choice of the wall invalid until
// Floor is chosen.
TEST(IntersectPlanes, FollowsTheCurrentDrawing)
{
    Harness h(planeDocument(0.0, false));
    h.trigger("actionIntersect3DPlanes");
    auto* tool = h.tool<DrawingModule::Intersect3DPlanesState>();
    ASSERT_NE(tool, nullptr);
    QComboBox* combo = tool->inputWidget()->chooser()->comboBox();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Wall")));
    emit combo->activated(combo->currentIndex());
    EXPECT_TRUE(tool->inputWidget()->addButton()->isEnabled());
    // The chosen drawing becomes current: nothing to intersect with.
    h.showDrawing(1);
    ASSERT_EQ(h.tool<DrawingModule::Intersect3DPlanesState>(), tool);
    EXPECT_FALSE(tool->inputWidget()->addButton()->isEnabled());
    combo->setCurrentIndex(combo->findText(QStringLiteral("Floor")));
    emit combo->activated(combo->currentIndex());
    tool->inputWidget()->addButton()->click();
    settle();
    // The line goes into the wall, where the floor meets it: plane y = 0 of the wall.
    const Tqn::Sketch& wall = *h.drawing(1).sketch;
    ASSERT_EQ(wall.contours.size(), 1u);
    EXPECT_EQ(wall.contours[0]->name(), "Intersection with Floor");
    const Tqn::VariantCurve2D line = wall.contours[0]->curve().curve(0);
    // Wall y is world z, so the floor at z = 0 appears on the wall as y = 0.
    EXPECT_NEAR(line.start.y, 0.0, 1e-9);
    EXPECT_NEAR(line.endPoint().y, 0.0, 1e-9);
    // The empty wall gives the line nothing to span, so its length is the 24 of the matching
    // IntersectLine row and not 240.
    EXPECT_NEAR(Tqn::distance(line.start, line.endPoint()), 24.0, 1e-9);
}

// ---- Both 3D tools need two drawings ----

class TwoDrawings : public testing::TestWithParam<const char*> { };

TEST_P(TwoDrawings, OneDrawingIsRefused)
{
    // With one drawing the launch leaves the select tool in place and shows the reason in the
    // message; the history stays as it was.
    Harness h(documentOf({ { "Only", floorSketch() } }));
    const size_t before = h.steps();
    h.trigger(GetParam());
    EXPECT_TRUE(h.selectToolActive());
    EXPECT_EQ(h.message(), kTwoDrawings);
    EXPECT_EQ(h.steps(), before);
}

// substr(6) cuts the leading "action" from the parameter, which gives test names such as
// ProjectToPlane. A new row needs an action name with the same prefix.
INSTANTIATE_TEST_SUITE_P(Rows, TwoDrawings, testing::Values("actionProjectToPlane", "actionIntersect3DPlanes"),
    [](const testing::TestParamInfo<const char*>& param) { return std::string(param.param).substr(6); });

// ---- Vertical plane ----

void clearPlaneSettings()
{
    // The tool remembers its last values, and each VerticalPlane row leaves "Splash" behind, while
    // the next one expects the name field to start as "Floor". The stored values must go before
    // the tool starts.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kVerticalPlaneState) };
    settings.remove(QString());
}

// One base line on the floor with the values typed for it and the world points expected from them.
// first and second are in the order picked, and that order decides the origin unless flip is set.
struct PlaneCase {
    const char* name;
    Point2D first;
    Point2D second;
    double height;
    double angleDegrees;
    int directionIndex; // the combo row
    bool flip; // "Flip front" pressed once
    // World positions of the new sketch's (0, 0), (L, 0) and (0, h).
    Point3D origin;
    Point3D along;
    Point3D up;
};

class VerticalPlane : public testing::TestWithParam<PlaneCase> { };

TEST_P(VerticalPlane, RectangleStandsOnTheBaseLine)
{
    const PlaneCase& row = GetParam();
    const MetricUnits metric;
    clearPlaneSettings();
    // The thickness of 30 separates the front surface from the back, which is why four directions
    // are offered further down.
    Harness h(planeDocument(30.0, false));
    h.trigger("actionVerticalPlane");
    auto* tool = h.tool<DrawingModule::VerticalPlaneState>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(h.message(), QStringLiteral("- Pick the left point of the base line."));
    h.click({ 40, 40 });
    EXPECT_FALSE(tool->rightPoint().has_value()) << "a press away from every point picked one";
    h.click(row.first);
    EXPECT_EQ(h.message(), QStringLiteral("- Pick the right point of the base line."));
    h.driver.moveTo(h.driver.toWidget(row.second));
    EXPECT_FALSE(h.paintCanvas().isNull());
    // The first point again is no second point.
    h.click(row.first);
    EXPECT_FALSE(tool->info().has_value());
    h.click(row.second);
    ASSERT_TRUE(tool->info().has_value());
    EXPECT_EQ(h.message(), QStringLiteral("Enter values and click Finish."));
    DrawingModule::VerticalPlaneInputWidget* input = tool->inputWidget();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->directionComboBox()->count(), 4);
    EXPECT_EQ(input->nameLineEdit()->text(), QStringLiteral("Floor"));
    // The blanks around the name are deliberate: the stored drawing and the remembered value must
    // both come out as "Splash".
    input->nameLineEdit()->setText(QStringLiteral(" Splash "));
    input->heightEdit()->setText(QString::number(row.height));
    input->angleEdit()->setText(QString::number(row.angleDegrees));
    input->directionComboBox()->setCurrentIndex(row.directionIndex);
    if (row.flip)
        input->flipFrontButton()->click();
    EXPECT_FALSE(h.paintCanvas().isNull());
    ASSERT_TRUE(input->finishButton()->isEnabled());
    // Both counts are taken after the values are typed, so the single step measured below belongs
    // to the finish button alone.
    const size_t drawings = h.document().drawings.size();
    const size_t before = h.steps();
    h.record();
    input->finishButton()->click();
    settle();
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(h.selectToolActive());
    ASSERT_EQ(h.document().drawings.size(), drawings + 1);
    const DrawingData::Drawing& plane = *h.document().drawings.back();
    EXPECT_EQ(plane.name, "Splash");
    const Tqn::Sketch& sketch = *plane.sketch;
    ASSERT_EQ(sketch.contours.size(), 1u);
    ASSERT_EQ(sketch.contours[0]->size(), 4u);
    const double length = Tqn::distance(row.first, row.second);
    // Rows 2 and 3 of the combo are the downward directions. The sketch keeps its origin on the
    // base line and extends to negative y, so a height of 200 puts the far corners at y = -200.
    const double h2 = row.directionIndex >= 2 ? -row.height : row.height;
    // The rectangle is four lines, so the start of line i is corner i: the origin, the end of the
    // base line, then the two far corners back towards the origin.
    const auto corner = [&](size_t i) { return sketch.contours[0]->curve().curve(i).start; };
    EXPECT_NEAR(Tqn::distance(corner(0), Point2D { 0, 0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(corner(1), Point2D { length, 0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(corner(2), Point2D { length, h2 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(corner(3), Point2D { 0, h2 }), 0.0, kTol);
    // The stored map is a rigid motion and puts the rectangle where the row says.
    const Tqn::Transformation3D& m = plane.worldToPlane;
    const Point3D r0 { m.m00, m.m01, m.m02 };
    const Point3D r1 { m.m10, m.m11, m.m12 };
    const Point3D r2 { m.m20, m.m21, m.m22 };
    EXPECT_NEAR(r0.length(), 1.0, 1e-12);
    EXPECT_NEAR(r1.length(), 1.0, 1e-12);
    EXPECT_NEAR(Tqn::dot(r0, r1), 0.0, 1e-12);
    // The triple product of the rows is the determinant. A value of +1 rules out a mirrored map,
    // which would also have unit rows at right angles but give -1.
    EXPECT_NEAR(Tqn::dot(Tqn::cross(r0, r1), r2), 1.0, 1e-12);
    expectNear(toWorld(plane, corner(0)), row.origin, "origin");
    expectNear(toWorld(plane, corner(1)), row.along, "along the base line");
    // Uses the positive height and not h2. For a downward row the point is therefore opposite the
    // rectangle: DownFromBack draws to y = -200 but expects (0, 200) at world z = 200, which shows
    // that the plane's y axis still points up.
    expectNear(toWorld(plane, { 0, row.height }), row.up, "up the rectangle");
    // The values are remembered.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kVerticalPlaneState) };
    EXPECT_EQ(settings.value(QLatin1String(Workshop::Keys::Draw::kLastName)).toString(), QStringLiteral("Splash"));
    EXPECT_NEAR(settings.value(QLatin1String(Workshop::Keys::Draw::kLastHeight)).toDouble(), row.height, 1e-9);
    // The angle is typed in degrees and remembered in radians, so 60 is stored as about 1.047.
    EXPECT_NEAR(settings.value(QLatin1String(Workshop::Keys::Draw::kLastAngle)).toDouble(),
        row.angleDegrees * std::numbers::pi / 180.0, 1e-9);
    EXPECT_EQ(settings.value(QLatin1String(Workshop::Keys::Draw::kLastDirection)).toInt(), row.directionIndex);
}

// Used by the leaning row. A height of 200 at 60 degrees moves the far edge 200 * 0.5 = 100
// sideways and about 173.2 up, so from (10, -30, 30) it reaches (10, -130, 203.2).
const double kCos60 = 0.5;
const double kSin60 = std::sqrt(3.0) / 2.0;

// The floor has thickness 30: its front surface is world z = 30, its back z = 0. The base
// line runs along x at y = -30; right of it (seen from the front) is -y.
INSTANTIATE_TEST_SUITE_P(Rows, VerticalPlane,
    testing::Values(PlaneCase { "UpFromFrontUpright", { 10, -30 }, { 90, -30 }, 200, 90, 0, false, { 10, -30, 30 },
                        { 90, -30, 30 }, { 10, -30, 230 } },
        // At 60 degrees the rectangle leans over the right-hand side of the base line.
        PlaneCase { "UpFromFrontLeaning", { 10, -30 }, { 90, -30 }, 200, 60, 0, false, { 10, -30, 30 }, { 90, -30, 30 },
            { 10, -30 - 200 * kCos60, 30 + 200 * kSin60 } },
        PlaneCase { "UpFromBack", { 10, -30 }, { 90, -30 }, 150, 90, 1, false, { 10, -30, 0 }, { 90, -30, 0 },
            { 10, -30, 150 } },
        PlaneCase { "DownFromBack", { 10, -30 }, { 90, -30 }, 200, 90, 3, false, { 10, -30, 0 }, { 90, -30, 0 },
            { 10, -30, 200 } },
        // Picked right to left: the first picked point stays the origin.
        PlaneCase { "PickedRightToLeft", { 90, -30 }, { 10, -30 }, 200, 90, 0, false, { 90, -30, 30 }, { 10, -30, 30 },
            { 90, -30, 230 } },
        // Flip front moves the origin to the other point.
        PlaneCase { "FlippedFront", { 10, -30 }, { 90, -30 }, 200, 90, 0, true, { 90, -30, 30 }, { 10, -30, 30 },
            { 90, -30, 230 } }),
    [](const testing::TestParamInfo<PlaneCase>& param) { return std::string(param.param.name); });

// Checks the downward case where the rectangle really is, which the table of rows does not do. The
// function is called directly, and the angle stays at its default, which the result shows to be
// upright.
TEST(VerticalPlane, DownRectangleHangsBelowTheBackSurface)
{
    DrawingData doc = planeDocument(30.0, false);
    DrawingModule::VerticalPlaneInfo info;
    info.name = QStringLiteral("Apron");
    info.height = 200.0;
    info.direction = DrawingModule::VerticalPlaneInfo::DownFromBack;
    const auto drawing = DrawingModule::verticalPlaneDrawing(*doc.drawings[0], { 10, -30 }, { 90, -30 }, info);
    ASSERT_TRUE(drawing);
    // The start of the third line is the corner opposite the origin, at plane (80, -200). It lies
    // below the second base point, at x = 90.
    const Tqn::VariantCurve2D far = drawing->sketch->contours[0]->curve().curve(2);
    EXPECT_NEAR(far.start.y, -200.0, kTol);
    expectNear(toWorld(*drawing, far.start), { 90, -30, -200 }, "lower corner");
}

// height and angle are texts as typed, and previewAngle is in radians. The preview angle is
// expected even when the finish button is disabled, because the preview follows the fields before
// they are valid.
struct InputCase {
    const char* name;
    const char* height;
    const char* angle;
    bool finishEnabled;
    double previewAngle;
};

class VerticalPlaneInput : public testing::TestWithParam<InputCase> { };

TEST_P(VerticalPlaneInput, FinishOnlyForValidValues)
{
    const InputCase& row = GetParam();
    const MetricUnits metric;
    DrawingModule::VerticalPlaneInfo info;
    info.name = QStringLiteral("A");
    info.height = 100.0;
    DrawingModule::VerticalPlaneInputWidget input(false, info);
    input.heightEdit()->setText(QString::fromLatin1(row.height));
    input.angleEdit()->setText(QString::fromLatin1(row.angle));
    EXPECT_EQ(input.finishButton()->isEnabled(), row.finishEnabled);
    // A number that is refused still reaches the preview: 180 gives pi and 0 gives 0. Text that is
    // no number falls back to a right angle, so there is still a plane to draw.
    EXPECT_NEAR(input.info().angle, row.previewAngle, 1e-12);
}

// The height rows keep a good angle and the angle rows a good height, so each disabled button can
// be traced to one field.
INSTANTIATE_TEST_SUITE_P(Rows, VerticalPlaneInput,
    testing::Values(InputCase { "Valid", "120", "45", true, std::numbers::pi / 4.0 },
        InputCase { "HeightTooSmall", "0.0005", "45", false, std::numbers::pi / 4.0 },
        InputCase { "HeightNotANumber", "abc", "45", false, std::numbers::pi / 4.0 },
        InputCase { "StraightAngle", "120", "180", false, std::numbers::pi },
        InputCase { "ZeroAngle", "120", "0", false, 0.0 },
        InputCase { "AngleNotANumberPreviewsUpright", "120", "x", false, std::numbers::pi / 2.0 }),
    [](const testing::TestParamInfo<InputCase>& param) { return std::string(param.param.name); });

TEST(VerticalPlane, WithoutThicknessOnlyUpAndDownAndAStoredDownSelectsDown)
{
    const MetricUnits metric;
    DrawingModule::VerticalPlaneInfo info;
    info.name = QStringLiteral("A");
    info.height = 100.0;
    // DownFromBack is row 3 of the full list, which does not exist when the list has two rows. The
    // widget has to map the remembered direction to "Down" instead of using it as an index.
    info.direction = DrawingModule::VerticalPlaneInfo::DownFromBack;
    DrawingModule::VerticalPlaneInputWidget input(false, info);
    ASSERT_EQ(input.directionComboBox()->count(), 2);
    EXPECT_EQ(input.directionComboBox()->currentText(), QStringLiteral("Down"));
    // Blanks count as no name, in line with the trimming seen when a plane is finished.
    input.nameLineEdit()->setText(QStringLiteral("  "));
    EXPECT_FALSE(input.finishButton()->isEnabled()) << "a blank name was accepted";
}

TEST(VerticalPlane, EscapeAddsNoDrawing)
{
    Harness h(planeDocument(0.0, false));
    h.trigger("actionVerticalPlane");
    ASSERT_NE(h.tool<DrawingModule::VerticalPlaneState>(), nullptr);
    // Both base points are picked first, so Escape arrives at the stage where the values could
    // already be finished. The document must still hold just the floor and the wall.
    h.click({ 10, -30 });
    h.click({ 90, -30 });
    const size_t before = h.steps();
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(h.selectToolActive());
    EXPECT_EQ(h.steps(), before);
    EXPECT_EQ(h.document().drawings.size(), 2u);
}

// The tool cannot deliver its result without the host's callback, so the launch must not leave it
// on the canvas.
TEST(VerticalPlane, HostWithoutAddDrawingGetsNoTool)
{
    Harness h(planeDocument(0.0, false), false);
    h.trigger("actionVerticalPlane");
    EXPECT_EQ(h.tool<DrawingModule::VerticalPlaneState>(), nullptr);
}

} // namespace plane_tools_test
} // namespace

// The pattern fill tool started through the Pattern action as the editor's host wires it: the
// checks of the selected perimeter, the regions and holes of the area, the contour names, a
// rotated lattice cut to a rectangle with a round hole (checked by shapely), one history step,
// Escape without a change, and the refusal of a grid of too many copies.

#include "workshop/draw/patterns/tests/PatternTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sketch/ArcStepper.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/PatternInputWidget.h"
#include "workshop/draw/tools/PatternState.h"
#include "workshop/draw/tools/PatternTool.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace pattern_fill_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidget;
using DrawingModule::Pattern;
using DrawingModule::PatternFillArea;
using DrawingModule::PatternState;
using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

// Closed, with (x0, y0) as the lowest corner and the corners in counter-clockwise order for a
// positive side.
CompositeCurve2D square(double x0, double y0, double side)
{
    return polyline({ { x0, y0 }, { x0 + side, y0 }, { x0 + side, y0 + side }, { x0, y0 + side } }, true);
}

// Two half turns make the full circle: the second arc starts at centre.x - radius, where the first
// one ends, and leads back to the first one's start.
CompositeCurve2D circle(Point2D centre, double radius)
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::arc({ centre.x + radius, centre.y }, centre, std::numbers::pi));
    c.append(VariantCurve2D::arc({ centre.x - radius, centre.y }, centre, std::numbers::pi));
    return c;
}

// A 50 x 50 square repeated every 100 along both axes.
Pattern starsPattern(Point2D offset = { 100.0, 100.0 })
{
    // The offset decides what a test gets: the default leaves gaps of 50 between the squares, zero
    // on both axes gives a single copy instead of a lattice, and a tiny step gives a grid too
    // large to build.
    Pattern p;
    p.id = 7;
    p.name = "Stars";
    p.shape = DrawingModule::PatternShape::fromChains({ square(0.0, 0.0, 50.0) });
    p.shape.repeatOffset = offset;
    return p;
}

// A 1000 x 600 rectangle with a hole of radius 120 about (500, 300), and an unrelated line.
Tqn::Sketch areaSketch()
{
    // The order of the contours matters, because the tests select by index: 0 and 1 together are
    // the area with its hole, and 2 is the open line that cannot be patterned.
    Tqn::Sketch s;
    s.addContour("outline", polyline({ { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } }, true));
    s.addContour("hole", circle({ 500, 300 }, 120));
    s.addContour("other", polyline({ { 2000, 0 }, { 2100, 0 } }, false));
    return s;
}

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    o.patterns = true;
    return o;
}

// Runs the tool with a pattern chooser supplied by the test, so that no dialog is needed to pick a
// pattern. A test selects contours first and triggers afterwards, since the action judges the
// selection it finds.
struct Harness : ToolHarness {
    // The chooser holds its own copy of the pattern and hands it back whatever widget asks. An
    // empty optional stands for a user who picks nothing.
    explicit Harness(Tqn::Sketch sketch, std::optional<Pattern> chosen = starsPattern())
        : ToolHarness(std::move(sketch), options(), tools([chosen](DrawingWidget&) { return chosen; }))
    {
    }
    // Takes the chooser itself, for a test that needs the real library chooser to run.
    Harness(Tqn::Sketch sketch, DrawingModule::PatternChooser chooser)
        : ToolHarness(std::move(sketch), options(), tools(std::move(chooser)))
    {
    }

    // Static because it is called while the base class is still being constructed, before the
    // Harness itself exists.
    static DrawingModule::ToolSet tools(DrawingModule::PatternChooser chooser)
    {
        DrawingModule::ToolSet set = DrawingModule::makeToolSet();
        DrawingModule::installPatternTool(set, std::move(chooser));
        return set;
    }

    void select(std::initializer_list<int32_t> contours) { selectContours(contours); }

    void trigger() { start("actionPattern"); }

    // Null whenever the editor is in some other state, which is how the tests see that the tool
    // did not start or has ended.
    PatternState* tool() const { return state<PatternState>(); }
    // Counts the stored documents, the starting one included: a drawing without any commit gives
    // 1, and one commit gives 2.
    size_t steps() const { return editor.history.documents().size(); }
};

// ---- the perimeter checks

struct PerimeterRow {
    // Also becomes the suffix of the generated test name, so it must be unique among the rows and
    // hold no spaces.
    const char* name;
    std::vector<CompositeCurve2D> contours;
    const char* error; // empty: accepted
};

class PerimeterCheck : public testing::TestWithParam<PerimeterRow> { };

TEST_P(PerimeterCheck, SelectedContoursMustBeClosedAndApart)
{
    Tqn::Sketch sketch;
    for (const CompositeCurve2D& c : GetParam().contours)
        sketch.addContour("c", c);
    // Marks everything as selected, so that each contour of the row takes part in the check.
    Tqn::NestedSelection<2> all;
    all.reset(true);
    const DrawingWidget::PatternPerimeter p = DrawingWidget::patternPerimeter(sketch, all);
    EXPECT_EQ(p.error.toStdString(), GetParam().error);
    // Chains and error exclude each other: a refused selection yields no chains, and an accepted
    // one yields at least one.
    EXPECT_EQ(p.chains.empty(), std::string(GetParam().error).size() > 0);
}

// The tiny triangle is closed, but its legs of 0.0002 are too short to count as a shape, so it
// gets the same message as an open one. The overlapping squares cover 0 to 10 and 5 to 15 and
// cross each other; the nested one covers 40 to 50 inside 0 to 100 and touches nothing, so it is
// accepted.
INSTANTIATE_TEST_SUITE_P(Selections, PerimeterCheck,
    testing::Values(PerimeterRow { "nothing", {}, "Select the perimeter of the area to pattern." },
        PerimeterRow { "open", { polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false) },
            "Cannot pattern open shapes.\nSelect only lines/arcs that form a closed shape." },
        PerimeterRow { "tiny", { polyline({ { 0, 0 }, { 0.0002, 0 }, { 0.0002, 0.0002 } }, true) },
            "Cannot pattern open shapes.\nSelect only lines/arcs that form a closed shape." },
        PerimeterRow {
            "overlapping", { square(0, 0, 10), square(5, 5, 10) }, "Cannot pattern shapes that intersect each other." },
        PerimeterRow { "nested", { square(0, 0, 100), square(40, 40, 10) }, "" },
        // Two open halves of one square join into one closed perimeter.
        PerimeterRow { "joined",
            { polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false),
                polyline({ { 10, 10 }, { 0, 10 }, { 0, 0 } }, false) },
            "" }),
    [](const testing::TestParamInfo<PerimeterRow>& row) { return std::string(row.param.name); });

TEST(PatternFillTool, RefusedPerimeterShowsTheErrorOverSelect)
{
    Harness h(areaSketch());
    h.select({ 2 });
    h.trigger();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(
        h.message(), QStringLiteral("Cannot pattern open shapes.\nSelect only lines/arcs that form a closed shape."));
    // Only the starting document is there: a refusal leaves no history entry.
    EXPECT_EQ(h.steps(), 1u);
}

TEST(PatternFillTool, NoChosenPatternReturnsToSelect)
{
    // The perimeter is valid here, so the missing choice is the only thing that can keep the tool
    // from starting.
    Harness h(areaSketch(), std::nullopt);
    h.select({ 0, 1 });
    h.trigger();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), 1u);
}

// ---- the area and the names

TEST(PatternFillArea, HolesJoinTheirPerimeterAndSeparateSquaresMakeTwoRegions)
{
    // The inner square covers 40 to 60, so (10, 10) lies between the two outlines and (50, 50)
    // lies in the hole.
    const PatternFillArea holed = PatternFillArea::fromChains({ square(0, 0, 100), square(40, 40, 20) });
    ASSERT_EQ(holed.regions.size(), 1u);
    EXPECT_EQ(holed.regions[0].chains.size(), 2u);
    EXPECT_TRUE(holed.contains({ 10, 10 }));
    EXPECT_FALSE(holed.contains({ 50, 50 })) << "a point in the hole is outside";
    EXPECT_FALSE(holed.contains({ 150, 50 }));
    // The hole listed first still goes with its perimeter.
    const PatternFillArea reversed = PatternFillArea::fromChains({ square(40, 40, 20), square(0, 0, 100) });
    ASSERT_EQ(reversed.regions.size(), 1u);
    EXPECT_FALSE(reversed.contains({ 50, 50 }));

    const PatternFillArea two = PatternFillArea::fromChains({ square(0, 0, 100), square(200, 0, 100) });
    ASSERT_EQ(two.regions.size(), 2u);
    // The centre belongs to the area as a whole, not to one region: x spans 0 to 300, which gives
    // 150, a point in the gap between the two squares.
    EXPECT_NEAR(two.centre.x, 150.0, 1e-9);
    EXPECT_NEAR(two.centre.y, 50.0, 1e-9);
}

struct NameRow {
    std::vector<std::string> existing;
    // The index the next fill uses once all existing names have been taken into account.
    int32_t index;
};

class NameIndex : public testing::TestWithParam<NameRow> { };

TEST_P(NameIndex, NextFillTakesTheNumberAfterTheHighest)
{
    // Starts at 1, the value that must survive when no existing name belongs to the pattern.
    Tqn::IndexedName name { 1, "Stars", ' ', false };
    for (const std::string& n : GetParam().existing)
        DrawingModule::raiseIndexPast(name, n);
    EXPECT_EQ(name.index, GetParam().index);
}

// A bare "Stars" counts as number 1, so the next is 2. In "Stars  12x" the extra space and the
// trailing letter do not hide the 12, which gives 13. "Starship" merely begins with the same
// letters, "Moons 9" has another base name and -4 is below the start, so these three leave the
// index at 1.
INSTANTIATE_TEST_SUITE_P(Names, NameIndex,
    testing::Values(NameRow { {}, 1 }, NameRow { { "Stars" }, 2 }, NameRow { { "Stars", "Stars 3" }, 4 },
        NameRow { { "Stars  12x" }, 13 }, NameRow { { "Starship" }, 1 }, NameRow { { "Moons 9" }, 1 },
        NameRow { { "Stars -4" }, 1 }));

TEST(PatternFillTool, TwoRegionsAreNamedStarsAndStars2)
{
    Tqn::Sketch s;
    s.addContour("a", square(0, 0, 300));
    s.addContour("b", square(400, 0, 300));
    Harness h(std::move(s));
    h.select({ 0, 1 });
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // Builds the fill directly, without a commit, so the contours can be checked before they
    // become part of the drawing.
    const PatternState::Fill fill = h.tool()->buildFill(h.sketch().contours);
    ASSERT_FALSE(fill.contours.empty());
    std::set<std::string> names;
    for (const Tqn::SketchContour& c : fill.contours) {
        names.insert(c.name());
        // Each piece must lie wholly in one square: it ends by x = 300 or begins from x = 400,
        // with 0.001 to spare for rounding.
        EXPECT_TRUE(c.curve().boundingBox().xmax < 300.001 || c.curve().boundingBox().xmin > 399.999);
        // The gap runs from 300 to 400, so a left edge below 350 puts the piece in the first
        // region, which keeps the plain name.
        EXPECT_EQ(c.name(), c.curve().boundingBox().xmin < 350.0 ? "Stars" : "Stars 2");
    }
    // The loop alone would also pass if one region had stayed empty; the set proves that both
    // names occur.
    EXPECT_EQ(names, (std::set<std::string> { "Stars", "Stars 2" }));
}

// ---- the fill

std::string pointsJson(const std::vector<Point2D>& points)
{
    std::ostringstream out;
    // 17 significant digits let a double be read back as exactly the same value, so the text adds
    // no error of its own to the geometry.
    out.precision(17);
    out << '[';
    for (size_t i = 0; i < points.size(); ++i)
        out << (i ? "," : "") << '[' << points[i].x << ',' << points[i].y << ']';
    out << ']';
    return out.str();
}

std::vector<Point2D> curvePoints(const CompositeCurve2D& chain)
{
    // Flattens a chain into one run of points for the checker, which receives polygons and not
    // arcs.
    std::vector<Point2D> points;
    for (const VariantCurve2D& c : chain.curves()) {
        if (c.isLine()) {
            // The curves of a chain join end to end, so a line adds its start only when it comes
            // first; otherwise that point would appear twice.
            if (points.empty())
                points.push_back(c.start);
            points.push_back(c.second);
        }
        else {
            Tqn::appendArcPoints(c, points);
        }
    }
    return points;
}

TEST(PatternFillTool, RotatedLatticeIsCutToTheAreaInOneStep)
{
    Harness h(areaSketch());
    h.select({ 0, 1 });
    h.trigger();
    PatternState* tool = h.tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_DOUBLE_EQ(tool->offset().x, 0.0) << "a lattice starts anchored at the drawing origin";
    EXPECT_DOUBLE_EQ(tool->offset().y, 0.0);
    ASSERT_EQ(tool->fillArea().regions.size(), 1u);

    // 30 degrees through the rotation input of the instruction bar.
    auto* input = dynamic_cast<DrawingModule::PatternInputWidget*>(h.editor.widget->instructionBar()->inputWidget());
    // The cast gives null if the bar shows some other widget, and the test has to stop before
    // using it.
    ASSERT_NE(input, nullptr);
    // The input is in degrees while the tool keeps radians, so 30 must arrive as pi / 6.
    input->spinBox()->setValue(30.0);
    EXPECT_NEAR(tool->angle(), std::numbers::pi / 6.0, 1e-12);
    // The offset follows the lattice origin (0, 0 before the turn) turned about the area's centre.
    const Point2D expectedOffset = Tqn::rotationAbout(std::numbers::pi / 6.0, { 500.0, 300.0 }).apply({ 0.0, 0.0 });
    // Turning (0, 0) by 30 degrees about (500, 300) gives about (216.99, -209.81).
    EXPECT_NEAR(tool->offset().x, expectedOffset.x, 1e-9);
    EXPECT_NEAR(tool->offset().y, expectedOffset.y, 1e-9);
    // Read before Return is pressed, because the commit ends the tool and the pointer must not be
    // used after that.
    const Tqn::Transformation2D placement = tool->patternTransform();

    const size_t before = h.steps();
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(h.tool(), nullptr) << "the tool ends after its commit";
    ASSERT_EQ(h.steps(), before + 1) << "one history step";

    // The outline and the hole are written out again here with the numbers of areaSketch, so the
    // two places must change together.
    std::ostringstream json;
    json.precision(17);
    json << "{\"outer\":" << pointsJson({ { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } });
    json << ",\"holes\":[" << pointsJson(curvePoints(circle({ 500, 300 }, 120))) << "]";
    json << ",\"placement\":[" << placement.m00 << ',' << placement.m01 << ',' << placement.m02 << ',' << placement.m10
         << ',' << placement.m11 << ',' << placement.m12 << ']';
    // Copies sit at -minX - w modulo the step (the copy grid's start rule).
    json << ",\"side\":50,\"step\":100,\"first\":-50,\"reach\":20,\"tolerance\":0.05,\"curves\":[";
    size_t filled = 0;
    int selected = 0;
    // Runs by index because the selection is asked by contour number.
    for (size_t c = 0; c < h.sketch().contours.size(); ++c) {
        const Tqn::SketchContour& contour = *h.sketch().contours[c];
        if (contour.name() != "Stars")
            continue;
        // The increment does two jobs: it counts the copies and leaves out the comma before the
        // first one.
        json << (filled++ ? "," : "") << pointsJson(curvePoints(contour.curve()));
        selected += h.editor.widget->contourSelection().itemFlag(static_cast<int32_t>(c)) ? 1 : 0;
    }
    json << "]}";
    // The area of about 555000 holds some 55 cells of 100 x 100, so 20 is a loose lower bound that
    // keeps a nearly empty fill from passing the shape check.
    EXPECT_GT(filled, 20u);
    EXPECT_EQ(static_cast<size_t>(selected), filled) << "the new contours are the selection";
    EXPECT_TRUE(TqnTest::pythonCheck("pattern_fill_shapely.py", {}, json.str()));
    // The perimeter and the other contour are still there.
    size_t others = 0;
    for (const Tqn::SketchContourPtr& contour : h.sketch().contours)
        others += contour->name() == "Stars" ? 0 : 1;
    // These are "outline", "hole" and "other": the fill adds contours and does not use up its
    // perimeter.
    EXPECT_EQ(others, 3u);
}

TEST(PatternFillTool, EscapeLeavesTheDrawingAsItWas)
{
    Harness h(areaSketch());
    h.select({ 0, 1 });
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), 1u);
    EXPECT_EQ(h.sketch().contours.size(), 3u);
}

TEST(PatternFillTool, GridOfTooManyCopiesIsRefusedAndNothingIsCommitted)
{
    // 0.01 apart over 1000 x 600: about six billion copies.
    Harness h(areaSketch(), starsPattern({ 0.01, 0.01 }));
    h.select({ 0, 1 });
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // repaint draws at once, inside the call, so the preview has met the huge grid before Return
    // is pressed.
    h.editor.widget->canvas()->repaint(); // the preview draws nothing and survives
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Return);
    settle();
    // Unlike a successful commit, the refusal keeps the tool active, with its message and rotation
    // input showing.
    ASSERT_NE(h.tool(), nullptr) << "the tool stays";
    EXPECT_EQ(h.steps(), 1u);
    EXPECT_TRUE(h.message().contains(QStringLiteral("more than 1000000 copies"))) << h.message().toStdString();
    EXPECT_NE(h.editor.widget->instructionBar()->inputWidget(), nullptr) << "the rotation input stays";
}

TEST(PatternFillTool, SingleCopyStartsCentredAndTurnsAboutItsCentre)
{
    // A zero offset on both axes means that the pattern is not repeated.
    Harness h(areaSketch(), starsPattern({ 0.0, 0.0 }));
    h.select({ 0, 1 });
    h.trigger();
    PatternState* tool = h.tool();
    ASSERT_NE(tool, nullptr);
    // (25, 25) is the middle of the 50 x 50 square in the pattern's own coordinates; the placement
    // must carry it to the middle of the area.
    const Point2D centre = tool->patternTransform().apply({ 25.0, 25.0 });
    EXPECT_NEAR(centre.x, 500.0, 1e-9);
    EXPECT_NEAR(centre.y, 300.0, 1e-9);
    // In radians. The turn must move the offset as well, or the square would swing around its
    // corner and its middle would leave (500, 300).
    tool->setRotation(1.0);
    const Point2D turned = tool->patternTransform().apply({ 25.0, 25.0 });
    EXPECT_NEAR(turned.x, 500.0, 1e-9);
    EXPECT_NEAR(turned.y, 300.0, 1e-9);
    // The copy lies in the hole: the commit adds nothing but is one step all the same.
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Return);
    settle();
    // The square reaches about 35 from its middle at any angle, well within the hole's radius of
    // 120, so nothing is left after the cut.
    EXPECT_EQ(h.steps(), 2u);
    for (const Tqn::SketchContourPtr& contour : h.sketch().contours)
        EXPECT_NE(contour->name(), "Stars");
}

TEST(PatternFillTool, DragInsideMovesAndCtrlDragTurnsPastHalfATurn)
{
    Harness h(areaSketch(), starsPattern({ 0.0, 0.0 }));
    h.select({ 0, 1 });
    h.trigger();
    PatternState* tool = h.tool();
    ASSERT_NE(tool, nullptr);
    QCursor cursor;
    ASSERT_TRUE(tool->hitTest({ 100.0, 100.0 }, cursor));
    EXPECT_FALSE(tool->hitTest({ 500.0, 300.0 }, cursor)) << "the hole is outside";
    // dragTo measures from the point that was hit, so the hit is made again after the probe in the
    // hole.
    ASSERT_TRUE(tool->hitTest({ 100.0, 100.0 }, cursor));
    const Point2D offset = tool->offset();
    // From (100, 100) to (-200, -50) is a move of (-300, -150). The target lies outside the area,
    // which does not stop a drag that began inside.
    tool->dragTo({ -200.0, -50.0 }, Qt::NoModifier);
    EXPECT_NEAR(tool->offset().x - offset.x, -300.0, 1e-9);
    EXPECT_NEAR(tool->offset().y - offset.y, -150.0, 1e-9);
    // The copy's centre is now (200, 150); Ctrl-dragging turns it about that centre.
    tool->setRotation(3.1);
    // The grip is 100 to the left of the copy's centre, so the drag 10 downwards turns it
    // counter-clockwise by atan2(0.1, 1), about 0.0997.
    ASSERT_TRUE(tool->hitTest({ 100.0, 150.0 }, cursor));
    tool->dragTo({ 100.0, 140.0 }, Qt::ControlModifier);
    // 3.1 + 0.0997 is about 3.1997, beyond pi, so a full turn is taken off and the angle becomes
    // about -3.0835.
    EXPECT_NEAR(tool->angle(), 3.1 + std::atan2(0.1, 1.0) - 2.0 * std::numbers::pi, 1e-12)
        << "past pi continues at -pi";
    const Point2D centre = tool->patternTransform().apply({ 25.0, 25.0 });
    EXPECT_NEAR(centre.x, 200.0, 1e-9);
    EXPECT_NEAR(centre.y, 150.0, 1e-9);
}

TEST(PatternFillTool, PressInsideDragsAndPressInTheHoleConfirms)
{
    Harness h(areaSketch(), starsPattern({ 0.0, 0.0 }));
    h.select({ 0, 1 });
    h.trigger();
    PatternState* tool = h.tool();
    ASSERT_NE(tool, nullptr);
    // Sends the gestures through the canvas, where the previous test calls hitTest and dragTo on
    // the tool itself.
    Tqn::ViewTestDriver driver(*h.editor.widget->canvas());
    const Point2D offset = tool->offset();
    driver.drag({ 100.0, 100.0 }, { 200.0, 150.0 });
    settle();
    // Comparing pointers shows that the very same tool is still active, not one that was started
    // anew.
    ASSERT_EQ(h.tool(), tool) << "a press inside the area drags";
    EXPECT_EQ(h.steps(), 1u);
    // Mouse positions are whole pixels, so the move is exact only to within two pixels, converted
    // here to drawing units.
    EXPECT_NEAR(tool->offset().x - offset.x, 100.0, tool->pixels(2.0)) << "moved with the mouse, to the pixel";
    EXPECT_NEAR(tool->offset().y - offset.y, 50.0, tool->pixels(2.0));
    driver.click({ 500.0, 300.0 });
    settle();
    EXPECT_EQ(h.tool(), nullptr) << "a press in the hole is outside the area and confirms";
    EXPECT_EQ(h.steps(), 2u);
}

// A damaged library file of the user: the box names the failure and the tool returns to Select.
TEST(PatternFillTool, LibraryThatCannotBeOpenedIsReported)
{
    const QString path = DrawingModule::PatternDatabase::libraryPath();
    ASSERT_FALSE(path.isEmpty());
    // The test writes to this path and deletes it at the end, so it must stop if a library is
    // already there.
    ASSERT_FALSE(QFileInfo::exists(path)) << "the test's data folder starts without a library";
    {
        // The inner block closes the file, and so writes it out, before the chooser tries to open
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // Deletes the damaged file even when an assertion leaves the test early. It is declared before
    // the harness and therefore runs after the harness is gone.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove { path };
    Harness h(areaSketch(), DrawingModule::PatternChooser(DrawingModule::choosePatternFromLibrary));
    h.select({ 0, 1 });
    QStringList texts;
    // Must be arranged before the trigger, because the message box opens and has to be answered
    // while the action is still running.
    PatternTest::answerMessage(&texts);
    h.trigger();
    EXPECT_EQ(texts, QStringList { QStringLiteral("Cannot open patterns database.") });
    // The failure ends as if no pattern had been chosen: no tool and no new history entry.
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), 1u);
}

} // namespace pattern_fill_tool_test
} // namespace

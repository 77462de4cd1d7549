// The Reference tool started through its action as the editor's host wires it: two picks on
// the selection, two among the drawing's vertices, offsets typed into its labels (one through
// the inline edit), and the commit as one step that leaves every earlier history entry storing
// the same bytes. Also the previews while picking, the refused picks, Escape, and the start
// refused without a contour or cutout selected.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Dimension.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/ReferenceTwoPointsState.h"
#include "workshop/draw/tools/TwoPointReference.h"
#include "workshop/widgets/InputDimension.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace reference_two_points_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::InputOffset;
using DrawingModule::Reference2PointsState;
using Tqn::Point2D;

// Drives a two-point reference move through the editor's own events: a contour or cutout is
// selected, the action starts the tool, and mouse presses at drawing coordinates supply the picks.
// Harness wraps those gestures and looks the running tool up afresh at each call, so a null tool
// means it has ended or never started. After the fourth pick two offset labels exist, first along
// and then across the target direction, and values go in through them. Tests that commit or leave
// note the step count and record the history beforehand, then compare the resulting vertices or
// matrices with hand-worked numbers.
constexpr double kTol = 1e-9;
// Positions in the fixture sketch before any commit. After a commit the tests find contours by
// name instead of relying on these indices.
constexpr int32_t kCorner = 0;
constexpr int32_t kArc = 2;

// Takes the full option set and switches profiles off; Harness hands the result to the editor it
// builds.
DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Ties the fixture editor to the program's full tool set and adds gestures in drawing coordinates,
// so a test reads as a list of user actions.
struct Harness : ToolHarness {
    // Accepts another drawing for tests that need more than the fixture, such as the one that adds
    // a dimension.
    explicit Harness(const Tqn::Sketch& drawing = fixtureSketch())
        : ToolHarness(drawing, options(), DrawingModule::makeToolSet())
    {
    }

    // Leaves exactly one whole contour selected. The selection object is written directly, so
    // onSelectionChanged has to follow before the action is triggered.
    void select(int32_t contour)
    {
        editor.widget->clearSelection();
        editor.widget->contourSelection().setSelected(contour, true);
        editor.widget->onSelectionChanged();
    }

    // Starts the tool through its action and not by constructing a state, so the check that can
    // refuse the start is exercised too. After a refusal tool() gives null.
    void trigger() { start("actionReference2Points"); }

    // Moves the mouse without a button, which changes the preview but takes no pick. Pending
    // events are run before returning, so the caller can read the preview at once.
    void hover(Point2D world)
    {
        driver.mouseMove(world);
        settle();
    }

    // One full click at a drawing position. What it means depends on how many picks the tool has
    // already accepted; with all four taken it confirms the move.
    void press(Point2D world)
    {
        click(world);
        settle();
    }

    // Selection origin and direction, then target origin and direction.
    void pickAll(Point2D s0, Point2D s1, Point2D t0, Point2D t1)
    {
        // The order is that of the tool's prompts. A refused point leaves the prompt where it is,
        // so one wrong coordinate here would shift the meaning of the points after it.
        press(s0);
        press(s1);
        press(t0);
        press(t1);
    }

    // Index 0 is the offset along the target direction, index 1 the one across it. The labels
    // exist only once the target reference is complete; before that at() throws, and tool() must
    // not be null.
    InputOffset& label(size_t index) const
    {
        return dynamic_cast<InputOffset&>(*tool()->dimensionLabels().dimensions().at(index));
    }

    // Null whenever the canvas runs some other state. Ask again after a commit, Escape or refused
    // start instead of keeping the pointer.
    Reference2PointsState* tool() const { return state<Reference2PointsState>(); }
};

// The contour's vertices, first curve's start then every end.
std::vector<Point2D> vertices(const Tqn::SketchContour& contour)
{
    // An open chain of n curves gives n + 1 points: the corner's two lines give (0, 0), (100, 0)
    // and (100, 50). An arc adds just its end point, so its bulge is not compared.
    std::vector<Point2D> out;
    const auto& curves = contour.curve().curves();
    // Calling front() on an empty chain would be undefined, so a contour without curves yields no
    // points.
    if (curves.empty())
        return out;
    out.push_back(curves.front().start);
    for (const Tqn::VariantCurve2D& c : curves)
        out.push_back(c.endPoint());
    return out;
}

// Gives the first contour of that name, or null. The pointer is borrowed from the sketch, so it is
// looked up again after an undo, and it does not suffice where a split leaves two contours with
// one name.
const Tqn::SketchContour* contourNamed(const Tqn::Sketch& sketch, const std::string& name)
{
    for (const Tqn::SketchContourPtr& c : sketch.contours) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

::testing::AssertionResult samePoints(const std::vector<Point2D>& got, const std::vector<Point2D>& want)
{
    // Sizes are compared first so that the loop can index both lists with one counter.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " points, " << want.size() << " wanted";
    // Points are compared in order, so a contour that came back reversed fails. The first point
    // further off than 1e-6 is reported with both positions.
    for (size_t k = 0; k < got.size(); ++k) {
        if (Tqn::distance(got[k], want[k]) > 1e-6)
            return ::testing::AssertionFailure() << "point " << k << " is (" << got[k].x << ", " << got[k].y
                                                 << "), wanted (" << want[k].x << ", " << want[k].y << ")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameMatrix(const Tqn::Transformation2D& got, const Tqn::Transformation2D& want)
{
    // Compares the matrices as a whole within kTol; on failure just the matrix that was got is
    // printed.
    if (got.fuzzyEquals(want, kTol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.m00 << ", " << got.m01 << ", " << got.m02 << "; " << got.m10
                                         << ", " << got.m11 << ", " << got.m12 << ")";
}

// Walks the whole way from start to undo. The target direction is opposite to the selection's, so
// the expected result contains a half turn as well as both offsets, and a wrong sign in any of
// them moves the vertices.
TEST(ReferenceTwoPointsTool, TypedOffsetsPlaceTheCornerByTheArcInOneStep)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr) << "the action started no reference tool";
    EXPECT_EQ(h.tool()->toolName(), QStringLiteral("Reference"));
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the selection's origin."))) << h.message().toStdString();
    // Counted before the first pick, so the later comparisons show that picks and typed offsets
    // store nothing by themselves.
    const size_t before = h.steps();
    // Notes the history as it stands now, for expectEarlierEntriesUnchanged after the commit. It
    // must come before the change under test.
    h.record();
    h.press({ 0, 0 });
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the selection's direction.")));
    h.press({ 100, 0 });
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the target origin.")));
    // The arc's right end, then its left end: a half turn.
    h.press({ 500, 0 });
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the target direction.")));
    h.press({ 400, 0 });
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_TRUE(h.message().contains(QStringLiteral("Enter offsets or click anywhere to confirm.")));
    ASSERT_EQ(h.tool()->dimensionLabels().dimensions().size(), 2u);
    // The target runs from (500, 0) to (400, 0), so along is (-1, 0). Across is that direction
    // turned a quarter counterclockwise, (0, -1), which is why the second label starts out
    // pointing down.
    EXPECT_TRUE(TqnTest::near(h.label(0).direction().x, -1.0, kTol));
    EXPECT_TRUE(TqnTest::near(h.label(1).direction().y, -1.0, kTol));
    EXPECT_EQ(h.steps(), before);

    // Along the target (towards -x) through the inline edit, as a user types it.
    h.editor.widget->canvas()->repaint();
    // The label's rectangle is read after repaint(), which paints at once where update() would
    // merely schedule it. An empty rectangle would give the following press no place to land.
    const QRect along = h.label(0).labelRect;
    ASSERT_FALSE(along.isEmpty());
    h.driver.pressAt(along.center(), Qt::LeftButton);
    h.driver.releaseAt(along.center(), Qt::LeftButton);
    // The press on the label opens its edit as a child of the canvas, so it can be found by type.
    auto* edit = h.editor.widget->canvas()->findChild<Tqn::InputDimensionEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("20"));
    // The value is read before Return closes the entry. Later expectations use this parsed number
    // and not a literal 20, so they hold however the edit interprets its text.
    const std::optional<double> typed = edit->typedValue();
    ASSERT_TRUE(typed.has_value());
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    // Return inside the edit belongs to the label and accepts its value. The same key sent to the
    // editor would commit the move.
    ASSERT_NE(h.tool(), nullptr) << "Return in the label's edit ended the tool";
    EXPECT_TRUE(TqnTest::near(h.tool()->alongOffset(), *typed, kTol));
    // Across: a negative value turns the label up and moves the selection clear of the arc.
    h.label(1).apply(-80.0);
    // The label pointed to -y; the negative value turns it round to +y, while the offset keeps its
    // sign relative to the target.
    EXPECT_TRUE(TqnTest::near(h.label(1).direction().y, 1.0, kTol));
    EXPECT_TRUE(TqnTest::near(h.tool()->acrossOffset(), -80.0, kTol));
    // The sum of along * (-1, 0) and across * (0, -1): with 20 and -80 that is (-20, 0) + (0, 80)
    // = (-20, 80).
    const Point2D offset = h.tool()->offsetVector();
    EXPECT_TRUE(TqnTest::near(offset.x, -*typed, kTol));
    EXPECT_TRUE(TqnTest::near(offset.y, 80.0, kTol));
    EXPECT_EQ(h.steps(), before);

    // A click anywhere confirms.
    h.press({ 150, 150 });
    // The confirming click lies away from all vertices, which shows that the fifth click is not
    // treated as a pick.
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    const Tqn::SketchContour* corner = contourNamed(h.sketch(), "corner");
    ASSERT_NE(corner, nullptr);
    // The selection origin (0, 0) lands on (500, 0) plus the offset, that is (x, 80). The half
    // turn sends (100, 0) to (x - 100, 80) and (100, 50) to (x - 100, 30).
    const double x = 500.0 - *typed;
    EXPECT_TRUE(samePoints(vertices(*corner), { { x, 80 }, { x - 100, 80 }, { x - 100, 30 } }));
    // Still three contours: the corner was moved, not copied.
    EXPECT_EQ(h.sketch().contours.size(), 3u);
    // The moved contour is the selection.
    const auto index = static_cast<int32_t>(std::find_if(h.sketch().contours.begin(), h.sketch().contours.end(),
                                                [corner](const auto& c) { return c.get() == corner; })
        - h.sketch().contours.begin());
    // The index is found by pointer, because the commit need not leave the contour at kCorner.
    EXPECT_TRUE(h.editor.widget->contourSelection().itemFlag(index));
    // Undo brings the corner back where it was.
    h.editor.history.undo();
    settle();
    // Looked up again, since the undo brings back another state of the sketch and the pointer
    // taken above belongs to the one before it.
    const Tqn::SketchContour* back = contourNamed(h.sketch(), "corner");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePoints(vertices(*back), { { 0, 0 }, { 100, 0 }, { 100, 50 } }));
}

// Follows the preview through its stages: fixed at the identity, a plain translation, and absent.
// The last part shows that what Return commits is not tied to what is visible at that moment.
TEST(ReferenceTwoPointsTool, PreviewFollowsThePicks)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    h.press({ 0, 0 });
    // Only the origin: a drawing vertex is no candidate yet, and the preview stays put.
    h.hover({ 300, 100 });
    // With one pick the preview exists but is the identity, which differs from having no preview
    // at all.
    ASSERT_TRUE(h.tool()->previewTransformation().has_value());
    EXPECT_TRUE(sameMatrix(*h.tool()->previewTransformation(), Tqn::Transformation2D::identity()));
    // pickVertex expects widget coordinates, hence the conversion. It gives nothing because the
    // candidates are still the selection's own vertices.
    EXPECT_FALSE(h.tool()->pickVertex(h.driver.toWidget({ 300, 100 })).has_value());
    // The direction pick may be any other vertex of the selection, here the far end across both
    // lines.
    h.press({ 100, 50 });
    ASSERT_TRUE(h.tool()->selectionReference().has_value());
    // With the whole selection reference, hovering a vertex previews the translation to it.
    h.hover({ 300, 100 });
    ASSERT_TRUE(h.tool()->previewTransformation().has_value());
    // Without a target direction there is nothing to turn by, so the move is the plain difference
    // (300, 100) - (0, 0).
    EXPECT_TRUE(sameMatrix(*h.tool()->previewTransformation(), Tqn::Transformation2D::translation({ 300, 100 })));
    // Away from every vertex no preview is shown, but Return commits the last one.
    h.hover({ 150, 300 });
    // The hidden preview must not be mistaken for an identity move, because the Return below still
    // has a move to commit.
    EXPECT_FALSE(h.tool()->previewTransformation().has_value());
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    const Tqn::SketchContour* corner = contourNamed(h.sketch(), "corner");
    ASSERT_NE(corner, nullptr);
    // Each vertex is shifted by the last previewed (300, 100), for example (100, 50) to (400,
    // 150).
    EXPECT_TRUE(samePoints(vertices(*corner), { { 300, 100 }, { 400, 100 }, { 400, 150 } }));
}

// Hovers over the fourth point without pressing, so the preview has to use the hovered vertex as
// the target direction.
TEST(ReferenceTwoPointsTool, TargetDirectionPreviewTurnsAboutTheTargetOrigin)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    h.press({ 0, 0 });
    h.press({ 100, 0 });
    h.press({ 200, 0 });
    h.hover({ 200, 100 });
    ASSERT_TRUE(h.tool()->previewTransformation().has_value());
    // The selection runs along +x and the target along +y, a quarter turn. The expected matrix
    // comes from the same free function with zero offsets, so this checks that the tool feeds it
    // the right points, not the formula itself.
    const std::optional<Tqn::Transformation2D> want
        = DrawingModule::referenceTransformation({ { 0, 0 }, { 100, 0 } }, { { 200, 0 }, { 200, 100 } }, {});
    ASSERT_TRUE(want.has_value());
    EXPECT_TRUE(sameMatrix(*h.tool()->previewTransformation(), *want));
}

// A refused pick must leave both the prompt and the stored points alone, so the next good pick
// continues from the same place.
TEST(ReferenceTwoPointsTool, RefusedPicksChangeNothing)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // Not a vertex of the selection.
    h.press({ 200, 0 });
    // (200, 0) is a vertex of the drawing but not of the selected corner, so not even an origin
    // was taken.
    EXPECT_FALSE(h.tool()->selectionReference().has_value());
    h.press({ 0, 0 });
    // The origin again is no direction.
    h.press({ 0, 0 });
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the selection's direction."))) << h.message().toStdString();
    // The reference exists from the first pick on, with toward equal to the origin until a
    // direction is accepted. has_value() alone therefore does not tell that it is complete.
    ASSERT_TRUE(h.tool()->selectionReference().has_value());
    EXPECT_TRUE(Tqn::distanceSquared(h.tool()->selectionReference()->toward, { 0, 0 }) < 1e-12);
    h.press({ 100, 0 });
    h.press({ 400, 0 });
    // The target origin again is no target direction; empty space is nothing.
    h.press({ 400, 0 });
    h.press({ 150, 300 });
    EXPECT_TRUE(h.message().contains(QStringLiteral("Pick the target direction."))) << h.message().toStdString();
    ASSERT_NE(h.tool(), nullptr);
    ASSERT_TRUE(h.tool()->targetReference().has_value());
    // The target follows the same rule as the selection: toward still rests on the origin (400, 0)
    // after the two refused clicks.
    EXPECT_TRUE(Tqn::distanceSquared(h.tool()->targetReference()->toward, { 400, 0 }) < 1e-12);
    // Labels appear once both references are complete, so none may exist here.
    EXPECT_TRUE(h.tool()->dimensionLabels().dimensions().empty());
}

// A label measures in the direction it currently points. The test checks that a turned label stays
// turned, and how its values then translate to signed offsets along the target.
TEST(ReferenceTwoPointsTool, NegativeValueTurnsTheLabelForGood)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // Target along +x.
    h.pickAll({ 0, 0 }, { 100, 0 }, { 400, 0 }, { 500, 0 });
    ASSERT_EQ(h.tool()->dimensionLabels().dimensions().size(), 2u);
    InputOffset& along = h.label(0);
    // A negative value at a label pointing to +x turns it to -x; the tool's offset becomes -5.
    along.apply(-5.0);
    EXPECT_TRUE(TqnTest::near(along.direction().x, -1.0, kTol));
    EXPECT_TRUE(TqnTest::near(h.tool()->alongOffset(), -5.0, kTol));
    // A positive value is now measured along the turned label: 3 towards -x is an offset of -3
    // along the target.
    along.apply(3.0);
    EXPECT_TRUE(TqnTest::near(along.direction().x, -1.0, kTol));
    EXPECT_TRUE(TqnTest::near(h.tool()->alongOffset(), -3.0, kTol));
    // Zero has no sign to turn the label by, so the direction stays as it was.
    along.apply(0.0);
    EXPECT_TRUE(TqnTest::near(along.direction().x, -1.0, kTol));
    EXPECT_TRUE(TqnTest::near(h.tool()->alongOffset(), 0.0, kTol));
    // A typed text never puts NaN or infinity into the move.
    along.apply(std::numeric_limits<double>::quiet_NaN());
    // Minus infinity is also negative, so a test of the sign before a test for finiteness would
    // turn the label. The direction is checked below for that reason.
    along.apply(-std::numeric_limits<double>::infinity());
    EXPECT_TRUE(TqnTest::near(h.tool()->alongOffset(), 0.0, kTol));
    EXPECT_TRUE(TqnTest::near(along.direction().x, -1.0, kTol));
    // The preview follows the offset: the selection origin lands on the target origin + it.
    h.label(1).apply(7.0);
    ASSERT_TRUE(h.tool()->previewTransformation().has_value());
    // The target runs along +x, so across is +y: (400, 0) + 0 * (1, 0) + 7 * (0, 1) = (400, 7).
    const Point2D landed = h.tool()->previewTransformation()->apply({ 0, 0 });
    EXPECT_TRUE(TqnTest::near(landed.x, 400.0, kTol));
    EXPECT_TRUE(TqnTest::near(landed.y, 7.0, kTol));
}

// Escape comes at the latest stage, with all picks made and an offset entered, so there is a
// complete move to throw away.
TEST(ReferenceTwoPointsTool, EscapeLeavesWithoutAStep)
{
    Harness h;
    h.select(kCorner);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    h.pickAll({ 0, 0 }, { 100, 0 }, { 400, 0 }, { 500, 0 });
    h.label(0).apply(12.0);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
    const Tqn::SketchContour* corner = contourNamed(h.sketch(), "corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(samePoints(vertices(*corner), { { 0, 0 }, { 100, 0 }, { 100, 50 } }));
}

// Return before any pick commits the initial preview, the identity. That still counts as one
// history step, though no vertex moves.
TEST(ReferenceTwoPointsTool, ReturnAtOnceCommitsTheIdentityAsOneStep)
{
    Harness h;
    h.select(kArc);
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    const Tqn::SketchContour* arc = contourNamed(h.sketch(), "arc");
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(samePoints(vertices(*arc), { { 400, 0 }, { 500, 0 } }));
    EXPECT_EQ(h.sketch().contours.size(), 3u);
}

// The references come from the cutout alone, but a text in the selection is carried along by the
// same matrix.
TEST(ReferenceTwoPointsTool, CutoutAndTextMoveWithTheSelection)
{
    Harness h;
    h.editor.widget->clearSelection();
    h.editor.widget->cutoutSelection().set(true, 0);
    // A text gives no reference vertices; it is selected to see that it follows the cutout.
    h.editor.widget->featureSelection().set(true, 0);
    h.editor.widget->onSelectionChanged();
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // Placement and text are copied by value now, so the commit cannot change what the
    // expectations are built from.
    const Tqn::Transformation2D placement = h.sketch().cutouts[0]->transformation;
    const Tqn::SketchFeature text = *h.sketch().features[0];
    // Only cutouts selected: the cutout's own vertices are the candidates of the first picks.
    h.press({ 600, 0 });
    h.press({ 620, 0 });
    ASSERT_TRUE(h.tool()->selectionReference().has_value());
    h.press({ 300, 0 });
    h.press({ 300, 100 });
    h.label(1).apply(30.0);
    // Taken before Return, because the tool that holds it is gone afterwards.
    const Tqn::Transformation2D move = h.tool()->transformation();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().cutouts.size(), 1u);
    // The move stands on the left, so it applies after the old placement. The reverse order would
    // turn and shift the cutout in its own coordinates.
    EXPECT_TRUE(sameMatrix(h.sketch().cutouts[0]->transformation, move * placement));
    // (600, 0) lands on (300, 0) shifted 30 across +y, that is along -x.
    const Point2D landed = h.sketch().cutouts[0]->transformation.apply({ 0, 0 });
    EXPECT_TRUE(Tqn::distance(landed, { 270, 0 }) < 1e-9) << landed.x << ", " << landed.y;
    EXPECT_TRUE(h.editor.widget->cutoutSelection().get(0));
    ASSERT_EQ(h.sketch().features.size(), 1u);
    const Tqn::SketchText* moved = h.sketch().features[0]->textData();
    // The expected text is the saved copy run through the same matrix, so its position is checked
    // without working out the turn by hand.
    const Tqn::SketchFeature want = text.transformed(move);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(Tqn::distance(moved->position, want.textData()->position) < 1e-9);
}

// Moving one line of the corner splits the contour in two. A dimension measured between vertices
// of that contour cannot follow and is expected to vanish in the same step.
TEST(ReferenceTwoPointsTool, PartOfAContourMovesAloneAndItsDimensionGoes)
{
    // A dimension on the corner's first line, from vertex to vertex.
    Tqn::Sketch drawing = fixtureSketch();
    // The fixture already holds the text at feature index 0, so this dimension becomes index 1,
    // which is the one selected below.
    drawing.features.push_back(std::make_shared<Tqn::SketchFeature>(
        Tqn::SketchFeature::Body(Tqn::layoutLinearDimension({ 50, -20 }, {}, { 0, 0 }, { 100, 0 }, { 1, 0 }))));
    Harness h(drawing);
    ASSERT_EQ(h.sketch().features.size(), 2u);
    h.editor.widget->clearSelection();
    // Marks just element 0 of the corner, the line from (0, 0) to (100, 0); its second line stays
    // unselected.
    h.editor.widget->contourSelection().setSubSelected(kCorner, 0, true);
    h.editor.widget->featureSelection().set(true, 1);
    h.editor.widget->onSelectionChanged();
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    // The unselected end of the corner is no vertex of the selection.
    h.press({ 100, 50 });
    // (100, 0) is shared by both lines and is a valid pick, whereas (100, 50) belongs to the
    // unselected line alone.
    EXPECT_FALSE(h.tool()->selectionReference().has_value());
    h.pickAll({ 0, 0 }, { 100, 0 }, { 400, 0 }, { 500, 0 });
    // The target points to +x, so 120 across lifts the line to y = 120, clear of the arc whose
    // ends it was placed on.
    h.label(1).apply(120.0);
    h.record();
    const size_t before = h.steps();
    // The keypad's Enter has to commit just as Return does in the other tests.
    h.key(Qt::Key_Enter);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    // Both halves keep the name "corner", so they are collected together instead of through
    // contourNamed.
    std::vector<std::vector<Point2D>> corners;
    for (const Tqn::SketchContourPtr& c : h.sketch().contours) {
        if (c->name() == "corner")
            corners.push_back(vertices(*c));
    }
    ASSERT_EQ(corners.size(), 2u);
    // Sorted by the first vertex's x, so the comparison does not depend on the order in which the
    // halves are stored.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.front().x < b.front().x; });
    EXPECT_TRUE(samePoints(corners[0], { { 100, 0 }, { 100, 50 } }));
    EXPECT_TRUE(samePoints(corners[1], { { 400, 120 }, { 500, 120 } }));
    // The dimension stayed and lost its geometry; the unselected text is untouched.
    ASSERT_EQ(h.sketch().features.size(), 1u);
    EXPECT_EQ(h.sketch().features[0]->kind(), Tqn::SketchFeature::Text);
}

// The action can be triggered with nothing useful selected. The editor then stays in Select and
// asks for a selection in the instruction bar.
TEST(ReferenceTwoPointsTool, WithoutContourOrCutoutTheStartIsRefused)
{
    Harness h;
    // Nothing at all, then a text alone.
    for (const bool text : { false, true }) {
        // Clears what the previous round selected, so the second round tests a text and nothing
        // else.
        h.editor.widget->clearSelection();
        if (text)
            h.editor.widget->featureSelection().set(true, 0);
        h.editor.widget->onSelectionChanged();
        const size_t before = h.steps();
        h.trigger();
        EXPECT_EQ(h.tool(), nullptr);
        EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr);
        EXPECT_EQ(h.steps(), before);
        // The bar shows the tool's title and request although no such tool is running, so the user
        // learns why nothing started.
        DrawingModule::InstructionBarWidget* bar = h.editor.widget->instructionBar();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Reference"));
        EXPECT_TRUE(h.message().contains(QStringLiteral("Select the elements you want to reference.")))
            << h.message().toStdString();
    }
}

} // namespace reference_two_points_tool_test
} // namespace

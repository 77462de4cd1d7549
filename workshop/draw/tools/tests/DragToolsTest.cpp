// The drag tools driven like a user through the Select tool: each row drags (and maybe types
// a value into a label), confirms, and checks the geometry, the history length and the
// selection. After every gesture each earlier history entry still stores to the same bytes:
// tools edit copies only.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "sketch/Dimension.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/tools/ChangeArcRadiusState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/ExtendArcState.h"
#include "workshop/draw/tools/MoveSelectionState.h"
#include "workshop/draw/tools/StretchLineState.h"
#include "workshop/draw/tools/StretchPointState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace drag_tools_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using Tqn::Point2D;

// Every Harness passes these options to its base, so all the gestures in this file run with
// profiles switched off.
DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Held in drags whose result must follow the pointer. Without Shift the tools lock onto nearby
// guides, as the snapping tests below show, and the expectations computed from Harness::start and
// Harness::end would no longer hold.
const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);

// The tolerance is relative for large values and absolute near zero, because the scale never falls
// below 1. At 100 the allowed difference is 1e-7, at 0 it is 1e-9. A NaN on either side makes the
// comparison false, so it fails the check.
bool nearRelative(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({ 1.0, std::fabs(a), std::fabs(b) });
}

// Returns the first match, which matters after a split, when two contours carry the same name. The
// pointer is not owning: it reaches into the sketch passed in, so fetch it again after a gesture
// or an undo.
const Tqn::SketchContour* contourNamed(const Tqn::Sketch& s, const std::string& name)
{
    for (const auto& c : s.contours) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

// The contour's vertices, sorted, so that rows need not know where a rebuilt chain starts.
std::vector<Point2D> vertices(const Tqn::SketchContour& c)
{
    // Collects the start of the first curve and then the end of each curve. A closed chain ends
    // where it started, so its last point repeats the first and is dropped: a square yields five
    // points and keeps four. An empty chain yields no points.
    std::vector<Point2D> v;
    const auto& curves = c.curve().curves();
    if (!curves.empty())
        v.push_back(curves.front().start);
    for (const auto& k : curves)
        v.push_back(k.endPoint());
    if (c.curve().isClosed() && !v.empty())
        v.pop_back();
    // Compares x rounded to a millionth first and y only when those agree. Two corners of a
    // vertical side at x = 300 and x = 300.0000001 count as equal in x and are ordered by y, so
    // rounding noise in a rebuilt contour cannot swap them against the expected list.
    std::sort(v.begin(), v.end(),
        [](Point2D a, Point2D b) { return std::lround(a.x * 1e6) != std::lround(b.x * 1e6) ? a.x < b.x : a.y < b.y; });
    return v;
}

::testing::AssertionResult sameVertices(const Tqn::SketchContour* c, std::vector<Point2D> expected)
{
    // A missing contour becomes an ordinary test failure here, so rows can pass the result of
    // contourNamed straight in without a null check of their own.
    if (c == nullptr)
        return ::testing::AssertionFailure() << "no such contour";
    // The order must be the same as in vertices(), because the two lists are compared index by
    // index. Rows may therefore list corners in any order; what is compared is the set of
    // positions, and rows that also care about the number of curves check size() separately.
    std::sort(expected.begin(), expected.end(),
        [](Point2D a, Point2D b) { return std::lround(a.x * 1e6) != std::lround(b.x * 1e6) ? a.x < b.x : a.y < b.y; });
    const std::vector<Point2D> got = vertices(*c);
    std::string text;
    for (Point2D p : got)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    // Must come before the loop, which indexes the expected list with positions taken from the
    // contour's list.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << "vertices " << text;
    for (size_t i = 0; i < got.size(); ++i) {
        if (!nearRelative(got[i].x, expected[i].x) || !nearRelative(got[i].y, expected[i].y))
            return ::testing::AssertionFailure() << "vertices " << text;
    }
    return ::testing::AssertionSuccess();
}

// The editor with the tools, and the bytes of every history entry before a gesture.
struct Harness : ToolHarness {
    // Takes over the sketch and hands it to the base together with the options and the full tool
    // set. Tests that need special geometry pass their own sketch; the others get the shared
    // fixture.
    explicit Harness(Tqn::Sketch sketch = fixtureSketch())
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
    }

    // The pointer lands on whole pixels: the rows expect the geometry of these points.
    void drag(Point2D from, Point2D to, Qt::KeyboardModifiers modifiers = {})
    {
        // Both points are overwritten by each Harness::drag, but not by calls on the driver
        // itself. Selection helpers use the driver, so after a test's gesture these still describe
        // that gesture and not the rubber band before it.
        start = landed(from);
        end = landed(to);
        ToolHarness::drag(from, to, modifiers);
    }

    // Null while the current state is not a dragging tool. Tests use this both to prove that a
    // drag started a tool and to prove that a short press did not.
    DrawingModule::DraggingState* tool() const { return state<DrawingModule::DraggingState>(); }

    Point2D start;
    Point2D end;
};

// The arc through (400, 0), p and (500, 0): its centre lies on x = 450.
double radiusThrough(Point2D p)
{
    // Setting the distances from the centre (450, c) to (400, 0) and to p equal gives 2500 + c² =
    // dx² + (p.y - c)², which is solved for c. For p = (450, 30), c = (900 - 2500) / 60 = -26.67
    // and the radius is 56.67. p.y must not be zero, since it is the divisor.
    const double dx = p.x - 450.0;
    const double c = (dx * dx + p.y * p.y - 2500.0) / (2.0 * p.y);
    return std::sqrt(2500.0 + c * c);
}

// The clockwise sweep from (400, 0) about (450, 0) to the circle point towards p.
double clockwiseSweepTo(Point2D p)
{
    // The start point (400, 0) lies at angle pi as seen from the centre. Adding two full turns
    // keeps the argument of fmod positive, so the result lies in (-2 pi, 0]. For p = (450, -50)
    // the angle is -pi/2, and pi + pi/2 gives a sweep of -1.5 pi.
    const double angle = std::atan2(p.y, p.x - 450.0);
    return -std::fmod(std::numbers::pi - angle + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
}

std::vector<Point2D> moved(std::vector<Point2D> points, const Tqn::Transformation2D& by)
{
    for (Point2D& p : points)
        p = by.apply(p);
    return points;
}

// One gesture with its expected outcome. The points are sketch coordinates, and check runs after
// the confirmation, when the harness holds the new sketch and the landed end points of the drag. A
// label of -1 means that nothing is typed.
struct DragCase {
    const char* name;
    // Clicks or bands before the drag (the selection to move).
    std::function<void(Harness&)> before;
    Point2D from;
    Point2D to;
    Qt::KeyboardModifiers modifiers;
    // A value typed into a label of the tool after the drag: label index and value.
    int label = -1;
    double typed = 0.0;
    // Zero for rows whose typed value brings back the stored geometry: the confirmation then ends
    // the tool without adding a history entry.
    size_t addedSteps = 1;
    std::function<void(const Harness&)> check;
};

class DragTools : public ::testing::TestWithParam<DragCase> { };

// Runs each row through the same stages: optional selection, drag, optional typed value,
// confirmation with Return, then the row's own geometry check. The common rules on history and
// state are checked here, so a new row needs to supply only what is special to it.
TEST_P(DragTools, GiveTheGeometryInOneStep)
{
    const DragCase& row = GetParam();
    Harness h;
    if (row.before)
        row.before(h);
    // Recorded after the selection and before the drag, so that the comparison at the end covers
    // the history exactly as the gesture found it.
    h.record();
    const size_t before = h.steps();
    h.drag(row.from, row.to, row.modifiers);
    ASSERT_NE(h.tool(), nullptr) << "the drag started no tool";
    if (row.label >= 0) {
        // Labels are addressed by their position in the tool's list, so a change in the order in
        // which a tool builds its labels changes the meaning of the rows' indices. The bound is
        // asserted first because the next access is unchecked.
        const auto& labels = h.tool()->dimensionLabels().dimensions();
        ASSERT_LT(static_cast<size_t>(row.label), labels.size());
        labels[static_cast<size_t>(row.label)]->apply(row.typed);
    }
    // Both the drag and the typed value have been applied by now, and still they live only in the
    // tool. The history may grow no earlier than on Return.
    EXPECT_EQ(h.steps(), before) << "nothing is committed before the confirmation";
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + row.addedSteps);
    // Casting the pointer gives null for any other state instead of throwing. This must hold for
    // rows that add no step too: a confirmation without a change still has to leave the tool.
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr);
    h.expectEarlierEntriesUnchanged();
    row.check(h);
}

void selectSquare(Harness& h)
{
    // The band encloses the whole square, which spans 200 to 300 by 0 to 100, and stays clear of
    // the corner contour that ends at x = 100 and of the arc that begins at x = 400.
    h.driver.drag({ 150, -10 }, { 350, 120 });
}

void selectCorner(Harness& h)
{
    // Encloses the open contour (0, 0), (100, 0), (100, 50) completely. Its bounds are centred on
    // (50, 25), the pivot that the rotation tests below rely on.
    h.driver.drag({ -10, -10 }, { 110, 60 });
}

INSTANTIATE_TEST_SUITE_P(Rows, DragTools,
    ::testing::Values(
        DragCase { "StretchLineMovesTheSideAndItsNeighboursFollow", nullptr, { 250, 0 }, { 250, -20 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // The side moves to the height where the pointer landed. Its neighbours are
                // vertical, so the two moved corners keep x = 200 and x = 300, and the top at y =
                // 100 stays where it was.
                const auto* c = contourNamed(h.sketch(), "square");
                const double y = h.end.y;
                EXPECT_TRUE(sameVertices(c, { { 200, y }, { 300, y }, { 300, 100 }, { 200, 100 } }));
                EXPECT_EQ(c->size(), 4u);
            } },
        DragCase { "StretchLineTypedOffsetKeepsTheDragSide", nullptr, { 250, 0 }, { 250, -20 }, shift, 0, 35.0, 1,
            [](const Harness& h) {
                // The typed 35 has no sign: the side taken from the drag decides the direction.
                // The pointer went to about y = -20, so the line ends at -35 and not at +35.
                EXPECT_TRUE(sameVertices(
                    contourNamed(h.sketch(), "square"), { { 200, -35 }, { 300, -35 }, { 300, 100 }, { 200, 100 } }));
            } },
        DragCase { "StretchLineOpenEndMovesAcross", nullptr, { 50, 0 }, { 50, 20 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // The contour is open at (0, 0), where no neighbour guides the line, so that end
                // moves straight across to (0, y). The other end slides along the vertical at x =
                // 100, which now runs from (100, y) to (100, 50).
                const double y = h.end.y;
                EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "corner"), { { 0, y }, { 100, y }, { 100, 50 } }));
            } },
        DragCase { "StretchPointSlidesAlongTheNearerSide", nullptr, { 300, 0 }, { 300, -20 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // The drag runs along the right side's own line, so the corner keeps x = 300
                // exactly and takes only y from the pointer. The corner at (200, 0) does not
                // follow, which leaves the bottom side slanted.
                const auto* c = contourNamed(h.sketch(), "square");
                EXPECT_TRUE(sameVertices(c, { { 200, 0 }, { 300, h.end.y }, { 300, 100 }, { 200, 100 } }));
                EXPECT_EQ(c->size(), 4u);
            } },
        DragCase { "StretchPointTypedInnerAngleOfNinetyDegreesGoesBack", nullptr, { 300, 0 }, { 300, -20 }, shift, 4,
            std::numbers::pi / 2.0, 0,
            [](const Harness& h) {
                // With the corner held on x = 300 and the bottom side starting at (200, 0), an
                // inner angle of 90 degrees is possible only at y = 0. The typed value thus
                // cancels the drag, and the row expects no added step.
                EXPECT_TRUE(sameVertices(
                    contourNamed(h.sketch(), "square"), { { 200, 0 }, { 300, 0 }, { 300, 100 }, { 200, 100 } }));
            } },
        DragCase { "StretchPointTypedInnerAngleOfSixtyDegrees", nullptr, { 300, 0 }, { 300, -20 }, shift, 4, std::numbers::pi / 3.0,
            1,
            [](const Harness& h) {
                // The bottom side spans 100 horizontally. Seen from the corner, the angle between
                // it and the vertical has the tangent 100 / |y|, and 60 degrees gives |y| = 100 /
                // sqrt(3), about 57.7. The minus sign is the side the drag went to.
                EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "square"),
                    { { 200, 0 }, { 300, -100.0 / std::sqrt(3.0) }, { 300, 100 }, { 200, 100 } }));
            } },
        DragCase { "StretchPointIntoTheFarPointDropsTheLine", nullptr, { 100, 0 }, { 100, 20 }, shift, 0, 0.0, 1,
            [](const Harness& h) {
                // A length of 0 slides the corner (100, 0) along the vertical onto its far end
                // (100, 50). That line vanishes instead of staying as a curve without length, and
                // the remaining line runs from (0, 0) to (100, 50).
                const auto* c = contourNamed(h.sketch(), "corner");
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->size(), 1u);
                EXPECT_TRUE(sameVertices(c, { { 0, 0 }, { 100, 50 } }));
            } },
        DragCase { "ExtendArcFollowsTheCircle", nullptr, { 500, 0 }, { 450, -50 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // The stored arc is the half circle from (400, 0) clockwise over (450, 50) to
                // (500, 0). Pulling its end to the bottom of the circle carries it on clockwise to
                // three quarters of a turn. The sweep is negative, while the length is positive,
                // hence the factor -50.
                const auto* c = contourNamed(h.sketch(), "arc");
                ASSERT_NE(c, nullptr);
                ASSERT_EQ(c->size(), 1u);
                const Tqn::VariantCurve2D& a = c->curve().curve(0);
                EXPECT_TRUE(nearRelative(a.sweep, clockwiseSweepTo(h.end))) << a.sweep;
                EXPECT_TRUE(nearRelative(a.length(), -50.0 * clockwiseSweepTo(h.end)));
                // Compares with the plain number as well, independent of the helper's formula. The
                // tolerance of 0.05 rad leaves room for the pointer landing on a whole pixel.
                EXPECT_NEAR(a.sweep, -1.5 * std::numbers::pi, 0.05);
                EXPECT_TRUE(nearRelative(a.start.x, 400.0));
            } },
        DragCase { "ExtendArcAtTheStartKeepsTheEnd", nullptr, { 400, 0 }, { 450, -50 }, shift, -1, 0, 1,
            [](const Harness& h) {
                const Tqn::VariantCurve2D& a = contourNamed(h.sketch(), "arc")->curve().curve(0);
                // The fixed end lies at angle 0, so the clockwise sweep is the start angle taken
                // into one positive turn and negated. A pointer at the bottom has the angle -pi/2,
                // which becomes 1.5 pi, so the sweep is -1.5 pi.
                const double start = std::atan2(h.end.y, h.end.x - 450.0);
                EXPECT_TRUE(nearRelative(a.sweep, -std::fmod(start + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi))) << a.sweep;
                EXPECT_NEAR(a.endPoint().x, 500.0, 1e-9);
                EXPECT_NEAR(a.endPoint().y, 0.0, 1e-9);
                EXPECT_TRUE(nearRelative(a.radius(), 50.0));
            } },
        DragCase { "ExtendArcTypedLength", nullptr, { 500, 0 }, { 450, -50 }, shift, 0, 25.0 * std::numbers::pi, 1,
            [](const Harness& h) {
                // The whole circle is 100 pi long, so the typed length is a quarter turn.
                // Clockwise from (400, 0) it ends at the top, (450, 50), although the drag had
                // gone on to the bottom.
                const Tqn::VariantCurve2D& a = contourNamed(h.sketch(), "arc")->curve().curve(0);
                EXPECT_TRUE(nearRelative(a.length(), 25.0 * std::numbers::pi));
                EXPECT_TRUE(nearRelative(a.endPoint().x, 450.0));
                EXPECT_TRUE(nearRelative(a.endPoint().y, 50.0));
            } },
        DragCase { "ChangeArcRadiusPassesThroughThePointer", nullptr, { 450, 50 }, { 450, 30 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // The two ends stay fixed and the arc is pulled through the pointer. At (450, 30)
                // it is flatter than the half circle, so the radius grows from 50 to about 56.7.
                // The loose check against 3400 / 60 guards the helper's formula, with room for
                // pixel rounding.
                const Tqn::VariantCurve2D& a = contourNamed(h.sketch(), "arc")->curve().curve(0);
                EXPECT_TRUE(nearRelative(a.radius(), radiusThrough(h.end))) << a.radius();
                EXPECT_NEAR(a.radius(), (2500.0 + 900.0) / 60.0, 1.0);
                EXPECT_TRUE(nearRelative(a.start.x, 400.0));
                EXPECT_TRUE(nearRelative(a.endPoint().x, 500.0));
            } },
        DragCase { "ChangeArcRadiusTypedHalfChordGivesAHalfCircle", nullptr, { 450, 50 }, { 450, 30 }, shift, 0, 50.0,
            0,
            [](const Harness& h) {
                // Back to the stored half circle: nothing changed, nothing committed.
                const Tqn::VariantCurve2D& a = contourNamed(h.sketch(), "arc")->curve().curve(0);
                // The ends are 100 apart, so 50 is the smallest radius that can still join them.
                EXPECT_TRUE(nearRelative(a.radius(), 50.0));
            } },
        DragCase { "MoveTranslatesTheSelection", selectSquare, { 250, 0 }, { 270, 20 }, shift, -1, 0, 1,
            [](const Harness& h) {
                // Uses the landed points rather than the nominal (20, 20), because both ends of
                // the drag are rounded to pixels and their difference need not be exactly 20.
                const Tqn::Transformation2D shiftBy = Tqn::Transformation2D::translation(h.end - h.start);
                EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "square"),
                    moved({ { 200, 0 }, { 300, 0 }, { 300, 100 }, { 200, 100 } }, shiftBy)));
                // The moved contour stays selected as a whole.
                int selected = 0;
                for (size_t c = 0; c < h.sketch().contours.size(); ++c) {
                    if (h.sketch().contours[c]->name() == "square") {
                        // Element 3 is the square's last side. Together with the count over
                        // element 0 below, this tells a contour selected as a whole from one of
                        // which a single side was kept.
                        EXPECT_TRUE(h.editor.widget->contourSelection().getPart(static_cast<int32_t>(c), 3));
                    }
                    selected += h.editor.widget->contourSelection().getPart(static_cast<int32_t>(c), 0) ? 1 : 0;
                }
                EXPECT_EQ(selected, 1);
            } }),
    [](const ::testing::TestParamInfo<DragCase>& row) { return std::string(row.param.name); });

// A dimension of the square's right side and the angle at its lower right corner, both
// measured from the corner (300, 0); dragging or typing moves that corner.
Tqn::Sketch squareWithDimensions()
{
    // The order of the additions matters: the fixture brings one feature, the text, so the tests
    // find the side dimension at index 1, the angle at 2 and the horizontal dimension at 3.
    Tqn::Sketch s = fixtureSketch();
    s.features.push_back(std::make_shared<Tqn::SketchFeature>(
        Tqn::layoutLinearDimensionWithBox({ 340, 50 }, { 60, 30 }, { 300, 0 }, { 300, 100 }, { 0, 0 })));
    s.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::layoutAngleDimension(
        { 260, 25 }, { 30, 15 }, { 300, 0 }, { 200, 0 }, { 300, 0 }, { 300, 100 }, { 300, 0 }, false)));
    // Measured horizontally from the far corner: its direction stays.
    s.features.push_back(std::make_shared<Tqn::SketchFeature>(
        Tqn::layoutLinearDimensionWithBox({ 250, -60 }, { 60, 30 }, { 200, 100 }, { 300, 0 }, { 1, 0 })));
    return s;
}

struct MovedCornerCase {
    const char* name;
    Point2D from, to;
    // The label typed into after the drag and its value.
    int label;
    double typed;
    // Where the corner (300, 0) went.
    Point2D corner;
};

class DimensionsOnAMovedCorner : public ::testing::TestWithParam<MovedCornerCase> { };

// The dimensions measured from a corner that a stretch moved were dropped without a word (only
// Undo brought them back): they follow the corner and measure the new geometry.
TEST_P(DimensionsOnAMovedCorner, FollowTheCorner)
{
    const MovedCornerCase& row = GetParam();
    Harness h(squareWithDimensions());
    h.drag(row.from, row.to, shift);
    ASSERT_NE(h.tool(), nullptr);
    const auto& labels = h.tool()->dimensionLabels().dimensions();
    ASSERT_LT(static_cast<size_t>(row.label), labels.size());
    labels[static_cast<size_t>(row.label)]->apply(row.typed);
    h.key(Qt::Key_Return);
    // The initial entry plus one: the drag, the typed value and the update of the dimensions
    // together make a single step.
    ASSERT_EQ(h.steps(), 2u);
    // One check serves both rows. A stretched point leaves (200, 0) in place, while a stretched
    // line takes that corner along to the same height, so either shape is accepted.
    EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "square"), { { 200, 0 }, row.corner, { 300, 100 }, { 200, 100 } })
        || sameVertices(
            contourNamed(h.sketch(), "square"), { { 200, row.corner.y }, row.corner, { 300, 100 }, { 200, 100 } }));
    const auto& features = h.sketch().features;
    ASSERT_EQ(features.size(), 4u) << "the text and the three dimensions stay";
    const auto* side = features[1]->as<Tqn::LinearDimension>();
    ASSERT_NE(side, nullptr);
    // The upper end stays at (300, 100), so a corner at y = -30 must give 130 and one at y = -35
    // must give 135.
    EXPECT_TRUE(nearRelative(side->value(), 100.0 - row.corner.y)) << side->value();
    EXPECT_TRUE(h.sketch().testFeaturePoints(*features[1]));
    EXPECT_NEAR(side->size.y, 30.0, 1e-9) << "the label keeps its size";
    EXPECT_NEAR(side->textCenter().x, 340.0, 1e-9) << "and its side and distance";
    // The text moves only along the side. For a corner at y = -30 the middle is (100 - 30) / 2 =
    // 35, whereas before the drag it was 50.
    EXPECT_NEAR(side->textCenter().y, (100.0 + row.corner.y) / 2.0, 1e-9) << "centred on the new side";
    const auto* angle = features[2]->as<Tqn::AngleDimension>();
    ASSERT_NE(angle, nullptr);
    EXPECT_TRUE(h.sketch().testFeaturePoints(*features[2]));
    EXPECT_NEAR(angle->center.x, row.corner.x, 1e-9);
    EXPECT_NEAR(angle->center.y, row.corner.y, 1e-9);
    const auto* across = features[3]->as<Tqn::LinearDimension>();
    ASSERT_NE(across, nullptr);
    EXPECT_TRUE(h.sketch().testFeaturePoints(*features[3]));
    // This dimension measures along x only. The corner goes straight down in both rows, so its
    // value stays 100, although the distance between its two points has changed.
    EXPECT_NEAR(across->direction.x, 1.0, 1e-12);
    EXPECT_TRUE(nearRelative(across->value(), 100.0));
    // Undo brings back the dimensions as they were.
    h.editor.history.undo();
    settle();
    ASSERT_EQ(h.sketch().features.size(), 4u);
    // A single undo takes the value from 130 or 135 back to 100, which shows that the dimensions
    // were changed in the same step as the contour.
    EXPECT_TRUE(nearRelative(h.sketch().features[1]->as<Tqn::LinearDimension>()->value(), 100.0));
}

INSTANTIATE_TEST_SUITE_P(Rows, DimensionsOnAMovedCorner,
    ::testing::Values(
        // The right side typed 130 long: the corner slides down it to (300, -30).
        MovedCornerCase { "stretchPointTypedLength", { 300, 0 }, { 300, -20 }, 0, 130.0, { 300, -30 } },
        // The bottom side moved down by a typed 35: both its corners move.
        MovedCornerCase { "stretchLineTypedOffset", { 250, 0 }, { 250, -20 }, 0, 35.0, { 300, -35 } }),
    [](const ::testing::TestParamInfo<MovedCornerCase>& row) { return std::string(row.param.name); });

struct CornerPressCase {
    const char* name;
    QPoint offset; // pixels from the corner (300, 0), within its pick reach
};

class ACornerWithADimension : public ::testing::TestWithParam<CornerPressCase> { };

// The side dimension ends on the corner (300, 0) and its extension line runs on from it: a
// press beside the corner took the dimension and started a rubber band, so the corner could be
// stretched only from beyond the line's reach. The corner takes the press; the label still
// takes a press on it.
TEST_P(ACornerWithADimension, TakesThePressAroundItAndStretches)
{
    Harness h(squareWithDimensions());
    const QPoint corner = h.driver.toWidget({ 300, 0 });
    const QPoint at = corner + GetParam().offset;
    // Moves without a button first, so that the cursor checked next is the one chosen by hovering,
    // before any press can start a tool.
    h.driver.moveTo(at);
    EXPECT_NE(h.editor.widget->canvas()->cursor().shape(), Qt::PointingHandCursor)
        << "the corner's cursor, not the dimension's";
    h.driver.pressAt(at, Qt::LeftButton, shift);
    // Moves in eight steps of 5 pixels to a total of 40, where the release follows. The offset is
    // kept throughout, so each row drags from the very pixel it pressed.
    for (int step = 1; step <= 8; ++step)
        h.driver.moveTo(at + QPoint(0, 5 * step), shift);
    h.driver.releaseAt(at + QPoint(0, 40), Qt::LeftButton, shift);
    // Asks for the point tool by type. Any other dragging tool, such as one that moves a side
    // meeting at this corner, would pass a mere null check.
    ASSERT_NE(dynamic_cast<DrawingModule::StretchPointState*>(h.tool()), nullptr) << "the corner is stretched";
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.steps(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, ACornerWithADimension,
    ::testing::Values(CornerPressCase { "onTheExtensionLine", { 4, 0 } }, CornerPressCase { "besideIt", { 3, -3 } },
        CornerPressCase { "onTheCorner", { 0, 0 } }),
    [](const ::testing::TestParamInfo<CornerPressCase>& row) { return std::string(row.param.name); });

// A plain test without parameters: it shares the suite's base name, but the rows above are
// registered with the prefix Rows/, so a test filter has to name the two separately.
TEST(ACornerWithADimension, LeavesTheLabelToTheDimension)
{
    Harness h(squareWithDimensions());
    const auto* side = h.sketch().features[1]->as<Tqn::LinearDimension>();
    ASSERT_NE(side, nullptr);
    // The text centre lies 40 units beside the measured side, well away from the corner, so this
    // press belongs to the dimension at index 1.
    h.click(side->textCenter());
    EXPECT_TRUE(h.editor.widget->featureSelection().get(1));
}

TEST(DragToolsEscape, EscapeLeavesNoStep)
{
    Harness h;
    h.drag({ 250, 0 }, { 250, -20 }, shift);
    ASSERT_NE(dynamic_cast<DrawingModule::StretchLineState*>(h.tool()), nullptr);
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.steps(), 1u);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr);
    EXPECT_TRUE(
        sameVertices(contourNamed(h.sketch(), "square"), { { 200, 0 }, { 300, 0 }, { 300, 100 }, { 200, 100 } }));
    h.expectEarlierEntriesUnchanged();
}

// Drives the press, the move and the release by hand, since the pointer may travel only one pixel
// each way. Such a press is a click and must leave both the state and the history alone.
TEST(DragToolsEscape, PressAndReleaseWithinTheDragDistanceStartsNoTool)
{
    Harness h;
    const QPoint a = h.driver.toWidget({ 250, 0 });
    h.driver.pressAt(a, Qt::LeftButton);
    h.driver.moveTo(a + QPoint(1, 1));
    h.driver.releaseAt(a + QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), 1u);
}

TEST(DragToolsMove, RotationWithCtrlTurnsAboutTheCentre)
{
    Harness h;
    selectCorner(h);
    // Held for real, so that the canvas's replayed moves see it too.
    QTest::keyPress(h.editor.widget->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    // Starts on the corner's vertical side, to the right of the pivot, and ends straight above it,
    // which is a quarter turn counterclockwise. Shift keeps the rotation from locking, so the
    // expected angle can be computed from the landed points.
    h.drag({ 100, 25 }, { 50, 75 }, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(h.editor.widget->windowHandle(), Qt::Key_Control);
    auto* move = dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool());
    ASSERT_NE(move, nullptr);
    const Point2D pivot { 50, 25 };
    const double angle = Tqn::signedAngle(h.start - pivot, h.end - pivot);
    EXPECT_TRUE(nearRelative(move->rotation(), angle)) << move->rotation();
    EXPECT_NEAR(move->rotation(), std::numbers::pi / 2.0, 0.05);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "corner"),
        moved({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, Tqn::rotationAbout(angle, pivot))));
    h.expectEarlierEntriesUnchanged();
}

// Starts the tool through its action instead of a drag, so that Return arrives while the selection
// is still in its original place.
TEST(DragToolsMove, ConfirmWithoutMovementCommitsNothing)
{
    Harness h;
    selectSquare(h);
    h.editor.widget->action("actionMoveRotate")->trigger();
    ASSERT_NE(dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool()), nullptr);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 1u);
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr);
}

TEST(DragToolsMove, RotationAtTheCentreWaitsForThePointerToLeave)
{
    Harness h;
    selectCorner(h);
    h.editor.widget->action("actionMoveRotate")->trigger();
    auto* move = dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool());
    ASSERT_NE(move, nullptr);
    const Point2D centre = move->snapshot().pivot;
    // The drag reference on the centre: no angle, no NaN.
    QCursor cursor;
    move->hitTest(centre, cursor);
    // The vector from the pivot to the pointer has no direction here. The first position away from
    // the centre, 10 to the right, therefore becomes the reference and gives the angle 0; the
    // next, 10 above, is measured from it and gives pi/2. Calling the tool directly keeps these
    // points free of pixel rounding.
    move->dragTo(centre, Qt::ControlModifier | Qt::ShiftModifier);
    move->dragTo(centre + Point2D { 10, 0 }, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(std::isfinite(move->rotation()));
    EXPECT_TRUE(nearRelative(move->rotation(), 0.0));
    move->dragTo(centre + Point2D { 0, 10 }, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(nearRelative(move->rotation(), std::numbers::pi / 2.0));
}

TEST(DragToolsLabels, NonFiniteTypedValuesAreRefused)
{
    Harness h;
    h.drag({ 250, 0 }, { 250, -20 }, shift);
    auto* stretch = dynamic_cast<DrawingModule::StretchLineState*>(h.tool());
    ASSERT_NE(stretch, nullptr);
    // Each label gets both values, so a single one that lets a NaN or an infinity through would
    // spoil the line. The drag itself has to survive the refusals: the line stays at the pointer's
    // height and can still be committed.
    for (const auto& label : stretch->dimensionLabels().dimensions()) {
        label->apply(std::numeric_limits<double>::quiet_NaN());
        label->apply(std::numeric_limits<double>::infinity());
    }
    EXPECT_TRUE(stretch->start().isFinite());
    EXPECT_TRUE(nearRelative(stretch->start().y, h.end.y));
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
}

TEST(DragToolsStretch, OneElementContourKeepsItsElement)
{
    Tqn::Sketch s;
    s.addContour("single", polyline({ { 0, 0 }, { 100, 0 } }, false));
    s.addContour("far", polyline({ { 0, 300 }, { 300, 300 } }, false));
    Harness h(s);
    h.drag({ 100, 0 }, { 60, 0 }, shift);
    auto* point = dynamic_cast<DrawingModule::StretchPointState*>(h.tool());
    ASSERT_NE(point, nullptr);
    // A length of 0 would collapse the only line. In a longer contour that line is dropped, as the
    // row with the far point shows, but here the contour would be left empty, so it has to keep
    // its one element.
    point->applyLineLength(true, 0.0);
    h.key(Qt::Key_Return);
    const auto* c = contourNamed(h.sketch(), "single");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size(), 1u);
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

TEST(DragToolsSnapping, AMoveNearTheHorizontalLocksOntoItUnlessShiftIsHeld)
{
    for (const bool withShift : { false, true }) {
        // Starts afresh for each pass, so that the selection and the snap of the first cannot
        // influence the second.
        Harness h;
        selectSquare(h);
        // Two pixels off the horizontal: within the 5-pixel reach of the square's own corners.
        const double pixel = 1.0 / h.editor.widget->canvas()->scale();
        h.drag({ 250, 0 }, { 290, 2.0 * pixel }, withShift ? shift : Qt::KeyboardModifiers());
        auto* move = dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool());
        ASSERT_NE(move, nullptr);
        // The pointer ends about two pixels off the horizontal. With Shift that offset has to
        // survive, and half a pixel as the limit allows for rounding; without Shift the lock has
        // to remove it altogether.
        if (withShift)
            EXPECT_GT(std::fabs(move->translation().y), 0.5 * pixel);
        else
            EXPECT_DOUBLE_EQ(move->translation().y, 0.0);
        h.key(Qt::Key_Escape);
        EXPECT_EQ(h.steps(), 1u);
    }
}

TEST(DragToolsSnapping, ARotationNearParallelLocksAndMarksTheParallelLines)
{
    Harness h;
    selectCorner(h);
    QTest::keyPress(h.editor.widget->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    // About 88 degrees: the corner's lines come within 0.05 rad of the square's.
    const Point2D pivot { 50, 25 };
    const double a = 88.0 * std::numbers::pi / 180.0;
    // Aims 2 degrees, about 0.035 rad, short of a quarter turn and leaves Shift out so that the
    // lock may act. The tight 1e-12 below can be met only by the locked angle, not by one read
    // from the pointer.
    h.drag({ 100, 25 }, pivot + Point2D { 50.0 * std::cos(a), 50.0 * std::sin(a) }, Qt::ControlModifier);
    QTest::keyRelease(h.editor.widget->windowHandle(), Qt::Key_Control);
    auto* move = dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool());
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->rotation(), std::numbers::pi / 2.0, 1e-12);
    // The square's horizontals and verticals and the turned corner's lines: two groups.
    const std::vector<int32_t> counts = move->parallelMarks().markerCounts();
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 2);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "corner"),
        moved({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, Tqn::rotationAbout(std::numbers::pi / 2.0, pivot))));
    h.expectEarlierEntriesUnchanged();
}

TEST(DragToolsMove, TypedRotationTurnsAboutThePivot)
{
    Harness h;
    selectCorner(h);
    h.editor.widget->action("actionMoveRotate")->trigger();
    ASSERT_NE(dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool()), nullptr);
    auto* rotation = h.editor.widget->findChild<QDoubleSpinBox*>(QStringLiteral("rotationSpinBox"));
    ASSERT_NE(rotation, nullptr);
    // The box takes degrees while the geometry works in radians: 90 here has to turn the contour
    // by pi/2 about the centre of its bounds, (50, 25).
    rotation->setValue(90.0);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    EXPECT_TRUE(sameVertices(contourNamed(h.sketch(), "corner"),
        moved({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, Tqn::rotationAbout(std::numbers::pi / 2.0, { 50, 25 }))));
    h.expectEarlierEntriesUnchanged();
}

TEST(DragToolsSnapping, AStretchedLineLocksOntoAGuideThroughAVertex)
{
    Harness h;
    // The corner's vertical ends at y = 50; the square's bottom dragged to about 50 locks on it.
    const double pixel = 1.0 / h.editor.widget->canvas()->scale();
    h.drag({ 250, 0 }, { 250, 50 + 2.0 * pixel });
    auto* stretch = dynamic_cast<DrawingModule::StretchLineState*>(h.tool());
    ASSERT_NE(stretch, nullptr);
    // The exact 50 comes from the guide and not from the pointer, which is two pixels away. No
    // Shift is passed to the drag, as it would switch the lock off.
    EXPECT_DOUBLE_EQ(stretch->start().y, 50.0);
    EXPECT_FALSE(stretch->guides().guides().empty());
    h.key(Qt::Key_Return);
    EXPECT_TRUE(
        sameVertices(contourNamed(h.sketch(), "square"), { { 200, 50 }, { 300, 50 }, { 300, 100 }, { 200, 100 } }));
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

TEST(DragToolsExtendArc, SnapsTheMovingEndToAPickedLine)
{
    Harness h;
    h.drag({ 500, 0 }, { 450, -50 }, shift);
    auto* extend = dynamic_cast<DrawingModule::ExtendArcState*>(h.tool());
    ASSERT_NE(extend, nullptr);
    // The vertical through the centre crosses the circle at (450, 50) and (450, -50).
    EXPECT_TRUE(extend->snapToLine({ { 450, 0 }, { 450, 10 } }));
    EXPECT_NEAR(extend->movingEnd().x, 450.0, 1e-9);
    EXPECT_NEAR(extend->movingEnd().y, -50.0, 1e-9);
    // A line that misses the circle is refused and changes nothing.
    EXPECT_FALSE(extend->snapToLine({ { 600, 0 }, { 600, 10 } }));
    EXPECT_NEAR(extend->movingEnd().y, -50.0, 1e-9);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    // The snap puts the end exactly at the bottom, so the sweep can be compared strictly; after a
    // free drag it is only near -1.5 pi.
    EXPECT_TRUE(nearRelative(contourNamed(h.sketch(), "arc")->curve().curve(0).sweep, -1.5 * std::numbers::pi));
    h.expectEarlierEntriesUnchanged();
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

TEST(DragToolsMove, APartlySelectedContourSplitsAndJoinsAgainWhenMovedBack)
{
    Harness h;
    h.driver.click({ 250, 0 });
    // The square is the second contour and its bottom side is element 0. The click selects just
    // that side, unlike the band in selectSquare, which takes the contour as a whole.
    ASSERT_TRUE(h.editor.widget->contourSelection().getPart(1, 0));
    h.drag({ 250, 0 }, { 250, -40 }, shift);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    // Moving one side by 40 tears it from its neighbours: the other three stay behind as an open
    // run, and both pieces keep the name. Hence the contours are counted here instead of being
    // looked up by name.
    size_t squares = 0;
    for (const auto& c : h.sketch().contours)
        squares += c->name() == "square" ? 1 : 0;
    EXPECT_EQ(squares, 2u) << "the unselected run and the moved side";
    // The moved side stays selected, alone.
    const Tqn::NestedSelection<2>& selection = h.editor.widget->contourSelection();
    int selected = 0;
    for (size_t c = 0; c < h.sketch().contours.size(); ++c) {
        for (size_t e = 0; e < h.sketch().contours[c]->size(); ++e)
            selected += selection.getPart(static_cast<int32_t>(c), static_cast<int32_t>(e)) ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    // Records again, so that the second gesture is checked against the entry the first one added
    // as well.
    h.record();
    // The same pixels the other way: back onto the old ends, where the pieces join again.
    const Point2D from = h.end;
    const Point2D to = h.start;
    h.drag(from, to, shift);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 3u);
    h.expectEarlierEntriesUnchanged();
    squares = 0;
    for (const auto& c : h.sketch().contours)
        squares += c->name() == "square" ? 1 : 0;
    EXPECT_EQ(squares, 1u);
    const auto* square = contourNamed(h.sketch(), "square");
    ASSERT_NE(square, nullptr);
    // Four elements show that the pieces were really joined: two contours lying end to end would
    // have the same corners but not this size.
    EXPECT_EQ(square->size(), 4u);
    EXPECT_TRUE(sameVertices(square, { { 200, 0 }, { 300, 0 }, { 300, 100 }, { 200, 100 } }));
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

TEST(DragToolsLabels, AValueTypedIntoTheInlineEditReplacesTheSnap)
{
    Harness h;
    const double pixel = 1.0 / h.editor.widget->canvas()->scale();
    h.drag({ 250, 0 }, { 250, 50 + 2.0 * pixel });
    auto* stretch = dynamic_cast<DrawingModule::StretchLineState*>(h.tool());
    ASSERT_NE(stretch, nullptr);
    ASSERT_FALSE(stretch->guides().guides().empty());
    // repaint() paints at once. The label's rectangle is read right after it and must not be
    // empty, because the click is aimed at its centre.
    h.editor.widget->canvas()->repaint();
    const QRect label = stretch->dimensionLabels().dimensions().front()->labelRect;
    ASSERT_FALSE(label.isEmpty());
    h.driver.pressAt(label.center(), Qt::LeftButton);
    h.driver.releaseAt(label.center(), Qt::LeftButton);
    auto* edit = h.editor.widget->canvas()->findChild<Tqn::InputDimensionEdit*>();
    ASSERT_NE(edit, nullptr);
    // An expression in the display unit; the edit gives it in millimetres.
    edit->setText(QStringLiteral("1.5*2"));
    // Read while the edit is still open. The expression amounts to 3 display units, and the value
    // in millimetres depends on that unit, so the checks below use this result instead of a fixed
    // number.
    const std::optional<double> typed = edit->typedValue();
    ASSERT_TRUE(typed.has_value());
    ASSERT_GT(*typed, 0.0);
    // This Return goes to the edit and accepts the value only. The tool stays active until the
    // later Return, sent through the harness, commits the step.
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    // The typed value takes the place of the lock at y = 50, so the guide has to go with it. The
    // drag went upwards from y = 0, so the typed offset is also the line's new y.
    EXPECT_TRUE(stretch->guides().guides().empty());
    EXPECT_TRUE(nearRelative(stretch->start().y, *typed)) << stretch->start().y;
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    const double y = *typed;
    EXPECT_TRUE(
        sameVertices(contourNamed(h.sketch(), "square"), { { 200, y }, { 300, y }, { 300, 100 }, { 200, 100 } }));
    h.expectEarlierEntriesUnchanged();
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

// Covers a circle that starts and ends at a joint between two lines. It touches the chain only at
// (100, 0), so any other radius about the same centre takes it off that point.
TEST(DragToolsArcRadius, AFullCircleInsideAContourBecomesAContourOfItsOwn)
{
    Tqn::Sketch s;
    Tqn::CompositeCurve2D chain;
    chain.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 100, 0 }));
    chain.append(Tqn::VariantCurve2D::arc({ 100, 0 }, { 150, 0 }, 2.0 * std::numbers::pi));
    chain.append(Tqn::VariantCurve2D::line({ 100, 0 }, { 100, 100 }));
    s.addContour("chain", chain);
    Harness h(s);
    // Pulls the point opposite the joint inwards, from 50 to about 20 away from the centre (150,
    // 0). The circle then reaches left only to about x = 130 and can no longer belong to the
    // chain.
    h.drag({ 200, 0 }, { 170, 0 }, shift);
    ASSERT_NE(dynamic_cast<DrawingModule::ChangeArcRadiusState*>(h.tool()), nullptr);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), 2u);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().contours.size(), 2u);
    // The two lines still meet at (100, 0) and stay together as the first contour, and the circle
    // follows as the second.
    EXPECT_EQ(h.sketch().contours[0]->size(), 2u);
    ASSERT_EQ(h.sketch().contours[1]->size(), 1u);
    const Tqn::VariantCurve2D& circle = h.sketch().contours[1]->curve().curve(0);
    EXPECT_TRUE(nearRelative(circle.radius(), Tqn::distance(h.end, { 150, 0 })));
    EXPECT_NEAR(circle.centre().x, 150.0, 1e-9);
    EXPECT_TRUE(nearRelative(circle.sweep, 2.0 * std::numbers::pi));
}

} // namespace drag_tools_test
} // namespace

namespace {
namespace drag_tools_test {

TEST(DragToolsMove, SnapPointAndAlignLineUseThePickedLine)
{
    Harness h;
    selectCorner(h);
    h.editor.widget->action("actionMoveRotate")->trigger();
    auto* move = dynamic_cast<DrawingModule::MoveSelectionState*>(h.tool());
    ASSERT_NE(move, nullptr);
    // The corner's far end onto the square's top side: a move straight up by 50.
    move->snapPointTo({ 100, 50 });
    ASSERT_TRUE(move->isPickingSnapLine());
    h.driver.click({ 250, 100 });
    EXPECT_FALSE(move->isPickingSnapLine());
    EXPECT_NEAR(move->translation().x, 0.0, 1e-12);
    EXPECT_NEAR(move->translation().y, 50.0, 1e-12);
    // The corner's vertical side along the square's bottom: a quarter turn.
    move->alignLineTo({ { 100, 0 }, { 100, 50 } });
    h.driver.click({ 250, 0 });
    // A vertical can be laid along a horizontal by turning either way, so only the size of the
    // angle is checked.
    EXPECT_NEAR(std::fabs(move->rotation()), std::numbers::pi / 2.0, 1e-12);
    // A click on no line leaves the pick without a change.
    const double turned = move->rotation();
    move->alignLineTo({ { 0, 0 }, { 100, 0 } });
    h.driver.click({ 150, 300 });
    EXPECT_FALSE(move->isPickingSnapLine());
    EXPECT_DOUBLE_EQ(move->rotation(), turned);
    h.key(Qt::Key_Return);
    // The snapped translation and the aligned rotation are committed together as one step, and the
    // abandoned pick adds none.
    EXPECT_EQ(h.steps(), 2u);
    h.expectEarlierEntriesUnchanged();
}

} // namespace drag_tools_test
} // namespace

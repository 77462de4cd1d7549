// The drawing tools started through their tool-set entries and driven like a user: each row
// picks points (snapped or, with Shift, where the pointer lands), maybe types into a label,
// confirms and checks the geometry and the history length. Every earlier history entry still
// stores to the same bytes after each gesture: the tools edit copies only.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/BoundingRectangleState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawArcState.h"
#include "workshop/draw/tools/DrawCircleState.h"
#include "workshop/draw/tools/DrawLineState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace draw_tools_test {

using namespace DrawEditorTest;
using DrawingModule::DrawCircleState;
using DrawingModule::DrawLineState;
using Tqn::Point2D;

// Without this modifier a pick may move to a guide point near it, so the rows that need a free
// point pass it and those testing snapping leave it out.
const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// The limit grows with the larger value but never drops below 1e-9, so numbers around zero are
// compared absolutely. At 300 a gap of 2e-7 still passes (limit 3e-7); at 0.5 it fails (limit
// 1e-9). NaN is near nothing, itself included, because the comparison with it is false.
bool nearRelative(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({ 1.0, std::fabs(a), std::fabs(b) });
}

// Each axis gets its own limit, so a large x does not loosen the check on y.
bool samePoint(Point2D a, Point2D b)
{
    return nearRelative(a.x, b.x) && nearRelative(a.y, b.y);
}

// An open corner with the empty name (a right angle at (100, 0)) and a named wall.
Tqn::Sketch lineSketch()
{
    Tqn::Sketch sketch;
    // The false leaves the chain open: (100, 100) is a free end that a new line can extend, while
    // (100, 0) is the vertex where two lines meet.
    sketch.addContour("", polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, false));
    sketch.addContour("wall", polyline({ { 300, 0 }, { 300, 200 } }, false));
    return sketch;
}

// The contour holding a line between the two points (either way round), or none.
const Tqn::SketchContour* contourWithLine(const Tqn::Sketch& s, Point2D a, Point2D b)
{
    for (const auto& c : s.contours) {
        for (const Tqn::VariantCurve2D& k : c->curve().curves()) {
            // An arc between the same two points must not count as the line.
            if (!k.isLine())
                continue;
            // The whole line has to match, so one split on the way is not found. Passing the same
            // point as a and b finds a zero-length line. The pointer returned belongs to the
            // sketch and must not outlive its contour.
            if ((samePoint(k.start, a) && samePoint(k.endPoint(), b))
                || (samePoint(k.start, b) && samePoint(k.endPoint(), a)))
                return c.get();
        }
    }
    return nullptr;
}

// Fixes the sketch options and the tool set for these tests. The typed getters give null when
// another tool is current, which is how a test learns that a tool ended; ask again after Return or
// Escape instead of keeping the earlier pointer.
struct Harness : ToolHarness {
    explicit Harness(Tqn::Sketch sketch)
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
    }

    using ToolHarness::state;
    DrawLineState* line() const { return state<DrawLineState>(); }
    DrawCircleState* circle() const { return state<DrawCircleState>(); }
    bool selecting() const { return state<DrawingModule::DefaultState>() != nullptr; }
};

// ---- draw line ----

struct LineCase {
    // Becomes the end of the test's name through the generator at the bottom of the suite, so it
    // has to be unique there and made of letters and digits.
    const char* name;
    Point2D start;
    // Empty modifiers allow snapping; the row's expected function then names the guide point and
    // ignores the landed one.
    Qt::KeyboardModifiers startModifiers;
    Point2D end;
    Qt::KeyboardModifiers endModifiers;
    // A value typed into a label of the tool before confirming: label index and value.
    int label = -1;
    // Read only when label is 0 or more. Label 0 takes a length, labels 1 and 2 take angles in
    // radians.
    double typed = 0.0;
    // The expected line from the points where the clicks landed.
    std::function<std::pair<Point2D, Point2D>(Point2D landedStart, Point2D landedEnd)> expected;
    // An extra look at the finished sketch; null when the line itself is proof enough.
    std::function<void(const Harness&)> check;
};

class DrawLine : public ::testing::TestWithParam<LineCase> { };

// Walks the tool through Start, End and Values, then confirms. The history must keep its length
// through both picks and the typed value and grow by exactly one entry with Return, so one undo
// step covers the whole gesture.
TEST_P(DrawLine, AddsTheLineInOneStep)
{
    const LineCase& row = GetParam();
    Harness h(lineSketch());
    h.start("actionDrawLine");
    // An assert and not an expect, because the steps below call through this pointer.
    ASSERT_NE(h.line(), nullptr);
    const size_t before = h.steps();
    h.click(row.start, row.startModifiers);
    ASSERT_EQ(h.line()->step(), DrawLineState::Step::End);
    h.click(row.end, row.endModifiers);
    ASSERT_EQ(h.line()->step(), DrawLineState::Step::Values);
    // The value goes straight to the label, without opening its edit; typing through the real edit
    // is covered by the circle test.
    if (row.label >= 0)
        h.line()->dimensionLabels().dimensions()[static_cast<size_t>(row.label)]->apply(row.typed);
    EXPECT_EQ(h.steps(), before);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    ASSERT_NE(h.line(), nullptr) << "the tool starts again";
    EXPECT_EQ(h.line()->step(), DrawLineState::Step::Start);
    h.expectEarlierEntriesUnchanged();
    // The pointer lands on whole pixels, so a Shift pick may differ slightly from the row's
    // numbers. The expected line is therefore computed from the landed points, not from row.start
    // and row.end.
    const auto [a, b] = row.expected(h.landed(row.start), h.landed(row.end));
    const Tqn::SketchContour* added = contourWithLine(h.sketch(), a, b);
    EXPECT_NE(added, nullptr) << "no line (" << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ")";
    if (row.check)
        row.check(h);
}

// For rows where both picks are made with Shift and nothing is typed.
std::pair<Point2D, Point2D> asLanded(Point2D s, Point2D e)
{
    return { s, e };
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawLine,
    ::testing::Values(LineCase { "ShiftPlacesBothEndsUnderThePointer", { 150, 150 }, shift, { 250, 170 }, shift, -1, 0,
                          asLanded, nullptr },
        LineCase { "EndsSnapToGuidePoints", { 301, 199 }, {}, { 101, 101 }, {}, -1, 0,
            [](Point2D, Point2D) {
                // Both picks are one unit off in x and y, and the line must still end exactly on
                // the wall's end and on the corner's open end.
                return std::pair<Point2D, Point2D> { { 300, 200 }, { 100, 100 } };
            },
            [](const Harness& h) {
                // The empty-named open end takes the line; the named wall stays on its own.
                const Tqn::SketchContour* joined = contourWithLine(h.sketch(), { 300, 200 }, { 100, 100 });
                ASSERT_NE(joined, nullptr);
                // The corner's two lines plus the new one. With the wall left alone that makes two
                // contours; a line that joined nothing would give three, and one that also took
                // the wall in would give one.
                EXPECT_EQ(joined->size(), 3u);
                EXPECT_EQ(h.sketch().contours.size(), 2u);
            } },
        LineCase { "EndSnapsToThePerpendicularFoot", { 200, 50 }, shift, { 301, 51 }, {}, -1, 0,
            [](Point2D s, Point2D) {
                // The wall stands at x = 300, so the foot of the perpendicular from (200, 50) is
                // (300, 50), one unit from the pick in each axis. The height comes from s.y
                // because the start is itself a landed point.
                return std::pair<Point2D, Point2D> { s, { 300, s.y } };
            },
            nullptr },
        LineCase { "EndAlignsWithAVertex", { 200, 150 }, shift, { 251, 101 }, {}, -1, 0,
            [](Point2D s, Point2D e) {
                // Only y is pulled, to the 100 of the vertex at (100, 100); x stays where the
                // pointer landed.
                return std::pair<Point2D, Point2D> { s, { e.x, 100 } };
            },
            nullptr },
        LineCase { "TypedLengthKeepsTheDirection", { 150, 150 }, shift, { 250, 170 }, shift, 0, 40.0,
            [](Point2D s, Point2D e) {
                // The picked line is about 102 long. Typing 40 keeps its direction and its start,
                // so the end comes back to about (189.2, 157.8).
                const Point2D u = Tqn::normalized(e - s);
                return std::pair<Point2D, Point2D> { s, s + u * 40.0 };
            },
            nullptr },
        LineCase { "TypedNinetyTurnsFromTheClockwiseNeighbour", { 100, 0 }, {}, { 150, -50 }, shift, 1,
            std::numbers::pi / 2.0,
            [](Point2D, Point2D e) {
                // The corner's lines leave (100, 0) at 180 and 90 degrees and the pick lies at
                // about 315. Turning clockwise from 315, the first line met is the one at 180.
                // Ninety degrees measured from it puts the new line at 270, towards negative y,
                // with its picked length of about 70.7 kept.
                const double length = Tqn::distance(e, { 100, 0 });
                return std::pair<Point2D, Point2D> { { 100, 0 },
                    { 100.0 + length * std::cos(1.5 * std::numbers::pi), length * std::sin(1.5 * std::numbers::pi) } };
            },
            nullptr },
        LineCase { "TypedNinetyTurnsFromTheCounterClockwiseNeighbour", { 100, 0 }, {}, { 150, -50 }, shift, 2,
            std::numbers::pi / 2.0,
            [](Point2D, Point2D e) {
                // Turning counter-clockwise from 315, the first line met is the one at 90, which
                // is 450 when counted onwards. Ninety degrees back from it is 360, so the line
                // runs along plus x, again with the picked length.
                const double length = Tqn::distance(e, { 100, 0 });
                return std::pair<Point2D, Point2D> { { 100, 0 }, { 100.0 + length, 0.0 } };
            },
            nullptr },
        LineCase { "SamePointTwiceGivesAZeroLengthLine", { 180, 160 }, shift, { 180, 160 }, shift, -1, 0,
            [](Point2D s, Point2D) {
                // Two picks on one spot are accepted: the result is a real line whose ends
                // coincide, and contourWithLine finds it by that.
                return std::pair<Point2D, Point2D> { s, s };
            },
            nullptr },
        LineCase { "TypedLengthOnAZeroLineGoesTowardsPlusX", { 180, 160 }, shift, { 180, 160 }, shift, 0, 30.0,
            [](Point2D s, Point2D) {
                // A zero-length line has no direction to keep, so the typed length needs a fixed
                // one.
                return std::pair<Point2D, Point2D> { s, s + Point2D(30.0, 0.0) };
            },
            nullptr }),
    [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

TEST(DrawLineLabels, RightAngleVertexHasBothAngleLabelsAndAnEmptyStartOnlyTheLength)
{
    Harness h(lineSketch());
    h.start("actionDrawLine");
    // No Shift here: the start has to snap to the vertex for the tool to see the two lines that
    // meet there.
    h.click({ 100, 0 });
    h.click({ 150, -50 }, shift);
    DrawLineState* tool = h.line();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->connections().size(), 2u);
    const DrawLineState::AdjacentConnections adjacent = tool->adjacentConnections();
    // The two neighbours are dereferenced next, so the test stops here if there is no angle.
    ASSERT_TRUE(adjacent.lineAngle.has_value());
    // The values are the directions in which the neighbours leave the vertex: towards (0, 0) is
    // half a turn, towards (100, 100) a quarter.
    EXPECT_TRUE(nearRelative(adjacent.clockwise->first, std::numbers::pi));
    EXPECT_TRUE(nearRelative(adjacent.counterClockwise->first, std::numbers::pi / 2.0));
    // A repaint happens at once, where an update would only be queued, so the label rectangles are
    // read after this line has been painted.
    h.editor.widget->canvas()->repaint();
    for (const auto& label : tool->dimensionLabels().dimensions())
        EXPECT_FALSE(label->labelRect.isEmpty());

    // Escape drops the finished picks but keeps the tool, so the next click is a new start. It
    // lies on no contour, which leaves nothing to measure an angle from.
    h.key(Qt::Key_Escape);
    h.click({ 200, 150 }, shift);
    h.click({ 250, 170 }, shift);
    tool = h.line();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->connections().empty());
    EXPECT_FALSE(tool->adjacentConnections().lineAngle.has_value());
    h.editor.widget->canvas()->repaint();
    const auto& labels = tool->dimensionLabels().dimensions();
    // Label 0 is the length and must show even without neighbours; 1 and 2 are the angles, and an
    // empty rectangle means they are not drawn.
    EXPECT_FALSE(labels[0]->labelRect.isEmpty());
    EXPECT_TRUE(labels[1]->labelRect.isEmpty());
    EXPECT_TRUE(labels[2]->labelRect.isEmpty());
}

TEST(DrawLineLabels, OneConnectionGivesBothAnglesAddingUpToAFullTurn)
{
    Harness h(lineSketch());
    h.start("actionDrawLine");
    h.click({ 0, 0 });
    // The corner's only line at (0, 0) leaves along plus x, and this one goes up at 90 degrees.
    // The angle is thus 90 on one side and 270 on the other, both measured from that single line.
    h.click({ 0, 80 }, shift);
    const DrawLineState::AdjacentConnections adjacent = h.line()->adjacentConnections();
    ASSERT_TRUE(adjacent.lineAngle.has_value());
    // With one connection the same line is the neighbour on both sides; its direction must come
    // out as 0, not as a full turn.
    EXPECT_EQ(adjacent.clockwise, adjacent.counterClockwise);
    EXPECT_TRUE(nearRelative(adjacent.clockwise->first, 0.0));
}

TEST(DrawLineSnap, GridRoundsTheEnd)
{
    Harness h(lineSketch());
    h.start("actionDrawLine");
    h.click({ 150, 150 }, shift);
    // Set after the start pick, so that only the end is rounded: 223 goes down to 220 and 177 up
    // to 180. The expected end can be a plain number because rounding to tens swallows the small
    // shift to a whole pixel.
    h.line()->setGridSize(10.0);
    h.click({ 223, 177 });
    const Point2D e = h.line()->endPoint();
    EXPECT_TRUE(samePoint(e, { 220, 180 })) << e.x << ", " << e.y;
}

// Escape works in two stages. With a line in progress, whether one or both ends are picked, it
// drops the line and goes back to Start; at Start it leaves the tool. Neither may touch the
// history.
TEST(DrawLineEscape, EveryStepLeavesTheHistory)
{
    Harness h(lineSketch());
    h.start("actionDrawLine");
    const size_t before = h.steps();
    h.click({ 150, 150 }, shift);
    h.key(Qt::Key_Escape);
    ASSERT_NE(h.line(), nullptr);
    EXPECT_EQ(h.line()->step(), DrawLineState::Step::Start);
    // The line in progress went without a word: now the instruction says it was dropped.
    EXPECT_TRUE(h.message().contains(QStringLiteral("Escape dropped the line; nothing was added.")))
        << h.message().toStdString();
    EXPECT_TRUE(h.message().contains(QStringLiteral("Select the start of the line.")));
    h.click({ 150, 150 }, shift);
    EXPECT_FALSE(h.message().contains(QStringLiteral("dropped"))) << "the next line's own steps";
    // The second pick brings the tool to Values, so this Escape covers the other step in which a
    // line can be dropped.
    h.click({ 200, 150 }, shift);
    h.key(Qt::Key_Escape);
    ASSERT_NE(h.line(), nullptr);
    EXPECT_EQ(h.line()->step(), DrawLineState::Step::Start);
    EXPECT_TRUE(h.message().contains(QStringLiteral("Escape dropped the line; nothing was added.")));
    // Nothing is in progress now, so this one ends the tool.
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

// ---- draw circle ----

void forgetRadius()
{
    // The radius is kept in the settings and outlives the harness. Tests that add a circle call
    // this first, to start from the default of 100, and again at the end so that later tests are
    // not affected. The first call matters most: a failed assert returns before the last one.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawCircleState) };
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastRadius));
}

// Whether the sketch holds the whole circle, maybe cut into arcs where it meets other curves.
bool hasCircle(const Tqn::Sketch& s, Point2D centre, double radius)
{
    // Adds up the pieces instead of looking for one curve. A circle of radius 100 around (100, 0)
    // cut at (0, 0) and (100, 100), for example, gives arcs of 90 and 270 degrees, together a full
    // turn. Doubled pieces would exceed it and fail as well as a gap.
    double sweep = 0.0;
    for (const auto& c : s.contours) {
        for (const Tqn::VariantCurve2D& k : c->curve().curves()) {
            // The line test comes first so that a line is not asked for a centre. The sweep is
            // signed by direction, hence the absolute value in the sum.
            if (!k.isLine() && samePoint(k.centre(), centre) && nearRelative(k.radius(), radius))
                sweep += std::fabs(k.sweep);
        }
    }
    return nearRelative(sweep, 2.0 * std::numbers::pi);
}

// The mark is a zero-length line at the centre, so both ends searched for are the same point.
bool hasCentreMark(const Tqn::Sketch& s, Point2D centre)
{
    return contourWithLine(s, centre, centre) != nullptr;
}

// Types through the real edit, from its opening by itself to the value stored in the settings.
// Return is needed twice: the first goes to the edit and sets the radius, the second goes to the
// view and adds the circle.
TEST(DrawCircle, TypedRadiusIsRememberedAndTheCentreMarkAdded)
{
    forgetRadius();
    Harness h(lineSketch());
    h.start("actionDrawCircle");
    ASSERT_NE(h.circle(), nullptr);
    const size_t before = h.steps();
    h.click({ 200, 150 }, shift);
    const Point2D c = h.landed({ 200, 150 });
    ASSERT_TRUE(h.circle()->centreFixed());
    // The default radius, which holds only because forgetRadius ran before the tool started.
    EXPECT_TRUE(nearRelative(h.circle()->circle().radius(), 100.0));
    settle();
    EXPECT_NE(h.circle()->dimensionLabels().currentEdit(), nullptr) << "the radius edit opens by itself";
    ASSERT_NE(h.circle()->dimensionLabels().currentEdit(), nullptr);
    Tqn::InputDimensionEdit* edit = h.circle()->dimensionLabels().currentEdit();
    // The edit takes the display unit: one of it in millimetres, then 25 mm typed in it.
    edit->setText(QStringLiteral("1"));
    // Typing 1 shows how many millimetres the display unit stands for. If it were centimetres this
    // would be 10, and the text typed below would be 2.5.
    const double millimetresPerUnit = edit->typedValue().value_or(1.0);
    // Seventeen significant digits are enough for a double to survive the trip through text
    // unchanged.
    edit->setText(QString::number(25.0 / millimetresPerUnit, 'g', 17));
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    EXPECT_TRUE(nearRelative(h.circle()->circle().radius(), 25.0)) << h.circle()->circle().radius();
    // Accepting the edit changes the circle in progress and must not add a history entry.
    EXPECT_EQ(h.steps(), before);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(hasCircle(h.sketch(), c, 25.0));
    EXPECT_TRUE(hasCentreMark(h.sketch(), c));
    // The corner, the wall, the circle and its centre mark. With a radius of 25 around (200, 150)
    // the circle reaches neither the corner at x = 100 nor the wall at x = 300, so nothing is
    // joined or cut.
    EXPECT_EQ(h.sketch().contours.size(), 4u);
    EXPECT_TRUE(nearRelative(DrawingModule::lastCircleRadius(), 25.0));
    ASSERT_NE(h.circle(), nullptr) << "the tool starts again";
    // A new circle has to open with the remembered 25 and not with the default.
    h.click({ 250, 150 }, shift);
    EXPECT_TRUE(nearRelative(h.circle()->circle().radius(), 25.0));
    forgetRadius();
}

// One circle: a centre pick, then a drag of the circle line, typed values, or neither.
struct CircleCase {
    const char* name;
    Point2D centre;
    Qt::KeyboardModifiers modifiers;
    // Where the drag of the circle line ends; none: no drag.
    std::optional<Point2D> dragTo;
    // Typed values applied to the label in order.
    std::vector<double> typed;
    // Turns the landed pick into the centre the tool should choose, which differs from it when the
    // pick snaps.
    std::function<Point2D(Point2D landed)> expectedCentre;
    // The radius expected from the landed centre and drag end.
    std::function<double(Point2D centre, Point2D dragEnd)> radius;
    // False when the centre falls on existing geometry, as it does in the rows below; a centre in
    // empty space gets the mark, as the test above shows.
    bool centreMark;
};

class DrawCircleRows : public ::testing::TestWithParam<CircleCase> { };

// Checks the radius on the tool before Return and again in the sketch after it, so a wrong preview
// and a wrong result can be told apart.
TEST_P(DrawCircleRows, GiveTheCircleInOneStep)
{
    const CircleCase& row = GetParam();
    forgetRadius();
    Harness h(lineSketch());
    h.start("actionDrawCircle");
    const size_t before = h.steps();
    h.click(row.centre, row.modifiers);
    ASSERT_NE(h.circle(), nullptr);
    // Taken from the tool, since the pick may have snapped; the drag and the expected radius below
    // are measured from this point.
    const Point2D c = h.circle()->circle().centre();
    EXPECT_TRUE(samePoint(c, row.expectedCentre(h.landed(row.centre)))) << c.x << ", " << c.y;
    // Rows without a drag pass the centre itself, and their radius functions ignore it.
    Point2D dragEnd = c;
    if (row.dragTo) {
        // The edit that opened by itself is closed by a press away from the circle first.
        settle();
        // The press lands 50 units outside the circle line of radius 100, so that it closes the
        // edit without taking hold of the circle.
        h.click(c + Point2D(0.0, -150.0), shift);
        EXPECT_EQ(h.circle()->dimensionLabels().currentEdit(), nullptr);
        // The grip is on the circle line only while the radius is the default 100, another reason
        // to forget the stored one first.
        h.driver.drag(c + Point2D(100.0, 0.0), *row.dragTo, shift);
        dragEnd = h.landed(*row.dragTo);
    }
    for (double v : row.typed)
        h.circle()->dimensionLabels().dimensions().front()->apply(v);
    const double r = row.radius(c, dragEnd);
    EXPECT_TRUE(nearRelative(h.circle()->circle().radius(), r)) << h.circle()->circle().radius();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(hasCircle(h.sketch(), c, r));
    EXPECT_EQ(hasCentreMark(h.sketch(), c), row.centreMark);
    // After forgetRadius the setting reads as 100, and it must still do so when a drag has left
    // the circle at a radius of about 70.
    if (row.typed.empty()) {
        EXPECT_TRUE(nearRelative(DrawingModule::lastCircleRadius(), 100.0)) << "a drag is not remembered";
    }
    forgetRadius();
}

// The picks at (100.5, 1) are close enough to the corner's vertex to snap, so the landed point
// plays no part.
Point2D vertexCentre(Point2D)
{
    return { 100, 0 };
}

// Dragging to (170, 0) from the vertex gives about 70. Dragging to the centre itself would give
// nearly nothing, and there the smallest radius of 0.1 takes over.
double draggedRadius(Point2D c, Point2D e)
{
    // The pointer lands on whole pixels: the one nearest the centre may lie beyond 0.1.
    return std::max(0.1, Tqn::distance(c, e));
}

// The centre on a line keeps its landed x and drops to y = 0. The out-of-range row tries a value
// below 0.1, one above 10000, a negative one, NaN and infinity, and the radius must still be 100
// after them. In the limits row the values are applied in order, so the last one, 0.1, decides the
// result.
INSTANTIATE_TEST_SUITE_P(Rows, DrawCircleRows,
    ::testing::Values(CircleCase { "CentreOnAVertexSnapsAndAddsNoMark", { 100.5, 1 }, {}, std::nullopt, {},
                          vertexCentre, [](Point2D, Point2D) { return 100.0; }, false },
        CircleCase { "CentreOnALineAddsNoMark", { 50, 0.5 }, {}, std::nullopt, {},
            [](Point2D p) { return Point2D(p.x, 0.0); }, [](Point2D, Point2D) { return 100.0; }, false },
        CircleCase { "DraggedRadiusFollowsThePointer", { 100.5, 1 }, {}, Point2D { 170, 0 }, {}, vertexCentre,
            draggedRadius, false },
        CircleCase { "DragOntoTheCentreStopsAtTheMinimum", { 100.5, 1 }, {}, Point2D { 100, 0 }, {}, vertexCentre,
            draggedRadius, false },
        CircleCase { "TypedOutOfRangeValuesAreIgnored", { 100.5, 1 }, {}, std::nullopt,
            { 0.05, 20000.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() },
            vertexCentre, [](Point2D, Point2D) { return 100.0; }, false },
        CircleCase { "TypedLimitsAreTaken", { 100.5, 1 }, {}, std::nullopt, { 10000.0, 0.1 }, vertexCentre,
            [](Point2D, Point2D) { return 0.1; }, false }),
    [](const ::testing::TestParamInfo<CircleCase>& row) { return std::string(row.param.name); });

// The first Escape gives up the centre and keeps the tool; the second, with no centre fixed,
// leaves it.
TEST(DrawCircleEscape, BeforeAndAfterTheCentre)
{
    forgetRadius();
    Harness h(lineSketch());
    h.start("actionDrawCircle");
    const size_t before = h.steps();
    h.click({ 200, 150 }, shift);
    h.key(Qt::Key_Escape);
    ASSERT_NE(h.circle(), nullptr);
    EXPECT_FALSE(h.circle()->centreFixed());
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

// ---- bounding rectangle ----

void forgetOffset()
{
    // Does for the rectangle's offset what forgetRadius does for the circle's radius.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kBoundingRectangleState) };
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastOffset));
}

// A turn about the origin without any shift. A quarter turn takes (200, 0) to (0, 200).
Tqn::Transformation2D turn(double angle)
{
    return { std::cos(angle), -std::sin(angle), 0.0, std::sin(angle), std::cos(angle), 0.0 };
}

// Works on its own copy, so the shared corner lists stay as they are. The rows turn the shape and
// the expected frame by the same angle.
std::vector<Point2D> turned(std::vector<Point2D> points, double angle)
{
    for (Point2D& p : points)
        p = turn(angle).apply(p);
    return points;
}

// The contour's corners in chain order, from the corner nearest the first expected one.
::testing::AssertionResult sameCorners(const Tqn::SketchContour* c, const std::vector<Point2D>& expected)
{
    // A null comes from unnamedContour when no rectangle was added; it is reported as a failure
    // instead of being dereferenced.
    if (c == nullptr)
        return ::testing::AssertionFailure() << "no rectangle";
    std::vector<Point2D> got;
    // In a closed chain every curve starts where the one before it ends, so the starts alone give
    // each corner once.
    for (const Tqn::VariantCurve2D& k : c->curve().curves())
        got.push_back(k.start);
    std::string text;
    for (Point2D p : got)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << "corners " << text;
    // The order and the starting corner do not matter. The counts are already equal and the
    // expected corners differ from one another, so once each has a match there is no room for a
    // stray corner.
    for (const Point2D e : expected) {
        if (std::none_of(got.begin(), got.end(), [e](Point2D g) { return samePoint(g, e); }))
            return ::testing::AssertionFailure() << "corners " << text << " miss " << e.x << ", " << e.y;
    }
    return ::testing::AssertionSuccess();
}

// The source contour is named "shape" and the added rectangle has no name, which is what tells
// them apart.
const Tqn::SketchContour* unnamedContour(const Tqn::Sketch& s)
{
    for (const auto& c : s.contours) {
        if (c->name().empty())
            return c.get();
    }
    return nullptr;
}

struct RectangleCase {
    const char* name;
    // The selected closed contour's corners.
    std::vector<Point2D> shape;
    // Offsets applied one after the other; the last accepted one sets the frame.
    std::vector<double> typed;
    std::vector<Point2D> expected;
};

class BoundingRectangleRows : public ::testing::TestWithParam<RectangleCase> { };

TEST_P(BoundingRectangleRows, AddTheRectangleAtTheSmallestArea)
{
    const RectangleCase& row = GetParam();
    forgetOffset();
    Tqn::Sketch sketch;
    sketch.addContour("shape", Tqn::CompositeCurve2D::polyline(row.shape, true));
    Harness h(std::move(sketch));
    // The tool works on the selected contour and does not start without one, so the selection has
    // to come before start. Index 0 is the only contour in this sketch.
    h.editor.widget->contourSelection().setItem(true, 0);
    h.editor.widget->onSelectionChanged();
    h.start("actionBoundingRectangle");
    auto* tool = dynamic_cast<DrawingModule::BoundingRectangleState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    const size_t before = h.steps();
    for (double v : row.typed)
        tool->dimensionLabels().dimensions().front()->apply(v);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    // Unlike the line, circle and arc tools, this one does not start again after Return.
    EXPECT_TRUE(h.selecting());
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(sameCorners(unnamedContour(h.sketch()), row.expected));
    // The selected shape stays in the sketch beside its rectangle.
    EXPECT_EQ(h.sketch().contours.size(), 2u);
    forgetOffset();
}

const std::vector<Point2D> kWide { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } };
// The corners of kWide moved out by an offset of 10 on every side: 200 by 100 becomes 220 by 120.
const std::vector<Point2D> kWideGrown { { -10, -10 }, { 210, -10 }, { 210, 110 }, { -10, 110 } };
const double kThirty = std::numbers::pi / 6.0;

// The triangle shows that the smallest area decides. Flush with its 300 long side the frame is 300
// by 50, an area of 15000; along the other two sides it would be about 21200 and 36000. The offset
// of 5 then widens it to (-5, -5) and (305, 55). In the negative row -4 comes after 10 and must
// leave the 10 in force.
INSTANTIATE_TEST_SUITE_P(Rows, BoundingRectangleRows,
    ::testing::Values(RectangleCase { "AxisAlignedAtAngleZero", kWide, { 10.0 }, kWideGrown },
        RectangleCase { "QuarterTurnedGivesTheSameFrame", turned(kWide, std::numbers::pi / 2.0), { 10.0 },
            turned(kWideGrown, std::numbers::pi / 2.0) },
        RectangleCase { "TurnedRectangleKeepsItsAngle", turned(kWide, kThirty), { 10.0 }, turned(kWideGrown, kThirty) },
        RectangleCase { "NegativeOffsetIsIgnored", kWide, { 10.0, -4.0 }, kWideGrown },
        RectangleCase { "TriangleTakesItsLongSide", { { 0, 0 }, { 300, 0 }, { 100, 50 } }, { 5.0 },
            { { -5, -5 }, { 305, -5 }, { 305, 55 }, { -5, 55 } } }),
    [](const ::testing::TestParamInfo<RectangleCase>& row) { return std::string(row.param.name); });

TEST(BoundingRectangle, OffsetIsRememberedAndEscapeAddsNothing)
{
    forgetOffset();
    Tqn::Sketch sketch;
    sketch.addContour("shape", Tqn::CompositeCurve2D::polyline(kWide, true));
    Harness h(std::move(sketch));
    const size_t before = h.steps();
    // Started on purpose with nothing selected, so the tool must not take over from selecting.
    h.start("actionBoundingRectangle");
    EXPECT_TRUE(h.selecting()) << "nothing selected: no tool";
    h.editor.widget->contourSelection().setItem(true, 0);
    h.editor.widget->onSelectionChanged();
    h.start("actionBoundingRectangle");
    auto* tool = dynamic_cast<DrawingModule::BoundingRectangleState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    tool->dimensionLabels().dimensions().front()->apply(7.0);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
    // The typed offset is kept although Escape threw the rectangle away.
    EXPECT_TRUE(nearRelative(DrawingModule::lastBoundingRectangleOffset(), 7.0));
    forgetOffset();
}

// ---- draw arc ----

// The centre of the circle through three points, by the determinant formula.
Point2D circumcentre(Point2D a, Point2D b, Point2D c)
{
    // The divisor is four times the signed area of the triangle, so it is zero for points on a
    // line; callers must pass points that are not. For (150, 150), (200, 180) and (250, 150) it is
    // -6000 and the centre comes out at about (200, 123.3). The sign depends on the direction of
    // the points and cancels in the division.
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.lengthSquared(), b2 = b.lengthSquared(), c2 = c.lengthSquared();
    return { (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
        (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d };
}

const Tqn::SketchContour* contourWithArc(const Tqn::Sketch& s, const Tqn::VariantCurve2D& arc)
{
    for (const auto& c : s.contours) {
        for (const Tqn::VariantCurve2D& k : c->curve().curves()) {
            // Start, centre and signed sweep together fix the radius and the end too. The
            // direction counts here: an arc stored the other way round, or cut into pieces, is not
            // found.
            if (!k.isLine() && samePoint(k.start, arc.start) && samePoint(k.centre(), arc.centre())
                && nearRelative(k.sweep, arc.sweep))
                return c.get();
        }
    }
    return nullptr;
}

// One arc: the three common picks, an optional change made to it, and the arc that should result.
// Without a change the arc through the picks is expected as it is. The harness is passed to
// expected so that a drag target can be turned into its landed point.
struct ArcCase {
    const char* name;
    // What happens after the three picks at (150, 150), (200, 180) and (250, 150).
    std::function<void(Harness&, DrawingModule::DrawArcState&)> refine;
    // The expected arc from the landed picks.
    std::function<Tqn::VariantCurve2D(Point2D a, Point2D b, Point2D c, const Harness&)> expected;
};

class DrawArcRows : public ::testing::TestWithParam<ArcCase> { };

// The three picks span a chord of 100 with the middle one 30 above it, which makes a clockwise arc
// of radius about 56.7 and less than half a turn.
const Point2D kArcA { 150, 150 };
const Point2D kArcB { 200, 180 };
const Point2D kArcC { 250, 150 };

TEST_P(DrawArcRows, GiveTheArcInOneStep)
{
    const ArcCase& row = GetParam();
    Harness h(lineSketch());
    h.start("actionDrawArc");
    auto* tool = dynamic_cast<DrawingModule::DrawArcState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    const size_t before = h.steps();
    for (Point2D p : { kArcA, kArcB, kArcC })
        h.click(p, shift);
    // A refinement needs a finished arc with labels and grips, so the row stops here if a pick was
    // not taken.
    ASSERT_TRUE(tool->complete());
    const Point2D a = h.landed(kArcA), b = h.landed(kArcB), c = h.landed(kArcC);
    if (row.refine)
        row.refine(h, *tool);
    const Tqn::VariantCurve2D expected = row.expected(a, b, c, h);
    // Compared on the tool first, while the history still has its old length, and then once more
    // in the sketch after Return.
    EXPECT_TRUE(samePoint(tool->arc().centre(), expected.centre()));
    EXPECT_TRUE(nearRelative(tool->arc().sweep, expected.sweep)) << tool->arc().sweep << " " << expected.sweep;
    EXPECT_EQ(h.steps(), before);
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    // The arcs of these rows stay between the corner at x = 100 and the wall at x = 300, so they
    // are not cut and can be found whole.
    EXPECT_NE(contourWithArc(h.sketch(), expected), nullptr);
    EXPECT_NE(dynamic_cast<DrawingModule::DrawArcState*>(&h.state()), nullptr) << "the tool starts again";
}

// The true asks for the clockwise arc, the way that leads from a over b to c.
Tqn::VariantCurve2D throughPicks(Point2D a, Point2D b, Point2D c, const Harness&)
{
    return Tqn::makeArc(circumcentre(a, b, c), a, c, true);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawArcRows,
    ::testing::Values(ArcCase { "ThroughThreePoints", nullptr, throughPicks },
        ArcCase { "TypedRadiusKeepsTheEnds",
            [](Harness&, DrawingModule::DrawArcState& tool) { tool.dimensionLabels().dimensions()[0]->apply(120.0); },
            [](Point2D a, Point2D, Point2D c, const Harness&) {
                // With the ends kept, the centre lies on the perpendicular through the middle of
                // the chord. For a radius of 120 and half a chord of 50 it is sqrt(14400 - 2500),
                // about 109.1, away from the middle (200, 150), so near (200, 40.9).
                const Point2D m = (a + c) / 2.0;
                const double half = Tqn::distance(a, c) / 2.0;
                const Point2D n = Tqn::normalized(Tqn::perpendicular(c - a));
                // Clockwise and less than half a turn: the centre lies right of a -> c.
                return Tqn::makeArc(m - n * std::sqrt(120.0 * 120.0 - half * half), a, c, true);
            } },
        ArcCase { "TypedSpanMovesTheEnd",
            [](Harness&, DrawingModule::DrawArcState& tool) {
                // Label 2 is the span, in radians; label 0, used in the row above, is the radius.
                tool.dimensionLabels().dimensions()[2]->apply(std::numbers::pi / 3.0);
            },
            [](Point2D a, Point2D b, Point2D c, const Harness&) {
                // The start and the centre stay and only the end moves along the circle. The span
                // is typed as a positive number, while the sweep is negative because the arc runs
                // clockwise.
                return Tqn::VariantCurve2D::arc(a, circumcentre(a, b, c), -std::numbers::pi / 3.0);
            } },
        ArcCase { "TypedSpanAboveAFullTurnGivesACircle",
            [](Harness&, DrawingModule::DrawArcState& tool) { tool.dimensionLabels().dimensions()[2]->apply(9.0); },
            [](Point2D a, Point2D b, Point2D c, const Harness&) {
                // Nine radians is more than a full turn of about 6.28, so the sweep stops at one
                // turn.
                return Tqn::VariantCurve2D::arc(a, circumcentre(a, b, c), -2.0 * std::numbers::pi);
            } },
        ArcCase { "DraggedEndOntoTheStartClosesTheCircle",
            [](Harness& h, DrawingModule::DrawArcState&) { h.driver.drag(h.landed(kArcC), h.landed(kArcA)); },
            [](Point2D a, Point2D b, Point2D c, const Harness&) {
                // The drag goes without Shift so that the end can snap to the start. Meeting it
                // must give a full turn and not an arc of zero length.
                return Tqn::VariantCurve2D::arc(a, circumcentre(a, b, c), -2.0 * std::numbers::pi);
            } },
        ArcCase { "DraggedBodyPassesThroughThePointer",
            [](Harness& h, DrawingModule::DrawArcState&) {
                // The grip is the second pick, a point on the arc away from both ends. The ends
                // stay and the arc bends to pass through the new point: the height over the chord
                // falls from 30 to 20 and the radius grows to about 72.5.
                h.driver.drag(h.landed(kArcB), { 200, 170 }, shift);
            },
            [](Point2D a, Point2D, Point2D c, const Harness& h) {
                return Tqn::makeArc(circumcentre(a, h.landed({ 200, 170 }), c), a, c, true);
            } }),
    [](const ::testing::TestParamInfo<ArcCase>& row) { return std::string(row.param.name); });

TEST(DrawArc, CollinearPickIsIgnoredAndEscapeRestarts)
{
    Harness h(lineSketch());
    h.start("actionDrawArc");
    auto* tool = dynamic_cast<DrawingModule::DrawArcState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    const size_t before = h.steps();
    h.click({ 150, 150 }, shift);
    h.click({ 200, 150 }, shift);
    // All three picks have y = 150, so no circle passes through them. The third is dropped and the
    // first two stay, leaving the user free to pick another.
    h.click({ 250, 150 }, shift);
    EXPECT_EQ(tool->pickedCount(), 2u) << "three points on a line give no arc";
    h.key(Qt::Key_Escape);
    // Looked up again after Escape, which clears both picks but keeps the arc tool current.
    tool = dynamic_cast<DrawingModule::DrawArcState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->pickedCount(), 0u);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.selecting());
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

TEST(DrawArc, EndSnapsToAPickedLineAndAMissIsRefused)
{
    Harness h(lineSketch());
    h.start("actionDrawArc");
    auto* tool = dynamic_cast<DrawingModule::DrawArcState*>(&h.state());
    ASSERT_NE(tool, nullptr);
    for (Point2D p : { kArcA, kArcB, kArcC })
        h.click(p, shift);
    const Tqn::VariantCurve2D before = tool->arc();
    const Point2D centre = before.centre();
    // The vertical line x = centre.x + 10 crosses the circle twice; the crossing nearer the end.
    EXPECT_TRUE(tool->snapEndToLine({ { centre.x + 10.0, 0.0 }, { centre.x + 10.0, 10.0 } }, true));
    const Point2D end = tool->arc().endPoint();
    // The line was given by points with y from 0 to 10, far below the crossing, so it counts as
    // endless. The arc's centre and radius must not change.
    EXPECT_TRUE(nearRelative(end.x, centre.x + 10.0));
    EXPECT_TRUE(nearRelative(Tqn::distance(end, centre), before.radius()));
    // The crossings lie about 55.8 above and below the centre. The end was at y = 150, above the
    // centre at about 123.3, so the upper one is nearer.
    EXPECT_GT(end.y, centre.y);
    EXPECT_TRUE(samePoint(tool->arc().start, before.start));
    const Tqn::VariantCurve2D snapped = tool->arc();
    // This line is 1000 from the centre of a circle with a radius of about 56.7. It never meets
    // it, so the call returns false and the arc stays as it was.
    EXPECT_FALSE(tool->snapEndToLine({ { centre.x + 1000.0, 0.0 }, { centre.x + 1000.0, 10.0 } }, false));
    EXPECT_TRUE(samePoint(tool->arc().start, snapped.start));
    const size_t steps = h.steps();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), steps + 1);
    EXPECT_NE(contourWithArc(h.sketch(), snapped), nullptr);
}

TEST(DrawArc, ThreePointArcRefusesWhatTheToolsCannotHold)
{
    using DrawingModule::threePointArc;
    // Refused in turn: two equal points, a repeated point, and three points on a line.
    EXPECT_FALSE(threePointArc({ { 0, 0 }, { 0, 0 } }));
    EXPECT_FALSE(threePointArc({ { 0, 0 }, { 1, 1 }, { 1, 1 } }));
    EXPECT_FALSE(threePointArc({ { 0, 0 }, { 1, 0 }, { 2, 0 } }));
    // A radius beyond 10,000 (three points almost on a line) or below 0.1.
    EXPECT_FALSE(threePointArc({ { 0, 0 }, { 100, 0.01 }, { 200, 0 } }));
    // These points lie on a circle of radius 0.05, under the limit of 0.1. The flat one above has
    // a radius of about 500,000.
    EXPECT_FALSE(threePointArc({ { 0, 0 }, { 0.05, 0.05 }, { 0.1, 0 } }));
    // The shape is fine, with a radius of 10; it is refused for lying so far from the origin.
    EXPECT_FALSE(threePointArc({ { 2e6, 0 }, { 2e6 + 10, 10 }, { 2e6 + 20, 0 } }));
    // Two points are taken as the ends of a diameter and give the clockwise half circle, hence the
    // negative sweep.
    const auto half = threePointArc({ { 0, 0 }, { 10, 0 } });
    ASSERT_TRUE(half);
    EXPECT_TRUE(nearRelative(half->sweep, -std::numbers::pi));
    // A third point equal to the first closes the arc: the two different points are the ends of a
    // diameter, so the centre is (5, 0). Here the sweep is a positive full turn.
    const auto circle = threePointArc({ { 0, 0 }, { 10, 0 }, { 0, 0 } });
    ASSERT_TRUE(circle);
    EXPECT_TRUE(nearRelative(circle->sweep, 2.0 * std::numbers::pi));
    EXPECT_TRUE(samePoint(circle->centre(), { 5, 0 }));
}

} // namespace draw_tools_test
} // namespace

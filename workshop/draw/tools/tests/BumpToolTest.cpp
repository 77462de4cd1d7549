// The Bump tool started through its action as the editor's host wires it: where the bump
// starts (outwards, from a quarter to three quarters of the line, with the remembered height
// brought into range so that long lines start at once), typed and dragged heights and ends,
// an end dragged past the other, snapping to a vertex's x and to a picked line, and the
// commit that replaces the line by its pieces in one step and asks for the next line. After
// every gesture each earlier history entry still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/BumpState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace bump_tool_test {

using namespace DrawEditorTest;
using DrawingModule::BumpState;
using DrawingModule::DrawingWidgetOptions;
using Tqn::Point2D;

constexpr double kTol = 1e-9;
// Contour 0: counter-clockwise square 0..200 x 0..200, each side in its own colour.
// Contour 1: a short vertical line whose ends give a guide at x = 80.
constexpr int32_t kSquare = 0;

Tqn::Sketch squareSketch()
{
    Tqn::Sketch sketch;
    Tqn::SketchContour& square
        = sketch.addContour("square", polyline({ { 0, 0 }, { 200, 0 }, { 200, 200 }, { 0, 200 } }, true));
    auto& infos = square.mutableDisplayInfos();
    for (size_t i = 0; i < infos.size(); ++i)
        infos[i] = style(0xFF000000u + static_cast<uint32_t>(i), static_cast<int32_t>(i) + 1);
    sketch.addContour("mark", polyline({ { 80, -320 }, { 80, -300 } }, false));
    return sketch;
}

// A single line of the given length along y = 0.
Tqn::Sketch longLineSketch(double length)
{
    Tqn::Sketch sketch;
    sketch.addContour("long", polyline({ { 0, 0 }, { length, 0 } }, false));
    return sketch;
}

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

void rememberHeight(std::optional<double> value)
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kBumpState) };
    if (value)
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), *value);
    else
        settings.remove(QLatin1String(Workshop::Keys::Draw::kLastOffset));
}

std::optional<double> rememberedHeight()
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kBumpState) };
    const QVariant v = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset));
    if (!v.isValid())
        return std::nullopt;
    return v.toDouble();
}

struct Harness : ToolHarness {
    explicit Harness(std::optional<double> remembered = std::nullopt, Tqn::Sketch sketch = squareSketch())
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
        rememberHeight(remembered);
    }

    // Selects the one element and triggers the action, as the tool bar does.
    void start(int32_t contour, int32_t element)
    {
        selectElements({ { contour, element } });
        ToolHarness::start("actionBumpLine");
    }

    void drag(Point2D from, Point2D to, Qt::KeyboardModifiers modifiers)
    {
        ToolHarness::drag(from, to, modifiers);
        settle();
    }

    void type(size_t label, double value) { tool()->dimensionLabels().dimensions().at(label)->apply(value); }

    Point2D worldAt(Point2D p) const { return landed(p); }
    BumpState* tool() const { return state<BumpState>(); }
};

// The labels in the order the tool adds them.
constexpr size_t kHeightLabel = 0;
constexpr size_t kStartLabel = 1;
constexpr size_t kEndLabel = 2;

::testing::AssertionResult isBump(const BumpState& tool, Point2D a, Point2D b, double height)
{
    const Tqn::VariantCurve2D& arc = tool.bump();
    if (!arc.isArc())
        return ::testing::AssertionFailure() << "the bump is not an arc";
    if (Tqn::distance(arc.start, a) > 1e-6 || Tqn::distance(arc.endPoint(), b) > 1e-6)
        return ::testing::AssertionFailure() << "ends (" << arc.start.x << ", " << arc.start.y << ") and ("
                                             << arc.endPoint().x << ", " << arc.endPoint().y << ")";
    if (std::fabs(tool.height() - height) > 1e-6)
        return ::testing::AssertionFailure() << "height " << tool.height() << ", expected " << height;
    // Positive heights run clockwise, and the middle lies at the height over the chord.
    if ((height > 0.0) != (arc.sweep < 0.0))
        return ::testing::AssertionFailure() << "sweep " << arc.sweep << " for height " << height;
    const Point2D top = arc.pointAtLength(arc.radius() * std::fabs(arc.sweep) / 2.0);
    if (Tqn::distance(top, (a + b) / 2.0 + Point2D { 0.0, height }) > 1e-6 && Tqn::distanceSquared(a, b) > 1e-6)
        return ::testing::AssertionFailure() << "the middle is not over the chord's middle";
    return ::testing::AssertionSuccess();
}

TEST(BumpTool, StartsOutwardsFromAQuarterToThreeQuarters)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr) << "the action started no bump tool";
    EXPECT_TRUE(h.tool()->ready());
    // The square's inside lies above its bottom: the bump bulges down.
    EXPECT_TRUE(isBump(*h.tool(), { 50, 0 }, { 150, 0 }, -50.0));
    EXPECT_TRUE(h.tool()->isElementExcluded(kSquare, 0));
    EXPECT_FALSE(h.tool()->isElementExcluded(kSquare, 1));
    EXPECT_EQ(rememberedHeight(), std::nullopt) << "starting stores nothing";
}

TEST(BumpTool, ATooSmallRememberedHeightStartsAtOneOnTheLeft)
{
    Harness h(0.1);
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_TRUE(isBump(*h.tool(), { 50, 0 }, { 150, 0 }, 1.0));
}

// The set-up once doubled and halved a height beyond the maximum for ever on lines longer than
// it; now such a height starts as the largest accepted one, at the first try.
TEST(BumpTool, LongLinesWithHugeRememberedHeightsStartAtOnce)
{
    struct Row {
        double length;
        double remembered;
    };
    for (const Row row : { Row { 25000.0, 10000.0 }, Row { 30000.0, 20000.0 }, Row { 25000.0, -10000.0 } }) {
        Harness h(row.remembered, longLineSketch(row.length));
        h.start(0, 0);
        ASSERT_NE(h.tool(), nullptr) << row.length;
        EXPECT_TRUE(h.tool()->ready());
        const double height = h.tool()->height();
        EXPECT_GT(height, DrawingModule::kMinimumBumpHeight);
        EXPECT_LT(height, DrawingModule::kMaximumBumpHeight);
        EXPECT_NEAR(height, DrawingModule::kMaximumBumpHeight - 1.0, 1e-6);
        EXPECT_EQ(rememberedHeight(), row.remembered) << "starting stores nothing";
    }
}

TEST(BumpTool, StartHeightTriesAreBounded)
{
    const auto inRange = [](double h) {
        return std::fabs(h) > DrawingModule::kMinimumBumpHeight && std::fabs(h) < DrawingModule::kMaximumBumpHeight;
    };
    struct Row {
        double remembered;
        bool outwardIsRight;
        double length;
        std::optional<double> expected;
        int tries;
    };
    const std::vector<Row> rows {
        { 50.0, false, 200.0, 50.0, 1 },
        { 50.0, true, 200.0, -50.0, 1 },
        { 10000.0, false, 25000.0, 9999.0, 1 },
        { 20000.0, true, 30000.0, -9999.0, 1 },
        // Refused, then 1 on the left.
        { 0.05, true, 200.0, 1.0, 2 },
        { std::nan(""), false, 200.0, 50.0, 1 },
    };
    for (const Row& row : rows) {
        int tries = 0;
        const std::optional<double> h = DrawingModule::bumpStartHeight(
            row.remembered, row.outwardIsRight,
            [&](double t) {
                ++tries;
                return inRange(t);
            },
            row.length);
        EXPECT_EQ(h, row.expected) << row.remembered;
        EXPECT_EQ(tries, row.tries) << row.remembered;
    }
    // A line that takes no height at all: the tries end and the tool is refused.
    int tries = 0;
    EXPECT_EQ(DrawingModule::bumpStartHeight(
                  50.0, false,
                  [&](double) {
                      ++tries;
                      return false;
                  },
                  25000.0),
        std::nullopt);
    EXPECT_GT(tries, 1);
    EXPECT_LE(tries, 100);
}

TEST(BumpTool, TypedHeightsKeepTheSideAndOnlyAcceptedOnesAreRemembered)
{
    struct Row {
        const char* name;
        double typed;
        double height;
        std::optional<double> stored;
    };
    const std::vector<Row> rows {
        { "MagnitudeKeepsTheRightSide", 30.0, -30.0, 30.0 },
        { "NegativeFlipsToTheLeft", -30.0, 30.0, 30.0 },
        { "TooSmallDoesNothing", 0.05, -50.0, std::nullopt },
        { "TooLargeIsRefusedAndNotRemembered", 20000.0, -50.0, std::nullopt },
        { "TheMaximumIsRefused", 10000.0, -50.0, std::nullopt },
    };
    for (const Row& row : rows) {
        Harness h;
        h.start(kSquare, 0);
        ASSERT_NE(h.tool(), nullptr) << row.name;
        h.type(kHeightLabel, row.typed);
        EXPECT_TRUE(isBump(*h.tool(), { 50, 0 }, { 150, 0 }, row.height)) << row.name;
        EXPECT_EQ(rememberedHeight(), row.stored) << row.name;
    }
}

TEST(BumpTool, TypedSideDistancesMoveTheEnds)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.type(kStartLabel, 20.0);
    EXPECT_TRUE(isBump(*h.tool(), { 20, 0 }, { 150, 0 }, -50.0));
    h.type(kEndLabel, 30.0);
    EXPECT_TRUE(isBump(*h.tool(), { 20, 0 }, { 170, 0 }, -50.0));
    h.type(kEndLabel, -5.0);
    EXPECT_TRUE(isBump(*h.tool(), { 20, 0 }, { 170, 0 }, -50.0)) << "a negative distance is ignored";
    // Beyond the other end: the chord collapses into a full circle of diameter 50 below.
    h.type(kStartLabel, 190.0);
    const Tqn::VariantCurve2D& circle = h.tool()->bump();
    EXPECT_NEAR(Tqn::distance(circle.start, { 170, 0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(circle.centre(), { 170, -25 }), 0.0, kTol);
    EXPECT_NEAR(std::fabs(circle.sweep), 2.0 * std::numbers::pi, kTol);
}

TEST(BumpTool, DraggingTheArcSetsTheHeight)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    QCursor cursor;
    ASSERT_TRUE(h.tool()->hitTest({ 100, -50 }, cursor));
    EXPECT_EQ(h.tool()->handle(), BumpState::ArcHandle);
    h.drag({ 100, -50 }, { 100, -80 }, Qt::NoModifier);
    ASSERT_NE(h.tool(), nullptr);
    const Point2D end = h.worldAt({ 100, -80 });
    EXPECT_TRUE(isBump(*h.tool(), { 50, 0 }, { 150, 0 }, end.y));
    EXPECT_EQ(rememberedHeight(), std::nullopt) << "a drag stores nothing";
}

TEST(BumpTool, AnEndDraggedPastTheOtherStopsOnIt)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.drag({ 50, 0 }, { 180, 0 }, Qt::ShiftModifier);
    ASSERT_NE(h.tool(), nullptr);
    const Tqn::VariantCurve2D& circle = h.tool()->bump();
    EXPECT_NEAR(Tqn::distance(circle.start, { 150, 0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(circle.endPoint(), { 150, 0 }), 0.0, 1e-6);
    EXPECT_NEAR(h.tool()->height(), -50.0, 1e-6);
    // On a collapsed chord the side of the pointer along the line picks the end.
    QCursor cursor;
    const double step = 0.2 * h.tool()->pickReach();
    ASSERT_TRUE(h.tool()->hitTest({ 150 + step, 0 }, cursor));
    EXPECT_EQ(h.tool()->handle(), BumpState::EndHandle);
    ASSERT_TRUE(h.tool()->hitTest({ 150 - step, 0 }, cursor));
    EXPECT_EQ(h.tool()->handle(), BumpState::StartHandle);
    // Dragging the end on again reopens the bump.
    h.drag({ 150 + step, 0 }, { 190, 0 }, Qt::ShiftModifier);
    const Point2D end = h.worldAt({ 190, 0 });
    EXPECT_TRUE(isBump(*h.tool(), { 150, 0 }, { end.x, 0 }, -50.0));
}

TEST(BumpTool, DraggedEndsSnapToAVertexXUnlessShift)
{
    for (const bool shift : { false, true }) {
        Harness h;
        h.start(kSquare, 0);
        ASSERT_NE(h.tool(), nullptr);
        const double nearX = 80.0 + 0.4 * h.tool()->pickReach();
        h.drag({ 50, 0 }, { nearX, 0 }, shift ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_NE(h.tool(), nullptr);
        const double expected = shift ? h.worldAt({ nearX, 0 }).x : 80.0;
        EXPECT_NEAR(h.tool()->bump().start.x, expected, kTol) << (shift ? "with" : "without") << " Shift";
        EXPECT_NEAR(h.tool()->bump().start.y, 0.0, kTol);
        if (!shift) {
            EXPECT_FALSE(h.tool()->guides().guides().empty()) << "the snap shows its guide";
        }
    }
}

TEST(BumpTool, AnEndSnapsToACrossingLine)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    // No right-click yet: the start is the end that moves.
    EXPECT_TRUE(h.tool()->snapEndToLine({ { 120, -100 }, { 130, 100 } }));
    EXPECT_TRUE(isBump(*h.tool(), { 125, 0 }, { 150, 0 }, -50.0));
    // Parallel, or crossing beyond the bump's other end: nothing moves.
    EXPECT_FALSE(h.tool()->snapEndToLine({ { 0, 10 }, { 100, 10 } }));
    EXPECT_FALSE(h.tool()->snapEndToLine({ { 170, -10 }, { 170, 10 } }));
    EXPECT_TRUE(isBump(*h.tool(), { 125, 0 }, { 150, 0 }, -50.0));
}

TEST(BumpTool, CommitReplacesTheLineInOneStepAndAsksForTheNextLine)
{
    Harness h;
    h.start(kSquare, 1);
    ASSERT_NE(h.tool(), nullptr);
    const Tqn::SketchContour before = *h.sketch().contours[kSquare];
    const Tqn::VariantCurve2D arc = h.tool()->bump();
    const size_t steps = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    ASSERT_EQ(h.steps(), steps + 1);
    h.expectEarlierEntriesUnchanged();
    const Tqn::SketchContour& after = *h.sketch().contours[kSquare];
    ASSERT_EQ(after.size(), 6u);
    EXPECT_TRUE(after.curve().isClosed());
    EXPECT_TRUE(after.curve().curve(0).sameEndpoints(before.curve().curve(0), kTol));
    EXPECT_TRUE(after.curve().curve(2).sameCurve(arc, kTol));
    EXPECT_TRUE(after.curve().curve(1).sameEndpoints(Tqn::VariantCurve2D::line({ 200, 0 }, arc.start), kTol));
    EXPECT_TRUE(after.curve().curve(3).sameEndpoints(Tqn::VariantCurve2D::line(arc.endPoint(), { 200, 200 }), kTol));
    // The pieces take the replaced side's look; the other sides keep theirs.
    const std::vector<size_t> source { 0, 1, 1, 1, 2, 3 };
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(after.displayInfo(i)) << "element " << i;
        EXPECT_EQ(after.displayInfo(i)->color, before.displayInfo(source[i])->color) << "element " << i;
        EXPECT_EQ(after.displayInfo(i)->lineWidth, before.displayInfo(source[i])->lineWidth) << "element " << i;
    }
    // The action runs again: the next line is asked for.
    settle();
    EXPECT_TRUE(h.message().contains(QLatin1String("Select the line to bump."))) << h.message().toStdString();
}

TEST(BumpTool, TheCommittedArcIsCutWhereItCrossesAnotherContour)
{
    Tqn::Sketch sketch = squareSketch();
    sketch.addContour("post", polyline({ { 120, -100 }, { 120, -10 } }, false));
    Harness h(std::nullopt, sketch);
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.key(Qt::Key_Return);
    const Tqn::CompositeCurve2D& post = h.sketch().contours.back()->curve();
    ASSERT_EQ(post.size(), 2u);
    const Tqn::CompositeCurve2D& square = h.sketch().contours[kSquare]->curve();
    // Bottom piece, the arc in two, bottom piece, then the three other sides.
    ASSERT_EQ(square.size(), 7u);
    EXPECT_TRUE(square.curve(1).isArc());
    EXPECT_TRUE(square.curve(2).isArc());
    EXPECT_NEAR(Tqn::distance(square.curve(1).endPoint(), post.curve(0).endPoint()), 0.0, 1e-6);
    EXPECT_TRUE(square.isClosed());
}

TEST(BumpTool, ABumpFromTheLineStartAddsNoEmptyPiece)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.type(kStartLabel, 0.0);
    h.type(kEndLabel, 0.0);
    h.key(Qt::Key_Return);
    const Tqn::SketchContour& after = *h.sketch().contours[kSquare];
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(after.curve().curve(0).isArc());
    EXPECT_TRUE(after.curve().isClosed());
}

TEST(BumpTool, WithoutOneSelectedLineTheUserPicksOne)
{
    Harness h;
    h.editor.widget->clearSelection();
    h.editor.widget->action("actionBumpLine")->trigger();
    settle();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_TRUE(h.message().contains(QLatin1String("Select the line to bump."))) << h.message().toStdString();
}

TEST(BumpTool, EscapeLeavesWithoutAStep)
{
    Harness h;
    h.start(kSquare, 2);
    ASSERT_NE(h.tool(), nullptr);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

} // namespace bump_tool_test
} // namespace

// The Split tool started through its action as the editor's host wires it: the split point
// typed from either end, clamped, dragged, refused at the ends; the rebuilt contour against
// the kernel's split of the same element; the selection following the elements; the next
// element asked for after each split. After every gesture each earlier history entry still
// stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/draw/tools/SplitElementState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace split_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::SplitElementState;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

constexpr double kTol = 1e-9;

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// The fixture with one more contour whose joints have a gap between elements 1 and 2:
// (0,500)-(10,500)-(20,500), gap, (30,500)-(40,500)-(50,500).
Tqn::Sketch sketchWithGap()
{
    Tqn::Sketch s = fixtureSketch();
    Tqn::CompositeCurve2D chain;
    chain.append(VariantCurve2D::line({ 0, 500 }, { 10, 500 }));
    chain.append(VariantCurve2D::line({ 10, 500 }, { 20, 500 }));
    chain.append(VariantCurve2D::line({ 30, 500 }, { 40, 500 }));
    chain.append(VariantCurve2D::line({ 40, 500 }, { 50, 500 }));
    s.addContour("gap", chain);
    return s;
}

struct Harness : ToolHarness {
    explicit Harness(Tqn::Sketch sketch = sketchWithGap())
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
    }

    // Selects the one element and triggers the Split action, as the tool bar does.
    void start(int32_t contour, int32_t element)
    {
        selectElements({ { contour, element } });
        ToolHarness::start("actionSplitLine");
    }

    // A press and release without a move before it.
    void click(Point2D world)
    {
        driver.click(world);
        settle();
    }

    SplitElementState* tool() const { return state<SplitElementState>(); }
    const Tqn::SketchContour& contour(int32_t c) const { return *sketch().contours[static_cast<size_t>(c)]; }
};

bool sameCurve(const VariantCurve2D& a, const VariantCurve2D& b)
{
    return Tqn::distance(a.start, b.start) <= kTol && Tqn::distance(a.second, b.second) <= kTol
        && (a.isLine() == b.isLine()) && (a.isLine() || std::fabs(a.sweep - b.sweep) <= kTol);
}

// The contour's elements, each either an original element (its index) or a part (-1 first,
// -2 second) of the kernel's split of the original element at the length.
::testing::AssertionResult elementsAre(const Tqn::SketchContour& got, const Tqn::SketchContour& original,
    int32_t element, double length, const std::vector<int32_t>& expected)
{
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << got.size() << " elements, expected " << expected.size();
    const VariantCurve2D& split = original.curve().curve(static_cast<size_t>(element));
    const auto [first, second] = split.split(length);
    for (size_t k = 0; k < expected.size(); ++k) {
        const int32_t e = expected[k];
        const VariantCurve2D& want
            = e == -1 ? first : (e == -2 ? second : original.curve().curve(static_cast<size_t>(e)));
        if (!sameCurve(got.curve().curve(k), want))
            return ::testing::AssertionFailure() << "element " << k << " differs";
        const size_t from = e < 0 ? static_cast<size_t>(element) : static_cast<size_t>(e);
        if (got.displayInfo(k) != original.displayInfo(from))
            return ::testing::AssertionFailure() << "element " << k << " lost its display record";
    }
    return ::testing::AssertionSuccess();
}

constexpr int32_t kCorner = 0;
constexpr int32_t kSquare = 1;
constexpr int32_t kArc = 2;
constexpr int32_t kGap = 3;

struct SplitCase {
    const char* name;
    int32_t contour;
    int32_t element;
    // The label typed into (0 from the start, 1 from the end), or -1 for none.
    int label;
    double typed;
    // The split length the tool then shows, and the elements after the confirmation (empty:
    // nothing committed).
    double expectedLength;
    std::vector<int32_t> expected;
};

class SplitTool : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitTool, SplitsAsTypedInOneStep)
{
    const SplitCase& row = GetParam();
    Harness h;
    const Tqn::SketchContour original = h.contour(row.contour);
    h.start(row.contour, row.element);
    ASSERT_NE(h.tool(), nullptr) << "the action started no split tool";
    // It starts in the middle, with the selection cleared.
    EXPECT_NEAR(h.tool()->splitLength(), h.tool()->length() / 2.0, kTol);
    EXPECT_FALSE(h.editor.widget->hasSelection());
    if (row.label >= 0) {
        const auto& labels = h.tool()->dimensionLabels().dimensions();
        ASSERT_EQ(labels.size(), 2u);
        labels[static_cast<size_t>(row.label)]->apply(row.typed);
    }
    EXPECT_NEAR(h.tool()->splitLength(), row.expectedLength, kTol);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + (row.expected.empty() ? 0u : 1u));
    h.expectEarlierEntriesUnchanged();
    if (row.expected.empty()) {
        std::vector<int32_t> unchanged;
        for (int32_t k = 0; k < static_cast<int32_t>(original.size()); ++k)
            unchanged.push_back(k);
        EXPECT_TRUE(elementsAre(h.contour(row.contour), original, row.element, 0.0, unchanged));
    }
    else
        EXPECT_TRUE(elementsAre(h.contour(row.contour), original, row.element, row.expectedLength, row.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitTool,
    ::testing::Values(SplitCase { "LineInTheMiddle", kCorner, 0, -1, 0.0, 50.0, { -1, -2, 1 } },
        SplitCase { "TypedFromTheEnd", kCorner, 0, 1, 30.0, 70.0, { -1, -2, 1 } },
        SplitCase { "TypedFromTheStartOnTheLastElement", kCorner, 1, 0, 20.0, 20.0, { 0, -1, -2 } },
        SplitCase { "BeyondTheEndIsClampedAndSplitsNothing", kCorner, 0, 0, 130.0, 100.0, {} },
        SplitCase { "BelowZeroIsClampedAndSplitsNothing", kCorner, 0, 1, 130.0, 0.0, {} },
        SplitCase { "WithinTheToleranceOfTheStartSplitsNothing", kCorner, 0, 0, 0.0009, 0.0009, {} },
        SplitCase { "WithinTheToleranceOfTheEndSplitsNothing", kCorner, 0, 1, 0.0009, 100.0 - 0.0009, {} },
        SplitCase { "JustBeyondTheToleranceSplits", kCorner, 0, 0, 0.0011, 0.0011, { -1, -2, 1 } },
        SplitCase { "ClosedContourFirstElement", kSquare, 0, 0, 25.0, 25.0, { -1, -2, 1, 2, 3 } },
        SplitCase { "ClosedContourStartsAfterTheElement", kSquare, 2, 0, 25.0, 25.0, { 3, 0, 1, -1, -2 } },
        SplitCase { "ArcTypedArcLength", kArc, 0, 0, 25.0 * std::numbers::pi, 25.0 * std::numbers::pi, { -1, -2 } },
        SplitCase { "ArcTypedFromTheEnd", kArc, 0, 1, 10.0, 50.0 * std::numbers::pi - 10.0, { -1, -2 } },
        // The chains cut off by the gap are all kept: the split element's chain first.
        SplitCase { "GapKeepsEveryChain", kGap, 3, 0, 4.0, 4.0, { 2, -1, -2, 0, 1 } },
        SplitCase { "GapBeforeTheElement", kGap, 2, 0, 4.0, 4.0, { -1, -2, 3, 0, 1 } },
        SplitCase { "GapFirstElement", kGap, 0, 0, 4.0, 4.0, { -1, -2, 1, 2, 3 } }),
    [](const ::testing::TestParamInfo<SplitCase>& row) { return std::string(row.param.name); });

TEST(SplitTool, ArcPartsKeepTheCentreAndTheSense)
{
    Harness h;
    h.start(kArc, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.tool()->dimensionLabels().dimensions()[0]->apply(25.0 * std::numbers::pi);
    h.key(Qt::Key_Return);
    const Tqn::SketchContour& c = h.contour(kArc);
    ASSERT_EQ(c.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(Tqn::distance(c.curve().curve(k).centre(), Point2D { 450, 0 }), 0.0, kTol);
        EXPECT_NEAR(c.curve().curve(k).sweep, -std::numbers::pi / 2.0, kTol);
    }
    EXPECT_NEAR(Tqn::distance(c.curve().curve(0).endPoint(), Point2D { 450, 50 }), 0.0, 1e-9);
    EXPECT_NEAR(Tqn::distance(c.curve().curve(1).start, Point2D { 450, 50 }), 0.0, 1e-9);
}

TEST(SplitTool, DragWithShiftFollowsTheProjection)
{
    Harness h;
    h.start(kCorner, 0);
    ASSERT_NE(h.tool(), nullptr);
    const QPoint a = h.driver.toWidget({ 50, 0 });
    const QPoint b = h.driver.toWidget({ 20, 8 });
    h.driver.pressAt(a, Qt::LeftButton, Qt::ShiftModifier);
    for (int i = 1; i <= 8; ++i)
        h.driver.moveTo(a + (b - a) * i / 8, Qt::ShiftModifier);
    h.driver.releaseAt(b, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_NE(h.tool(), nullptr);
    const Point2D end = h.editor.widget->canvas()->toWorld(QPointF(b));
    EXPECT_NEAR(h.tool()->splitLength(), end.x, kTol);
    // A press away from the split point confirms.
    h.record();
    const size_t before = h.steps();
    h.click({ 50, 300 });
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_NEAR(h.contour(kCorner).curve().curve(0).endPoint().x, end.x, kTol);
}

TEST(SplitTool, SnapToAParallelLineKeepsTheSplitPoint)
{
    Harness h;
    h.start(kCorner, 0);
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_FALSE(h.tool()->snapToLine({ { 0, 10 }, { 100, 10 } }));
    EXPECT_NEAR(h.tool()->splitLength(), 50.0, kTol);
    EXPECT_TRUE(h.tool()->snapToLine({ { 30, -10 }, { 30, 10 } }));
    EXPECT_NEAR(h.tool()->splitLength(), 30.0, kTol);
}

TEST(SplitTool, TheElementSelectionFollows)
{
    Harness h;
    h.start(kSquare, 2);
    ASSERT_NE(h.tool(), nullptr);
    // Elements 0 and 2 selected while the tool runs: 0 moves to index 1, 2 becomes its parts.
    Tqn::NestedSelection<2>& selection = h.editor.widget->contourSelection();
    selection.setSubSelected(kSquare, 0, true);
    selection.setSubSelected(kSquare, 2, true);
    h.editor.widget->onSelectionChanged();
    // Checked before the queued restart runs (it asks for a new element and clears).
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Return);
    ASSERT_EQ(h.contour(kSquare).size(), 5u);
    const std::vector<bool> expected { false, true, false, true, true };
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(h.editor.widget->contourSelection().getPart(kSquare, static_cast<int32_t>(k)), expected[k]) << k;
    EXPECT_FALSE(h.editor.widget->contourSelection().getPart(kCorner, 0));
}

TEST(SplitTool, AsksForTheNextElementAfterASplit)
{
    Harness h;
    h.start(kCorner, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.key(Qt::Key_Return);
    // The queued action finds nothing selected and hands the canvas to the picker.
    auto* picker = dynamic_cast<DrawingModule::SelectState*>(&h.editor.widget->canvas()->state());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->remaining(), 1);
    // Picking the square's bottom side starts the tool on it.
    h.click({ 250, 0 });
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_TRUE(h.tool()->isElementExcluded(kSquare, 0));
    EXPECT_NEAR(h.tool()->splitLength(), 50.0, kTol);
}

// Whether the editor is still there when the queued restart would run, and how often the
// Split action must then have fired again.
struct QueuedRestartCase {
    const char* name;
    bool editorGoes;
    int restarts;
};

class QueuedRestart : public ::testing::TestWithParam<QueuedRestartCase> { };

TEST_P(QueuedRestart, RunsOnlyWhileTheWidgetLives)
{
    const QueuedRestartCase& row = GetParam();
    auto h = std::make_unique<Harness>();
    h->start(kCorner, 0);
    ASSERT_NE(h->tool(), nullptr);
    QAction* split = h->editor.widget->action("actionSplitLine");
    ASSERT_NE(split, nullptr);
    // The witness outlives the widget, so a restart that ran at any time would be counted.
    QObject witness;
    int restarts = 0;
    bool splitGone = false;
    QObject::connect(split, &QAction::triggered, &witness, [&restarts] { ++restarts; });
    QObject::connect(split, &QObject::destroyed, &witness, [&splitGone] { splitGone = true; });
    QTest::keyClick(h->editor.widget.get(), Qt::Key_Return);
    // The restart is queued, not run.
    EXPECT_EQ(restarts, 0);
    if (row.editorGoes) {
        h.reset();
        EXPECT_TRUE(splitGone);
    }
    settle();
    EXPECT_EQ(restarts, row.restarts);
}

INSTANTIATE_TEST_SUITE_P(SplitTool, QueuedRestart,
    ::testing::Values(
        QueuedRestartCase { "EditorStays", false, 1 }, QueuedRestartCase { "DoesNotOutliveTheWidget", true, 0 }),
    [](const ::testing::TestParamInfo<QueuedRestartCase>& row) { return std::string(row.param.name); });

} // namespace split_tool_test
} // namespace

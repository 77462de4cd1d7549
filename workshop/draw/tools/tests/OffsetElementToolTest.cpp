// The Offset line/arc tool started through its action as the editor's host wires it: the
// side the copy starts on, typed distances (a collapsing arc refused and not remembered),
// dragging with and without snapping, snapping an end onto a picked line, and the commit of
// the copy as a selected contour of its own in one step. After every gesture each earlier
// history entry still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/OffsetElementState.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace offset_element_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::OffsetElementState;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

constexpr double kTol = 1e-9;
constexpr int32_t kCorner = 0;
constexpr int32_t kSquare = 1;
constexpr int32_t kArc = 2;

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

DrawingModule::DrawingModuleSettings offsetSettings()
{
    return DrawingModule::DrawingModuleSettings { QLatin1String(Workshop::Keys::Draw::kOffsetElementState) };
}

void rememberOffset(std::optional<double> value)
{
    auto settings = offsetSettings();
    if (value)
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), *value);
    else
        settings.remove(QLatin1String(Workshop::Keys::Draw::kLastOffset));
}

std::optional<double> rememberedOffset()
{
    auto settings = offsetSettings();
    const QVariant v = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset));
    if (!v.isValid())
        return std::nullopt;
    return v.toDouble();
}

struct Harness : ToolHarness {
    explicit Harness(std::optional<double> remembered = std::nullopt)
        : ToolHarness(fixtureSketch(), options(), DrawingModule::makeToolSet())
    {
        rememberOffset(remembered);
    }

    // Selects the one element and triggers the action, as the tool bar does.
    void start(int32_t contour, int32_t element)
    {
        selectElements({ { contour, element } });
        ToolHarness::start("actionOffsetElement");
    }

    void drag(Point2D from, Point2D to, Qt::KeyboardModifiers modifiers)
    {
        ToolHarness::drag(from, to, modifiers);
        settle();
    }

    OffsetElementState* tool() const { return state<OffsetElementState>(); }
    const VariantCurve2D& curve(int32_t c, int32_t e) const
    {
        return sketch().contours[static_cast<size_t>(c)]->curve().curve(static_cast<size_t>(e));
    }
};

::testing::AssertionResult isKernelOffset(const VariantCurve2D& got, const VariantCurve2D& element, double distance)
{
    const std::optional<VariantCurve2D> want = element.offset(distance);
    if (!want)
        return ::testing::AssertionFailure() << "the kernel has no offset by " << distance;
    if (got.isLine() != want->isLine() || Tqn::distance(got.start, want->start) > kTol
        || Tqn::distance(got.second, want->second) > kTol || std::fabs(got.sweep - want->sweep) > kTol)
        return ::testing::AssertionFailure() << "the copy is not the kernel's offset by " << distance;
    return ::testing::AssertionSuccess();
}

struct OffsetCase {
    const char* name;
    int32_t contour;
    int32_t element;
    std::optional<double> remembered;
    // The signed distance (left positive) the tool starts with.
    double start;
    // A typed value (none: nothing typed), the distance it gives and what is then remembered.
    std::optional<double> typed;
    double expected;
    std::optional<double> stored;
};

class OffsetElementTool : public ::testing::TestWithParam<OffsetCase> { };

TEST_P(OffsetElementTool, StartsOutwardsAndTakesTypedValues)
{
    const OffsetCase& row = GetParam();
    Harness h(row.remembered);
    h.start(row.contour, row.element);
    ASSERT_NE(h.tool(), nullptr) << "the action started no offset tool";
    const VariantCurve2D element = h.curve(row.contour, row.element);
    EXPECT_TRUE(isKernelOffset(h.tool()->offsetElement(), element, row.start));
    if (row.typed) {
        const auto& labels = h.tool()->dimensionLabels().dimensions();
        ASSERT_EQ(labels.size(), 1u);
        labels.front()->apply(*row.typed);
    }
    EXPECT_TRUE(isKernelOffset(h.tool()->offsetElement(), element, row.expected));
    EXPECT_EQ(rememberedOffset(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, OffsetElementTool,
    ::testing::Values(
        // An open contour counts as closed by the segment between its ends: the corner's left
        // is the inside of that triangle.
        OffsetCase {
            "OpenLineAwayFromItsClosingSide", kCorner, 0, std::nullopt, -100.0, std::nullopt, -100.0, std::nullopt },
        // The inside of a closed contour is on the left of its counter-clockwise lines.
        OffsetCase { "ClosedLineOutwards", kSquare, 0, std::nullopt, -100.0, std::nullopt, -100.0, std::nullopt },
        OffsetCase { "RememberedDistance", kSquare, 0, 40.0, -40.0, std::nullopt, -40.0, 40.0 },
        OffsetCase { "TypedKeepsTheSide", kSquare, 0, std::nullopt, -100.0, 25.0, -25.0, 25.0 },
        OffsetCase { "TypedNegativeCrossesOver", kCorner, 0, std::nullopt, -100.0, -30.0, 30.0, -30.0 },
        // Clockwise arc: its left is outside.
        OffsetCase { "ArcOutwards", kArc, 0, std::nullopt, 100.0, 30.0, 30.0, 30.0 },
        OffsetCase { "ArcShrunkToNothingIsRefused", kArc, 0, std::nullopt, 100.0, -50.0, 100.0, std::nullopt },
        OffsetCase { "ArcShrunkBelowZeroIsRefused", kArc, 0, std::nullopt, 100.0, -80.0, 100.0, std::nullopt },
        OffsetCase { "ArcShrunk", kArc, 0, std::nullopt, 100.0, -49.0, -49.0, -49.0 },
        // An arc cannot shrink by a remembered inward distance: the tool starts outwards.
        OffsetCase { "ArcFallsBackToTheOtherSide", kArc, 0, -70.0, 70.0, std::nullopt, 70.0, -70.0 }),
    [](const ::testing::TestParamInfo<OffsetCase>& row) { return std::string(row.param.name); });

TEST(OffsetElementTool, CommitAddsTheCopySelectedInOneStep)
{
    Harness h;
    h.start(kCorner, 0);
    ASSERT_NE(h.tool(), nullptr);
    const VariantCurve2D element = h.curve(kCorner, 0);
    const size_t contours = h.sketch().contours.size();
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().contours.size(), contours + 1);
    const Tqn::SketchContour& added = *h.sketch().contours.back();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.name(), h.sketch().contours[kCorner]->name());
    EXPECT_TRUE(isKernelOffset(added.curve().curve(0), element, -100.0));
    // The element itself is unchanged, and stays selected beside the new contour.
    EXPECT_TRUE(isKernelOffset(h.curve(kCorner, 0), element, 0.0));
    const auto& selection = h.editor.widget->contourSelection();
    EXPECT_TRUE(selection.getPart(kCorner, 0));
    EXPECT_TRUE(selection.getPart(static_cast<int32_t>(contours), 0));
}

TEST(OffsetElementTool, ZeroDistanceCommitsNothing)
{
    Harness h;
    h.start(kArc, 0);
    ASSERT_NE(h.tool(), nullptr);
    h.tool()->dimensionLabels().dimensions().front()->apply(0.0);
    const size_t contours = h.sketch().contours.size();
    const size_t before = h.steps();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    EXPECT_EQ(h.sketch().contours.size(), contours);
}

TEST(OffsetElementTool, DragSnapsToTheHeightOfAVertexUnlessShift)
{
    // The copy of the bottom line (0,0)-(100,0), at first below it, dragged near the height
    // of (100,50).
    const double reach = 7.5;
    for (const bool shift : { false, true }) {
        Harness h;
        h.start(kCorner, 0);
        ASSERT_NE(h.tool(), nullptr);
        const double scale = DrawingModule::viewScale(h.editor.widget->canvas()->transform());
        const Point2D target { 50.0, 50.0 + 0.5 * reach / scale };
        h.drag({ 50.0, -100.0 }, target, shift ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_NE(h.tool(), nullptr);
        const Point2D end = h.editor.widget->canvas()->toWorld(QPointF(h.driver.toWidget(target)));
        const double expected = shift ? end.y : 50.0;
        EXPECT_NEAR(h.tool()->offsetElement().start.y, expected, kTol) << (shift ? "with" : "without") << " Shift";
        EXPECT_NEAR(h.tool()->offsetElement().start.x, 0.0, kTol);
    }
}

TEST(OffsetElementTool, DraggingAnArcInwardsKeepsTheLastValidCopy)
{
    Harness h;
    h.start(kArc, 0);
    ASSERT_NE(h.tool(), nullptr);
    // From the copy's top (radius 150) to the centre, with Shift so nothing snaps.
    h.drag({ 450.0, 150.0 }, { 450.0, 0.0 }, Qt::ShiftModifier);
    ASSERT_NE(h.tool(), nullptr);
    const VariantCurve2D& copy = h.tool()->offsetElement();
    EXPECT_GT(copy.radius(), 0.001);
    EXPECT_LT(copy.radius(), 50.0);
    EXPECT_NEAR(Tqn::distance(copy.centre(), Point2D { 450.0, 0.0 }), 0.0, kTol);
}

TEST(OffsetElementTool, SnapToALineMovesTheNearerEnd)
{
    Harness h;
    h.start(kCorner, 0);
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_TRUE(h.tool()->snapToLine({ { -10.0, 30.0 }, { 10.0, 40.0 } }));
    // The line through the start along the normal, x = 0, meets it at y = 35.
    EXPECT_TRUE(isKernelOffset(h.tool()->offsetElement(), h.curve(kCorner, 0), 35.0));
    // A line along the offset direction is parallel: nothing changes.
    EXPECT_FALSE(h.tool()->snapToLine({ { 5.0, 0.0 }, { 5.0, 10.0 } }));
    EXPECT_TRUE(isKernelOffset(h.tool()->offsetElement(), h.curve(kCorner, 0), 35.0));
}

TEST(OffsetElementTool, EscapeLeavesWithoutAStep)
{
    Harness h;
    h.start(kSquare, 0);
    ASSERT_NE(h.tool(), nullptr);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

} // namespace offset_element_tool_test
} // namespace

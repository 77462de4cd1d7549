// The two Offset contour tools started through their actions as the editor's host wires
// them: the side the preview starts on for closed chains of either sense and open chains, the
// preview compared with the kernel's chain offset in both corner modes, typed and dragged
// distances, an inward offset too large for the figure, the refused selections, and the commit
// of the offset as the one selected contour, cut where it crosses others, in one step. After
// every gesture each earlier history entry still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sketch/Offset.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/OffsetContourState.h"
#include "workshop/draw/tools/OffsetElementState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace offset_contour_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::OffsetContourState;
using Tqn::CompositeCurve2D;
using Tqn::Point2D;

constexpr double kTol = 1e-9;
// Contour 0: open corner (0,0)-(100,0)-(100,50). Contour 1: counter-clockwise square
// 300..400 x 0..100. Contour 2: clockwise square 700..800 x 0..100. Contour 3: a vertical line
// at x = 150 from y = -150 to -50, which the corner's outward offset crosses. Contour 4: an
// open chain that crosses itself. Contour 5: a line far away, touching nothing.
constexpr int32_t kCorner = 0;
constexpr int32_t kSquare = 1;
constexpr int32_t kClockwise = 2;
constexpr int32_t kCrossing = 3;
constexpr int32_t kBowtie = 4;
constexpr int32_t kLonely = 5;

Tqn::Sketch offsetSketch()
{
    Tqn::Sketch sketch;
    sketch.addContour("corner", polyline({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, false));
    sketch.addContour("square", polyline({ { 300, 0 }, { 400, 0 }, { 400, 100 }, { 300, 100 } }, true));
    sketch.addContour("clockwise", polyline({ { 700, 0 }, { 700, 100 }, { 800, 100 }, { 800, 0 } }, true));
    sketch.addContour("cross", polyline({ { 150, -150 }, { 150, -50 } }, false));
    sketch.addContour("bowtie", polyline({ { 0, 300 }, { 100, 400 }, { 100, 300 }, { 0, 400 } }, false));
    sketch.addContour("lonely", polyline({ { 1000, 300 }, { 1100, 300 } }, false));
    return sketch;
}

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

DrawingModule::DrawingModuleSettings contourSettings()
{
    return DrawingModule::DrawingModuleSettings { QLatin1String(Workshop::Keys::Draw::kOffsetContourState) };
}

void rememberOffset(std::optional<double> value)
{
    auto settings = contourSettings();
    if (value)
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffsetContour), *value);
    else
        settings.remove(QLatin1String(Workshop::Keys::Draw::kLastOffsetContour));
}

std::optional<double> rememberedOffset()
{
    auto settings = contourSettings();
    const QVariant v = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffsetContour));
    if (!v.isValid())
        return std::nullopt;
    return v.toDouble();
}

struct Harness : ToolHarness {
    explicit Harness(std::optional<double> remembered = std::nullopt)
        : ToolHarness(offsetSketch(), options(), DrawingModule::makeToolSet())
    {
        rememberOffset(remembered);
    }

    // Selects the elements and triggers the corner mode's action, as the tool bar does.
    void start(const std::vector<std::pair<int32_t, int32_t>>& elements, bool introduceArcs)
    {
        selectElements(elements);
        ToolHarness::start(introduceArcs ? "actionOffsetArcsIntroduction" : "actionOffsetPreserveAngles");
    }

    void startContour(int32_t contour, bool introduceArcs)
    {
        std::vector<std::pair<int32_t, int32_t>> all;
        for (size_t e = 0; e < sketch().contours[static_cast<size_t>(contour)]->size(); ++e)
            all.emplace_back(contour, static_cast<int32_t>(e));
        start(all, introduceArcs);
    }

    void drag(Point2D from, Point2D to)
    {
        ToolHarness::drag(from, to);
        settle();
    }

    Point2D worldAt(Point2D p) const { return landed(p); }
    OffsetContourState* tool() const { return state<OffsetContourState>(); }
    const CompositeCurve2D& chain(int32_t c) const { return sketch().contours[static_cast<size_t>(c)]->curve(); }
};

::testing::AssertionResult sameChain(const CompositeCurve2D& got, const CompositeCurve2D& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " curves where the kernel has " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        const Tqn::VariantCurve2D& a = got.curve(i);
        const Tqn::VariantCurve2D& b = want.curve(i);
        if (a.isLine() != b.isLine() || Tqn::distance(a.start, b.start) > kTol
            || Tqn::distance(a.second, b.second) > kTol || (a.isArc() && std::fabs(a.sweep - b.sweep) > kTol))
            return ::testing::AssertionFailure() << "curve " << i << " differs from the kernel's";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isKernelOffset(const OffsetContourState& tool, double distance)
{
    const CompositeCurve2D want = Tqn::offsetChain(tool.baseChain(), distance, tool.introduceArcs());
    if (want.isEmpty())
        return ::testing::AssertionFailure() << "the kernel has no offset by " << distance;
    if (std::fabs(tool.distance() - distance) > kTol)
        return ::testing::AssertionFailure() << "distance " << tool.distance() << ", expected " << distance;
    return sameChain(tool.offsetContour(), want);
}

struct StartCase {
    const char* name;
    int32_t contour;
    bool introduceArcs;
    std::optional<double> remembered;
    // The signed distance (left positive) the tool starts with.
    double start;
};

class OffsetContourStart : public ::testing::TestWithParam<StartCase> { };

TEST_P(OffsetContourStart, StartsOutwardsAsTheKernelOffsets)
{
    const StartCase& row = GetParam();
    Harness h(row.remembered);
    h.startContour(row.contour, row.introduceArcs);
    ASSERT_NE(h.tool(), nullptr) << "the action started no offset contour tool";
    EXPECT_TRUE(sameChain(h.tool()->baseChain(), h.chain(row.contour)));
    EXPECT_EQ(h.tool()->introduceArcs(), row.introduceArcs);
    EXPECT_TRUE(isKernelOffset(*h.tool(), row.start));
    // Starting stores nothing.
    EXPECT_EQ(rememberedOffset(), row.remembered);
}

INSTANTIATE_TEST_SUITE_P(Rows, OffsetContourStart,
    ::testing::Values(
        // Counter-clockwise: the inside is on the left, so outwards is negative.
        StartCase { "CounterClockwiseSharp", kSquare, false, std::nullopt, -100.0 },
        StartCase { "CounterClockwiseRound", kSquare, true, std::nullopt, -100.0 },
        StartCase { "ClockwiseSharp", kClockwise, false, std::nullopt, 100.0 },
        StartCase { "ClockwiseRound", kClockwise, true, std::nullopt, 100.0 },
        // The open corner closed by its end-to-start line has its inside on the left.
        StartCase { "OpenChainSharp", kCorner, false, std::nullopt, -100.0 },
        StartCase { "OpenChainRound", kCorner, true, std::nullopt, -100.0 },
        StartCase { "RememberedDistance", kSquare, true, 30.0, -30.0 },
        // Inwards by 70 leaves nothing of a 100-wide square: the other side is taken.
        StartCase { "RememberedInwardTooFarFallsBack", kSquare, false, -70.0, -70.0 }),
    [](const ::testing::TestParamInfo<StartCase>& row) { return std::string(row.param.name); });

struct TypedCase {
    const char* name;
    int32_t contour;
    double typed;
    double expected;
    std::optional<double> stored;
};

class OffsetContourTyped : public ::testing::TestWithParam<TypedCase> { };

TEST_P(OffsetContourTyped, TypedValuesKeepTheSideAndOnlyAcceptedOnesAreStored)
{
    const TypedCase& row = GetParam();
    Harness h;
    h.startContour(row.contour, false);
    ASSERT_NE(h.tool(), nullptr);
    const auto& labels = h.tool()->dimensionLabels().dimensions();
    ASSERT_EQ(labels.size(), 1u);
    labels.front()->apply(row.typed);
    if (std::isnan(row.expected)) {
        EXPECT_TRUE(h.tool()->offsetContour().isEmpty()) << "a failed value leaves no preview";
    }
    else {
        EXPECT_TRUE(isKernelOffset(*h.tool(), row.expected));
    }
    EXPECT_EQ(rememberedOffset(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, OffsetContourTyped,
    ::testing::Values(TypedCase { "MagnitudeKeepsTheNegativeSide", kSquare, 50.0, -50.0, 50.0 },
        TypedCase { "NegativeCrossesOver", kSquare, -30.0, 30.0, -30.0 },
        TypedCase { "ClockwiseKeepsThePositiveSide", kClockwise, 20.0, 20.0, 20.0 },
        TypedCase { "OpenChainInwards", kCorner, -10.0, 10.0, -10.0 },
        TypedCase { "TinyValueIgnored", kSquare, 0.0005, -100.0, std::nullopt },
        TypedCase { "InwardTooFarLeavesNoPreviewAndIsNotStored", kSquare, -60.0, std::nan(""), std::nullopt }),
    [](const ::testing::TestParamInfo<TypedCase>& row) { return std::string(row.param.name); });

TEST(OffsetContourTool, DragSetsTheDistanceOfThePointerFromTheChain)
{
    Harness h;
    h.startContour(kCorner, true);
    ASSERT_NE(h.tool(), nullptr);
    // From the preview under the first line to a point 40 below it.
    h.drag({ 50.0, -100.0 }, { 50.0, -40.0 });
    ASSERT_NE(h.tool(), nullptr);
    const Point2D end = h.worldAt({ 50.0, -40.0 });
    EXPECT_TRUE(isKernelOffset(*h.tool(), end.y));
    EXPECT_NEAR(h.tool()->gripStation(), end.x, 1e-6);
    // A drag stores nothing.
    EXPECT_EQ(rememberedOffset(), std::nullopt);
    // On the chain itself nothing changes.
    const double before = h.tool()->distance();
    h.tool()->dragTo({ 50.0, 0.0005 }, Qt::NoModifier);
    EXPECT_TRUE(isKernelOffset(*h.tool(), before));
}

TEST(OffsetContourTool, InwardsBeyondHalfTheWidthLeavesNothingToCommit)
{
    Harness h;
    h.startContour(kSquare, false);
    ASSERT_NE(h.tool(), nullptr);
    // The centre is half the width from every side: nothing is left of the square.
    h.tool()->dragTo({ 350.0, 50.0 }, Qt::NoModifier);
    EXPECT_TRUE(h.tool()->offsetContour().isEmpty());
    // Without a preview a press anywhere may start a drag.
    QCursor cursor;
    EXPECT_TRUE(h.tool()->hitTest({ 900.0, 900.0 }, cursor));
    const size_t before = h.steps();
    const size_t contours = h.sketch().contours.size();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    EXPECT_EQ(h.sketch().contours.size(), contours);
    // Back inside the range the preview returns.
    h.startContour(kSquare, false);
    ASSERT_NE(h.tool(), nullptr);
    h.tool()->dragTo({ 350.0, 50.0 }, Qt::NoModifier);
    h.tool()->dragTo({ 350.0, 30.0 }, Qt::NoModifier);
    EXPECT_TRUE(isKernelOffset(*h.tool(), 30.0));
}

TEST(OffsetContourTool, CommitAddsTheOffsetAsTheOnlySelectionCutWhereItCrosses)
{
    for (const bool arcs : { false, true }) {
        Harness h;
        h.startContour(kCorner, arcs);
        ASSERT_NE(h.tool(), nullptr);
        const CompositeCurve2D base = h.chain(kCorner);
        const CompositeCurve2D offset = h.tool()->offsetContour();
        const size_t contours = h.sketch().contours.size();
        const size_t before = h.steps();
        h.record();
        h.key(Qt::Key_Return);
        EXPECT_EQ(h.tool(), nullptr);
        ASSERT_EQ(h.steps(), before + 1);
        h.expectEarlierEntriesUnchanged();
        ASSERT_EQ(h.sketch().contours.size(), contours + 1);
        // The chain is unchanged; the crossing line is cut where the offset's bottom crosses.
        EXPECT_TRUE(sameChain(h.chain(kCorner), base));
        const CompositeCurve2D& cross = h.chain(kCrossing);
        ASSERT_EQ(cross.size(), 2u);
        // Under the sharp corner the bottom runs on to x = 200; the round corner bends up
        // about (100, 0) first.
        const double y = arcs ? -std::sqrt(100.0 * 100.0 - 50.0 * 50.0) : -100.0;
        EXPECT_NEAR(Tqn::distance(cross.curve(0).endPoint(), { 150.0, y }), 0.0, 1e-6);
        const Tqn::SketchContour& added = *h.sketch().contours.back();
        EXPECT_EQ(added.name(), "corner");
        // The offset, its continuing pieces joined and cut at x = 150, is otherwise the
        // kernel's.
        const Tqn::SketchContour made(std::string(), offset, nullptr);
        const std::optional<Tqn::SketchContour> joined = made.simplify([](int32_t) { return true; });
        EXPECT_EQ(added.size(), (joined ? joined->size() : made.size()) + 1);
        EXPECT_NEAR(Tqn::distance(added.curve().vertex(0), offset.vertex(0)), 0.0, kTol);
        EXPECT_NEAR(Tqn::distance(added.curve().vertex(added.size()), offset.vertex(offset.size())), 0.0, kTol);
        EXPECT_NEAR(added.curve().totalLength(), offset.totalLength(), 1e-6);
        const auto& selection = h.editor.widget->contourSelection();
        const auto last = static_cast<int32_t>(contours);
        for (size_t e = 0; e < added.size(); ++e)
            EXPECT_TRUE(selection.getPart(last, static_cast<int32_t>(e)));
        for (int32_t c = 0; c < last; ++c)
            for (size_t e = 0; e < h.chain(c).size(); ++e)
                EXPECT_FALSE(selection.getPart(c, static_cast<int32_t>(e))) << "contour " << c;
        // The next history entry is the new one; every entry before it still stores the same.
        h.record();
        h.startContour(kSquare, arcs);
        h.key(Qt::Key_Return);
        h.expectEarlierEntriesUnchanged();
    }
}

TEST(OffsetContourTool, PartOfAClosedContourAcrossItsStartIsOneChain)
{
    Harness h;
    // The last and first sides of the square: (300,100)-(300,0)-(400,0).
    h.start({ { kSquare, 3 }, { kSquare, 0 } }, false);
    ASSERT_NE(h.tool(), nullptr);
    const CompositeCurve2D& base = h.tool()->baseChain();
    ASSERT_EQ(base.size(), 2u);
    EXPECT_NEAR(Tqn::distance(base.vertex(0), { 300.0, 100.0 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(base.vertex(2), { 400.0, 0.0 }), 0.0, kTol);
}

TEST(OffsetContourTool, SelectionsThatAreNotOneCleanChainAreRefused)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> elements;
        const char* message;
    };
    const std::vector<Row> rows {
        { "TwoChains", { { kCorner, 0 }, { kLonely, 0 } }, "The selection must be continuous." },
        { "Gap", { { kSquare, 0 }, { kSquare, 2 } }, "The selection must be continuous." },
        { "CrossesItself", { { kBowtie, 0 }, { kBowtie, 1 }, { kBowtie, 2 } },
            "The selection cannot intersect itself." },
    };
    for (const Row& row : rows) {
        Harness h;
        const size_t before = h.steps();
        h.start(row.elements, true);
        EXPECT_EQ(h.tool(), nullptr) << row.name;
        EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&h.editor.widget->canvas()->state()), nullptr) << row.name;
        EXPECT_TRUE(h.message().contains(QLatin1String(row.message))) << row.name << ": " << h.message().toStdString();
        EXPECT_EQ(h.steps(), before);
    }
}

TEST(OffsetContourTool, NoSelectionOrOneElementRunsTheElementTool)
{
    Harness h;
    h.start({ { kSquare, 1 } }, false);
    EXPECT_NE(dynamic_cast<DrawingModule::OffsetElementState*>(&h.editor.widget->canvas()->state()), nullptr);
    h.key(Qt::Key_Escape);
    h.start({}, true);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(dynamic_cast<DrawingModule::OffsetContourState*>(&h.editor.widget->canvas()->state()), nullptr);
}

TEST(OffsetContourTool, EscapeLeavesWithoutAStep)
{
    Harness h;
    h.startContour(kClockwise, true);
    ASSERT_NE(h.tool(), nullptr);
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Escape);
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    h.expectEarlierEntriesUnchanged();
}

} // namespace offset_contour_tool_test
} // namespace

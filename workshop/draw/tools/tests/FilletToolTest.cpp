// The Fillet tool started through its action as the editor's host wires it, on two lines,
// a line and an arc, and two arcs: the committed arc meets both kept pieces tangentially, is
// the kernel's fillet for the same curves and the same radius or tangent point, and the
// remembered radius and the queued request for the next pair behave. After every gesture
// each earlier history entry still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sketch/Fillet2D.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/FilletState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace fillet_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::FilletState;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

constexpr double kTol = 1e-7;

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Contour 0 "lines": (0,0)-(100,0)-(100,100). Contour 1 "line and arc": the line
// (0,300)-(200,300) and the clockwise quarter about (300,300) from (200,300) to (300,400).
// Contours 2 and 3 "arcs": clockwise quarters about (600,600) from (500,600) to (600,700)
// and about (700,700) from (600,700) to (700,800).
Tqn::Sketch filletSketch()
{
    Tqn::Sketch s;
    s.addContour("lines", polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, false));
    Tqn::CompositeCurve2D mixed;
    mixed.append(VariantCurve2D::line({ 0, 300 }, { 200, 300 }));
    mixed.append(VariantCurve2D::arc({ 200, 300 }, { 300, 300 }, -std::numbers::pi / 2.0));
    s.addContour("line and arc", mixed);
    Tqn::CompositeCurve2D a;
    a.append(VariantCurve2D::arc({ 500, 600 }, { 600, 600 }, -std::numbers::pi / 2.0));
    s.addContour("arcs", a);
    Tqn::CompositeCurve2D b;
    b.append(VariantCurve2D::arc({ 600, 700 }, { 700, 700 }, -std::numbers::pi / 2.0));
    s.addContour("arcs", b);
    return s;
}

void forgetRadius()
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kFilletState) };
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastRadius));
}

struct Harness : ToolHarness {
    Harness()
        : ToolHarness(filletSketch(), options(), DrawingModule::makeToolSet())
    {
    }

    // Selects the two elements and triggers the Fillet action, as the tool bar does.
    void start(std::pair<int32_t, int32_t> first, std::pair<int32_t, int32_t> second)
    {
        selectElements({ first, second });
        ToolHarness::start("actionFilletLines");
    }

    VariantCurve2D curve(std::pair<int32_t, int32_t> at) const
    {
        return sketch().contours[static_cast<size_t>(at.first)]->curve().curve(static_cast<size_t>(at.second));
    }

    FilletState* tool() const { return state<FilletState>(); }
};

bool near(Point2D a, Point2D b)
{
    return Tqn::distance(a, b) <= kTol;
}

// The committed fillet arc (the arc of the kernel's centre and radius) meets the elements
// before and after it in its contour end to end and tangentially.
::testing::AssertionResult tangentArcIn(const Tqn::Sketch& s, const VariantCurve2D& expected)
{
    for (const auto& contour : s.contours) {
        const auto& curves = contour->curve().curves();
        for (size_t k = 0; k < curves.size(); ++k) {
            const VariantCurve2D& c = curves[k];
            if (!c.isArc() || !near(c.centre(), expected.centre()) || std::fabs(c.radius() - expected.radius()) > kTol
                || std::fabs(std::fabs(c.sweep) - std::fabs(expected.sweep)) > kTol)
                continue;
            if (k == 0 || k + 1 == curves.size())
                return ::testing::AssertionFailure() << "the arc has no neighbour on one side";
            const VariantCurve2D& before = curves[k - 1];
            const VariantCurve2D& after = curves[k + 1];
            if (!near(before.endPoint(), c.start) || !near(c.endPoint(), after.start))
                return ::testing::AssertionFailure() << "the arc does not meet its neighbours";
            if (!near(before.tangentAtEnd(), c.tangentAtStart()) || !near(c.tangentAtEnd(), after.tangentAtStart()))
                return ::testing::AssertionFailure() << "the arc is not tangent to its neighbours";
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no arc of the kernel's fillet in the sketch";
}

struct FilletCase {
    const char* name;
    std::pair<int32_t, int32_t> first;
    std::pair<int32_t, int32_t> second;
    // The label typed into (0 radius, 1 and 2 the kept lengths) and the value.
    int label;
    double typed;
};

class FilletTool : public ::testing::TestWithParam<FilletCase> { };

TEST_P(FilletTool, CommitsTheKernelsTangentArcInOneStep)
{
    const FilletCase& row = GetParam();
    forgetRadius();
    Harness h;
    std::unique_ptr<Tqn::Fillet2D> kernel = Tqn::makeFillet2D(h.curve(row.first), h.curve(row.second));
    ASSERT_TRUE(kernel);
    kernel->setRadius(100.0);
    h.start(row.first, row.second);
    ASSERT_NE(h.tool(), nullptr) << "the action started no fillet tool";
    // The first fillet ever starts with a radius of 100.
    EXPECT_TRUE(near(h.tool()->fillet().arc().centre(), kernel->arc().centre()));
    EXPECT_FALSE(h.editor.widget->hasSelection());
    const auto& labels = h.tool()->dimensionLabels().dimensions();
    ASSERT_EQ(labels.size(), 3u);
    labels[static_cast<size_t>(row.label)]->apply(row.typed);
    if (row.label == 0)
        kernel->setRadius(row.typed);
    else
        kernel->moveTangentPoint(row.label - 1, row.typed);
    EXPECT_TRUE(near(h.tool()->fillet().arc().start, kernel->arc().start));
    EXPECT_TRUE(near(h.tool()->fillet().arc().endPoint(), kernel->arc().endPoint()));
    const size_t before = h.steps();
    h.record();
    h.key(Qt::Key_Return);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(tangentArcIn(h.sketch(), kernel->arc()));
}

INSTANTIATE_TEST_SUITE_P(Rows, FilletTool,
    ::testing::Values(FilletCase { "TwoLinesTypedRadius", { 0, 0 }, { 0, 1 }, 0, 20.0 },
        FilletCase { "TwoLinesTypedKeptLength", { 0, 0 }, { 0, 1 }, 1, 70.0 },
        FilletCase { "LineAndArcTypedRadius", { 1, 0 }, { 1, 1 }, 0, 20.0 },
        FilletCase { "TwoArcsTypedRadius", { 2, 0 }, { 3, 0 }, 0, 20.0 }),
    [](const ::testing::TestParamInfo<FilletCase>& row) { return std::string(row.param.name); });

TEST(FilletTool, DraggedTangentPointGivesTheKernelsArc)
{
    forgetRadius();
    Harness h;
    h.start({ 0, 0 }, { 0, 1 });
    ASSERT_NE(h.tool(), nullptr);
    h.tool()->dimensionLabels().dimensions()[0]->apply(40.0);
    // Tangent point 0 is at (60, 0); drag it to about (30, 0) without snapping.
    const QPoint a = h.driver.toWidget({ 60, 0 });
    const QPoint b = h.driver.toWidget({ 30, 3 });
    h.driver.pressAt(a, Qt::LeftButton, Qt::ShiftModifier);
    for (int i = 1; i <= 8; ++i)
        h.driver.moveTo(a + (b - a) * i / 8, Qt::ShiftModifier);
    h.driver.releaseAt(b, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_NE(h.tool(), nullptr);
    const Point2D end = h.editor.widget->canvas()->toWorld(QPointF(b));
    std::unique_ptr<Tqn::Fillet2D> kernel = Tqn::makeFillet2D(h.curve({ 0, 0 }), h.curve({ 0, 1 }));
    kernel->setRadius(40.0);
    kernel->moveTangentPoint(0, end.x);
    EXPECT_TRUE(near(h.tool()->fillet().arc().start, kernel->arc().start));
    EXPECT_NEAR(h.tool()->fillet().arc().radius(), 100.0 - end.x, 1e-7);
    h.record();
    h.key(Qt::Key_Return);
    h.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(tangentArcIn(h.sketch(), kernel->arc()));
}

TEST(FilletTool, RemembersOnlyARealRadius)
{
    forgetRadius();
    {
        Harness h;
        h.start({ 0, 0 }, { 0, 1 });
        ASSERT_NE(h.tool(), nullptr);
        h.tool()->dimensionLabels().dimensions()[0]->apply(30.0);
        h.tool()->dimensionLabels().dimensions()[0]->apply(0.0);
        // Zero collapses the arc to the corner: the neighbours stay whole, no arc is added.
        EXPECT_EQ(h.tool()->preview().size(), 2u);
        h.tool()->dimensionLabels().dimensions()[0]->apply(-5.0);
        EXPECT_EQ(h.tool()->preview().size(), 2u);
        h.key(Qt::Key_Return);
        for (const auto& c : h.sketch().contours) {
            if (c->name() != "lines")
                continue;
            EXPECT_EQ(c->size(), 2u);
            for (const VariantCurve2D& k : c->curve().curves())
                EXPECT_TRUE(k.isLine());
        }
    }
    EXPECT_DOUBLE_EQ(FilletState::lastRadius(), 30.0);
}

TEST(FilletTool, TheQueuedActionAsksForTheNextPair)
{
    forgetRadius();
    Harness h;
    h.start({ 0, 0 }, { 0, 1 });
    ASSERT_NE(h.tool(), nullptr);
    h.tool()->dimensionLabels().dimensions()[0]->apply(20.0);
    h.key(Qt::Key_Return);
    auto* picker = dynamic_cast<DrawingModule::SelectState*>(&h.editor.widget->canvas()->state());
    ASSERT_NE(picker, nullptr) << "the next pair is not asked for";
    EXPECT_EQ(picker->remaining(), 2);
}

} // namespace fillet_tool_test
} // namespace

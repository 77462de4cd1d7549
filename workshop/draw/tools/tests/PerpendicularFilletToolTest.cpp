// The Perpendicular fillet tool started through its action as the editor's host wires it:
// hovering a target line or arc previews the kernel's path, which ends on the target; a
// click applies it as one undo step; typed values reach the preview at once but only valid
// ones are remembered. After every gesture each earlier history entry still stores to the
// same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sketch/Distance2D.h"
#include "sketch/FilletPerpendicular.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/PerpendicularFilletState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace perpendicular_fillet_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::PerpendicularFilletInputWidget;
using DrawingModule::PerpendicularFilletState;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Contour 0 "source": (0,0)-(100,0). Contour 1 "line target": (200,200)-(400,0).
// Contour 2 "arc target": the full circle about (160,30) of radius 20.
Tqn::Sketch perpendicularSketch()
{
    Tqn::Sketch s;
    s.addContour("source", polyline({ { 0, 0 }, { 100, 0 } }, false));
    s.addContour("line target", polyline({ { 200, 200 }, { 400, 0 } }, false));
    Tqn::CompositeCurve2D arc;
    arc.append(VariantCurve2D::arc({ 180, 30 }, { 160, 30 }, 2.0 * std::numbers::pi));
    s.addContour("arc target", arc);
    return s;
}

void forgetValues()
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kPerpendicularFilletState) };
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastRadius));
    settings.remove(QLatin1String(Workshop::Keys::Draw::kLastPerpLength));
}

struct Harness : ToolHarness {
    Harness()
        : ToolHarness(perpendicularSketch(), options(), DrawingModule::makeToolSet())
    {
        editor.widget->contourSelection().setSubSelected(0, 0, true);
        editor.widget->onSelectionChanged();
        start("actionPerpendicularFillet");
        record();
    }

    PerpendicularFilletState* tool() const { return state<PerpendicularFilletState>(); }
    PerpendicularFilletInputWidget* input() const
    {
        return editor.widget->instructionBar()->findChild<PerpendicularFilletInputWidget*>();
    }
    void hover(Point2D p) { driver.mouseMove(p); }
    // A press and release where the pointer already is (the hover put it there).
    void click(Point2D p)
    {
        driver.click(p);
        settle();
    }
};

struct TargetCase {
    const char* name;
    Point2D hover;
    VariantCurve2D target;
    // Typed into the length edit, or empty to keep the default 25.4.
    const char* length;
    double lengthValue;
};

class PerpendicularFilletTool : public ::testing::TestWithParam<TargetCase> { };

TEST_P(PerpendicularFilletTool, PreviewsAndAppliesTheKernelsPathEndingOnTheTarget)
{
    const TargetCase& row = GetParam();
    forgetValues();
    Harness h;
    ASSERT_NE(h.tool(), nullptr) << "the action started no perpendicular fillet tool";
    ASSERT_NE(h.input(), nullptr);
    EXPECT_DOUBLE_EQ(h.tool()->radius(), 25.4);
    h.input()->radiusEdit()->setText(QStringLiteral("10"));
    if (row.length != nullptr)
        h.input()->perpLengthEdit()->setText(QString::fromUtf8(row.length));
    EXPECT_DOUBLE_EQ(h.tool()->perpLength(), row.lengthValue);
    h.hover(row.hover);
    const Tqn::CompositeCurve2D candidate = h.tool()->candidate();
    ASSERT_FALSE(candidate.isEmpty()) << "no candidate over the target";
    const std::vector<Tqn::CompositeCurve2D> kernel
        = Tqn::perpendicularFillet(VariantCurve2D::line({ 0, 0 }, { 100, 0 }), row.target, 10.0, row.lengthValue);
    ASSERT_FALSE(kernel.empty());
    bool matches = false;
    for (const Tqn::CompositeCurve2D& k : kernel) {
        if (k.size() != candidate.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < k.size(); ++i)
            same = same && Tqn::distance(k.vertex(i), candidate.vertex(i)) <= 1e-9;
        matches = matches || same;
    }
    EXPECT_TRUE(matches) << "the preview is not one of the kernel's paths";
    const Point2D end = candidate.vertex(candidate.size());
    EXPECT_LE(std::sqrt(Tqn::closestPointOnCurve(end, row.target).distanceSquared), 0.001);
    // The piece on the target is there exactly when a length is set.
    const VariantCurve2D& last = candidate.curve(candidate.size() - 1);
    EXPECT_EQ(last.isLine(), row.lengthValue > 0.001);
    EXPECT_TRUE(h.tool()->isElementExcluded(0, 0));
    const size_t before = h.steps();
    h.click(row.hover);
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    // The applied path is in the sketch: some contour passes through its end on the target.
    bool found = false;
    for (const auto& c : h.sketch().contours) {
        for (size_t i = 0; i <= c->size(); ++i)
            found = found || Tqn::distance(c->curve().vertex(i), end) <= 1e-6;
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Rows, PerpendicularFilletTool,
    ::testing::Values(TargetCase { "LineWithPerpendicularPiece", { 300, 100 },
                          VariantCurve2D::line({ 200, 200 }, { 400, 0 }), nullptr, 25.4 },
        TargetCase {
            "LineWithoutPerpendicularPiece", { 300, 100 }, VariantCurve2D::line({ 200, 200 }, { 400, 0 }), "0", 0.0 },
        TargetCase { "ArcWithPerpendicularPiece", { 160, 10 },
            VariantCurve2D::arc({ 180, 30 }, { 160, 30 }, 2.0 * std::numbers::pi), nullptr, 25.4 },
        TargetCase { "ArcWithoutPerpendicularPiece", { 160, 10 },
            VariantCurve2D::arc({ 180, 30 }, { 160, 30 }, 2.0 * std::numbers::pi), "0", 0.0 }),
    [](const ::testing::TestParamInfo<TargetCase>& row) { return std::string(row.param.name); });

TEST(PerpendicularFilletTool, RefusedRadiusReachesThePreviewButIsNotRemembered)
{
    for (const char* text : { "0", "abc", "-3" }) {
        forgetValues();
        Harness h;
        ASSERT_NE(h.tool(), nullptr);
        h.input()->radiusEdit()->setText(QStringLiteral("12"));
        h.input()->radiusEdit()->setText(QString::fromUtf8(text));
        EXPECT_LE(h.tool()->radius(), 0.0) << text;
        const QLabel* label = h.input()->findChild<QLabel*>(QStringLiteral("radiusLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << text;
        h.hover({ 300, 100 });
        EXPECT_TRUE(h.tool()->candidate().isEmpty()) << text;
        EXPECT_FALSE(h.tool()->isElementExcluded(0, 0));
        const size_t before = h.steps();
        h.click({ 300, 100 });
        EXPECT_EQ(h.steps(), before) << text;
        h.expectEarlierEntriesUnchanged();
        // The last valid radius is what the next start takes.
        EXPECT_DOUBLE_EQ(PerpendicularFilletState::lastRadius(), 12.0) << text;
    }
}

TEST(PerpendicularFilletTool, RefusedLengthIsNotRemembered)
{
    forgetValues();
    Harness h;
    ASSERT_NE(h.tool(), nullptr);
    h.input()->perpLengthEdit()->setText(QStringLiteral("5"));
    h.input()->perpLengthEdit()->setText(QStringLiteral("-1"));
    EXPECT_DOUBLE_EQ(h.tool()->perpLength(), -1.0);
    EXPECT_DOUBLE_EQ(PerpendicularFilletState::lastPerpLength(), 5.0);
}

} // namespace perpendicular_fillet_tool_test
} // namespace

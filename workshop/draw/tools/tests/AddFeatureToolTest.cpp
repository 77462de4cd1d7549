// The dimension tools started through their tool-set entries and driven like a user: each row
// picks the geometry of the editor fixture, places the text and compares the added feature with
// the kernel's layout for the same points. Earlier history entries store to the same bytes
// after every commit: the tool edits copies only.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "sketch/Distance2D.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace add_feature_tool_test {

using namespace DrawEditorTest;
using DrawingModule::AddFeatureState;
using Tqn::Point2D;

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

bool near(Point2D a, Point2D b)
{
    return (a - b).length() <= 1e-9 * std::max(1.0, a.length());
}

struct Harness : ToolHarness {
    explicit Harness(Tqn::Sketch sketch)
        : ToolHarness(std::move(sketch), options(), DrawingModule::makeToolSet())
    {
    }

    void click(Point2D p)
    {
        ToolHarness::click(p);
        settle();
    }

    AddFeatureState* tool() const { return state<AddFeatureState>(); }
    bool selecting() const { return state<DrawingModule::DefaultState>() != nullptr; }
    QString instruction() const { return tool() ? tool()->controller().instruction() : QString(); }
};

bool endsWith(const QString& text, const char* tail)
{
    return text.endsWith(QString::fromLatin1(tail));
}

// The fixture's half circle: from (400, 0) about (450, 0), clockwise over the top.
const Tqn::VariantCurve2D kArc = Tqn::VariantCurve2D::arc({ 400, 0 }, { 450, 0 }, -std::numbers::pi);

// The text box of an arc length placed at a pointer inside the sector, from the box rule:
// centred on the pointer, across the radius, twice as high as the pointer is off the circle.
Tqn::ArcLengthDimension expectedArcLength(Point2D pointer)
{
    const Point2D u = (pointer - kArc.centre()) / (pointer - kArc.centre()).length();
    Point2D v { -u.y, u.x };
    Tqn::canonicalDirection(v);
    const double d = std::fabs((pointer - kArc.centre()).length() - kArc.radius());
    const Point2D n { -v.y, v.x };
    Tqn::ArcLengthDimension a;
    a.position = pointer - 1.75 * d * v - d * n;
    a.size = { 3.5 * d, 2.0 * d };
    a.textDirection = v;
    a.arc = kArc;
    return a;
}

struct DimensionCase {
    std::string name;
    const char* action;
    std::vector<Point2D> picks;
    Point2D text;
    // The expected feature for the landed text position.
    std::function<Tqn::SketchFeature(Point2D text)> expected;
};

class DimensionRows : public ::testing::TestWithParam<DimensionCase> { };

TEST_P(DimensionRows, PlacesTheKernelLayoutAsOneStep)
{
    const DimensionCase& row = GetParam();
    Harness h(fixtureSketch());
    h.start(row.action);
    ASSERT_NE(h.tool(), nullptr);
    const size_t before = h.steps();
    const size_t features = h.sketch().features.size();
    for (const Point2D& p : row.picks)
        h.click(p);
    EXPECT_TRUE(endsWith(h.instruction(), "Select the text position.")) << h.instruction().toStdString();
    EXPECT_EQ(h.steps(), before);
    h.click(row.text);
    ASSERT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().features.size(), features + 1);
    const Tqn::SketchFeature& added = *h.sketch().features.back();
    const Tqn::SketchFeature expected = row.expected(h.landed(row.text));
    ASSERT_EQ(added.kind(), expected.kind());
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            const T& a = *added.as<T>();
            EXPECT_TRUE(near(a.position, e.position)) << a.position.x << " " << a.position.y;
            EXPECT_TRUE(near(a.size, e.size)) << a.size.x << " " << a.size.y;
            if constexpr (std::is_same_v<T, Tqn::AngleDimension>) {
                EXPECT_EQ(a.kind, e.kind);
                EXPECT_TRUE(near(a.center, e.center));
            }
            if constexpr (std::is_same_v<T, Tqn::ArcLengthDimension>) {
                EXPECT_TRUE(near(a.textDirection, e.textDirection));
            }
        },
        expected.body());
    // The tool stays for the next dimension of the same kind.
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_FALSE(endsWith(h.instruction(), "Select the text position."));
}

const Point2D kArcText { 450.0 + 70.0 * 0.5, 70.0 * 0.8660254037844386 };

INSTANTIATE_TEST_SUITE_P(AddFeature, DimensionRows,
    ::testing::Values(
        DimensionCase { "linear", "actionLinearDimension", { { 0, 0 }, { 100, 50 } }, { 40, 80 },
            [](Point2D at) {
                return Tqn::SketchFeature(Tqn::layoutLinearDimension(at, {}, { 0, 0 }, { 100, 50 }, { 0, 0 }));
            } },
        DimensionCase { "linearOnCutout", "actionLinearDimension", { { 600, 0 }, { 620, 20 } }, { 640, 60 },
            [](Point2D at) {
                return Tqn::SketchFeature(Tqn::layoutLinearDimension(at, {}, { 600, 0 }, { 620, 20 }, { 0, 0 }));
            } },
        DimensionCase { "radius", "actionRadiusDimension", { { 450, 50 } }, { 520, 80 },
            [](Point2D at) { return Tqn::SketchFeature(Tqn::layoutRadiusDimension(at, {}, kArc)); } },
        DimensionCase { "arcLength", "actionArcLengthDimension", { { 450, 50 } }, kArcText,
            [](Point2D at) { return Tqn::SketchFeature(expectedArcLength(at)); } },
        DimensionCase { "angle", "actionAngleDimension", { { 50, 0 }, { 100, 30 } }, { 70, 20 },
            [](Point2D at) {
                return Tqn::SketchFeature(Tqn::layoutAngleDimension(
                    at, {}, { 0, 0 }, { 100, 0 }, { 100, 0 }, { 100, 50 }, { 100, 0 }, false));
            } },
        DimensionCase { "angleParallel", "actionAngleDimension", { { 50, 0 }, { 250, 100 } }, { 150, 50 },
            [](Point2D at) {
                return Tqn::SketchFeature(Tqn::layoutAngleDimension(
                    at, {}, { 0, 0 }, { 100, 0 }, { 300, 100 }, { 200, 100 }, { 100, 0 }, false));
            } },
        DimensionCase { "angleOnCutout", "actionAngleDimension", { { 610, 0 }, { 620, 10 } }, { 640, -20 },
            [](Point2D at) {
                return Tqn::SketchFeature(Tqn::layoutAngleDimension(
                    at, {}, { 600, 0 }, { 620, 0 }, { 620, 0 }, { 620, 20 }, { 620, 0 }, false));
            } }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(AddFeature, ParallelLinesGiveTheParallelForm)
{
    const Tqn::AngleDimension d = Tqn::layoutAngleDimension(
        { 150, 50 }, {}, { 0, 0 }, { 100, 0 }, { 300, 100 }, { 200, 100 }, { 100, 0 }, false);
    EXPECT_EQ(d.kind, Tqn::AngleDimension::Parallel);
}

TEST(AddFeature, EscapeForgetsPicksThenEndsWithoutHistory)
{
    for (const char* action :
        { "actionLinearDimension", "actionRadiusDimension", "actionArcLengthDimension", "actionAngleDimension" }) {
        SCOPED_TRACE(action);
        Harness h(fixtureSketch());
        const size_t before = h.steps();
        h.start(action);
        ASSERT_NE(h.tool(), nullptr);
        const QString first = h.instruction();
        h.click(std::string(action) == "actionLinearDimension"  ? Point2D { 0, 0 }
                : std::string(action) == "actionAngleDimension" ? Point2D { 50, 0 }
                                                                : Point2D { 450, 50 });
        // One picked line keeps the angle's instruction: its pick is read from the controller.
        const auto* angle = dynamic_cast<const DrawingModule::AddAngleController*>(&h.tool()->controller());
        if (angle != nullptr) {
            EXPECT_EQ(angle->pickedLines().size(), 1u);
        }
        else {
            EXPECT_NE(h.instruction(), first);
        }
        h.key(Qt::Key_Escape);
        ASSERT_NE(h.tool(), nullptr) << "the first Escape only forgets the pick";
        EXPECT_EQ(h.instruction(), first);
        if (angle != nullptr) {
            EXPECT_TRUE(angle->pickedLines().empty());
        }
        h.key(Qt::Key_Escape);
        EXPECT_TRUE(h.selecting());
        EXPECT_EQ(h.steps(), before);
        h.expectEarlierEntriesUnchanged();
    }
}

TEST(AddFeature, PressingAPickedPointAgainUnpicksIt)
{
    Harness h(fixtureSketch());
    h.start("actionLinearDimension");
    h.click({ 0, 0 });
    EXPECT_TRUE(endsWith(h.instruction(), "Select the second point."));
    h.click({ 0, 0 });
    EXPECT_TRUE(endsWith(h.instruction(), "Select the first point."));
    h.click({ 500, 300 });
    EXPECT_TRUE(endsWith(h.instruction(), "Select the first point.")) << "a press on nothing changes nothing";
}

TEST(AddFeature, TwoDimensionsInARowAreTwoSteps)
{
    Harness h(fixtureSketch());
    h.start("actionLinearDimension");
    const size_t before = h.steps();
    const size_t features = h.sketch().features.size();
    for (const Point2D& p : { Point2D { 0, 0 }, Point2D { 100, 0 }, Point2D { 50, -40 } })
        h.click(p);
    h.record();
    for (const Point2D& p : { Point2D { 100, 0 }, Point2D { 100, 50 }, Point2D { 150, 25 } })
        h.click(p);
    EXPECT_EQ(h.steps(), before + 2);
    EXPECT_EQ(h.sketch().features.size(), features + 2);
    h.expectEarlierEntriesUnchanged();
    h.editor.history.undo();
    settle();
    EXPECT_EQ(h.sketch().features.size(), features + 1);
}

TEST(AddFeature, SelectionsTakenOverOnlyWhenTheyFit)
{
    struct Row {
        const char* action;
        std::vector<std::pair<int32_t, int32_t>> selected;
        bool cutout;
        const char* instruction;
    };
    const std::vector<Row> rows {
        { "actionAngleDimension", { { 0, 0 }, { 0, 1 } }, false, "Select the text position." },
        { "actionAngleDimension", { { 0, 0 }, { 0, 1 }, { 1, 0 } }, false, "Select two lines." },
        { "actionAngleDimension", { { 0, 0 }, { 2, 0 } }, false, "Select two lines." },
        { "actionAngleDimension", { { 0, 0 }, { 0, 1 } }, true, "Select two lines." },
        { "actionRadiusDimension", { { 2, 0 } }, false, "Select the text position." },
        { "actionArcLengthDimension", { { 2, 0 } }, false, "Select the text position." },
        { "actionArcLengthDimension", { { 0, 0 } }, false, "Select an arc." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + row.instruction);
        Harness h(fixtureSketch());
        for (const auto& [c, e] : row.selected)
            h.editor.widget->contourSelection().setSubSelected(c, e, true);
        if (row.cutout)
            h.editor.widget->cutoutSelection().setSelected(0, true);
        h.start(row.action);
        ASSERT_NE(h.tool(), nullptr);
        EXPECT_TRUE(endsWith(h.instruction(), row.instruction)) << h.instruction().toStdString();
        EXPECT_FALSE(h.editor.widget->hasSelection()) << "the selection is empty while the tool runs";
    }
}

// The controllers alone, as the production pieces drive them: no widget, an identity view.
TEST(AddFeature, ArcLengthRefusesTheCentreAndPlacesOutsideTheSectorNothing)
{
    Tqn::Sketch sketch = fixtureSketch();
    int added = 0;
    DrawingModule::AddArcLengthController c(
        sketch,
        [&](const Tqn::SketchFeature&) -> const Tqn::Sketch& {
            ++added;
            return sketch;
        },
        DrawingModule::kFeaturePickTolerance, 2, 0);
    ASSERT_TRUE(c.arcPicked());
    const Tqn::Transformation2D identity;
    EXPECT_FALSE(c.mousePress({ 450, 0 }, identity, nullptr)) << "no text direction on the centre";
    EXPECT_FALSE(c.preview().has_value());
    EXPECT_FALSE(c.mousePress({ 450, -30 }, identity, nullptr)) << "outside the sector";
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(c.arcPicked());
    // On the circle itself the box has no height, which is still a placement.
    EXPECT_TRUE(c.mousePress({ 450, 50 }, identity, nullptr));
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(c.arcPicked());
}

} // namespace add_feature_tool_test
} // namespace

// The dimension tools started through their tool-set entries and driven like a user: each row
// picks the geometry of the editor fixture, places the text and compares the added feature with
// the kernel's layout for the same points, its text box at the drawing's text height. Earlier
// history entries store to the same bytes after every commit: the tool edits copies only.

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

#include "formats/SketchDxfOptions.h"
#include "sketch/Distance2D.h"
#include "sketch/SketchPainter.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/FeaturePick.h"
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

// The drawing's text height on a fresh install: the text size of the drawing DXF.
constexpr double kTextHeight = 30.0;

// A label's box at the drawing's text height, as wide as its text.
Point2D box(const std::string& text)
{
    return DrawingModule::dimensionTextBox(text, kTextHeight);
}

// The text box of an arc length placed at a pointer inside the sector: centred on the
// pointer, across the radius, at the text height.
Tqn::ArcLengthDimension expectedArcLength(Point2D pointer)
{
    const Point2D u = (pointer - kArc.centre()) / (pointer - kArc.centre()).length();
    Point2D v { -u.y, u.x };
    Tqn::canonicalDirection(v);
    const Point2D n { -v.y, v.x };
    Tqn::ArcLengthDimension a;
    a.textDirection = v;
    a.arc = kArc;
    a.size = box(a.text());
    a.position = pointer - a.size.x / 2.0 * v - a.size.y / 2.0 * n;
    return a;
}

Tqn::SketchFeature expectedLinear(Point2D at, Point2D p1, Point2D p2)
{
    const std::string text = Tqn::layoutLinearDimensionWithBox(at, { 1, 1 }, p1, p2, { 0, 0 }).text();
    return Tqn::SketchFeature(Tqn::layoutLinearDimensionWithBox(at, box(text), p1, p2, { 0, 0 }));
}

Tqn::SketchFeature expectedRadius(Point2D at)
{
    const Point2D size = box(Tqn::layoutRadiusDimension(at, { 1, 1 }, kArc).text());
    return Tqn::SketchFeature(Tqn::layoutRadiusDimension(at - size / 2.0, size, kArc));
}

// The box centred on the text position, which chooses the angle's sector.
Tqn::SketchFeature expectedAngle(Point2D at, Point2D a, Point2D b, Point2D c, Point2D d)
{
    const auto centred
        = [&](Point2D size) { return Tqn::layoutAngleDimension(at - size / 2.0, size, a, b, c, d, b, false); };
    return Tqn::SketchFeature(centred(box(centred({ 1, 1 }).text())));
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
    ::testing::Values(DimensionCase { "linear", "actionLinearDimension", { { 0, 0 }, { 100, 50 } }, { 40, 80 },
                          [](Point2D at) {
                              return expectedLinear(at, { 0, 0 }, { 100, 50 });
                          } },
        DimensionCase { "linearOnCutout", "actionLinearDimension", { { 600, 0 }, { 620, 20 } }, { 640, 60 },
            [](Point2D at) {
                return expectedLinear(at, { 600, 0 }, { 620, 20 });
            } },
        DimensionCase { "radius", "actionRadiusDimension", { { 450, 50 } }, { 520, 80 }, expectedRadius },
        DimensionCase { "arcLength", "actionArcLengthDimension", { { 450, 50 } }, kArcText,
            [](Point2D at) { return Tqn::SketchFeature(expectedArcLength(at)); } },
        DimensionCase { "angle", "actionAngleDimension", { { 50, 0 }, { 100, 30 } }, { 70, 20 },
            [](Point2D at) {
                return expectedAngle(at, { 0, 0 }, { 100, 0 }, { 100, 0 }, { 100, 50 });
            } },
        DimensionCase { "angleParallel", "actionAngleDimension", { { 50, 0 }, { 250, 100 } }, { 150, 50 },
            [](Point2D at) {
                return expectedAngle(at, { 0, 0 }, { 100, 0 }, { 300, 100 }, { 200, 100 });
            } },
        DimensionCase { "angleOnCutout", "actionAngleDimension", { { 610, 0 }, { 620, 10 } }, { 640, -20 },
            [](Point2D at) {
                return expectedAngle(at, { 600, 0 }, { 620, 0 }, { 620, 0 }, { 620, 20 });
            } }),
    [](const auto& testInfo) { return testInfo.param.name; });

// A 2400 x 600 top; its long edge dimensioned with the text at each place a user puts it.
struct TextHeightCase {
    std::string name;
    Point2D text;
    // The drawing DXF's text size as stored, none for a fresh install.
    std::optional<double> storedTextSize;
    double height;
    // Beside the edge the box is centred on its middle; past its end it begins at the end.
    bool pastTheEnd = false;
};

// Reads every text the sketch painter draws: its centre and height in view pixels.
class RecordedTexts : public Tqn::SketchPaintTarget {
public:
    struct Text {
        Point2D centre;
        double height;
        std::string text;
    };
    void save() override { }
    void restore() override { }
    void setPen(uint32_t, double, const std::vector<double>&) override { }
    void drawPolyline(std::span<const Point2D>) override { }
    void drawText(Point2D centre, Point2D, double height, const std::string& text) override
    {
        texts.push_back({ centre, height, text });
    }
    std::vector<Text> texts;
};

// The drawing DXF's text size stored in settings of the test's own, or none stored.
void storeDxfTextSize(std::optional<double> size)
{
    if (!size)
        return;
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::kGroupExplorer));
    Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::plainDefaults();
    options.textSize = *size;
    options.store(settings);
}

class TextHeightRows : public ::testing::TestWithParam<TextHeightCase> { };

// The label was as high as the edge was long divided by 1.75 when placed beside the edge, and
// twice its distance from the edge past its end: it covered the piece.
TEST_P(TextHeightRows, ALabelHasTheDrawingsTextHeightWhereverItIsPlaced)
{
    const TextHeightCase& row = GetParam();
    TqnTest::TempDir dir;
    const TqnTest::ScopedSettingsFolder settings(dir.path());
    storeDxfTextSize(row.storedTextSize);
    Tqn::Sketch top;
    top.addContour("top", polyline({ { 0, 0 }, { 2400, 0 }, { 2400, 600 }, { 0, 600 } }, true));
    Harness h(std::move(top));
    h.start("actionLinearDimension");
    h.click({ 0, 0 });
    h.click({ 2400, 0 });
    const Point2D at = h.landed(row.text);
    h.click(row.text);
    ASSERT_EQ(h.sketch().features.size(), 1u);
    const Tqn::SketchFeature& added = *h.sketch().features.back();
    const auto* d = added.as<Tqn::LinearDimension>();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->value(), 2400.0, 1e-9);
    EXPECT_NEAR(d->size.y, row.height, 1e-9);
    if (row.pastTheEnd)
        EXPECT_NEAR(d->position.x, 2400.0, 1e-6);
    else
        EXPECT_NEAR(d->textCenter().x, 1200.0, 1e-6);
    EXPECT_NEAR(d->textCenter().y, at.y, 1e-6) << "on the dimension line through the text position";
    EXPECT_NEAR(d->size.x, DrawingModule::dimensionTextBox(d->text(), row.height).x, 1e-9) << "as wide as its text";

    // In the view: the label's box and the text the view paints are of the text height, on
    // the canvas.
    Tqn::Shapes2DWidget& canvas = *h.editor.widget->canvas();
    const Tqn::Transformation2D& view = canvas.transform();
    const double scale = std::hypot(view.m00, view.m01);
    const Tqn::BoundingBox2D labelBox
        = DrawingModule::featureLabelBox(added, DrawingModule::featurePickGeometry(added, 1.0 / scale));
    const Tqn::BoundingBox2D onScreen = labelBox.transformed(view);
    EXPECT_NEAR(onScreen.height(), row.height * scale, 1e-6);
    EXPECT_GE(onScreen.xmin, 0.0);
    EXPECT_LE(onScreen.xmax, canvas.width());
    EXPECT_GE(onScreen.ymin, 0.0);
    EXPECT_LE(onScreen.ymax, canvas.height());
    RecordedTexts painted;
    {
        Tqn::SketchPainter painter(painted, view);
        painter.paintFeature(added, Tqn::Transformation2D::identity());
    }
    ASSERT_EQ(painted.texts.size(), 1u);
    EXPECT_EQ(painted.texts[0].text, d->text());
    EXPECT_NEAR(painted.texts[0].height, row.height * scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(AddFeature, TextHeightRows,
    ::testing::Values(TextHeightCase { "besideTheEdge", { 1000, -50 }, std::nullopt, kTextHeight },
        TextHeightCase { "farFromTheEdge", { 1000, -400 }, std::nullopt, kTextHeight },
        TextHeightCase { "onThePieceSide", { 800, 50 }, std::nullopt, kTextHeight },
        TextHeightCase { "pastTheEnd", { 2700, -50 }, std::nullopt, kTextHeight, true },
        TextHeightCase { "storedTextSize", { 1000, -50 }, 12.5, 12.5 },
        TextHeightCase { "storedTextSizeZero", { 1000, -50 }, 0.0, kTextHeight }),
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

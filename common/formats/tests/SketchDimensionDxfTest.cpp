// The lines of sketch dimensions in the sketch DXF: extension (connector)
// lines, the dimension line or arc and its arrowheads, per dimension kind, and
// the layers they land on, read back with ezdxf.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/DxfOutput.h"
#include "formats/SketchExporter.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_dimension_dxf_test {

namespace {

using namespace Tqn;

void expectPoint(Point2D actual, Point2D expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

LinearDimension linear()
{
    LinearDimension d;
    d.position = { 470, -80 };
    d.size = { 60, 20 };
    d.p1 = { 0, 0 };
    d.p2 = { 1000, 0 };
    d.direction = { 1, 0 };
    return d;
}

TEST(SketchDimensionGeometry, LinearHasExtensionLinesDimensionLineAndArrows)
{
    const auto g = SketchExporter::annotationGeometry(SketchFeature(linear()));
    ASSERT_EQ(g.connectors, 2u);
    ASSERT_EQ(g.chains.size(), 5u); // two extension lines, the line, two arrowheads
    expectPoint(g.chains[0][0].start, { 0, 0 }, "first extension from the point");
    expectPoint(g.chains[0][0].second, { 0, -70 }, "to the dimension line through the text centre");
    expectPoint(g.chains[1][0].second, { 1000, -70 }, "second extension");
    expectPoint(g.chains[2][0].start, { 0, -70 }, "dimension line");
    expectPoint(g.chains[2][0].second, { 1000, -70 }, "dimension line");
    // Arrowheads: tips on the ends, half the text height long, 15 degrees to each side.
    ASSERT_EQ(g.chains[3].size(), 2u);
    expectPoint(g.chains[3][0].second, { 0, -70 }, "first tip");
    expectPoint(g.chains[3][0].start, { 10, -70 - 10 * std::tan(std::numbers::pi / 2.0 / 6) }, "first arrow's back");
    expectPoint(
        g.chains[3][1].second, { 10, -70 + 10 * std::tan(std::numbers::pi / 2.0 / 6) }, "first arrow's other side");
    expectPoint(g.chains[4][0].second, { 1000, -70 }, "second tip");
    for (const auto& chain : g.chains)
        for (const VariantCurve2D& c : chain)
            EXPECT_TRUE(c.isLine());
}

TEST(SketchDimensionGeometry, KindsTable)
{
    struct Row {
        const char* name;
        SketchFeature feature;
        size_t connectors;
        size_t chains;
    };
    AngleDimension inside
        = layoutAngleDimension({ 50, 50 }, { 0, 0 }, { 0, 0 }, { 100, 0 }, { 0, 0 }, { 0, 100 }, {}, false);
    AngleDimension beyond
        = layoutAngleDimension({ 150, 150 }, { 0, 0 }, { 0, 0 }, { 100, 0 }, { 0, 0 }, { 0, 100 }, {}, false);
    ArcLengthDimension arcLength;
    arcLength.position = { 0, 120 };
    arcLength.textDirection = { 1, 0 };
    arcLength.arc = VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, std::numbers::pi / 2.0);
    const RadiusDimension radius
        = layoutRadiusDimension({ 100, 0 }, { 0, 0 }, VariantCurve2D::arc({ 50, 0 }, { 0, 0 }, 2 * std::numbers::pi));
    SketchText label;
    label.text = "Sink";
    LinearDimension degenerate = linear();
    degenerate.direction = { 0, 0 };
    const Row rows[] = {
        { "AngleTextInsideTheArms", SketchFeature(inside), 0, 1 },
        { "AngleTextBeyondTheArms", SketchFeature(beyond), 2, 3 },
        { "ArcLength", SketchFeature(arcLength), 2, 3 },
        { "Radius", SketchFeature(radius), 0, 2 },
        { "TextLabelHasNoLines", SketchFeature(label), 0, 0 },
        { "LinearWithoutDirectionDrawsNothing", SketchFeature(degenerate), 0, 0 },
    };
    for (const Row& r : rows) {
        const auto g = SketchExporter::annotationGeometry(r.feature);
        EXPECT_EQ(g.connectors, r.connectors) << r.name;
        EXPECT_EQ(g.chains.size(), r.chains) << r.name;
        for (const auto& chain : g.chains)
            for (const VariantCurve2D& c : chain)
                EXPECT_TRUE(c.isFinite()) << r.name;
    }

    // The angle's arc runs from the first arm to the second through the text.
    const auto a = SketchExporter::annotationGeometry(SketchFeature(inside));
    const VariantCurve2D& arc = a.chains[0][0];
    EXPECT_NEAR(arc.radius(), std::hypot(50.0, 50.0), 1e-9);
    EXPECT_NEAR(arc.sweep, std::numbers::pi / 2.0, 1e-9);
    expectPoint(arc.start, { std::hypot(50.0, 50.0), 0 }, "angle arc start");
    const auto b = SketchExporter::annotationGeometry(SketchFeature(beyond));
    expectPoint(b.chains[0][0].start, { 100, 0 }, "extension from the arm's far end");
    expectPoint(b.chains[0][0].second, { std::hypot(150.0, 150.0), 0 }, "to the arc");

    // The arc length is shown on a concentric arc through the text centre.
    const auto l = SketchExporter::annotationGeometry(SketchFeature(arcLength));
    expectPoint(l.chains[0][0].second, { 120, 0 }, "extension at the start");
    expectPoint(l.chains[1][0].second, { 0, 120 }, "extension at the end");
    EXPECT_NEAR(l.chains[2][0].radius(), 120.0, 1e-9);
    EXPECT_NEAR(l.chains[2][0].sweep, std::numbers::pi / 2.0, 1e-12);

    // The radius leader ends on the arc, where the arrow points.
    const auto rg = SketchExporter::annotationGeometry(SketchFeature(radius));
    EXPECT_NEAR(std::hypot(rg.chains[0][0].second.x, rg.chains[0][0].second.y), 50.0, 1e-9);
    expectPoint(rg.chains[1][0].second, rg.chains[0][0].second, "arrow tip on the leader's end");
}

TEST(SketchDimensionGeometry, DxfLayersReadBackWithEzdxf)
{
    Sketch sketch;
    CompositeCurve2D outline;
    outline.append(VariantCurve2D::line({ 0, 0 }, { 1000, 0 }));
    outline.append(VariantCurve2D::line({ 1000, 0 }, { 1000, 600 }));
    sketch.addContour("Top", outline);
    sketch.features.push_back(std::make_shared<SketchFeature>(linear()));
    DxfStringOutput out;
    ASSERT_EQ(SketchExporter(&sketch, SketchDxfExportOptions(), {}).write(&out), SketchExporter::Result::Written);

    TqnTest::TempDir dir;
    const auto file = dir.file("dim.dxf");
    TqnTest::writeFileBytes(file, out.text().data(), out.text().size());
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/formats/tests/check_dimension_layers.py", { file.string() }));

    // Switched off, neither layer appears.
    SketchDxfExportOptions off;
    off.dimensions = false;
    DxfStringOutput without;
    ASSERT_EQ(SketchExporter(&sketch, off, {}).write(&without), SketchExporter::Result::Written);
    EXPECT_EQ(without.text().find("Connector_lines"), std::string::npos);
    EXPECT_EQ(without.text().find("Dimensions"), std::string::npos);
}

} // namespace

} // namespace sketch_dimension_dxf_test
} // namespace

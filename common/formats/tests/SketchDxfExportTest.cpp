// Sketch DXF export for each preset and layer mode, and the 3D export of
// placed pieces. Every file is read back by ezdxf (auditor clean), its summary
// compared with a golden file, and the DXF text itself kept as a golden file.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/DxfOutput.h"
#include "formats/SketchDxf3dWriter.h"
#include "formats/SketchExporter.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_dxf_export_test {

namespace {

using namespace Tqn;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

SketchContour::DisplayInfoPtr info(uint32_t colour, ProfilePtr profile = {})
{
    auto i = std::make_shared<SketchContour::DisplayInfo>();
    i->color = colour;
    i->profile = std::move(profile);
    return i;
}

VariantCurve2D L(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

// A counter top: two edges with the profile "Bullnose", a rounded corner and
// three edges without profile in mixed colours, a round sink cut out, a
// free-hand stroke and a text label; on request a linear dimension, whose
// text follows the program's unit settings and so stays out of the goldens.
Sketch sampleSketch(bool closed = true, bool withDimension = false)
{
    Sketch s;
    auto bullnose = std::make_shared<Profile>();
    bullnose->name = "Bullnose";
    SketchContour top;
    top.setName("Top");
    top.appendCurve(L(0, 0, 1000, 0), info(kRed, bullnose));
    top.appendCurve(L(1000, 0, 1000, 500), info(kRed, bullnose));
    top.appendCurve(VariantCurve2D::arc({ 1000, 500 }, { 900, 500 }, std::numbers::pi / 2.0), info(kRed));
    top.appendCurve(L(900, 600, 0, 600), info(kBlue));
    if (closed)
        top.appendCurve(L(0, 600, 0, 0), info(kRed));
    s.contours.push_back(std::make_shared<SketchContour>(top));

    auto sink = std::make_shared<Cutout>();
    sink->contours->push_back(SketchContour("Hole",
        CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 50, 0 }, { 0, 0 }, 2.0 * std::numbers::pi)), info(kGreen)));
    sink->transformation = Transformation2D::translation({ 300, 300 });
    s.cutouts.push_back(sink);

    s.drawings.push_back(std::make_shared<Drawing>(Drawing { { 100, 400 }, { 200, 450 }, { 300, 400 } }));
    s.drawings.push_back(std::make_shared<Drawing>(Drawing { { 5, 5 } })); // a single point draws nothing

    SketchText label;
    label.position = { 500, 100 };
    label.size = { 80, 20 };
    label.alignment = 0x2 | 0x80; // AlignRight | AlignVCenter
    label.text = "Sink";
    s.features.push_back(std::make_shared<SketchFeature>(label));
    if (!withDimension)
        return s;
    LinearDimension d;
    d.position = { 470, -80 };
    d.size = { 60, 20 };
    d.p1 = { 0, 0 };
    d.p2 = { 1000, 0 };
    d.direction = { 1, 0 };
    s.features.push_back(std::make_shared<SketchFeature>(d));
    return s;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// ezdxf's view of the file; fails the test when it does not load cleanly.
std::string summarize(const std::string& dxf)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("out.dxf");
    TqnTest::writeFileBytes(file, dxf.data(), dxf.size());
    const auto script = TqnTest::sourceRoot() / "common/formats/tests/summarize_dxf.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), file.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("audit errors=0 fixes=0"), std::string::npos) << r.output;
    return r.output;
}

std::vector<std::string> withPrefix(const std::string& summary, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines(summary)) {
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    }
    return out;
}

void expectGoldens(const std::string& name, const std::string& dxf, const std::string& summary)
{
    const auto golden = TqnTest::testData() / "golden";
    EXPECT_TRUE(TqnTest::matchesGolden(summary, golden / (name + ".txt")));
    EXPECT_TRUE(TqnTest::matchesGolden(dxf, golden / (name + ".dxf")));
}

struct ExportRow {
    const char* name;
    SketchDxfExportOptions options;
    bool unitMm;
    std::vector<std::string> layers; // the layer table after "0"
};

std::ostream& operator<<(std::ostream& os, const ExportRow& r)
{
    return os << r.name;
}

SketchDxfExportOptions with(SketchDxfExportOptions o, int layerMode, int format)
{
    o.layerMode = layerMode;
    o.entityFormat = format;
    return o;
}

class SketchExportRows : public ::testing::TestWithParam<ExportRow> { };

TEST_P(SketchExportRows, EzdxfReadsLayersAndEntities)
{
    const ExportRow& row = GetParam();
    const Sketch sketch = sampleSketch();
    DxfStringOutput out;
    SketchExporter exporter(&sketch, row.options, { row.unitMm, 0xFFC00000u });
    ASSERT_EQ(exporter.write(&out), SketchExporter::Result::Written);
    EXPECT_FALSE(out.isOpen());
    const std::string summary = summarize(out.text());
    std::vector<std::string> layerNames;
    for (const std::string& l : withPrefix(summary, "layer ")) {
        const std::string name = l.substr(6, l.find(" color=") - 6);
        if (name != "0")
            layerNames.push_back(name);
    }
    EXPECT_EQ(layerNames, row.layers) << summary;
    // Every entity lands on a layer of the table.
    for (const std::string& l : lines(summary)) {
        const size_t at = l.find(" layer=");
        if (at == std::string::npos || l.rfind("layer ", 0) == 0)
            continue;
        const std::string layer = l.substr(at + 7, l.find(" color=") - at - 7);
        EXPECT_TRUE(layer == "0" || std::find(row.layers.begin(), row.layers.end(), layer) != row.layers.end()) << l;
    }
    expectGoldens(std::string("sketch_") + row.name, out.text(), summary);
}

const ExportRow kExportRows[] = {
    { "Default", SketchDxfExportOptions(), true, { "Bullnose", "Drawings", "Hole", "Text_labels", "Top" } },
    { "DefaultInch", SketchDxfExportOptions(), false, { "Bullnose", "Drawings", "Hole", "Text_labels", "Top" } },
    { "Polylines", with(SketchDxfExportOptions(), 0, 1), true,
        { "Bullnose", "Drawings", "Hole", "Text_labels", "Top" } },
    { "Forced", with(SketchDxfExportOptions(), 1, 0), true, {} },
    { "Donatoni", SketchDxfExportOptions::donatoniDefaults(), true, { "Bullnose", "No_profile", "Text_labels" } },
    { "Morvek", SketchDxfExportOptions::morvekDefaults(), true, { "Bullnose", "Hole", "Top" } },
    { "Simplified",
        [] {
            SketchDxfExportOptions o;
            o.simplified = true;
            o.reverseExtrusion = false;
            o.crlf = false;
            o.decimals = 3;
            o.lineIndent = 2;
            o.groupCodeWidth = 3;
            o.text = false;
            o.dimensions = false;
            o.drawings = false;
            return o;
        }(),
        true, { "Bullnose", "Hole", "Top" } },
};

INSTANTIATE_TEST_SUITE_P(Presets, SketchExportRows, ::testing::ValuesIn(kExportRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SketchExporter, DefaultLayersColoursAndEntities)
{
    const Sketch sketch = sampleSketch();
    DxfStringOutput out;
    SketchExporter exporter(&sketch, SketchDxfExportOptions(), {});
    ASSERT_EQ(exporter.write(&out), SketchExporter::Result::Written);
    const std::string summary = summarize(out.text());
    // The profile layer takes the shared red; the mixed contour layer is black (7).
    EXPECT_NE(summary.find("layer Bullnose color=1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("layer Top color=7"), std::string::npos) << summary;
    EXPECT_NE(summary.find("layer Hole color=3"), std::string::npos) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=Bullnose color=256").size(), 2u) << summary;
    // On the mixed layer the colour follows the curves: red arc, blue line, red line.
    const auto top = withPrefix(summary, "LINE layer=Top");
    ASSERT_EQ(top.size(), 2u) << summary;
    EXPECT_NE(top[0].find("color=5"), std::string::npos);
    EXPECT_NE(top[1].find("color=1"), std::string::npos);
    const auto arcs = withPrefix(summary, "ARC layer=Top color=1");
    ASSERT_EQ(arcs.size(), 1u) << summary;
    EXPECT_NE(arcs[0].find("from=(1000,500,0) to=(900,600,0)"), std::string::npos) << arcs[0];
    // The sink sits where its cutout places it, as one circle in the layer's colour.
    const auto circles = withPrefix(summary, "CIRCLE layer=Hole color=256 c=(300,300,0) r=50");
    EXPECT_EQ(circles.size(), 1u) << summary;
    // The stroke of three points gives two lines; the single point nothing.
    EXPECT_EQ(withPrefix(summary, "LINE layer=Drawings color=256").size(), 2u) << summary;
    // The label is right-aligned, centred vertically: attachment 6 (code 5 + 1),
    // moved by its width and half its height.
    const auto label = withPrefix(summary, "MTEXT layer=Text_labels");
    ASSERT_EQ(label.size(), 1u) << summary;
    EXPECT_NE(label[0].find("ins=(580,110,0) h=30 att=6 rot=0 text=Sink"), std::string::npos) << label[0];
    EXPECT_NE(summary.find("header MEASUREMENT=1 INSUNITS=4 EXTMIN=(0,0,0) EXTMAX=(1000,600,0)"), std::string::npos)
        << summary;
}

TEST(SketchExporter, DimensionTextGoesToTheDimensionsLayer)
{
    const Sketch sketch = sampleSketch(true, true);
    DxfStringOutput out;
    ASSERT_EQ(SketchExporter(&sketch, SketchDxfExportOptions(), {}).write(&out), SketchExporter::Result::Written);
    const std::string summary = summarize(out.text());
    const auto texts = withPrefix(summary, "MTEXT layer=Dimensions color=256");
    ASSERT_EQ(texts.size(), 1u) << summary;
    EXPECT_NE(texts[0].find(" h=30 att=5 rot=0 text="), std::string::npos) << texts[0];
    // Switched off, the dimension leaves no trace.
    SketchDxfExportOptions o;
    o.dimensions = false;
    DxfStringOutput without;
    ASSERT_EQ(SketchExporter(&sketch, o, {}).write(&without), SketchExporter::Result::Written);
    EXPECT_TRUE(withPrefix(summarize(without.text()), "layer Dimensions").empty());
}

TEST(SketchExporter, InchDividesCoordinatesExtentsAndTextHeight)
{
    const Sketch sketch = sampleSketch();
    DxfStringOutput out;
    ASSERT_EQ(SketchExporter(&sketch, SketchDxfExportOptions(), { false, 0xFFC00000u }).write(&out),
        SketchExporter::Result::Written);
    const std::string summary = summarize(out.text());
    EXPECT_NE(
        summary.find("header MEASUREMENT=0 INSUNITS=1 EXTMIN=(0,0,0) EXTMAX=(39.3701,23.622,0)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("CIRCLE layer=Hole color=256 c=(11.811,11.811,0) r=1.9685"), std::string::npos) << summary;
    EXPECT_NE(summary.find("h=1.1811"), std::string::npos) << summary;
}

TEST(SketchExporter, DonatoniWritesJoinedContoursAndProfileStretches)
{
    const Sketch sketch = sampleSketch();
    DxfStringOutput out;
    ASSERT_EQ(SketchExporter(&sketch, SketchDxfExportOptions::donatoniDefaults(), {}).write(&out),
        SketchExporter::Result::Written);
    const std::string summary = summarize(out.text());
    // Whole contours joined on layer "0" as closed polylines: the top and the sink, each last
    // edge the closing segment.
    const auto joined = withPrefix(summary, "LWPOLYLINE layer=0");
    ASSERT_EQ(joined.size(), 2u) << summary;
    EXPECT_NE(
        joined[0].find("closed=1 (0,0,0);(1000,0,0);(1000,500,0.414214);(900,600,0);(0,600,0)"), std::string::npos)
        << joined[0];
    // The whole circle as two half arcs (bulge 1).
    EXPECT_NE(joined[1].find("closed=1 (350,300,1);(250,300,1)"), std::string::npos) << joined[1];
    EXPECT_EQ(joined[1].find("(350,300,0)"), std::string::npos) << joined[1];
    // Stretches: profiled ones on their profile's layer, the others on No_profile.
    EXPECT_EQ(withPrefix(summary, "LINE layer=Bullnose").size(), 2u) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=No_profile").size(), 2u) << summary;
    EXPECT_EQ(withPrefix(summary, "ARC layer=No_profile").size(), 1u) << summary;
    EXPECT_EQ(withPrefix(summary, "CIRCLE layer=No_profile").size(), 1u) << summary;
    // Origin at the first contour's start, which is (0, 0) here; no dimensions.
    EXPECT_TRUE(withPrefix(summary, "MTEXT layer=Dimensions").empty());
}

TEST(SketchExporter, OriginMovesToTheFirstContourStart)
{
    Sketch sketch = sampleSketch();
    sketch.contours.insert(sketch.contours.begin(), std::make_shared<SketchContour>()); // empty: skipped
    sketch = sketch.transformed(Transformation2D::translation({ 100, 50 }));
    DxfStringOutput moved;
    ASSERT_EQ(SketchExporter(&sketch, SketchDxfExportOptions(), {}).write(&moved), SketchExporter::Result::Written);
    const std::string summary = summarize(moved.text());
    EXPECT_NE(summary.find("EXTMIN=(0,0,0) EXTMAX=(1000,600,0)"), std::string::npos) << summary;
    SketchDxfExportOptions keep;
    keep.originMode = 0;
    DxfStringOutput kept;
    ASSERT_EQ(SketchExporter(&sketch, keep, {}).write(&kept), SketchExporter::Result::Written);
    EXPECT_NE(summarize(kept.text()).find("EXTMIN=(100,50,0) EXTMAX=(1100,650,0)"), std::string::npos);
}

TEST(SketchExporter, OpenContourFailsWhereClosedOnesAreRequired)
{
    const Sketch sketch = sampleSketch(false);
    SketchDxfExportOptions o;
    o.layerMode = SketchDxfExportOptions::ContourLayer | SketchDxfExportOptions::ClosedContoursOnly;
    DxfStringOutput out;
    EXPECT_EQ(SketchExporter(&sketch, o, {}).write(&out), SketchExporter::Result::OpenContour);
    EXPECT_TRUE(out.text().empty());
    // Without bit 8 the open contour is written.
    o.layerMode = SketchDxfExportOptions::ContourLayer;
    DxfStringOutput open;
    EXPECT_EQ(SketchExporter(&sketch, o, {}).write(&open), SketchExporter::Result::Written);
    EXPECT_FALSE(open.text().empty());
}

TEST(SketchExporter, ContoursJoinEndToEnd)
{
    // Two open halves of a square, the second running backwards, join into one closed contour.
    Sketch sketch;
    SketchContour a("A", CompositeCurve2D::fromCurves(std::vector<VariantCurve2D> { L(0, 0, 10, 0), L(10, 0, 10, 10) }),
        info(kRed));
    SketchContour b("B", CompositeCurve2D::fromCurves(std::vector<VariantCurve2D> { L(0, 0, 0, 10), L(0, 10, 10, 10) }),
        info(kRed));
    sketch.contours = { std::make_shared<SketchContour>(a), std::make_shared<SketchContour>(b) };
    SketchDxfExportOptions o;
    o.layerMode = SketchDxfExportOptions::ContourLayer | SketchDxfExportOptions::ClosedContoursOnly
        | SketchDxfExportOptions::ForcedLayer;
    o.forcedLayerName = QStringLiteral("Cut");
    o.text = o.dimensions = o.drawings = false;
    SketchExporter exporter(&sketch, o, {});
    DxfStringOutput out;
    ASSERT_EQ(exporter.write(&out), SketchExporter::Result::Written);
    const auto& table = exporter.layerTable();
    const auto joined = table.find({ "0", SketchExporter::ContourKind });
    ASSERT_NE(joined, table.end());
    ASSERT_EQ(joined->second.contours.size(), 1u);
    EXPECT_TRUE(joined->second.contours[0].curve().isClosed());
    EXPECT_EQ(joined->second.contours[0].size(), 4u);
    const std::string summary = summarize(out.text());
    EXPECT_EQ(withPrefix(summary, "LWPOLYLINE layer=0").size(), 1u) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=Cut").size(), 4u) << summary;
}

TEST(SketchExporter, NamesDifferingInCaseShareOneLayer)
{
    Sketch sketch;
    sketch.contours = { std::make_shared<SketchContour>("edge", CompositeCurve2D::fromCurve(L(0, 0, 1, 0)), info(kRed)),
        std::make_shared<SketchContour>("EDGE", CompositeCurve2D::fromCurve(L(0, 1, 1, 1)), info(kBlue)) };
    SketchDxfExportOptions o;
    o.originMode = 0;
    DxfStringOutput out;
    ASSERT_EQ(SketchExporter(&sketch, o, {}).write(&out), SketchExporter::Result::Written);
    const std::string summary = summarize(out.text());
    // "EDGE" sorts first; "edge" updates it with its colour, given last.
    const auto layers = withPrefix(summary, "layer E");
    EXPECT_EQ(withPrefix(summary, "layer e").size() + layers.size(), 1u) << summary;
    ASSERT_EQ(layers.size(), 1u) << summary;
    EXPECT_EQ(layers[0], "layer EDGE color=1");
    EXPECT_EQ(withPrefix(summary, "LINE layer=EDGE").size(), 2u) << summary;
}

TEST(SketchExporter, NothingToDraw)
{
    Sketch empty;
    DxfStringOutput out;
    EXPECT_EQ(SketchExporter(&empty, SketchDxfExportOptions(), {}).write(&out), SketchExporter::Result::NothingToDraw);
    EXPECT_TRUE(out.text().empty());
    EXPECT_EQ(SketchExporter(nullptr, SketchDxfExportOptions(), {}).write(&out), SketchExporter::Result::NothingToDraw);
    // Contours exist but the entity format writes none, and no annotation is on:
    // no entity, so the output stays empty.
    const Sketch sketch = sampleSketch();
    SketchDxfExportOptions o = SketchDxfExportOptions::morvekDefaults();
    o.entityFormat = 7;
    DxfStringOutput none;
    EXPECT_EQ(SketchExporter(&sketch, o, {}).write(&none), SketchExporter::Result::Written);
    EXPECT_TRUE(none.text().empty());
}

TEST(SketchExporter, AlignmentRows)
{
    struct Row {
        int flags;
        Point2D position;
        int code;
    };
    const Row rows[] = {
        { 0x1 | 0x20, { 0, 20 }, 0 },
        { 0x4 | 0x20, { 40, 20 }, 1 },
        { 0x2 | 0x20, { 80, 20 }, 2 },
        { 0x1 | 0x80, { 0, 10 }, 3 },
        { 0x4 | 0x80, { 40, 10 }, 4 },
        { 0x2 | 0x80, { 80, 10 }, 5 },
        { 0x1 | 0x40, { 0, 0 }, 6 },
        { 0x4 | 0x40, { 40, 0 }, 7 },
        { 0x2, { 80, 0 }, 8 },
    };
    for (const Row& r : rows) {
        const auto t = SketchExporter::alignedText({ 0, 0 }, { 80, 20 }, { 1, 0 }, r.flags, QStringLiteral("x"));
        EXPECT_EQ(t.attachment, r.code) << r.flags;
        TQN_EXPECT_NEAR(t.position.x, r.position.x, 1e-12);
        TQN_EXPECT_NEAR(t.position.y, r.position.y, 1e-12);
    }
    // Along a turned direction the shift turns with it.
    const auto turned = SketchExporter::alignedText({ 0, 0 }, { 80, 20 }, { 0, 1 }, 0x2 | 0x80, QStringLiteral("x"));
    TQN_EXPECT_NEAR(turned.position.x, -10.0, 1e-12);
    TQN_EXPECT_NEAR(turned.position.y, 80.0, 1e-12);
}

TEST(SketchExporter, LighterColour)
{
    EXPECT_EQ(SketchExporter::lighter(0xFFC00000u, 150), 0xFFFF2121u);
    EXPECT_EQ(SketchExporter::lighter(0xFF000000u, 150), 0xFF000000u);
    EXPECT_EQ(SketchExporter::lighter(0x80404040u, 150), 0x80606060u);
}

// ---------------------------------------------------------------- 3D pieces

Transformation3D raised(double dx, double dy, double z)
{
    Transformation3D t;
    t.m03 = dx;
    t.m13 = dy;
    t.m23 = z;
    return t;
}

Sketch piece(double length, uint32_t colour, bool withInfo)
{
    Sketch s;
    SketchContour c;
    c.setName("outline");
    const std::vector<VariantCurve2D> curves { L(0, 0, length, 0), L(length, 0, length, 300), L(length, 300, 0, 300),
        L(0, 300, 0, 0) };
    for (const auto& curve : curves)
        c.appendCurve(curve, withInfo ? info(colour) : nullptr);
    s.contours.push_back(std::make_shared<SketchContour>(c));
    return s;
}

TEST(SketchDxf3dWriter, PiecesOnTheirOwnLayersFromTheOrigin)
{
    const Sketch a = piece(254, kRed, true);
    Sketch b = piece(500, 0, false);
    auto hole = std::make_shared<Cutout>();
    hole->contours->push_back(SketchContour("h",
        CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 20, 0 }, { 0, 0 }, 2.0 * std::numbers::pi)), info(kBlue)));
    hole->transformation = Transformation2D::translation({ 100, 100 });
    b.cutouts.push_back(hole);

    SketchDxf3dWriter list;
    list.addSketch("A_front", &a, raised(-100, -50, 30));
    list.addSketch("A_back", &a, raised(-100, -50, 10));
    addSketchBlock3d(list, "Piece B \xC3\xA4_front", &b, raised(1000, 0, 30));
    list.addSketch("B_back", &b, raised(1000, 0, 10));
    EXPECT_EQ(list.items()[2].name, "Piece_B___front"); // cleaned: two bytes, two underscores

    DxfStringOutput out;
    writeSketchBlocks3dDxf(list, &out, SketchDxfExportOptions());
    EXPECT_FALSE(out.isOpen());
    const std::string summary = summarize(out.text());
    const auto layers = withPrefix(summary, "layer ");
    EXPECT_EQ(layers,
        (std::vector<std::string> { "layer 0 color=7", "layer A_front color=7", "layer A_back color=7",
            "layer Piece_B___front color=7", "layer B_back color=7" }))
        << summary;
    // The lowest corner of all faces is the origin.
    EXPECT_NE(summary.find("EXTMIN=(0,0,0) EXTMAX=(1600,350,20)"), std::string::npos) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=A_front color=1").size(), 4u) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=A_back color=1 (0,0,0) (254,0,0)").size(), 1u) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=A_front color=1 (0,0,20) (254,0,20)").size(), 1u) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=B_back color=256").size(), 4u) << summary;
    EXPECT_EQ(withPrefix(summary, "CIRCLE layer=Piece_B___front color=5 c=(1200,150,20) r=20").size(), 1u) << summary;
    expectGoldens("pieces_3d", out.text(), summary);
}

TEST(SketchDxf3dWriter, InchAndEmptyLists)
{
    const Sketch a = piece(254, kRed, true);
    SketchDxf3dWriter list;
    list.addSketch("A", &a, raised(0, 0, 0));
    DxfStringOutput out;
    list.write(&out, SketchDxfExportOptions(), false);
    const std::string summary = summarize(out.text());
    EXPECT_NE(summary.find("header MEASUREMENT=0"), std::string::npos) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=A color=1 (0,0,0) (10,0,0)").size(), 1u) << summary;

    SketchDxf3dWriter none;
    DxfStringOutput empty;
    none.write(&empty, SketchDxfExportOptions());
    EXPECT_TRUE(empty.text().empty());

    const Sketch blank;
    SketchDxf3dWriter blanks;
    blanks.addSketch("x", &blank, raised(0, 0, 0));
    DxfStringOutput alsoEmpty;
    blanks.write(&alsoEmpty, SketchDxfExportOptions());
    EXPECT_TRUE(alsoEmpty.text().empty());

    // A closed output is left alone.
    DxfStringOutput closed;
    closed.close();
    list.write(&closed, SketchDxfExportOptions());
    EXPECT_TRUE(closed.text().empty());
}

TEST(SketchDxf3dWriter, AnnotationsOutsideThePieceDoNotMoveTheOrigin)
{
    // Only contours are written, so only contours place the file's origin: a dimension
    // whose text lies below the piece must not lift the piece off the origin.
    Sketch a = piece(254, kRed, true);
    LinearDimension d;
    d.position = { 100, -200 };
    d.size = { 60, 20 };
    d.p1 = { 0, 0 };
    d.p2 = { 254, 0 };
    d.direction = { 1, 0 };
    a.features.push_back(std::make_shared<SketchFeature>(d));
    SketchDxf3dWriter list;
    list.addSketch("A", &a, raised(0, 0, 0));
    DxfStringOutput out;
    list.write(&out, SketchDxfExportOptions(), true);
    const std::string summary = summarize(out.text());
    EXPECT_NE(summary.find("EXTMIN=(0,0,0) EXTMAX=(254,300,0)"), std::string::npos) << summary;
    EXPECT_EQ(withPrefix(summary, "LINE layer=A color=1 (0,0,0) (254,0,0)").size(), 1u) << summary;
}

TEST(SketchDxf3dWriter, TiltedPlacementKeepsArcsOnTheFace)
{
    // A face stood up in the XZ plane: arcs get a tilted extrusion.
    Sketch s;
    s.contours.push_back(std::make_shared<SketchContour>("c",
        CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, -std::numbers::pi / 2.0)), info(kRed)));
    Transformation3D upright;
    upright.m11 = 0.0;
    upright.m12 = -1.0;
    upright.m21 = 1.0;
    upright.m22 = 0.0;
    SketchDxf3dWriter list;
    list.addSketch("Upright", &s, upright);
    DxfStringOutput out;
    list.write(&out, SketchDxfExportOptions());
    const std::string summary = summarize(out.text());
    const auto arcs = withPrefix(summary, "ARC layer=Upright");
    ASSERT_EQ(arcs.size(), 1u) << summary;
    // From (10, 0, 10) to (0, 0, 0) after moving the lowest corner to the origin.
    EXPECT_NE(arcs[0].find("from=(10,0,10) to=(0,0,0)"), std::string::npos) << arcs[0];
}

} // namespace

} // namespace sketch_dxf_export_test
} // namespace

// The sketch file exports of the model export: files replaced whole, the
// failure reports, and the Intermac machine DXF checked with ezdxf.
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "formats/CamDxfConfiguration.h"
#include "formats/IntermacDxfWriter.h"
#include "formats/ModelExporter.h"
#include "sketch/Sketch.h"
#include "sketch/SketchXml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace model_exporter_test {

namespace {

using namespace Tqn;

class RecordingReporter final : public ModelExportReporter {
public:
    bool answer = true;
    std::vector<std::pair<QString, QString>> reports;
    bool report(const QString& title, const QString& text) override
    {
        reports.emplace_back(title, text);
        return answer;
    }
};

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

// A counter-clockwise outline with two edges of profile "Bullnose" and a sink.
Sketch piece(bool closed = true)
{
    auto bullnose = std::make_shared<Profile>();
    bullnose->name = "Bullnose";
    SketchContour top;
    top.setName("Top");
    top.appendCurve(L(100, 50, 1100, 50), info(0xFFFF0000u, bullnose));
    top.appendCurve(L(1100, 50, 1100, 650), info(0xFFFF0000u, bullnose));
    top.appendCurve(L(1100, 650, 100, 650), info(0xFFFF0000u));
    if (closed)
        top.appendCurve(L(100, 650, 100, 50), info(0xFFFF0000u));
    Sketch s;
    s.contours.push_back(std::make_shared<SketchContour>(top));
    auto sink = std::make_shared<Cutout>();
    sink->contours->push_back(SketchContour("Hole",
        CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 50, 0 }, { 0, 0 }, 2.0 * std::numbers::pi)), info(0)));
    sink->transformation = Transformation2D::translation({ 400, 350 });
    s.cutouts.push_back(sink);
    return s;
}

std::string summarize(const std::filesystem::path& file)
{
    const auto script = TqnTest::sourceRoot() / "common/formats/tests/summarize_dxf.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), file.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("audit errors=0 fixes=0"), std::string::npos) << r.output;
    return r.output;
}

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

std::string fileText(const std::filesystem::path& p)
{
    const auto bytes = TqnTest::readFileBytes(p);
    return std::string(bytes.begin(), bytes.end());
}

TEST(ModelExporter, SketchFileIsWrittenWithTheEmbeddedOptions)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    MsrDxfExportOptions options;
    options.sketch.layerMode = SketchDxfExportOptions::ForcedLayer;
    options.sketch.forcedLayerName = QStringLiteral("All");
    ModelExporter exporter(&reporter, true, options);
    const auto path = dir.file("top.dxf");
    ASSERT_TRUE(
        exporter.writeSketchFile(piece(), q(path), QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("F")));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    EXPECT_NE(summary.find("layer All color=7"), std::string::npos) << summary;
    EXPECT_NE(summary.find("CIRCLE layer=All"), std::string::npos) << summary;
}

struct OpenRow {
    const char* name;
    bool answer;
};

class ModelExporterOpenShapes : public ::testing::TestWithParam<OpenRow> { };

TEST_P(ModelExporterOpenShapes, ReportedAndOldFileKept)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("top.dxf");
    const std::string old = "previous export";
    TqnTest::writeFileBytes(path, old.data(), old.size());
    RecordingReporter reporter;
    reporter.answer = GetParam().answer;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    SketchDxfExportOptions closedOnly;
    closedOnly.layerMode = SketchDxfExportOptions::ContourLayer | SketchDxfExportOptions::ClosedContoursOnly;
    EXPECT_EQ(
        exporter.writeSketchFile(piece(false), closedOnly, q(path), QStringLiteral("S"), {}, {}), GetParam().answer);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first.toStdString(), "Cannot generate DXF file");
    EXPECT_EQ(reporter.reports[0].second.toStdString(), "Cannot generate DXF file.\nThe sketch contains open shapes.");
    // A failed export never replaces what was there.
    EXPECT_EQ(fileText(path), old);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelExporterOpenShapes,
    ::testing::Values(OpenRow { "GoOn", true }, OpenRow { "Stop", false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ModelExporter, NothingToDrawWritesNoFileSilently)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    EXPECT_TRUE(exporter.writeSketchFile(Sketch(), q(dir.file("empty.dxf")), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.dxf")));
}

TEST(ModelExporter, UnwritableFileIsReportedWithTheNamesGiven)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    reporter.answer = false;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    EXPECT_FALSE(exporter.writeSketchFile(piece(), q(dir.path() / "missing" / "x.dxf"), QStringLiteral("Top"),
        QStringLiteral("Kitchen"), QStringLiteral("k1.tqad")));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first.toStdString(), "Cannot generate DXF file");
    // The names, and below them what the file system said about the file.
    EXPECT_EQ(reporter.reports[0].second.toStdString(),
        "Cannot generate DXF file for:\nProject: Kitchen\nFile: k1.tqad\nSketch: Top\n\n"
        "File \"x.dxf\" could not be written: No such file or directory (create)");
    // Names left empty are left out; without a reporter the answer is "stop".
    EXPECT_FALSE(exporter.reportFailure(QStringLiteral("XML"), {}, QStringLiteral("Kitchen"), {}));
    EXPECT_EQ(reporter.reports[1].second.toStdString(), "Cannot generate XML file for:\nProject: Kitchen");
    ModelExporter silent(nullptr, false, MsrDxfExportOptions());
    EXPECT_FALSE(silent.reportFailure(QStringLiteral("DXF"), {}, {}, {}));
}

camdxf::Configuration machine()
{
    camdxf::Configuration c;
    c.name = "Master";
    c.version = "1.0";
    camdxf::Macro m("EDGE_BN", "Bullnose");
    m.direction = camdxf::Macro::Clockwise;
    m.side = camdxf::Macro::Left;
    m.parameters.push_back({ "Depth", "3" });
    c.macros.push_back(m);
    auto thickness = std::make_unique<camdxf::NumberProperty>("Thickness", true);
    thickness->value = 30.0;
    c.properties.push_back(std::move(thickness));
    auto finish = std::make_unique<camdxf::TextListProperty>("Finish", false);
    finish->items = { "Polished" };
    finish->selectedIndex = 0;
    c.properties.push_back(std::move(finish));
    return c;
}

TEST(ModelExporter, IntermacLayout)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("machine.dxf");
    ASSERT_TRUE(exporter.writeSketchDxf(piece(), machine(), q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    for (const char* expected : {
             "layer PRODUCT color=7",
             "layer CONTOUR color=7",
             "layer CUTOUT color=7",
             "layer EDGE_BN color=1",
             // Properties stacked from the origin, which is the lower left corner.
             "MTEXT layer=PRODUCT color=256 ins=(0,-45,0) h=30 att=1 rot=0 text=Thickness: 30.000000",
             "MTEXT layer=PRODUCT color=256 ins=(0,-90,0) h=30 att=1 rot=0 text=Finish: Polished",
             "LWPOLYLINE layer=CONTOUR color=256 closed=1 (0,0,0);(1000,0,0);(1000,600,0);(0,600,0)",
             "LWPOLYLINE layer=CUTOUT color=256 closed=1 (350,300,1);(250,300,1)",
             // The counter-clockwise stretch runs clockwise for the macro.
             "LWPOLYLINE layer=EDGE_BN color=256 closed=0 (1000,600,0);(1000,0,0);(0,0,0)",
             // The note stands half way along its stretch.
             "MTEXT layer=EDGE_BN color=256 ins=(800,0,0) h=30 att=7 rot=0 text=MACRO: EDGE_BN\\PSIDE: "
             "left\\PDepth=3",
         }) {
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
    }
}

// An optional number the configuration leaves without a value (a range given, as makers' files
// have it) is written without one: only a mandatory property needs a value.
TEST(ModelExporter, IntermacOptionalNumberWithoutValueIsWrittenEmpty)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    camdxf::Configuration c = machine();
    auto speed = std::make_unique<camdxf::NumberProperty>("Speed", false);
    speed->min = 10.0;
    speed->max = 40.0;
    c.properties.push_back(std::move(speed));
    const auto path = dir.file("machine.dxf");
    ASSERT_TRUE(exporter.writeSketchDxf(piece(), c, q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty()) << reporter.reports[0].second.toStdString();
    EXPECT_FALSE(exporter.takeFailure().has_value());
    const std::string summary = summarize(path);
    EXPECT_NE(
        summary.find("MTEXT layer=PRODUCT color=256 ins=(0,-135,0) h=30 att=1 rot=0 text=Speed: \n"), std::string::npos)
        << summary;
}

// Each LWPOLYLINE of a DXF file as ezdxf reads it: its layer, whether it is closed and the
// length of the lines and arcs it stands for, one per line.
std::string polylines(const std::filesystem::path& file)
{
    const auto script = TqnTest::sourceRoot() / "common/formats/tests/polyline_lengths.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), file.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

struct ClosedRow {
    const char* name;
    bool closed;
    // What ezdxf reads, one polyline a line.
    const char* polylines;
};

void PrintTo(const ClosedRow& row, std::ostream* os)
{
    *os << row.name;
}

class IntermacContours : public ::testing::TestWithParam<ClosedRow> { };

// A closed contour reaches the machine as a closed polyline, its last edge the closing segment,
// whole; an open contour and a profile's stretch stay open.
TEST_P(IntermacContours, AreClosedWhereTheContourCloses)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("machine.dxf");
    ASSERT_TRUE(exporter.writeSketchDxf(piece(GetParam().closed), machine(), q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(polylines(path), GetParam().polylines);
}

INSTANTIATE_TEST_SUITE_P(ModelExporter, IntermacContours,
    ::testing::Values(ClosedRow { "closedOutline", true,
                          "CONTOUR closed=True length=3200.000\nCUTOUT closed=True length=314.159\n"
                          "EDGE_BN closed=False length=1600.000\n" },
        ClosedRow { "openOutline", false,
            "CONTOUR closed=False length=2600.000\nCUTOUT closed=True length=314.159\n"
            "EDGE_BN closed=False length=1600.000\n" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ModelExporter, IntermacWithoutMacroForAProfile)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    camdxf::Configuration c = machine();
    c.macros[0].profile = "bullnose"; // letter case matters
    const auto path = dir.file("machine.dxf");
    EXPECT_TRUE(exporter.writeSketchDxf(piece(), c, q(path), {}, {}, {}));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first.toStdString(), "Cannot generate Intermac DXF file");
    EXPECT_EQ(reporter.reports[0].second.toStdString(), "No macro defined for profile 'Bullnose'.");
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(exporter.writeSketchDxf(piece(), machine(), q(dir.path() / "no" / "x.dxf"), {}, {}, {}));
    EXPECT_EQ(reporter.reports.back().second.toStdString(),
        "Cannot create the file.\n\nFile \"x.dxf\" could not be written: No such file or directory (create)");
}

// A rectangle whose bottom edge carries profile A and whose left edge carries profile B: the
// stretch of B turned clockwise starts where A's starts, at the origin.
Sketch twoProfilesAtACorner()
{
    auto a = std::make_shared<Profile>();
    a->name = "A";
    auto b = std::make_shared<Profile>();
    b->name = "B";
    SketchContour outline;
    outline.setName("Top");
    outline.appendCurve(L(0, 0, 1000, 0), info(0xFFFF0000u, a));
    outline.appendCurve(L(1000, 0, 1000, 600), info(0xFFFF0000u));
    outline.appendCurve(L(1000, 600, 0, 600), info(0xFFFF0000u));
    outline.appendCurve(L(0, 600, 0, 0), info(0xFFFF0000u, b));
    Sketch s;
    s.contours.push_back(std::make_shared<SketchContour>(outline));
    return s;
}

// Two macros whose notes used to stand on each other at the corner where their stretches begin,
// named so that their cleaned layer names differ only in letter case (the writer takes layer
// names without regard to case), one of them also a fixed layer's name.
TEST(ModelExporter, IntermacMacroNotesAndLayersAreEachTheirOwn)
{
    camdxf::Configuration c;
    c.name = "Corner";
    c.macros.emplace_back("BULL T14/R:1", "A");
    c.macros.emplace_back("bull t14 r 1", "B");
    c.macros.back().direction = camdxf::Macro::Clockwise;
    c.macros.emplace_back("Contour", "C");
    const std::vector<QString> layers = IntermacDxfWriter::macroLayerNames(c);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].toStdString(), "BULL_T14_R_1");
    EXPECT_EQ(layers[1].toStdString(), "bull_t14_r_1_2");
    EXPECT_EQ(layers[2].toStdString(), "Contour_2");

    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("corner.dxf");
    ASSERT_TRUE(exporter.writeSketchDxf(twoProfilesAtACorner(), c, q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    for (const char* expected : {
             "layer BULL_T14_R_1 color=1",
             "layer bull_t14_r_1_2 color=1",
             "LWPOLYLINE layer=BULL_T14_R_1 color=256 closed=0 (0,0,0);(1000,0,0)",
             "LWPOLYLINE layer=bull_t14_r_1_2 color=256 closed=0 (0,0,0);(0,600,0)",
             "MTEXT layer=BULL_T14_R_1 color=256 ins=(500,0,0) h=30 att=7 rot=0 text=MACRO: BULL T14/R:1",
             "MTEXT layer=bull_t14_r_1_2 color=256 ins=(0,300,0) h=30 att=7 rot=0 text=MACRO: bull t14 r 1",
         }) {
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
    }
    // A macro without a stretch in the piece gets no layer.
    EXPECT_EQ(summary.find("Contour_2"), std::string::npos) << summary;
}

// A machine finds a macro's stretches by its layer: a macro keeps its own name in every file
// where no layer the file writes takes it, so a slab part's layer moves it only in a saw
// layout's file that has that part.
TEST(ModelExporter, IntermacMacroLayersYieldOnlyToTheLayersOfTheFile)
{
    using Layer = IntermacDxfWriter::ContourLayer;
    camdxf::Configuration c;
    c.macros.emplace_back("Reference", "A");
    c.macros.emplace_back("slab", "B");
    c.macros.emplace_back("Cutout", "C");
    const auto names = [&c](const std::vector<Layer>& layers) {
        std::string joined;
        for (const QString& name : IntermacDxfWriter::macroLayerNames(c, layers))
            joined += name.toStdString() + ' ';
        return joined;
    };
    EXPECT_EQ(names({}), "Reference slab Cutout_2 ");
    EXPECT_EQ(names({ Layer::Contour, Layer::Defects }), "Reference slab Cutout_2 ");
    EXPECT_EQ(names({ Layer::Slab, Layer::Contour, Layer::Reference }), "Reference_2 slab_2 Cutout_2 ");

    // Each slab part's layer is in the file once, however many contours it holds, and the
    // macro's stretches are on a layer of their own beside it.
    Sketch layout = twoProfilesAtACorner();
    for (const double x : { 2000.0, 2200.0 }) {
        const std::vector<Point2D> mark { { x, 0 }, { x + 10, 0 }, { x + 10, 10 } };
        layout.contours.push_back(
            std::make_shared<SketchContour>("Reference", CompositeCurve2D::polyline(mark, true), nullptr));
    }
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("layout.dxf");
    ASSERT_TRUE(exporter.writeSketchDxf(
        layout, c, { Layer::Contour, Layer::Reference, Layer::Reference }, q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(polylines(path),
        "CONTOUR closed=True length=3200.000\nREFERENCE closed=True length=34.142\nREFERENCE closed=True "
        "length=34.142\nReference_2 closed=False length=1000.000\nslab closed=False length=600.000\n");
    const std::string summary = summarize(path);
    EXPECT_EQ(summary.find("layer REFERENCE"), summary.rfind("layer REFERENCE")) << summary;
    EXPECT_NE(summary.find("layer Reference_2 color=1"), std::string::npos) << summary;
}

struct InvalidPropertyRow {
    const char* name;
    std::function<std::unique_ptr<camdxf::AbstractProperty>()> make;
    const char* text;
};

void PrintTo(const InvalidPropertyRow& row, std::ostream* os)
{
    *os << row.name;
}

class IntermacInvalidProperty : public ::testing::TestWithParam<InvalidPropertyRow> { };

// A property the machine would not take is named, and the machine file of an earlier export
// stays as it was: no program goes out with "Job: " for a job the machine needs.
TEST_P(IntermacInvalidProperty, IsNamedAndWritesNothing)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("machine.dxf");
    const std::string old = "previous export";
    TqnTest::writeFileBytes(path, old.data(), old.size());
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    camdxf::Configuration c = machine();
    c.properties.push_back(GetParam().make());
    EXPECT_TRUE(exporter.writeSketchDxf(piece(), c, q(path), {}, {}, {}));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first.toStdString(), "Cannot generate Intermac DXF file");
    EXPECT_EQ(reporter.reports[0].second.toStdString(), GetParam().text);
    EXPECT_EQ(fileText(path), old);
    const std::optional<ModelExporter::ExportFailure> failure = exporter.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->why, ModelExporter::ExportFailure::Why::InvalidProperty);
}

INSTANTIATE_TEST_SUITE_P(ModelExporter, IntermacInvalidProperty,
    ::testing::Values(InvalidPropertyRow { "mandatoryTextWithoutValue",
                          [] { return std::make_unique<camdxf::TextProperty>("Job", true); },
                          "The machine property 'Job' is mandatory and has no value." },
        InvalidPropertyRow { "mandatoryNumberWithoutValue",
            [] { return std::make_unique<camdxf::NumberProperty>("Depth", true); },
            "The machine property 'Depth' is mandatory and has no value." },
        InvalidPropertyRow { "numberBelowItsMinimum",
            [] {
                auto p = std::make_unique<camdxf::NumberProperty>("Speed", false);
                p->min = 10.0;
                p->value = 2.5;
                return p;
            },
            "The value 2.5 of the machine property 'Speed' lies below its minimum 10." },
        InvalidPropertyRow { "numberAboveItsMaximum",
            [] {
                auto p = std::make_unique<camdxf::NumberProperty>("Speed", false);
                p->max = 10.0;
                p->value = 12.0;
                return p;
            },
            "The value 12 of the machine property 'Speed' lies above its maximum 10." },
        InvalidPropertyRow { "listWithoutChoice",
            [] {
                auto p = std::make_unique<camdxf::TextListProperty>("Finish", true);
                p->items = { "Polished", "Honed" };
                return p;
            },
            "The machine property 'Finish' is mandatory and has no item chosen." }),
    [](const auto& row) { return std::string(row.param.name); });

// The contours the caller gives a layer of their own (a slab's outline under the pieces of a saw
// layout) are written there once each and are no part of CONTOUR; the origin stays where the
// whole sketch puts it.
TEST(ModelExporter, IntermacContoursOnLayersOfTheirOwn)
{
    Sketch layout = piece();
    const std::vector<Point2D> slab { { 0, 0 }, { 3200, 0 }, { 3200, 2000 }, { 0, 2000 } };
    layout.contours.insert(layout.contours.begin(),
        std::make_shared<SketchContour>("MW1", CompositeCurve2D::polyline(slab, true), nullptr));
    const std::vector<Point2D> defect { { 2000, 1500 }, { 2100, 1500 }, { 2100, 1600 } };
    layout.contours.push_back(
        std::make_shared<SketchContour>("Defects", CompositeCurve2D::polyline(defect, true), nullptr));
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("layout.dxf");
    using Layer = IntermacDxfWriter::ContourLayer;
    ASSERT_TRUE(exporter.writeSketchDxf(
        layout, machine(), { Layer::Slab, Layer::Contour, Layer::Defects }, q(path), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(polylines(path),
        "CONTOUR closed=True length=3200.000\nSLAB closed=True length=10400.000\n"
        "DEFECTS closed=True length=341.421\nCUTOUT closed=True length=314.159\n"
        "EDGE_BN closed=False length=1600.000\n");
    const std::string summary = summarize(path);
    EXPECT_NE(summary.find("LWPOLYLINE layer=SLAB color=256 closed=1 (0,0,0);(3200,0,0);(3200,2000,0);(0,2000,0)"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find("LWPOLYLINE layer=CONTOUR color=256 closed=1 (100,50,0)"), std::string::npos) << summary;
}

TEST(ModelExporter, SketchXmlReadsBackAndParsesElsewhere)
{
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, false, MsrDxfExportOptions());
    const auto path = dir.file("top.xml");
    ASSERT_TRUE(exporter.writeSketchXml(piece(), QFileInfo(q(path)), {}, {}, {}));
    EXPECT_TRUE(reporter.reports.empty());
    // Our own reader gets the same sketch back.
    const std::string text = fileText(path);
    Tqn::XmlArchive archive(Tqn::XmlArchive::save(text));
    const Sketch back = xmlReadSketchWithPools(xmlChild(&archive.document(), "sketchExport"));
    ASSERT_EQ(back.contours.size(), 1u);
    EXPECT_EQ(back.contours[0]->size(), 4u);
    EXPECT_EQ(back.contours[0]->profile(0)->name, "Bullnose");
    EXPECT_EQ(back.cutouts.size(), 1u);
    // And a reader that is not ours sees the documented layout.
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/formats/tests/check_sketch_export_xml.py", { path.string() }));

    // A file that cannot be written is reported; the reporter's answer is returned.
    reporter.answer = false;
    EXPECT_FALSE(
        exporter.writeSketchXml(piece(), QFileInfo(q(dir.path() / "no" / "x.xml")), QStringLiteral("S"), {}, {}));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first.toStdString(), "Cannot generate XML file");
}

} // namespace

} // namespace model_exporter_test
} // namespace

// The exports of a measurement: its data DXF (checked with ezdxf, layers and
// entities by option, the dimensions as drawn), its information XML (checked with xmllint and a Python
// reader, and against a golden file), its remarks text (compared byte for
// byte), the exploded view of a sketch list, and failures: nothing to write,
// unwritable paths and failed writes, which leave the old file as it was.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "formats/DxfOutput.h"
#include "formats/ModelExporter.h"
#include "formats/MsrDxfExport.h"
#include "formats/MsrInfoXml.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_export_test {

namespace {

using namespace Tqn;
using TqnSD::MsrDataModel;
using TqnSD::MsrLayer;
using TqnSD::MsrPoly;

// Given as the colour of an element, polyline or layer that has none of its own. In the summaries
// such an element reads color=256, the DXF value for "as its layer", and the Wall layer made with
// it reads color=7.
constexpr uint32_t kUnset = 0x80010101u;
// 14 November 2023, 12:00 UTC: the same calendar day in every time zone from -11 to +11 hours.
constexpr int64_t kCreated = 1699963200;
// Forty days of 86400 seconds on, 24 December 2023, again at 12:00 UTC, so the written
// modification date keeps its calendar day across the same time zones.
constexpr int64_t kModified = kCreated + 86400 * 40;

// Takes the place of the user's dialog: each failure the exporter reports is stored as a pair of
// title and text, in order, and answered with a value fixed by the test. An export that fails
// returns that answer as its own result, so the tests can run both branches without a user.
class RecordingReporter final : public ModelExportReporter {
public:
    // With the default true a failed export returns true as well, so a true result alone does not
    // prove that a file was written. The success tests therefore also look at the file, at reports
    // being empty, or at both. Set it to false before a call whose failure should show in the
    // result.
    bool answer = true;
    std::vector<std::pair<std::string, std::string>> reports;
    bool report(const QString& title, const QString& text) override
    {
        reports.emplace_back(title.toStdString(), text.toStdString());
        return answer;
    }
};

// fromStdString reads the bytes as UTF-8, so a path goes through unchanged as long as its narrow
// form is UTF-8; the names used here are plain ASCII.
QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// The bytes are taken as they are, with no newline translation, because the remarks test compares
// CR LF pairs and the failure tests compare whole old contents.
std::string fileText(const std::filesystem::path& p)
{
    const auto bytes = TqnTest::readFileBytes(p);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::filesystem::path& p, const std::string& text)
{
    TqnTest::writeFileBytes(p, text.data(), text.size());
}

// Lies at z = 0, in the coordinates of the layer's plane and not of the measurement. The colour is
// passed on as a signed 32-bit value: 0xFFFF0000 does not fit one as a positive number, but the
// cast keeps its bits, so opaque red arrives as a negative number.
std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2, uint32_t colour = kUnset)
{
    auto e = std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
    e->setColor(static_cast<int32_t>(colour));
    return e;
}

// The centre has only x and y; height comes from the two end points. Ends at different z therefore
// make a helix piece, which the rising-chords test relies on. No colour is set here.
std::unique_ptr<Ulv::Elem> arc(Ulv::Vec3 p1, Ulv::Vec3 p2, double cx, double cy, bool ccw)
{
    return std::make_unique<Ulv::Elem_Arc>(p1, p2, Ulv::Vec2(cx, cy), ccw);
}

// Builds a polyline from two independent parts: raw points, which are in measurement coordinates,
// and a contour, which is in plane coordinates. Nothing checks that they agree. The result is a
// bare pointer that callers pass straight to a layer's append, and nothing in these tests deletes
// it.
MsrPoly* poly(
    std::vector<std::unique_ptr<Ulv::Elem>> elems, std::vector<Ulv::Vec3> points, bool closed, uint32_t colour = kUnset)
{
    auto* p = new MsrPoly;
    p->setName(u"Poly");
    p->setColor(colour);
    for (const Ulv::Vec3& v : points)
        p->append(v, -1);
    // Says only that the raw points form a ring. The contour is not closed by it: the island's
    // outline has closed = true and still no contour edge from (0, 600) back to (0, 0).
    p->setClosed(closed);
    // Without elements no contour object is set at all, rather than an empty one. That is how a
    // test makes a measurement with points but no contour, the case reported as NoContour.
    if (!elems.empty()) {
        auto* c = new Ulv::Contour;
        for (auto& e : elems)
            c->append(std::move(e));
        // Called once, after the last element is in and before the contour goes to the polyline,
        // so whatever it derives covers the whole contour.
        c->update();
        p->setContour(c);
    }
    return p;
}

// An initializer list would have to copy its elements, and unique_ptr cannot be copied. The pack
// is taken by value and moved into the vector one by one instead; the comma fold runs left to
// right, so the contour keeps the order of the arguments.
template <class... E> std::vector<std::unique_ptr<Ulv::Elem>> elems(E... e)
{
    std::vector<std::unique_ptr<Ulv::Elem>> v;
    (v.push_back(std::move(e)), ...);
    return v;
}

// Inserts at the current count, so layers are numbered in the order of the calls and the first one
// is index 0, which the dimensions below refer to. The returned pointer is for appending
// polylines; the layer already belongs to the model's list. With the default plane, contour
// coordinates come out unchanged.
MsrLayer* addLayer(MsrDataModel& m, const char16_t* name, uint32_t colour, const Ulv::Trf3& plane = Ulv::Trf3())
{
    auto* layer = new MsrLayer(name);
    layer->setColor(colour);
    layer->setPlaneTransformation(plane);
    m.layers().insert(m.layers().count(), layer);
    return layer;
}

// An island top measured at height 5: an outline with a rounded end (one
// edge red), its three raw points, one of them taken with an inverted pen tip
// (two construction points); a wall in a plane at right angles; a leap.
std::unique_ptr<MsrDataModel> island()
{
    auto m = std::make_unique<MsrDataModel>(u"SN-7", kCreated, false);
    m->setProject(u"Kitchen");
    m->setName(u"Island");
    MsrLayer* top = addLayer(*m, u"Top", 0xFF3366CCu);
    MsrPoly* outline = poly(elems(line(0, 0, 1000, 0), arc({ 1000, 0, 0 }, { 1000, 600, 0 }, 1000, 300, true),
                                line(1000, 600, 0, 600, 0xFFFF0000u)),
        { { 0, 0, 5 }, { 1000, 0, 5 }, { 1000, 600, 5 } }, true);
    const Ulv::Vec3 construction[2] = { { 990, 0, 5 }, { 1010, 0, 5 } };
    // The two construction points lie 10 mm either side of the second raw point, (1000, 0, 5),
    // which is their midpoint. The first of them, (990, 0, 5), is looked for as a POINT on layer
    // Top_IPT.
    const_cast<TqnSD::MsrPoint&>((*outline)[1]).setConstructionPoints(construction, 2);
    top->append(outline);
    // The wall's plane: x along the measurement's y, its plane's z along -x.
    MsrLayer* wall = addLayer(*m, u"Wall", kUnset, Ulv::Trf3(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0));
    // Contour and raw points describe the same wall in two systems: the contour's end (600, 400)
    // in the plane is the raw point (0, 600, 400) of the measurement. A contour written without
    // the inverse of the plane would show up as lines in XY.
    wall->append(poly(elems(line(0, 0, 600, 0), line(600, 0, 600, 400)), { { 0, 0, 0 }, { 0, 600, 400 } }, false));
    auto* leap = new TqnSD::MsrLeapDef;
    leap->append({ 100, 100, 0 }, -1);
    leap->append({ 200, 100, 0 }, -1);
    m->leapDefs().append(leap);
    return m;
}

// Lets an independent DXF reader load the file and print its header values, layers and entities as
// text, one per line, which the tests then search. A file that cannot be read, or in which the
// audit finds or repairs something, fails here. EXPECT is used because ASSERT returns without a
// value, which a function returning a string cannot do; the output comes back even after a
// failure.
std::string summarize(const std::filesystem::path& file)
{
    const auto script = TqnTest::sourceRoot() / "common/formats/tests/summarize_dxf.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), file.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("audit errors=0 fixes=0"), std::string::npos) << r.output;
    return r.output;
}

// Returns the matching lines whole, without their newline and in their order in the text. Take
// care with the end of the prefix: "LINE layer=Top" also matches entities on Top_Raw, while a
// trailing blank limits it to Top.
std::vector<std::string> linesWithPrefix(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline counts too: end then becomes the text's size and pos moves
        // one past it, which ends the loop.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string l = text.substr(pos, end - pos);
        // rfind with position 0 can match only at the start of the line, so "LINE layer=" does not
        // pick up an LWPOLYLINE line, though that contains the same letters further on.
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
        pos = end + 1;
    }
    return out;
}

// ---------------------------------------------------------------- data DXF

TEST(MsrDxfExport, EverythingSwitchedOnMatchesTheGolden)
{
    MsrDxfExportOptions o;
    // Contours and lines with arcs are not named because they are on by default, as the Defaults
    // row below shows. Both polyline options stay off, so the contours come as LINE and ARC
    // entities.
    o.rawLines = o.iptPoints = o.samplingPoints = o.levelSymbol = o.leapPoints = o.machineOrigin = o.zLines = true;
    TqnTest::TempDir dir;
    const auto path = dir.file("island.dxf");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, o);
    // The model is a temporary and lives only to the end of this statement, so the export has to
    // be finished with it when it returns.
    ASSERT_TRUE(exporter.writeMeasurementDxf(*island(), q(path)));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    EXPECT_TRUE(TqnTest::matchesGolden(summary, TqnTest::testData() / "golden" / "msr_all.txt"));
    // These are checked besides the golden file so that a newly made golden still has to contain
    // them. Where an entry stops at "color=", the layer must exist but its number is left to the
    // golden.
    for (const char* expected : {
             "layer Top color=",
             "layer Top_Raw color=5",
             "layer Top_Z color=",
             "layer Top_Sampling color=4",
             "layer Top_IPT color=6",
             "layer Top_Level color=",
             "layer Wall color=7",
             "layer LeapPoints color=6",
             "layer MachineOrigin color=7",
             // Contours in their layer's colour; the red edge in its own.
             "LINE layer=Top color=256 (0,0,0) (1000,0,0)",
             "LINE layer=Top color=1 (1000,600,0) (0,600,0)",
             "ARC layer=Top color=256 c=(1000,300,0) r=300",
             // Raw lines close the closed polyline; Z lines drop to the plane.
             "LINE layer=Top_Raw color=256 (1000,600,5) (0,0,5)",
             "LINE layer=Top_Z color=256 (0,0,5) (0,0,0)",
             "POINT layer=Top_IPT color=256 (990,0,5)",
             "POINT layer=LeapPoints color=256 (200,100,0)",
             // The wall's plane maps back: its x is the measurement's y, its y the z.
             "LINE layer=Wall color=256 (0,0,0) (0,600,0)",
             "LINE layer=Wall color=256 (0,600,0) (0,600,400)",
             "LINE layer=MachineOrigin color=3 (0,0,0) (0,100,0)",
         }) {
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
    }
    // The arc from (1000, 0) to (1000, 600) bulges outwards, through (1300, 300).
    const auto arcs = linesWithPrefix(summary, "ARC layer=Top");
    // The order of the ends matters: a DXF arc runs counter-clockwise, so with the ends swapped
    // the same centre and radius would give the other half, through (700, 300).
    ASSERT_EQ(arcs.size(), 1u) << summary;
    EXPECT_NE(arcs[0].find("from=(1000,0,0) to=(1000,600,0)"), std::string::npos) << arcs[0];
}

// One case of the option test: a change to the default options, and what the summary of the
// exported island must then hold. The layer list is compared exactly; present and absent are
// substrings looked for anywhere in the summary.
struct OptionRow {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and made of letters, digits and underscores only.
    const char* name;
    // A plain function pointer, so a row's lambda may capture nothing; it receives options that
    // still have their default values.
    void (*set)(MsrDxfExportOptions&);
    std::vector<std::string> layers; // "layer <name>" lines expected, in order
    std::vector<std::string> present;
    // Matched as bare substrings, so a short entry such as "POINT" forbids the word in layer names
    // and header lines as well.
    std::vector<std::string> absent;
};

class MsrDxfOptions : public ::testing::TestWithParam<OptionRow> { };

TEST_P(MsrDxfOptions, LayersAndEntities)
{
    MsrDxfExportOptions o;
    GetParam().set(o);
    TqnTest::TempDir dir;
    const auto path = dir.file("m.dxf");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, o);
    ASSERT_TRUE(exporter.writeMeasurementDxf(*island(), q(path)));
    const std::string summary = summarize(path);
    // Reduces "layer Top color=5" to "layer Top": the rows state which layers exist and in which
    // order, not their colours. Comparing the whole vector makes an unexpected extra layer fail
    // too. Layer 0, which a DXF file has in any case, must therefore be listed in each row.
    std::vector<std::string> layers;
    for (const std::string& l : linesWithPrefix(summary, "layer "))
        layers.push_back(l.substr(0, l.find(" color=")));
    EXPECT_EQ(layers, GetParam().layers) << summary;
    for (const std::string& s : GetParam().present)
        EXPECT_NE(summary.find(s), std::string::npos) << s << "\n" << summary;
    for (const std::string& s : GetParam().absent)
        EXPECT_EQ(summary.find(s), std::string::npos) << s << "\n" << summary;
}

// Each row exports a fresh island. The defaults give one layer per measured layer with the
// contours as lines and arcs; the further rows change one choice each and pin down what appears
// and what goes away.
INSTANTIATE_TEST_SUITE_P(Rows, MsrDxfOptions,
    ::testing::Values(OptionRow { "Defaults", [](MsrDxfExportOptions&) {}, { "layer 0", "layer Top", "layer Wall" },
                          { "ARC layer=Top", "header MEASUREMENT=1 INSUNITS=4" }, { "LWPOLYLINE", "POINT" } },
        OptionRow { "RawOnly",
            [](MsrDxfExportOptions& o) {
                // With contours off, the layers Top and Wall vanish altogether and only their _Raw
                // companions remain. The absent entry "layer=Top " ends in a blank so that it does
                // not hit "layer=Top_Raw". The wall has two raw points and is open, so it gives a
                // single line.
                o.contours = false;
                o.rawLines = true;
            },
            { "layer 0", "layer Top_Raw", "layer Wall_Raw" }, { "LINE layer=Wall_Raw color=256 (0,0,0) (0,600,400)" },
            { "ARC", "layer=Top " } },
        OptionRow { "Polylines2D",
            [](MsrDxfExportOptions& o) {
                // The third number of a vertex is the bulge, the tangent of a quarter of the arc's
                // angle: the half circle from (1000, 0) to (1000, 600) gives tan(180 / 4) = 1. The
                // red edge starts a second polyline that repeats the shared corner (1000, 600),
                // because one LWPOLYLINE has one colour.
                o.linesAndArcs = false;
                o.polylines2D = true;
            },
            { "layer 0", "layer Top", "layer Wall" },
            // The top lies in XY: one run per colour; the wall's plane does not, so it stays lines.
            { "LWPOLYLINE layer=Top color=256 closed=0 (0,0,0);(1000,0,1);(1000,600,0)",
                "LWPOLYLINE layer=Top color=1 closed=0 (1000,600,0);(0,600,0)", "LINE layer=Wall" },
            { "ARC" } },
        OptionRow { "Polylines3DAreLinesAndArcs",
            [](MsrDxfExportOptions& o) {
                // With lines and arcs switched off, choosing 3D polylines still gives LINE and ARC
                // entities and not an empty file.
                o.linesAndArcs = false;
                o.polylines3D = true;
            },
            { "layer 0", "layer Top", "layer Wall" }, { "ARC layer=Top" }, { "LWPOLYLINE" } },
        OptionRow { "SimplifiedForm", [](MsrDxfExportOptions& o) { o.experimental = true; },
            { "layer 0", "layer Top", "layer Wall" }, { "from=(1000,0,0) to=(1000,600,0)" }, {} },
        OptionRow { "MachineOriginAloneIsNoData", [](MsrDxfExportOptions& o) { o.machineOrigin = true; },
            { "layer 0", "layer Top", "layer Wall", "layer MachineOrigin" },
            { "LINE layer=MachineOrigin color=1 (0,0,0) (100,0,0)",
                "LINE layer=MachineOrigin color=5 (0,0,0) (0,0,100)" },
            {} }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrDxfExport, InchDividesCoordinates)
{
    SketchExportEnvironment inch;
    // Switches the header to inches and divides the coordinates by 25.4: the 1000 mm edge becomes
    // 1000 / 25.4 = 39.3701.
    inch.unitMm = false;
    auto model = island();
    // Collects the DXF in memory, so the exporter can be run directly with its own result code.
    // The text is then stored in a temporary file, as the reader works on files.
    DxfStringOutput out;
    MsrDxfExport exporter(*model, MsrDxfExportOptions(), inch);
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    EXPECT_TRUE(exporter.outputOk());
    TqnTest::TempDir dir;
    writeText(dir.file("i.dxf"), out.text());
    const std::string summary = summarize(dir.file("i.dxf"));
    EXPECT_NE(summary.find("header MEASUREMENT=0 INSUNITS=1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("LINE layer=Top color=256 (0,0,0) (39.3701,0,0)"), std::string::npos) << summary;
}

TEST(MsrDxfExport, HelixPieceBecomesRisingChords)
{
    auto m = std::make_unique<MsrDataModel>(u"SN", kCreated, false);
    MsrLayer* layer = addLayer(*m, u"Stair", 0xFF000000u);
    // A DXF ARC is flat and cannot climb, so the helix has to be split. Half a turn in steps of 5
    // degrees gives 36 chords, and a rise of 90 mm over them makes 2.5 mm per chord. The polyline
    // has no raw points; the contour alone is enough.
    layer->append(poly(elems(arc({ 100, 0, 0 }, { -100, 0, 90 }, 0, 0, true)), {}, false));
    DxfStringOutput out;
    MsrDxfExport exporter(*m, MsrDxfExportOptions());
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    ASSERT_EQ(exporter.layers().size(), 1u);
    const auto& entities = exporter.layers()[0].entities;
    ASSERT_EQ(entities.size(), 36u); // 180 degrees in steps of 5
    // First and last chord must meet the helix's own ends, so neither the rounding of 36 steps nor
    // a wrong direction of travel may move the end point away from (-100, 0, 90).
    EXPECT_NEAR(entities.front().a.z, 0.0, 1e-12);
    EXPECT_NEAR(entities.back().b.x, -100.0, 1e-9);
    EXPECT_NEAR(entities.back().b.z, 90.0, 1e-9);
    for (const auto& e : entities)
        EXPECT_EQ(e.kind, MsrDxfExport::Entity::Line);
}

// DXF layer names are compared without regard to case, so "top" after "Top" would fall into the
// same layer and gets the suffix _2. A layer without a name is called after its place, the third
// giving Layer3, and the blank and the slash in "a b/c" each become an underscore.
TEST(MsrDxfExport, LayerNamesStayDistinct)
{
    auto m = std::make_unique<MsrDataModel>(u"SN", kCreated, false);
    addLayer(*m, u"Top", 0xFF000000u)->append(poly(elems(line(0, 0, 1, 0)), {}, false));
    addLayer(*m, u"top", 0xFFFF0000u)->append(poly(elems(line(0, 1, 1, 1)), {}, false));
    addLayer(*m, nullptr, 0xFF000000u)->append(poly(elems(line(0, 2, 1, 2)), {}, false));
    addLayer(*m, u"a b/c", 0xFF000000u)->append(poly(elems(line(0, 3, 1, 3)), {}, false));
    DxfStringOutput out;
    MsrDxfExport exporter(*m, MsrDxfExportOptions());
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    std::vector<std::string> names;
    for (const auto& l : exporter.layers())
        names.push_back(l.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Top", "top_2", "Layer3", "a_b_c" }));
}

// A contour of a single press is the fit's line of no length: it is written as a POINT where the
// press lies, and a line of no length inside a longer contour (the closing press back on the
// first corner of an outline without a plane) is no edge at all.
TEST(MsrDxfExport, ASinglePressIsAPointAndAnEdgeOfNoLengthIsLeftOut)
{
    auto m = std::make_unique<MsrDataModel>(u"SN", kCreated, false);
    MsrLayer* top = addLayer(*m, u"Top", 0xFF000000u);
    // Start and end are the same point, so the contour consists of nothing but one element of no
    // length.
    top->append(poly(elems(line(700, 350, 700, 350)), { { 700, 350, 0 } }, false));
    // The first three lines already return to (0, 0); the fourth goes from there to itself, as the
    // last press does. Three edges must remain, not four.
    top->append(poly(elems(line(0, 0, 500, 0), line(500, 0, 500, 400), line(500, 400, 0, 0), line(0, 0, 0, 0)),
        { { 0, 0, 0 }, { 500, 0, 0 }, { 500, 400, 0 }, { 0, 0, 0 } }, true));
    // Both ways of writing contours go through the same model, since each has to deal with the
    // elements of no length itself or through a shared step.
    for (const bool polylines : { false, true }) {
        SCOPED_TRACE(polylines ? "2D polylines" : "lines and arcs");
        MsrDxfExportOptions o;
        o.linesAndArcs = !polylines;
        o.polylines2D = polylines;
        TqnTest::TempDir dir;
        const auto path = dir.file("m.dxf");
        RecordingReporter reporter;
        ModelExporter exporter(&reporter, true, o);
        ASSERT_TRUE(exporter.writeMeasurementDxf(*m, q(path)));
        const std::string summary = summarize(path);
        // Exactly one point is expected: the single press gives one, while the element of no
        // length in the outline must not turn into a second one at (0, 0, 0).
        EXPECT_EQ(linesWithPrefix(summary, "POINT layer=Top "),
            (std::vector<std::string> { "POINT layer=Top color=256 (700,350,0)" }))
            << summary;
        // Looks for a LINE whose two ends are the press, and below for one at the first corner.
        // Either would show that an element of no length got through as an edge.
        EXPECT_EQ(summary.find("(700,350,0) (700,350,0)"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("(0,0,0) (0,0,0)"), std::string::npos) << summary;
        // The outline has one colour, so as a polyline its three edges make one LWPOLYLINE; as
        // lines they are counted singly and give three.
        EXPECT_EQ(linesWithPrefix(summary, polylines ? "LWPOLYLINE layer=Top " : "LINE layer=Top ").size(),
            polylines ? 1u : 3u)
            << summary;
    }
}

// ---------------------------------------------------------------- dimensions

// A top in a plane whose origin is the measurement's (100, 0, 5): a line from
// (0, 0) to (100, 0), a quarter arc about (100, 50) up to (150, 50) and a line
// to (150, 150), all in plane coordinates. The contour spans 150 mm, so the
// dimension scale is 300 / 150 = 2 view units per millimetre and the texts
// are 8 / 2 = 4 mm high. Then a radius, a linear and an angle dimension.
std::unique_ptr<MsrDataModel> dimensioned()
{
    auto m = std::make_unique<MsrDataModel>(u"SN-7", kCreated, false);
    // The transformation leads from the measurement into the plane: (100, 0, 5) becomes (0, 0, 0).
    // The export has to use its inverse, so plane coordinates come out with 100 added to x and at
    // z = 5.
    MsrLayer* top = addLayer(*m, u"Top", 0xFF000000u, Ulv::Trf3(1, 0, 0, -100, 0, 1, 0, 0, 0, 0, 1, -5));
    top->append(
        poly(elems(line(0, 0, 100, 0), arc({ 100, 0, 0 }, { 150, 50, 0 }, 100, 50, true), line(150, 50, 150, 150)), {},
            false));
    TqnSD::MsrDimList& dims = m->getDimList();
    // The half-way point of the quarter arc: 50 * sqrt(0.5) = 35.355, so (135.355, 14.645) lies 50
    // mm from the centre (100, 50) at -45 degrees. The radius text must therefore read R50.0.
    const double h = 50.0 * std::sqrt(0.5);
    dims.append(std::make_unique<TqnSD::MsrDimRadius>(
        m.get(), 0, 0, Ulv::Vec2(100, 50), Ulv::Vec2(100 + h, 50 - h), Ulv::Vec2(160, -20)));
    // The four zeros are layer and polyline index for each of the two ends, here twice the first
    // polyline of the first layer. The ends are 100 mm apart along x, and (50, 20) puts the
    // dimension line at y = 20.
    dims.append(std::make_unique<TqnSD::MsrDimLinear>(
        m.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), Ulv::Vec2(50, 20)));
    // The two sides lie on y = 0 and x = 150 and meet at (150, 0), outside the contour since the
    // arc rounds that corner off. One side runs towards -x and the other towards +y, which makes
    // 90 degrees. The text position (120, 30) is sqrt(30 * 30 + 30 * 30) = 42.4264 away from the
    // vertex, the radius expected of the dimension's arc.
    TqnSD::DimAngleGeometry g;
    g.p1 = Ulv::Vec2(100, 0);
    g.p1Dir = Ulv::Vec2(-1, 0);
    g.len1 = 100;
    g.p2 = Ulv::Vec2(150, 50);
    g.p2Dir = Ulv::Vec2(0, 1);
    g.len2 = 100;
    g.textPos = Ulv::Vec2(120, 30);
    dims.append(std::make_unique<TqnSD::MsrDimAngle>(m.get(), 0, 0, 0, 0, g));
    return m;
}

// Compares names exactly, case included, and returns nullptr if the layer was not made; one test
// expects just that. The pointer comes out of the exporter's layers, so the exporter must outlive
// its use.
const MsrDxfExport::Layer* findLayer(const MsrDxfExport& exporter, const std::string& name)
{
    for (const auto& l : exporter.layers())
        if (l.name == name)
            return &l;
    return nullptr;
}

// Lines, arcs and texts of a layer as written: one line per entity, one arc
// per laid-out arc, three lines per arrowhead, one text per dimension.
struct Counts {
    // The last counter takes every kind not named here, such as points; a dimension layer must
    // leave it at zero.
    size_t lines = 0, arcs = 0, texts = 0, others = 0;
};

Counts countKinds(const MsrDxfExport::Layer& layer)
{
    Counts c;
    for (const auto& e : layer.entities) {
        if (e.kind == MsrDxfExport::Entity::Line)
            ++c.lines;
        else if (e.kind == MsrDxfExport::Entity::Arc)
            ++c.arcs;
        else if (e.kind == MsrDxfExport::Entity::Text)
            ++c.texts;
        else
            ++c.others;
    }
    return c;
}

// Works out from the dimensions themselves what the export should contain, so the test need not
// repeat how a dimension is drawn. The scale must be the one the exporter derives from the
// measurement's extent, or the layouts are not the same ones. The counter for other kinds stays
// zero.
Counts expectedCounts(const TqnSD::MsrDataModel& m, std::initializer_list<int32_t> indices, double scale)
{
    Counts c;
    for (const int32_t i : indices) {
        const TqnSD::DimLayout l = m.getDimList()[i].layout(scale);
        // Each segment is one line and each arrowhead a triangle of three points, outlined by
        // three lines. The integer division drops points that do not fill a triangle: 7 / 3 * 3 is
        // 6.
        c.lines += static_cast<size_t>(l.segmentCount()) + static_cast<size_t>(l.arrowPointCount / 3 * 3);
        c.arcs += l.hasArc ? 1u : 0u;
        c.texts += l.text.empty() ? 0u : 1u;
    }
    return c;
}

TEST(MsrDxfDimensions, EveryKindIsWrittenAsItsDrawingAndText)
{
    // Given a name so that it lives to the end of the test; an unnamed object would be gone after
    // this statement. The sizes, widths and texts expected below are those of a default DimStyle.
    const TqnSD::DimStyleOverride plain { TqnSD::DimStyle() };
    auto model = dimensioned();
    TqnTest::TempDir dir;
    const auto path = dir.file("dims.dxf");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeMeasurementDxf(*model, q(path)));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);

    std::vector<std::string> layers;
    for (const std::string& l : linesWithPrefix(summary, "layer "))
        layers.push_back(l);
    // The dimension layer comes last, in the dimension colour (red).
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers.back(), "layer Dimensions color=1") << summary;
    // The texts come in the order of the dimension list, so index 0 is the radius, 1 the length
    // and 2 the angle.
    const auto texts = linesWithPrefix(summary, "MTEXT layer=Dimensions");
    ASSERT_EQ(texts.size(), 3u) << summary;
    EXPECT_NE(texts[0].find("text=R50.0"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("text=100.0"), std::string::npos) << texts[1];
    // The two bytes are the degree sign in UTF-8; the check would fail on a file that carries it
    // as a single Latin-1 byte.
    EXPECT_NE(texts[2].find("text=90.0\xC2\xB0"), std::string::npos) << texts[2];
    for (const std::string& t : texts) {
        EXPECT_NE(t.find(" h=4 "), std::string::npos) << t;
        EXPECT_NE(t.find(" att=7 "), std::string::npos) << t; // bottom left
    }
    // The linear text reads along x, its baseline half a text height below the
    // dimension line at y = 20 of the plane.
    const double w = TqnSD::dimTextWidth("100.0", 2.0);
    const std::string expectedLinear = [&] {
        // Rounded as the reader prints: six significant digits.
        char buf[64];
        std::snprintf(buf, sizeof buf, "ins=(%.6g,18,5) h=4 att=7 rot=0 text=100.0", 150.0 - w / 2.0);
        return std::string(buf);
    }();
    EXPECT_NE(texts[1].find(expectedLinear), std::string::npos) << texts[1] << "\n" << expectedLinear;
    // The angle's arc about the vertex (150, 0) of the plane, in the measurement.
    const auto arcs = linesWithPrefix(summary, "ARC layer=Dimensions");
    // One arc, that of the angle dimension; the radius dimension must not add one. The plane's
    // vertex (150, 0) becomes (250, 0, 5), and the radius is the distance to the text position.
    ASSERT_EQ(arcs.size(), 1u) << summary;
    EXPECT_NE(arcs[0].find("c=(250,0,5) r=42.4264"), std::string::npos) << arcs[0];
    // The prefix takes in only lines coloured by their layer. Since their number is later compared
    // with the layouts' full count, a dimension line with a colour of its own would also be
    // noticed.
    const auto lines = linesWithPrefix(summary, "LINE layer=Dimensions color=256");
    EXPECT_FALSE(lines.empty()) << summary;
    for (const std::string& l : lines) {
        // Every point lies in the plane of the top, at height 5.
        EXPECT_NE(l.find(",5) ("), std::string::npos) << l;
        EXPECT_EQ(l.substr(l.size() - 3), ",5)") << l;
    }

    // Entity for entity what the dimensions' own layouts hold at scale 2.
    MsrDxfExport direct(*model, MsrDxfExportOptions());
    DxfStringOutput out;
    ASSERT_EQ(direct.write(&out), MsrDxfExport::Result::Written);
    const MsrDxfExport::Layer* dims = findLayer(direct, "Dimensions");
    ASSERT_NE(dims, nullptr);
    const Counts got = countKinds(*dims);
    const Counts want = expectedCounts(*model, { 0, 1, 2 }, 2.0);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.arcs, want.arcs);
    EXPECT_EQ(got.texts, 3u);
    EXPECT_EQ(got.others, 0u);
    // Joins the two runs: as many lines as the layouts ask for must also have been read back from
    // the file, so nothing was lost between entity list and DXF text.
    EXPECT_EQ(lines.size(), want.lines);
    // The radius text starts at the layout's anchor, moved to the baseline.
    const TqnSD::DimLayout radius = model->getDimList()[0].layout(2.0);
    // The text's direction turned by 90 degrees counter-clockwise, which is "up" as seen by the
    // reader of the text. Going half a height of 4 mm against it leads from the middle of the text
    // to its bottom edge.
    const Ulv::Vec2 n(-radius.direction.y, radius.direction.x);
    const Ulv::Vec2 base = radius.anchor + n * (-0.5 * 4.0);
    for (const auto& e : dims->entities) {
        if (e.kind == MsrDxfExport::Entity::Text && e.text == "R50.0") {
            // The layout is in plane coordinates and the entity in those of the measurement, hence
            // 100 more in x, and z = 5 below. The text is slanted, so this also covers an offset
            // that a horizontal text would hide.
            EXPECT_NEAR(e.a.x, base.x + 100.0, 1e-9);
            EXPECT_NEAR(e.a.y, base.y, 1e-9);
            EXPECT_NEAR(e.a.z, 5.0, 1e-9);
        }
    }
}

TEST(MsrDxfDimensions, InchDividesDimensionsToo)
{
    const TqnSD::DimStyleOverride plain { TqnSD::DimStyle() };
    SketchExportEnvironment inch;
    inch.unitMm = false;
    auto model = dimensioned();
    DxfStringOutput out;
    MsrDxfExport exporter(*model, MsrDxfExportOptions(), inch);
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    ASSERT_TRUE(exporter.outputOk());
    TqnTest::TempDir dir;
    writeText(dir.file("i.dxf"), out.text());
    const std::string summary = summarize(dir.file("i.dxf"));
    const auto arcs = linesWithPrefix(summary, "ARC layer=Dimensions");
    ASSERT_EQ(arcs.size(), 1u) << summary;
    // The same figures as in millimetres, divided by 25.4: 250 gives 9.84252, 5 gives 0.19685, and
    // the radius 42.4264 gives 1.67033. The text height of 4 becomes 0.15748 in the same way.
    EXPECT_NE(arcs[0].find("c=(9.84252,0,0.19685) r=1.67033"), std::string::npos) << arcs[0];
    const auto texts = linesWithPrefix(summary, "MTEXT layer=Dimensions");
    ASSERT_EQ(texts.size(), 3u) << summary;
    // The texts keep the values the drawing shows; only their size is converted.
    EXPECT_NE(texts[0].find("h=0.15748 att=7"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("text=R50.0"), std::string::npos) << texts[0];
}

TEST(MsrDxfDimensions, DamagedDimensionsAreLeftOutAndTheRestWritten)
{
    const TqnSD::DimStyleOverride plain { TqnSD::DimStyle() };
    auto model = dimensioned();
    TqnSD::MsrDimList& dims = model->getDimList();
    // As a damaged file leaves them: references to layers and objects that
    // are not there (built without a model, which would refuse them).
    struct Bad {
        // Layer and polyline index of the first end, then of the second. The model has one layer
        // with one polyline, so any index other than 0 points at nothing.
        int32_t lay1, poly1, lay2, poly2;
    };
    // Each of the four indices is wrong once, with values past the end and also negative ones: an
    // export that checked only the upper bound would read before the start of a list for -1 or -2.
    for (const Bad& b :
        { Bad { 5, 0, 0, 0 }, Bad { 0, 3, 0, 0 }, Bad { 0, 0, -1, 0 }, Bad { 0, 0, 0, 9 }, Bad { 0, -2, 0, 0 } }) {
        dims.append(std::make_unique<TqnSD::MsrDimLinear>(nullptr, b.lay1, b.poly1, b.lay2, b.poly2, Ulv::Vec2(0, 0),
            Ulv::Vec2(30, 0), Ulv::Vec2(1, 0), Ulv::Vec2(15, 10)));
    }
    // One with an own transform and a missing layer: also left out.
    auto radius
        = std::make_unique<TqnSD::MsrDimRadius>(nullptr, 7, 0, Ulv::Vec2(0, 0), Ulv::Vec2(10, 0), Ulv::Vec2(5, 0));
    // With a transform of its own the dimension could be placed without looking up its layer, so
    // the missing layer 7 has to be noticed separately.
    radius->setOwnTransform(Ulv::Trf3());
    dims.append(std::move(radius));
    // Three good dimensions, five damaged linear ones and one damaged radius: proof that the list
    // took them, so it is the export that leaves them out.
    ASSERT_EQ(dims.count(), 9);

    TqnTest::TempDir dir;
    const auto path = dir.file("damaged.dxf");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeMeasurementDxf(*model, q(path)));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    const auto texts = linesWithPrefix(summary, "MTEXT layer=Dimensions");
    ASSERT_EQ(texts.size(), 3u) << summary;
    // The damaged linear dimensions measure 30 mm and the damaged radius 10 mm, values which none
    // of the good ones has, so these texts can only come from the damaged ones.
    EXPECT_EQ(summary.find("text=30.0"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("text=R10.0"), std::string::npos) << summary;
    EXPECT_NE(linesWithPrefix(summary, "LINE layer=Top").size(), 0u) << summary;

    MsrDxfExport direct(*model, MsrDxfExportOptions());
    DxfStringOutput out;
    ASSERT_EQ(direct.write(&out), MsrDxfExport::Result::Written);
    const MsrDxfExport::Layer* layer = findLayer(direct, "Dimensions");
    ASSERT_NE(layer, nullptr);
    // The texts alone would not show a dimension written without its text; the line count of the
    // first three layouts does.
    EXPECT_EQ(countKinds(*layer).lines, expectedCounts(*model, { 0, 1, 2 }, 2.0).lines);
}

TEST(MsrDxfDimensions, SizesFollowTheMeasurementsExtent)
{
    const TqnSD::DimStyleOverride plain { TqnSD::DimStyle() };
    // The drawing view's dimension scale: 300 over the largest side of the
    // points and contours, 100 below 3 mm; the text is 8 view units high.
    struct Row {
        const char* name;
        std::vector<Ulv::Vec3> points;
        double height;
    };
    // The heights follow from 8 / scale. A side of 150 mm gives 300 / 150 = 2 and 4 mm; 3000 mm
    // gives 0.1 and 80 mm; 600 mm gives 0.5 and 16 mm. The last row reaches furthest in z, so all
    // three axes have to count.
    const Row rows[] = {
        { "contour alone", {}, 4.0 },
        { "raw points reach further", { { 0, 0, 0 }, { 3000, 0, 0 } }, 80.0 },
        { "tall in z", { { 0, 0, 0 }, { 0, 0, 600 } }, 16.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = dimensioned();
        // Added behind the existing polyline, so the dimensions' index 0 still means the contour.
        // It has points only: it widens the extent but adds nothing to draw.
        if (!row.points.empty())
            model->layers()[0].append(poly({}, row.points, false));
        DxfStringOutput out;
        MsrDxfExport exporter(*model, MsrDxfExportOptions());
        ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
        const MsrDxfExport::Layer* layer = findLayer(exporter, "Dimensions");
        ASSERT_NE(layer, nullptr);
        // Counted so that the loop cannot pass by finding no text at all.
        int texts = 0;
        for (const auto& e : layer->entities) {
            if (e.kind == MsrDxfExport::Entity::Text) {
                EXPECT_NEAR(e.height, row.height, 1e-9);
                ++texts;
            }
        }
        EXPECT_EQ(texts, 3);
    }
    // A measurement below 3 mm: scale 100.
    auto tiny = std::make_unique<MsrDataModel>(u"SN", kCreated, false);
    addLayer(*tiny, u"T", 0xFF000000u)->append(poly(elems(line(0, 0, 1, 0)), {}, false));
    // The line is 1 mm long; 300 / 1 would give a scale of 300 and letters of 0.027 mm. Below 3 mm
    // the scale stays at 100, the value that 300 / 3 reaches at the limit, and the height is 8 /
    // 100 = 0.08.
    tiny->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
        tiny.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(1, 0), Ulv::Vec2(1, 0), Ulv::Vec2(0.5, 1)));
    DxfStringOutput out;
    MsrDxfExport exporter(*tiny, MsrDxfExportOptions());
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    const MsrDxfExport::Layer* layer = findLayer(exporter, "Dimensions");
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->entities.empty());
    // The text is the last entity of a dimension, after its lines and arrowheads, so with a single
    // dimension it is the last of the layer.
    EXPECT_EQ(layer->entities.back().kind, MsrDxfExport::Entity::Text);
    EXPECT_NEAR(layer->entities.back().height, 0.08, 1e-12);
    EXPECT_EQ(layer->entities.back().text, "1.0");
}

TEST(MsrDxfDimensions, NoDimensionsNoLayer)
{
    auto model = dimensioned();
    // Removes the first entry until none is left; what take hands back is dropped at once. The
    // contour stays, so the export still has something to write.
    while (model->getDimList().count() > 0)
        (void)model->getDimList().take(0);
    DxfStringOutput out;
    MsrDxfExport exporter(*model, MsrDxfExportOptions());
    ASSERT_EQ(exporter.write(&out), MsrDxfExport::Result::Written);
    // The layer must be missing, not merely empty, and Top is then the only one left.
    EXPECT_EQ(findLayer(exporter, "Dimensions"), nullptr);
    ASSERT_EQ(exporter.layers().size(), 1u);
}

// ---------------------------------------------------------------- failures

TEST(MsrDxfExport, NothingSelectedIsReportedAndTheOldFileKept)
{
    // What the user answers decides only the return value. Report and untouched file must be the
    // same for both answers.
    for (const bool answer : { true, false }) {
        TqnTest::TempDir dir;
        const auto path = dir.file("m.dxf");
        // Stands for an earlier export. If the target were opened before the exporter knows that
        // there is something to write, this text would be gone.
        writeText(path, "previous export");
        RecordingReporter reporter;
        reporter.answer = answer;
        ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
        MsrDataModel empty(u"SN", kCreated, false);
        EXPECT_EQ(exporter.writeMeasurementDxf(empty, q(path)), answer);
        ASSERT_EQ(reporter.reports.size(), 1u);
        EXPECT_EQ(reporter.reports[0].first, "Unable to generate DXF file");
        EXPECT_EQ(reporter.reports[0].second, "The measurement does not contain raw data.");
        EXPECT_EQ(fileText(path), "previous export");
    }
}

// A door measured half-way holds its points but not yet the contour they make: the report says
// so and how many points there are, never that the measurement holds no raw data.
TEST(MsrDxfExport, PointsWithoutAContourAreToldAsSuch)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("m.dxf");
    RecordingReporter reporter;
    reporter.answer = true;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    auto m = std::make_unique<MsrDataModel>(u"SN", kCreated, false);
    // Five points and no elements, so the polyline has no contour; the 5 comes back in the
    // message, in the failure's detail and in measuredPoints().
    addLayer(*m, u"Opening", 0xFF000000u)
        ->append(poly({}, { { 0, 0, 0 }, { 0, 1000, 0 }, { 900, 1000, 0 }, { 900, 0, 0 }, { 450, 0, 0 } }, false));
    // True although nothing was written, because the reporter's answer was to go on. The caller
    // can tell the difference only through takeFailure().
    EXPECT_TRUE(exporter.writeMeasurementDxf(*m, q(path)));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, "Unable to generate DXF file");
    EXPECT_EQ(reporter.reports[0].second, "No contour is made of the measurement's points yet (points measured: 5).");
    const std::optional<ModelExporter::ExportFailure> failure = exporter.takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->why, ModelExporter::ExportFailure::Why::NoContour);
    EXPECT_EQ(failure->detail, QStringLiteral("5"));
    EXPECT_FALSE(std::filesystem::exists(path));
    DxfStringOutput out;
    MsrDxfExport direct(*m, MsrDxfExportOptions());
    // The exporter itself keeps this case apart with a result of its own, and its point count can
    // be read after write() has returned it.
    EXPECT_EQ(direct.write(&out), MsrDxfExport::Result::NoContour);
    EXPECT_EQ(direct.measuredPoints(), 5);
}

TEST(MsrDxfExport, UnwritablePathIsReportedWithTheMeasurementsNames)
{
    TqnTest::TempDir dir;
    // An ordinary file is then used as if it were a directory. Creating something below it fails
    // with "Not a directory" even for root, whom missing write permission would not stop.
    writeText(dir.file("plain"), "x");
    RecordingReporter reporter;
    reporter.answer = false;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    EXPECT_FALSE(exporter.writeMeasurementDxf(*island(), q(dir.file("plain") / "m.dxf")));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, "Cannot generate DXF file");
    EXPECT_EQ(reporter.reports[0].second,
        "Cannot generate DXF file for:\nProject: Kitchen\nFile: Island\n\nFile \"m.dxf\" could not be written: Not a "
        "directory (create)");
}

// Lets the next writes of this process fail beyond a few bytes, so a store
// fails after the target was opened; the limit is lifted again on leaving.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. Once it is
        // ignored, the write returns the error EFBIG, "File too large", instead. The signal must
        // be dealt with before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        // Only the soft limit is lowered. A hard limit, once reduced, could not be raised again by
        // an ordinary user, and the destructor could not restore the old state.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // Undoes the steps in reverse: the limit goes first, so that no write can meet the default
    // signal action while the low limit is still in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the saved state a second time, possibly in the middle of another
    // limit's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(ModelExporterFailedWrite, EveryExportKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    const std::string old = "old";
    auto model = island();
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    TqnSD::MsrAttrList list(defs);
    // A remark of 400 characters makes the text file larger than the 64 bytes allowed below; a
    // short one would be written without an error and the test would show nothing.
    list.set(0, std::u16string(400, u'x').c_str());
    model->setAttrList(list);
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    // A sketch small enough to fit a file buffer: its shortened file must not pass for whole.
    Sketch small;
    small.addContour("Edge", CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 100, 0 })));
    // In the order of the five exports below: results, reports and failures are matched to these
    // names by index.
    const std::vector<std::string> names { "m.dxf", "m_info.xml", "m_remarks.txt", "s.dxf", "s.xml" };
    for (const std::string& name : names)
        writeText(dir.file(name), old);
    std::vector<bool> results;
    std::vector<std::optional<ModelExporter::ExportFailure>> failures;
    {
        // The inner block ends the limit before the checks begin, so reading the files back and
        // printing messages run under normal conditions. 64 bytes are enough to open and start a
        // file, but not to finish any of the five.
        FileSizeLimit limit(64);
        reporter.answer = false;
        results.push_back(exporter.writeMeasurementDxf(*model, q(dir.file("m.dxf"))));
        // Fetched after each export, because taking a failure also clears it; fetched only at the
        // end, the five could not be told apart.
        failures.push_back(exporter.takeFailure());
        results.push_back(exporter.writeInfoXml(*model, q(dir.file("m_info.xml"))));
        failures.push_back(exporter.takeFailure());
        results.push_back(exporter.writeRemarksTxt(*model, q(dir.file("m_remarks.txt"))));
        failures.push_back(exporter.takeFailure());
        results.push_back(exporter.writeSketchFile(small, q(dir.file("s.dxf")), QStringLiteral("Edge"), {}, {}));
        failures.push_back(exporter.takeFailure());
        results.push_back(
            exporter.writeSketchXml(small, QFileInfo(q(dir.file("s.xml"))), QStringLiteral("Edge"), {}, {}));
        failures.push_back(exporter.takeFailure());
    }
    EXPECT_EQ(results, std::vector<bool>(5, false));
    ASSERT_EQ(reporter.reports.size(), 5u);
    EXPECT_EQ(reporter.reports[0].first, "Cannot generate DXF file");
    EXPECT_EQ(reporter.reports[1].first, "Cannot generate XML file");
    EXPECT_EQ(reporter.reports[2].first, "Cannot generate TXT file");
    EXPECT_EQ(reporter.reports[3].first, "Cannot generate DXF file");
    EXPECT_EQ(reporter.reports[4].first, "Cannot generate XML file");
    // A disk that takes no more bytes is said as the file system says it, naming the file: the
    // user learns why the export is missing and what to free.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& text = reporter.reports[i].second;
        const std::string why = "\n\nFile \"" + names[i] + "\" could not be written: File too large";
        EXPECT_NE(text.find(why), std::string::npos) << text;
        ASSERT_TRUE(failures[i].has_value()) << names[i];
        EXPECT_EQ(failures[i]->why, ModelExporter::ExportFailure::Why::CannotWrite) << names[i];
        EXPECT_NE(failures[i]->detail.toStdString().find("File too large"), std::string::npos) << names[i];
    }
    for (const std::string& name : names)
        EXPECT_EQ(fileText(dir.file(name)), old) << name;
    // Nothing of the failed writes is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 5);
}

// ---------------------------------------------------------------- information XML

std::unique_ptr<MsrDataModel> informed()
{
    auto m = island();
    m->setDateModified(kModified);
    m->info().setUser(u"Anna");
    m->info().setLocation(u"Graz & <Wien>");
    // The blank after \x07 also ends the escape; a letter from a to f directly behind it would be
    // read as a further hex digit. In the XML the character has to be replaced, as the table test
    // below shows.
    m->info().setRemark(u"bell\x07 rings"); // a control character XML cannot carry
    TqnSD::MsrAttrDefList defs;
    // Values are set by index in the order of these calls, 0 for Job up to 4 for Sink. Index 5,
    // Unset, is given no value on purpose, so the output for a missing value is covered.
    defs.append(TqnSD::MsrAttrDefInteger(u"Job", false));
    defs.append(TqnSD::MsrAttrDefDouble(u"Thickness", false));
    defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    defs.append(TqnSD::MsrAttrDefCustom(u"Sink", false));
    defs.append(TqnSD::MsrAttrDefString(u"Unset", false));
    TqnSD::MsrAttrList list(defs);
    list.setInt(0, 4711);
    list.setDouble(1, 30.5);
    // One letter that takes two bytes in UTF-8 and one sign outside the 16-bit range, which UTF-16
    // stores as two surrogates and UTF-8 as four bytes.
    list.set(2, u"M\u00fcller \U0001F600");
    list.set(3, u"first line\nsecond line\r\nthird");
    TqnSD::MsrAttrCustom sink(u"sink", u"undermount");
    sink.addAttribute(TqnSD::MsrAttrCustomAttr(u"model", u"S-40"));
    sink.addChild(TqnSD::MsrAttrCustom(u"hole", u"35"));
    list.setCustom(4, &sink);
    m->setAttrList(list);
    auto* profile = new TqnSD::MsrCtProfile;
    profile->setTypeName(u"Bullnose");
    profile->appendElement(TqnSD::MsrCtProfileElem(0, 0, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1000, 0, 0)));
    m->getCtProfileList().append(profile);
    return m;
}

TEST(MsrInfoXml, GoldenAndIndependentReaders)
{
    auto model = informed();
    TqnSD::MsrAttrDefList projectDefs;
    projectDefs.append(TqnSD::MsrAttrDefString(u"Builder", false));
    TqnSD::MsrAttrList project(projectDefs);
    project.set(0, u"Acme");

    TqnTest::TempDir dir;
    const auto path = dir.file("island_info.xml");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    // The project's attributes are an optional further argument; the other tests call the export
    // without them.
    ASSERT_TRUE(exporter.writeInfoXml(*model, q(path), &project));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string text = fileText(path);
    EXPECT_TRUE(TqnTest::matchesGolden(text, TqnTest::testData() / "golden" / "msr_info.xml"));

    // Checks well-formedness only and writes no output of its own. What the values mean is checked
    // by the Python reader below, independently of the golden file.
    const TqnTest::CheckerResult lint = TqnTest::runChecker({ "xmllint", "--noout", path.string() });
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/formats/tests/check_msr_info_xml.py", { path.string() }));
}

TEST(MsrInfoXml, DateStylesAndMissingParts)
{
    MsrDataModel bare(u"SN", kCreated, false);
    // A time of 0 means no modification date: the element is still written, but empty and without
    // a seconds attribute, instead of showing 1 January 1970.
    bare.setDateModified(0);
    // The second argument chooses the date style: true puts the day first, as in 14-11-2023, and
    // false the month, as in 11/14/2023. The seconds attribute is the same in both, so a program
    // need not know the style.
    const std::string eu = msrInfoXmlText(bare, true);
    const std::string us = msrInfoXmlText(bare, false);
    EXPECT_NE(eu.find("<DateCreated seconds=\"1699963200\">14-11-2023</DateCreated>"), std::string::npos) << eu;
    EXPECT_NE(us.find("<DateCreated seconds=\"1699963200\">11/14/2023</DateCreated>"), std::string::npos) << us;
    // No modification date, no lists, no profiles.
    EXPECT_NE(eu.find("<DateModified/>"), std::string::npos) << eu;
    EXPECT_EQ(eu.find("Attributes"), std::string::npos) << eu;
    EXPECT_EQ(eu.find("CountertopProfiles"), std::string::npos) << eu;
}

TEST(MsrInfoXml, DeepCustomTreeIsCut)
{
    // Built from the leaf upwards: each level takes a copy of the one below.
    auto chain = std::make_unique<TqnSD::MsrAttrCustom>(u"level", u"leaf");
    // The leaf plus kMaxCustomDepth + 10 wrappers make a tree 11 levels deeper than the limit, so
    // the cut has to fall inside it.
    for (int i = 0; i < kMaxCustomDepth + 10; ++i) {
        auto up = std::make_unique<TqnSD::MsrAttrCustom>(u"level", u"x");
        up->addChild(*chain);
        chain = std::move(up);
    }
    MsrDataModel m(u"SN", kCreated, false);
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefCustom(u"Deep", false));
    TqnSD::MsrAttrList list(defs);
    list.setCustom(0, chain.get());
    m.setAttrList(list);
    const std::string text = msrInfoXmlText(m, true);
    size_t nodes = 0;
    // The blank in the search text keeps closing tags and longer element names out of the count,
    // so each opened node counts once.
    for (size_t p = text.find("<Node "); p != std::string::npos; p = text.find("<Node ", p + 1))
        ++nodes;
    // Exactly the permitted number of levels is written; the attribute checked next tells a reader
    // that more was there.
    EXPECT_EQ(nodes, static_cast<size_t>(kMaxCustomDepth));
    EXPECT_NE(text.find("truncated=\"true\""), std::string::npos);
}

TEST(MsrInfoXml, SafeTextTable)
{
    struct Row {
        QString in;
        std::string out;
    };
    // XML 1.0 does not allow most control characters, lone surrogates or U+FFFF; each becomes
    // U+FFFD, the bytes EF BF BD. Tab and newline stay, while CR LF and a single CR become one
    // newline. The second expected text is split into two literals because the "a" after \xBD
    // would otherwise be read as part of the hex escape.
    const Row rows[] = {
        { QStringLiteral("plain"), "plain" },
        { QString(QChar(0x0001)) + QStringLiteral("a\tb\nc\rd"),
            "\xEF\xBF\xBD"
            "a\tb\nc\nd" },
        { QStringLiteral("x\r\ny\r"), "x\ny\n" },
        { QString(QChar(0xD800)) + QStringLiteral("x"), "\xEF\xBF\xBDx" }, // lone high surrogate
        { QStringLiteral("x") + QChar(0xDC00), "x\xEF\xBF\xBD" }, // lone low surrogate
        { QString(QChar(0xFFFF)), "\xEF\xBF\xBD" },
        { QString::fromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80" }, // a pair stays
    };
    for (const Row& r : rows)
        EXPECT_EQ(xmlSafeUtf8(r.in), r.out) << r.in.toStdString();
}

// The report names the file that could not be written and why, and its answer is the export's,
// as for every other export: Continue goes on, so the caller learns from the failure what is
// missing.
TEST(MsrInfoXml, UnwritablePathIsReportedWithItsFileAndTheAnswerGoesOn)
{
    TqnTest::TempDir dir;
    writeText(dir.file("plain"), "x");
    // A new reporter and exporter for each answer, so that the report count of 1 and the failure
    // belong to this run alone.
    for (const bool answer : { false, true }) {
        RecordingReporter reporter;
        reporter.answer = answer;
        ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
        EXPECT_EQ(exporter.writeInfoXml(*island(), q(dir.file("plain") / "i.xml")), answer);
        ASSERT_EQ(reporter.reports.size(), 1u);
        EXPECT_EQ(reporter.reports[0].second,
            "Cannot generate XML file for:\nProject: Kitchen\nFile: Island\n\nFile \"i.xml\" could not be written: "
            "Not a directory (create)");
        const std::optional<ModelExporter::ExportFailure> failure = exporter.takeFailure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->why, ModelExporter::ExportFailure::Why::CannotWrite);
        // Taking the failure leaves none behind; a later successful export cannot be mistaken for
        // a failed one because of an old entry.
        EXPECT_FALSE(exporter.takeFailure().has_value()) << "taken once";
    }
}

// ---------------------------------------------------------------- remarks

TEST(MsrRemarksTxt, RemarkValuesOneLineEachWithCrLf)
{
    auto model = informed();
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Empty", false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Notes", false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Unset", false));
    // Replaces the attributes that informed() set. Only 0, 1 and 3 get values: 1 is not a remark
    // and must not appear, and the remarks at 2 and 4 stay empty and must leave no blank line.
    TqnSD::MsrAttrList list(defs);
    list.set(0, u"Edge polished\nno drip\r\nend\rX");
    list.set(1, u"not a remark");
    list.set(3, u"Caf\u00e9");
    model->setAttrList(list);
    TqnTest::TempDir dir;
    const auto path = dir.file("r.txt");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeRemarksTxt(*model, q(path)));
    // LF, CR LF and a single CR inside a value all end as CR LF, and each value is closed by one
    // as well. The file is UTF-8, so the last letter of the second remark takes two bytes, and
    // there is no byte order mark in front.
    EXPECT_EQ(fileText(path), "Edge polished\r\nno drip\r\nend\r\nX\r\nCaf\xC3\xA9\r\n");
    EXPECT_TRUE(reporter.reports.empty());
}

TEST(MsrRemarksTxt, WithoutAttributeListNothingIsWritten)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("r.txt");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    // Having no attributes is not a failure: the result is true, nothing is reported and no empty
    // file is left. remarksText() tells the same by holding no value, which differs from an empty
    // text.
    EXPECT_TRUE(exporter.writeRemarks(*island(), q(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(ModelExporter::remarksText(*island()).has_value());
    EXPECT_TRUE(reporter.reports.empty());
}

// ---------------------------------------------------------------- exploded view

TEST(ModelExporterExplodedView, MarkedEntriesMovedByTheirPlacement)
{
    // Makes a sketch with an open contour of two edges and one cutout. The hole is an arc that
    // starts at (1, 0) and turns a full 2 pi about (0, 0), so its radius is 1, and the cutout's
    // own transformation moves it to (5, 5).
    auto square = [](const char* name) {
        auto s = std::make_shared<Sketch>();
        CompositeCurve2D c;
        c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
        c.append(VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
        s->addContour(name, c);
        auto hole = std::make_shared<Cutout>();
        hole->contours->push_back(SketchContour("Hole",
            CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 2.0 * std::numbers::pi)), nullptr));
        hole->transformation = Transformation2D::translation({ 5, 5 });
        s->cutouts.push_back(hole);
        return s;
    };
    // Four entries for four cases: A is marked and stays where it is, B is not marked for this
    // view, C is marked and moved by (100, 0), and the last is marked but has no sketch and must
    // be passed over.
    SketchList list;
    list.add(square("A"), "A").flags = SketchList::Element::ExplodedView | SketchList::Element::Export;
    list.add(square("B"), "B").flags = SketchList::Element::Export;
    SketchList::Element& c = list.add(square("C"), "C");
    c.flags = SketchList::Element::ExplodedView;
    c.transformation = Transformation2D::translation({ 100, 0 });
    list.add(nullptr, "null").flags = SketchList::Element::ExplodedView;

    const Sketch view = ModelExporter::explodedViewSketch(list, SketchList::Element::ExplodedView);
    ASSERT_EQ(view.contours.size(), 2u);
    EXPECT_EQ(view.contours[0]->name(), "A");
    EXPECT_EQ(view.contours[1]->name(), "C");
    // The first corner of C was (0, 0), so its x shows the entry's placement worked into the curve
    // itself.
    EXPECT_NEAR(view.contours[1]->curve().vertex(0).x, 100.0, 1e-12);
    ASSERT_EQ(view.cutouts.size(), 2u);
    // For a cutout the placement goes into its transformation, with the contour left as it is: the
    // hole's own (5, 5) and the entry's (100, 0) together give (105, 5).
    const Point2D holeCentre = view.cutouts[1]->transformation.apply({ 0, 0 });
    EXPECT_NEAR(holeCentre.x, 105.0, 1e-12);
    EXPECT_NEAR(holeCentre.y, 5.0, 1e-12);
    EXPECT_TRUE(view.features.empty());
    // The sketch of the overview is a sketch like any other: it exports.
    TqnTest::TempDir dir;
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeSketchFile(ModelExporter::buildExplodedView(list, SketchList::Element::ExplodedView),
        q(dir.file("overview.dxf")), QStringLiteral("Exploded View"), {}, {}));
    // Both holes must come out of the file as full circles, one for A and one for C.
    EXPECT_EQ(linesWithPrefix(summarize(dir.file("overview.dxf")), "CIRCLE").size(), 2u);
    // No entry marked: an empty sketch.
    EXPECT_TRUE(ModelExporter::explodedViewSketch(list, SketchList::Element::PdfPage).isEmpty());
}

// ---------------------------------------------------------------- measurement sketch DXF

TqnSD::MsrSketchGroup* group(int32_t type, const char16_t* name, std::vector<uint32_t> colours, int32_t width = 1)
{
    auto* g = new TqnSD::MsrSketchGroup;
    g->setType(type);
    g->setObjectName(name);
    double y = 10.0 * type;
    for (uint32_t c : colours) {
        auto* e = new TqnSD::MsrSketchLine({ 0, y, 0 }, { 100, y, 0 });
        e->setLineColor(c);
        e->setLineWidth(width);
        g->append(e);
        y += 1.0;
    }
    return g;
}

TEST(MsrSketchDxf, GroupsBecomeLayersAndColoursFollowTheGroups)
{
    constexpr uint32_t red = 0xFF0000u, blue = 0x0000FFu;
    TqnSD::MsrSketch sketch;
    sketch.setObjectName(u"Plan");
    // The groups differ in what should become of them. Type 2 is left out, both groups of type 0
    // share the layer Drawn whatever their names, and the others get a layer of their own. The
    // group without a name is the fourth appended and gets the layer name 4, though its type is 5.
    // A group without elements gives no layer.
    sketch.appendGroup(group(2, u"Hidden", { red }));
    sketch.appendGroup(group(0, u"ignored", { red }));
    sketch.appendGroup(group(4, u"Sink", { red, red }));
    sketch.appendGroup(group(5, nullptr, { red, blue, red }));
    sketch.appendGroup(group(0, u"also drawn", { blue }));
    // Width 0: the group's layer is still made, in the group's colour, but its line is not
    // written.
    sketch.appendGroup(group(4, u"Thin", { red }, 0));
    sketch.appendGroup(group(4, u"Empty", {}));
    auto* arcs = new TqnSD::MsrSketchGroup;
    arcs->setType(4);
    arcs->setObjectName(u"Round");
    // A quarter arc of radius 100 about the origin, followed by a circle given by the point (50,
    // 0) and its centre, hence r = 50. Neither gets a line colour, and their layer is expected
    // with color=7.
    arcs->append(new TqnSD::MsrSketchArc({ 100, 0, 0 }, { 0, 100, 0 }, { 0, 0, 0 }, true));
    arcs->append(new TqnSD::MsrSketchCircle({ 50, 0, 0 }, { 0, 0, 0 }, true));
    sketch.appendGroup(arcs);

    TqnTest::TempDir dir;
    const auto path = dir.file("plan.dxf");
    RecordingReporter reporter;
    ModelExporter exporter(&reporter, true, MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeMsrSketchDxf(sketch, q(path), QStringLiteral("Kitchen"), QStringLiteral("Island")));
    EXPECT_TRUE(reporter.reports.empty());
    const std::string summary = summarize(path);
    std::vector<std::string> layers = linesWithPrefix(summary, "layer ");
    // Compared as a whole, so order, names and colours are fixed and the missing layers for Hidden
    // and Empty are proved as well.
    EXPECT_EQ(layers,
        (std::vector<std::string> { "layer 0 color=7", "layer Drawn color=8", "layer Sink color=1", "layer 4 color=7",
            "layer Thin color=1", "layer Round color=7" }))
        << summary;
    for (const char* expected : {
             // The drawn groups share their layer; the sketch's y axis is turned up.
             "LINE layer=Drawn color=256 (0,0,0) (100,0,0)",
             "LINE layer=Sink color=256 (0,-40,0) (100,-40,0)",
             // Mixed colours: the odd one keeps its own.
             "LINE layer=4 color=256 (0,-50,0) (100,-50,0)",
             "LINE layer=4 color=5 (0,-51,0) (100,-51,0)",
             "CIRCLE layer=Round color=256 c=(0,0,0) r=50",
         }) {
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
    }
    // One line from each of the two type 0 groups, which shows that the second was added to the
    // layer and did not replace the first.
    EXPECT_EQ(linesWithPrefix(summary, "LINE layer=Drawn").size(), 2u) << summary;
    EXPECT_TRUE(linesWithPrefix(summary, "LINE layer=Thin").empty()) << summary;
    // The counter-clockwise quarter from (100, 0) to (0, 100), seen with y up: clockwise to (0, -100).
    const auto arcs2 = linesWithPrefix(summary, "ARC layer=Round");
    ASSERT_EQ(arcs2.size(), 1u) << summary;
    // Turning y over reverses the sense of the arc. Both spellings describe the same quarter, so
    // the test leaves open from which end it is written.
    EXPECT_TRUE(arcs2[0].find("from=(100,0,0) to=(0,-100,0)") != std::string::npos
        || arcs2[0].find("from=(0,-100,0) to=(100,0,0)") != std::string::npos)
        << arcs2[0];
    // The extents turn with the entities (y negated as well).
    EXPECT_NE(summary.find("EXTMIN=(-50,-100,0) EXTMAX=(100,"), std::string::npos) << summary;

    // In inches every coordinate is divided by 25.4.
    SketchExportEnvironment inch;
    inch.unitMm = false;
    ModelExporter inches(&reporter, true, MsrDxfExportOptions(), inch);
    // Writes over the first export at the same path. Project and file name are left empty, as they
    // matter only for the text of a failure.
    ASSERT_TRUE(inches.writeMsrSketchDxf(sketch, q(path), {}, {}));
    const std::string inchSummary = summarize(path);
    EXPECT_NE(inchSummary.find("header MEASUREMENT=0 INSUNITS=1"), std::string::npos) << inchSummary;
    // The line at y = 40 is 40 / 25.4 = 1.5748 below the axis, and its 100 mm become 3.93701.
    EXPECT_NE(inchSummary.find("LINE layer=Sink color=256 (0,-1.5748,0) (3.93701,-1.5748,0)"), std::string::npos)
        << inchSummary;

    // A file that cannot be opened names the sketch.
    reporter.answer = false;
    // plan.dxf is an ordinary file by now, so using it as a directory makes the creation fail. The
    // reporter has been shared by the exports above, so a count of 1 also shows that none of them
    // reported anything.
    EXPECT_FALSE(exporter.writeMsrSketchDxf(
        sketch, q(dir.file("plan.dxf") / "x.dxf"), QStringLiteral("Kitchen"), QStringLiteral("Island")));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].second,
        "Cannot generate DXF file for:\nProject: Kitchen\nFile: Island\nSketch: Plan\n\nFile \"x.dxf\" could not be "
        "written: Not a directory (create)");
}

} // namespace

} // namespace msr_export_test
} // namespace

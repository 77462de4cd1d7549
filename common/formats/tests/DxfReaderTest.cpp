/*
 * Checks DxfReader3D by feeding it DXF text and examining the calls it makes on a
 * RecordingBuilder, along with its result, error, warnings, skipped entity counts and unit factor.
 * Most tests pass a fixture or a short text written in place through readText, which turns a
 * thrown DxfReadError into data that can be compared. Tests of a faulty or cancelling source drive
 * the reader directly, since readText supplies its own memory source. Recorded calls keep their
 * numbers in a vector v whose layout depends on the call, so the indexes used here follow the
 * builder's argument order.
 */
#include <clocale>
#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "DxfTestUtil.h"
#include "formats/AsciiReader.h"
#include "formats/DxfReader3D.h"
#include "testsupport/TestSupport.h"

namespace {
namespace dxf_reader_test {

using namespace Tqn;
using namespace TqnDxfTest;

namespace {

// Absolute tolerance, used for coordinates in millimetres and for angles in radians alike.
constexpr double kTol = 1e-9;

// A data folder named by the environment takes precedence; an empty path means none was given and
// the source tree is used.
std::filesystem::path dataDir()
{
    const auto fromEnvironment = TqnTest::testData();
    return fromEnvironment.empty() ? TqnTest::sourceRoot() / "common/formats/tests/data" : fromEnvironment;
}

std::string fixture(const std::string& name)
{
    const auto bytes = TqnTest::readFileBytes(dataDir() / name);
    return std::string(bytes.begin(), bytes.end());
}

// Exactly one of result and error is set after a read. The other fields are filled in both cases,
// so warnings and skipped entities can be examined even when reading broke off.
struct ReadOutcome {
    std::optional<DxfReader3D::Result> result; // unset when the read threw
    std::optional<std::string> error;
    int64_t errorLine = -1;
    std::vector<DxfReadWarning> warnings;
    std::vector<std::pair<std::string, int64_t>> skipped;
    double factor = 0.0;
};

ReadOutcome readText(const std::string& text, RecordingBuilder& builder)
{
    MemoryAsciiReader source(text.data(), text.size());
    DxfReader3D reader(&source, &builder);
    ReadOutcome out;
    // Only DxfReadError is turned into data. Another exception type passes through and fails the
    // test, so it cannot be mistaken for an expected error.
    try {
        out.result = reader.read();
    }
    catch (const DxfReadError& e) {
        out.error = e.what();
        out.errorLine = e.line();
    }
    // Collected after the try block, so that what the reader gathered before an error is kept.
    out.warnings = reader.warnings();
    out.skipped = reader.skippedEntities();
    out.factor = reader.unitFactor();
    // Checked here so that every read made through this helper also tests the handles, without a
    // line in each test.
    EXPECT_TRUE(builder.handlesMatched);
    return out;
}

bool hasWarning(const ReadOutcome& o, const std::string& part)
{
    for (const auto& w : o.warnings)
        if (w.message.find(part) != std::string::npos)
            return true;
    return false;
}

void expectPoint(const DxfVec3& p, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
    EXPECT_NEAR(p.z, z, kTol) << what;
}

// World point of an arc delivered in object coordinates.
DxfVec3 arcPoint(const Call& c, double angle)
{
    // v holds the centre in 0 and 1 and the radius in 2. The point is formed in the arc's own
    // plane and then mapped, so extrusion and elevation are applied by the transform c.t.
    return c.t.map(DxfVec2 { c.v[0] + c.v[2] * std::cos(angle), c.v[1] + c.v[2] * std::sin(angle) });
}

// A minimal document in millimetres around some ENTITIES groups.
std::string document(const std::string& entities, const std::string& header = "9\n$INSUNITS\n70\n4\n")
{
    return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities
        + "0\nENDSEC\n0\nEOF\n";
}

} // namespace

TEST(DxfReader3D, R2000EntitiesLayersAndCodePage)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("r2000_entities.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    EXPECT_EQ(o.result, DxfReader3D::Result::Ok);
    // The builder is not asked for units here, because the drawing names them itself.
    EXPECT_EQ(b.askCount, 0);
    EXPECT_DOUBLE_EQ(o.factor, 1.0);
    // Table order; the third name has no code-page byte and came as \U+ escapes.
    ASSERT_EQ(b.layerNames,
        (std::vector<std::string> { "0", "Defpoints", "Walls",
            "K\xC3\xBC"
            "che",
            "\xE7\x9F\xB3\xE6\x9D\x90" }));
    const auto layers = b.only("layer");
    // The first number of a layer call is its colour. Indexes 2 to 4 are the layers after "0" and
    // "Defpoints".
    EXPECT_EQ(layers[2].v[0], 1);
    EXPECT_EQ(layers[3].v[0], 3);
    EXPECT_EQ(layers[4].v[0], 5);

    // The order matters as well as the content: layers come first, each block call precedes what
    // it holds, and a polyline's segments lie between its begin and end. Both the LINE and the
    // POINT appear as "line".
    EXPECT_EQ(b.sequence(),
        "layer layer layer layer layer block block block line line arc arc circle lwbegin "
        "lwline lwarc lwend");
    const auto lines = b.only("line");
    expectPoint({ lines[0].v[0], lines[0].v[1], lines[0].v[2] }, 1, 2, 3, "line start");
    expectPoint({ lines[0].v[3], lines[0].v[4], lines[0].v[5] }, 4, 5, 6, "line end");
    EXPECT_EQ(lines[0].layerIndex, 2);
    // A POINT is a line from the point to itself.
    expectPoint({ lines[1].v[0], lines[1].v[1], lines[1].v[2] }, 7, 8, 9, "point");
    expectPoint({ lines[1].v[3], lines[1].v[4], lines[1].v[5] }, 7, 8, 9, "point");

    const auto arcs = b.only("arc");
    EXPECT_NEAR(arcs[0].v[2], 5, kTol);
    // Angles are 30 and 120 degrees in the file and reach the builder in radians.
    EXPECT_NEAR(arcs[0].v[3], 30 * std::numbers::pi / 180, kTol);
    EXPECT_NEAR(arcs[0].v[4], 120 * std::numbers::pi / 180, kTol);
    EXPECT_EQ(arcs[0].layerIndex, 3);
    // Across zero degrees the end angle is raised above the start.
    EXPECT_NEAR(arcs[1].v[3], 350 * std::numbers::pi / 180, kTol);
    EXPECT_NEAR(arcs[1].v[4], 370 * std::numbers::pi / 180, kTol);

    const auto circle = b.only("circle").at(0);
    EXPECT_NEAR(circle.v[0], 20, kTol);
    EXPECT_NEAR(circle.v[2], 3, kTol);
    EXPECT_EQ(circle.layerIndex, 4);

    // The centre is (10, 5) with radius 5, the start angle is -90 degrees and the last number is a
    // sweep of +180 degrees. An "arc" call has the end angle in that place instead. The bulge is
    // the tangent of a quarter of the sweep, so 1 gives 4 * atan(1) = pi.
    const auto lwarc = b.only("lwarc").at(0); // bulge 1 from (10,0) to (10,10)
    EXPECT_NEAR(lwarc.v[0], 10, kTol);
    EXPECT_NEAR(lwarc.v[1], 5, kTol);
    EXPECT_NEAR(lwarc.v[2], 5, kTol);
    EXPECT_NEAR(lwarc.v[3], -std::numbers::pi / 2, kTol);
    EXPECT_NEAR(lwarc.v[4], std::numbers::pi, kTol);

    ASSERT_EQ(o.skipped.size(), 1u);
    EXPECT_EQ(o.skipped[0].first, "TEXT");
}

TEST(DxfReader3D, R12WithOldPolylineAndLayerSwitchedOff)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("r12_entities.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    EXPECT_EQ(b.askCount, 1); // R12 has neither $INSUNITS nor (as ezdxf writes it) $MEASUREMENT
    const auto layers = b.only("layer");
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[2].name, "Walls");
    EXPECT_EQ(layers[3].name, "Holes");
    EXPECT_EQ(layers[2].v[0], 1);
    EXPECT_EQ(layers[3].v[0], 5); // colour of a layer switched off arrives positive
    const auto plines = b.only("pline");
    ASSERT_EQ(plines.size(), 2u);
    // A pline call holds the start in 0 to 2 and the end in 3 to 5, so these are the start x and
    // the end y of the second segment.
    EXPECT_NEAR(plines[1].v[0], 4, kTol);
    EXPECT_NEAR(plines[1].v[4], 4, kTol);
    EXPECT_EQ(b.only("pbegin").size(), 1u);
    EXPECT_EQ(b.only("pend").size(), 1u);
    EXPECT_EQ(b.only("arc").size(), 1u);
    EXPECT_EQ(b.only("circle").size(), 1u);
    EXPECT_EQ(b.only("line").size(), 2u);
}

TEST(DxfReader3D, R2010NamesAreUtf8)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("r2010_utf8.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    const auto lines = b.only("line");
    ASSERT_EQ(lines.size(), 3u);
    // The literal is split because a hex escape takes in as many hex digits as follow. Written in
    // one piece, the "c" of "che" would become part of \xBC.
    EXPECT_EQ(lines[0].layer,
        "K\xC3\xBC"
        "che");
    EXPECT_EQ(lines[1].layer, "\xE7\x9F\xB3\xE6\x9D\x90");
    EXPECT_EQ(lines[2].layer, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");
}

// factor is the expected number of millimetres per drawing unit, and asks is how often the builder
// should be asked for it.
struct UnitRow {
    const char* name;
    const char* file;
    double factor;
    int asks;
};

class DxfReaderUnits : public ::testing::TestWithParam<UnitRow> { };

TEST_P(DxfReaderUnits, LengthsArriveInMillimetres)
{
    const UnitRow& row = GetParam();
    RecordingBuilder b;
    // No row with units of its own expects 304.8, so an answer used where the file already names
    // its units would show up.
    b.units = 304.8; // the caller's answer when the file names no units
    const ReadOutcome o = readText(fixture(row.file), b);
    ASSERT_FALSE(o.error) << *o.error;
    EXPECT_EQ(b.askCount, row.asks);
    EXPECT_DOUBLE_EQ(o.factor, row.factor);
    const auto line = b.only("line").at(0);
    // The line ends at (1, 2, 3) in drawing units. In inches that arrives as (25.4, 50.8, 76.2),
    // which shows that z is scaled like x and y.
    EXPECT_NEAR(line.v[3], 1 * row.factor, 1e-9);
    EXPECT_NEAR(line.v[4], 2 * row.factor, 1e-9);
    EXPECT_NEAR(line.v[5], 3 * row.factor, 1e-9);
}

// $MEASUREMENT alone is enough to settle the units without a question. Only the row with neither
// variable asks, and it asks once.
INSTANTIATE_TEST_SUITE_P(Rows, DxfReaderUnits,
    ::testing::Values(UnitRow { "insunits_inch", "units_insunits_1.dxf", 25.4, 0 },
        UnitRow { "insunits_mm", "units_insunits_4.dxf", 1.0, 0 },
        UnitRow { "insunits_cm", "units_insunits_5.dxf", 10.0, 0 },
        UnitRow { "measurement_only_imperial", "units_measurement_only.dxf", 25.4, 0 },
        UnitRow { "neither_asks_once", "units_none.dxf", 304.8, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfReader3D, ClosedLwPolylineWithNegativeBulges)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("lwpolyline_closed_negative_bulge.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    // Cut at the first lwbegin, so that layer and block calls do not matter. Bulged and straight
    // sides alternate, and the closing side is delivered like the others.
    EXPECT_EQ(b.sequence().substr(b.sequence().find("lwbegin")), "lwbegin lwarc lwline lwarc lwline lwend");
    const auto begin = b.only("lwbegin").at(0);
    expectPoint(begin.t.map(DxfVec2 { 0, 0 }), 0, 0, 2, "elevation");
    const DxfVec2 v[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    const auto arcs = b.only("lwarc");
    const auto straight = b.only("lwline");
    const struct {
        const Call& c;
        DxfVec2 from, to;
        double bulge;
    } bulged[] = { { arcs[0], v[0], v[1], -0.5 }, { arcs[1], v[2], v[3], -1.0 } };
    for (const auto& a : bulged) {
        // The end angle is start plus sweep. For a bulge of -0.5 the sweep is 4 * atan(-0.5),
        // about -1.855 radians or -106.3 degrees; for -1 it is -180 degrees. Checking both ends
        // catches a wrong centre or radius that the sweep alone would not show.
        const double s = a.c.v[3], sweep = a.c.v[4];
        EXPECT_NEAR(sweep, 4 * std::atan(a.bulge), kTol);
        EXPECT_LT(sweep, 0.0); // clockwise
        const DxfVec3 p0 = arcPoint(a.c, s), p1 = arcPoint(a.c, s + sweep);
        expectPoint(p0, a.from.x, a.from.y, 2, "arc start");
        expectPoint(p1, a.to.x, a.to.y, 2, "arc end");
    }
    // The closing segment runs from the last vertex back to the first.
    EXPECT_NEAR(straight[1].v[0], 0, kTol);
    EXPECT_NEAR(straight[1].v[1], 10, kTol);
    EXPECT_NEAR(straight[1].v[2], 0, kTol);
    EXPECT_NEAR(straight[1].v[3], 0, kTol);
}

TEST(DxfReader3D, Polylines2dAnd3d)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("polyline_2d_3d.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    const std::string seq = b.sequence();
    EXPECT_EQ(seq.substr(seq.find("pbegin")), "pbegin pline parc pline pend pbegin pline pline pend");
    const auto begins = b.only("pbegin");
    // The 2D polyline leaves its elevation to the transform, so a local z of 0 maps to 3. The 3D
    // one has world coordinates and an identity transform. Applying the elevation to the vertices
    // as well would count it twice.
    expectPoint(begins[0].t.map(DxfVec3 { 1, 1, 0 }), 1, 1, 3, "2D polyline at its elevation");
    expectPoint(begins[1].t.map(DxfVec3 { 1, 2, 3 }), 1, 2, 3, "3D polyline under the identity");
    const auto arc = b.only("parc").at(0);
    expectPoint(arcPoint(arc, arc.v[3]), 10, 0, 3, "bulge start");
    expectPoint(arcPoint(arc, arc.v[3] + arc.v[4]), 10, 10, 3, "bulge end");
    const auto lines = b.only("pline");
    // closing segment of the 2D polyline, then the 3D segments in world coordinates
    EXPECT_NEAR(lines[1].v[0], 10, kTol);
    EXPECT_NEAR(lines[1].v[4], 0, kTol);
    expectPoint({ lines[3].v[0], lines[3].v[1], lines[3].v[2] }, 1, 2, 3, "3D vertex");
    expectPoint({ lines[3].v[3], lines[3].v[4], lines[3].v[5] }, 4, 5, 6, "3D vertex");
}

TEST(DxfReader3D, ArcAndCircleUnderNegativeExtrusionWithElevation)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("arc_circle_extrusion.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    // The plane's x axis points along world -x and its normal along -z, so (2, 3, 5) maps to (-2,
    // 3, -5). With radius 4, the point at 0 degrees is (6, 3) in the plane and x -6 in the world.
    // For an "arc" call v[4] is already the end angle, so it goes to arcPoint without adding the
    // start.
    const auto arc = b.only("arc").at(0);
    const auto circle = b.only("circle").at(0);
    // World centre as ezdxf's OCS gives it for (2,3,5) under (0,0,-1).
    expectPoint(arc.t.map(DxfVec2 { arc.v[0], arc.v[1] }), -2, 3, -5, "arc centre");
    expectPoint(circle.t.map(DxfVec2 { circle.v[0], circle.v[1] }), -2, 3, -5, "circle centre");
    expectPoint(arc.t.column(2), 0, 0, -1, "normal");
    // 0..90 degrees in the OCS: from world (-6,3,-5) to (-2,7,-5).
    expectPoint(arcPoint(arc, arc.v[3]), -6, 3, -5, "arc start");
    expectPoint(arcPoint(arc, arc.v[4]), -2, 7, -5, "arc end");
}

TEST(DxfReader3D, InsertAndBlockAreReported)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("insert_block.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    const std::string seq = b.sequence();
    // The block's contents follow its block call directly, in the block's own coordinates. The
    // insert is a separate call, so placing the contents is left to the builder.
    EXPECT_NE(seq.find("block line circle"), std::string::npos) << seq;
    const auto blocks = b.only("block");
    EXPECT_EQ(blocks.back().name, ""); // ENTITIES
    bool sawPart = false;
    for (const auto& c : blocks)
        sawPart = sawPart || c.name == "Part";
    EXPECT_TRUE(sawPart);
    const auto insert = b.only("insert").at(0);
    EXPECT_EQ(insert.name, "Part");
    // The numbers are position, then scale along x, y and z, then the rotation in radians. They
    // are compared exactly, so even the converted 90 degrees has to equal pi / 2 to the last bit.
    EXPECT_EQ(insert.v, (std::vector<double> { 10, 20, 0, 2, 3, 1, std::numbers::pi / 2 }));
}

TEST(DxfReader3D, BlockThatInsertsItselfIsLeftOut)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("self_insert.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    // Two different messages: one for a block that names itself directly, and one for a reference
    // that would close a loop through another block.
    EXPECT_TRUE(hasWarning(o, "block 'A' inserts itself"));
    EXPECT_TRUE(hasWarning(o, "would contain itself"));
    std::vector<std::string> inserted;
    for (const auto& c : b.only("insert"))
        inserted.push_back(c.name);
    // B -> C kept, C -> B left out, both model-space references kept.
    EXPECT_EQ(inserted, (std::vector<std::string> { "C", "A", "B" }));
}

TEST(DxfReader3D, UndeclaredLayerIsReportedAtFirstUse)
{
    RecordingBuilder b;
    const ReadOutcome o = readText(fixture("undeclared_layer.dxf"), b);
    ASSERT_FALSE(o.error) << *o.error;
    const auto lines = b.only("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].layer, "Ghost");
    // The second line reuses the index of the first, so a different spelling does not create a
    // second layer.
    EXPECT_EQ(lines[1].layerIndex, lines[0].layerIndex); // names compare without case
    EXPECT_EQ(b.layerNames.back(), "Ghost");
    const std::string seq = b.sequence();
    // The last layer call comes before the first line call, so a builder knows a layer by the time
    // an entity refers to it.
    EXPECT_LT(seq.rfind("layer"), seq.find("line"));
}

TEST(DxfReader3D, EntityWithoutLayerGetsOneNamelessLayer)
{
    RecordingBuilder b;
    // Groups 8, 30 and 31 are left out of the LINE and groups 8 and 30 out of the POINT. Neither
    // omission is an error. Both entities share one layer with an empty name, which is reported
    // once.
    const ReadOutcome o = readText(document("0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nPOINT\n10\n5\n20\n5\n"), b);
    ASSERT_FALSE(o.error) << *o.error;
    EXPECT_EQ(b.sequence(), "block layer line line");
    EXPECT_EQ(b.layerNames, (std::vector<std::string> { "" }));
}

// Null pointers and -1 switch off a check. With error null, the read has to succeed, and the
// entity at fault may only cause a warning or be passed over.
struct BadRow {
    const char* name;
    std::string text; // the input, or "@" and a fixture name
    const char* error; // expected start of the error, or nullptr
    int64_t errorLine; // expected line of the error, -1 not checked
    const char* warning; // expected part of a warning, or nullptr
    const char* expectedCalls; // builder slots called, in order
};

class DxfReaderBadInput : public ::testing::TestWithParam<BadRow> { };

TEST_P(DxfReaderBadInput, ClearErrorOrReportedSkip)
{
    const BadRow& row = GetParam();
    RecordingBuilder b;
    // "@name" stands for a fixture file, read only when the test runs.
    const ReadOutcome o = readText(row.text.rfind('@', 0) == 0 ? fixture(row.text.substr(1)) : row.text, b);
    if (row.error) {
        // The message is evaluated only if the assertion fails. There is no error then, so the
        // result is set and can be dereferenced.
        ASSERT_TRUE(o.error.has_value()) << "read gave " << static_cast<int>(*o.result);
        EXPECT_EQ(o.error->rfind(row.error, 0), 0u) << *o.error;
        if (row.errorLine >= 0) {
            EXPECT_EQ(o.errorLine, row.errorLine) << *o.error;
        }
    }
    else {
        ASSERT_FALSE(o.error) << *o.error;
        EXPECT_EQ(o.result, DxfReader3D::Result::Ok);
    }
    if (row.warning) {
        EXPECT_TRUE(hasWarning(o, row.warning)) << (o.warnings.empty() ? "no warning" : o.warnings[0].message);
    }
    // Compared after errors too: calls made before the error stay made, so a builder has to cope
    // with a drawing that breaks off half way.
    EXPECT_EQ(b.sequence(), row.expectedCalls);
}

// A complete, valid line. Placed after a faulty entity, it shows that reading goes on with the
// next one.
const std::string kLine = "0\nLINE\n8\nL\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";

std::string lineWith(const std::string& x)
{
    return "0\nLINE\n8\nL\n10\n" + x + "\n20\n0\n11\n1\n21\n1\n";
}

// Malformed structure or number text ends the read with an error, while a well-formed value that
// cannot be used drops just its entity. Such a drop leaves no layer call, so those rows expect
// "block" alone, or "block layer line" when kLine follows. In overflow_after_units, 1e308 inches
// times 25.4 exceeds the largest double, so the range has to be checked after scaling. The huge
// vertex count is declared but only two vertices follow, and the polyline is drawn from those. A
// bulge of 1e300 gives a straight segment.
INSTANTIATE_TEST_SUITE_P(Rows, DxfReaderBadInput,
    ::testing::Values(BadRow { "empty", "", "Not a DXF file", -1, nullptr, "" },
        BadRow { "not_dxf_fixture", "@not_dxf.dxf", "Not a DXF file", -1, nullptr, "" },
        BadRow { "binary_dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "Not a DXF file", -1, nullptr, "" },
        BadRow { "truncated_fixture", "@truncated.dxf", "Premature End of File", -1, nullptr,
            "layer layer layer layer layer block block block line line" },
        BadRow { "no_eof", "0\nSECTION\n2\nENTITIES\n" + kLine + "0\nENDSEC\n", "Premature End of File", -1, nullptr,
            "block layer line" },
        BadRow {
            "cut_inside_pair", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", "Premature End of File", -1, nullptr, "block" },
        BadRow { "bad_group_code", "0\nSECTION\n2\nENTITIES\n0\nLINE\nten\n1\n", "Invalid group code 'ten' at line 7",
            7, nullptr, "block" },
        BadRow { "bad_number", document(lineWith("1.5x")), "Invalid number '1.5x'", 20, nullptr, "block" },
        BadRow { "integer_beyond_32_bits", document("0\nLWPOLYLINE\n70\n99999999999\n"), "Invalid integer", 18, nullptr,
            "block" },
        BadRow { "nan", document(lineWith("nan") + kLine), nullptr, -1, "not finite", "block layer line" },
        BadRow { "infinity", document(lineWith("-inf") + kLine), nullptr, -1, "not finite", "block layer line" },
        BadRow { "out_of_range", document(lineWith("1e999") + kLine), nullptr, -1, "not finite", "block layer line" },
        BadRow { "nan_bulge", document("0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n42\nNaN\n10\n1\n20\n0\n"), nullptr, -1,
            "not finite", "block" },
        BadRow { "overflow_after_units", document(lineWith("1e308"), "9\n$INSUNITS\n70\n1\n"), nullptr, -1,
            "out of range", "block" },
        BadRow { "zero_radius_arc", document("0\nARC\n10\n1\n20\n1\n40\n0\n50\n0\n51\n90\n"), nullptr, -1,
            "radius is zero", "block" },
        BadRow { "negative_radius_circle", document("0\nCIRCLE\n10\n1\n20\n1\n40\n-2\n"), nullptr, -1,
            "radius is negative", "block" },
        BadRow { "zero_extrusion", document("0\nCIRCLE\n40\n2\n210\n0\n220\n0\n230\n0\n"), nullptr, -1,
            "extrusion direction is not usable", "block" },
        BadRow { "huge_vertex_count", document("0\nLWPOLYLINE\n90\n2147483647\n10\n0\n20\n0\n10\n1\n20\n0\n"), nullptr,
            -1, nullptr, "block layer lwbegin lwline lwend" },
        BadRow { "one_vertex_polyline", document("0\nLWPOLYLINE\n90\n1\n10\n0\n20\n0\n"), nullptr, -1,
            "fewer than two vertices", "block" },
        BadRow { "huge_bulge_is_defined", document("0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n42\n1e300\n10\n1\n20\n0\n"),
            nullptr, -1, nullptr, "block layer lwbegin lwline lwend" },
        BadRow { "ten_megabyte_line", document("0\nTEXT\n1\n" + std::string(10 << 20, 'x') + "\n"),
            "Line 18 is longer than", 18, nullptr, "block" },
        BadRow { "garbage_between_sections", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nJUNK\n", "Unexpected 'JUNK'", -1,
            nullptr, "block" },
        BadRow { "mesh_polyline_skipped",
            document("0\nPOLYLINE\n70\n16\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n0\nSEQEND\n"), nullptr, -1,
            nullptr, "block" },
        BadRow { "paper_space_skipped", document("0\nLINE\n67\n1\n10\n0\n20\n0\n11\n1\n21\n0\n" + kLine), nullptr, -1,
            nullptr, "block layer line" },
        BadRow { "comments_and_crlf",
            "999\r\nmade by hand\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOINT\r\n10\r\n"
            "1\r\n999\r\nnote\r\n20\r\n2\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n",
            nullptr, -1, nullptr, "block layer line" },
        BadRow { "last_line_without_newline", document(kLine).substr(0, document(kLine).size() - 1), nullptr, -1,
            nullptr, "block layer line" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfReader3D, CrLfAndLfReadTheSame)
{
    std::string lf = fixture("r2000_entities.dxf");
    std::string crlf;
    // Puts a carriage return before each newline, including those that end group codes, so both
    // halves of every pair are affected.
    for (char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    RecordingBuilder a, b;
    ASSERT_FALSE(readText(lf, a).error);
    ASSERT_FALSE(readText(crlf, b).error);
    ASSERT_EQ(a.calls.size(), b.calls.size());
    // The size check above is an ASSERT because this loop indexes both lists by the length of the
    // first.
    for (size_t i = 0; i < a.calls.size(); ++i) {
        EXPECT_EQ(a.calls[i].slot, b.calls[i].slot);
        EXPECT_EQ(a.calls[i].name, b.calls[i].name);
        EXPECT_EQ(a.calls[i].v, b.calls[i].v);
    }
}

// raw holds the bytes as they stand in the drawing and utf8 the expected name. A null codePage
// leaves the $DWGCODEPAGE variable out of the header.
struct TextRow {
    const char* name;
    const char* version;
    const char* codePage;
    std::string raw;
    const char* utf8;
};

class DxfReaderText : public ::testing::TestWithParam<TextRow> { };

TEST_P(DxfReaderText, NamesAreDecodedToUtf8)
{
    const TextRow& row = GetParam();
    // This header replaces the default of document(), so it has to name the units again or the
    // builder would be asked for them.
    std::string header = std::string("9\n$ACADVER\n1\n") + row.version + "\n9\n$INSUNITS\n70\n4\n";
    if (row.codePage)
        header += std::string("9\n$DWGCODEPAGE\n3\n") + row.codePage + "\n";
    RecordingBuilder b;
    // The name travels as the layer of a POINT, which arrives as a single line call carrying the
    // decoded text.
    const ReadOutcome o = readText(document("0\nPOINT\n8\n" + row.raw + "\n10\n0\n20\n0\n", header), b);
    ASSERT_FALSE(o.error) << *o.error;
    ASSERT_EQ(b.only("line").size(), 1u);
    EXPECT_EQ(b.only("line")[0].layer, row.utf8);
}

// In code page 1252 the byte 0x80 is the euro sign, which is E2 82 AC in UTF-8. The escapes D83D
// and DE00 are two halves of one character and have to be joined into F0 9F 98 80; half a pair on
// its own becomes the replacement character EF BF BD. From AC1021 on the bytes are taken as UTF-8
// even when the header names a code page, and an invalid byte is replaced without losing the text
// around it.
INSTANTIATE_TEST_SUITE_P(Rows, DxfReaderText,
    ::testing::Values(
        TextRow { "ansi_1252", "AC1015", "ANSI_1252", "Gr\xFC\xDF\x80", "Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC" },
        TextRow { "no_code_page_is_1252", "AC1009", nullptr, "\xE9t\xE9", "\xC3\xA9t\xC3\xA9" },
        TextRow { "ansi_1251", "AC1015", "ANSI_1251", "\xCA\xE0\xEC", "\xD0\x9A\xD0\xB0\xD0\xBC" },
        TextRow { "escape_sequences", "AC1015", "ANSI_1252", "a\\U+00E4\\U+D83D\\U+DE00", "a\xC3\xA4\xF0\x9F\x98\x80" },
        TextRow { "lone_surrogate_replaced", "AC1015", "ANSI_1252", "x\\U+D800y", "x\xEF\xBF\xBDy" },
        TextRow { "utf8_from_2007", "AC1021", "ANSI_1252", "\xC3\xA4\xE7\x9F\xB3", "\xC3\xA4\xE7\x9F\xB3" },
        TextRow { "invalid_utf8_replaced", "AC1024", nullptr,
            "a\xFF"
            "b",
            "a\xEF\xBF\xBD"
            "b" }),
    [](const auto& row) { return std::string(row.param.name); });

namespace {

class StoppingReader final : public MemoryAsciiReader {
public:
    using MemoryAsciiReader::MemoryAsciiReader;
    // Refuses at the first call, so the read ends as soon as the reader reports progress.
    bool progress(qint64, qint64) override { return false; }
};

class FailingReader final : public AsciiReader {
public:
    // A negative count signals failure, as opposed to the end of the input.
    int read(char*, int) override { return -1; }
};

} // namespace

TEST(DxfReader3D, ProgressCanStopAndSourceErrorsAreReported)
{
    std::string big = "0\nSECTION\n2\nENTITIES\n";
    // The text grows past 3 MiB, enough input for the reader to report progress before it reaches
    // the end. Without such a call it could not be cancelled.
    while (big.size() < (3u << 20))
        big += kLine;
    big += "0\nENDSEC\n0\nEOF\n";
    {
        StoppingReader source(big.data(), big.size());
        RecordingBuilder b;
        DxfReader3D reader(&source, &b);
        EXPECT_EQ(reader.read(), DxfReader3D::Result::Cancelled);
    }
    {
        FailingReader source;
        RecordingBuilder b;
        DxfReader3D reader(&source, &b);
        EXPECT_EQ(reader.read(), DxfReader3D::Result::SourceError);
    }
    {
        // A file that cannot be opened does not throw on construction. The failure shows in
        // isOpen(), and a read attempted anyway returns SourceError.
        FileAsciiReader missing(QStringLiteral("/nonexistent/file.dxf"));
        EXPECT_FALSE(missing.isOpen());
        RecordingBuilder b;
        DxfReader3D reader(&missing, &b);
        EXPECT_EQ(reader.read(), DxfReader3D::Result::SourceError);
    }
}

TEST(DxfReader3D, ReadsAFileThroughTheFileSource)
{
    // The same reader works on a file source as on memory. isOpen() is asserted first, so a
    // missing fixture is not taken for a reading error.
    FileAsciiReader source(QString::fromStdString((dataDir() / "insert_block.dxf").string()));
    ASSERT_TRUE(source.isOpen());
    RecordingBuilder b;
    DxfReader3D reader(&source, &b);
    EXPECT_EQ(reader.read(), DxfReader3D::Result::Ok);
    EXPECT_EQ(b.only("insert").size(), 1u);
}

TEST(DxfUnits, TableOfInsunits)
{
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(1), 25.4);
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(2), 304.8);
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(6), 1000.0);
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(9), 0.0254);
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(10), 914.4);
    EXPECT_DOUBLE_EQ(dxfUnitsToMillimetres(14), 100.0);
    // Zero means that the code gives no factor, and it is returned for values outside the table,
    // negative ones included. A caller has to test for it before scaling, because multiplying by
    // it would collapse the drawing to a point.
    EXPECT_EQ(dxfUnitsToMillimetres(0), 0.0);
    EXPECT_EQ(dxfUnitsToMillimetres(21), 0.0);
    EXPECT_EQ(dxfUnitsToMillimetres(-1), 0.0);
}

namespace {

// Blocks B0..B(n-1), defined from the last to the first, each inserting the
// next one, so every new reference extends a chain the check has to walk;
// optionally the last one inserts B0 again, closing a cycle.
std::string blockChain(int n, bool closeCycle)
{
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    // Writing the last block first means that each INSERT names a block already defined, apart
    // from the one that closes the cycle. For n = 3 with a cycle the text holds B2 -> B0, B1 ->
    // B2, B0 -> B1.
    for (int i = n - 1; i >= 0; --i) {
        text += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n";
        if (i + 1 < n)
            text += "0\nINSERT\n2\nB" + std::to_string(i + 1) + "\n";
        else if (closeCycle)
            text += "0\nINSERT\n2\nB0\n";
        text += "0\nENDBLK\n";
    }
    return text + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n0\nENDSEC\n0\nEOF\n";
}

} // namespace

TEST(DxfReader3D, CycleThroughALongChainOfBlocksIsFound)
{
    RecordingBuilder b;
    // The text has no HEADER section, so the units come from the builder's answer.
    b.units = 1.0;
    const ReadOutcome o = readText(blockChain(2000, true), b);
    ASSERT_FALSE(o.error) << *o.error;
    // B1999 -> B0 came first and was kept; the reference that closes the loop is B0 -> B1.
    EXPECT_EQ(o.warnings.size(), 1u);
    EXPECT_TRUE(hasWarning(o, "block 'B1' would contain itself"));
    // The 2000 blocks hold one reference each and model space adds one, 2001 in all. Leaving out
    // just the closing one gives 2000; dropping more would mean that the check rejects references
    // that close no loop.
    EXPECT_EQ(b.only("insert").size(), 2000u);
}

TEST(DxfReader3D, DeepBlockNestingStaysBounded)
{
    RecordingBuilder b;
    b.units = 1.0;
    const ReadOutcome o = readText(blockChain(30000, false), b);
    ASSERT_FALSE(o.error) << *o.error;
    // Past the search budget references inside blocks are left out, never let through unchecked.
    EXPECT_TRUE(hasWarning(o, "too intricately"));
    // The chain has 29,999 references between blocks and one from model space, 30,000 together.
    // Fewer calls than that show that some were left out, although nothing in this chain is
    // circular.
    EXPECT_LT(b.only("insert").size(), 30000u);
}

TEST(DxfReader3D, NumbersIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because the next setlocale call may overwrite the text that the
    // returned pointer leads to.
    const std::string saved = old ? old : "C";
    // German notation uses a comma as the decimal separator, so parsing that follows the locale
    // would stop at the point and read 0.5 as 0.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    RecordingBuilder b;
    const ReadOutcome o = readText(document("0\nLINE\n10\n0.5\n20\n-1.25e1\n11\n1234567.75\n21\n0\n"), b);
    // Restored before the assertions, since a failed ASSERT returns at once and would leave the
    // German locale to the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_FALSE(o.error) << *o.error;
    // These values have exact binary forms, so they can be compared without a tolerance. The z
    // coordinates are missing from the text and arrive as 0.
    EXPECT_EQ(b.only("line").at(0).v, (std::vector<double> { 0.5, -12.5, 0, 1234567.75, 0, 0 }));
}

TEST(DxfReader3D, ManyInventedEntityTypesShareOneCount)
{
    std::string entities;
    for (int i = 0; i < 5000; ++i)
        entities += "0\nTYPE" + std::to_string(i) + "\n";
    RecordingBuilder b;
    const ReadOutcome o = readText(document(entities), b);
    ASSERT_FALSE(o.error) << *o.error;
    // The list of names is capped, so a drawing with endless invented types cannot make it grow
    // without limit. Types beyond the cap are added to a last entry named "(other)", and the sum
    // still accounts for all 5000 entities.
    ASSERT_LE(o.skipped.size(), 64u);
    int64_t total = 0;
    for (const auto& s : o.skipped)
        total += s.second;
    EXPECT_EQ(total, 5000);
    EXPECT_EQ(o.skipped.back().first, "(other)");
}

namespace {

class OverreportingReader final : public AsciiReader {
public:
    // Claims one byte more than it was given room for and writes nothing.
    int read(char*, int capacity) override { return capacity + 1; }
};

} // namespace

TEST(DxfReader3D, SourceClaimingMoreThanTheBufferIsAnError)
{
    OverreportingReader source;
    RecordingBuilder b;
    DxfReader3D reader(&source, &b);
    // The count has to be compared with the buffer's size before it is used, because trusting it
    // would make the reader run past the end of its buffer.
    EXPECT_EQ(reader.read(), DxfReader3D::Result::SourceError);
}

} // namespace dxf_reader_test
} // namespace

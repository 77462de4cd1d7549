// The DXF import into layers of curve chains and into sketches: the reader's
// fixtures, chaining rows and files written by our own writer.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include "formats/CurveChaining.h"
#include "formats/DxfImporter.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"

namespace {
namespace dxf_importer_test {

namespace {

using namespace Tqn;

QString fixture(const char* name)
{
    return QString::fromStdString((TqnTest::testData() / name).string());
}

// The result points into the importer's own list, so it is good for as long as the importer holds
// its layers. The first layer of that name wins, and null means there is none.
const DxfImporter::Layer* findLayer(const DxfImporter& importer, const std::string& name)
{
    for (const auto& layer : importer.layers()) {
        if (layer.name == name)
            return &layer;
    }
    return nullptr;
}

void expectPoint(Point2D actual, Point2D expected, double tol = 1e-9)
{
    TQN_EXPECT_NEAR(actual.x, expected.x, tol);
    TQN_EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(DxfImporter, R12FileAsksForUnitsOnceAndChainsPerLayer)
{
    int asked = 0;
    // The function answers how many millimetres one drawing unit has. It may take no argument, as
    // here, or the question's text, as in the next test.
    DxfImporter importer([&] {
        ++asked;
        return 25.4;
    });
    ASSERT_TRUE(importer.loadFile(fixture("r12_entities.dxf"))) << importer.errorString().toStdString();
    // One question for the whole file, although four layers are scaled by the answer.
    EXPECT_EQ(asked, 1);
    std::vector<std::string> names;
    for (const auto& layer : importer.layers())
        names.push_back(layer.name);
    // Layers come in a fixed order, and those without a checked contour are listed too.
    EXPECT_EQ(names, (std::vector<std::string> { "0", "Defpoints", "Walls", "Holes" }));

    const auto* walls = findLayer(importer, "Walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->colour, 0xFFFF0000u); // colour index 1
    // The line and the 2D polyline share the point (0, 0): one open chain,
    // the POINT left out.
    ASSERT_EQ(walls->contours.size(), 1u);
    const CompositeCurve2D& chain = walls->contours[0];
    // Three curves have vertices 0 to 3: vertex(i) is where curve i starts, and the last one is
    // where the chain ends.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_TRUE(chain.isConnected());
    EXPECT_FALSE(chain.isClosed());
    // The expected values are drawing units times 25.4: 4 units give 101.6, and 10 units give 254.
    expectPoint(chain.vertex(0), { 101.6, 101.6 });
    expectPoint(chain.vertex(2), { 0.0, 0.0 });
    expectPoint(chain.vertex(3), { 254.0, 0.0 });

    // A layer switched off keeps its colour.
    const auto* holes = findLayer(importer, "Holes");
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(holes->colour, 0xFF0000FFu);
    ASSERT_EQ(holes->contours.size(), 2u);
    // A circle arrives as one arc with a full turn, so it makes a closed contour of a single
    // curve.
    const VariantCurve2D& circle = holes->contours[1].curve(0);
    EXPECT_TRUE(circle.isArc());
    TQN_EXPECT_NEAR(circle.sweep, 2.0 * std::numbers::pi, 1e-12);
    TQN_EXPECT_NEAR(circle.radius(), 2 * 25.4, 1e-9);
    EXPECT_TRUE(holes->contours[1].isClosed());
}

TEST(DxfImporter, UnitsFunctionReceivesTheQuestion)
{
    QString asked;
    DxfImporter importer([&](const QString& question) {
        // Kept to compare with unitsQuestion() below: the function must get exactly the text that
        // callers can ask for themselves.
        asked = question;
        return 10.0;
    });
    ASSERT_TRUE(importer.loadFile(fixture("r12_entities.dxf")));
    EXPECT_EQ(asked, DxfImporter::unitsQuestion());
    EXPECT_FALSE(asked.isEmpty());
    // The same vertex as in the test above, 10 units out, now scaled by 10 instead of 25.4.
    expectPoint(findLayer(importer, "Walls")->contours[0].vertex(3), { 100.0, 0.0 });
}

TEST(DxfImporter, UnusableUnitAnswerMeansMillimetres)
{
    // A NaN as factor would spoil every coordinate, so it is replaced by 1, and the vertex at 10
    // units stays at 10. An importer without a function gives the same result.
    DxfImporter importer([] { return std::nan(""); });
    ASSERT_TRUE(importer.loadFile(fixture("r12_entities.dxf")));
    expectPoint(findLayer(importer, "Walls")->contours[0].vertex(3), { 10.0, 0.0 });
    DxfImporter noFunction;
    ASSERT_TRUE(noFunction.loadFile(fixture("r12_entities.dxf")));
    expectPoint(findLayer(noFunction, "Walls")->contours[0].vertex(3), { 10.0, 0.0 });
}

TEST(DxfImporter, ClosedPolylineWithBulgesIsOneClosedContour)
{
    // Were the function asked after all, the 10 below would come out as 10000.
    DxfImporter importer([] { return 1000.0; }); // the file names millimetres: never asked
    ASSERT_TRUE(importer.loadFile(fixture("lwpolyline_closed_negative_bulge.dxf")));
    const auto* zero = findLayer(importer, "0");
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->contours.size(), 1u);
    const CompositeCurve2D& c = zero->contours[0];
    // The closing side from (0, 10) back to (0, 0) is a curve of its own, which makes four from
    // four vertices.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_TRUE(c.isClosed());
    EXPECT_TRUE(c.curve(0).isArc());
    // A DXF bulge is the tangent of a quarter of the sweep, negative for clockwise. A bulge of
    // -0.5 gives -4 atan(0.5), about -1.855 or 106 degrees clockwise, and -1 gives the half circle
    // checked two lines on.
    TQN_EXPECT_NEAR(c.curve(0).sweep, -4.0 * std::atan(0.5), 1e-12);
    EXPECT_TRUE(c.curve(1).isLine());
    TQN_EXPECT_NEAR(c.curve(2).sweep, -std::numbers::pi, 1e-12);
    expectPoint(c.vertex(0), { 0, 0 });
    expectPoint(c.vertex(1), { 10, 0 });
    expectPoint(c.vertex(2), { 10, 10 });
    expectPoint(c.vertex(3), { 0, 10 });
}

TEST(DxfImporter, DownwardExtrusionTurnsArcsClockwise)
{
    DxfImporter importer;
    ASSERT_TRUE(importer.loadFile(fixture("arc_circle_extrusion.dxf")));
    const auto* zero = findLayer(importer, "0");
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->contours.size(), 2u);
    const VariantCurve2D& arc = zero->contours[0].curve(0);
    // An extrusion pointing down mirrors x, which also flips the turning sense. From (-6, 3), at
    // 180 degrees around (-2, 3), a clockwise quarter turn with radius 4 ends at (-2, 7).
    expectPoint(arc.centre(), { -2, 3 });
    expectPoint(arc.start, { -6, 3 });
    TQN_EXPECT_NEAR(arc.sweep, -std::numbers::pi / 2.0, 1e-12);
    expectPoint(arc.endPoint(), { -2, 7 }, 1e-9);
    const VariantCurve2D& circle = zero->contours[1].curve(0);
    // A full circle keeps its direction too: the sweep is minus a full turn, although the shape
    // would look the same either way.
    TQN_EXPECT_NEAR(circle.sweep, -2.0 * std::numbers::pi, 1e-12);
    TQN_EXPECT_NEAR(circle.radius(), 4.0, 1e-12);
}

// A block is drawn where it is inserted, scaled 2 by 3 and turned 90 degrees: its line runs up
// from the insertion point, its circle became an ellipse 3 wide and 2 high, brought in as arcs.
TEST(DxfImporter, BlockIsDrawnWhereItIsInserted)
{
    DxfImporter importer;
    ASSERT_TRUE(importer.loadFile(fixture("insert_block.dxf")));
    const auto* zero = findLayer(importer, "0");
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->contours.size(), 2u);
    const CompositeCurve2D& line = zero->contours[0];
    ASSERT_EQ(line.size(), 1u);
    expectPoint(line.curve(0).start, { 10, 20 });
    // The scale along the line is 2 and the turn 90 degrees, so the line runs 2 up from (10, 20).
    expectPoint(line.curve(0).endPoint(), { 10, 22 });
    const CompositeCurve2D& ellipse = zero->contours[1];
    EXPECT_TRUE(ellipse.isClosed());
    // The area should be about 4.712. An outline that strays by up to 0.01 changes the area by
    // roughly 0.01 for each unit of its length, so the tolerance grows with the length, here to
    // about 0.08.
    TQN_EXPECT_NEAR(ellipse.area(), std::numbers::pi * 1.5 * 1.0, 0.01 * ellipse.totalLength());
    const BoundingBox2D box = ellipse.boundingBox();
    // The box is 3 by 2 around (10, 20). Its tolerance is a little wider than the 0.01 allowed for
    // the arcs.
    TQN_EXPECT_NEAR(box.xmin, 8.5, 0.011);
    TQN_EXPECT_NEAR(box.xmax, 11.5, 0.011);
    TQN_EXPECT_NEAR(box.ymin, 19.0, 0.011);
    TQN_EXPECT_NEAR(box.ymax, 21.0, 0.011);
    // Counts the ellipse that had to be turned into arcs; the line is carried over exactly and
    // does not count.
    EXPECT_EQ(importer.flattenedCurves(), 1);
}

// A block that contains itself, directly or through another, draws what it holds once and
// the import names the references it left out.
TEST(DxfImporter, BlocksContainingThemselvesAreDrawnOnceAndNamed)
{
    DxfImporter importer;
    ASSERT_TRUE(importer.loadFile(fixture("self_insert.dxf")));
    const auto* zero = findLayer(importer, "0");
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->contours.size(), 1u);
    EXPECT_EQ(zero->contours[0].size(), 1u);
    // A lower bound, so that other warnings about the same file do not break the test.
    EXPECT_GE(importer.warningCount(), 2);
}

TEST(DxfImporter, PolylinesAndCodePageNames)
{
    DxfImporter importer;
    ASSERT_TRUE(importer.loadFile(fixture("polyline_2d_3d.dxf")));
    const auto* zero = findLayer(importer, "0");
    ASSERT_NE(zero, nullptr);
    // The closed 2D polyline, and the 3D one seen from above.
    ASSERT_EQ(zero->contours.size(), 2u);
    EXPECT_TRUE(zero->contours[0].isClosed());
    EXPECT_EQ(zero->contours[1].size(), 2u);
    // The expected point has no height: seen from above, z is dropped and x and y stay as they
    // are.
    expectPoint(zero->contours[1].vertex(2), { 4, 5 });

    DxfImporter r2000;
    ASSERT_TRUE(r2000.loadFile(fixture("r2000_entities.dxf")));
    // The name is compared as UTF-8 bytes. The literal is split because a hex escape takes in
    // every hex digit that follows, and the "c" of the next part is one.
    EXPECT_NE(findLayer(r2000,
                  "K\xC3\xBC"
                  "che"),
        nullptr);
    EXPECT_NE(findLayer(r2000, "\xE7\x9F\xB3\xE6\x9D\x90"), nullptr);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_FALSE(r2000.skippedEntities().empty());
    EXPECT_EQ(r2000.skippedEntities()[0].first, "TEXT");
}

// bytes is the content of a whole file and error the exact message. A reworded message in the
// importer has to be changed here as well.
struct BadFileRow {
    const char* name;
    QByteArray bytes;
    const char* error; // the importer's error text
};

class DxfImporterBadInput : public ::testing::TestWithParam<BadFileRow> { };

TEST_P(DxfImporterBadInput, FailsCleanlyWithoutLayers)
{
    DxfImporter importer;
    EXPECT_FALSE(importer.loadData(GetParam().bytes));
    // Truncated input may have been read a long way before it fails, yet no half-filled layers may
    // be left for a caller to use.
    EXPECT_TRUE(importer.layers().empty());
    EXPECT_EQ(importer.errorString().toStdString(), GetParam().error);
}

QByteArray fileBytes(const char* name)
{
    const auto bytes = TqnTest::readFileBytes(TqnTest::testData() / name);
    // This constructor copies the bytes, so the array outlives the local buffer. The explicit
    // length keeps zero bytes inside the data.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The rows are built when gtest registers the tests, so both fixture files are read before any
// test runs. The binary signature needs its length of 22 spelled out, as it ends in a zero byte at
// which a plain C string would stop.
INSTANTIATE_TEST_SUITE_P(Rows, DxfImporterBadInput,
    ::testing::Values(BadFileRow { "Empty", QByteArray(), "Not a DXF file" },
        BadFileRow { "NotDxf", fileBytes("not_dxf.dxf"), "Not a DXF file" },
        BadFileRow { "Truncated", fileBytes("truncated.dxf"), "Premature End of File after line 1899" },
        BadFileRow {
            "Binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22), "Not a DXF file (binary DXF is not read)" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfImporter, MissingFileFails)
{
    DxfImporter importer;
    EXPECT_FALSE(importer.loadFile(fixture("no_such_file.dxf")));
    // A file that cannot be opened has its own message, distinct from the "Not a DXF file" of an
    // empty one.
    EXPECT_EQ(importer.errorString().toStdString(), "Cannot open the file.");
}

// Our own writer's output: a square written as shuffled, partly reversed
// lines and an open zig-zag on a second layer, in inches.
QByteArray writtenFile()
{
    // Declared outside the block because the writer holds a pointer to it: the writer is finished
    // and gone before the text is taken out.
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 2, 0, 1, 10, false);
        w.addLayer("Square", 1);
        w.addLayer("Open", 5);
        // Layers are numbered from 1 in the order they were added, so 1 is "Square" and 2 is
        // "Open".
        w.setCurrentLayer(1);
        w.writeLine({ 1, 0, 0 }, { 1, 1, 0 });
        w.writeLine({ 0, 0, 0 }, { 0, 1, 0 }); // reversed against the running direction
        w.writeLine({ 0, 0, 0 }, { 1, 0, 0 });
        w.writeLine({ 1, 1, 0 }, { 0, 1, 0 });
        w.setCurrentLayer(2);
        // Both lines end at (6, 1), so one of them has to be turned round for the chain to run
        // through.
        w.writeLine({ 5, 0, 0 }, { 6, 1, 0 });
        w.writeLine({ 7, 0, 0 }, { 6, 1, 0 });
        w.end();
    }
    return QByteArray::fromStdString(out.text());
}

TEST(DxfImporter, WrittenFileComesBackAsClosedAndOpenContours)
{
    DxfImporter importer;
    // The importer gets no units function, so the factor 25.4 below can come only from the units
    // written in the file.
    ASSERT_TRUE(importer.loadData(writtenFile())) << importer.errorString().toStdString();
    const auto* square = findLayer(importer, "Square");
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->contours.size(), 1u);
    EXPECT_TRUE(square->contours[0].isClosed());
    EXPECT_EQ(square->contours[0].size(), 4u);
    // A square with sides of one inch has 25.4 times 25.4, or 645.16, square millimetres.
    TQN_EXPECT_NEAR(square->contours[0].area(), 25.4 * 25.4, 1e-6);
    const auto* open = findLayer(importer, "Open");
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->contours.size(), 1u);
    EXPECT_FALSE(open->contours[0].isClosed());
    EXPECT_TRUE(open->contours[0].isConnected());

    // toSketch leaves the layers in the importer; takeLayers below still finds them.
    const Sketch sketch = importer.toSketch();
    ASSERT_EQ(sketch.contours.size(), 2u);
    EXPECT_EQ(sketch.contours[0]->name(), "Square");
    EXPECT_EQ(sketch.contours[0]->displayInfo(0)->color, 0xFFFF0000u);
    EXPECT_EQ(sketch.contours[1]->name(), "Open");

    // Hands the layers over and leaves the importer empty. The pointers square and open must not
    // be used through the importer after this.
    auto taken = importer.takeLayers();
    EXPECT_FALSE(taken.empty());
    EXPECT_TRUE(importer.layers().empty());
}

// ---------------------------------------------------------------- chaining

struct ChainRow {
    const char* name;
    std::vector<VariantCurve2D> curves;
    // One entry per expected chain, parallel to closed. Chains come in the order of the lowest
    // curve number not yet used, so the order of the curves in a row matters.
    std::vector<size_t> chainSizes;
    std::vector<bool> closed;
};

std::ostream& operator<<(std::ostream& os, const ChainRow& r)
{
    return os << r.name;
}

class CurveChainingRows : public ::testing::TestWithParam<ChainRow> { };

TEST_P(CurveChainingRows, Chains)
{
    const ChainRow& row = GetParam();
    // The tolerance is passed squared, so that distances can be compared without a square root.
    const auto chains = chainCurves(row.curves, DxfImporter::kJoinToleranceSquared);
    // Stops before the loop would read past the end of the expected sizes.
    ASSERT_EQ(chains.size(), row.chainSizes.size());
    size_t total = 0;
    for (size_t i = 0; i < chains.size(); ++i) {
        EXPECT_EQ(chains[i].size(), row.chainSizes[i]) << i;
        EXPECT_EQ(chains[i].isClosed(), row.closed[i]) << i;
        total += chains[i].size();
    }
    EXPECT_EQ(total, row.curves.size()); // every curve lands in exactly one chain
}

const VariantCurve2D L(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

// Ends join up to 0.001 apart: a gap of 0.0009 joins and one of 0.002 does not. Curves may be
// turned round, so two starts or two ends can meet. A chain that has closed takes nothing more: in
// ClosedLoopStopsGrowing the third line touches the loop at (0, 0) and still stays alone. A full
// circle is closed from the outset, so the two lines meeting at its start join each other and pass
// it by.
const ChainRow kChainRows[] = {
    { "Empty", {}, {}, {} },
    { "OneLine", { L(0, 0, 1, 0) }, { 1 }, { false } },
    { "FullCircle", { VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 2.0 * std::numbers::pi) }, { 1 }, { true } },
    { "StartsMeet", { L(0, 0, 1, 0), L(0, 0, 0, 1) }, { 2 }, { false } },
    { "EndsMeet", { L(0, 0, 1, 0), L(2, 2, 1, 0) }, { 2 }, { false } },
    { "GapWithinTolerance", { L(0, 0, 1, 0), L(1.0009, 0, 2, 0) }, { 2 }, { false } },
    // The grid's cells are 64 tolerances (0.064) wide.
    { "AcrossCellBorder", { L(0, 0, 0.0639, 0), L(0.0641, 0.0001, 1, 0) }, { 2 }, { false } },
    // Cells are counted from the lowest one holding an end; a box around an end of that cell
    // reaches below it.
    { "BoxBelowLowestCell", { L(0.0004, 0.0004, 1, 1), L(0.0004, 0.0004, 1, 0) }, { 2 }, { false } },
    { "FarFromTheOrigin", { L(-5e6, -5e6, -5e6 + 1, -5e6), L(-5e6, -5e6 + 1, -5e6 + 1, -5e6 + 0.0005) }, { 2 },
        { false } },
    { "AcrossZero", { L(-1, -1, -0.0001, -0.0003), L(0.0002, 0.0002, 1, 1) }, { 2 }, { false } },
    // The first chain takes the lower-numbered of two ends near its end; the third curve's
    // start is near only the end that chain already holds (all inside one cell), so it stays
    // alone.
    { "OnlyNearEndTaken", { L(0, 0.5, 1, 0.5), L(1.0008, 0.5, 2, 0.5), L(0.9992, 0.5, 0.5, -1) }, { 2, 1 },
        { false, false } },
    { "GapBeyondTolerance", { L(0, 0, 1, 0), L(1.002, 0, 2, 0) }, { 1, 1 }, { false, false } },
    { "TriangleShuffled", { L(1, 0, 0, 1), L(0, 0, 1, 0), L(0, 0, 0, 1) }, { 3 }, { true } },
    { "ArcReversed", { L(0, 0, 1, 0), VariantCurve2D::arc({ 1, 2 }, { 1, 1 }, -std::numbers::pi), L(1, 2, 0, 0) },
        { 3 }, { true } },
    { "ClosedLoopStopsGrowing", { L(0, 0, 1, 0), L(1, 0, 0, 0), L(0, 0, -1, 0) }, { 2, 1 }, { true, false } },
    { "FullCircleStaysAlone",
        { L(1, 0, 2, 0), VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 2.0 * std::numbers::pi), L(0, 5, 1, 0) }, { 2, 1 },
        { false, true } },
    { "NotFiniteStaysAlone", { L(0, 0, 1, 0), L(1, 0, std::nan(""), 0), L(1, 0, 2, 0) }, { 2, 1 }, { false, false } },
    // 2^32 cells apart: the same code in the grid, told apart by distance.
    { "FarCellsSharingACode", { L(0, 0, 1, 0), L(1 + 4294967296.0 * 0.064, 0, 2e9, 1) }, { 1, 1 }, { false, false } },
    { "HugeCoordinates", { L(1e300, 0, 1e300, 1), L(1e300, 1, -1e300, 0) }, { 2 }, { false } },
};

INSTANTIATE_TEST_SUITE_P(Rows, CurveChainingRows, ::testing::ValuesIn(kChainRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CurveChaining, ShuffledPolygonsCloseAgain)
{
    // 50 squares of 40 segments each, shuffled and partly reversed.
    std::vector<VariantCurve2D> curves;
    for (int s = 0; s < 50; ++s) {
        // Centres lie 100 apart and the radius is 30, so neighbours stay 40 apart and cannot join
        // by accident.
        const double ox = (s % 10) * 100.0;
        const double oy = (s / 10) * 100.0;
        for (int k = 0; k < 40; ++k) {
            // The end of segment k and the start of segment k + 1 come from the same expression
            // and match exactly. The last end uses a full turn and the first start 0, where
            // rounding differs slightly, so closing the polygon relies on the tolerance.
            const double a0 = 2.0 * std::numbers::pi * k / 40.0;
            const double a1 = 2.0 * std::numbers::pi * (k + 1) / 40.0;
            curves.push_back(
                L(ox + 30 * std::cos(a0), oy + 30 * std::sin(a0), ox + 30 * std::cos(a1), oy + 30 * std::sin(a1)));
        }
    }
    // A fixed seed gives the same order on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::shuffle(curves.begin(), curves.end(), rng);
    // Turns round every third curve after the shuffle, so chaining has to join starts to starts
    // and ends to ends as well.
    for (size_t i = 0; i < curves.size(); i += 3)
        curves[i] = curves[i].reversed();
    const auto chains = chainCurves(curves, DxfImporter::kJoinToleranceSquared);
    ASSERT_EQ(chains.size(), 50u);
    for (const auto& c : chains) {
        EXPECT_EQ(c.size(), 40u);
        EXPECT_TRUE(c.isClosed());
        EXPECT_TRUE(c.isConnected());
    }
}

// The rule as written, by scanning every end at every joint: the grid must give the same chains,
// curve for curve and direction for direction, where ends crowd around joints and cell borders.
std::vector<ChainLinks> chainByScanning(const std::vector<VariantCurve2D>& curves, double tolSq)
{
    // Tells which curves a growing chain may pick up: both ends finite and further apart than the
    // tolerance. A full circle or a tiny stub fails the second test.
    auto joins = [&](size_t i) {
        return curves[i].isFinite() && curves[i].endPoint().isFinite()
            && distanceSquared(curves[i].start, curves[i].endPoint()) > tolSq;
    };
    std::vector<char> used(curves.size(), 0);
    // Ends are numbered 2i for the start of curve i and 2i + 1 for its end. The lowest number
    // within the tolerance wins, even if a later end lies closer. That makes the result
    // independent of how the ends are stored, which the grid must match.
    auto nearest = [&](Point2D p, size_t& end) {
        for (size_t e = 0; e < 2 * curves.size(); ++e) {
            const size_t i = e / 2;
            const Point2D q = e % 2 == 0 ? curves[i].start : curves[i].endPoint();
            // A NaN distance fails this comparison, so a point that is not finite finds no
            // partner.
            if (!used[i] && joins(i) && distanceSquared(p, q) <= tolSq) {
                end = e;
                return true;
            }
        }
        return false;
    };
    // Gives the far end of the curve picked by e, which becomes the chain's new open end.
    auto other = [&](size_t e) { return e % 2 == 0 ? curves[e / 2].endPoint() : curves[e / 2].start; };
    std::vector<ChainLinks> chains;
    // The lowest unused curve starts each chain and keeps its own direction. The others are turned
    // to suit it.
    for (size_t first = 0; first < curves.size(); ++first) {
        if (used[first])
            continue;
        used[first] = 1;
        ChainLinks chain { { first, false } };
        const Point2D chainStart = curves[first].start;
        Point2D end = curves[first].endPoint();
        // A curve whose own ends meet is closed already, so both loops are skipped and it forms a
        // chain by itself.
        bool closed = distanceSquared(end, chainStart) <= tolSq;
        size_t e = 0;
        // Grows the chain at its back first. A curve picked by its end, an odd e, is run
        // backwards: e = 7 adds curve 3 reversed. The closing test after each curve stops the
        // growth as soon as the chain returns to its start.
        while (!closed && nearest(end, e)) {
            used[e / 2] = 1;
            chain.push_back({ e / 2, e % 2 == 1 });
            end = other(e);
            closed = distanceSquared(end, chainStart) <= tolSq;
        }
        Point2D start = chainStart;
        // Grows at the front once the back finds nothing more. The flag is the other way round
        // here: a curve picked by its end already leads into the chain, so e = 7 puts curve 3 in
        // front unreversed.
        while (!closed && nearest(start, e)) {
            used[e / 2] = 1;
            chain.insert(chain.begin(), { e / 2, e % 2 == 0 });
            start = other(e);
            // Measured against the back end reached by the first loop, which no longer moves.
            closed = distanceSquared(start, end) <= tolSq;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

TEST(CurveChaining, SameChainsAsScanningEveryEnd)
{
    const double tolSq = DxfImporter::kJoinToleranceSquared;
    std::mt19937 rng(11);
    // Joints 0.01 apart (closer than a cell), ends scattered around them by up to a little more
    // than the tolerance, so that joints branch, some ends just miss, and boxes cross cell borders.
    std::uniform_int_distribution<int> joint(-3, 3);
    // Two ends at one joint can differ by 0.0016 along each axis, beyond the tolerance of 0.001,
    // so some pairs join and others just miss.
    std::uniform_real_distribution<double> scatter(-0.0008, 0.0008);
    std::uniform_int_distribution<int> kind(0, 9);
    // Braces evaluate from left to right, so x takes its random numbers before y with any
    // compiler. As arguments of a plain function call their order would be open.
    auto point = [&] { return Point2D { 0.01 * joint(rng) + scatter(rng), 0.01 * joint(rng) + scatter(rng) }; };
    for (int round = 0; round < 300; ++round) {
        std::vector<VariantCurve2D> curves;
        // Runs from 1 to 60 curves and then starts again, so small and crowded inputs are both
        // tried five times each.
        const int count = 1 + round % 60;
        for (int k = 0; k < count; ++k) {
            const Point2D a = point();
            const Point2D b = point();
            // About one curve in ten is a half circle around the midpoint, running from a to b,
            // and one in ten has an end that is not finite.
            const int what = kind(rng);
            if (what == 0)
                curves.push_back(VariantCurve2D::arc(a, (a + b) * 0.5, std::numbers::pi));
            else if (what == 1)
                curves.push_back(L(a.x, a.y, std::nan(""), b.y));
            else
                curves.push_back(L(a.x, a.y, b.x, b.y));
        }
        const auto expected = chainByScanning(curves, tolSq);
        // Links hold curve numbers and directions rather than geometry, so a chain of the same
        // shape made of other curves is still caught.
        const auto got = chainCurveLinks(curves, tolSq);
        ASSERT_EQ(got.size(), expected.size()) << "round " << round;
        for (size_t c = 0; c < got.size(); ++c) {
            ASSERT_EQ(got[c].size(), expected[c].size()) << "round " << round << " chain " << c;
            for (size_t k = 0; k < got[c].size(); ++k) {
                EXPECT_EQ(got[c][k].index, expected[c][k].index) << "round " << round << " chain " << c;
                EXPECT_EQ(got[c][k].reversed, expected[c][k].reversed) << "round " << round << " chain " << c;
            }
        }
    }
}

// The same over many cells: joints 0.05 apart on a grid (some cells hold two, many lie near a
// border), most joints of two ends, some of three, some ends just beyond the tolerance.
TEST(CurveChaining, SameChainsAsScanningOverManyCells)
{
    const double tolSq = DxfImporter::kJoinToleranceSquared;
    std::mt19937 rng(23);
    // 25 by 25 joints, 0.05 apart, cover 1.2 each way, or about 19 cells of 0.064.
    std::uniform_int_distribution<int> joint(0, 24);
    std::uniform_real_distribution<double> scatter(-0.0006, 0.0006);
    // The x range runs from -0.6 to 0.6, so that cells on both sides of zero take part.
    auto point = [&] { return Point2D { -0.6 + 0.05 * joint(rng) + scatter(rng), 0.05 * joint(rng) + scatter(rng) }; };
    std::vector<VariantCurve2D> curves;
    for (int k = 0; k < 1500; ++k) {
        const Point2D a = point();
        const Point2D b = point();
        // The limit is 0.01 squared. It drops curves with both ends at one joint, which lie at
        // most 0.0017 apart, and keeps those between different joints, at least 0.0488 apart.
        if (distanceSquared(a, b) > 1e-4)
            curves.push_back(L(a.x, a.y, b.x, b.y));
    }
    const auto expected = chainByScanning(curves, tolSq);
    const auto got = chainCurveLinks(curves, tolSq);
    ASSERT_EQ(got.size(), expected.size());
    // Tracks the longest chain, because two lists of single curves would also agree and prove
    // little about joining.
    size_t longest = 0;
    for (size_t c = 0; c < got.size(); ++c) {
        ASSERT_EQ(got[c].size(), expected[c].size()) << "chain " << c;
        longest = std::max(longest, got[c].size());
        for (size_t k = 0; k < got[c].size(); ++k) {
            EXPECT_EQ(got[c][k].index, expected[c][k].index) << "chain " << c;
            EXPECT_EQ(got[c][k].reversed, expected[c][k].reversed) << "chain " << c;
        }
    }
    EXPECT_GT(longest, 10u); // the joints did join
}

} // namespace

} // namespace dxf_importer_test
} // namespace

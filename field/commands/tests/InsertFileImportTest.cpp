/*
 * Checks the loading of DXF and tqn8 files into a preview model, the status returned for files
 * that cannot be used, and the shift into reference-point coordinates. The tests start from a
 * model with one empty layer, load into it and read back the contours of that layer. Measurement
 * files are built in memory and stored in a temporary folder first, so they pass through the real
 * file format. The kitchen drawings are compared with expected outlines by length and area instead
 * of point by point.
 */
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/InsertFileImport.h"
#include "drawing/tests/DrawingSamples.h"
#include "formats/tests/KitchenDxfFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace insert_file_import_test {

using namespace FieldCommands;

std::filesystem::path dxfFixtures()
{
    return TqnTest::sourceRoot() / "common/formats/tests/data/loader";
}

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// The single layer is required: the tests read the loaded contours from layers()[0], which would
// not exist in a new model.
std::unique_ptr<TqnSD::MsrDataModel> preview()
{
    auto m = DrawingTest::newModel();
    m->layers().addLayer(u"");
    return m;
}

// The pointers still belong to the model, so they hold only while it lives and its layer keeps its
// entries. Entries without a contour are skipped.
std::vector<const Ulv::Contour*> previewContours(TqnSD::MsrDataModel& m)
{
    std::vector<const Ulv::Contour*> out;
    for (int32_t k = 0; k < m.layers()[0].count(); ++k)
        if (const Ulv::Contour* c = m.layers()[0][k].contour())
            out.push_back(c);
    return out;
}

// Returns the path even if storing fails; the failure is recorded and the caller's own check then
// fails too. The TempDir has to outlive the use of the path.
QString saved(const TqnSD::MsrDataModel& m, const TqnTest::TempDir& dir, const char* name)
{
    const QString path = qpath(dir.file(name));
    EXPECT_TRUE(TqnSD::storeMsrDataModel(m, path).ok());
    return path;
}

// The four sides are stored out of order, so joining must go by matching end points rather than
// file order. The second contour is a single line that stays on its own.
TEST(InsertFileImport, ShuffledRectangleOfLinesIsOneClosedContour)
{
    auto p = preview();
    ASSERT_EQ(loadInsertFile(qpath(dxfFixtures() / "rectangle.dxf"), *p), InsertFileStatus::Loaded);
    const auto contours = previewContours(*p);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0]->elementCount(), 4);
    EXPECT_TRUE(contours[0]->isClosed());
    EXPECT_EQ(contours[1]->elementCount(), 1);
}

struct FileRow {
    const char* name;
    // A std::string can hold zero bytes, but a plain literal stops at the first one. The binary
    // row therefore passes its length, 22, to keep the final zero.
    std::string bytes; // written to the file named below
    const char* fileName;
    InsertFileStatus status;
};

class InsertFileRows : public ::testing::TestWithParam<FileRow> { };

TEST_P(InsertFileRows, GiveTheirStatusAndLeaveThePreviewEmpty)
{
    TqnTest::TempDir dir;
    const auto path = dir.file(GetParam().fileName);
    TqnTest::writeFileBytes(path, GetParam().bytes.data(), GetParam().bytes.size());
    auto p = preview();
    EXPECT_EQ(loadInsertFile(qpath(path), *p), GetParam().status);
    // Holds for every row: a file that fails must not leave half-loaded contours behind.
    EXPECT_EQ(p->layers()[0].count(), 0);
    // NotHandled means that the suffix was not accepted, and no message text is demanded for it.
    // The other statuses must have one to show.
    if (GetParam().status != InsertFileStatus::NotHandled) {
        EXPECT_FALSE(insertFileMessage(GetParam().status).isEmpty());
    }
}

std::string fixtureBytes(const char* name)
{
    const auto b = TqnTest::readFileBytes(dxfFixtures() / name);
    return std::string(b.begin(), b.end());
}

// The two suffix rows carry a valid drawing, so the name alone causes the refusal; the suffix is
// compared with case. The truncated row relies on the fixture being longer than 3000 bytes,
// because substr would otherwise return it whole and it would load. These bytes are read when the
// tests are registered, before any test body runs.
INSTANTIATE_TEST_SUITE_P(Rows, InsertFileRows,
    ::testing::Values(
        FileRow { "capital_suffix", fixtureBytes("rectangle.dxf"), "plan.DXF", InsertFileStatus::NotHandled },
        FileRow { "other_suffix", fixtureBytes("rectangle.dxf"), "plan.txt", InsertFileStatus::NotHandled },
        FileRow { "empty_dxf", "", "plan.dxf", InsertFileStatus::DxfFailed },
        FileRow {
            "truncated_dxf", fixtureBytes("rectangle.dxf").substr(0, 3000), "plan.dxf", InsertFileStatus::DxfFailed },
        FileRow {
            "binary_dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "plan.dxf", InsertFileStatus::DxfFailed },
        // Blocks placed by INSERT are drawn (the kitchen rows below); a file of texts only has no data.
        FileRow { "texts_only_dxf",
            "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nnote\n0\nENDSEC\n0\nEOF\n", "plan.dxf",
            InsertFileStatus::DxfEmpty },
        FileRow { "garbage_tqn8", "not a measurement", "m.tqn8", InsertFileStatus::Unreadable },
        FileRow { "empty_tqn8", "", "m.tqn8", InsertFileStatus::Unreadable }),
    [](const auto& row) { return std::string(row.param.name); });

// The file itself is valid and can be read, so this status is distinct from Unreadable.
TEST(InsertFileImport, MeasurementWithoutLayersHasNoData)
{
    TqnTest::TempDir dir;
    auto p = preview();
    EXPECT_EQ(loadInsertFile(saved(*DrawingTest::newModel(), dir, "none.tqn8"), *p), InsertFileStatus::NoLayers);
}

TEST(InsertFileImport, LayersOfOnePlaneWithOtherTransformsComeInTheFirstLayersCoordinates)
{
    auto source = DrawingTest::newModel();
    // This first layer sets the coordinates for the result, so its square arrives unchanged and
    // comes first among the contours.
    DrawingTest::addPoly(*source, DrawingTest::addLayer(*source), DrawingTest::square(0, 0, 10));
    // the same plane, its coordinates shifted by (100, 0): a point x there is x + 100 in the first
    const Ulv::Trf3 shifted(1, 0, 0, -100, 0, 1, 0, 0, 0, 0, 1, 0);
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*source, u"Second", shifted);
    DrawingTest::addPoly(*source, second, DrawingTest::square(0, 0, 10));
    TqnTest::TempDir dir;
    auto p = preview();
    ASSERT_EQ(loadInsertFile(saved(*source, dir, "two.tqn8"), *p), InsertFileStatus::Loaded);
    const auto contours = previewContours(*p);
    ASSERT_EQ(contours.size(), 2u);
    TQN_EXPECT_NEAR(contours[0]->elements().head()->value->getStartPnt().x, 0.0, 1e-9);
    TQN_EXPECT_NEAR(contours[1]->elements().head()->value->getStartPnt().x, 100.0, 1e-9);
}

struct RefusalRow {
    const char* name;
    Ulv::Trf3 secondPlane;
    int32_t secondMode;
};

class Refusals : public ::testing::TestWithParam<RefusalRow> { };

// The first layer would be accepted alone, so the second one causes the refusal. Nothing of the
// first may remain in the preview.
TEST_P(Refusals, EmptyThePreviewAgain)
{
    auto source = DrawingTest::newModel();
    DrawingTest::addPoly(*source, DrawingTest::addLayer(*source), DrawingTest::square(0, 0, 10));
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*source, u"Second", GetParam().secondPlane, GetParam().secondMode);
    DrawingTest::addPoly(*source, second, DrawingTest::square(0, 0, 10));
    TqnTest::TempDir dir;
    auto p = preview();
    const QString path = saved(*source, dir, "refused.tqn8");
    EXPECT_EQ(loadInsertFile(path, *p), InsertFileStatus::NotSinglePlane);
    EXPECT_EQ(p->layers()[0].count(), 0);
    EXPECT_EQ(insertFileMessage(InsertFileStatus::NotSinglePlane),
        QStringLiteral("Only measurements with a single plane can be imported."));
}

// The first row has the same plane transformation as the default, so its mode alone rules it out.
// In the second the matrix takes y from z and z from -y, a quarter turn about x, so the planes are
// not parallel.
INSTANTIATE_TEST_SUITE_P(Rows, Refusals,
    ::testing::Values(RefusalRow { "raw_points_layer", Ulv::Trf3(), TqnSD::PlaneNone },
        RefusalRow { "tilted_plane", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0), TqnSD::PlaneMode5 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(InsertFileImport, ReferencePointsMoveTheFirstToTheOriginAndTurnTheSecondOntoX)
{
    auto p = preview();
    DrawingTest::addPoly(*p, p->layers()[0], [] {
        DrawingTest::Elems e;
        e.push_back(DrawingTest::line(10, 15, 30, 15));
        return e;
    }());
    // The direction from (10, 10) to (10, 20) becomes the x axis, so a point (x, y) turns into (y
    // - 10, 10 - x). The line's start (10, 15) becomes (5, 0) and its end (30, 15) becomes (5,
    // -20).
    const auto contours = referencedContours(*p, Ulv::Vec3(10, 10, 0), Ulv::Vec3(10, 20, 0));
    ASSERT_EQ(contours.size(), 1u);
    const Ulv::Vec3& s = contours[0]->elements().head()->value->getStartPnt();
    const Ulv::Vec3& e = contours[0]->elements().head()->value->getEndPnt();
    TQN_EXPECT_NEAR(s.x, 5.0, 1e-12);
    TQN_EXPECT_NEAR(s.y, 0.0, 1e-12);
    TQN_EXPECT_NEAR(e.x, 5.0, 1e-12);
    TQN_EXPECT_NEAR(e.y, -20.0, 1e-12);
    // A model without layers must give an empty result rather than be indexed at layer 0.
    EXPECT_TRUE(referencedContours(*DrawingTest::newModel(), {}, {}).empty());
}

// ---- countertops as kitchen-design programs hand them over, through Insert 2D File

struct KitchenRow {
    const char* name;
    const char* file;
    bool outlinesAsEzdxf; // false: the file's gaps leave it open
    int openContours;
    // The complete message about entities that were not drawn, empty if there is nothing to
    // report.
    const char* leftOut;
};

class KitchenDxf : public ::testing::TestWithParam<KitchenRow> { };

TEST_P(KitchenDxf, ComesInWholeOrSaysWhatIsMissing)
{
    const KitchenRow& row = GetParam();
    const TqnTest::KitchenDxfFiles& files = TqnTest::kitchenDxfFiles();
    // The expected files come from a shared preparation step. If that failed, its text is shown
    // here instead of a confusing load error.
    ASSERT_TRUE(files.failure.empty()) << files.failure;
    auto p = preview();
    const InsertFileLoad load = loadInsertFileReporting(qpath(files.path(row.file)), *p);
    ASSERT_EQ(load.status, InsertFileStatus::Loaded);
    EXPECT_EQ(load.leftOut, QString::fromUtf8(row.leftOut));
    std::vector<std::pair<double, double>> closed;
    int open = 0;
    for (const Ulv::Contour* c : previewContours(*p)) {
        // The sign of the area depends on which way round the contour runs, so the absolute value
        // is compared.
        if (c->isClosed())
            closed.emplace_back(c->planLength(), std::abs(c->area()));
        else
            ++open;
    }
    // Sorting through reverse iterators puts the longest outline first. The expected outlines must
    // be in that same order, since they are compared index by index.
    std::sort(closed.rbegin(), closed.rend());
    EXPECT_EQ(open, row.openContours);
    // The map is consulted only for rows that expect closed outlines; at() throws if such a file
    // has no entry. The row with gaps expects no closed contour at all.
    const auto expected = row.outlinesAsEzdxf ? files.outlines.at(row.file) : std::vector<std::pair<double, double>> {};
    ASSERT_EQ(closed.size(), expected.size());
    for (size_t i = 0; i < closed.size(); ++i) {
        SCOPED_TRACE(i);
        TQN_EXPECT_NEAR(closed[i].first, expected[i].first, 0.05);
        // The area tolerance grows with the outline: shifting an edge sideways by 0.01 changes the
        // area by about 0.01 times its length. A perimeter of 5000 thus allows 50.
        TQN_EXPECT_NEAR(closed[i].second, expected[i].second, 0.01 * expected[i].first);
    }
}

// In the left-out message a kind that occurs once is named without a number, so TEXT, 2 MTEXT and
// HATCH add up to 4.
INSTANTIATE_TEST_SUITE_P(Files, KitchenDxf,
    ::testing::Values(KitchenRow { "BlockScaledAndTurned", "block_scaled.dxf", true, 0, "" },
        KitchenRow { "BlockMirrored", "block_mirrored.dxf", true, 0, "" },
        KitchenRow { "BlockInABlockScaledAndMirrored", "block_nested.dxf", true, 0, "" },
        KitchenRow { "SplineFrontEdge", "spline_edge.dxf", true, 0, "" },
        KitchenRow { "SplineFrontEdgeByFitPoints", "fit_spline_edge.dxf", true, 0, "" },
        KitchenRow { "TopAsOneClosedSpline", "closed_spline.dxf", true, 0, "" },
        KitchenRow { "EllipseSink", "ellipse_sink.dxf", true, 0, "" },
        // The field program draws what the file holds: three pieces with their gaps.
        KitchenRow { "GapsOfAHundredthStayOpen", "gaps.dxf", false, 3, "" },
        // A file without units is read in the unit the program works in, millimetres at first.
        KitchenRow { "NoUnitsReadInMillimetres", "no_units.dxf", true, 0, "" },
        KitchenRow {
            "TextsAndHatchAreNamed", "left_out.dxf", true, 0, "4 entities were left out: TEXT, 2 MTEXT, HATCH." }),
    [](const ::testing::TestParamInfo<KitchenRow>& row) { return std::string(row.param.name); });

} // namespace insert_file_import_test
} // namespace

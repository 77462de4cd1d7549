// The stored form of drawing documents: round trips, the XML against a golden file,
// damaged and older files, and the preview image.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "DrawPreviewSamples.h"
#include "base/xml/XmlArchive.h"
#include "sketch/SketchList.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingStorage.h"

namespace {
namespace drawing_storage_test {

using DrawingModule::DrawingData;
using namespace DrawSamples;

std::vector<Tqn::Property> sampleProperties()
{
    Tqn::Property p;
    p.name = "Customer";
    p.type = 3;
    p.value = Tqn::Value::fromText("Smith & Sons");
    return { p };
}

// An editor drawing, then the floor and wall of one measurement, a piece on the wall and a
// custom item.
DrawingData sampleDocument()
{
    DrawingData d;
    d.addDrawing(drawing("Editor", rectangleSketch(0, 0, 300, 200)));
    d.addMeasurement(floorAndWall(u"Kitchen"));
    d.drawings[2].write().planeOffset = 2.5;
    d.drawings[2].write().thickness = 30.0;
    d.addProductionPiece(rectangleSketch(0, 0, 1000, 400, "piece"), "Wall piece", 2);
    Tqn::CustomItem item;
    item.name = "Tap hole";
    item.id.item = 42;
    item.quantity = 3;
    d.customItems.write().push_back(DrawingData::CustomItemPtr(item));
    d.isDrawingShownIn3DView.write()[1] = false;
    return d;
}

std::string decodedXml(const QByteArray& bytes)
{
    const auto packed = DrawingModule::unpackDrawingDocument(bytes);
    EXPECT_TRUE(packed) << packed.message().toStdString();
    return packed ? Tqn::XmlArchive::unpack(packed->archive) : std::string();
}

QByteArray withXml(const QByteArray& bytes, const std::string& xml)
{
    const auto packed = DrawingModule::unpackDrawingDocument(bytes);
    std::vector<const TqnSD::MsrDataModel*> models;
    for (const auto& m : packed->models)
        models.push_back(m.get());
    return DrawingModule::packDrawingDocument(Tqn::XmlArchive::save(xml), models);
}

bool replaceFirst(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

TEST(DrawingStorage, StoreReadStoreGivesTheSameBytes)
{
    const DrawingData d = sampleDocument();
    const QByteArray first = DrawingModule::writeDrawingDocument(d, sampleProperties());
    ASSERT_FALSE(first.isEmpty());
    DrawingData read;
    std::vector<Tqn::Property> properties;
    const auto result = DrawingModule::readDrawingDocument(first, &read, &properties);
    ASSERT_TRUE(result) << result.message().toStdString();
    EXPECT_EQ(properties, sampleProperties());
    ASSERT_EQ(read.drawings.size(), 3u);
    EXPECT_EQ(read.drawings[0]->measurement, nullptr);
    EXPECT_EQ(read.drawings[1]->measurement, read.drawings[2]->measurement);
    ASSERT_NE(read.drawings[1]->measurement->model, nullptr);
    EXPECT_EQ(QString::fromUtf16(read.drawings[1]->measurement->model->name()), QString("Kitchen"));
    EXPECT_EQ(read.drawings[2]->planeOffset, 2.5);
    EXPECT_EQ(read.drawings[2]->thickness, 30.0);
    EXPECT_EQ(*read.productionPieceToDrawingIndex, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(*read.isDrawingShownIn3DView, (std::vector<bool> { true, false, true }));
    ASSERT_EQ(read.customItems->size(), 1u);
    EXPECT_EQ(*(*read.customItems)[0], *(*d.customItems)[0]);
    const QByteArray second = DrawingModule::writeDrawingDocument(read, properties);
    EXPECT_EQ(second, first);
}

TEST(DrawingStorage, ArchiveMatchesTheGoldenXml)
{
    const QByteArray bytes = DrawingModule::writeDrawingDocument(sampleDocument(), sampleProperties());
    const std::string xml = decodedXml(bytes);
    const auto packed = DrawingModule::unpackDrawingDocument(bytes);
    ASSERT_TRUE(packed);
    const Tqn::XmlArchive archive(packed->archive);
    EXPECT_TRUE(TqnTest::matchesGolden(archive.print(false), TqnTest::testData() / "document.xml"));
    // An outside parser agrees that it is well-formed and finds the three measurement
    // indices; the archive holds two top-level elements, so it gets a root of its own.
    TqnTest::TempDir dir;
    const std::string rooted = "<document>" + xml + "</document>";
    TqnTest::writeFileBytes(dir.file("document.xml"), rooted.data(), rooted.size());
    for (int i = 1; i <= 3; ++i) {
        const auto one = TqnTest::runChecker(
            { "xmllint", "--xpath", "string(/document/data/drawings/elem[" + std::to_string(i) + "]/measurementIndex)",
                dir.file("document.xml") });
        ASSERT_EQ(one.exitCode, 0) << one.output;
        EXPECT_EQ(one.output, std::string(i == 1 ? "-1\n" : "0\n"));
    }
    const auto count = TqnTest::runChecker(
        { "xmllint", "--xpath", "count(/document/data/measurements/elem)", dir.file("document.xml") });
    ASSERT_EQ(count.exitCode, 0) << count.output;
    EXPECT_EQ(count.output, "1\n");
}

struct DamageRow {
    const char* name;
    std::string from;
    std::string to;
    bool reads;
    std::function<void(const DrawingData&)> check;
    std::string errorPart;
};

class DrawingStorageDamage : public ::testing::TestWithParam<DamageRow> { };

TEST_P(DrawingStorageDamage, ReadsAsTheFileSays)
{
    const DamageRow& row = GetParam();
    const QByteArray bytes = DrawingModule::writeDrawingDocument(sampleDocument(), sampleProperties());
    std::string xml = decodedXml(bytes);
    ASSERT_TRUE(replaceFirst(xml, row.from, row.to)) << row.from;
    DrawingData read;
    read.addEmptyDrawing("Before");
    const auto result = DrawingModule::readDrawingDocument(withXml(bytes, xml), &read, nullptr);
    EXPECT_EQ(static_cast<bool>(result), row.reads) << result.message().toStdString();
    if (row.reads) {
        row.check(read);
    }
    else {
        EXPECT_NE(result.message().toStdString().find(row.errorPart), std::string::npos)
            << result.message().toStdString();
        ASSERT_EQ(read.drawings.size(), 1u); // a failed read leaves the document as it was
        EXPECT_EQ(read.drawings[0]->name, "Before");
    }
}

const std::string kDrawingElem = "<elem minVersion=\"0\" version=\"2\">";
const std::string kMeasurementElem = "<elem minVersion=\"2\" version=\"2\">";

const std::string kWallElem = "<elem minVersion=\"0\" version=\"2\"><sketch><contours size=\"1\"><elem "
                              "minVersion=\"2\" version=\"3\"><name>Wall</name>";
const std::string kMeasurementHead = "<modelIndex>0</modelIndex><name>Kitchen</name><modelToWorld><m00>1</m00>"
                                     "<m01>0</m01><m02>0</m02><m03>0</m03>";
const std::string kShiftedHead = "<modelIndex>0</modelIndex><name>Kitchen</name><modelToWorld><m00>1</m00>"
                                 "<m01>0</m01><m02>0</m02><m03>5</m03>";

INSTANTIATE_TEST_SUITE_P(Rows, DrawingStorageDamage,
    ::testing::Values(DamageRow { "DrawingVersion0ReadsNoOffsetOrThickness", kWallElem,
                          "<elem minVersion=\"0\" version=\"0\"><sketch><contours size=\"1\"><elem minVersion=\"2\" "
                          "version=\"3\"><name>Wall</name>",
                          true,
                          [](const DrawingData& d) {
                              ASSERT_EQ(d.drawings.size(), 3u);
                              EXPECT_EQ(d.drawings[2]->planeOffset, 0.0);
                              EXPECT_EQ(d.drawings[2]->thickness, 0.0);
                          },
                          "" },
        DamageRow { "MeasurementVersion1IsInverted", kMeasurementElem + kMeasurementHead,
            "<elem minVersion=\"0\" version=\"1\">" + kShiftedHead, true,
            [](const DrawingData& d) { EXPECT_EQ(d.drawings[1]->measurement->modelToWorld.m03, -5.0); }, "" },
        DamageRow { "MeasurementVersion2IsTakenAsStored", kMeasurementHead, kShiftedHead, true,
            [](const DrawingData& d) { EXPECT_EQ(d.drawings[1]->measurement->modelToWorld.m03, 5.0); }, "" },
        DamageRow { "DrawingMinVersion3FailsTheRead", kDrawingElem, "<elem minVersion=\"3\" version=\"3\">", false,
            nullptr, "drawings/elem" },
        DamageRow { "DrawingMinVersion2IsAccepted", kDrawingElem, "<elem minVersion=\"2\" version=\"2\">", true,
            [](const DrawingData& d) { EXPECT_EQ(d.drawings.size(), 3u); }, "" },
        DamageRow { "MeasurementMinVersion3FailsTheRead", kMeasurementElem, "<elem minVersion=\"3\" version=\"3\">",
            false, nullptr, "measurements/elem" },
        DamageRow { "MissingPieceIndicesReadAsNone", "<productionPieceToDrawingIndex", "<other", true,
            [](const DrawingData& d) { EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { -1 })); },
            "" },
        DamageRow { "SizeAboveTheElemsReadsTheElems", "<drawings size=\"3\">", "<drawings size=\"99999999999\">", true,
            [](const DrawingData& d) { EXPECT_EQ(d.drawings.size(), 3u); }, "" },
        DamageRow { "ShortShownListIsPaddedWithTrue", "<isDrawingShownIn3DView size=\"3\"><elem>1</elem>",
            "<isDrawingShownIn3DView size=\"3\">", true,
            [](const DrawingData& d) {
                EXPECT_EQ(*d.isDrawingShownIn3DView, (std::vector<bool> { false, true, true }));
            },
            "" },
        DamageRow { "LongShownListIsCut", "<isDrawingShownIn3DView size=\"3\">",
            "<isDrawingShownIn3DView size=\"3\"><elem>0</elem><elem>0</elem>", true,
            [](const DrawingData& d) {
                EXPECT_EQ(*d.isDrawingShownIn3DView, (std::vector<bool> { false, false, true }));
            },
            "" },
        DamageRow { "PieceIndexOutOfRangeBecomesNone", "<productionPieceToDrawingIndex size=\"1\"><elem>2</elem>",
            "<productionPieceToDrawingIndex size=\"1\"><elem>7</elem><elem>1</elem>", true,
            [](const DrawingData& d) { EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { -1 })); },
            "" },
        DamageRow { "PieceIndexBeyond32BitsDoesNotWrap", "<productionPieceToDrawingIndex size=\"1\"><elem>2</elem>",
            "<productionPieceToDrawingIndex size=\"1\"><elem>4294967297</elem>", true,
            [](const DrawingData& d) { EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { -1 })); },
            "" },
        DamageRow { "ListWithMinVersion1FailsTheRead", "<isDrawingShownIn3DView size=\"3\">",
            "<isDrawingShownIn3DView minVersion=\"1\" size=\"3\">", false, nullptr, "isDrawingShownIn3DView" },
        DamageRow { "MissingModelIsNoError", "<modelIndex>0</modelIndex>", "<modelIndex>4</modelIndex>", true,
            [](const DrawingData& d) {
                ASSERT_NE(d.drawings[1]->measurement, nullptr);
                EXPECT_EQ(d.drawings[1]->measurement->model, nullptr);
            },
            "" },
        DamageRow { "NonFiniteMatrixFailsNamingIt", "<worldToPlane><m00>1</m00>", "<worldToPlane><m00>nan</m00>", false,
            nullptr, "worldToPlane/m00" },
        DamageRow { "MissingMeasurementsFails", "<measurements ", "<other ", false, nullptr, "measurements" },
        DamageRow { "UnparsableThicknessFails", "<thickness>0</thickness>", "<thickness>thick</thickness>", false,
            nullptr, "thickness" }),
    [](const ::testing::TestParamInfo<DamageRow>& row) { return std::string(row.param.name); });

TEST(DrawingStorage, OlderFormGivesDrawingsAndFlaggedPieces)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    Tqn::SketchList list;
    list.add(rectangleSketch(0, 0, 10, 10), "One");
    list.add(rectangleSketch(0, 0, 20, 10), "One").flags = 7;
    list.add(rectangleSketch(0, 0, 30, 10), "Three").flags = 5;
    Tqn::xmlWriteElements(doc, Tqn::xmlAppendChild(doc, &doc, "sketchList"), list);
    DrawingModule::xmlWritePropertyListChild(doc, &doc, "properties", sampleProperties());
    const std::string stored = archive.print(true);
    DrawingData read;
    std::vector<Tqn::Property> properties;
    const auto result = DrawingModule::readDrawingDocument(
        QByteArray(stored.data(), static_cast<qsizetype>(stored.size())), &read, &properties);
    ASSERT_TRUE(result) << result.message().toStdString();
    ASSERT_EQ(read.drawings.size(), 3u);
    EXPECT_EQ(read.drawings[1]->name, "One 2");
    ASSERT_EQ(read.productionPieces->elements.size(), 1u);
    EXPECT_EQ(read.productionPieces->elements[0].flags, 7u);
    EXPECT_EQ(*read.productionPieceToDrawingIndex, (std::vector<int32_t> { -1 }));
    EXPECT_EQ(properties, sampleProperties());
    EXPECT_TRUE(read.customItems->empty());
}

TEST(DrawingStorage, PropertiesAloneAndGarbage)
{
    const QByteArray bytes = DrawingModule::writeDrawingDocument(sampleDocument(), sampleProperties());
    std::vector<Tqn::Property> properties;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(bytes, nullptr, &properties));
    EXPECT_EQ(properties, sampleProperties());

    DrawingData untouched;
    untouched.addEmptyDrawing("Mine");
    for (const QByteArray& bad : { QByteArray(), QByteArray("not a document"), bytes.left(bytes.size() / 2) }) {
        const auto result = DrawingModule::readDrawingDocument(bad, &untouched, &properties);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.message().isEmpty());
    }
    EXPECT_EQ(untouched.drawings.size(), 1u);
    EXPECT_EQ(properties, sampleProperties());
}

TEST(DrawingThumbnail, EmptyDocumentIsWhiteAndADrawingIsPainted)
{
    const QImage empty = DrawingModule::renderDrawingThumbnail(DrawingData());
    ASSERT_EQ(empty.size(), QSize(250, 250));
    const auto nonWhite = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(nonWhite(empty), 0);
    DrawingData d;
    d.addDrawing(drawing("A", rectangleSketch(0, 0, 100, 50)));
    const QImage painted = DrawingModule::renderDrawingThumbnail(d);
    EXPECT_GT(nonWhite(painted), 100);
    // Nothing is painted within the 5-pixel margin.
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(painted.pixel(i, 0), qRgb(255, 255, 255));
        EXPECT_EQ(painted.pixel(0, i), qRgb(255, 255, 255));
    }
}

} // namespace drawing_storage_test
} // namespace

namespace {
namespace drawing_storage_seed_test {

// The fuzz target's seeds are the writer's current output, so that the fuzzer starts from
// real documents (rewritten with TQN_UPDATE_GOLDEN=1).
TEST(DrawingStorage, FuzzSeedsAreTheWritersOutput)
{
    const std::filesystem::path corpus
        = TqnTest::sourceRoot() / "workshop/draw/model/fuzz/corpus/read_drawing_document";
    const QByteArray bytes = DrawingModule::writeDrawingDocument(
        drawing_storage_test::sampleDocument(), drawing_storage_test::sampleProperties());
    EXPECT_TRUE(TqnTest::matchesGolden(bytes.toStdString(), corpus / "sample.tqnsketch"));
    DrawingModule::DrawingData read;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(bytes, &read, nullptr));
}

} // namespace drawing_storage_seed_test
} // namespace

namespace {
namespace drawing_thumbnail_test {

using DrawingModule::DrawingData;
using namespace DrawSamples;

struct ThumbnailCase {
    std::string name;
    std::function<DrawingData()> document;
};

const ThumbnailCase kThumbnailCases[] = {
    { "Drawing",
        [] {
            DrawingData d;
            d.addDrawing(DrawSamples::drawing("Worktop", worktopSketch()));
            return d;
        } },
    // The stored preview is made from the file read back, as the explorer's reader makes it.
    { "DrawingReadBack",
        [] {
            DrawingData d;
            d.addDrawing(DrawSamples::drawing("Worktop", worktopSketch()));
            DrawingData back;
            EXPECT_TRUE(DrawingModule::readDrawingDocument(DrawingModule::writeDrawingDocument(d, {}), &back, nullptr));
            return back;
        } },
    // A piece cut while the worktop was a plain rectangle, before the corner, the line and the
    // sink were drawn: the preview still shows the drawing as it is now.
    { "PieceCutBeforeTheEdits",
        [] {
            DrawingData d;
            d.addDrawing(DrawSamples::drawing("Worktop", worktopSketch()));
            d.addProductionPiece(rectangleSketch(0, 0, 1000, 600), "Piece", 0);
            return d;
        } },
    // Pieces alone (the drawing holds nothing) show as the pieces.
    { "PiecesOfAnEmptyDrawing",
        [] {
            DrawingData d;
            d.addEmptyDrawing("Empty");
            d.addProductionPiece(worktopSketch(), "Piece", -1);
            return d;
        } },
};

class DrawingThumbnailOf : public ::testing::TestWithParam<ThumbnailCase> { };

// Every curve of the drawing (the outline with its rounded corner, the line, the sink) is in
// the preview where painting the drawing directly puts it, and the preview holds nothing else.
TEST_P(DrawingThumbnailOf, ShowsTheCurvesAsTheDrawingPaintedDirectly)
{
    const DrawingData document = GetParam().document();
    const QImage preview = DrawingModule::renderDrawingThumbnail(document);
    ASSERT_EQ(preview.size(), QSize(250, 250));
    const QImage direct = paintedDirectly(*worktopSketch());
    EXPECT_GT(inked(direct).size(), 800u);
    EXPECT_GE(coveredShare(direct, preview), 0.97);
    EXPECT_GE(coveredShare(preview, direct), 0.97);
}

INSTANTIATE_TEST_SUITE_P(Documents, DrawingThumbnailOf, ::testing::ValuesIn(kThumbnailCases),
    [](const ::testing::TestParamInfo<ThumbnailCase>& row) { return row.param.name; });

} // namespace drawing_thumbnail_test
} // namespace

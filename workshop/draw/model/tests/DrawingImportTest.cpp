// Importing measurements, openings and DXF drawings into a document, and completing
// material image ids.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "measurement/MsrFile.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "sketch/ShapeBytes.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingImport.h"

namespace {
namespace drawing_import_test {

using DrawingModule::DrawingData;
using namespace DrawSamples;

struct Shown {
    std::vector<QString> messages;
    DrawingModule::FileImportHooks hooks()
    {
        DrawingModule::FileImportHooks h;
        h.showError = [this](const QString& m) { messages.push_back(m); };
        // A form no default could produce, so each message is seen to take the hook's.
        h.displayPath = [](const QString& path) { return QStringLiteral("[") + path + QStringLiteral("]"); };
        return h;
    }
};

QByteArray measurementBytes()
{
    auto model = floorAndWall(u"Stored");
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(*model);
    EXPECT_TRUE(bytesStored) << bytesStored.message().toStdString();
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    return bytes;
}

QByteArray dxfBytes()
{
    TqnTest::TempDir dir;
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "workshop/draw/model/tests/Import_ezdxf_make.py", { dir.path().string() }));
    const auto bytes = TqnTest::readFileBytes(dir.file("colours.dxf"));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

TEST(DrawingImport, NamesComeFromThePath)
{
    EXPECT_EQ(DrawingModule::importFileName("root/Smith/kitchen.tqn8"), QString("kitchen"));
    EXPECT_EQ(DrawingModule::importProjectName("root/Smith/kitchen.tqn8"), QString("Smith"));
    EXPECT_EQ(DrawingModule::importProjectName("kitchen.tqn8"), QString());
}

TEST(DrawingImport, MeasurementIsReadUnderItsProjectAndFileName)
{
    DrawingData d;
    Shown shown;
    ASSERT_TRUE(DrawingModule::importFileContents(shown.hooks(), d, "root/Smith/kitchen.TQN8", measurementBytes()));
    EXPECT_TRUE(shown.messages.empty());
    ASSERT_EQ(d.drawings.size(), 2u);
    ASSERT_NE(d.drawings[0]->measurement, nullptr);
    EXPECT_EQ(d.drawings[0]->measurement->name, "kitchen");
    EXPECT_EQ(QString::fromUtf16(d.drawings[0]->measurement->model->project()), QString("Smith"));
}

TEST(DrawingImport, OpeningBecomesOneDrawingNamedByTheFile)
{
    TqnSD::OpeningInterior opening;
    auto model = emptyModel(u"Door");
    addLayer(*model, u"Frame")->append(rectanglePoly(900, 2000));
    opening.setModel(model.release());
    QString error;
    const QByteArray bytes = TqnSD::writeDoorBytes(opening, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    DrawingData d;
    Shown shown;
    ASSERT_TRUE(DrawingModule::importFileContents(shown.hooks(), d, "root/Job/hall door.tqno", bytes));
    ASSERT_EQ(d.drawings.size(), 1u);
    EXPECT_EQ(d.drawings[0]->name, "hall door");
    EXPECT_EQ(d.drawings[0]->measurement, nullptr);
    EXPECT_EQ(d.drawings[0]->sketch->contours.size(), 1u);
}

TEST(DrawingImport, DxfLayersBecomeContoursSharingDisplayInfoByColour)
{
    DrawingData d;
    Shown shown;
    ASSERT_TRUE(DrawingModule::importFileContents(shown.hooks(), d, "root/Job/plan.DXF", dxfBytes()));
    ASSERT_EQ(d.drawings.size(), 1u);
    const Tqn::Sketch& s = *d.drawings[0]->sketch;
    EXPECT_EQ(d.drawings[0]->name, "plan");
    std::map<std::string, std::vector<const Tqn::SketchContour*>> byLayer;
    for (const auto& c : s.contours)
        byLayer[c->name()].push_back(c.get());
    ASSERT_EQ(byLayer["Red"].size(), 2u);
    ASSERT_EQ(byLayer["RedToo"].size(), 1u);
    ASSERT_EQ(byLayer["Black"].size(), 1u);
    ASSERT_EQ(byLayer["Blue"].size(), 1u); // the line and the arc joined end to end
    EXPECT_EQ(byLayer["Blue"][0]->size(), 2u);
    const auto red = byLayer["Red"][0]->displayInfo(0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color & 0x00FFFFFFu, 0xFF0000u);
    EXPECT_EQ(red->lineWidth, 1);
    EXPECT_EQ(byLayer["Red"][1]->displayInfo(0), red);
    EXPECT_EQ(byLayer["RedToo"][0]->displayInfo(0), red); // same colour, one record
    EXPECT_EQ(byLayer["Black"][0]->displayInfo(0), nullptr); // black: default display
}

TEST(DrawingImport, DxfReportsProgressAndACancelledImportChangesNothing)
{
    const QByteArray bytes = dxfBytes();
    DrawingData d;
    d.addEmptyDrawing("Mine");
    const DrawingData before = d;
    Shown shown;
    std::vector<int> percents;
    DrawingModule::FileImportHooks hooks = shown.hooks();
    hooks.progress = [&](int percent) {
        percents.push_back(percent);
        return true;
    };
    DrawingData imported = d;
    ASSERT_TRUE(DrawingModule::importFileContents(hooks, imported, "root/Job/plan.dxf", bytes));
    EXPECT_EQ(imported.drawings.size(), 2u);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    // Cancelled at the first report, and at the last: no drawing, no message.
    for (const size_t cancelAt : { size_t { 0 }, percents.size() - 1 }) {
        SCOPED_TRACE(cancelAt);
        size_t reports = 0;
        hooks.progress = [&](int) { return reports++ != cancelAt; };
        EXPECT_FALSE(DrawingModule::importFileContents(hooks, d, "root/Job/plan.dxf", bytes));
        EXPECT_EQ(reports, cancelAt + 1);
        EXPECT_TRUE(shown.messages.empty());
        ASSERT_EQ(d.drawings.size(), 1u);
        EXPECT_TRUE(d.drawings[0].sameObject(before.drawings[0]));
        EXPECT_TRUE(d.isDrawingShownIn3DView.sameObject(before.isDrawingShownIn3DView));
    }
}

struct FailureRow {
    const char* name;
    const char* path;
    QByteArray bytes;
    QString message;
};

class DrawingImportFailure : public ::testing::TestWithParam<FailureRow> { };

TEST_P(DrawingImportFailure, ShowsTheMessageAndChangesNothing)
{
    const FailureRow& row = GetParam();
    DrawingData d;
    d.addEmptyDrawing("Mine");
    const DrawingData before = d;
    Shown shown;
    EXPECT_FALSE(DrawingModule::importFileContents(shown.hooks(), d, row.path, row.bytes));
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0], row.message);
    ASSERT_EQ(d.drawings.size(), 1u);
    EXPECT_TRUE(d.drawings[0].sameObject(before.drawings[0]));
    EXPECT_TRUE(d.isDrawingShownIn3DView.sameObject(before.isDrawingShownIn3DView));
}

QByteArray emptyMeasurementBytes()
{
    const auto model = emptyModel(u"Empty");
    return TqnSD::storeMsrDataModelToBytes(*model).valueOr({});
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawingImportFailure,
    ::testing::Values(FailureRow { "GarbageMeasurement", "a/b/c.tqn8", QByteArray("garbage"),
                          QString("Cannot open file \"[a/b/c.tqn8]\".\nThe file is damaged or incomplete.") },
        FailureRow { "GarbageOpening", "a/b/c.tqno", QByteArray("garbage"),
            QString("Cannot open file \"[a/b/c.tqno]\".\nThe file is damaged or incomplete.") },
        // What an interrupted copy onto a share leaves.
        FailureRow { "ZeroByteMeasurement", "a/b/c.tqn8", QByteArray(),
            QString("Cannot open file \"[a/b/c.tqn8]\".\nThe file is empty (0 bytes).") },
        FailureRow { "ZeroByteOpening", "a/b/c.tqno", QByteArray(),
            QString("Cannot open file \"[a/b/c.tqno]\".\nThe file is empty (0 bytes).") },
        FailureRow {
            "GarbageDxf", "a/b/c.dxf", QByteArray("0\nSECTION\n2\n"), QString("Cannot open file \"[a/b/c.dxf]\".") },
        FailureRow { "EmptyMeasurement", "a/b/c.tqn8", emptyMeasurementBytes(), QString("Empty measurement.") },
        FailureRow { "OtherSuffix", "a/b/c.svg", QByteArray("<svg/>"), QString("The file type is not supported.") }),
    [](const ::testing::TestParamInfo<FailureRow>& row) { return std::string(row.param.name); });

TEST(MaterialImageIdCompleter, FillsOnlyMissingIdsOnACopy)
{
    int lookups = 0;
    const DrawingModule::MaterialImageIdCompleter completer([&](const Tqn::LibraryId& id) {
        ++lookups;
        return id.item == 5 ? 7 : 0;
    });
    auto material = std::make_shared<Tqn::Material>();
    material->id.item = 5;
    Tqn::Sketch a;
    a.material = material;
    Tqn::Sketch b = a;
    completer.complete(a);
    ASSERT_NE(a.material, nullptr);
    EXPECT_EQ(a.material->imageId, 7);
    EXPECT_EQ(b.material->imageId, 0); // the shared material object is untouched
    completer.complete(a); // an id already there is kept without asking
    EXPECT_EQ(lookups, 1);
    auto unknown = std::make_shared<Tqn::Material>();
    unknown->id.item = 6;
    Tqn::Sketch c;
    c.material = unknown;
    completer.complete(c);
    EXPECT_EQ(c.material, unknown);
    EXPECT_EQ(c.material->imageId, 0);
}

// ---- library shapes from files

struct Line {
    double x0, y0, x1, y1;
};

// A DXF of lines on one layer; in millimetres, or naming no units.
QByteArray dxfOfLines(const std::vector<Line>& lines, bool millimetres = true)
{
    QByteArray b;
    if (millimetres)
        b += "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    b += "0\nSECTION\n2\nENTITIES\n";
    for (const Line& l : lines)
        b += QStringLiteral("0\nLINE\n8\nShape\n10\n%1\n20\n%2\n30\n0\n11\n%3\n21\n%4\n31\n0\n")
                 .arg(l.x0)
                 .arg(l.y0)
                 .arg(l.x1)
                 .arg(l.y1)
                 .toLatin1();
    b += "0\nENDSEC\n0\nEOF\n";
    return b;
}

std::vector<Line> rectangle(double x0, double y0, double x1, double y1)
{
    return { { x0, y0, x1, y0 }, { x1, y0, x1, y1 }, { x1, y1, x0, y1 }, { x0, y1, x0, y0 } };
}

Tqn::BoundingBox2D boxOf(const std::vector<Tqn::SketchContour>& contours)
{
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContour& c : contours)
        box.extend(c.boundingBox());
    return box;
}

struct CutoutRow {
    const char* name;
    std::vector<Line> lines;
    Tqn::BoundingBox2D expected;
};

class LibraryCutoutOrigin : public ::testing::TestWithParam<CutoutRow> { };

TEST_P(LibraryCutoutOrigin, TheBottomMiddleComesToTheOriginUnlessItLiesOnTheShape)
{
    const auto bytes = DrawingModule::libraryShapeFromFile("a/sink.dxf", dxfOfLines(GetParam().lines), true, {});
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    ASSERT_EQ(contours.size(), 1u) << "the lines joined into one contour";
    EXPECT_EQ(contours[0].size(), GetParam().lines.size());
    const Tqn::BoundingBox2D box = boxOf(contours);
    const Tqn::BoundingBox2D& want = GetParam().expected;
    EXPECT_NEAR(box.xmin, want.xmin, 1e-9);
    EXPECT_NEAR(box.ymin, want.ymin, 1e-9);
    EXPECT_NEAR(box.xmax, want.xmax, 1e-9);
    EXPECT_NEAR(box.ymax, want.ymax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LibraryCutoutOrigin,
    ::testing::Values(CutoutRow { "AwayFromTheOrigin", rectangle(10, 20, 110, 70), { -50, 0, 50, 50 } },
        CutoutRow { "OriginOnTheBottomEdge", rectangle(-50, 0, 50, 40), { -50, 0, 50, 40 } },
        CutoutRow { "OriginInsideOffTheContours", rectangle(-50, -10, 50, 40), { -50, 0, 50, 50 } },
        CutoutRow { "OriginOnTheLeftEdge", rectangle(0, -20, 80, 20), { -40, 0, 40, 40 } },
        CutoutRow { "OriginWithinToleranceOfTheContour", rectangle(-50, 0.0005, 50, 40), { -50, 0.0005, 50, 40 } },
        // Far from the slanted bottom edge, but the move would be 0.0005 long.
        CutoutRow { "MoveOfLessThanAThousandth",
            { { -50, 0.0005, 50, 40 }, { 50, 40, -50, 40 }, { -50, 40, -50, 0.0005 } }, { -50, 0.0005, 50, 40 } }),
    [](const ::testing::TestParamInfo<CutoutRow>& row) { return std::string(row.param.name); });

TEST(LibraryShapeFromFile, AProfileKeepsItsPlaceAndJoinsItsLines)
{
    const auto bytes = DrawingModule::libraryShapeFromFile(
        "a/edge.DXF", dxfOfLines({ { 10, 20, 30, 20 }, { 30, 20, 30, 5 }, { 100, 100, 120, 100 } }), false, {});
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::CompositeCurve2D> chains;
    ASSERT_TRUE(Tqn::readCurves(*bytes, chains));
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0].size() + chains[1].size(), 3u);
    Tqn::BoundingBox2D box;
    for (const Tqn::CompositeCurve2D& c : chains)
        for (size_t i = 0; i <= c.size(); ++i)
            box.extend(c.vertex(i));
    EXPECT_EQ(box.xmin, 10);
    EXPECT_EQ(box.ymin, 5);
    EXPECT_EQ(box.xmax, 120);
}

TEST(LibraryShapeFromFile, UnitsComeFromTheQuestionAndEveryColourIsKept)
{
    int asked = 0;
    const auto bytes = DrawingModule::libraryShapeFromFile(
        "x.dxf", dxfOfLines(rectangle(0, 0, 2, 1), false), true, [&asked](const QString& question) {
            ++asked;
            EXPECT_FALSE(question.isEmpty());
            return 25.4;
        });
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_NEAR(boxOf(contours).width(), 2 * 25.4, 1e-9);
    const auto info = contours[0].displayInfo(0);
    ASSERT_NE(info, nullptr) << "a shape keeps even a black layer's colour";
    EXPECT_EQ(info->color >> 24, 0xFFu);
}

TEST(LibraryShapeFromFile, AMeasurementBecomesItsContours)
{
    const auto bytes = DrawingModule::libraryShapeFromFile("Job/sink.tqn8", measurementBytes(), true, {});
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    EXPECT_FALSE(contours.empty());
    EXPECT_NEAR(boxOf(contours).ymin, 0.0, 1e-9);
}

TEST(LibraryShapeFromFile, UnreadableFilesGiveNothingAndOtherNamesAnEmptyShape)
{
    EXPECT_FALSE(DrawingModule::libraryShapeFromFile("a.dxf", QByteArray("0\nSECTION\n2\n"), false, {}));
    EXPECT_FALSE(DrawingModule::libraryShapeFromFile("a.tqn8", QByteArray("garbage"), true, {}));
    QByteArray cut = measurementBytes();
    cut.chop(cut.size() / 2);
    EXPECT_FALSE(DrawingModule::libraryShapeFromFile("a.tqn8", cut, true, {}));
    for (const bool cutout : { false, true }) {
        const auto bytes = DrawingModule::libraryShapeFromFile("notes.txt", QByteArray("whatever"), cutout, {});
        ASSERT_TRUE(bytes.has_value());
        std::vector<Tqn::SketchContour> contours;
        std::vector<Tqn::CompositeCurve2D> chains;
        EXPECT_TRUE(cutout ? Tqn::readContours(*bytes, contours) : Tqn::readCurves(*bytes, chains));
        EXPECT_TRUE(contours.empty() && chains.empty());
    }
}

} // namespace drawing_import_test
} // namespace

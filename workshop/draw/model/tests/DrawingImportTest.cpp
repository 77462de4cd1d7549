// Importing measurements, openings and DXF drawings into a document, and completing
// material image ids.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <map>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "measurement/MsrFile.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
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
        return h;
    }
};

QByteArray measurementBytes()
{
    auto model = floorAndWall(u"Stored");
    QString error;
    const QByteArray bytes = TqnSD::storeMsrDataModelToBytes(*model, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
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
    EXPECT_EQ(DrawingModule::nativeImportPath("root/Smith/"), QString("root\\Smith"));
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
    return TqnSD::storeMsrDataModelToBytes(*model);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawingImportFailure,
    ::testing::Values(FailureRow { "GarbageMeasurement", "a/b/c.tqn8", QByteArray("garbage"),
                          QString("Cannot open file \"a\\b\\c.tqn8\".") },
        FailureRow {
            "GarbageOpening", "a/b/c.tqno", QByteArray("garbage"), QString("Cannot open file \"a\\b\\c.tqno\".") },
        FailureRow {
            "GarbageDxf", "a/b/c.dxf", QByteArray("0\nSECTION\n2\n"), QString("Cannot open file \"a\\b\\c.dxf\".") },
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

} // namespace drawing_import_test
} // namespace

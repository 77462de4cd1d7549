// Importing measurements, openings and DXF drawings into a document, and completing
// material image ids.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "formats/DxfImporter.h"
#include "formats/tests/KitchenDxfFiles.h"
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

// Runs file contents through the document import and the library shape import, and compares the
// resulting drawings, contours, prompts and error texts with expected ones. These hooks collect
// errors in a list, which lets a test tell a silent cancellation from a reported failure. The
// hooks capture this object by address, so it must outlive them. Input is partly built in memory
// and partly made by Python scripts, and the gap search is also run directly on a hand-made
// sketch.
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

// Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function with a
// result. If storing fails, the failure is recorded and an empty array goes back to the caller.
QByteArray measurementBytes()
{
    auto model = floorAndWall(u"Stored");
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(*model);
    EXPECT_TRUE(bytesStored) << bytesStored.message().toStdString();
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    return bytes;
}

// The script gets the temporary directory as its argument and leaves colours.dxf there. QByteArray
// copies the buffer, so the result does not depend on the local vector.
QByteArray dxfBytes()
{
    TqnTest::TempDir dir;
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "workshop/draw/model/tests/Import_ezdxf_make.py", { dir.path().string() }));
    const auto bytes = TqnTest::readFileBytes(dir.file("colours.dxf"));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The file name is the last path part without its suffix, and the project is the folder directly
// above it, so "root" is ignored. A bare file name has no folder and gives an empty project.
TEST(DrawingImport, NamesComeFromThePath)
{
    EXPECT_EQ(DrawingModule::importFileName("root/Smith/kitchen.tqn8"), QString("kitchen"));
    EXPECT_EQ(DrawingModule::importProjectName("root/Smith/kitchen.tqn8"), QString("Smith"));
    EXPECT_EQ(DrawingModule::importProjectName("kitchen.tqn8"), QString());
}

// The model is stored as "Stored" but must come out as "kitchen" in project "Smith", so the path
// wins over the name in the file. The upper-case suffix shows that case does not matter when the
// file type is chosen.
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
    // release() ends the test's ownership of the model, so nothing here deletes it after the call.
    opening.setModel(model.release());
    QString error;
    const QByteArray bytes = TqnSD::writeDoorBytes(opening, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    DrawingData d;
    Shown shown;
    ASSERT_TRUE(DrawingModule::importFileContents(shown.hooks(), d, "root/Job/hall door.tqno", bytes));
    ASSERT_EQ(d.drawings.size(), 1u);
    EXPECT_EQ(d.drawings[0]->name, "hall door");
    // Unlike an imported measurement, an opening leaves no measurement linked to its drawing; its
    // one polygon simply becomes one contour.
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
    // The plain pointers stay valid because the document keeps its contours alive to the end of
    // the test. Looking up a layer that did not arrive gives an empty list, so the size checks
    // below fail instead of reading past it.
    for (const auto& c : s.contours)
        byLayer[c->name()].push_back(c.get());
    ASSERT_EQ(byLayer["Red"].size(), 2u);
    ASSERT_EQ(byLayer["RedToo"].size(), 1u);
    ASSERT_EQ(byLayer["Black"].size(), 1u);
    ASSERT_EQ(byLayer["Blue"].size(), 1u); // the line and the arc joined end to end
    EXPECT_EQ(byLayer["Blue"][0]->size(), 2u);
    const auto red = byLayer["Red"][0]->displayInfo(0);
    ASSERT_NE(red, nullptr);
    // The top byte holds alpha, so it is masked off and only red, green and blue are compared.
    EXPECT_EQ(red->color & 0x00FFFFFFu, 0xFF0000u);
    EXPECT_EQ(red->lineWidth, 1);
    // Pointers are compared, not values: an equal but separate record would fail here.
    EXPECT_EQ(byLayer["Red"][1]->displayInfo(0), red);
    EXPECT_EQ(byLayer["RedToo"][0]->displayInfo(0), red); // same colour, one record
    EXPECT_EQ(byLayer["Black"][0]->displayInfo(0), nullptr); // black: default display
}

TEST(DrawingImport, DxfReportsProgressAndACancelledImportChangesNothing)
{
    const QByteArray bytes = dxfBytes();
    DrawingData d;
    d.addEmptyDrawing("Mine");
    // The copy shares its drawings with the original, so the sameObject checks below would notice
    // even a drawing replaced by an identical one.
    const DrawingData before = d;
    Shown shown;
    std::vector<int> percents;
    DrawingModule::FileImportHooks hooks = shown.hooks();
    hooks.progress = [&](int percent) {
        percents.push_back(percent);
        return true;
    };
    // The successful run works on a copy, which leaves the original with its single drawing for
    // the cancelled runs. It also records how many reports this file causes, which gives the index
    // of the last one.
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
        // The hook answers false only at report number cancelAt, counted from 0. The total must
        // then be cancelAt + 1: cancelling at index 0 allows one report, and one more would mean
        // that the import carried on after being told to stop.
        hooks.progress = [&](int) { return reports++ != cancelAt; };
        EXPECT_FALSE(DrawingModule::importFileContents(hooks, d, "root/Job/plan.dxf", bytes));
        EXPECT_EQ(reports, cancelAt + 1);
        EXPECT_TRUE(shown.messages.empty());
        // Cancelling at the last report, when the percentage is already 100, must still leave no
        // new drawing, so the document may change only after that report has been answered.
        ASSERT_EQ(d.drawings.size(), 1u);
        EXPECT_TRUE(d.drawings[0].sameObject(before.drawings[0]));
        EXPECT_TRUE(d.isDrawingShownIn3DView.sameObject(before.isDrawingShownIn3DView));
    }
}

// One import that must fail. The message is the complete text expected, with the path in the
// square brackets that the display hook adds.
struct FailureRow {
    const char* name;
    const char* path;
    QByteArray bytes;
    QString message;
};

class DrawingImportFailure : public ::testing::TestWithParam<FailureRow> { };

// A failure must give exactly one message and leave the document sharing its old objects, so a
// drawing that was added and then taken out with a rewritten visibility list would not pass.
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

// The bytes are readable but hold nothing to draw, which has a message of its own. If storing
// failed, the empty result would be reported as a file of 0 bytes and the row would fail on its
// text.
QByteArray emptyMeasurementBytes()
{
    const auto model = emptyModel(u"Empty");
    return TqnSD::storeMsrDataModelToBytes(*model).valueOr({});
}

// The rows are built before any test runs, including the stored empty measurement. Each name
// becomes part of a test name, so it must be unique in the suite and made of letters, digits or
// underscores.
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
    // Item 5 has an image, number 7; for other items the answer 0 means that none is known.
    const DrawingModule::MaterialImageIdCompleter completer([&](const Tqn::LibraryId& id) {
        ++lookups;
        return id.item == 5 ? 7 : 0;
    });
    auto material = std::make_shared<Tqn::Material>();
    material->id.item = 5;
    Tqn::Sketch a;
    a.material = material;
    // Copying the sketch copies the shared pointer, so both sketches now refer to one material.
    // Completing the first must therefore give it a material of its own instead of writing into
    // the shared one.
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
    // When the lookup finds nothing there is nothing to write, so the sketch keeps the very same
    // material object and no copy is made.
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
    // The header section is left out entirely when no units are wanted, which is what makes the
    // importer ask for them.
    if (millimetres)
        b += "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    b += "0\nSECTION\n2\nENTITIES\n";
    // Codes 10, 20 and 30 carry the start point and 11, 21 and 31 the end point. All lines share
    // the layer "Shape", so lines whose ends meet can join into one contour.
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

// Each side starts where the previous one ends and the last returns to the first corner, so the
// four lines can join into one closed contour.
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

// The expected box is the shape's bounding box after the import has moved it, in millimetres.
struct CutoutRow {
    const char* name;
    std::vector<Line> lines;
    Tqn::BoundingBox2D expected;
};

class LibraryCutoutOrigin : public ::testing::TestWithParam<CutoutRow> { };

// A cutout is moved so that the bottom middle of its bounding box comes to the origin. For x from
// 10 to 110 and y from 20 to 70 that point is (60, 20), so the shape moves by (-60, -20) to x from
// -50 to 50 and y from 0 to 50.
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

// An origin on a side edge does not stop the move: the box from (0, -20) to (80, 20) has its
// bottom middle at (40, -20) and ends at (-40, 0) to (40, 40). The rows that keep their place have
// that point at the origin already or 0.0005 away from it.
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

// A profile is stored as curves, not contours, and is not moved. The first two lines meet at (30,
// 20) and form one chain; the third touches neither and stays alone, giving two chains with three
// curves.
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
    // A chain of n curves has n + 1 vertices, hence the <=; stopping earlier would miss the end
    // point of an open chain.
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
    // The top byte must be fully opaque. In a document import a black layer gets no display record
    // at all, so the two imports differ here.
    EXPECT_EQ(info->color >> 24, 0xFFu);
}

TEST(LibraryShapeFromFile, AMeasurementBecomesItsContours)
{
    const auto bytes = DrawingModule::libraryShapeFromFile("Job/sink.tqn8", measurementBytes(), true, {});
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    EXPECT_FALSE(contours.empty());
    // The contours are placed as a cutout, so the lowest point of all of them together lies at y =
    // 0.
    EXPECT_NEAR(boxOf(contours).ymin, 0.0, 1e-9);
}

// Unreadable content of a known type gives no value, even when the first half of the file is
// intact. An unknown suffix gives a value holding an empty shape, so callers must not take a value
// as proof that something was drawn.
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
        // The stored form depends on the flag, so even an empty shape has to be read by the
        // matching function: contours for a cutout, curves for a profile.
        EXPECT_TRUE(cutout ? Tqn::readContours(*bytes, contours) : Tqn::readCurves(*bytes, chains));
        EXPECT_TRUE(contours.empty() && chains.empty());
    }
}

// ---- countertops as kitchen-design programs hand them over, through Draw's own import

struct KitchenRow {
    const char* name;
    const char* file;
    double unitsAnswer; // what the units question answers, if asked
    bool closeGaps; // what the gap question answers, if asked
    bool imported;
    // Closed outlines as ezdxf finds them (false: none of them closes, the file being left open).
    bool outlinesAsEzdxf;
    int openContours;
    const char* notice; // the information shown after the import, empty for none
    const char* question; // the start of the gap question, empty for none
};

class KitchenDxf : public ::testing::TestWithParam<KitchenRow> { };

// Ends of the rounded L are joined within the point tolerance, arcs and curves come within the
// curve tolerance: the length within 0.05 mm, the area within what 0.01 mm along the outline is.
TEST_P(KitchenDxf, ComesInWholeOrSaysWhatIsMissing)
{
    const KitchenRow& row = GetParam();
    const TqnTest::KitchenDxfFiles& files = TqnTest::kitchenDxfFiles();
    // The files are generated outside this test, so a failure there is reported with its reason
    // before any of them is read.
    ASSERT_TRUE(files.failure.empty()) << files.failure;
    const auto bytes = TqnTest::readFileBytes(files.path(row.file));
    DrawingData d;
    d.addEmptyDrawing("Mine");
    Shown shown;
    DrawingModule::FileImportHooks hooks = shown.hooks();
    int unitsAsked = 0;
    hooks.askUnits = [&](const QString& question) {
        ++unitsAsked;
        EXPECT_EQ(question, Tqn::DxfImporter::unitsQuestion());
        return row.unitsAnswer;
    };
    std::vector<QString> notices, questions;
    hooks.showNotice = [&](const QString& text) { notices.push_back(text); };
    hooks.askCloseGaps = [&](const QString& text) {
        questions.push_back(text);
        return row.closeGaps;
    };
    const QString path = QStringLiteral("root/Kitchen/") + QString::fromLatin1(row.file);
    EXPECT_EQ(DrawingModule::importFileContents(hooks, d, path,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))),
        row.imported);
    EXPECT_TRUE(shown.messages.empty()) << shown.messages.front().toStdString();
    // Only the file without units may ask, and just once, also when the answer refuses the import.
    // The other rows carry an answer that must go unused.
    EXPECT_EQ(unitsAsked, std::string(row.file) == "no_units.dxf" ? 1 : 0);
    if (*row.notice) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], QString::fromUtf8(row.notice));
    }
    else {
        EXPECT_TRUE(notices.empty()) << notices.front().toStdString();
    }
    if (*row.question) {
        // The row holds just the beginning of the question, so only that is compared; a notice has
        // to match in full.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].startsWith(QString::fromUtf8(row.question))) << questions[0].toStdString();
    }
    else {
        EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
    }
    // Refusing the units ends the import without an error message and leaves only the drawing that
    // was there before.
    if (!row.imported) {
        ASSERT_EQ(d.drawings.size(), 1u);
        return;
    }
    ASSERT_EQ(d.drawings.size(), 2u);
    std::vector<std::pair<double, double>> closed;
    int open = 0;
    for (const auto& c : d.drawings[1]->sketch->contours) {
        if (c->curve().isClosed())
            closed.emplace_back(c->curve().totalLength(), c->curve().area());
        else
            ++open;
    }
    // Reverse iterators sort in descending order, by length first and by area for equal lengths.
    // The reference outlines are compared index by index, so they have to be in the same order.
    std::sort(closed.rbegin(), closed.rend());
    EXPECT_EQ(open, row.openContours);
    // A row whose gaps stay open expects an empty list, so a single closed outline would already
    // fail it.
    const auto expected = row.outlinesAsEzdxf ? files.outlines.at(row.file) : std::vector<std::pair<double, double>> {};
    ASSERT_EQ(closed.size(), expected.size());
    for (size_t i = 0; i < closed.size(); ++i) {
        SCOPED_TRACE(i);
        TQN_EXPECT_NEAR(closed[i].first, expected[i].first, 0.05);
        // The area tolerance grows with the outline: for a length of about 9514 mm it is about 95
        // square millimetres.
        TQN_EXPECT_NEAR(closed[i].second, expected[i].second, 0.01 * expected[i].first);
    }
    // The rounded L of lines and an arc, however the file places it.
    const std::string file = row.file;
    const bool roundedL = file.starts_with("block") || file == "no_units.dxf" || file == "left_out.dxf";
    if (roundedL && !closed.empty()) {
        // After sorting, the first entry is the longest outline, which is the countertop rather
        // than a cutout. This fixed length does not depend on the reference values, so an error
        // common to both would still show.
        TQN_EXPECT_NEAR(closed[0].first, 9514.159, 0.001);
    }
}

// The file with gaps is imported with both answers: closing them leaves no open contour, refusing
// leaves three open pieces and no closed outline. The file without units is likewise both refused
// and answered.
INSTANTIATE_TEST_SUITE_P(Files, KitchenDxf,
    ::testing::Values(KitchenRow { "BlockScaledAndTurned", "block_scaled.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "BlockMirrored", "block_mirrored.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "BlockInABlockScaledAndMirrored", "block_nested.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "SplineFrontEdge", "spline_edge.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "SplineFrontEdgeByFitPoints", "fit_spline_edge.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "TopAsOneClosedSpline", "closed_spline.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "EllipseSink", "ellipse_sink.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "GapsOfAHundredthClosedWhenAsked", "gaps.dxf", 1.0, true, true, true, 0, "",
            "The drawing has 3 gaps between the ends of its lines, narrower than 0.1 mm (the widest is 0.010 mm)" },
        KitchenRow { "GapsKeptOpenWhenNotAsked", "gaps.dxf", 1.0, false, true, false, 3, "", "The drawing has 3 gaps" },
        KitchenRow { "NoUnitsCancelStopsTheImport", "no_units.dxf", Tqn::DxfImporter::kUnitsRefused, false, false,
            false, 0, "", "" },
        KitchenRow { "NoUnitsAnsweredMillimetres", "no_units.dxf", 1.0, false, true, true, 0, "", "" },
        KitchenRow { "TextsAndHatchAreNamed", "left_out.dxf", 1.0, false, true, true, 0,
            "Not all of \"[root/Kitchen/left_out.dxf]\" could be imported.\n4 entities were left out: TEXT, 2 MTEXT, "
            "HATCH.",
            "" }),
    [](const ::testing::TestParamInfo<KitchenRow>& row) { return std::string(row.param.name); });

TEST(NarrowGaps, AContoursOwnEndsAndAnArcKeepTheirShapeWhenClosed)
{
    // An open square 0.05 mm short of closing, and a quarter arc 0.02 and 0.03 mm short of the
    // chord that closes it.
    Tqn::Sketch sketch;
    // The last corner stops at (0, 0.05) and the first lies at (0, 0), so this gap is between the
    // two ends of one contour.
    const Tqn::Point2D square[] = { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 }, { 0, 0.05 } };
    sketch.contours.push_back(
        std::make_shared<Tqn::SketchContour>("A", Tqn::CompositeCurve2D::polyline(square, false), nullptr));
    // The arc turns a quarter about (200, 0) with radius 100, from (300, 0) to (200, 100). The
    // line added next starts 0.02 above that end and finishes 0.03 above the start.
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>("B",
        Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::arc({ 300, 0 }, { 200, 0 }, std::numbers::pi / 2)),
        nullptr));
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(
        "B", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 200, 100.02 }, { 300, 0.03 })), nullptr));
    // Wider than the limit, and across layers: left as they are.
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(
        "C", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 500, 0 }, { 600, 0 })), nullptr));
    // The ends at 600 and 600.2 are 0.2 apart, twice the limit of 0.1.
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(
        "C", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 600.2, 0 }, { 700, 0 })), nullptr));
    // This end is only 0.05 from the one at 700, but it belongs to another layer and therefore
    // does not count as a gap.
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(
        "D", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 700.05, 0 }, { 800, 0 })), nullptr));
    const auto gaps = DrawingModule::findNarrowGaps(sketch);
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(DrawingModule::narrowGapsQuestion(gaps),
        QString(
            "The drawing has 3 gaps between the ends of its lines, narrower than 0.1 mm (the widest is 0.050 mm), so "
            "its outlines stay open there.\nClose these gaps?"));
    DrawingModule::closeNarrowGaps(sketch, gaps);
    // Six contours went in. Closing the square changes no count, while the arc and its chord
    // become one, which leaves five.
    ASSERT_EQ(sketch.contours.size(), 5u);
    EXPECT_TRUE(sketch.contours[0]->curve().isClosed());
    // Shifting an end by at most 0.05 along a side of 100 changes the area by a sliver of at most
    // 2.5, within the tolerance.
    TQN_EXPECT_NEAR(sketch.contours[0]->curve().area(), 10000.0, 5.0);
    const Tqn::CompositeCurve2D& quarter = sketch.contours[1]->curve();
    EXPECT_TRUE(quarter.isClosed());
    ASSERT_EQ(quarter.size(), 2u);
    // The joined contour may start with either piece, so the arc is picked by its kind and not by
    // its position.
    const Tqn::VariantCurve2D& arc = quarter.curve(0).isLine() ? quarter.curve(1) : quarter.curve(0);
    // The sweep must stay exact while the radius may give way by 0.02: the arc follows its moved
    // ends by changing size, not by bending differently.
    TQN_EXPECT_NEAR(arc.sweep, std::numbers::pi / 2, 1e-12);
    TQN_EXPECT_NEAR(arc.radius(), 100.0, 0.02);
    // A second search must find nothing, which also shows that the wide gap and the one across
    // layers were not counted.
    EXPECT_TRUE(DrawingModule::findNarrowGaps(sketch).empty());
}

} // namespace drawing_import_test
} // namespace

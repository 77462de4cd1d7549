// The master tube import: DXF centre lines written by ezdxf (lines, an arc, LW polylines and a
// block) picked through the view at the projected points, the chain of intersection picks,
// Reverse and the refusals of the import dialog, a measurement's own tube under its alignment,
// contour arcs of both directions, and every file that cannot be imported.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <sstream>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "testsupport/TestSupport.h"
#include "workshop/tubecheck/ImportTubeDlg.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"
#include "workshop/tubecheck/TubeMasterDataModel.h"
#include "workshop/tubecheck/tests/TubeCheckDialogSupport.h"

namespace {
namespace import_tube_test {

using TubeCheck::ImportTubeDlg;
using TubeCheck::TubeCheckDataDlg;
using TubeCheckTest::answerMessage;
using TubeCheckTest::knownTube;
using TubeCheckTest::Message;
using TubeCheckTest::runDialog;

// The points handed in are mostly plane drawings, so z may be left out and is then 0.
Ulv::Vec3 p3(double x, double y, double z = 0.0)
{
    return Ulv::Vec3(x, y, z);
}

// Sets the process-wide unit index for one test. The destructor puts back index 0, not the index
// found before, so tests are expected to start from 0. It also runs when an ASSERT leaves the test
// early, which keeps the unit from leaking into the next test.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

// Writes the DXF with ezdxf and answers the tube's tangent points it printed.
std::vector<Ulv::Vec3> writeDxf(const QString& file, const char* kind, int units)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(
        { TqnTest::systemPython(), (TqnTest::sourceRoot() / "workshop/tubecheck/tests/TubeDxf_ezdxf.py").string(),
            file.toStdString(), kind, std::to_string(units) });
    // This is an EXPECT because a function with a return value cannot use ASSERT. After a failed
    // script the caller goes on with few or no points, so a test that indexes them has to look at
    // their number itself.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<Ulv::Vec3> points;
    std::istringstream lines(r.output);
    double x = 0;
    double y = 0;
    double z = 0;
    // Reads whitespace-separated triples, so line breaks carry no meaning. The first text that is
    // no number ends the loop, and a last triple that is not complete is dropped.
    while (lines >> x >> y >> z)
        points.push_back(p3(x, y, z));
    return points;
}

void clickAt(TubeCheck::TubeDisplayFrame* frame, const Ulv::Vec3& p)
{
    // The click lands one pixel right of and below the projected point. The pick therefore has to
    // come from the frame's search for a near point and not from an exact hit.
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, (frame->pixelOf(p) + QPointF(1, 1)).toPoint());
}

// One import from start to end: a temporary directory for the file and a tube-check dialog that
// already has a master tube. Members are destroyed in reverse order, so the dialog goes before the
// directory its file lies in.
struct Import {
    TqnTest::TempDir dir;
    TubeCheckDataDlg dialog { {} };

    // The known tube is there before each import, so a test can tell a replaced master from one
    // that a refused import left alone.
    Import() { dialog.data.master = knownTube(); }

    QString file(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }

    // Runs the tube-check dialog, clicks Import on path and lets during act on the import dialog.
    void run(const QString& path, std::function<void(ImportTubeDlg&)> during, Message* message = nullptr)
    {
        // Replaces the file chooser by a function that answers path at once, so no file dialog
        // waits for a user.
        dialog.setChooseFile([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        runDialog<TubeCheckDataDlg>(dialog, [&](TubeCheckDataDlg& d) {
            // Both handlers are set up before the click on Import. The click returns only when the
            // modal dialogs it opened are closed, so anything set up after it would come too late.
            if (during)
                TqnTest::whenModal<ImportTubeDlg>([&](ImportTubeDlg* importer) {
                    during(*importer);
                    // A callback that ends without closing the import dialog, for instance after a
                    // refused OK, would keep the modal loop running. Rejecting it here lets the
                    // click on Import return.
                    if (importer->isVisible())
                        importer->reject();
                });
            if (message)
                answerMessage(*message, &d);
            d.masterDataImportButton()->click();
        });
    }
};

::testing::AssertionResult tangentPointsAre(const TqnSD::MsrTubeModel& tube, const std::vector<Ulv::Vec3>& expected)
{
    // Each section has two tangent points, its start and its end, so six expected points need
    // three sections. This check comes first because the loop below indexes the sections by the
    // number of points.
    if (static_cast<size_t>(2 * tube.sectionCount()) != expected.size())
        return ::testing::AssertionFailure() << tube.sectionCount() << " sections for " << expected.size() << " points";
    for (size_t i = 0; i < expected.size(); ++i) {
        const TqnSD::MsrTubeSection& s = tube.sections[i / 2];
        // Even indexes are starts and odd ones ends: point 3 is the end of section 1, because 3 /
        // 2 = 1 and 3 % 2 = 1.
        const Ulv::Vec3& p = i % 2 == 0 ? s.tangentStart : s.tangentEnd;
        // Written as the negation of "less than" so that a NaN distance, for which every
        // comparison is false, counts as a failure too.
        if (!(p.distance(expected[i]) < 1e-9))
            return ::testing::AssertionFailure()
                << "point " << i << ": (" << p.x << ", " << p.y << ", " << p.z << "), expected (" << expected[i].x
                << ", " << expected[i].y << ", " << expected[i].z << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(ImportTube, TangentPicksOnADxfCentreLineGiveTheTube)
{
    Import im;
    // The suffix is in capitals on purpose: the import has to choose its reader without regard to
    // case.
    const QString path = im.file("tube.DXF");
    const std::vector<Ulv::Vec3> tangents = writeDxf(path, "centre", 4);
    ASSERT_EQ(tangents.size(), 6u);
    im.run(path, [&](ImportTubeDlg& importer) {
        TubeCheck::TubeDisplayFrame* frame = importer.displayFrame();
        // Three straights (one in the block), two bends (an arc and a bulge in the block).
        EXPECT_EQ(frame->lines().size(), 3u);
        // The ends of the two arcs coincide with ends of straights and are not listed twice. Three
        // straights with two ends each therefore give the six points of the next check, not ten.
        EXPECT_EQ(frame->arcs().size(), 2u);
        EXPECT_EQ(frame->points().size(), 6u);
        for (const Ulv::Vec3& p : tangents)
            clickAt(frame, p);
        // In the mode the dialog opens with, picks go in pairs: the first and second are the ends
        // of straight 1, the third and fourth those of straight 2. The order of the clicks is thus
        // the order of the tube.
        EXPECT_EQ(frame->selectionLabels(), (QStringList { "1a", "1b", "2a", "2b", "3a", "3b" }));
        importer.okButton()->click();
    });
    EXPECT_TRUE(tangentPointsAre(im.dialog.data.master, tangents));
    EXPECT_EQ(im.dialog.data.master.sectionCount(), 3);
    EXPECT_TRUE(im.dialog.data.master.sections[0].bendSet);
    // Only points were picked, yet the bends come out with the radii of the drawing: 30 after the
    // first section and 45 after the second.
    EXPECT_NEAR(im.dialog.data.master.sections[0].bendRadius, 30.0, 1e-9);
    EXPECT_NEAR(im.dialog.data.master.sections[1].bendRadius, 45.0, 1e-9);
    EXPECT_EQ(im.dialog.settings().lastImportDir, QDir(QString::fromStdString(im.dir.path().string())).absolutePath());
    // The table shows the new tube and the view's alignment selection is empty.
    EXPECT_EQ(im.dialog.masterDataModel().rows().size(), 6u);
    EXPECT_TRUE(im.dialog.displayFrame()->selectedPoints().empty());
}

// Here a pick is a corner where two straights meet, not a tangent point. Each inner corner ends
// one straight and starts the next, so n picks make n - 1 straights.
TEST(ImportTube, IntersectionPicksMakeAChainOfStraights)
{
    Import im;
    const QString path = im.file("corners.dxf");
    writeDxf(path, "corners", 4);
    const std::vector<Ulv::Vec3> corners { p3(0, 0), p3(0, 100), p3(80, 180), p3(160, 180) };
    im.run(path, [&](ImportTubeDlg& importer) {
        importer.selectIntersectRadio()->click();
        // The radio button also switches the view's labels from pairs to a chain, which is why the
        // second pick reads "1b=2a" further down.
        EXPECT_FALSE(importer.displayFrame()->pairLabels());
        for (const Ulv::Vec3& p : corners)
            clickAt(importer.displayFrame(), p);
        EXPECT_EQ(importer.displayFrame()->selectionLabels(), (QStringList { "1a", "1b=2a", "2b=3a", "3b" }));
        importer.okButton()->click();
        // The four picks are already spread out into start and end points here: the two outer
        // corners count once and the two inner ones twice, 2 + 2 * 2 = 6.
        EXPECT_EQ(importer.points().size(), 6u);
    });
    const TqnSD::MsrTubeModel& m = im.dialog.data.master;
    ASSERT_EQ(m.sectionCount(), 3);
    EXPECT_LT(m.sections[0].axisStart.distance(corners[0]), 1e-9);
    EXPECT_LT(m.sections[2].axisEnd.distance(corners[3]), 1e-9);
    // The middle straight has a corner at both ends, so its two intersections must be the second
    // and third pick. The outer ends of the tube have no neighbour and are compared through the
    // axis points above.
    EXPECT_LT(m.sections[1].intersectionStart.distance(corners[1]), 1e-9);
    EXPECT_LT(m.sections[1].intersectionEnd.distance(corners[2]), 1e-9);
}

TEST(ImportTube, TheImportDialogRefusesTooFewOrOddPicksAndReverses)
{
    Import im;
    const QString path = im.file("tube.dxf");
    const std::vector<Ulv::Vec3> tangents = writeDxf(path, "centre", 4);
    im.run(path, [&](ImportTubeDlg& importer) {
        Message one;
        // The handler fills the message by reference while the click on OK is still running, so it
        // is set up first and the message must live until that click returns.
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            one.text = box->text();
            one.title = box->windowTitle();
            box->accept();
        });
        clickAt(importer.displayFrame(), tangents[0]);
        importer.okButton()->click();
        EXPECT_EQ(one.title, QStringLiteral("Invalid selection"));
        EXPECT_EQ(one.text, QStringLiteral("Please select two or more points."));
        Message odd;
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            odd.text = box->text();
            box->accept();
        });
        // The refusal left the first pick selected. These two make it three picks, which is enough
        // in number but leaves the second straight without its end.
        clickAt(importer.displayFrame(), tangents[1]);
        clickAt(importer.displayFrame(), tangents[2]);
        importer.okButton()->click();
        EXPECT_EQ(odd.text, QStringLiteral("Please select an even number of points."));
        EXPECT_TRUE(importer.isVisible());
        // Clearing drops all three picks, so the next two clicks start again with straight 1.
        importer.clearButton()->click();
        EXPECT_TRUE(importer.displayFrame()->selectedPoints().empty());
        clickAt(importer.displayFrame(), tangents[0]);
        clickAt(importer.displayFrame(), tangents[1]);
        importer.reverseButton()->click();
        importer.okButton()->click();
    });
    // After Reverse the one straight runs from the second pick to the first.
    EXPECT_TRUE(tangentPointsAre(im.dialog.data.master, { tangents[1], tangents[0] }));
}

TEST(ImportTube, PicksThatModelNoTubeAreAskedAgainAndCancelKeepsTheMaster)
{
    Import im;
    const QString path = im.file("short.dxf");
    QFile dxf(path);
    ASSERT_TRUE(dxf.open(QIODevice::WriteOnly));
    // A minimal DXF with two lines: one from x = 0 to x = 0.05, and one from x = 10 to x = 20. The
    // ends of the first are valid picks, but the straight between them is refused as a tube.
    dxf.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0.05\n21\n0\n31\n0\n"
              "0\nLINE\n8\n0\n10\n10\n20\n0\n30\n0\n11\n20\n21\n0\n31\n0\n0\nENDSEC\n0\nEOF\n");
    // Closing flushes the text to disk; the import opens the file by its path and would otherwise
    // find it empty or cut short.
    dxf.close();
    const Ulv::Vec3 before = im.dialog.data.master.sections[2].tangentEnd;
    Message refused;
    bool askedAgain = false;
    im.run(path, [&](ImportTubeDlg& importer) {
        // The two ends are 0.05 apart in a drawing 20 long, so they are selected by their
        // coordinates instead of by clicks that would have to tell them apart on the screen.
        importer.displayFrame()->selectPoint(p3(0, 0));
        importer.displayFrame()->selectPoint(p3(0.05, 0));
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            refused.title = box->windowTitle();
            refused.text = box->text();
            box->accept();
        });
        // OK now leads to two modal windows one after the other: the message, then the import
        // dialog once more. Both handlers have to wait before the click, and this one rejects the
        // dialog so that the import ends without a tube.
        TqnTest::whenModal<ImportTubeDlg>([&](ImportTubeDlg* again) {
            askedAgain = true;
            // The picks survive the refusal, so the user can correct them instead of starting
            // over.
            EXPECT_EQ(again->displayFrame()->selectedPoints().size(), 2u);
            again->reject();
        });
        importer.okButton()->click();
    });
    EXPECT_EQ(refused.title, QStringLiteral("Invalid selection"));
    EXPECT_EQ(refused.text, QStringLiteral("Selected points do not model a valid tube."));
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(im.dialog.data.master.sectionCount(), 3);
    EXPECT_LT(im.dialog.data.master.sections[2].tangentEnd.distance(before), 1e-18);
}

TEST(ImportTube, AMeasurementWithTubeCheckDataGivesItsMeasuredTubeUnderTheAlignment)
{
    Import im;
    TqnSD::MsrDataModel model(u"", 0, false);
    auto* check = new TqnSD::MsrTubeCheckData;
    check->measured = knownTube();
    // The twelve numbers are the rows of a 3 x 4 matrix: a quarter turn about z followed by a
    // shift of (1, 2, 3). A point (x, y, z) goes to (1 - y, 2 + x, 3 + z), so (10, 0, 0) becomes
    // (1, 12, 3).
    check->alignment = Ulv::Trf3(0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3);
    model.setTubeCheckData(check);
    const Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(model);
    ASSERT_TRUE(bytes);
    const QString path = im.file("measured.TQN8");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*bytes);
    out.close();
    // No import dialog: the measurement's tube comes as it is.
    im.run(path, nullptr);
    std::vector<Ulv::Vec3> expected;
    for (const TqnSD::MsrTubeSection& s : knownTube().sections) {
        // Applies the alignment by hand instead of through the matrix class, so the expected
        // points do not depend on the code that is tested.
        for (const Ulv::Vec3& p : { s.tangentStart, s.tangentEnd })
            expected.push_back(p3(1 - p.y, 2 + p.x, 3 + p.z));
    }
    EXPECT_TRUE(tangentPointsAre(im.dialog.data.master, expected));
    EXPECT_EQ(im.dialog.displayFrame()->points().size(), 6u);
}

TEST(ImportTube, ContourArcsOfBothDirectionsTurnByTheirAxis)
{
    TqnSD::MsrDataModel model(u"", 0, false);
    auto* poly = new TqnSD::MsrPoly;
    auto* contour = new Ulv::Contour;
    contour->append(std::make_unique<Ulv::Elem_Line>(p3(0, 0), p3(10, 0)));
    // The flag gives the direction. This arc runs counterclockwise from (10, 0) to (20, 10) about
    // (10, 10); the next, with false, runs clockwise from (20, 10) to (30, 20) about (30, 10).
    // Both are quarter circles of radius 10.
    contour->append(std::make_unique<Ulv::Elem_Arc>(p3(10, 0), p3(20, 10), Ulv::Vec2(10, 10), true));
    contour->append(std::make_unique<Ulv::Elem_Arc>(p3(20, 10), p3(30, 20), Ulv::Vec2(30, 10), false));
    contour->update();
    poly->setContour(contour);
    auto* layer = new TqnSD::MsrLayer(u"Tube");
    // The layer's plane: its x along world x, its y along world z, raised by 5.
    const Ulv::Trf3 plane(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 5);
    // The layer takes the transformation from world to plane. Its inverse, computed below, leads
    // back: the plane point (20, 10) lies at (20, 5, 10) in the world.
    layer->setPlaneTransformation(plane);
    layer->append(poly);
    model.layers().insert(model.layers().count(), layer);
    ImportTubeDlg importer;
    importer.loadMeasurement(model);
    const TubeCheck::TubeDisplayFrame& frame = *importer.displayFrame();
    ASSERT_EQ(frame.lines().size(), 1u);
    ASSERT_EQ(frame.arcs().size(), 2u);
    Ulv::Trf3 m;
    ASSERT_TRUE(plane.invert(m));
    const Ulv::Vec3 ends[] = { m * p3(20, 10), m * p3(30, 20) };
    // The counterclockwise arc turns about the plane's z axis and the clockwise one about its
    // opposite. As directions in the world these are (0, -1, 0) and (0, 1, 0).
    const Ulv::Vec3 axes[] = { m * Ulv::Vec3(0, 0, 1, true), m * Ulv::Vec3(0, 0, -1, true) };
    for (size_t i = 0; i < 2; ++i) {
        const TubeCheck::TubeArc& arc = frame.arcs()[i];
        // The sweep is positive for both arcs; the direction of the turn is carried by the axis
        // alone.
        EXPECT_NEAR(arc.sweep, std::numbers::pi / 2, 1e-12) << i;
        EXPECT_LT(arc.axis.distance(p3(axes[i].x, axes[i].y, axes[i].z)), 1e-12) << i;
        EXPECT_LT(arc.endPoint().distance(ends[i]), 1e-9) << i;
    }
    // One straight and two arcs have six ends, but they join at (10, 0) and (20, 10), which leaves
    // four points.
    EXPECT_EQ(frame.points().size(), 4u);
}

TEST(ImportTube, AUnitlessDxfIsReadInTheUsersUnit)
{
    UnitScope inches(3);
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "inches.dxf").string());
    // Unit code 0 writes a file that names no unit, so the reader has to fall back on the current
    // unit, set to inches above.
    writeDxf(path, "corners", 0);
    ImportTubeDlg importer;
    ASSERT_TRUE(importer.loadDxf(path));
    // The corners reach to x = 160. Read as inches, that is 160 * 25.4 = 4064 mm in the view.
    EXPECT_NEAR(importer.displayFrame()->boundsMaximum().x, 160 * 25.4, 1e-9);
}

TEST(ImportTube, AFileWithMoreGeometryThanTheViewTakesIsRefused)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "tube.dxf").string());
    writeDxf(path, "centre", 4);
    ImportTubeDlg importer;
    // The drawing has three straights and two arcs, five pieces in all. A limit of 4 refuses it
    // and the limit of 5 further down takes it, so the limit itself is still allowed.
    importer.displayFrame()->setGeometryLimit(4);
    const Tqn::Result<void> refused = importer.loadDxf(path);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral("The file holds more lines and arcs than the view can show."));
    EXPECT_EQ(refused.failure().where, path);
    // A refused file leaves nothing behind, not even the pieces that would have fitted, and the
    // same dialog can load again afterwards.
    EXPECT_EQ(importer.displayFrame()->geometryCount(), 0u);
    importer.displayFrame()->setGeometryLimit(5);
    EXPECT_TRUE(importer.loadDxf(path));
}

struct BadFileRow {
    const char* name;
    const char* file;
    const char* content; // nullptr: no file
    const char* text; // %1 the path
    const char* reason; // the reader's own words on the next line (%1 the path); nullptr: none
};

class BadImportTest : public ::testing::TestWithParam<BadFileRow> { };

TEST_P(BadImportTest, SaysWhyAndKeepsTheMaster)
{
    const BadFileRow& row = GetParam();
    Import im;
    const QString path = im.file(row.file);
    // Without content the file is never created, which is the case of the missing file. Otherwise
    // the QFile closes at the end of this block, so its text is on disk before the import reads
    // it.
    if (row.content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.content);
    }
    Message message;
    // No callback for the import dialog is given, because each of these files is refused before
    // that dialog has anything to show.
    im.run(path, nullptr, &message);
    EXPECT_EQ(message.title, QStringLiteral("Invalid file format"));
    QString expected = QString::fromUtf8(row.text).arg(path);
    if (row.reason) {
        const QString reason = QString::fromUtf8(row.reason);
        // The path is put in only where the reason has a place for it; other reasons are compared
        // as they stand.
        expected += QLatin1Char('\n') + (reason.contains(QLatin1String("%1")) ? reason.arg(path) : reason);
    }
    EXPECT_EQ(message.text.toStdString(), expected.toStdString());
    // The wait cursor must be gone while the message is up, and the last check of the test makes
    // sure that no override cursor is left on the stack after it.
    EXPECT_FALSE(message.waitCursor);
    EXPECT_TRUE(tangentPointsAre(im.dialog.data.master, [] {
        std::vector<Ulv::Vec3> p;
        for (const TqnSD::MsrTubeSection& s : knownTube().sections) {
            p.push_back(s.tangentStart);
            p.push_back(s.tangentEnd);
        }
        return p;
    }()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The rows cover a missing file, wrong content for either reader and an unknown suffix. "tube.txt"
// holds an empty DXF, so it is refused for its suffix and not for its content.
INSTANTIATE_TEST_SUITE_P(Rows, BadImportTest,
    ::testing::Values(
        BadFileRow { "MissingDxf", "none.dxf", nullptr, "Cannot open file '%1'.", "The file cannot be opened." },
        BadFileRow { "NotADxf", "text.dxf", "hello\nworld\n", "Cannot open file '%1'.", "Not a DXF file" },
        BadFileRow { "NotAMeasurement", "bad.tqn8", "not a measurement", "Cannot open file '%1'.",
            "Cannot read measurement file '%1': The measurement cannot be read: StreamCorruptedException: "
            "PersistentReader: Wrong Magic (at byte 8)" },
        BadFileRow { "OtherSuffix", "tube.txt", "0\nEOF\n", "File format is not supported.", nullptr }),
    [](const ::testing::TestParamInfo<BadFileRow>& row) { return std::string(row.param.name); });

} // namespace import_tube_test
} // namespace

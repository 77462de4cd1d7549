// A tube measured on the tube page as the templater measures it, on the simulated arm through the
// real device host: the start point, two straights in rings on the surface with points on the
// outside of the bend between them, and the end point, the diameter and bend radius typed in the
// panel. Next saves the measurement: the file holds the centre lines and the bend arc the page
// drew, and so does the DXF made from it, read with ezdxf.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/MeasurePanels.h"
#include "modes/tests/TubeFixtures.h"
#include "projects/OpenFileFrame.h"
#include "testsupport/TestSupport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "formats/ModelExporter.h"
#include "formats/MsrDxfExportOptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace tube_save_test {
using namespace ClientTest::Messages;
using namespace std::chrono_literals;
using FieldShell::Tracelon8_3D;
using Ulv::Vec3;

struct Step {
    Vec3 point;
    int button = 1; // 1 takes the point, 3 closes the group ("Next section")
};

std::string mm(const Vec3& p)
{
    std::ostringstream s;
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

// An L in front of the arm, its bend of radius 60.
TubeTest::Tube lTube(double penRadius)
{
    TubeTest::Tube t;
    t.corners = { Vec3(400, -300, -400), Vec3(800, -300, -400), Vec3(800, 100, -400) };
    t.bendRadius = 60.0;
    t.tubeRadius = 15.0;
    t.penRadius = penRadius;
    return t;
}

// The bend's centre, in the plane z = -400: one radius inside each straight.
const Vec3 kBendCentre(740, -240, -400);

std::vector<Step> tubeSteps(const TubeTest::Tube& t)
{
    std::vector<Step> s;
    const auto close = [&] { s.push_back({ s.back().point, 3 }); };
    s.push_back({ t.corners.front() });
    close();
    for (const Vec3& p : TubeTest::ringPoints(t, 0, 3, 6))
        s.push_back({ p });
    close();
    // Three pen-ball centres on the outside of the bend.
    const double outside = t.bendRadius + t.tubeRadius + t.penRadius;
    for (double degrees : { -70.0, -45.0, -20.0 }) {
        const double a = degrees * std::numbers::pi / 180.0;
        s.push_back({ kBendCentre + Vec3(outside * std::cos(a), outside * std::sin(a), 0) });
    }
    close();
    for (const Vec3& p : TubeTest::ringPoints(t, 1, 3, 6))
        s.push_back({ p });
    close();
    s.push_back({ t.corners.back() });
    close();
    return s;
}

QJsonArray json(const Vec3& p)
{
    return QJsonArray { p.x, p.y, p.z };
}

// A point of a layer's contour in measurement coordinates.
Vec3 inModel(const TqnSD::MsrLayer& layer, Vec3 p)
{
    Ulv::Trf3 back;
    EXPECT_TRUE(layer.planeTransformation().invert(back));
    p.isDerivative = false;
    back.apply(p);
    return p;
}

const Ulv::Elem* onlyElement(TqnSD::MsrLayer& layer)
{
    TqnSD::MsrPoly* poly = layer.polyAt(0);
    if (poly == nullptr || poly->contour() == nullptr || poly->contour()->elementCount() != 1)
        return nullptr;
    return poly->contour()->elements().begin()->get();
}

class TubeSave : public ShellTest::ArmWindowFixture {
protected:
    std::string script(const std::vector<Step>& steps) const
    {
        std::ostringstream s;
        // The arm passes its marks at every reset of the encoders, for every start of the page.
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < steps.size(); ++i)
            s << "await " << file("t" + std::to_string(i)).string() << '\n'
              << mm(steps[i].point) << "wait 20\nbutton " << steps[i].button << '\n';
        s << "wait 100000\n";
        return s.str();
    }
    void go(std::size_t step) const { std::ofstream(file("t" + std::to_string(step))) << "go"; }
    QAbstractButton* button(const char* name) const
    {
        return m_window->findChild<QAbstractButton*>(QLatin1String(name));
    }
    static void type(Kit::LineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
};

TEST_F(TubeSave, TheSavedFileAndItsDxfHoldTheCentreLinesAndTheBendArcThePageDrew)
{
    // Ball centres 16 mm from the axis; the diameter typed below is the one the arm's pen gives.
    const TubeTest::Tube tube = lTube(1.0);
    const std::vector<Step> steps = tubeSteps(tube);
    ASSERT_NO_FATAL_FAILURE(startHost(script(steps)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    const TqnSD::MsrPen& pen = calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)];
    const double diameter = 2.0 * (tube.tubeRadius + tube.penRadius - pen.rad());
    ASSERT_GT(diameter, 1.0);
    ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Smith"))));
    m_window = std::make_unique<Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addTubeModeEntries(*m_window);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setProject(u"Smith");
    model->setName(u"rail");
    // As the New page hands a measurement on: with the arm's current pen.
    model->setCurrentPen(pen);
    m_window->setMeasurement(std::move(model));
    m_window->setGeometry(0, 0, 800, 600);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    {
        KitTest::IndexDialogGuard guard(60s);
        ASSERT_TRUE(m_window->startMeasuring(FieldCore::kTubeMsrPage));
    }
    ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage);
    type(m_window->form().measureTubePanel->diameterEdit, QString::number(diameter, 'f', 3));
    type(m_window->form().measureTubePanel->bendRadiusEdit, QStringLiteral("60"));

    TqnSD::MsrDataModel& measuring = *m_window->measurement();
    const auto points = [&] {
        int32_t n = 0;
        for (int32_t l = 0; l < measuring.layers().count(); ++l)
            n += measuring.layers()[l].pointCount(false);
        return n;
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int32_t before = points();
        const int32_t layersBefore = measuring.layers().count();
        go(i);
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] { return steps[i].button == 1 ? points() == before + 1 : measuring.layers().count() > layersBefore; },
            30s))
            << "step " << i << " button " << steps[i].button;
    }
    ASSERT_EQ(m_window->form().measureTubePanel->promptLabel->text(), QStringLiteral("Click 'Next' to proceed."));

    // Where the tube lies: the straights end where the bend's arc of radius 60 meets them, and
    // begin and end 2.5 mm inside the measured start and end points (the offsets of a new
    // measurement).
    const Vec3 firstStart(402.5, -300, -400);
    const Vec3 firstEnd(740, -300, -400);
    const Vec3 secondStart(800, -240, -400);
    const Vec3 secondEnd(800, 97.5, -400);

    button("msrTubeNextButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeCheckPage);
    ASSERT_FALSE(m_window->measurement()->isModified()) << "Next saves";

    QString saved;
    QDirIterator found(m_folders.filePath(QStringLiteral("projects")), { QStringLiteral("rail.tqn8") }, QDir::Files,
        QDirIterator::Subdirectories);
    if (found.hasNext())
        saved = found.next();
    ASSERT_FALSE(saved.isEmpty());
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read = TqnSD::loadMsrDataModel(QFileInfo(saved));
    ASSERT_TRUE(read) << read.message().toStdString();
    TqnSD::MsrDataModel& back = **read;

    const struct {
        const char16_t* name;
        Vec3 start;
        Vec3 end;
    } straights[] = { { u"Straight 1", firstStart, firstEnd }, { u"Straight 2", secondStart, secondEnd } };
    for (const auto& s : straights) {
        TqnSD::MsrLayer* layer = back.findLayer(s.name);
        ASSERT_NE(layer, nullptr);
        const Ulv::Elem* line = onlyElement(*layer);
        ASSERT_NE(line, nullptr) << "one line from tangent start to tangent end";
        ASSERT_EQ(line->getType(), Ulv::Elem::LineType);
        EXPECT_LT(inModel(*layer, line->getStartPnt()).distance(s.start), 0.05);
        EXPECT_LT(inModel(*layer, line->getEndPnt()).distance(s.end), 0.05);
    }
    TqnSD::MsrLayer* bend = back.findLayer(u"Bend 1");
    ASSERT_NE(bend, nullptr);
    const Ulv::Elem* element = onlyElement(*bend);
    ASSERT_NE(element, nullptr) << "the bend's arc";
    ASSERT_EQ(element->getType(), Ulv::Elem::ArcType);
    const auto* arc = static_cast<const Ulv::Elem_Arc*>(element);
    EXPECT_NEAR(arc->radius(), 60.0, 0.01);
    const Vec3 centre = inModel(*bend, Vec3(arc->centre().x, arc->centre().y, arc->getStartPnt().z));
    EXPECT_LT(centre.distance(kBendCentre), 0.05);
    const Vec3 arcStart = inModel(*bend, arc->getStartPnt());
    const Vec3 arcEnd = inModel(*bend, arc->getEndPnt());
    EXPECT_LT(std::min(arcStart.distance(firstEnd), arcStart.distance(secondStart)), 0.05);
    EXPECT_LT(std::min(arcEnd.distance(firstEnd), arcEnd.distance(secondStart)), 0.05);

    // The DXF the transfer writes of the saved measurement, read by another reader.
    const QString dxf = m_folders.filePath(QStringLiteral("rail.dxf"));
    Tqn::ModelExporter exporter(nullptr, false, Tqn::MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeMeasurementDxf(back, dxf));
    const QJsonObject line1 { { QStringLiteral("lines"),
        QJsonArray { QJsonArray { json(firstStart), json(firstEnd) } } } };
    const QJsonObject line2 { { QStringLiteral("lines"),
        QJsonArray { QJsonArray { json(secondStart), json(secondEnd) } } } };
    const QJsonObject arc1 { { QStringLiteral("arcs"),
        QJsonArray { QJsonObject { { QStringLiteral("centre"), json(kBendCentre) }, { QStringLiteral("radius"), 60.0 },
            { QStringLiteral("ends"), QJsonArray { json(firstEnd), json(secondStart) } } } } } };
    const QJsonObject expected { { QStringLiteral("tolerance"), 0.05 },
        { QStringLiteral("layers"),
            QJsonObject {
                { QStringLiteral("Straight_1"), line1 },
                { QStringLiteral("Straight_2"), line2 },
                { QStringLiteral("Bend_1"), arc1 },
            } } };
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/tube_contours_dxf.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker({ TqnTest::systemPython(), checker, dxf.toStdString() },
        QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// ---------------------------------------------------------------- continued after a save

struct ContinuedTubeRow {
    const char* name;
    // The steps measured before the save; the rest after Open > Continue.
    std::size_t beforeTheSave;
    // The save: the tube page's Next (the whole tube measured), else its Close > Yes.
    bool byNext;
    // "Close Contours" as the New page hands the measurement on (a new device has it Off).
    bool closeContours;
};

void PrintTo(const ContinuedTubeRow& row, std::ostream* out)
{
    *out << row.name;
}

class ContinuedTube : public TubeSave, public testing::WithParamInterface<ContinuedTubeRow> { };

// A tube measured, saved, opened again, continued and finished: its start and end point layers
// carry their points and no contour, and the DXF holds the tube's lines and arc as the page drew
// them, with no entity of no length.
TEST_P(ContinuedTube, KeepsItsStartAndEndPointsWithoutAContour)
{
    const ContinuedTubeRow& row = GetParam();
    const TubeTest::Tube tube = lTube(1.0);
    const std::vector<Step> steps = tubeSteps(tube);
    ASSERT_LE(row.beforeTheSave, steps.size());
    ASSERT_NO_FATAL_FAILURE(startHost(script(steps)));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    const TqnSD::MsrPen& pen = calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)];
    const double diameter = 2.0 * (tube.tubeRadius + tube.penRadius - pen.rad());
    ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Smith"))));
    QStringList boxes;
    Kit::MsgBox::setExecHook([&boxes](Kit::MsgBox& box) {
        boxes << box.windowTitle() + QStringLiteral(": ") + box.textLabel->text();
        return int(box.windowTitle() == QStringLiteral("Model Modified") ? Kit::MsgBox::Yes : Kit::MsgBox::Ok);
    });
    m_window = std::make_unique<Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addTubeModeEntries(*m_window);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setProject(u"Smith");
    model->setName(u"rail");
    model->setCurrentPen(pen);
    model->setCurrentClosed(row.closeContours);
    m_window->setMeasurement(std::move(model));
    m_window->setGeometry(0, 0, 800, 600);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    KitTest::IndexDialogGuard guard(60s);
    ASSERT_TRUE(m_window->startMeasuring(FieldCore::kTubeMsrPage));
    type(m_window->form().measureTubePanel->diameterEdit, QString::number(diameter, 'f', 3));
    type(m_window->form().measureTubePanel->bendRadiusEdit, QStringLiteral("60"));
    const auto points = [this] {
        int32_t n = 0;
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        for (int32_t l = 0; l < m.layers().count(); ++l)
            n += m.layers()[l].pointCount(false);
        return n;
    };
    const auto measure = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const int32_t before = points();
            const int32_t layersBefore = m_window->measurement()->layers().count();
            go(i);
            ASSERT_TRUE(ClientTest::pumpUntil(
                [&] {
                    return steps[i].button == 1 ? points() == before + 1
                                                : m_window->measurement()->layers().count() > layersBefore;
                },
                30s))
                << "step " << i << " button " << steps[i].button;
        }
    };
    ASSERT_NO_FATAL_FAILURE(measure(0, row.beforeTheSave));
    if (row.byNext) {
        button("msrTubeNextButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeCheckPage) << boxes.join(u'\n').toStdString();
    }
    else {
        button("msrTubeCloseButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << boxes.join(u'\n').toStdString();
    }
    const QString saved = m_folders.filePath(QStringLiteral("projects/new/Smith/rail.tqn8"));
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxes.join(u'\n').toStdString();
    // A start or end point layer holds its point and no contour, in every file saved.
    const auto expectPointsOnly = [](TqnSD::MsrDataModel& file, bool whole) {
        for (const char16_t* name : { u"Tube start point", u"Tube end point" }) {
            SCOPED_TRACE(QString::fromUtf16(name).toStdString());
            TqnSD::MsrLayer* layer = file.findLayer(name);
            if (layer == nullptr && !whole)
                continue;
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->pointCount(false), 1);
            for (int32_t k = 0; k < layer->count(); ++k)
                EXPECT_EQ((*layer)[k].contour(), nullptr) << "a contour on the point's layer";
        }
    };
    {
        Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> first = TqnSD::loadMsrDataModel(QFileInfo(saved));
        ASSERT_TRUE(first) << first.message().toStdString();
        ASSERT_NO_FATAL_FAILURE(expectPointsOnly(**first, false));
    }

    // Open > the file > Continue: the tube page again, the rest of the tube, Next.
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Smith"));
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("rail"));
    m_window->showPage(FieldCore::kOpenFilePage, true);
    m_window->form().openFileFrame->openButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage) << boxes.join(u'\n').toStdString();
    button("openContinueButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage) << boxes.join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(measure(row.beforeTheSave, steps.size()));
    ASSERT_EQ(m_window->form().measureTubePanel->promptLabel->text(), QStringLiteral("Click 'Next' to proceed."));
    button("msrTubeNextButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeCheckPage) << boxes.join(u'\n').toStdString();
    ASSERT_FALSE(m_window->measurement()->isModified()) << "Next saves";

    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read = TqnSD::loadMsrDataModel(QFileInfo(saved));
    ASSERT_TRUE(read) << read.message().toStdString();
    TqnSD::MsrDataModel& back = **read;
    ASSERT_NO_FATAL_FAILURE(expectPointsOnly(back, true));

    // The DXF the transfer writes of it, read by another reader: the tube as the page drew it,
    // the measured ends 2.5 mm beyond the straights' ends, nothing of no length.
    const Vec3 firstStart(402.5, -300, -400);
    const Vec3 firstEnd(740, -300, -400);
    const Vec3 secondStart(800, -240, -400);
    const Vec3 secondEnd(800, 97.5, -400);
    const QString dxf = m_folders.filePath(QStringLiteral("rail.dxf"));
    Tqn::ModelExporter exporter(nullptr, false, Tqn::MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeMeasurementDxf(back, dxf));
    const QJsonObject none { { QStringLiteral("lines"), QJsonArray {} } };
    const QJsonObject expected { { QStringLiteral("tolerance"), 0.05 }, { QStringLiteral("noZeroLength"), true },
        { QStringLiteral("layers"),
            QJsonObject {
                { QStringLiteral("Straight_1"),
                    QJsonObject {
                        { QStringLiteral("lines"), QJsonArray { QJsonArray { json(firstStart), json(firstEnd) } } } } },
                { QStringLiteral("Straight_2"),
                    QJsonObject { { QStringLiteral("lines"),
                        QJsonArray { QJsonArray { json(secondStart), json(secondEnd) } } } } },
                { QStringLiteral("Bend_1"),
                    QJsonObject { { QStringLiteral("arcs"),
                        QJsonArray { QJsonObject { { QStringLiteral("centre"), json(kBendCentre) },
                            { QStringLiteral("radius"), 60.0 },
                            { QStringLiteral("ends"), QJsonArray { json(firstEnd), json(secondStart) } } } } } } },
                { QStringLiteral("Tube_start_point"), none },
                { QStringLiteral("Tube_end_point"), none },
            } } };
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/tube_contours_dxf.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker({ TqnTest::systemPython(), checker, dxf.toStdString() },
        QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, ContinuedTube,
    testing::Values(ContinuedTubeRow { "SavedByNextWhenWhole", tubeSteps(lTube(1.0)).size(), true, false },
        ContinuedTubeRow { "SavedBeforeTheEndPoint", tubeSteps(lTube(1.0)).size() - 2, false, false },
        ContinuedTubeRow { "SavedAfterTheEndPoint", tubeSteps(lTube(1.0)).size(), false, false },
        ContinuedTubeRow { "SavedByNextWhenWholeCloseContoursOn", tubeSteps(lTube(1.0)).size(), true, true },
        ContinuedTubeRow { "SavedBeforeTheEndPointCloseContoursOn", tubeSteps(lTube(1.0)).size() - 2, false, true },
        ContinuedTubeRow { "SavedAfterTheEndPointCloseContoursOn", tubeSteps(lTube(1.0)).size(), false, true }),
    [](const testing::TestParamInfo<ContinuedTubeRow>& row) { return std::string(row.param.name); });

} // namespace tube_save_test
} // namespace

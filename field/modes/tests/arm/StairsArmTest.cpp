// A staircase measured with the simulated arm's remote through the device host and the
// measuring controller: floor, sides, then the front and top of each step, each element
// reached by button 3, with an undo and a clear on the way; the measured staircase is then
// solved headless and its heights and goings checked against the staircase played.

#include "modes/stairs/StairsMeasurementState.h"
#include "modes/stairs/StairsSolution.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/tests/KitHostSupport.h"
#include "library/FieldKeys.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/MeasurePanels.h"

#include "base/geometry/ElemLine.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace stairs_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using Ulv::Vec3;

// The staircase in front of the arm: goings along x, the width along y, up along z.
constexpr double kFloorZ = -500.0;
constexpr double kRise = 150.0;
constexpr double kGoing = 150.0;
constexpr double kFirstFront = 700.0;
constexpr int kSteps = 3;

struct Step {
    Vec3 point;
    int button = 1;
    bool longPress = false;
};

std::string mm(const Vec3& p)
{
    std::ostringstream s;
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

// The remote steps of the whole staircase.
std::vector<Step> staircaseSteps()
{
    std::vector<Step> s;
    auto point = [&](double x, double y, double z) { s.push_back({ Vec3(x, y, z), 1 }); };
    auto next = [&] { s.push_back({ s.back().point, 3 }); };
    // The floor: a plane, then its level.
    point(600, -200, kFloorZ);
    point(650, 200, kFloorZ);
    point(600, 0, kFloorZ);
    next();
    point(620, 0, kFloorZ);
    next();
    // Side A at y = -300 and side B at y = 300; a wrong point on side A is taken back.
    point(650, -300, -400);
    point(1050, -300, -400);
    s.push_back({ Vec3(1050, -280, -400), 1 });
    s.push_back({ Vec3(1050, -280, -400), 4 });
    next();
    point(650, 300, -400);
    point(1050, 300, -400);
    next();
    for (int i = 0; i < kSteps; ++i) {
        const double x = kFirstFront + i * kGoing;
        const double mid = kFloorZ + (i + 0.5) * kRise;
        point(x, -250, mid);
        point(x, 0, mid);
        point(x, 250, mid);
        next();
        const double top = kFloorZ + (i + 1) * kRise;
        point(x + 30, -200, top);
        point(x + 60, 200, top);
        point(x + 100, 0, top);
        if (i + 1 < kSteps)
            next();
    }
    return s;
}

class StairsArm : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
    }
    void TearDown() override
    {
        m_controller.reset();
        m_view.reset();
        m_window.reset();
        FieldCore::resetProcessState();
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }
    std::string script(const std::vector<Step>& steps) const
    {
        std::ostringstream s;
        // The controller's start finds the arm indexed and runs no index dialog.
        s << "status 5 0\nindex 3\n";
        for (std::size_t i = 0; i < steps.size(); ++i)
            s << "await " << file("s" + std::to_string(i)).string() << '\n'
              << mm(steps[i].point) << "wait 20\nbutton " << steps[i].button << (steps[i].longPress ? " 1" : "")
              << '\n';
        return s.str();
    }
    void go(std::size_t step) const { std::ofstream(file("s" + std::to_string(step))) << "go"; }

    QTemporaryDir m_folders;
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FieldDrawing::DrawingFrame> m_view;
    FieldMeasuring::MeasureStairsPanel* m_panel = nullptr;
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
};

TEST_F(StairsArm, AStaircaseMeasuredByTheRemoteSolves)
{
    const std::vector<Step> steps = staircaseSteps();
    ASSERT_NO_FATAL_FAILURE(startHost(script(steps)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));

    // The arm's current pen, as the main window applies it before measuring.
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    m_model.setCurrentPen(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)]);
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_view = std::make_unique<FieldDrawing::DrawingFrame>(m_window.get());
    m_view->resize(600, 400);
    m_panel = new FieldMeasuring::MeasureStairsPanel(m_window.get());
    m_model.setSinglePlane(true);
    // The new-measurement page gives every measurement its polylines' fitting tolerance.
    m_model.setInterpolationTolerance(0.1);
    m_view->setModel(&m_model);
    m_window->show();

    KitTest::IndexDialogGuard guard(60s);
    m_controller
        = std::make_unique<FieldMeasuring::ExternalDevicesController>(m_window.get(), m_proxies.get(), &m_model);
    auto state = std::make_unique<FieldModes::StairsMeasurementState>(&m_model, m_view.get(), m_proxies.get(), m_panel);
    FieldModes::StairsMeasurementState* stairs = state.get();
    stairs->currentLayer()->setPlaneMode(TqnSD::PlaneMode1);
    stairs->updatePrompt();
    (void)m_controller->setState(std::move(state));
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure 3 or more points on the floor."));

    // Each step done once the model shows its effect: a point more, or another element.
    auto points = [&] {
        int32_t n = 0;
        for (int32_t l = 0; l < m_model.layers().count(); ++l)
            n += m_model.layers()[l].pointCount(false);
        return n;
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int32_t before = points();
        const TqnSD::MsrLayer* layerBefore = stairs->currentLayer();
        const int32_t polysBefore = layerBefore->count();
        go(i);
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] {
                if (steps[i].button == 1)
                    return points() == before + 1;
                if (steps[i].button == 4)
                    return points() == before - 1;
                return stairs->currentLayer() != layerBefore || stairs->currentLayer()->count() != polysBefore;
            },
            30s))
            << "step " << i << " button " << steps[i].button;
    }
    EXPECT_EQ(QString::fromUtf16(stairs->currentLayer()->objectName()), QStringLiteral("Step 3 top"));
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure top of step 3."));
    (void)m_model.updateProjection();
    m_controller.reset();

    // The walk line, as the fitting-line command would draw it, along the middle.
    TqnSD::MsrLayer& walk = *m_model.layers().addLayer(u"Walkline");
    TqnSD::MsrPoly* poly = walk.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false);
    auto line = std::make_unique<Ulv::Contour>();
    const Vec3 a = m_model.layers()[0].planeTransformation() * Vec3(500, 0, kFloorZ);
    const Vec3 b = m_model.layers()[0].planeTransformation() * Vec3(1200, 0, kFloorZ);
    line->appendElement(Ulv::Elem_Line(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0)));
    poly->setContour(line.release(), false);

    FieldModes::StairsSolution solution;
    const FieldModes::StairsOutcome outcome = solution.fitStairs(&m_model);
    ASSERT_TRUE(outcome.ok) << outcome.title.toStdString() << ": " << outcome.text.toStdString();
    ASSERT_EQ(solution.steps.size(), std::size_t(kSteps));
    for (int i = 0; i < kSteps; ++i)
        EXPECT_NEAR(solution.steps[std::size_t(i)].height, (i + 1) * kRise, 1.0) << i;
    EXPECT_NEAR(solution.figures().firstResult, kGoing, 1.0);
    EXPECT_NEAR(solution.figures().averageRise, kRise, 1.0);
    ASSERT_NE(solution.fittingLine(), nullptr);
    EXPECT_NEAR(solution.fittingLine()->stepStations[1] - solution.fittingLine()->stepStations[0], kGoing, 1.0);
    EXPECT_GT(std::stoll(QString::fromUtf16(m_model.attrList()->getString(u"stairsModCount")).toStdString()), 20);
}

} // namespace stairs_arm_test
} // namespace

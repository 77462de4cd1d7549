// A bent tube measured with the simulated arm's remote through the device host and the
// measuring controller: the start point, three straights in rings on the surface and the end
// point, each group closed by button 3 ("Next section"); the state then names the layers,
// fits the straights, computes the bends, and Next writes the check's tables.

#include "modes/tests/TubeFixtures.h"
#include "modes/tube/TubeLayers.h"
#include "modes/tube/TubeMeasurementState.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/MeasurePanels.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/TubeCheckData.h"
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
namespace tube_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using Ulv::Vec3;

// One action of the remote: the probe goes to the point, then the button is pressed there. Button
// 1 takes a point, button 3 closes the group.
struct Step {
    Vec3 point;
    int button = 1;
};

std::string mm(const Vec3& p)
{
    std::ostringstream s;
    // Seventeen significant digits carry a double through text unchanged, so the probe is sent to
    // exactly the computed point.
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

// An L in front of the arm, then a turn up; ball centres 11 mm from the axis.
TubeTest::Tube armTube()
{
    // The legs run along x, y and z with lengths 400, 400 and 300, so both bends are right angles.
    // With radius 50 a bend takes 50 * tan(45 degrees) = 50 from each leg beside it: the first
    // straight ends at x = 750, not at the corner's 800.
    TubeTest::Tube t;
    t.corners = { Vec3(400, -300, -400), Vec3(800, -300, -400), Vec3(800, 100, -400), Vec3(800, 100, -100) };
    t.bendRadius = 50.0;
    t.tubeRadius = 10.0;
    t.penRadius = 1.0;
    return t;
}

// Lists the actions in measuring order. Four corners give three straights, so with the start and
// end points there are five groups and five closing presses.
std::vector<Step> tubeSteps(const TubeTest::Tube& t)
{
    std::vector<Step> s;
    // Repeats the last point so that the probe stays put while button 3 is pressed. The list must
    // already hold a step.
    const auto next = [&] { s.push_back({ s.back().point, 3 }); };
    s.push_back({ t.corners.front(), 1 });
    next();
    for (size_t i = 0; i + 1 < t.corners.size(); ++i) {
        for (const Vec3& p : TubeTest::ringPoints(t, i, 3, 6))
            s.push_back({ p, 1 });
        next();
    }
    s.push_back({ t.corners.back(), 1 });
    next();
    return s;
}

class TubeArm : public KitTest::RealHost {
protected:
    // The folder functions capture the fixture and build the path when they are called, so they
    // must not be called after m_folders is gone.
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
    }
    // The controller goes first because it owns the state, which holds pointers to the view and
    // the panel. The view goes before the window: it is the window's child, and the window would
    // otherwise delete it while m_view still points to it.
    void TearDown() override
    {
        m_controller.reset();
        m_view.reset();
        m_window.reset();
        FieldCore::resetProcessState();
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }
    // Writes the whole session in advance, with each step held back by a file of its own. Step 0
    // becomes an await for t0, "mm 400 -300 -400", a wait and "button 1"; go(0) creates t0 and so
    // releases it.
    std::string script(const std::vector<Step>& steps) const
    {
        std::ostringstream s;
        s << "status 5 0\nindex 3\n";
        for (std::size_t i = 0; i < steps.size(); ++i)
            s << "await " << file("t" + std::to_string(i)).string() << '\n'
              << mm(steps[i].point) << "wait 20\nbutton " << steps[i].button << '\n';
        return s.str();
    }
    void go(std::size_t step) const { std::ofstream(file("t" + std::to_string(step))) << "go"; }

    QTemporaryDir m_folders;
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FieldDrawing::DrawingFrame> m_view;
    // Owned by m_window as its Qt parent, so it needs no reset of its own.
    FieldMeasuring::MeasureTubePanel* m_panel = nullptr;
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
};

TEST_F(TubeArm, ATubeMeasuredByTheRemoteIsFittedAndChecked)
{
    const TubeTest::Tube tube = armTube();
    const std::vector<Step> steps = tubeSteps(tube);
    ASSERT_NO_FATAL_FAILURE(startHost(script(steps)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));

    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    const TqnSD::MsrPen& pen = calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)];
    m_model.setCurrentPen(pen);
    // The ball centres run 11 mm from the axis, whatever the arm's ball.
    TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(m_model);
    // With a pen radius of 3 this gives 10 + 1 - 3 = 8, and 8 + 3 is again the 11 mm of the ring
    // points.
    data.tubeRadius = tube.tubeRadius + tube.penRadius - pen.rad();
    data.measured.defaultBendRadius = tube.bendRadius;
    data.measured.offsetStart = 0.0;
    data.measured.offsetEnd = 0.0;
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_view = std::make_unique<FieldDrawing::DrawingFrame>(m_window.get());
    m_view->resize(600, 400);
    m_panel = new FieldMeasuring::MeasureTubePanel(m_window.get());
    m_view->setModel(&m_model);
    m_window->show();

    KitTest::IndexDialogGuard guard(60s);
    m_controller
        = std::make_unique<FieldMeasuring::ExternalDevicesController>(m_window.get(), m_proxies.get(), &m_model);
    auto state = std::make_unique<FieldModes::TubeMeasurementState>(&m_model, m_view.get(), m_proxies.get(), m_panel);
    // Kept because the unique_ptr is moved into the controller; valid only as long as the
    // controller holds the state.
    FieldModes::TubeMeasurementState* tubeState = state.get();
    (void)m_controller->setState(std::move(state));
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure tube start point."));

    // Sums over the layers, since each closed group adds a layer and the points are spread over
    // them.
    auto points = [&] {
        int32_t n = 0;
        for (int32_t l = 0; l < m_model.layers().count(); ++l)
            n += m_model.layers()[l].pointCount(false);
        return n;
    };
    // One step at a time: the counts are taken before go releases the step, otherwise a quick
    // point could already be in them and the wait would run into its timeout.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int32_t before = points();
        const int32_t layersBefore = m_model.layers().count();
        go(i);
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] {
                if (steps[i].button == 1)
                    return points() == before + 1;
                return m_model.layers().count() > layersBefore;
            },
            30s))
            << "step " << i << " button " << steps[i].button;
    }
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Click 'Next' to proceed."));

    const TqnSD::MsrTubeModel& measured = data.measured;
    ASSERT_EQ(measured.sectionCount(), 3);
    for (size_t i = 0; i < 3; ++i) {
        const auto [a, b] = TubeTest::straight(tube, i);
        EXPECT_LT(measured.sections[i].tangentStart.distance(a), 0.05) << i;
        EXPECT_LT(measured.sections[i].tangentEnd.distance(b), 0.05) << i;
    }
    EXPECT_NEAR(measured.sections[0].bendAngle, std::numbers::pi / 2, 1e-3);
    EXPECT_NE(FieldModes::findTubeLayer(m_model, 2, 1), nullptr);
    EXPECT_TRUE(tubeState->nextSection());
    tubeState->prepareTubeCheck();
    ASSERT_EQ(m_model.outputTables().count(), 3);
    EXPECT_EQ(m_model.outputTables().get(2)->rows().size(), 4u);
    // The controller owns the state: it goes with it.
    m_controller.reset();
}

} // namespace tube_arm_test
} // namespace

// A measuring run against the real device host and its simulated arm: the controller's index
// run closes by itself when the arm passes its marks, and the run is then ready for points.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "core/TotalsPanel.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace arm_measuring_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;

class ArmRun : public KitTest::RealHost { };

TEST_F(ArmRun, TheIndexRunOfAMeasuringStartClosesWhenTheArmPassesItsMarks)
{
    startHost("status 5 0\nwait 300\nindex 3\nwait 100000\n");
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    // A run that never closes is ended, so that the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget())) {
            timedOut = true;
            dialog->reject();
        }
    });
    guard.start(60s);
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> controller;
    ASSERT_NO_THROW(
        controller = std::make_unique<FieldMeasuring::ExternalDevicesController>(nullptr, m_proxies.get(), &model));
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(controller->isReady());
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::HeadIndexed));
    // The index dialog's confirm beep for the axes it found.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_board.played(4) >= 1; }, 20s));
    // The first measuring layer looks for its layer properties in the settings folder.
    QTemporaryDir folders;
    FieldCore::setDeviceBaseFolders({ [&] { return folders.filePath(QStringLiteral("projects")); },
        [&] { return folders.filePath(QStringLiteral("settings")); } });
    FieldDrawing::DrawingFrame view;
    view.setModel(&model);
    view.show();
    (void)controller->setState(
        std::make_unique<FieldMeasuring::DefaultMeasurementState>(&model, &view, m_proxies.get(), true));
    EXPECT_EQ(model.layers().count(), 1);
    controller.reset();
    FieldCore::resetProcessState();
    // Ending the run resets the encoders.
    EXPECT_FALSE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
}

// The read-out under the drawing, as a templater sees it while the arm measures: each point the
// remote takes shows its coordinates, and the live pen position follows the arm between points.
class ArmReadOut : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        QSettings().setValue(QStringLiteral("RealtimePosInterval"), 50);
        QSettings().setValue(QStringLiteral("RealtimePositionMsrPointDelay"), 300);
    }
    void go(const std::string& step) const { std::ofstream(file(step)) << "go"; }
    std::array<QString, 3> shown() const
    {
        const FieldCore::TotalsPanel& totals = *m_window->form().totalsPanel;
        return { totals.form().xEdit->text(), totals.form().yEdit->text(), totals.form().zEdit->text() };
    }
};

TEST_F(ArmReadOut, PointsTakenWithTheRemoteAndTheMovingArmChangeXYZ)
{
    std::ostringstream script;
    script << "status 5 0\nindex 3\n";
    const Ulv::Vec3 points[] = { { 600, -200, 100 }, { 900, -200, 100 }, { 900, 200, 140 } };
    for (std::size_t i = 0; i < std::size(points); ++i)
        script << "await " << file("p" + std::to_string(i)).string() << "\nmm " << points[i].x << ' ' << points[i].y
               << ' ' << points[i].z << "\nwait 20\nbutton 1\n";
    script << "await " << file("moved").string() << "\nmm 700 50 60\nwait 100000\n";
    ASSERT_NO_FATAL_FAILURE(startHost(script.str()));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setSinglePlane(false);
    m_window->setMeasurement(std::move(model));
    m_window->resize(800, 600);
    m_window->show();
    ASSERT_TRUE(m_window->startMeasuring(FieldCore::kStandardMsrPage));
    auto* display = m_window->measuringController()->findState<FieldMeasuring::CoordinateDisplayController>();
    ASSERT_TRUE(display);
    const TqnSD::MsrDataModel& m = *m_window->measurement();
    const auto pointCount = [&m] {
        int32_t n = 0;
        for (int32_t j = 0; j < m.layers().count(); ++j)
            n += m.layers()[j].pointCount(false);
        return n;
    };
    for (std::size_t i = 0; i < std::size(points); ++i) {
        go("p" + std::to_string(i));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return pointCount() == int32_t(i + 1); }, 20s)) << i;
        // The point taken, as the read-out shows it relative to its layer.
        const TqnSD::MsrLayer& layer = m.layers()[m.layers().count() - 1];
        const TqnSD::MsrPoly& poly = layer[layer.count() - 1];
        const std::array<QString, 3> expected
            = FieldCore::TotalsPanel::coordinateTexts(display->displayed(poly[poly.count() - 1].point()), 0);
        EXPECT_EQ(shown(), expected) << i;
        EXPECT_NE(shown(), (std::array<QString, 3> { "0.0", "0.0", "0.0" })) << i;
    }
    // Between points the read-out follows the pen.
    const std::array<QString, 3> atLastPoint = shown();
    go("moved");
    EXPECT_TRUE(ClientTest::pumpUntil([&] { return shown() != atLastPoint; }, 20s));
    m_window->endMeasuring();
}

} // namespace arm_measuring_test
} // namespace

// A measuring run against the real device host and its simulated arm: the controller's index
// run closes by itself when the arm passes its marks, and the run is then ready for points.

#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"

#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/tests/KitHostSupport.h"

#include "measurement/MsrDataModel.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {
namespace arm_measuring_test {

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
    EXPECT_TRUE(Tqn::Ipc::requestBool(610));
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
    EXPECT_FALSE(Tqn::Ipc::requestBool(601));
}

} // namespace arm_measuring_test
} // namespace

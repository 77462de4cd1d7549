// The Setup page and the pen length procedure on the real device host: what the sound board
// plays for the volume's test beep, and what the host measures with after a cancelled length
// calibration.

#include "manager/SetupFrame.h"
#include "manager/calibration/CalibrateUserPenLengthDlg.h"

#include "client/Proxies.h"
#include "kit/tests/KitHostSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <chrono>

namespace {
namespace setup_host_test {

using namespace std::chrono_literals;

class SetupOnHost : public KitTest::RealHost { };

TEST_F(SetupOnHost, TheRestingSliderPlaysOneConfirmSound)
{
    startHost("wait 10\n");
    Manager::SetupFrame page;
    page.setServices(m_proxies.get());
    page.start();
    page.volumeCheckBox->setChecked(true);
    page.volumeSlider->setEnabled(true);
    const std::size_t before = m_board.played(4);
    for (int value : { 20, 25, 30 })
        page.volumeSlider->setValue(value);
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return m_board.played(4) == before + 1;
        },
        20s));
    EXPECT_FALSE(page.volumeTimer()->isActive());
    page.clockTimer()->stop();
}

TEST_F(SetupOnHost, ACancelledLengthCalibrationLeavesTheHostsCalibrationAndPen)
{
    startHost("wait 10\n");
    const std::shared_ptr<TqnSD::MsrCalib> device = m_proxies->encoders->loadCalibration(false);
    const TqnSD::MsrCalib original(*device);
    const int32_t pen = m_proxies->encoders->selectedPointer();
    TqnSD::MsrCalib tested(original);
    tested.penList().add(TqnSD::MsrPen(1.0, 80.0, 5.0, 0, 0, false, u"Tested", true, TqnSD::MsrPen::Ipt));
    const int32_t testedPen = tested.penList().count() - 1;
    {
        Manager::CalibrateUserPenLengthDlg dialog(m_proxies.get(), tested, testedPen);
        // While the dialog is open the host measures with the pen under test.
        EXPECT_EQ(m_proxies->encoders->selectedPointer(), testedPen);
        EXPECT_TRUE(m_proxies->encoders->loadCalibration(false)->isEqual(tested));
        dialog.cancelButton->click();
    }
    EXPECT_TRUE(m_proxies->encoders->loadCalibration(false)->isEqual(original));
    EXPECT_EQ(m_proxies->encoders->selectedPointer(), pen);
}

} // namespace setup_host_test
} // namespace

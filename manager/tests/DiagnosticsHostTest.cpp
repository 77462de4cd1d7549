// The diagnostics dialog on the real device host with the simulated arm and the sound board on
// a pseudo-terminal: what the board plays for the beeps, and that closing the dialog leaves no
// continuous sound on.

#include "manager/diagnostics/DiagnosticsDlg.h"

#include "devicehost/HostConstants.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "kit/tests/KitHostSupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>

#include <chrono>

namespace {
namespace diagnostics_host_test {

using namespace std::chrono_literals;

class DiagnosticsOnHost : public KitTest::RealHost { };

TEST_F(DiagnosticsOnHost, BeepsPlayOnTheBoardAndClosingStopsEveryContinuousSound)
{
    startHost("wait 10\n");
    auto dialog = std::make_unique<Manager::DiagnosticsDlg>(m_proxies.get());
    dialog->encoderTimer->stop();
    for (QPushButton* b : { dialog->warnButton, dialog->errorButton, dialog->confirmButton })
        emit b->pressed();
    // Warn, the low error beep and the low confirm beep.
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] { return m_board.played(0) == 1 && m_board.played(2) == 1 && m_board.played(4) == 1; }, 20s));
    const auto continuousCommands = [&] {
        std::size_t n = 0;
        for (const std::vector<uint8_t>& c : m_board.commands())
            n += !c.empty() && c[0] == Tqn::Host::kBoardContinuous ? 1 : 0;
        return n;
    };
    for (QPushButton* b : { dialog->alarmButton, dialog->batteryWarnButton, dialog->streamModeButton })
        emit b->pressed();
    ASSERT_TRUE(TqnTest::waitUntil([&] { return continuousCommands() >= 1; }, 20s));
    dialog.reset();
    // The last sound off stops the board; a sound left on would be playing still.
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            const auto commands = m_board.commands();
            return !commands.empty() && commands.back() == std::vector<uint8_t> { Tqn::Host::kBoardStop };
        },
        20s));
}

} // namespace diagnostics_host_test
} // namespace

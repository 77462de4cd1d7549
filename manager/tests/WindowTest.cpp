// The main window against the real device host on its simulated arm (the test process is the
// host's client): the form, the page switching with its disabled button column, the date format
// read again after the Setup page, the About page's way into the dealer calibration, and the
// arm's limit alarm on the sound board.

#include "manager/AboutFrame.h"
#include "manager/SetupFrame.h"
#include "manager/TracelonConfig.h"
#include "manager/tests/EventPump.h"
#include "network/NetworkFrame.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "ipc/MessageIds.h"
#include "kit/RootFrames.h"
#include "kit/TouchWidgets.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "manager/DefaultSettings.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "packages/UpdateFrame.h"
#include "packages/tests/FakePackages.h"
#include "remote/RemoteListener.h"
#include "smartpen/BlueToothCfgFrame.h"
#include "smartpen/SmartPenUpdateFrame.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace window_test {

using namespace std::chrono_literals;
using Manager::TracelonConfig;

using ManagerTest::pump;

// The window is a local of each test body, so it goes before the fixture does; it is built on the
// base's m_proxies and its hooks may point into the fixture.
class Window : public KitTest::RealHost {
protected:
    std::unique_ptr<TracelonConfig> open(
        const std::string& armScript = "wait 10\n", Manager::ManagerHooks hooks = {}, const std::string& settings = {})
    {
        // The host starts before the window is built, since the window's constructor is handed the
        // proxies that reach it.
        startHost(armScript, settings);
        // The Update page never meets the system's packages nor restarts the machine.
        if (!hooks.packageManager)
            hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
        // A hook the test set itself is kept; this one fills the gap and counts into m_reboots. It
        // captures the fixture, so it must not be called once the fixture is gone.
        if (!hooks.rebooter)
            hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
        auto window = std::make_unique<TracelonConfig>(m_proxies.get(), nullptr, std::move(hooks));
        // A null string answers the page's question for a folder at once, as nobody is there to
        // choose one.
        window->form().updateFrame->chooseFolder = [] { return QString(); };
        window->show();
        return window;
    }
    int m_reboots = 0;
    // Looks a button up by its object name and gives null where there is none. The tests use the
    // result unchecked, so a name here has to follow a rename in the form.
    static QPushButton* button(TracelonConfig& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(Window, RemoteOperationIsOffWithTheDefaults)
{
    const auto w = open();
    // The listener object exists even with remote operation off, so its state can be asked; the
    // assertion stops the test before a null one would be used.
    ASSERT_NE(w->remoteListener(), nullptr);
    EXPECT_FALSE(w->remoteListener()->isListening());
    EXPECT_FALSE(w->remoteListener()->isAnsweringDiscovery());
}

TEST_F(Window, RemoteOperationOnItsAddressAnswersBusyWhileAPageIsShown)
{
    uint16_t port = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of this block,
        // which frees that port for the window's listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    // Stored before open(), because the window takes up its remote operation settings as it
    // starts.
    Manager::storeSetting(Manager::SettingKey::RemoteOperation, true);
    Manager::storeSetting(Manager::SettingKey::RemoteOperationAddress, QStringLiteral("127.0.0.1"));
    Manager::storeSetting(Manager::SettingKey::RemoteOperationPort, port);
    const auto w = open();
    {
        // The window has taken the settings up by now. They are removed at once because the store
        // outlives this test, and RemoteOperationIsOffWithTheDefaults needs them absent.
        QSettings store(Manager::settingsOrganisation(), Manager::settingsApplication());
        for (const char* key : { Manager::SettingKey::RemoteOperation, Manager::SettingKey::RemoteOperationAddress,
                 Manager::SettingKey::RemoteOperationPort })
            store.remove(QString::fromLatin1(key));
    }
    ASSERT_TRUE(w->remoteListener()->isListening());
    button(*w, "setupButton")->click();
    std::string header;
    // The client blocks in its socket calls, so it runs on a thread of its own while the test
    // thread pumps the events that let the listener answer. The future is declared after the
    // string it fills: should the test end early, its destructor waits for the thread before the
    // string goes.
    auto client = std::async(std::launch::async, [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A reply that never comes ends recv with an error after 20 seconds, so the thread
        // finishes and the comparison below fails instead of the test hanging.
        timeval t { 20, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        // Without a connection the string stays empty, which the comparison on the test thread
        // then reports.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
            char bytes[16];
            ssize_t n = 0;
            // TCP may deliver the reply in pieces, so they are collected until recv gives 0 for
            // the close, or a negative value for an error or the timeout.
            while ((n = ::recv(fd, bytes, sizeof bytes, 0)) > 0)
                header.append(bytes, std::size_t(n));
        }
        ::close(fd);
    });
    // The string is read after the future is ready, so the two threads never touch it at the same
    // time.
    ASSERT_TRUE(pump([&] { return client.wait_for(0ms) == std::future_status::ready; }));
    // The busy reply (code 1, no payload), then the close.
    EXPECT_EQ(QByteArray::fromStdString(header).toHex().toStdString(), "0000ed3a0100000000");
    // One refused client must not end remote operation. This is pumped, as the listener may need a
    // turn of the event loop before it listens again.
    EXPECT_TRUE(pump([&] { return w->remoteListener()->isListening(); }));
}

TEST_F(Window, FormAndStartState)
{
    const auto w = open();
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(w->currentPage(), w->form().mainPage);
    EXPECT_TRUE(w->form().buttonFrame->isEnabled());
    EXPECT_EQ(w->form().curCmdLabel->text(), QStringLiteral("Manager:"));
    EXPECT_TRUE(w->form().curSubCmdLabel->text().isEmpty());
    EXPECT_EQ(w->form().batteryBar->width(), 160);
    EXPECT_EQ(w->form().flipScreenButton->size(), QSize(146, 30));
    EXPECT_FALSE(w->form().flipScreenButton->icon().isNull()) << "the supplier's title picture";
    // The stack holds the pages in their fixed order.
    std::vector<std::string> pages;
    for (int i = 0; i < w->form().mainStack->count(); ++i)
        pages.push_back(w->form().mainStack->widget(i)->objectName().toStdString());
    EXPECT_EQ(pages,
        (std::vector<std::string> { "networkPage", "mainPage", "setupPage", "aboutPage", "blueToothPage", "updatePage",
            "smartPenUpdatePage" }));
    // The page buttons are checkable because they stay down while their page is shown, as
    // PageSwitching checks; the exit button has no such state.
    for (const char* name : { "setupButton", "updateButton", "networkButton", "blueToothButton", "aboutButton" })
        EXPECT_TRUE(button(*w, name)->isCheckable()) << name;
    EXPECT_FALSE(button(*w, "exitButton")->isCheckable());
    const Manager::AboutFrameForm& about = w->form().aboutFrame->form();
    EXPECT_EQ(about.versionLabel->text(), QStringLiteral("4.2.4-3 (2021-04-14)"));
    EXPECT_EQ(about.supervisorVersionLabel->text(), QStringLiteral("4.2.4-3 (2021-04-14)"));
}

// One page of the window: button, page and leave are object names, title is the text beside
// "Manager:" while the page is shown, and name becomes the test's suffix.
struct PageRow {
    const char* name;
    const char* button;
    const char* page;
    const char* title;
    // The page's button that reports it done.
    const char* leave;
};

class PageSwitching : public Window, public testing::WithParamInterface<PageRow> { };

TEST_P(PageSwitching, DisablesTheColumnUntilThePageIsDone)
{
    const PageRow& row = GetParam();
    const auto w = open();
    QPushButton* pageButton = button(*w, row.button);
    // The click switches the page before it returns: the checks follow without any events being
    // pumped.
    pageButton->click();
    EXPECT_EQ(w->currentPage()->objectName().toStdString(), row.page);
    EXPECT_EQ(w->form().curSubCmdLabel->text().toStdString(), row.title);
    EXPECT_FALSE(w->form().buttonFrame->isEnabled());
    EXPECT_TRUE(pageButton->isChecked());
    // The page's own Ok reports it done (the About page's "Ok" as well).
    w->currentPage()->findChild<QPushButton*>(QString::fromLatin1(row.leave))->click();
    EXPECT_EQ(w->currentPage(), w->form().mainPage);
    EXPECT_TRUE(w->form().buttonFrame->isEnabled());
    EXPECT_TRUE(w->form().curSubCmdLabel->text().isEmpty());
    EXPECT_FALSE(pageButton->isChecked());
}

// Two rows leave by a "closeButton". The test looks the name up below the current page, so each
// row gets the button of its own page.
INSTANTIATE_TEST_SUITE_P(Rows, PageSwitching,
    testing::Values(PageRow { "About", "aboutButton", "aboutPage", "About", "okButton" },
        PageRow { "Setup", "setupButton", "setupPage", "Setup", "closeButton" },
        PageRow { "Network", "networkButton", "networkPage", "Network", "cancelButton" },
        PageRow { "BlueTooth", "blueToothButton", "blueToothPage", "BlueTooth", "closeButton" },
        PageRow { "Update", "updateButton", "updatePage", "Update", "usbCloseButton" }),
    [](const testing::TestParamInfo<PageRow>& row) { return std::string(row.param.name); });

TEST_F(Window, TheSmartPenPageReturnsToTheBluetoothPage)
{
    // The settings give the host one listed pen; without it showSmartPenPage shows a box and goes
    // back, as the next test checks.
    const auto w = open("wait 10\n", {}, "BluetoothDevices=\"Pen 7;0;00:11:22:33:44:55;\"\n");
    KitTest::BoxRecorder boxes;
    w->showSmartPenPage();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(w->currentPage(), w->form().smartPenUpdatePage);
    EXPECT_EQ(w->form().curSubCmdLabel->text(), QStringLiteral("SmartPen"));
    // A new name on the SmartPen page renames the selected paired row of the Bluetooth page.
    emit w->form().blueToothFrame->browser()->browseAddDevice(QStringLiteral("Pen 7"), 0, 0x112233445566ULL);
    w->form().blueToothFrame->btBrowseList->setCurrentRow(0);
    w->form().blueToothFrame->on_btPairButton_clicked();
    // The rename goes to the pair list's current row, so a row has to be made current before
    // nameChanged is emitted.
    w->form().blueToothFrame->btPairList->setCurrentCell(0, 0);
    emit w->form().smartPenUpdateFrame->nameChanged(QStringLiteral("Pen 8"));
    EXPECT_EQ(w->form().blueToothFrame->btPairList->item(0, 0)->text(), QStringLiteral("Pen 8"));
    w->form().smartPenUpdateFrame->closeButton->click();
    EXPECT_EQ(w->currentPage(), w->form().blueToothPage);
    // Closing leads one step back, not to the main page, so the button column stays disabled while
    // the Bluetooth page is shown.
    EXPECT_FALSE(w->form().buttonFrame->isEnabled());
}

TEST_F(Window, TheSmartPenPageWithoutASmartPenListedGoesBackAtOnce)
{
    const auto w = open();
    KitTest::BoxRecorder boxes;
    w->showSmartPenPage();
    // Exactly one box is expected, and this has to hold before the first is read below.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The selected pen is not a SmartPen."));
    EXPECT_EQ(w->currentPage(), w->form().blueToothPage);
}

TEST_F(Window, OnlyLeavingTheSetupPageReadsTheDateFormatAgain)
{
    const auto w = open();
    EXPECT_FALSE(w->form().dateTimeField->m_euDateFormat);
    EXPECT_FALSE(w->form().dateTimeField->m_formatSelectable);
    // Changed on the host behind the window's back: the clock keeps its old format until the
    // window asks for the setting again.
    ASSERT_TRUE(m_proxies->settings->setEuDateFormat(true));
    button(*w, "networkButton")->click();
    // Emitting done stands in for the page's own leave button, which saves the test from depending
    // on what that button stores.
    emit w->form().networkFrame->done();
    EXPECT_FALSE(w->form().dateTimeField->m_euDateFormat) << "another page leaves the clock alone";
    button(*w, "setupButton")->click();
    emit w->form().setupFrame->done();
    EXPECT_TRUE(w->form().dateTimeField->m_euDateFormat);
    EXPECT_FALSE(w->form().dateTimeField->m_formatSelectable);
}

struct GestureRow {
    const char* name;
    std::vector<const char*> presses; // labels of the About page, in order
    // True where the presses make up the gesture: the hook then runs once and the window stays on
    // the About page.
    bool calibration;
};

class DealerCalibration : public Window, public testing::WithParamInterface<GestureRow> { };

TEST_P(DealerCalibration, OpensAfterTheGestureAndStaysOnTheAboutPage)
{
    const GestureRow& row = GetParam();
    int runs = 0;
    Manager::ManagerHooks hooks;
    // Takes the place of the real calibration and counts its runs. The counter is declared before
    // the window, so it outlives the hook's reference to it.
    hooks.runDealerCalibration = [&runs](TracelonConfig&) {
        ++runs;
        return false;
    };
    const auto w = open("wait 10\n", hooks);
    button(*w, "aboutButton")->click();
    Manager::AboutFrame& about = *w->form().aboutFrame;
    for (const char* label : row.presses)
        QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
    // The same button serves both ways: after the gesture the window runs the calibration and
    // stays on the page, otherwise it returns to the main page.
    about.form().okButton->click();
    EXPECT_EQ(runs, row.calibration ? 1 : 0);
    EXPECT_EQ(w->currentPage(), row.calibration ? w->form().aboutPage : w->form().mainPage);
    // Request and press count are cleared in every row, so presses made earlier cannot count
    // towards a later gesture.
    EXPECT_FALSE(about.dealerCalibrationRequested());
    EXPECT_EQ(about.pressCount(), 0);
    EXPECT_FALSE(button(*w, "aboutButton")->isChecked());
}

// The gesture is three logo presses in a row, then the address label. "Interrupted" has three logo
// presses too, but the serial label breaks the run: a single one is left before the address label,
// so nothing opens.
INSTANTIATE_TEST_SUITE_P(Rows, DealerCalibration,
    testing::Values(GestureRow { "Gesture", { "logoLabel", "logoLabel", "logoLabel", "urlLabel" }, true },
        GestureRow { "NoGesture", {}, false },
        GestureRow { "Interrupted", { "logoLabel", "logoLabel", "serialLabel", "logoLabel", "urlLabel" }, false }),
    [](const testing::TestParamInfo<GestureRow>& row) { return std::string(row.param.name); });

TEST_F(Window, ALaserPenAsksWireOrLaserAndACancelRunsNothing)
{
    int choices = 0;
    int runs = 0;
    Manager::ManagerHooks hooks;
    // Answers the question of wire or laser with a cancel, which must keep the run hook below from
    // being called.
    hooks.chooseCalibration = [&choices](TracelonConfig&) {
        ++choices;
        return Manager::CalibrationChoice::Cancelled;
    };
    hooks.runDealerCalibration = [&runs](TracelonConfig&) {
        ++runs;
        return false;
    };
    const auto w = open("wait 10\n", hooks);
    TqnSD::MsrCalib calib;
    calib.setDefaults();
    TqnSD::MsrPen laser(1.0, 0, 300, 0, 0, false, u"Laser 1", true, TqnSD::MsrPen::Laser);
    laser.setPropertyMask(2);
    calib.penList().add(laser);
    // Stored after the window is open, so the question can come up only if the pens are looked at
    // when the gesture is made, not at the window's start.
    ASSERT_TRUE(m_proxies->encoders->storeCalibration(calib));
    button(*w, "aboutButton")->click();
    Manager::AboutFrame& about = *w->form().aboutFrame;
    for (const char* label : { "logoLabel", "logoLabel", "logoLabel", "urlLabel" })
        QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
    about.form().okButton->click();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w->currentPage(), w->form().aboutPage);
}

TEST_F(Window, TheArmsLimitAlarmSoundsAndStopsOnTheBoard)
{
    const auto w = open("wait 200\nstatus 2 0\nwait 300\nstatus 0 0\nwait 10\n");
    int alarms = 0;
    int stops = 0;
    // Connected before the reset below sets the script going, so the first alarm signal cannot be
    // missed.
    QObject::connect(m_proxies->encoders.get(), &Tqn::Ipc::Encoders::encLimitAlarm, w.get(),
        [&](bool on) { ++(on ? alarms : stops); });
    // The arm plays its script once the host resets it.
    ASSERT_TRUE(Tqn::Ipc::requestBool(Tqn::Ipc::wireId(Tqn::Ipc::EncoderMsg::Reset)));
    // The board's alarm sound (flags 1 or 2), then another command that ends it.
    const std::vector<uint8_t> alarm { 89, 0xA0, 0x55, 0xAF };
    // Searches a single copy of the board's commands, since more may arrive between polls. From
    // the first alarm on, repeats of it are skipped until a different command turns up: other,
    // alarm, alarm is not enough, while alarm, alarm, other is. A command before the alarm does
    // not count as its end.
    const auto alarmThenOther = [&] {
        const std::vector<std::vector<uint8_t>> commands = m_board.commands();
        const auto on = std::find(commands.begin(), commands.end(), alarm);
        return on != commands.end()
            && std::find_if(on, commands.end(), [&](const auto& c) { return c != alarm; }) != commands.end();
    };
    // The board's commands and the proxy's signal arrive by separate ways, so both are awaited
    // before the alarms are counted.
    ASSERT_TRUE(pump([&] { return alarmThenOther() && stops > 0; })) << alarms << " " << stops;
    // One stretch of limit status in the script gives one signal, however often the board was sent
    // the sound.
    EXPECT_EQ(alarms, 1);
}

} // namespace window_test
} // namespace

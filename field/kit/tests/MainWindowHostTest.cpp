// The main-window base, the battery display and the pen dialog against the real device host: the
// program list and settings are the host's own files, the battery comes from the simulated arm's
// script, the warning beep is read from the sound board, and the adapter leaves the folder the
// host's notifier watches.

#include "kit/BatteryStateUpdater.h"
#include "kit/BlueTooth.h"
#include "kit/MainWindow.h"
#include "kit/SmartPenConnDlg.h"

#include "KitHostSupport.h"
#include "KitTestSupport.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "devicehost/config/AppConfig.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTranslator>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <cerrno>
#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace main_window_host_test {
using namespace ClientTest::Messages;

using namespace Kit;

using namespace std::chrono_literals;
using KitTest::BoxRecorder;
using KitTest::ModalScript;

class Window : public TracelonApplication::MainWindow {
public:
    Window(Tqn::Ipc::ServiceProxies* proxies, QTranslator* programTranslator)
        : TracelonApplication::MainWindow(proxies, programTranslator)
    {
        bar = new QProgressBar(this);
        flip = new QPushButton(this);
        initMainWindow(bar, flip);
    }
    QProgressBar* bar;
    QPushButton* flip;
};

class HostWindow : public KitTest::RealHost {
protected:
    // The host's program list: this program, offered in English and Greek, its default entry.
    void writeProgramList() const
    {
        TqnSD::AppConfigList list;
        auto config = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
        config->addLanguage(u"English");
        config->addLanguage(u"Greek");
        list.append(std::move(config));
        list.setDefaultApp(0);
        const std::filesystem::path path = dataFile("TracelonSupervisor.conf");
        std::filesystem::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = list.toBytes();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The language the host stored for the program's entry (-1: none chosen).
    int32_t storedLanguage() const
    {
        QFile file(QString::fromStdString(dataFile("TracelonSupervisor.conf").string()));
        if (!file.open(QIODevice::ReadOnly))
            return -2;
        const std::unique_ptr<TqnSD::AppConfigList> list = TqnSD::AppConfigList::loadFromBytes(file.readAll());
        if (!list || list->count() != 1)
            return -3;
        return (*list)[0].runLangIdx();
    }
};

TEST_F(HostWindow, ALanguageChangeIsStoredInTheHostsProgramList)
{
    writeProgramList();
    startHost("status 5 0\nwait 100000\n");
    QTranslator translator;
    Window window(m_proxies.get(), &translator);
    EXPECT_FALSE(window.m_vncActive);
    BoxRecorder boxes;
    window.onUpdateLanguage(QStringLiteral("Greek"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(storedLanguage(), 1);
    EXPECT_EQ(m_proxies->settings->getLanguage(), QStringLiteral("Greek"));
    TracelonApplication::keyboardAlphabet = 0;
    // An unknown language is taken as English.
    window.onUpdateLanguage(QStringLiteral("Klingon"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("No Language"));
    EXPECT_EQ(storedLanguage(), 0);
    EXPECT_EQ(m_proxies->settings->getLanguage(), QStringLiteral("English"));
    TracelonApplication::keyboardAlphabet = 0;
}

TEST_F(HostWindow, FlipWarnsWhileTheHostHasVncOnAndNotOtherwise)
{
    startHost("status 5 0\nwait 100000\n", "VncSupport=true\n");
    QTranslator translator;
    Window window(m_proxies.get(), &translator);
    EXPECT_TRUE(window.m_vncActive);
    BoxRecorder boxes;
    window.flip->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Flip Screen"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot flip the screen while Vnc support is active."));
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList({ QStringLiteral("Ok") }));
    // The host's switch turned off: the same click shows nothing.
    ASSERT_TRUE(Tqn::Ipc::requestBoolWithByte(SettingsMsg::SetVncSupport, 0));
    Window plain(m_proxies.get(), &translator);
    EXPECT_FALSE(plain.m_vncActive);
    plain.flip->click();
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The arm's battery readings (A/D units against the host's default levels: shutdown 6600,
// warning 7000, full 8300) reach the bar, and the warning beep goes on and off at the board:
// every reading is chosen so that its beep request changes what the board plays.
TEST_F(HostWindow, TheArmsBatteryDrivesTheBarAndTheWarningBeepAtTheBoard)
{
    startHost("status 5 0\nwait 200\nbattery 6800\nwait 300\nbattery 7900\nwait 300\nbattery 6700\nwait 300\n"
              "battery 6750\nwait 300\nbattery 6000\nwait 300\nbattery 6800\nwait 300\nbattery 8400\nwait 100000\n");
    QTranslator translator;
    Window window(m_proxies.get(), &translator);
    struct Shown {
        int mode;
        int maximum;
        int value;
        bool blinking;
    };
    std::vector<Shown> shown;
    // Queued after the updater's own connection, so it runs after the updater's slot.
    QObject::connect(
        m_proxies->power.get(), &Tqn::Ipc::Power::batChanged, &window,
        [&](ushort mode, ushort, ushort) {
            shown.push_back(
                { mode, window.bar->maximum(), window.bar->value(), window.m_batteryUpdater->m_timer->isActive() });
        },
        Qt::QueuedConnection);
    // The arm starts its script when the host resets it.
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return shown.size() >= 7; }, 30s)) << shown.size();
    const std::vector<Shown> expected { { 1, 100, 11, true }, { 0, 100, 76, false }, { 1, 100, 5, true },
        { 1, 100, 8, true }, { 2, 100, 0, false }, { 1, 100, 11, true }, { 3, 0, 0, false } };
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].mode, expected[i].mode);
        EXPECT_EQ(shown[i].maximum, expected[i].maximum);
        if (expected[i].maximum != 0) {
            EXPECT_EQ(shown[i].value, expected[i].value);
        }
        EXPECT_EQ(shown[i].blinking, expected[i].blinking);
    }
    EXPECT_EQ(window.bar->graphicsEffect(), nullptr);

    // 1506 switches the warning sound on (sent again while it is on), 1507 off.
    const std::vector<uint8_t> warning = Tqn::Host::boardSoundCommand(
        Tqn::HostConstants::continuousSoundPattern(Tqn::HostConstants::ContinuousFlag2), true);
    const std::vector<uint8_t> stop { Tqn::Host::kBoardStop };
    const std::vector<std::vector<uint8_t>> beeps { warning, stop, warning, warning, stop, warning, stop };
    auto heard = [&] {
        std::vector<std::vector<uint8_t>> seen;
        for (const std::vector<uint8_t>& command : m_board.commands()) {
            if (command == warning || command == stop)
                seen.push_back(command);
        }
        return seen;
    };
    EXPECT_TRUE(TqnTest::waitUntil([&] { return heard().size() >= beeps.size(); }, 20s));
    EXPECT_EQ(heard(), beeps);
}

// The adapter leaves the tree the host's notifier watches while the pen dialog waits for a
// connection that never completes.
TEST_F(HostWindow, AdapterRemovedWhileThePenDialogWaits)
{
    class Pending : public BlueToothSocketFactory {
    public:
        int open() override
        {
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) < 0)
                return -1;
            pen = ends[1];
            // Full: never writable, so the connection stays in progress.
            const QByteArray junk(4000, 'j');
            while (::send(ends[0], junk.constData(), size_t(junk.size()), MSG_NOSIGNAL) > 0) { }
            return ends[0];
        }
        int connect(int, uint64_t) override
        {
            errno = EINPROGRESS;
            return -1;
        }
        int pendingError(int) override { return 0; }
        ssize_t send(int s, const void* d, size_t n) override { return ::send(s, d, n, MSG_NOSIGNAL); }
        ssize_t receive(int s, void* b, size_t n) override { return ::recv(s, b, n, 0); }
        void shutdownSending(int s) override { ::shutdown(s, SHUT_WR); }
        void close(int s) override
        {
            ::close(s);
            ::close(pen);
        }
        int pen = -1;
    };
    const std::filesystem::path adapter = m_root / "sys/class/bluetooth/hci0";
    std::filesystem::create_directories(adapter);
    startHost("status 5 0\nwait 100000\n");
    ASSERT_TRUE(m_proxies->devNotifier->isUsbBluetoothMounted());
    BlueTooth link(nullptr, std::make_shared<Pending>());
    link.m_services = m_proxies.get();
    QObject::connect(
        m_proxies->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbBlueToothEvent, &link, &BlueTooth::devMounted);
    SmartPenConnDlg dialog(&link, 7, QStringLiteral("Pen 1"));
    dialog.connectLink();
    BoxRecorder boxes;
    ModalScript script;
    int waiting = BlueTooth::NoAdapter;
    script.then([&] { return dialog.isVisible(); },
        [&] {
            waiting = link.m_state;
            std::filesystem::remove_all(adapter);
        });
    script.start(&dialog, 60s);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(script.timedOut);
    EXPECT_EQ(waiting, BlueTooth::Connecting);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Device Unmounted"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The BlueTooth device has been unmounted."));
    EXPECT_EQ(link.m_state, BlueTooth::NoAdapter);
    EXPECT_EQ(link.m_socketHandle, -1);
    EXPECT_FALSE(m_proxies->devNotifier->isUsbBluetoothMounted());
}

} // namespace main_window_host_test
} // namespace

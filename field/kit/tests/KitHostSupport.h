#pragma once
// The real device host for the touch kit's tests: the host process with its simulated arm, its
// notifier watching folders that the test builds in place of /sys and /proc, and a sound board
// on a pseudo-terminal that keeps every command the host sends it. The test process is the
// host's client.

#include "kit/TracelonApp.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/HostConstants.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "devicehost/tests/HostTestSupport.h"
#include "kit/IndexDlg.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KitTest {

// A sound board on a pseudo-terminal: answers every command with success and keeps them.
class Board {
public:
    Board()
        : m_thread([this] { run(); })
    {
    }
    ~Board()
    {
        m_stop = true;
        m_thread.join();
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    const std::string& path() const { return m_pty.path(); }
    // How often the one-shot sound of that number was played.
    std::size_t played(int32_t sound)
    {
        return count(Tqn::Host::boardSoundCommand(Tqn::HostConstants::oneShotSoundPattern(sound), false));
    }
    std::size_t count(const std::vector<uint8_t>& command)
    {
        std::lock_guard lock(m_mutex);
        return std::size_t(std::count(m_commands.begin(), m_commands.end(), command));
    }
    std::vector<std::vector<uint8_t>> commands()
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    void run()
    {
        using namespace std::chrono_literals;
        while (!m_stop) {
            std::vector<uint8_t> bytes(16);
            const ssize_t n = m_pty.read(bytes.data(), bytes.size(), 50ms);
            if (n <= 0)
                continue;
            bytes.resize(std::size_t(n));
            {
                std::lock_guard lock(m_mutex);
                m_commands.push_back(bytes);
            }
            m_pty.write({ 0x10 });
        }
    }

    HostTest::Pty m_pty;
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_commands;
    std::thread m_thread;
};

// Rejects the index dialog if it is still the modal widget once the time has passed, so that a
// test waiting on the arm cannot hang; from construction to destruction.
class IndexDialogGuard {
public:
    explicit IndexDialogGuard(std::chrono::milliseconds time)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start(time);
    }
    IndexDialogGuard(const IndexDialogGuard&) = delete;
    IndexDialogGuard& operator=(const IndexDialogGuard&) = delete;

private:
    QTimer m_timer;
};

class RealHost : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        static_cast<Kit::TracelonApplication::TracelonApp*>(QCoreApplication::instance())->m_errorText.clear();
        HostTest::HostFixture::SetUp();
        m_root = m_dir.path() / "watch";
        for (const char* folder :
            { "sys/block", "sys/class/bluetooth", "sys/class/net", "proc/self", "proc/bus/input", "media/STICK" })
            std::filesystem::create_directories(m_root / folder);
        unmount();
        std::ofstream(m_root / "proc/bus/input/devices") << "";
    }
    void unmount() const
    {
        std::ofstream(m_root / "proc/self/mountinfo") << "21 27 0:20 / /proc rw,relatime - proc proc rw\n";
    }
    void plugIn() const
    {
        std::filesystem::create_directories(m_root / "sys/block/sdb");
        std::ofstream(m_root / "sys/block/sdb/removable") << "1\n";
        std::ofstream(m_root / "sys/block/sdb/size") << "7864320\n";
    }
    void mount() const
    {
        std::ofstream(m_root / "proc/self/mountinfo")
            << "90 27 8:17 / " << (m_root / "media/STICK").string() << " rw,nosuid shared:50 - vfat /dev/sdb1 rw\n";
    }
    // The host with the simulated arm playing the script, the notifier on the test's trees, the
    // board and the host settings given (lines of its settings group); the test process is its
    // client. The arm plays its script once the host resets it (request 603).
    void startHost(const std::string& armScript, const std::string& settings = {})
    {
        std::ofstream(file("script.txt")) << armScript;
        startHostWith({ "--armsim", "--armsim-script", file("script.txt").string() }, settings);
    }
    // The host on the arm at that device path (an arm the test plugs in and pulls there).
    void startHostOnDevice(const std::string& device, const std::string& settings = {})
    {
        startHostWith({ "--device", device }, settings);
    }
    void startHostWith(const std::vector<std::string>& arm, const std::string& settings)
    {
        using namespace std::chrono_literals;
        std::filesystem::create_directories(m_dir.path() / "config" / "Dravik");
        std::ofstream(m_dir.path() / "config" / "Dravik" / "Dravik Corvane.conf")
            << "[DeviceHost]\nWatchRoot=" << m_root.string() << "\n"
            << settings;
        const std::string ready = file("ready").string();
        std::vector<std::string> args { HostTest::binary("devicehost") };
        args.insert(args.end(), arm.begin(), arm.end());
        for (const std::string& a : { std::string("--board"), m_board.path(), std::string("--client"),
                 std::string("/bin/sh"), std::string("-c"), "touch '" + ready + "'; exec sleep 120" })
            args.push_back(a);
        m_process = std::make_unique<HostTest::Process>(args);
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::exists(ready); }, 30s));
        ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(*m_proxies));
    }
    void TearDown() override
    {
        // Nothing the dialogs asked may have failed on the way.
        auto* app = static_cast<Kit::TracelonApplication::TracelonApp*>(QCoreApplication::instance());
        EXPECT_TRUE(app->m_errorText.isEmpty()) << app->m_errorText.toStdString();
        app->m_errorText.clear();
        m_proxies.reset();
        Tqn::Ipc::MessageQueue::shutdown();
        m_process.reset();
        HostTest::HostFixture::TearDown();
    }

    std::filesystem::path m_root;
    Board m_board;
    std::unique_ptr<HostTest::Process> m_process;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

} // namespace KitTest

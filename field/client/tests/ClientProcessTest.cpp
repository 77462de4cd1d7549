// The proxies against the real device host and its simulated arm, and tracelonprobe as the
// host's client program.

#include "base/files/LogFile.h"
#include "client/ServiceProxies.h"
#include "devicehost/tests/HostTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace client_process_test {
using Tqn::Ipc::EncoderMsg;

using namespace std::chrono_literals;
using HostTest::Process;

// Handles this thread's pending events before each look at the condition. Signals queued for
// objects of this thread arrive only that way, so a plain wait would never see them. The condition
// is checked right after, with the newest deliveries included.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s)
{
    return TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

// The tests drive the host in two ways. With startHost the test process connects through the
// proxies itself; the others start the host with tracelonprobe as its client and examine the
// output and log files once it has ended.
class ClientProcess : public HostTest::HostFixture {
protected:
    // The host with the simulated arm; the test process is its client. The placeholder client
    // program marks the moment the host waits for the greeting.
    std::unique_ptr<Process> startHost(const std::string& script)
    {
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before the host starts.
        std::ofstream(file("script.txt")) << script;
        const std::string ready = file("ready").string();
        // The shell creates the ready file and then becomes the sleep, which keeps the placeholder
        // client alive for up to 120 seconds while the test talks to the host.
        auto host = std::make_unique<Process>(
            std::vector<std::string> { HostTest::binary("devicehost"), "--armsim", "--armsim-script",
                file("script.txt").string(), "--client", "/bin/sh", "-c", "touch '" + ready + "'; exec sleep 120" });
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // After a timeout the host is still returned and the test goes on, already marked as
        // failed.
        EXPECT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::exists(ready); }, 30s));
        return host;
    }
    // Reads the counter of the process-wide endpoint, so it may be called only after
    // buildServiceProxies. The difference between two readings tells how many answers the calls
    // between them took.
    static uint64_t replies() { return Tqn::Ipc::MessageQueue::instance()->stats().replies; }
};

TEST_F(ClientProcess, ServicesOfTheHostThroughTheProxies)
{
    // Declared before the proxies and so destroyed after them: the connection is shut down while
    // the host's process object still exists.
    const auto host = startHost("status 5 0\n");
    Tqn::Ipc::ServiceProxies proxies;
    ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(proxies));

    // Settings, power, temperature unit, version, user.
    EXPECT_EQ(proxies.settings->getLanguage(), QStringLiteral("English"));
    EXPECT_EQ(proxies.settings->getUnit(), 0);
    EXPECT_TRUE(proxies.settings->setTemperatureUnit(1));
    EXPECT_EQ(proxies.settings->getTemperatureUnit(), 1);
    EXPECT_EQ(proxies.power->getBatWarn(), 7000);
    // The changed value is read back, since an accepted request alone would not show that the host
    // kept 7100 in place of 7000.
    EXPECT_TRUE(proxies.power->setBatWarn(7100));
    EXPECT_EQ(proxies.power->getBatWarn(), 7100);
    QString version, release;
    EXPECT_TRUE(proxies.version->programVersion(version, release));
    EXPECT_EQ(version, QStringLiteral("4.2.4-3"));
    EXPECT_EQ(release, QStringLiteral("(2021-04-14)"));
    EXPECT_FALSE(proxies.user->isLoggedIn());
    EXPECT_TRUE(proxies.user->login());
    EXPECT_TRUE(proxies.user->isLoggedIn());
    EXPECT_TRUE(proxies.user->logout());

    // The calibration: fetched once for two cached loads, again after clearDeviceFlags.
    uint64_t before = replies();
    const auto first = proxies.encoders->loadCalibration(true);
    const auto second = proxies.encoders->loadCalibration(true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(replies() - before, 1u);
    EXPECT_TRUE(proxies.encoders->clearDeviceFlags());
    // Counted afresh, so that the answer to clearDeviceFlags itself does not enter the difference
    // and the one reply belongs to the load.
    before = replies();
    const auto third = proxies.encoders->loadCalibration(true);
    EXPECT_EQ(replies() - before, 1u);
    EXPECT_NE(third, first);

    // Works on a copy, which leaves the loaded calibration as it was. The serial number goes in
    // with a blank at each end and has to come back as "TQ-9", both right after storing and after
    // another load.
    TqnSD::MsrCalib calib(*third);
    calib.setSerialNr(u" TQ-9 ");
    ASSERT_TRUE(proxies.encoders->storeCalibration(calib));
    EXPECT_EQ(proxies.encoders->calibrationName(), QStringLiteral("TQ-9"));
    (void)proxies.encoders->loadCalibration(false);
    EXPECT_EQ(proxies.encoders->calibrationName(), QStringLiteral("TQ-9"));

    // "Encoders changed" with the wanted state, only when it differs.
    Tqn::LogFile::instance().open(QString::fromStdString(file("log.csv").string()));
    (void)proxies.encoders->resetEncoderState();
    // The link must start closed, or the first setConnected(true) would change nothing and write
    // no line. The host is asked directly rather than through the proxy.
    ASSERT_FALSE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
    const auto logLines = [&] { return lines("log.csv"); };
    // A relative count, so lines written by opening the log or by the reset do not matter. Of the
    // two calls that follow, only the first changes the state, hence exactly one more line.
    const std::size_t linesBefore = logLines().size();
    EXPECT_TRUE(proxies.encoders->setConnected(true));
    (void)proxies.encoders->setConnected(true);
    Tqn::LogFile::instance().close();
    const std::vector<std::string> log = logLines();
    // Stops the test on a mismatch; past this point the log has at least one line and back() is
    // valid.
    ASSERT_EQ(log.size(), linesBefore + 1);
    EXPECT_NE(log.back().find("Encoders changed;1"), std::string::npos) << log.back();

    // A measuring start opens the link that the end of the run before closed.
    (void)proxies.encoders->resetEncoderState();
    EXPECT_TRUE(proxies.encoders->connectIfClosed());
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
    // On a link that is already open the call has to succeed as well.
    EXPECT_TRUE(proxies.encoders->connectIfClosed());
}

// The pen in use follows a selection the host accepts; a pen outside the calibration's list is
// refused and leaves it as it was.
TEST_F(ClientProcess, SelectedPointerFollowsTheAcceptedSelection)
{
    const auto host = startHost("status 5 0\n");
    Tqn::Ipc::ServiceProxies proxies;
    ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(proxies));
    const int32_t pens = proxies.encoders->loadCalibration(false)->penList().count();
    // The steps select pen 1 and expect it to be accepted, which takes a list of at least two.
    ASSERT_GE(pens, 2);
    EXPECT_EQ(proxies.encoders->selectedPointer(), 0);
    struct Step {
        int32_t select;
        bool accepted;
        int32_t inUse;
    };
    // With two pens the steps select 1, 2, -1, 0 and 1 and leave 1, 1, 1, 0 and 1 in use. The
    // refused selections come while pen 1 is in use, so a fall back to pen 0 would show.
    for (const Step& step : { Step { 1, true, 1 }, Step { pens, false, 1 }, Step { -1, false, 1 }, Step { 0, true, 0 },
             Step { pens - 1, true, pens - 1 } }) {
        EXPECT_EQ(proxies.encoders->setPointerSelection(step.select), step.accepted) << step.select;
        EXPECT_EQ(proxies.encoders->selectedPointer(), step.inUse) << step.select;
    }
}

TEST_F(ClientProcess, StreamedPointsBatteryAndTemperatureReachTheGuiThreadInOrder)
{
    const auto host = startHost("status 5 0\nindex 3\nbattery 7900\ntemp 21.5\nwait 300\n"
                                "countline 40000 100000 300000 7 -13 11 400\n");
    Tqn::Ipc::ServiceProxies proxies;
    ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(proxies));
    QObject receiver;
    std::vector<std::array<double, 3>> points;
    bool onGui = true;
    std::vector<int> battery;
    double temperature = 0;
    QObject::connect(
        proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver, [&](double x, double y, double z) {
            // One call on a wrong thread turns the flag false for good; later calls on the right
            // thread cannot hide it.
            onGui = onGui && QThread::currentThread() == receiver.thread();
            points.push_back({ x, y, z });
        });
    QObject::connect(
        proxies.power.get(), &Tqn::Ipc::Power::batChanged, &receiver, [&](ushort mode, ushort percent, ushort volts) {
            battery = { mode, percent, volts };
        });
    QObject::connect(
        proxies.temperature.get(), &Tqn::Ipc::Temperature::tempUpdate, &receiver, [&](double t) { temperature = t; });
    EXPECT_TRUE(proxies.encoders->setConnected(true));
    EXPECT_TRUE(Tqn::Ipc::requestBoolWithByte(EncoderMsg::SetStreaming, 1));
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    // Points, battery and temperature come as separate events, so the wait covers all three. The
    // temperature starts at 0, which makes a value above 0 the sign that it has arrived.
    ASSERT_TRUE(pumpUntil([&] { return points.size() >= 400 && !battery.empty() && temperature > 0; }, 60s))
        << points.size();
    EXPECT_TRUE(onGui);
    EXPECT_EQ(battery, (std::vector<int> { 0, 76, 7900 }));
    EXPECT_NEAR(temperature, 21.5, 1e-9);
    // In order: the simulated arm steps its counts, so every point differs from the one before.
    const TqnSD::MsrCalib calib;
    // The expected points are computed from the script's numbers: start counts 40000, 100000 and
    // 300000 with steps 7, -13 and 11. Point 2 thus has the counts 40014, 99974 and 300022. A lost
    // or swapped point shifts the ones after it away from their index. The default calibration
    // here has to match the one the host computes with.
    for (std::size_t i = 0; i < 400; ++i) {
        TqnSD::MsrCalib::TipPoint p;
        ASSERT_TRUE(calib.computePoint(
            40000 + 7 * double(i), 100000 - 13 * double(i), 300000 + 11 * double(i), 0, false, nullptr, p));
        EXPECT_NEAR(points[i][0], p.x, 1e-6) << i;
    }
}

TEST_F(ClientProcess, TracelonprobePrintsPointsBatteryTemperatureAndTheCurrentPoint)
{
    std::ofstream(file("script.txt")) << "status 5 0\nindex 3\nbattery 7900\ntemp 21.5\nwait 300\n"
                                         "countline 40000 100000 300000 7 -13 11 100\n";
    // With exec the shell becomes the host, so the exit code waited for below is the host's own.
    // The probe's output reaches the same file through the redirection, and the single quotes keep
    // paths with blanks whole.
    const std::string command = "exec '" + HostTest::binary("devicehost") + "' --armsim --armsim-script '"
        + file("script.txt").string() + "' --client '" + HostTest::binary("tracelonprobe")
        + "' 602:1 614:1 603 stream:100:60000 615 1301 > '" + file("out").string() + "'";
    Process host({ "/bin/sh", "-c", command });
    // The output is examined only after the host has ended. Its text is added to the failure
    // message, as the probe's run cannot be seen otherwise.
    ASSERT_EQ(host.waitExit(120s), 0) << dump("out");
    EXPECT_EQ(points("out").size(), 100u) << dump("out");
    EXPECT_TRUE(hasLine("out", "907 0 76 7900")) << dump("out");
    EXPECT_TRUE(hasLine("out", "1201 21.5")) << dump("out");
    EXPECT_TRUE(hasLine("out", "634 7900")) << dump("out");
    EXPECT_TRUE(hasLine("out", "stream 100")) << dump("out");
    EXPECT_TRUE(hasLine("out", "1301 true 4.2.4-3 (2021-04-14)")) << dump("out");
    // Only the start of the line is compared, as the rest is not fixed by this test; rfind with
    // position 0 matches at the beginning alone.
    bool current = false;
    for (const std::string& l : lines("out"))
        current = current || l.rfind("615 true ", 0) == 0;
    EXPECT_TRUE(current) << dump("out");
    EXPECT_TRUE(hasLine("out", "done"));
}

TEST_F(ClientProcess, RemoteButtonsOfTheArmReachTheClientAndTheLog)
{
    std::ofstream(file("script.txt")) << "status 5 0\nwait 200\nled 1\nbutton 1\nbutton 4 1\n";
    // The host's settings: the log on, in this test's folder.
    std::filesystem::create_directories(m_dir.path() / "config" / "Dravik");
    // The file has to be in place before the host starts. Its folders are created first because a
    // stream does not create them, and SettingsDir points at the test's folder, where log.csv is
    // looked for afterwards.
    std::ofstream(m_dir.path() / "config" / "Dravik" / "Dravik Corvane.conf")
        << "[General]\nSettingsDir=" << m_dir.path().string() << "\n\n[DeviceHost]\nRemoteControlLog=true\n";
    const std::string command = "exec '" + HostTest::binary("devicehost") + "' --armsim --armsim-script '"
        + file("script.txt").string() + "' --client '" + HostTest::binary("tracelonprobe")
        + "' 602:1 603 buttons:2:60000 1004:1 1001 > '" + file("out").string() + "'";
    Process host({ "/bin/sh", "-c", command });
    ASSERT_EQ(host.waitExit(120s), 0) << dump("out");
    // The second number of a script's button line marks a long press: "button 1" arrives as "1
    // false" and "button 4 1" as "4 true".
    EXPECT_TRUE(hasLine("out", "1005 1 false")) << dump("out");
    EXPECT_TRUE(hasLine("out", "1005 4 true")) << dump("out");
    EXPECT_TRUE(hasLine("out", "buttons 2")) << dump("out");
    EXPECT_TRUE(hasLine("out", "1006 true")) << dump("out");
    EXPECT_TRUE(hasLine("out", "1004 01")) << dump("out"); // the receiver's button held
    EXPECT_TRUE(hasLine("out", "1001 00")) << dump("out");
    const std::vector<std::string> log = lines("log.csv");
    // The heading and one line for each of the two presses; the check also guards the three
    // indices used below.
    ASSERT_EQ(log.size(), 3u) << dump("log.csv");
    EXPECT_EQ(log[0], "Counter;Button;Long");
    // The match starts at the separator, so the counter in the first column may have any value.
    EXPECT_NE(log[1].find(";1;0"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find(";4;1"), std::string::npos) << log[2];
}

TEST_F(ClientProcess, TheReceiverReportsItsRemotesNameAndLightsWhileItsButtonIsHeld)
{
    std::ofstream(file("script.txt")) << "status 5 0\nwait 200\nname Remote 7\n";
    // The probe works through its arguments in turn: it waits for the name, holds the button,
    // waits for the light, releases the button and waits for the light again.
    const std::string command = "exec '" + HostTest::binary("devicehost") + "' --armsim --armsim-script '"
        + file("script.txt").string() + "' --client '" + HostTest::binary("tracelonprobe")
        + "' 602:1 603 event:1007:60000 1004:1 event:1006:20000 1004:0 event:1006:20000 > '" + file("out").string()
        + "'";
    Process host({ "/bin/sh", "-c", command });
    ASSERT_EQ(host.waitExit(120s), 0) << dump("out");
    const std::vector<std::string> out = lines("out");
    // Gives the index of the first line that is exactly equal, or the number of lines when there
    // is none. A result below end therefore means that the line is there.
    const auto at = [&](const std::string& line) { return std::find(out.begin(), out.end(), line) - out.begin(); };
    const auto end = std::ptrdiff_t(out.size());
    EXPECT_LT(at("1007 Remote 7"), end) << dump("out");
    EXPECT_LT(at("event 1007 true"), end) << dump("out");
    // The simulated receiver answers the held button with its light, and the release with dark.
    EXPECT_LT(at("1004 01"), at("1006 true")) << dump("out");
    EXPECT_LT(at("1006 true"), at("1006 false")) << dump("out");
    // Closes the chain of comparisons: a missing line has the index end, so this check together
    // with the two before it proves that the lines exist as well as their order.
    EXPECT_LT(at("1006 false"), end) << dump("out");
    // One line for each of the two waits: the "true" belongs to the wait that was met, not to the
    // light, which was dark at the second.
    EXPECT_EQ(std::count(out.begin(), out.end(), "event 1006 true"), 2) << dump("out");
}

} // namespace client_process_test
} // namespace

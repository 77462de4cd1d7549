// The host as a process: a real pseudo-terminal or the simulated arm, the real channel, the
// probe as its client.
#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "base/Numbers.h"
#include "devicehost/encoder/EncFrames.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace host_process_test {

using namespace HostTest;
using Bytes = std::vector<uint8_t>;

// Frames written out by hand (see the frame table): position frames of small counts.
Bytes position(uint8_t r, uint8_t a, uint8_t e)
{
    const uint8_t sum = uint8_t(0x100 - ((0x01 + r + a + e) & 0xFF));
    return { 0x99, 0x01, r, 0, 0, 0, a, 0, 0, 0, e, 0, 0, 0, sum };
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::array<double, 3> expectedPoint(const TqnSD::MsrCalib& calib, double r, double a, double e)
{
    TqnSD::MsrCalib::TipPoint p;
    EXPECT_TRUE(calib.computePoint(r, a, e, 0, false, nullptr, p));
    return { p.x, p.y, p.z };
}

std::string hexOf(const QByteArray& bytes)
{
    return bytes.toHex().toStdString();
}

std::string answer616(int32_t r, int32_t a, int32_t e)
{
    const TqnSD::MsrCalib calib;
    Tqn::Ipc::PayloadWriter w;
    w.writeBool(true).writeDouble(double(e) - calib.eleIdxPos).writeDouble(a).writeDouble(r);
    w.writeDouble(e).writeDouble(e).writeDouble(a);
    return hexOf(w.bytes());
}

class HostProcess : public HostFixture { };

TEST_F(HostProcess, HandWrittenFramesReachTheClientInOrderAndTheLinkReopens)
{
    Pty first;
    ASSERT_FALSE(first.path().empty());
    const std::filesystem::path device = file("arm");
    std::filesystem::create_symlink(first.path(), device);

    std::vector<std::string> args { "--device", device.string() };
    const std::vector<std::string> client = probe("out",
        { "req:602:u8=1", "mark:off", "wait:" + file("go1").string(), "poll:616:" + answer616(7, 7, 7) + ":10000",
            "req:614:u8=1", "mark:on", "wait:" + file("go2").string(), "stream:4:10000", "req:601", "mark:streamed",
            "wait:" + file("go3").string(), "poll:601:00:10000", "req:602:u8=1", "req:601", "mark:reopened",
            "wait:" + file("go4").string(), "stream:5:10000" });
    args.insert(args.end(), client.begin(), client.end());
    Process host(hostArgs(args));
    ASSERT_TRUE(waitLine("out", "mark off"));

    // Streaming off: frames are read, but no point goes out.
    ASSERT_TRUE(first.write(join({ position(9, 9, 9), position(7, 7, 7) })));
    touch("go1");
    ASSERT_TRUE(waitLine("out", "mark on"));

    const Bytes good1 = position(1, 2, 3);
    ASSERT_TRUE(first.write(Bytes(good1.begin(), good1.begin() + 5)));
    ASSERT_TRUE(first.write(Bytes(good1.begin() + 5, good1.end()))); // split across writes
    // 0x99 as radial, 0xA6 as azimuth, both escaped; checksum 0x100 - (1 + 0x99 + 0xA6) & 0xFF.
    ASSERT_TRUE(first.write({ 0x99, 0x01, 0xA6, 0xB9, 0, 0, 0, 0xA6, 0x86, 0, 0, 0, 0, 0, 0, 0, 0xC0 }));
    ASSERT_TRUE(first.write(join({ Bytes { 0x13, 0x37, 0xFF }, position(4, 5, 6) }))); // garbage first
    ASSERT_TRUE(first.write(Bytes { 0x99, 0x7E, 1, 2, 3 })); // unknown type
    Bytes bad = position(8, 8, 8);
    bad.back() ^= 0x01; // bad checksum
    ASSERT_TRUE(first.write(bad));
    ASSERT_TRUE(first.write(join({ Bytes { 0x99, 0x01, 0x0A, 0 }, position(10, 11, 12) }))); // truncated then good
    touch("go2");
    ASSERT_TRUE(waitLine("out", "mark streamed")) << dump("out");
    EXPECT_TRUE(hasLine("out", "stream 4"));

    // The arm goes away, another takes its place under the same name.
    first.close();
    Pty second;
    std::filesystem::remove(device);
    std::filesystem::create_symlink(second.path(), device);
    touch("go3");
    ASSERT_TRUE(waitLine("out", "mark reopened"));
    EXPECT_EQ(answer("out", 601), "01");
    EXPECT_TRUE(hasLine("out", "poll 601 ok"));
    EXPECT_EQ(answer("out", 602, 1), "01");
    EXPECT_EQ(answer("out", 601, 1), "01");
    ASSERT_TRUE(second.write(position(20, 21, 22)));
    touch("go4");
    ASSERT_EQ(host.waitExit(), 0);

    EXPECT_TRUE(hasLine("out", "poll 616 ok"));
    const TqnSD::MsrCalib calib;
    const std::vector<std::array<double, 3>> expected
        = { expectedPoint(calib, 1, 2, 3), expectedPoint(calib, 0x99, 0xA6, 0), expectedPoint(calib, 4, 5, 6),
              expectedPoint(calib, 10, 11, 12), expectedPoint(calib, 20, 21, 22) };
    const std::vector<std::array<double, 3>> got = points("out");
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Ulv::exactlyEqual(got[i][k], expected[i][k])) << i << "," << k;
}

TEST_F(HostProcess, SimulatedArmStreamsTwoThousandPointsThroughTheHost)
{
    {
        std::ofstream script(file("script.txt"));
        script << "status 5 0\nindex 3\nbattery 7900\ntemp 21.5\ncountline 40000 100000 300000 7 -13 11 2000\n";
    }
    Process host(hostArgs([&] {
        std::vector<std::string> args { "--armsim", "--armsim-script", file("script.txt").string() };
        const std::vector<std::string> client
            = probe("out", { "req:602:u8=1", "req:614:u8=1", "req:603", "stream:2000:60000" });
        args.insert(args.end(), client.begin(), client.end());
        return args;
    }()));
    ASSERT_EQ(host.waitExit(120s), 0);
    EXPECT_EQ(answer("out", 603), "01");
    // One battery reading: the raw value (634) and the power state (907: mode 0, 76 %, 7900).
    EXPECT_TRUE(hasLine("out", "ev 634 " + hexOf(Tqn::Ipc::PayloadWriter().writeU16(7900).bytes())));
    EXPECT_TRUE(
        hasLine("out", "ev 907 " + hexOf(Tqn::Ipc::PayloadWriter().writeU16(0).writeU16(76).writeU16(7900).bytes())));
    // One temperature reading, reported by both services.
    const std::string celsius = hexOf(Tqn::Ipc::PayloadWriter().writeDouble(21.5).bytes());
    EXPECT_TRUE(hasLine("out", "ev 635 " + celsius));
    EXPECT_TRUE(hasLine("out", "ev 1201 " + celsius));
    EXPECT_TRUE(hasLine("out", "ev 631 0101"));
    const std::vector<std::array<double, 3>> got = points("out");
    ASSERT_EQ(got.size(), 2000u);
    const TqnSD::MsrCalib calib;
    double worst = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const std::array<double, 3> e = expectedPoint(calib, 40000 + 7 * i, 100000 - 13 * i, 300000 + 11 * i);
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(got[std::size_t(i)][k] - e[k]));
    }
    EXPECT_LE(worst, 1e-6);
}

TEST_F(HostProcess, AQuietProbeCountsThePointsWithoutWritingThem)
{
    {
        std::ofstream script(file("script.txt"));
        script << "countline 40000 100000 300000 7 -13 11 300\n";
    }
    Process host(hostArgs([&] {
        std::vector<std::string> args { "--armsim", "--armsim-script", file("script.txt").string() };
        const std::vector<std::string> client
            = probe("out", { "quiet", "req:602:u8=1", "req:614:u8=1", "req:603", "stream:300:60000" });
        args.insert(args.end(), client.begin(), client.end());
        return args;
    }()));
    ASSERT_EQ(host.waitExit(120s), 0);
    EXPECT_TRUE(hasLine("out", "stream 300")) << dump("out");
    EXPECT_TRUE(points("out").empty());
    EXPECT_FALSE(hasLine("out", "bad quiet"));
}

TEST_F(HostProcess, CalibrationIsKeptAcrossARestartAndTheFactoryCopyIsBackedUp)
{
    TqnSD::MsrCalib calib;
    calib.setSerialNr(u"TQ-7");
    calib.drumCircumference = 243.45;
    calib.eleIdxPos = 15123;
    const QByteArray bytes = calib.toBytes();
    ASSERT_FALSE(bytes.isEmpty());
    std::ofstream(file("calib.bin"), std::ios::binary).write(bytes.constData(), bytes.size());
    QByteArray damaged = bytes;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    damaged.truncate(damaged.size() - 7);
    std::ofstream(file("damaged.bin"), std::ios::binary).write(damaged.constData(), damaged.size());

    {
        Process host(hostArgs(probe("first",
            { "req:629", "req:625:bytes=" + file("calib.bin").string(), "req:627", "req:628", "req:628", "req:629",
                "req:625:bytes=" + file("damaged.bin").string(), "req:626:calpen=" + file("calib.bin").string() + ",5",
                "req:621" })));
        ASSERT_EQ(host.waitExit(), 0);
    }
    EXPECT_EQ(answer("first", 629),
        "00"
        "00000000"); // no factory calibration yet
    EXPECT_EQ(answer("first", 625), "01");
    EXPECT_EQ(answer("first", 627), "01");
    EXPECT_EQ(answer("first", 628, 0), "01");
    EXPECT_EQ(answer("first", 628, 1), "01");
    EXPECT_EQ(answer("first", 629, 1), "01" + hexOf(Tqn::Ipc::PayloadWriter().writeByteArray(bytes).bytes()));
    EXPECT_EQ(answer("first", 625, 1), "00"); // damaged bytes
    EXPECT_EQ(answer("first", 626), "00"); // pen 5 is not in the list
    EXPECT_EQ(answer("first", 621), "00000000"); // and the pen stayed
    EXPECT_TRUE(std::filesystem::exists(dataFile("Tracelon.tqn8Cal")));
    EXPECT_TRUE(std::filesystem::exists(dataFile("TracelonFactory.tqn8Cal.bak")));

    Process again(hostArgs(probe("second", { "req:624" })));
    ASSERT_EQ(again.waitExit(), 0);
    const std::string hex = answer("second", 624);
    ASSERT_GE(hex.size(), 10u);
    EXPECT_EQ(hex.substr(0, 2), "01");
    const QByteArray payload = QByteArray::fromHex(QByteArray::fromStdString(hex.substr(2)));
    Tqn::Ipc::PayloadReader in(payload);
    QByteArray stored;
    ASSERT_TRUE(in.readByteArray(stored));
    std::unique_ptr<TqnSD::MsrCalib> back(TqnSD::MsrCalib::fromBytes(stored));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(calib));
}

TEST_F(HostProcess, AClientKilledMidStreamLeavesTheHostServingTheNext)
{
    std::vector<std::string> args { "--armsim" };
    for (const auto& part : { probe("first", { "req:602:u8=1", "req:614:u8=1", "req:603", "stream:0:0" }),
             probe("second", { "req:601", "req:1301" }) })
        args.insert(args.end(), part.begin(), part.end());
    Process host(hostArgs(args));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return points("first").size() >= 50; }, 60s));
    const std::vector<std::string> first = lines("first");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first[0].rfind("pid ", 0), 0u);
    ::kill(pid_t(std::stol(first[0].substr(4))), SIGKILL);
    ASSERT_EQ(host.waitExit(), 0);
    EXPECT_EQ(answer("second", 601), "01");
    Tqn::Ipc::PayloadWriter version;
    version.writeBool(true).writeString(QStringLiteral("4.2.4-3")).writeString(QStringLiteral("(2021-04-14)"));
    EXPECT_EQ(answer("second", 1301), hexOf(version.bytes()));
    EXPECT_TRUE(points("second").empty()); // the stream ended with the client that asked for it
}

TEST_F(HostProcess, ASecondHostOnTheSamePrefixIsRefused)
{
    Process first(hostArgs(probe("first", { "mark:up", "wait:" + file("go").string() })));
    ASSERT_TRUE(waitLine("first", "mark up"));
    Process second(hostArgs(probe("second", { "req:601" })));
    EXPECT_EQ(second.waitExit(), 3);
    EXPECT_FALSE(std::filesystem::exists(file("second")));
    touch("go");
    EXPECT_EQ(first.waitExit(), 0);
}

// Another session of the user (or another user) has a runtime folder of its own and so a lock
// of its own: its host must not take over the first host's queues or remove them when it ends,
// or the first host's next client (the workshop's next edit) finds no channel to open.
TEST_F(HostProcess, HostsOfTwoRuntimeFoldersLeaveEachOthersChannelAlone)
{
    Tqn::Ipc::PayloadWriter version;
    version.writeBool(true).writeString(QStringLiteral("4.2.4-3")).writeString(QStringLiteral("(2021-04-14)"));
    std::vector<std::string> args;
    for (const auto& part :
        { probe("first", { "mark:up", "wait:" + file("go").string() }), probe("next", { "req:1301" }) })
        args.insert(args.end(), part.begin(), part.end());
    Process first(hostArgs(args));
    ASSERT_TRUE(waitLine("first", "mark up"));
    const TqnTest::TempDir otherSession;
    Process second(hostArgs(probe("second", { "req:1301" })), { "XDG_RUNTIME_DIR=" + otherSession.path().string() });
    EXPECT_EQ(second.waitExit(), 0);
    EXPECT_EQ(answer("second", 1301), hexOf(version.bytes())) << dump("second");
    touch("go");
    EXPECT_EQ(first.waitExit(), 0);
    EXPECT_EQ(answer("next", 1301), hexOf(version.bytes())) << dump("next");
}

// With nobody on the terminal side the simulated arm soon waits in a write to the full terminal
// buffer; a stop must still end it, and as a stop, not a failure.
TEST_F(HostProcess, TheSimulatedArmStopsWhileNoHostReadsIt)
{
    Process arm({ binary("armsim") });
    const std::string wchan = "/proc/" + std::to_string(arm.pid()) + "/wchan";
    const auto blockedInWrite = [&] {
        std::ifstream in(wchan);
        std::string where;
        in >> where;
        return where.find("wait_woken") != std::string::npos || where.find("n_tty_write") != std::string::npos;
    };
    ASSERT_TRUE(TqnTest::waitUntil(blockedInWrite, 30s));
    ::kill(arm.pid(), SIGTERM);
    EXPECT_EQ(arm.waitExit(5s), 0);
}

TEST_F(HostProcess, TwoProcessesLoggingAtOnceLeaveWholeLines)
{
    const std::string log = file("Tracelon.log").string();
    Process a({ binary("hostprobe"), "--log", log, "1000", "first;writer" });
    Process b({ binary("hostprobe"), "--log", log, "1000", "second writer" });
    ASSERT_EQ(a.waitExit(), 0);
    ASSERT_EQ(b.waitExit(), 0);
    const std::regex line(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d;(first;writer|second writer);\d+)");
    int count = 0;
    for (const std::string& l : lines("Tracelon.log")) {
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        ++count;
    }
    EXPECT_EQ(count, 2000);
}

// The arm's line breaking (the arm pulled, its terminal closed) is told to the client at once,
// not only at its next question.
TEST_F(HostProcess, APulledArmIsToldAtOnce)
{
    auto arm = std::make_unique<Pty>();
    ASSERT_FALSE(arm->path().empty());
    const std::filesystem::path device = file("arm");
    std::filesystem::create_symlink(arm->path(), device);
    std::vector<std::string> args { "--device", device.string() };
    const std::vector<std::string> client
        = probe("out", { "req:602:u8=1", "mark:open", "wait:" + file("go").string(), "req:601" });
    args.insert(args.end(), client.begin(), client.end());
    Process host(hostArgs(args));
    ASSERT_TRUE(waitLine("out", "mark open"));
    EXPECT_EQ(answer("out", 602), "01");
    arm.reset();
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            for (const std::string& line : lines("out"))
                if (line.rfind("ev 642", 0) == 0)
                    return true;
            return false;
        },
        10s))
        << dump("out");
    touch("go");
    ASSERT_EQ(host.waitExit(), 0);
    EXPECT_EQ(answer("out", 601), "00");
}

// The device's calibration file cut short (a crash while writing, a failing card) or gone: the
// host says so to its client, measures with the factory calibration where that reads, and leaves
// the device's file as it is, also across a start and the questions of a client. A device with
// neither file (the simulated arm in development, a device not yet calibrated) has nothing to say.
enum class Stored { Whole, Cut, Missing };

struct CutRow {
    const char* name;
    Stored device;
    Stored factory;
    int32_t state; // the answer to 641
    // How the device's log line ends: what measures in the file's place.
    const char* standsIn = "";
};

class CutCalibration : public HostFixture, public testing::WithParamInterface<CutRow> { };

TEST_P(CutCalibration, IsToldLeftAsItIsAndTheFactoryCalibrationMeasures)
{
    const CutRow& row = GetParam();
    const auto put = [](const std::filesystem::path& path, const QByteArray& whole, Stored how) {
        const QByteArray bytes = how == Stored::Cut ? whole.left(300) : whole;
        if (how != Stored::Missing)
            std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return how == Stored::Missing ? std::optional<QByteArray>() : std::optional<QByteArray>(bytes);
    };
    TqnSD::MsrCalib device;
    device.setSerialNr(u"TQ-DEVICE");
    device.drumCircumference = 243.45;
    ASSERT_GT(device.toBytes().size(), 300);
    std::filesystem::create_directories(dataFile("x").parent_path());
    const std::optional<QByteArray> cut = put(dataFile("Tracelon.tqn8Cal"), device.toBytes(), row.device);
    TqnSD::MsrCalib factory;
    factory.setSerialNr(u"TQ-FACTORY");
    factory.eleIdxPos = 15123;
    (void)put(dataFile("TracelonFactory.tqn8Cal"), factory.toBytes(), row.factory);
    TqnSD::MsrCalib sent;
    sent.setSerialNr(u"TQ-SENT");
    const QByteArray sentBytes = sent.toBytes();
    std::ofstream(file("sent.bin"), std::ios::binary).write(sentBytes.constData(), sentBytes.size());
    {
        Process host(
            hostArgs(probe("out", { "req:641", "req:624", "req:625:bytes=" + file("sent.bin").string(), "req:641" })));
        ASSERT_EQ(host.waitExit(), 0);
    }
    const QByteArray report = QByteArray::fromHex(QByteArray::fromStdString(answer("out", 641)));
    Tqn::Ipc::PayloadReader in(report);
    int32_t state = -1;
    QString reason;
    ASSERT_TRUE(in.readI32(state) && in.readString(reason)) << answer("out", 641);
    EXPECT_EQ(state, row.state);
    EXPECT_EQ(reason.isEmpty(), row.state == 0) << reason.toStdString();
    if (row.device == Stored::Missing && row.state != 0) {
        EXPECT_EQ(reason, QLatin1String(Tqn::Ipc::kCalibrationFileMissing));
    }
    // The reader's own words, which the programs' box leaves out, are in the device's log.
    bool logged = false;
    {
        const std::string said = row.device == Stored::Missing ? "Calibration missing" : "Calibration unreadable";
        std::ifstream log(dataFile("Tracelon.log"));
        for (std::string line; std::getline(log, line);)
            logged = logged
                || (line.find(said) != std::string::npos
                    && line.find("Tracelon.tqn8Cal: " + reason.toStdString() + row.standsIn) != std::string::npos);
    }
    EXPECT_EQ(logged, row.state != 0) << reason.toStdString();
    // A calibration sent is no calibration stored: the file is still what it was.
    EXPECT_EQ(answer("out", 641, 1), answer("out", 641));

    const QByteArray payload = QByteArray::fromHex(QByteArray::fromStdString(answer("out", 624).substr(2)));
    Tqn::Ipc::PayloadReader calibration(payload);
    QByteArray served;
    ASSERT_TRUE(calibration.readByteArray(served));
    std::unique_ptr<TqnSD::MsrCalib> inUse(TqnSD::MsrCalib::fromBytes(served));
    ASSERT_TRUE(inUse);
    EXPECT_EQ(inUse->isEqual(factory), row.factory == Stored::Whole);
    EXPECT_FALSE(inUse->isEqual(device));
    // Where nothing stands in, the defaults do.
    if (row.factory != Stored::Whole) {
        EXPECT_TRUE(inUse->isEqual(TqnSD::MsrCalib()));
    }

    if (cut) {
        std::ifstream back(dataFile("Tracelon.tqn8Cal"), std::ios::binary);
        const std::string stored((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
        EXPECT_EQ(QByteArray::fromStdString(stored), *cut) << "the cut file was touched";
    }
    else {
        EXPECT_FALSE(std::filesystem::exists(dataFile("Tracelon.tqn8Cal"))) << "a file was written";
    }

    // A calibration stored on purpose replaces it, and the host has nothing more to say.
    {
        Process host(hostArgs(probe("again", { "req:627", "req:641" })));
        ASSERT_EQ(host.waitExit(), 0);
    }
    EXPECT_EQ(answer("again", 627), "01");
    EXPECT_EQ(answer("again", 641), "00000000" + hexOf(Tqn::Ipc::PayloadWriter().writeString({}).bytes()));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutCalibration,
    testing::Values(
        CutRow { "WithAFactoryCalibration", Stored::Cut, Stored::Whole, 1, "; the factory calibration is used" },
        CutRow {
            "WithoutOne", Stored::Cut, Stored::Missing, 2, "; there is no factory calibration: the defaults are used" },
        CutRow {
            "MissingWithAFactoryCalibration", Stored::Missing, Stored::Whole, 1, "; the factory calibration is used" },
        CutRow { "MissingWithACutFactoryCalibration", Stored::Missing, Stored::Cut, 2,
            "; the factory calibration does not read (" },
        CutRow { "NeitherAsTheSimulatedArmInDevelopment", Stored::Missing, Stored::Missing, 0 }),
    [](const testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

} // namespace host_process_test
} // namespace

// The encoder link in this process: a real pseudo-terminal, the events caught by the sink.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "HostTestSupport.h"
#include "base/Numbers.h"
#include "devicehost/HostConstants.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/encoder/SimScript.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"

namespace {
namespace encoder_link_test {

using namespace Tqn::Enc;
using namespace std::chrono_literals;

// Feeds encoded frames through a pseudo-terminal into an EncoderLink and compares what its
// callback receives with payloads built here; the rest checks the sim script parser by its steps
// and errors. The link reads on a thread of its own, so a test polls with waitUntil after a write
// before it changes a setting or looks at results. A point reaches the callback only while
// streaming is on. Expected payloads come from the same computePoint model, so the link tests
// check routing and encoding, not geometry.
constexpr uint16_t kEventPoint = Tqn::Ipc::wireId(Tqn::Ipc::EncoderMsg::PointEvent);

// The callback can add an event while the test thread counts, so the mutex guards the list. The
// accept flag is switched without that lock and is atomic for that reason.
struct Sink {
    std::mutex mutex;
    std::vector<std::pair<uint16_t, QByteArray>> events;
    std::atomic<bool> accept { true };
    bool operator()(uint16_t id, const QByteArray& payload)
    {
        std::lock_guard lock(mutex);
        events.emplace_back(id, payload);
        // The event is stored before the answer is given, so a refused payload still shows up in
        // count().
        return accept;
    }
    std::size_t count(uint16_t id)
    {
        std::lock_guard lock(mutex);
        std::size_t n = 0;
        for (const auto& e : events)
            n += e.first == id ? 1 : 0;
        return n;
    }
};

std::vector<uint8_t> position(int32_t r, int32_t a, int32_t e)
{
    const std::vector<uint8_t> p = positionPayload(r, a, e);
    return encodeFrame(FrameType::Position, p.data(), p.size());
}

TEST(EncoderLink, CountsGoodFramesAndDropsWhatTheClientCannotTake)
{
    HostTest::Pty pty;
    Sink sink;
    EncoderLink link([&](uint16_t id, const QByteArray& payload) { return sink(id, payload); });
    link.setDevicePath(pty.path());
    ASSERT_TRUE(link.open());
    // The counter is shared by the whole process and other tests may have moved it, so only the
    // difference is checked.
    const int64_t before = Tqn::HostConstants::encoderFrameCounter().load();

    ASSERT_TRUE(pty.write(position(1, 2, 3))); // streaming off: counted, not sent
    ASSERT_TRUE(pty.write({ 0x99, 0x7E, 0x00 })); // unknown type: not counted
    // Without this wait the first frame could still be unread when streaming goes on, and its
    // point would be sent too.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return link.state().radial == 1; }));
    link.setStreaming(true);
    ASSERT_TRUE(pty.write(position(4, 5, 6)));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return sink.count(kEventPoint) == 1; }));
    sink.accept = false; // the client's queue is full
    ASSERT_TRUE(pty.write(position(7, 8, 9)));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return sink.count(kEventPoint) == 2; }));

    const EncoderLink::Stats stats = link.stats();
    // Three position frames: one read with streaming off, one accepted, one refused. Hence 3
    // frames but only 1 sent and 1 dropped.
    EXPECT_EQ(stats.frames, 3u);
    EXPECT_EQ(stats.badFrames, 1u);
    EXPECT_EQ(stats.pointsSent, 1u);
    EXPECT_EQ(stats.pointsDropped, 1u);
    EXPECT_EQ(Tqn::HostConstants::encoderFrameCounter().load() - before, 3);
}

// Builds the bytes a point event should carry: x, y and z as doubles in that order. A failed
// computation marks the test as failed but does not stop it here.
QByteArray pointPayload(const TqnSD::MsrCalib& calib, int32_t r, int32_t a, int32_t e)
{
    TqnSD::MsrCalib::TipPoint tip;
    EXPECT_TRUE(calib.computePoint(r, a, e, 0, false, nullptr, tip));
    return Tqn::Ipc::PayloadWriter().writeDouble(tip.x).writeDouble(tip.y).writeDouble(tip.z).take();
}

TEST(EncoderLink, ANewCalibrationTakesEffectAtTheNextPointAndSentPayloadsKeepTheirBytes)
{
    HostTest::Pty pty;
    Sink sink; // keeps a copy of every payload
    EncoderLink link([&](uint16_t id, const QByteArray& payload) { return sink(id, payload); });
    link.setDevicePath(pty.path());
    ASSERT_TRUE(link.open());
    link.setStreaming(true);
    const TqnSD::MsrCalib standard;
    auto longer = std::make_shared<TqnSD::MsrCalib>();
    longer->drumCircumference += 1.0;

    ASSERT_TRUE(pty.write(position(40000, 100000, 300000)));
    // The first point has to be out before the calibration is swapped, or it could be computed
    // with the longer drum.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return sink.count(kEventPoint) == 1; }));
    link.setCalibration(longer);
    // The same counts again, so the calibration is the only thing that can make the second payload
    // differ from the first.
    ASSERT_TRUE(pty.write(position(40000, 100000, 300000)));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return sink.count(kEventPoint) == 2; }));
    ASSERT_TRUE(link.setCalibrationAndPen(std::make_shared<TqnSD::MsrCalib>(), 0));
    ASSERT_TRUE(pty.write(position(41000, 100000, 300000)));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return sink.count(kEventPoint) == 3; }));

    // The link is still open, so the list is read under the lock. The mutex is not recursive:
    // calling sink.count() from here on would deadlock.
    std::lock_guard lock(sink.mutex);
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[0].second, pointPayload(standard, 40000, 100000, 300000));
    EXPECT_EQ(sink.events[1].second, pointPayload(*longer, 40000, 100000, 300000));
    // If both calibrations gave the same point, the two comparisons above could not tell which one
    // was used.
    EXPECT_NE(sink.events[0].second, sink.events[1].second);
    EXPECT_EQ(sink.events[2].second, pointPayload(standard, 41000, 100000, 300000));
}

TEST(EncoderLink, AHungUpTerminalDisconnectsAndCloseStillEnds)
{
    HostTest::Pty pty;
    EncoderLink link([](uint16_t, const QByteArray&) { return true; });
    link.setDevicePath(pty.path());
    ASSERT_TRUE(link.open());
    EXPECT_TRUE(link.isConnected());
    const uint8_t both = IndexAzimuth | IndexElevation;
    ASSERT_TRUE(pty.write(position(1, 2, 3)) && pty.write(encodeFrame(FrameType::Index, &both, 1)));
    // The state must be filled first, so that the clearing checked below is a real change and not
    // the initial state.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return link.state().haveCounts && link.state().indexBits == both; }));
    pty.close();
    ASSERT_TRUE(TqnTest::waitUntil([&] { return !link.isConnected(); }));
    // The arm that went has no position and no index marks any more.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return !link.state().haveCounts && link.state().indexBits == 0; }));
    link.close(); // the read thread waits on its stop descriptor alone now, and ends by it
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.requestReset());
}

// The link is never opened here: pen and calibration can be set and read without a device.
TEST(EncoderLink, APenOutsideTheCalibrationChangesNothing)
{
    EncoderLink link([](uint16_t, const QByteArray&) { return true; });
    auto calib = std::make_shared<TqnSD::MsrCalib>();
    calib->drumPitch = 1.5;
    EXPECT_FALSE(link.setCalibrationAndPen(calib, 2));
    EXPECT_FALSE(link.setPen(-1));
    EXPECT_EQ(link.pen(), 0);
    // The refused pair must not be half applied: the marker value 1.5 would show that the
    // calibration went in although its pen was rejected.
    EXPECT_FALSE(Ulv::exactlyEqual(link.calibration()->drumPitch, 1.5));
    EXPECT_TRUE(link.setCalibrationAndPen(calib, 1));
    EXPECT_EQ(link.pen(), 1);
}

TEST(SimScript, MillimetresComeBackThroughTheModel)
{
    TqnSD::MsrCalib calib;
    // Non-zero corrections, so the inverse has to undo them as well as the plain geometry.
    calib.aziAmplitude = 20.0;
    calib.strainCorr = 0.01;
    // The two targets have opposite signs on each axis.
    for (const auto& target : { std::array<double, 3> { 600.0, -200.0, 100.0 }, { -350.0, 420.0, -80.0 } }) {
        const auto counts = inverseCounts(calib, target[0], target[1], target[2]);
        ASSERT_TRUE(counts);
        TqnSD::MsrCalib::TipPoint p;
        ASSERT_TRUE(calib.computePoint((*counts)[0], (*counts)[1], (*counts)[2], 0, false, nullptr, p));
        EXPECT_TRUE(TqnTest::near(p.x, target[0], 1e-6));
        EXPECT_TRUE(TqnTest::near(p.y, target[1], 1e-6));
        EXPECT_TRUE(TqnTest::near(p.z, target[2], 1e-6));
    }
}

TEST(SimScript, ABadLineIsNamedByItsNumber)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    // Three lines but two steps: the line starting with # yields none.
    EXPECT_EQ(parseSimScript("# arm\ncounts 1 2 3\nbattery 7000\n", calib, error).size(), 2u);
    EXPECT_FALSE(error);
    // One bad line discards the whole script, including the valid step before it.
    EXPECT_TRUE(parseSimScript("counts 1 2 3\nteleport 1\n", calib, error).empty());
    ASSERT_TRUE(error);
    // Lines are counted from 1, so the second line is reported as 2.
    EXPECT_EQ(error->line, 2);
    // Three start counts, three increments and then the number of points, which is refused here
    // for its size.
    EXPECT_TRUE(parseSimScript("countline 0 0 0 1 1 1 20000000\n", calib, error).empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what, "bad count");
}

struct BaseRow {
    const char* name;
    // Six numbers: turns in degrees about x, y and z, then the shift along x, y and z. The arm's
    // point is turned first and shifted second to give the world point.
    const char* base;
    std::array<double, 3> world; // in the first set-up's coordinates
    std::array<double, 3> arm; // where the moved arm measures it
};

class MovedBase : public testing::TestWithParam<BaseRow> { };

TEST_P(MovedBase, SendsThePointAsTheMovedArmMeasuresIt)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    // std::to_string writes six decimals, which loses nothing on the whole numbers used in the
    // rows.
    const std::string moved = std::string("base ") + GetParam().base + "\nmm " + std::to_string(GetParam().world[0])
        + " " + std::to_string(GetParam().world[1]) + " " + std::to_string(GetParam().world[2]) + "\n";
    const std::vector<SimStep> steps = parseSimScript(moved, calib, error);
    ASSERT_FALSE(error) << error->what;
    const std::string plain = "mm " + std::to_string(GetParam().arm[0]) + " " + std::to_string(GetParam().arm[1]) + " "
        + std::to_string(GetParam().arm[2]) + "\n";
    const std::vector<SimStep> expected = parseSimScript(plain, calib, error);
    // The base line yields no step itself; it only changes how the following mm line is converted.
    ASSERT_EQ(steps.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(steps[0].payload, expected[0].payload);
}

// Shifted: 700 150 120 less 100 -50 20 is 600 200 100. TurnedAboutXThenShifted: 800 0 100 turned
// by 90 degrees about x is 800 -100 0, and adding 300 in z gives 800 -100 300.
INSTANTIATE_TEST_SUITE_P(Rows, MovedBase,
    testing::Values(BaseRow { "Shifted", "0 0 0 100 -50 20", { 700.0, 150.0, 120.0 }, { 600.0, 200.0, 100.0 } },
        BaseRow { "TurnedAboutZ", "0 0 90 0 0 0", { 0.0, 800.0, 100.0 }, { 800.0, 0.0, 100.0 } },
        BaseRow { "TurnedAboutXThenShifted", "90 0 0 0 0 300", { 800.0, -100.0, 300.0 }, { 800.0, 0.0, 100.0 } },
        BaseRow { "PutBack", "0 0 0 0 0 0", { 600.0, 200.0, 100.0 }, { 600.0, 200.0, 100.0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SimScript, AwaitAndReindexAreStepsOfTheirOwn)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    const std::vector<SimStep> steps = parseSimScript("await /tmp/go ahead \nreindex 3\n", calib, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, SimStep::Kind::AwaitFile);
    // The space inside the path is kept and the one at the end of the line is dropped.
    EXPECT_EQ(steps[0].path, "/tmp/go ahead");
    EXPECT_EQ(steps[1].kind, SimStep::Kind::FrameAfterReset);
    EXPECT_EQ(steps[1].type, FrameType::Index);
    // The number after reindex becomes the single payload byte of the index frame.
    EXPECT_EQ(steps[1].payload, std::vector<uint8_t> { 3 });
    EXPECT_FALSE(steps[1].paced());
    EXPECT_TRUE(parseSimScript("await\n", calib, error).empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what, "bad path");
    // A base with three of its six numbers is refused rather than filled up with zeros.
    EXPECT_TRUE(parseSimScript("base 1 2 3\n", calib, error).empty());
    ASSERT_TRUE(error);
}

} // namespace encoder_link_test
} // namespace

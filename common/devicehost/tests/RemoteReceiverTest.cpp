// The remote-control receiver's reports as the arm's board sends them, and the simulated arm's
// script lines that make them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/SimScript.h"
#include "devicehost/remote/RemoteReceiver.h"
#include "measurement/calibration/MsrCalib.h"

namespace {
namespace remote_receiver_test {

using namespace Tqn::Enc;
using Tqn::Host::RemoteReport;

// The frame a serial line delivers for these bytes, through the parser.
std::vector<Frame> framesOf(const std::vector<uint8_t>& bytes)
{
    std::vector<Frame> frames;
    FrameParser parser;
    // The callback runs once for each frame the parser completes, so bytes that make no complete
    // frame leave the result empty.
    parser.feed(bytes.data(), bytes.size(), [&](const Frame& f) { frames.push_back(f); });
    return frames;
}

Frame nameFrame(const std::string& payload)
{
    // The buffer starts as kRemoteNameLength zeros, so a short name comes out padded: "R1" is
    // followed by zeros to the end. The copy checks no bounds, so a payload must not be longer
    // than the buffer.
    std::vector<uint8_t> p(kRemoteNameLength, 0);
    std::copy(payload.begin(), payload.end(), p.begin());
    const std::vector<Frame> frames = framesOf(encodeFrame(FrameType::RemoteName, p.data(), p.size()));
    EXPECT_EQ(frames.size(), 1u);
    // The expectation above doesn't stop the test, so an empty result needs its own answer;
    // front() on an empty vector is undefined.
    return frames.empty() ? Frame {} : frames.front();
}

struct NameRow {
    const char* name;
    std::string payload; // up to 12 bytes, zero-padded
    bool accepted;
    // Compared only for accepted rows; refused rows leave it empty.
    QString expected;
};

class RemoteName : public ::testing::TestWithParam<NameRow> { };

TEST_P(RemoteName, IsReportedOnlyWhenPrintableAndZeroPadded)
{
    const NameRow& row = GetParam();
    const std::optional<RemoteReport> r = Tqn::Host::decodeRemoteFrame(nameFrame(row.payload));
    // Must come before any use of r: a refused row ends at the return below, and dereferencing an
    // empty optional is undefined.
    ASSERT_EQ(r.has_value(), row.accepted);
    if (!r)
        return;
    EXPECT_EQ(r->kind, RemoteReport::Kind::Name);
    EXPECT_EQ(r->name, row.expected);
}

// The last row passes its length, 4, because a string built from a plain literal stops at the
// first zero. It would otherwise be just "ab", a properly padded name, and not test the stray
// byte.
const NameRow kNameRows[] = {
    { "Short", "Remote 7", true, QStringLiteral("Remote 7") },
    { "AllTwelveBytes", "ABCDEFGHIJKL", true, QStringLiteral("ABCDEFGHIJKL") },
    { "EmptyIsNoName", "", false, {} },
    { "ControlCharacterRefused", std::string("ab\ncd"), false, {} },
    { "HighByteRefused", std::string("ab\xE9"), false, {} },
    { "ByteAfterTheEndRefused", std::string("ab\0c", 4), false, {} },
};

INSTANTIATE_TEST_SUITE_P(
    Frames, RemoteName, ::testing::ValuesIn(kNameRows), [](const auto& row) { return std::string(row.param.name); });

TEST(RemoteReceiver, ANameReportReachesOnlyTheNameHandler)
{
    struct Receiver : Tqn::Host::RemoteReceiver {
        bool setProgramButton(bool) override { return false; }
    } receiver;
    // All three handlers write to this one log, so a single comparison shows both that the name
    // handler ran once and that the other two stayed silent.
    std::vector<QString> seen;
    Tqn::Host::RemoteReceiver::Handlers handlers;
    handlers.button = [&](int32_t b, bool) { seen.push_back(QStringLiteral("button %1").arg(b)); };
    handlers.led = [&](bool on) { seen.push_back(QStringLiteral("led %1").arg(on)); };
    handlers.name = [&](const QString& n) { seen.push_back(QStringLiteral("name ") + n); };
    receiver.setHandlers(handlers);
    RemoteReport r;
    r.kind = RemoteReport::Kind::Name;
    r.name = QStringLiteral("R1");
    receiver.report(r);
    EXPECT_EQ(seen, (std::vector<QString> { QStringLiteral("name R1") }));
}

TEST(SimScript, ANameLineIsOneNameFrameAndABadNameIsRefused)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    // Two spaces before the name and one after it are dropped, while the space inside "Remote 7"
    // is kept.
    const std::vector<SimStep> steps = parseSimScript("name  Remote 7 \n", calib, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].type, FrameType::RemoteName);
    // Eight characters and four zeros make the 12 bytes; without the explicit length the string
    // would end at the first zero.
    const std::string expected("Remote 7\0\0\0\0", 12);
    EXPECT_EQ(std::string(steps[0].payload.begin(), steps[0].payload.end()), expected);
    // In turn: no name at all, 13 characters where 12 fit, and a control character. The z is no
    // hex digit, so the escape ends at 01.
    for (const char* bad : { "name\n", "name ABCDEFGHIJKLM\n", "name a\x01z\n" }) {
        EXPECT_TRUE(parseSimScript(bad, calib, error).empty()) << bad;
        ASSERT_TRUE(error) << bad;
        EXPECT_EQ(error->what, "bad name");
    }
}

} // namespace remote_receiver_test
} // namespace

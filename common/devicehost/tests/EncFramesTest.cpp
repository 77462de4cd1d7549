// The frame reader against bytes written out by hand from the frame table, not by its encoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicehost/encoder/EncFrames.h"

namespace {
namespace enc_frames_test {

using namespace Tqn::Enc;
using Bytes = std::vector<uint8_t>;

// Position frame 0x99 01 <r a e> <sum>: radial 1, azimuth 2, elevation 3; the checksum is
// 0x100 - (1 + 1 + 2 + 3) = 0xF9.
const Bytes kPosition123 = { 0x99, 0x01, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0xF9 };
// Radial 0x99 and azimuth 0xA6, both escaped; checksum 0x100 - (1 + 0x99 + 0xA6) & 0xFF = 0xC0.
const Bytes kPositionEscaped = { 0x99, 0x01, 0xA6, 0xB9, 0, 0, 0, 0xA6, 0x86, 0, 0, 0, 0, 0, 0, 0, 0xC0 };
// Battery 0x1EDC: 0x100 - (5 + 0xDC + 0x1E) & 0xFF = 0x01.
const Bytes kBattery = { 0x99, 0x05, 0xDC, 0x1E, 0x01 };

struct Case {
    const char* name;
    std::vector<Bytes> writes; // the pieces as they arrive
    std::vector<Bytes> expected; // payloads of the good frames, in order
    uint64_t bad; // unknown types, bad checksums, truncated frames and bad escapes
};

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes payloadOf(const Bytes& frameBytes)
{
    // Only for the unescaped frames of the table.
    return Bytes(frameBytes.begin() + 2, frameBytes.end() - 1);
}

class FrameParserCases : public ::testing::TestWithParam<Case> { };

TEST_P(FrameParserCases, DeliversTheGoodFramesInOrder)
{
    FrameParser parser;
    std::vector<Bytes> got;
    for (const Bytes& w : GetParam().writes)
        parser.feed(w.data(), w.size(),
            [&](const Frame& f) { got.emplace_back(f.payload.begin(), f.payload.begin() + f.length); });
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(parser.stats().frames, GetParam().expected.size());
    const FrameParser::Stats& s = parser.stats();
    EXPECT_EQ(s.unknownTypes + s.badChecksums + s.truncated + s.badEscapes, GetParam().bad);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameParserCases,
    ::testing::Values(Case { "Plain", { kPosition123 }, { payloadOf(kPosition123) }, 0 },
        Case { "SplitAcrossWrites",
            { Bytes(kPosition123.begin(), kPosition123.begin() + 1),
                Bytes(kPosition123.begin() + 1, kPosition123.begin() + 7),
                Bytes(kPosition123.begin() + 7, kPosition123.end()) },
            { payloadOf(kPosition123) }, 0 },
        Case { "EscapedStartAndEscapeBytes", { kPositionEscaped },
            { Bytes { 0x99, 0, 0, 0, 0xA6, 0, 0, 0, 0, 0, 0, 0 } }, 0 },
        Case { "EscapeSplitFromItsByte",
            { Bytes(kPositionEscaped.begin(), kPositionEscaped.begin() + 3),
                Bytes(kPositionEscaped.begin() + 3, kPositionEscaped.end()) },
            { Bytes { 0x99, 0, 0, 0, 0xA6, 0, 0, 0, 0, 0, 0, 0 } }, 0 },
        Case { "GarbageFirst", { join({ Bytes { 0x00, 0x13, 0xFF, 0x01 }, kBattery }) }, { payloadOf(kBattery) }, 0 },
        Case {
            "UnknownTypeSkipped", { join({ Bytes { 0x99, 0x7E, 1, 2, 3 }, kBattery }) }, { payloadOf(kBattery) }, 1 },
        Case { "BadChecksumSkipped", { join({ Bytes { 0x99, 0x05, 0xDC, 0x1E, 0x02 }, kBattery }) },
            { payloadOf(kBattery) }, 1 },
        Case { "TruncatedThenGood", { join({ Bytes { 0x99, 0x01, 0x01, 0, 0 }, kPosition123 }) },
            { payloadOf(kPosition123) }, 1 },
        Case { "EscapeOfAnOrdinaryByte", { join({ Bytes { 0x99, 0x05, 0xA6, 0x00 }, kBattery }) },
            { payloadOf(kBattery) }, 1 },
        Case { "ManyInOneWrite", { join({ kPosition123, kBattery, kPosition123 }) },
            { payloadOf(kPosition123), payloadOf(kBattery), payloadOf(kPosition123) }, 0 }),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(EncFrames, EncoderWritesWhatTheTableSays)
{
    const uint8_t position[12] = { 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 };
    EXPECT_EQ(encodeFrame(FrameType::Position, position, 12), kPosition123);
    const uint8_t escaped[12] = { 0x99, 0, 0, 0, 0xA6, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(encodeFrame(FrameType::Position, escaped, 12), kPositionEscaped);
    EXPECT_EQ(encodeFrame(FrameType::Reset, nullptr, 0), (Bytes { 0x99, 0x40, 0xC0 }));
}

TEST(EncFrames, EveryTypeOfTheTableFitsThePayloadBuffer)
{
    for (int t = 0; t < 256; ++t) {
        if (const auto length = payloadLength(uint8_t(t))) {
            EXPECT_LE(*length, kMaxPayload) << t;
        }
    }
}

} // namespace enc_frames_test
} // namespace

/*
 * Pins the version strings, sound patterns and shared frame counter of HostConstants, so that a
 * changed value or lookup rule shows up as a failed test.
 */
#include <gtest/gtest.h>

#include "devicehost/HostConstants.h"

namespace {
namespace host_constants_test {

using namespace Tqn::HostConstants;

TEST(HostConstants, VersionsAndNames)
{
    EXPECT_EQ(WorkshopVersion, "4.0.2-1 (2021-07-06)");
    EXPECT_EQ(SupervisorVersion, "4.2.4-3");
    EXPECT_EQ(SupervisorRelease, "(2021-04-14)");
    EXPECT_EQ(SupervisorClientListFile, "TracelonSupervisor.conf");
}

TEST(HostConstants, SoundPatterns)
{
    EXPECT_EQ(oneShotSoundPattern(0).size(), 2u);
    EXPECT_EQ(oneShotSoundPattern(1)[2].flag1, 1);
    EXPECT_EQ(oneShotSoundPattern(13)[0].length, 5);
    // A number without a pattern, negative ones included, gives an empty pattern.
    EXPECT_TRUE(oneShotSoundPattern(5).empty());
    EXPECT_TRUE(oneShotSoundPattern(-1).empty());
    // Flag 8 switched on while flag 4 is on keeps the flag-4 pattern.
    EXPECT_EQ(continuousSoundPattern(ContinuousFlag4 | ContinuousFlag8).data(),
        continuousSoundPattern(ContinuousFlag4).data());
    // Flag 8 does have a pattern of its own when it is alone.
    EXPECT_EQ(continuousSoundPattern(ContinuousFlag8).size(), 1u);
    EXPECT_EQ(continuousSoundPattern(ContinuousFlag2 | ContinuousFlag4)[2].flag2, 1);
    EXPECT_TRUE(continuousSoundPattern(0).empty());
    // The call returns the flag a number switches and writes the direction to the pointer: 5 turns
    // flag 4 on, 8 turns flag 1 off. An unknown number such as 13 returns 0.
    bool on = false;
    EXPECT_EQ(continuousSoundFlag(5, &on), uint32_t(ContinuousFlag4));
    EXPECT_TRUE(on);
    EXPECT_EQ(continuousSoundFlag(8, &on), uint32_t(ContinuousFlag1));
    EXPECT_FALSE(on);
    EXPECT_EQ(continuousSoundFlag(12, &on), uint32_t(ContinuousFlag8));
    EXPECT_EQ(continuousSoundFlag(13), 0u);
}

TEST(HostConstants, EncoderFrameCounterIsShared)
{
    const int64_t before = encoderFrameCounter().load();
    encoderFrameCounter().fetch_add(3);
    EXPECT_EQ(encoderFrameCounter().load(), before + 3);
}

} // namespace host_constants_test
} // namespace

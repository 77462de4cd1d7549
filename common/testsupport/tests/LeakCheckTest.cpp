// The leak check at the end of a test process, where a module loaded at run time (as Qt loads
// its plugins and the libraries they bring) keeps memory through its thread-local block: the
// check must neither crash on that block nor take what it holds for a leak, and it must still
// find a real leak.

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

#if defined(TQN_LEAK_PROBE)

namespace {
namespace leak_check_test {

TEST(LeakCheck, PassesWithAModulesThreadLocalBlockOnARunningThread)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TQN_LEAK_PROBE, TQN_LEAK_PROBE_MODULE });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("LeakSanitizer"), std::string::npos) << r.output;
}

TEST(LeakCheck, StillFindsALeakBesideIt)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TQN_LEAK_PROBE, TQN_LEAK_PROBE_MODULE, "leak" });
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Direct leak of 7 byte(s)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Tracer caught signal"), std::string::npos) << r.output;
    // The 40 bytes each thread holds through the module are reached, not lost.
    EXPECT_EQ(r.output.find("of 40 byte(s)"), std::string::npos) << r.output;
}

} // namespace leak_check_test
} // namespace

#endif

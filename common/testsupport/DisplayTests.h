#pragma once
// Tests that need what only the display run has: an X server (the xcb platform) and what runs on
// it. CTest gives the shards labelled display TQN_DISPLAY_RUN, and dev.sh runs them under a
// virtual X server; there a test that finds its needs unmet fails, since a skip would read as a
// pass. A plain run of the executable (offscreen) skips it.

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>
#include <QtGui/QGuiApplication>

namespace TqnTest {

inline bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline bool inDisplayRun()
{
    return qEnvironmentVariableIsSet("TQN_DISPLAY_RUN");
}

} // namespace TqnTest

// In SetUp or a test's body: ends the test unless `ready` holds, failed in the display run and
// skipped elsewhere, with `why` (what the test needs) as the reason.
#define TQN_DISPLAY_TEST_NEEDS(ready, why)                                                                             \
    if (ready) { }                                                                                                     \
    else if (::TqnTest::inDisplayRun())                                                                                \
        GTEST_FAIL() << "the display run lacks what this test needs: " << why;                                         \
    else                                                                                                               \
        GTEST_SKIP() << why

// The X server itself.
#define TQN_NEEDS_X_SERVER(why) TQN_DISPLAY_TEST_NEEDS(::TqnTest::onXServer(), why)

// The shared test helpers: bounded waits on a condition and on a one-shot event, and the
// settings folder of one test.

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
namespace test_support_test {

using namespace std::chrono_literals;

TEST(WaitUntil, ReturnsOnceAnotherThreadMakesTheConditionHold)
{
    std::atomic<bool> done { false };
    std::thread worker([&] { done.store(true); });
    EXPECT_TRUE(TqnTest::waitUntil([&] { return done.load(); }, 10s));
    worker.join();
}

TEST(WaitUntil, GivesUpAfterTheTimeOut)
{
    int looks = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TqnTest::waitUntil([&] { return ++looks < 0; }, 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    // At least the last look after the time-out; a loaded machine may leave no time for more.
    EXPECT_GE(looks, 1);
}

TEST(WaitUntil, ConditionThatHoldsAtOnceIsLookedAtOnce)
{
    int looks = 0;
    EXPECT_TRUE(TqnTest::waitUntil([&] { return ++looks > 0; }, 0ms));
    EXPECT_EQ(looks, 1);
}

TEST(Event, SetOnAnotherThreadEndsTheWait)
{
    TqnTest::Event event;
    EXPECT_FALSE(event.isSet());
    std::thread worker([&] { event.set(); });
    EXPECT_TRUE(event.wait(10s));
    worker.join();
    EXPECT_TRUE(event.isSet());
}

TEST(Event, SetBeforeTheWaitIsKept)
{
    TqnTest::Event event;
    event.set();
    event.set();
    EXPECT_TRUE(event.wait(0ms));
    EXPECT_TRUE(event.wait(0ms)) << "a wait does not consume the event";
}

TEST(Event, UnsetEventTimesOut)
{
    TqnTest::Event event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.wait(30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

// Settings stored while a test's folder is in place go to that folder; after it the user scope
// is the process's folder again, where none of them are.
TEST(ScopedSettingsFolder, HoldsTheSettingsOfItsTestAndGivesTheProcessFolderBack)
{
    const TqnTest::ProcessSettingsFolder process;
    const TqnTest::TempDir mine;
    const QString folder = QString::fromStdString(mine.path().string());
    const QString organisation = QStringLiteral("TracelonTests");
    const QString application = QStringLiteral("scoped_settings");
    {
        const TqnTest::ScopedSettingsFolder scoped(mine.path());
        QSettings settings(organisation, application);
        settings.setValue(QStringLiteral("Key"), 1);
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_TRUE(settings.fileName().startsWith(folder + QLatin1Char('/'))) << settings.fileName().toStdString();
    }
    QSettings after(organisation, application);
    EXPECT_FALSE(after.fileName().startsWith(folder + QLatin1Char('/'))) << after.fileName().toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("Key")));
}

} // namespace test_support_test
} // namespace

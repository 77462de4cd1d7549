// The start of the program over a projects folder that takes long to read, as a real process
// starts: the splash is on the screen before the explorer begins reading, so that the seconds
// it takes are not seconds of nothing.

#include "testsupport/TestSupport.h"
#include "workshop/shell/tests/ChildProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {
namespace program_splash_test {

using ShellTest::Child;
using ShellTest::ChildHome;

constexpr int kStartMs = 120000;
constexpr int kProjects = 1000;

TEST(ProgramStart, ShowsTheSplashBeforeTheExplorerReadsAFolderOfAThousandProjects)
{
    ChildHome home;
    const QString root = home.root() + QStringLiteral("/Jobs");
    for (int i = 0; i < kProjects; ++i) {
        const QString project = root + QStringLiteral("/Customer %1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir().mkpath(project));
        QFile top(project + QStringLiteral("/Top.dxf"));
        ASSERT_TRUE(top.open(QIODevice::WriteOnly));
        top.write("0\nEOF\n");
    }
    home.set(QStringLiteral("TQN_APP_CHILD"), QStringLiteral("1"));
    home.set(QStringLiteral("TQN_APP_CHILD_ROOT"), root);
    home.set(QStringLiteral("TQN_APP_CHILD_SPLASH"), QStringLiteral("1"));

    Child program(home, {});
    ASSERT_TRUE(program.waitForLine(QStringLiteral("EXPLORER splash "), kStartMs)) << program.out().toStdString();
    EXPECT_EQ(program.lineAfter(QStringLiteral("EXPLORER splash ")).toStdString(), "on screen");
    ASSERT_TRUE(program.waitForLine(QStringLiteral("READY"), kStartMs)) << program.out().toStdString();
    EXPECT_LT(
        program.out().indexOf(QStringLiteral("EXPLORER splash ")), program.out().indexOf(QStringLiteral("READY")));
}

} // namespace program_splash_test
} // namespace

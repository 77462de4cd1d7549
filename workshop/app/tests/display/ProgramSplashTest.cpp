// The start of the program over a projects folder that takes seconds to read, as a real process
// starts on a desktop: on an X server with a window manager (for the test alone), the splash is
// on the screen and painted before the explorer begins reading, so that those seconds are not
// seconds of nothing. Once with openbox, once with a window manager that maps each window half
// a second after it is asked to, as a busy desktop does.

#include "measurement/MsrFile.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WindowManager.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/shell/tests/ChildProcess.h"
#include "workshop/shell/tests/ServerReadyLine.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {
namespace program_splash_test {

using ShellTest::Child;
using ShellTest::ChildHome;

constexpr int kStartMs = 180000;
constexpr int kProjects = 1000;

enum class Desktop { Openbox, SlowToMap };

struct DesktopRow {
    const char* name;
    Desktop desktop;
};

void PrintTo(const DesktopRow& row, std::ostream* os)
{
    *os << row.name;
}

// The window manager of a row on this process's display, for as long as it lives.
class Desktops {
public:
    explicit Desktops(Desktop desktop)
    {
        if (desktop == Desktop::Openbox) {
            m_openbox = std::make_unique<TqnTest::WindowManager>(TqnTest::openboxProgram(), m_cache.path());
            m_ready = m_openbox->started() && TqnTest::WindowManager::framesWindows();
            return;
        }
        m_slow.setProcessChannelMode(QProcess::SeparateChannels);
        m_slow.start(QStringLiteral(TQN_APP_SLOW_WM), { QStringLiteral("500") });
        const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(m_slow);
        m_ready = ready.line.startsWith("ready");
    }
    ~Desktops()
    {
        if (m_slow.state() != QProcess::NotRunning) {
            m_slow.terminate();
            if (!m_slow.waitForFinished(5000))
                m_slow.kill();
            m_slow.waitForFinished(5000);
        }
    }
    Desktops(const Desktops&) = delete;
    Desktops& operator=(const Desktops&) = delete;

    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_cache;
    std::unique_ptr<TqnTest::WindowManager> m_openbox;
    QProcess m_slow;
    bool m_ready = false;
};

class ProgramStartOnADesktop : public testing::TestWithParam<DesktopRow> { };

TEST_P(ProgramStartOnADesktop, ShowsTheSplashBeforeTheExplorerReadsAFolderOfAThousandProjects)
{
    TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
    if (GetParam().desktop == Desktop::Openbox) {
        TQN_DISPLAY_TEST_NEEDS(!TqnTest::openboxProgram().isEmpty(),
            "openbox is not installed (Debian package openbox): no window manager to map the splash");
    }
    const Desktops desktop(GetParam().desktop);
    ASSERT_TRUE(desktop.ready()) << "the window manager did not take the display";

    // A shop's folder: a thousand customers, each with the measurement of the kitchen.
    ChildHome home;
    const QString root = home.root() + QStringLiteral("/Jobs");
    const QByteArray measurement = TqnSD::storeMsrDataModelToBytes(*DrawSamples::floorAndWall(u"Kitchen")).valueOr({});
    ASSERT_FALSE(measurement.isEmpty());
    for (int i = 0; i < kProjects; ++i) {
        const QString project = root + QStringLiteral("/Customer %1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir().mkpath(project));
        QFile file(project + QStringLiteral("/Kitchen.tqn8"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(measurement), measurement.size());
    }
    home.set(QStringLiteral("TQN_APP_CHILD"), QStringLiteral("1"));
    home.set(QStringLiteral("TQN_APP_CHILD_ROOT"), root);
    home.set(QStringLiteral("TQN_APP_CHILD_SPLASH"), QStringLiteral("1"));
    home.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    Child program(home, {});
    ASSERT_TRUE(program.waitForLine(QStringLiteral("EXPLORER splash "), kStartMs)) << program.out().toStdString();
    EXPECT_EQ(program.lineAfter(QStringLiteral("EXPLORER splash ")).toStdString(), "on screen, painted");
    ASSERT_TRUE(program.waitForLine(QStringLiteral("READY"), kStartMs)) << program.out().toStdString();
    EXPECT_LT(
        program.out().indexOf(QStringLiteral("EXPLORER splash ")), program.out().indexOf(QStringLiteral("READY")));
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramStartOnADesktop,
    testing::Values(DesktopRow { "Openbox", Desktop::Openbox }, DesktopRow { "SlowToMap", Desktop::SlowToMap }),
    [](const testing::TestParamInfo<DesktopRow>& row) { return std::string(row.param.name); });

} // namespace program_splash_test
} // namespace

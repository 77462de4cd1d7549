#pragma once
// A window manager (openbox) on the test process's display, for the display tests that need one:
// where windows stand over each other, frames and placement are the window manager's doing.

#include "testsupport/TestSupport.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TqnTest {

// The installed openbox, or empty.
inline QString openboxProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("openbox"));
}

// A window that the window manager has framed: its frame is larger than the window.
inline bool framedByWindowManager(const QWidget& window)
{
    return window.frameGeometry().size() != window.size();
}

// The window manager on this process's display, for as long as the object lives. It ends as a
// window manager ends (on SIGTERM), handing its windows back and taking what it set on the
// display with it; it is told to end as well when the test process dies first, so that the
// display tests after this one never find a manager on their display.
class WindowManager {
public:
    WindowManager(const QString& program, const QString& cacheFolder)
    {
        const std::string path = program.toStdString();
        std::vector<std::string> environment { "XDG_CACHE_HOME=" + cacheFolder.toStdString() };
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
                environment.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string name = path;
        std::string option = "--sm-disable";
        char* argv[] = { name.data(), option.data(), nullptr };
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
            ::execve(path.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    ~WindowManager()
    {
        using namespace std::chrono_literals;
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        if (!TqnTest::waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, 10s)) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool started() const { return m_pid > 0; }

    // Whether it has taken the display: it frames a window. A window mapped before the manager
    // took the display may stay bare, so a probe is shown anew until one comes up framed.
    static bool framesWindows()
    {
        for (int attempt = 0; attempt < 40; ++attempt) {
            QWidget probe;
            probe.resize(200, 100);
            probe.show();
            if (QTest::qWaitFor([&] { return framedByWindowManager(probe); }, 500))
                return true;
        }
        return false;
    }

private:
    pid_t m_pid = -1;
};

} // namespace TqnTest

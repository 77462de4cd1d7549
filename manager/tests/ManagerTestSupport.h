#pragma once
// Child runs of the manager's start-up: the test executable, started with
// "--manager-child MODE [ARGS...]", runs the start-up with the hooks of that mode and writes what
// it saw to the file named by MANAGER_CHILD_OUT, one fact a line.

#include "manager/Startup.h"

#include "kit/MsgBox.h"
#include "kit/ProgramStart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>

#include <cstring>
#include <string>
#include <vector>

namespace ManagerTest {

inline void note(const QString& line)
{
    QFile out(qEnvironmentVariable("MANAGER_CHILD_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Append))
        out.write((line + QLatin1Char('\n')).toUtf8());
}

// -1 when the process is not a child run; else its exit code. Modes: "report" notes what the
// run set up and quits; "exit-from:BUTTON" opens a page with that button, then runs Exit (the
// column is disabled while a page is shown: what ends the program from there calls the slot).
inline int runChildIfAsked(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--manager-child") != 0)
        return -1;
    const std::string mode = argv[2];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Kit::MsgBox::setExecHook([](Kit::MsgBox& box) {
        note(QStringLiteral("box ") + box.windowTitle());
        return int(Kit::MsgBox::Ok);
    });
    Manager::ManagerHooks hooks;
    if (mode == "report") {
        hooks.mainWindowShown = [](Manager::TracelonConfig& window) {
            note(QStringLiteral("window %1x%2").arg(window.width()).arg(window.height()));
            note(QStringLiteral("style ") + QString::fromLatin1(QApplication::style()->metaObject()->className()));
            note(QStringLiteral("version ") + QCoreApplication::applicationVersion());
            note(QStringLiteral("MinRadNominal ")
                + QSettings().value(QStringLiteral("MinRadNominal"), QStringLiteral("unset")).toString());
            // Closed once it is on the screen, after what the start shows then.
            Kit::whenWindowShows(window, [&window] { window.close(); });
        };
    }
    else if (mode.rfind("exit-from:", 0) == 0) {
        const QString button = QString::fromStdString(mode.substr(std::strlen("exit-from:")));
        hooks.mainWindowShown = [button](Manager::TracelonConfig& window) {
            QTimer::singleShot(0, &window, [&window, button] {
                if (auto* page = window.findChild<QPushButton*>(button))
                    page->click();
                note(QStringLiteral("page ") + window.currentPage()->objectName());
                QMetaObject::invokeMethod(&window, "on_exitButton_clicked");
            });
        };
    }
    std::vector<char*> args { argv[0] };
    for (int i = 3; i < argc; ++i)
        args.push_back(argv[i]);
    return Manager::runManager(int(args.size()), args.data(), hooks);
}

} // namespace ManagerTest

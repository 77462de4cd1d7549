// The shell's tests, and the child program they start: with TQN_SHELL_CHILD set, this
// executable runs the workshop's start-up instead of the tests, and tells the parent on
// standard output what happened ("READY <application name>", "RAISED").

#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include "workshop/core/files/Log.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/TracelonHost.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplashScreen>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Standard output to a pipe is block-buffered; without the flush a parent waiting for a line
    // could wait until the child exits.
    std::fflush(stdout);
}

// Turns the TQN_CHILD_ variables into hooks and hands them to runWorkshop. A hook whose variable
// is unset stays as WorkshopHooks initialises it.
int runChild(int argc, char** argv)
{
    Workshop::WorkshopHooks hooks;
    const QByteArray wizard = qgetenv("TQN_CHILD_WIZARD");
    if (wizard == "cancel")
        hooks.runFirstRunWizard = [](QWidget*) { return false; };
    else if (wizard == "accept")
        hooks.runFirstRunWizard = [](QWidget*) { return true; };
    if (qEnvironmentVariableIsSet("TQN_CHILD_LANGUAGE")) {
        hooks.chooseLanguage = [](QWidget*) { return qEnvironmentVariable("TQN_CHILD_LANGUAGE"); };
    }
    if (qgetenv("TQN_CHILD_WELCOME") == "1") {
        // Says where the welcome came: over the window on the screen, and whether the splash
        // was still up; then ends the run.
        hooks.runWelcome = [](QWidget* parent, const QString&) {
            // "none" means no splash object exists; "gone" means one exists but is hidden.
            QString splash = QStringLiteral("none");
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<QSplashScreen*>(widget))
                    splash = widget->isVisible() ? QStringLiteral("up") : QStringLiteral("gone");
            }
            // isExposed asks the window system's side, whereas isVisible is already true after
            // show().
            const bool onScreen = parent && parent->windowHandle() && parent->windowHandle()->isExposed();
            say(QStringLiteral("WELCOME window ")
                + (onScreen ? QStringLiteral("on screen") : QStringLiteral("off screen")) + QStringLiteral(", splash ")
                + splash);
            // The zero timer closes the window from the event loop, after this hook has returned.
            QTimer::singleShot(0, parent->window(), &QWidget::close);
        };
    }
    // Errors go to standard error, which keeps them out of the lines the parent reads from
    // standard output.
    hooks.showError = [](const QString& title, const QString& text) {
        std::fputs(("ERROR " + title + ": " + text + "\n").toUtf8().constData(), stderr);
        std::fflush(stderr);
    };
    hooks.mainWindowShown = [](Workshop::TracelonHost& window) {
        // Connected before READY is printed, so a parent that acts on READY cannot miss the RAISED
        // that follows.
        QObject::connect(&window, &Workshop::TracelonHost::broughtForward, [] { say(QStringLiteral("RAISED")); });
        if (Workshop::logLevel() > 0)
            Workshop::writeLogLine(std::string_view("child started"));
        say(QStringLiteral("ICON ") + QString::number(QApplication::windowIcon().availableSizes().size()));
        say(QStringLiteral("READY ") + QCoreApplication::applicationName());
        // Thrown from a timer, so the exception arises inside the event loop and not in this hook.
        if (qgetenv("TQN_CHILD_THROW") == "1")
            QTimer::singleShot(0, [] { throw std::runtime_error("boom"); });
        if (qgetenv("TQN_CHILD_QUIT") == "1")
            QTimer::singleShot(0, &window, &QWidget::close);
    };
    return Workshop::runWorkshop(argc, argv, hooks);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this comes first, for the
    // child as well. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The child leaves before the temporary home is made and so keeps the directories inherited
    // from its parent.
    if (!qEnvironmentVariableIsEmpty("TQN_SHELL_CHILD"))
        return runChild(argc, argv);

    TqnTest::TempDir home;
    const std::string root = home.path().string();
    // Set before QApplication and the tests, so that paths looked up later fall inside the
    // temporary directory.
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    // Takes the googletest flags out of argv before QApplication sees the rest.
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(Workshop::Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Workshop::Keys::kApplication));
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}

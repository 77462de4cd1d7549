// The program's tests, and the program they start as a child: with TQN_APP_CHILD set, this
// executable runs the workshop program as it is put together, in the home it is given, and says
// on standard output what it shows ("READY", "SHOWN <module> <document path> | <title>",
// "BOX <text>" for each message box, which it then closes).

#include "testsupport/WidgetTestMain.h"

#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplashScreen>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Whether the splash is up, on the screen, and what the screen shows where it stands: its
// picture, or nothing painted yet (one colour).
QString splashState()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QSplashScreen*>(widget) || !widget->isVisible())
            continue;
        if (!widget->windowHandle() || !widget->windowHandle()->isExposed())
            return QStringLiteral("not on screen");
        const QRect area = widget->frameGeometry();
        const QImage shown = widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 5) {
            for (int x = 0; x < shown.width(); x += 5)
                colours.insert(shown.pixel(x, y));
        }
        return colours.size() > 8 ? QStringLiteral("on screen, painted") : QStringLiteral("on screen, blank");
    }
    return QStringLiteral("none");
}

int runProgramChild(int argc, char** argv)
{
    // The first start's questions answered already, and the projects folder the test made.
    QCoreApplication::setOrganizationName(QString::fromLatin1(Workshop::Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Workshop::Keys::kApplication));
    {
        Workshop::HostSettings settings;
        settings.setValue(Workshop::Keys::Shell::kInitLanguage, true);
        settings.setValue(Workshop::Keys::Shell::kInitBasicSettings, true);
    }
    ExplorerModule::setSharedRootFolders({ qEnvironmentVariable("TQN_APP_CHILD_ROOT") });

    Workshop::WorkshopHooks base;
    base.showError
        = [](const QString& title, const QString& text) { say(QStringLiteral("ERROR ") + title + u' ' + text); };
    base.mainWindowShown = [](Workshop::TracelonHost& window) {
        // What the window shows, each time it changes; and every message box, closed once said.
        auto* poll = new QTimer(&window);
        auto last = std::make_shared<QString>();
        QObject::connect(poll, &QTimer::timeout, &window, [&window, last] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                say(QStringLiteral("BOX ") + box->text().replace(u'\n', u' '));
                box->done(QMessageBox::Ok);
                return;
            }
            const int current = window.currentIndex();
            if (current < 0)
                return;
            const Workshop::TracelonHost::ModuleEntry& entry = window.modules()[size_t(current)];
            const auto* files = qobject_cast<const Workshop::FileModuleFrame*>(entry.frame);
            const QString shown = QString::number(int(entry.role)) + u' ' + (files ? files->documentPath() : QString())
                + QStringLiteral(" | ") + window.windowTitle();
            if (shown != *last) {
                *last = shown;
                say(QStringLiteral("SHOWN ") + shown);
            }
        });
        poll->start(20);
        say(QStringLiteral("READY"));
    };
    Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks(std::move(base));
    hooks.createMeasureHost = {};
    hooks.destroyMeasureHost = {};
    hooks.checkForUpdates = {};
    hooks.runWelcome = {};
    if (qgetenv("TQN_APP_CHILD_SPLASH") == "1") {
        // Says, as the explorer begins to read its folder, whether the splash is on the screen.
        hooks.modules = [modules = hooks.modules] {
            std::vector<Workshop::ModuleFactory> factories = modules();
            for (Workshop::ModuleFactory& factory : factories) {
                if (factory.role != Workshop::ModuleRole::Explorer)
                    continue;
                factory.create = [create = factory.create](QWidget* parent) {
                    say(QStringLiteral("EXPLORER splash ") + splashState());
                    return create(parent);
                };
            }
            return factories;
        };
    }
    return Workshop::runWorkshop(argc, argv, hooks);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("TQN_APP_CHILD")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return runProgramChild(argc, argv);
    }
    return TqnTest::runWidgetTests(argc, argv);
}

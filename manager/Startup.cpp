#include "manager/Startup.h"

#include "manager/DefaultSettings.h"
#include "manager/ManagerIdentity.h"
#include "manager/ManagerStyle.h"

#include "base/files/LogFile.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"
#include "kit/ScreenCalib.h"
#include "kit/StartupRules.h"
#include "kit/TracelonApp.h"
#include "kit/WindowPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace Manager {

namespace {

constexpr char kResetArgument[] = "-reset_registry";
constexpr std::size_t kResetArgumentLength = sizeof kResetArgument - 1;

void reportStartFailure(const char* what)
{
    const QString text = QString::fromLocal8Bit(what ? what : "?");
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    (void)Tqn::LogFile::instance().write(QStringLiteral("Manager start failed"), text);
}

} // namespace

bool isResetRun(int argc, const char* const* argv)
{
    if (argc != 2 || !argv[1] || std::strlen(argv[1]) < kResetArgumentLength)
        return false;
    return QString::fromLatin1(argv[1], qsizetype(kResetArgumentLength))
               .compare(QLatin1String(kResetArgument), Qt::CaseInsensitive)
        == 0;
}

int runManager(int argc, char** argv, const ManagerHooks& hooks)
{
    // The connection first and freed last: the window and the encoder reset after the loop use it.
    auto services = std::make_unique<Tqn::Ipc::ServiceProxies>();
    try {
        Tqn::Ipc::buildServiceProxies(*services);
    }
    catch (const std::exception& e) {
        reportStartFailure(e.what());
        return kNoHostExitCode;
    }

    if (Kit::isRegistrationRun(argc, argv)) {
        // The manager offers no length units of its own: its row takes the host's.
        try {
            Tqn::Ipc::registerVersionAndLanguages(QString::fromLatin1(Identity::kRegistrationName),
                QString::fromLatin1(Identity::kVersionNumber), QString::fromLatin1(Identity::kBuildDate),
                QStringLiteral(":/lang"), {});
        }
        catch (const std::exception& e) {
            reportStartFailure(e.what());
        }
        return 0;
    }

    Kit::ScreenCalib::checkPointerCal();
    if (isResetRun(argc, argv)) {
        QSettings settings(settingsOrganisation(), settingsApplication());
        writeDefaultSettings(settings);
        return 0;
    }

    QCoreApplication::setOrganizationName(settingsOrganisation());
    QCoreApplication::setApplicationName(settingsApplication());
    QCoreApplication::setApplicationVersion(Identity::applicationVersion());

    // The application object keeps references to the count and the vector: both outlive it.
    int appArgc = argc;
    std::vector<char*> appArgv(argv, argv + argc);
    appArgv.push_back(nullptr);
    int code = 1;
    {
        Kit::TracelonApplication::TracelonApp app(appArgc, appArgv.data());
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(new ManagerStyle);
        auto* translator = new QTranslator(&app);
        QCoreApplication::installTranslator(translator);
        try {
            (void)Kit::TracelonApplication::installLanguage(*translator, services->settings->getLanguage());
            QCoreApplication::processEvents();
            Tqn::setCurrentUnitIndex(
                Kit::lengthUnitFromAnswer(Tqn::Ipc::requestInt(Tqn::Ipc::wireId(Tqn::Ipc::SettingsMsg::Unit))));
            {
                TracelonConfig window(services.get(), translator, hooks);
                window.show();
                if (hooks.mainWindowShown)
                    hooks.mainWindowShown(window);
                Kit::pictureWindowIfAsked(window);
                code = QCoreApplication::exec();
                (void)services->encoders->resetEncoderState();
            }
        }
        catch (const std::exception& e) {
            // Outside the event loop nothing catches a failed request: it ends the run as one
            // inside a handler does.
            app.m_errorText = Kit::TracelonApplication::TracelonApp::buildErrorText(QString::fromLocal8Bit(e.what()));
            code = 1;
        }
        if (!app.m_errorText.isEmpty()) {
            Kit::MsgBox::customButtons(nullptr, QCoreApplication::translate("TracelonApp", "Tracelon Error"),
                app.m_errorText, QString(), QString(), QString(), 0);
        }
    }
    return code;
}

} // namespace Manager

#include "manager/Startup.h"

#include "manager/DefaultSettings.h"
#include "manager/ManagerIdentity.h"
#include "manager/ManagerStyle.h"

#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/ProgramStart.h"
#include "kit/StartupRules.h"
#include "kit/TracelonApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>

#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace Manager {

namespace {

constexpr char kResetArgument[] = "-reset_registry";
constexpr std::size_t kResetArgumentLength = sizeof kResetArgument - 1;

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
    Kit::DeviceProgram program;
    program.logName = QStringLiteral("Manager");
    program.registration = [&program] {
        // The manager offers no length units of its own: its row takes the host's.
        try {
            Tqn::Ipc::registerVersionAndLanguages(QString::fromLatin1(Identity::kRegistrationName),
                QString::fromLatin1(Identity::kVersionNumber), QString::fromLatin1(Identity::kBuildDate),
                QStringLiteral(":/lang"), {});
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
        }
        return 0;
    };
    program.ownRun = [argc, argv]() -> std::optional<int> {
        if (!isResetRun(argc, argv))
            return std::nullopt;
        QSettings settings(settingsOrganisation(), settingsApplication());
        writeDefaultSettings(settings);
        return 0;
    };
    program.identity = [] {
        QCoreApplication::setOrganizationName(settingsOrganisation());
        QCoreApplication::setApplicationName(settingsApplication());
        QCoreApplication::setApplicationVersion(Identity::applicationVersion());
    };
    program.style = [] { return new ManagerStyle; };
    program.noHost = [](Kit::TracelonApplication::TracelonApp&, const QString& reason) {
        // Nothing tells the language yet: the device host keeps it.
        Kit::MsgBox::customButtons(nullptr, QCoreApplication::translate("ManagerStartup", "No Device Host"),
            QCoreApplication::translate("ManagerStartup",
                "The device manager cannot reach the device host (%1).\nAnother program, such as Tracelon, may be "
                "using the device: close it, then start the device manager again.")
                .arg(reason),
            QCoreApplication::translate("ManagerStartup", "Ok"), QString(), QString(), 0);
    };
    program.run = [&hooks](Kit::TracelonApplication::TracelonApp& app, Tqn::Ipc::ServiceProxies& services,
                      QTranslator& translator) {
        int code = 1;
        try {
            (void)Kit::TracelonApplication::installLanguage(translator, services.settings->getLanguage());
            QCoreApplication::processEvents();
            Tqn::setCurrentUnitIndex(Kit::lengthUnitFromAnswer(Tqn::Ipc::requestInt(Tqn::Ipc::SettingsMsg::Unit)));
            {
                TracelonConfig window(&services, &translator, hooks);
                code = Kit::showAndRun(window, [&] {
                    // A calibration file of the arm that does not read is said at once: the
                    // procedures here are where it is mended, and they run on what stands in. The
                    // box waits for the window on the screen, to stand over it.
                    Kit::whenWindowShows(window,
                        [&window, &services] { (void)Kit::IndexDlg::noticeCalibration(&window, &services, false); });
                    if (hooks.mainWindowShown)
                        hooks.mainWindowShown(window);
                });
                (void)services.encoders->resetEncoderState();
            }
        }
        catch (const std::exception& e) {
            // Outside the event loop nothing catches a failed request: it ends the run as one
            // inside a handler does.
            app.m_errorText = Kit::TracelonApplication::TracelonApp::buildErrorText(QString::fromLocal8Bit(e.what()));
            code = 1;
        }
        // The window is gone before the message.
        if (!app.m_errorText.isEmpty()) {
            Kit::MsgBox::customButtons(nullptr, QCoreApplication::translate("TracelonApp", "Tracelon Error"),
                app.m_errorText, QString(), QString(), QString(), 0);
        }
        return code;
    };
    return Kit::runDeviceProgram(argc, argv, program);
}

} // namespace Manager

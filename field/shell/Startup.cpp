#include "shell/Startup.h"

#include "shell/Guarded.h"
#include "shell/Tracelon8_3D.h"

#include "base/files/LogFile.h"
#include "base/text/DisplayState.h"
#include "base/text/FieldAppKeys.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "core/ProgramConstants.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"
#include "kit/ScreenCalib.h"
#include "kit/TracelonApp.h"
#include "kit/TracelonStyle.h"
#include "kit/WindowPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace FieldShell {

namespace {

constexpr char kAppNameArgument[] = "-appname";

void reportStartFailure(const char* what)
{
    const QString text = QString::fromLocal8Bit(what ? what : "?");
    std::fprintf(stderr, "%s: %s\n", Tqn::FieldAppKeys::kApplication, text.toLocal8Bit().constData());
    (void)Tqn::LogFile::instance().write(QStringLiteral("Tracelon start failed"), text);
}

} // namespace

QString applicationNameFrom(int argc, const char* const* argv)
{
    QString name = QString::fromLatin1(Tqn::FieldAppKeys::kApplication);
    // The last argument cannot name one: it has nothing after it.
    for (int i = 1; i < argc - 1; ++i) {
        if (argv[i] && std::strcmp(argv[i], kAppNameArgument) == 0 && argv[i + 1] && argv[i + 1][0] != '\0')
            name = QString::fromLocal8Bit(argv[i + 1]);
    }
    return name;
}

void applyLengthUnit(int unit, bool euDate, const QString& currency)
{
    Tqn::setCurrentUnitIndex(unit);
    constexpr int kFirstImperialUnit = 3;
    const QString shown = currency.isEmpty() ? QStringLiteral("?") : currency;
    const Tqn::ValueFormatter formatter(
        euDate ? 0 : 1, Tqn::currentUnitIndex() >= kFirstImperialUnit ? 1 : 0, shown.toStdString());
    Tqn::ValueFormatter::setCurrent(formatter);
    Tqn::setDimensionFormatter(formatter);
}

int runField(int argc, char** argv, const FieldHooks& hooks)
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

    if (isRegistrationRun(argc, argv)) {
        // Always under the program's own name, whatever "-appname" says.
        try {
            Tqn::Ipc::registerVersionAndLanguages(QString::fromLatin1(Tqn::FieldAppKeys::kApplication),
                QString::fromLatin1(FieldCore::Program::kVersion), QString::fromLatin1(FieldCore::Program::kRelease));
        }
        catch (const std::exception& e) {
            reportStartFailure(e.what());
            return kNoHostExitCode;
        }
        return 0;
    }

    Kit::ScreenCalib::checkPointerCal();
    const QString applicationName = applicationNameFrom(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(Tqn::FieldAppKeys::kOrganisation));
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setApplicationVersion(FieldCore::Program::versionText());

    // The application object keeps references to the count and the vector: both outlive it.
    int appArgc = argc;
    std::vector<char*> appArgv(argv, argv + argc);
    appArgv.push_back(nullptr);
    int code = 1;
    {
        Kit::TracelonApplication::TracelonApp app(appArgc, appArgv.data());
        QApplication::setQuitOnLastWindowClosed(false);
        // The kit's pictures and translations are linked in as resource objects, registered
        // before main runs.
        QApplication::setStyle(new Kit::TracelonStyle);
        auto* translator = new QTranslator(&app);
        QCoreApplication::installTranslator(translator);
        // Without an answer the program runs in English and in millimetres; the loader says
        // why a language it was given cannot be used.
        QString language;
        int32_t unit = 0;
        try {
            language = services->settings->getLanguage();
        }
        catch (const std::exception& e) {
            reportStartFailure(e.what());
        }
        (void)Kit::TracelonApplication::installLanguage(*translator, language);
        QCoreApplication::processEvents();
        try {
            unit = Tqn::Ipc::requestInt(Tqn::Ipc::wireId(Tqn::Ipc::SettingsMsg::Unit));
        }
        catch (const std::exception& e) {
            reportStartFailure(e.what());
        }
        applyLengthUnit(lengthUnitFromAnswer(unit));

        {
            std::unique_ptr<Tracelon8_3D> window;
            if (guarded([&] { window = std::make_unique<Tracelon8_3D>(services.get(), translator, hooks); })) {
                window->setWindowFlags(window->windowFlags() & ~Qt::WindowMinimizeButtonHint);
                window->show();
                if (hooks.mainWindowShown)
                    hooks.mainWindowShown(*window);
                Kit::pictureWindowIfAsked(*window);
                code = QCoreApplication::exec();
            }
            try {
                (void)services->encoders->resetEncoderState();
            }
            catch (const std::exception& e) {
                reportStartFailure(e.what());
            }
            if (!app.m_errorText.isEmpty()) {
                Kit::MsgBox::critical(nullptr, QCoreApplication::translate("TracelonApp", "Tracelon Error"),
                    app.m_errorText, Kit::MsgBox::Ok);
            }
        }
    }
    return code;
}

} // namespace FieldShell

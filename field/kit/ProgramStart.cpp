#include "kit/ProgramStart.h"

#include "base/files/LogFile.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "kit/ScreenCalib.h"
#include "kit/StartupRules.h"
#include "kit/TracelonApp.h"
#include "kit/WindowPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace Kit {

void DeviceProgram::reportFailure(const char* what) const
{
    const QString text = QString::fromLocal8Bit(what ? what : "?");
    if (stderrName.isEmpty())
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    else
        std::fprintf(stderr, "%s: %s\n", stderrName.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    (void)Tqn::LogFile::instance().write(logName + QStringLiteral(" start failed"), text);
}

int runDeviceProgram(int argc, char** argv, const DeviceProgram& program)
{
    // The connection first and freed last: the window and the encoder reset after the loop use it.
    auto services = std::make_unique<Tqn::Ipc::ServiceProxies>();
    try {
        Tqn::Ipc::buildServiceProxies(*services);
    }
    catch (const std::exception& e) {
        program.reportFailure(e.what());
        // The supervisor's registration pass has no one to tell; a templater who started the
        // program is told on the screen, not only on standard error.
        if (program.noHost && !isRegistrationRun(argc, argv)) {
            program.identity();
            int appArgc = argc;
            std::vector<char*> appArgv(argv, argv + argc);
            appArgv.push_back(nullptr);
            TracelonApplication::TracelonApp app(appArgc, appArgv.data());
            QApplication::setStyle(program.style());
            program.noHost(app, QString::fromLocal8Bit(e.what()));
        }
        return kNoHostExitCode;
    }

    if (isRegistrationRun(argc, argv))
        return program.registration();

    ScreenCalib::checkPointerCal();
    if (program.ownRun) {
        if (const std::optional<int> code = program.ownRun())
            return *code;
    }
    program.identity();

    // The application object keeps references to the count and the vector: both outlive it.
    int appArgc = argc;
    std::vector<char*> appArgv(argv, argv + argc);
    appArgv.push_back(nullptr);
    TracelonApplication::TracelonApp app(appArgc, appArgv.data());
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(program.style());
    auto* translator = new QTranslator(&app);
    QCoreApplication::installTranslator(translator);
    return program.run(app, *services, *translator);
}

int showAndRun(QWidget& window, const std::function<void()>& shown)
{
    window.show();
    if (shown)
        shown();
    pictureWindowIfAsked(window);
    return QCoreApplication::exec();
}

} // namespace Kit

/*
 * Runs the start-up steps in a fixed order: host connection, registration, calibration check, the
 * program's own run, identity, application object, and finally the program's run(). Each earlier
 * step can end the process with its own exit code, except the calibration check and identity,
 * which return nothing that is looked at. The helpers below show the main window and delay work
 * until it is exposed.
 */
#include "kit/ProgramStart.h"

#include "base/files/LogFile.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "kit/ScreenCalib.h"
#include "kit/StartupRules.h"
#include "kit/TracelonApp.h"
#include "kit/WindowPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace Kit {

namespace {

// Waits for the first exposure of a window, then hands the work to the loop once.
class FirstExposure : public QObject {
public:
    FirstExposure(QWidget& window, std::function<void()> then)
        : QObject(&window)
        , m_then(std::move(then))
    {
        QWindow* handle = window.windowHandle();
        // Without a native window, or with one already exposed, there is no exposure to wait for.
        if (!handle || handle->isExposed()) {
            fire();
            return;
        }
        handle->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An expose event is also sent when a window stops being exposed, hence the second check.
        if (event->type() == QEvent::Expose) {
            if (auto* handle = qobject_cast<QWindow*>(watched); handle && handle->isExposed())
                fire();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kLongestWaitMs = 3000;

    void fire()
    {
        // The exposure and the fallback timer can both get here, and deleteLater() leaves the
        // object alive for a while; the flag lets the first one through alone.
        if (m_fired)
            return;
        m_fired = true;
        // The window is the context, not this object, which is about to be deleted. If the window
        // is destroyed first, the work is dropped.
        QTimer::singleShot(0, parent(), m_then);
        deleteLater();
    }

    std::function<void()> m_then;
    bool m_fired = false;
};

} // namespace

void whenWindowShows(QWidget& window, std::function<void()> then)
{
    // Owned by the window as its child, and deletes itself once it has fired.
    new FirstExposure(window, std::move(then));
}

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
        // A registration run ends here too when there is no host, because the connection is tried
        // before the command line is looked at.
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
    // The copied range leaves out the null pointer that conventionally ends argv, so it is added
    // again.
    appArgv.push_back(nullptr);
    TracelonApplication::TracelonApp app(appArgc, appArgv.data());
    // Closing the last window does not end the loop; something has to quit it explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(program.style());
    // Installed while still empty and owned by the application; run() receives it to load a
    // language into.
    auto* translator = new QTranslator(&app);
    QCoreApplication::installTranslator(translator);
    return program.run(app, *services, *translator);
}

int showAndRun(QWidget& window, const std::function<void()>& shown)
{
    window.show();
    if (shown)
        shown();
    // Taken after shown(), so the picture can include what that call changed.
    pictureWindowIfAsked(window);
    return QCoreApplication::exec();
}

} // namespace Kit

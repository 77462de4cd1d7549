#pragma once
// The start-up the device programs share: the connection to the device host (made before anything
// looks at the command line), the registration run that the host's supervisor asks for with
// "-tqncfg", the pointer calibration check, the application object with the program's style and
// an installed translator, and the main window shown over its event loop. What a program decides
// itself (its registration, a run of its own that needs no application, its identity and style,
// its language, unit and window) it hands in through DeviceProgram.

#include <QtCore/QString>

#include <functional>
#include <optional>

class QStyle;
class QTranslator;
class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Kit {

namespace TracelonApplication {
class TracelonApp;
}

// Exit code of a run that found no device host.
inline constexpr int kNoHostExitCode = 2;

struct DeviceProgram {
    // A failed step goes to stderr ("<stderrName>: <text>", the text alone without a name) and
    // to the device log as "<logName> start failed".
    QString logName;
    QString stderrName;
    // The registration run; its exit code.
    std::function<int()> registration;
    // Runs after the pointer calibration check that end the program before any application
    // object exists; no value to go on. May be empty.
    std::function<std::optional<int>()> ownRun;
    // The settings store's identity and the program's version, before the application object.
    std::function<void()> identity;
    // The program's style, which the application takes over.
    std::function<QStyle*()> style;
    // Without a device host, outside a registration run: with an application of the program's
    // identity and style, what the program shows about it (standard error and the log have the
    // reason already). May be empty.
    std::function<void(TracelonApplication::TracelonApp& app, const QString& reason)> noHost;
    // With the application, its style and translator in place: the language, the unit, the
    // window and its loop, and the error text that ended the run; the run's exit code.
    std::function<int(
        TracelonApplication::TracelonApp& app, Tqn::Ipc::ServiceProxies& services, QTranslator& translator)>
        run;

    void reportFailure(const char* what) const;
};

// The whole run; returns the process exit code.
int runDeviceProgram(int argc, char** argv, const DeviceProgram& program);

// The window shown, then shown() (may be empty), a picture taken when asked, and the event loop
// run; the loop's exit code.
int showAndRun(QWidget& window, const std::function<void()>& shown);

// Runs then (in a later turn of the loop) once the shown window is on the screen where the window
// manager put it, so that a box then opened stands over it: at the window's first exposure, which
// a window manager gives a window it has placed. A window that is never exposed (minimised at
// once) still gets it after a few seconds.
void whenWindowShows(QWidget& window, std::function<void()> then);

} // namespace Kit

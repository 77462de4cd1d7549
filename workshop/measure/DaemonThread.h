#pragma once

// The Measure module's holder of the device supervisor and the host end of the message channel.
// The name is kept from the design it follows, but it runs no thread: all of it lives on the GUI
// thread, the supervisor watches its client processes and the channel has its reader thread.
//
// Only the process that holds the host lock of the channel runs a supervisor: a second
// workshop program would otherwise remove the live host's queues. Without one it starts no
// device programs.

#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/MessageQueue.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace Tqn::Enc {
class EncoderLink;
} // namespace Tqn::Enc

namespace Tqn::Host {
class HostLock;
class MessageHandler;
} // namespace Tqn::Host

namespace TracelonModule {

class DaemonThread : public QObject {
    Q_OBJECT
public:
    struct Options {
        Tqn::Host::SupervisorOptions supervisor;
        // The delay of the one scan for client programs after the start; negative: no scan.
        int scanDelayMs = 1000;
        // Where running processes are looked up; tests point it at a tree of their own, since
        // other programs of this user may be called "Tracelon" while they run.
        QString procRoot = QStringLiteral("/proc");
        // Tells the user that a program cannot be located; default: a critical message box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
    };
    // Adds the module's own handlers to the table before the channel opens.
    using RegisterHandlers = std::function<void(Tqn::Ipc::HandlerTable& table)>;

    DaemonThread();
    explicit DaemonThread(Options options);
    ~DaemonThread() override;
    DaemonThread(const DaemonThread&) = delete;
    DaemonThread& operator=(const DaemonThread&) = delete;

    // (Re)creates the supervisor and opens the channel with the device handlers and the
    // module's; false (and no supervisor) when this process does not hold the host lock or the
    // channel cannot be opened.
    bool startSupervisor(const RegisterHandlers& registerHandlers);

    // Starts the list entry of that executable name, choosing the workshop's language for it
    // when none is chosen yet; false when there is no supervisor or entry, a started program
    // still runs, or the program cannot be located (the user is told).
    bool startApp(const QString& execName, QWidget* parent);
    // The kind of the supervisor's current entry; kind 1 only while a "Tracelon" process runs.
    int currentApp() const;
    static bool isFieldApplicationRunning();
    // True when the supervisor's program list has an entry of that executable name.
    bool hasApp(const QString& execName) const;
    // The language names of the field application's entry, in list order.
    QStringList fieldApplicationLanguages() const;
    // The field application's chosen language, empty when none is chosen.
    QString fieldApplicationLanguage() const;
    // Chooses a language of the field application's entry; false when it offers none such.
    bool setFieldApplicationLanguage(const QString& language);

    Tqn::Host::TracelonSupervisor* supervisor() const { return m_supervisor.get(); }
    bool isRunning() const { return m_running; }
    // The channel has a connected client.
    static bool isClientConnected();

    // Stops the running client and the supervisor (the main window closes).
    void stopAll();

public slots:
    void scanApps();
    void clientClosed(int index);

signals:
    void appClosed(int kind);

private:
    void shutdown();

    Options m_options;
    std::unique_ptr<Tqn::Host::HostLock> m_lock;
    std::unique_ptr<Tqn::Enc::EncoderLink> m_link;
    std::unique_ptr<Tqn::Host::MessageHandler> m_handler;
    std::unique_ptr<Tqn::Host::TracelonSupervisor> m_supervisor;
    bool m_channelOpen = false;
    bool m_running = false;
};

} // namespace TracelonModule

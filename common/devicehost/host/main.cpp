// devicehost: the headless device host.
//
//   devicehost [--device PATH | --armsim [--armsim-script FILE] [--armsim-rate HZ]]
//              [--board PATH] [--programs DIR] [--scan] [--start INDEX]
//              [--client PROGRAM [ARGS...]]...
//
// Serves the encoder, power, settings, version and user services on the message channel (names
// from TRACELON_IPC_PREFIX). Each --client is launched in turn the way the supervisor launches
// its programs: both queues drained, waiting for the greeting, the session started, and ended
// when the program ends; the host ends after the last one with its exit code. Without a client
// it launches hostprobe, which prints the arm's points. --armsim starts the simulated arm and
// reads from its terminal.
//
// The supervisor keeps the program list ("TracelonSupervisor.conf" in the device data folder).
// A --client named as a device program ("Tracelon", "TracelonConfig") is run once with "-tqncfg"
// first, unless --scan just ran that file, and then runs as its entry of the list.
// --scan runs the configuration pass over the program folder (the host's own, or --programs);
// --start launches the program of that list entry instead of the --client programs and ends with
// it. --board (or the setting "DeviceHost/BoardDevice") names the extension board's serial device;
// without one the sounds go nowhere.
//
// Network shares are mounted with the host settings' "MountCommand" and "UnmountCommand" (else
// mount.cifs and umount) at "MountPoint"; the device notifier reads /sys and /proc, or the tree
// below the setting "DeviceHost/WatchRoot" (for tests).

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "base/files/LogFile.h"
#include "devicehost/HostLock.h"
#include "devicehost/MessageHandler.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/network/ShareMounter.h"
#include "devicehost/network/ShareProfile.h"
#include "devicehost/notifier/BluetoothList.h"
#include "devicehost/notifier/DeviceWatcher.h"
#include "devicehost/remote/RemoteReceiver.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"

namespace {

int g_signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

struct ClientSpec {
    QString program;
    QStringList arguments;
};

struct Options {
    QString device;
    bool armsim = false;
    QString armsimScript;
    QString armsimRate;
    QString board;
    QString programs;
    bool scan = false;
    int start = -1;
    std::vector<ClientSpec> clients;
};

bool parse(const QStringList& args, Options& o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--device") && i + 1 < args.size()) {
            o.device = args[++i];
        }
        else if (a == QLatin1String("--armsim")) {
            o.armsim = true;
        }
        else if (a == QLatin1String("--armsim-script") && i + 1 < args.size()) {
            o.armsimScript = args[++i];
        }
        else if (a == QLatin1String("--armsim-rate") && i + 1 < args.size()) {
            o.armsimRate = args[++i];
        }
        else if (a == QLatin1String("--board") && i + 1 < args.size()) {
            o.board = args[++i];
        }
        else if (a == QLatin1String("--programs") && i + 1 < args.size()) {
            o.programs = args[++i];
        }
        else if (a == QLatin1String("--scan")) {
            o.scan = true;
        }
        else if (a == QLatin1String("--start") && i + 1 < args.size()) {
            bool ok = false;
            o.start = args[++i].toInt(&ok);
            if (!ok || o.start < 0)
                return false;
        }
        else if (a == QLatin1String("--client") && i + 1 < args.size()) {
            ClientSpec c;
            c.program = args[++i];
            while (i + 1 < args.size() && args[i + 1] != QLatin1String("--client"))
                c.arguments << args[++i];
            o.clients.push_back(c);
        }
        else {
            return false;
        }
    }
    return true;
}

QString besideMe(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
    QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr,
            "usage: devicehost [--device PATH | --armsim [--armsim-script FILE] [--armsim-rate HZ]] "
            "[--board PATH] [--programs DIR] [--scan] [--start INDEX] [--client PROGRAM [ARGS...]]...\n");
        return 2;
    }

    Tqn::Ipc::ChannelOptions channel;
    try {
        channel = Tqn::Ipc::ChannelOptions::fromEnvironment();
    }
    catch (const std::exception& e) {
        std::fprintf(stderr, "devicehost: %s\n", e.what());
        return 2;
    }
    Tqn::Host::HostLock lock(channel.prefix);
    if (!lock.isHeld()) {
        std::fprintf(
            stderr, "devicehost: another device host runs for this user and channel (%s)\n", qPrintable(lock.path()));
        return 3;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(128 + SIGTERM); });

    const Tqn::Host::HostPaths paths = Tqn::Host::defaultHostPaths();
    Tqn::LogFile::instance().open(paths.logFile);
    Tqn::Ipc::setLogSink([](std::string_view text) {
        Tqn::LogFile::instance().write(
            QStringLiteral("Channel"), QString::fromUtf8(text.data(), qsizetype(text.size())));
    });

    QProcess armsim;
    if (options.armsim) {
        QStringList args;
        args << QStringLiteral("--wait-host");
        if (!options.armsimScript.isEmpty())
            args << QStringLiteral("--script") << options.armsimScript;
        if (!options.armsimRate.isEmpty())
            args << QStringLiteral("--rate") << options.armsimRate;
        armsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        armsim.start(besideMe("armsim"), args);
        if (!armsim.waitForStarted(5000) || !armsim.waitForReadyRead(5000)) {
            std::fprintf(stderr, "devicehost: the simulated arm did not start\n");
            return 1;
        }
        options.device = QString::fromLocal8Bit(armsim.readLine()).trimmed();
    }
    if (options.device.isEmpty()) {
        QSettings settings;
        options.device = settings.value(QStringLiteral("DeviceHost/EncoderDevice")).toString();
    }
    if (options.board.isEmpty()) {
        QSettings settings;
        options.board = settings.value(QStringLiteral("DeviceHost/BoardDevice")).toString();
    }
    if (options.clients.empty() && options.start < 0 && !options.scan) {
        ClientSpec probe;
        probe.program = besideMe("hostprobe");
        using Tqn::Ipc::EncoderMsg;
        using Tqn::Ipc::wireId;
        probe.arguments << QStringLiteral("-") << QStringLiteral("req:%1:u8=1").arg(wireId(EncoderMsg::SetConnected))
                        << QStringLiteral("req:%1:u8=1").arg(wireId(EncoderMsg::SetStreaming))
                        << QStringLiteral("req:%1").arg(wireId(EncoderMsg::Reset)) << QStringLiteral("stream:0:0");
        options.clients.push_back(probe);
    }

    Tqn::Enc::EncoderLink link(&Tqn::Host::MessageHandler::postEncoderEvent);
    link.setDevicePath(QFile::encodeName(options.device).toStdString());
    Tqn::Host::MessageHandler handler(link, &app, paths);
    if (const auto report = handler.loadStoredCalibration(); report.state != Tqn::Ipc::CalibrationFileState::Read) {
        const bool missing = Tqn::Ipc::isCalibrationFileMissing(report.reason);
        std::fprintf(stderr, "devicehost: the calibration %s %s%s; %s\n", qPrintable(paths.calibrationFile),
            missing ? "is missing" : "does not read: ", missing ? "" : qPrintable(report.reason),
            report.state == Tqn::Ipc::CalibrationFileState::FactoryInUse ? "the factory calibration measures"
                                                                         : "the built-in defaults stand in");
    }
    Tqn::Host::ArmRemoteReceiver remote(link);
    link.setReadingHook([&handler, &remote](const Tqn::Enc::Frame& frame) {
        handler.onReading(frame);
        remote.onFrame(frame);
    });

    std::unique_ptr<Tqn::Host::BoardPort> port;
    if (options.board.isEmpty())
        port = std::make_unique<Tqn::Host::NullBoardPort>();
    else
        port = std::make_unique<Tqn::Host::SerialBoardPort>(QFile::encodeName(options.board).toStdString());
    Tqn::Host::ExtensionBoardController board(std::move(port));
    Tqn::Host::SoundExtensionBoard sound(board);

    Tqn::Host::SupervisorOptions supervisorOptions;
    supervisorOptions.programFolder = options.programs;
    Tqn::Host::TracelonSupervisor supervisor(supervisorOptions);
    supervisor.setSound(&sound);
    handler.setSound(&sound);
    handler.setRemoteReceiver(&remote);

    Tqn::Host::ShareMounter mounter(Tqn::Host::ShareMounterOptions::fromSettings(), supervisor.profiles().protector(),
        &Tqn::Host::MessageHandler::postMountEvent);
    Tqn::Host::WatchRoots roots;
    {
        QSettings settings;
        const QString root = settings.value(QStringLiteral("DeviceHost/WatchRoot")).toString();
        if (!root.isEmpty()) {
            const QDir r(root);
            roots.sysBlock = r.filePath(QStringLiteral("sys/block"));
            roots.sysBluetooth = r.filePath(QStringLiteral("sys/class/bluetooth"));
            roots.sysNet = r.filePath(QStringLiteral("sys/class/net"));
            roots.mountInfo = r.filePath(QStringLiteral("proc/self/mountinfo"));
            roots.inputDevices = r.filePath(QStringLiteral("proc/bus/input/devices"));
            roots.mediaFolders = { r.filePath(QStringLiteral("media")) };
        }
    }
    Tqn::Host::DeviceNotifier::Sink notifierSink;
    notifierSink.flag = &Tqn::Host::MessageHandler::postDeviceFlag;
    notifierSink.bare = &Tqn::Host::MessageHandler::postDeviceEvent;
    notifierSink.netItf = &Tqn::Host::MessageHandler::postNetItfEvent;
    Tqn::Host::DeviceNotifier notifier(Tqn::Host::DeviceWatcher(roots), notifierSink);
    notifier.start();
    Tqn::Host::BluetoothList bluetooth;
    handler.setShareMounter(&mounter);
    handler.setDeviceNotifier(&notifier);
    handler.setBluetoothList(&bluetooth);

    Tqn::Ipc::HandlerTable table;
    handler.registerHandlers(supervisor, table);
    Tqn::Ipc::MessageQueue::Impl* endpoint = nullptr;
    try {
        endpoint = Tqn::Ipc::MessageQueue::startHost(std::move(table), channel);
    }
    catch (const std::exception& e) {
        std::fprintf(stderr, "devicehost: %s\n", e.what());
        return 1;
    }

    std::size_t next = 0;
    int exitCode = 0;
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    std::function<void()> launchNext = [&] {
        if (next >= options.clients.size()) {
            QCoreApplication::exit(exitCode);
            return;
        }
        const ClientSpec& spec = options.clients[next++];
        // A device program started this way (a development run) reads and sets its own entry
        // of the program list, as it does when the device starts it from the list.
        const bool configurationRun = spec.arguments.contains(QLatin1String(Tqn::Host::kConfigArgument));
        supervisor.setHostedClientEntry(configurationRun ? -1 : supervisor.registerHostedClient(spec.program));
        endpoint->beginSession();
        client.start(spec.program, spec.arguments);
        if (!client.waitForStarted(5000) || !endpoint->acceptClient()) {
            Tqn::LogFile::instance().write(QStringLiteral("Client not connected"), spec.program);
            client.kill();
            client.waitForFinished(5000);
            endpoint->endSession();
            supervisor.setHostedClientEntry(-1);
            exitCode = 4;
            QMetaObject::invokeMethod(&app, launchNext, Qt::QueuedConnection);
        }
    };
    QObject::connect(&client, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
        endpoint->endSession();
        supervisor.setHostedClientEntry(-1);
        link.setStreaming(false);
        exitCode = status == QProcess::NormalExit ? code : 5;
        QMetaObject::invokeMethod(&app, launchNext, Qt::QueuedConnection);
    });
    if (options.scan)
        supervisor.scanForClientPrograms();
    if (options.start >= 0) {
        // One program of the list, and the host ends with it.
        QObject::connect(
            &supervisor, &Tqn::Host::TracelonSupervisor::clientClosed, &app, [](int) { QCoreApplication::exit(0); });
        if (supervisor.startClient(options.start) != 0) {
            std::fprintf(stderr, "devicehost: no program for entry %d\n", options.start);
            exitCode = 6;
            QMetaObject::invokeMethod(
                &app, [&] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
        }
    }
    else {
        QMetaObject::invokeMethod(&app, launchNext, Qt::QueuedConnection);
    }

    const int result = QCoreApplication::exec();

    // Handlers waiting for this thread are released before the reader is joined.
    handler.release();
    supervisor.stopSupervisor();
    sound.stopContinuous();
    board.flush(std::chrono::milliseconds(1000));
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished(5000);
    }
    Tqn::Ipc::MessageQueue::shutdown();
    link.close();
    if (armsim.state() != QProcess::NotRunning) {
        armsim.terminate();
        if (!armsim.waitForFinished(3000))
            armsim.kill();
    }
    return result;
}

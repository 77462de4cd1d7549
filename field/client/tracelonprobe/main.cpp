// tracelonprobe: a console client of the device host on the service proxies.
//
//   tracelonprobe [COMMAND...]
//
// Connects like a device program (names from TRACELON_IPC_PREFIX), prints every event of the
// proxies as one line ("633 X Y Z", "907 MODE PERCENT VOLTS", ...) and runs the commands in order:
//   ID[:ARG]        a request through its proxy; "ID RESULT..." or "err ID TEXT"
//   post:ID[:ARG]   a post; ARG is sent as one byte (0-255) or, above, as an int32
//   stream:N:MS     prints events until N points arrived (0: no count) or MS passed (0: no limit)
//   wait:MS         prints events for MS milliseconds
//   buttons:N:MS    prints events until N remote-control buttons arrived or MS passed
//   event:ID:MS[:N] prints events until one more event ID arrived (with N: until N of them
//                   arrived since the start) or MS passed (the device notifier's, the share's and
//                   the remote control's events and the host's window activations, 714, are counted)
//   mount:NAME:HOST:SHARE:LOGIN:PASSWD[:SUBDIR]  mounts a share with that profile (304)
//   profiles:NAME:HOST:SHARE:LOGIN:PASSWD[:SUBDIR]  stores a list of that one profile (802)
//   801             prints the count of the stored profiles, then "profile NAME PASSWD" for each
//                   (the password as the host answers it: protected)
//   -tqncfg[:L,...] the registration run of a program started with that option; the languages
//                   after the colon are registered beside "English"
//   lang:E:NAME     chooses the language NAME for program entry E (setProgramLanguage)
//   unit:E:U        chooses the length unit U for program entry E (setProgramUnit)
//   handover        705, waits for 723 and 722, sends the measurement back (719), asks to save it
//                   under its name (720) and waits for 721
//   ready           705, waits for 723 and 722
//   setm            sends the measurement of 722 (none: no bytes) back (719); "719 ANSWER"
//   save:NAME[:1]   asks to save under NAME (720; 1: may overwrite) and waits for 721
//   open:NAME       asks to open NAME in Draw (718)
//   move:X:Y        reports the window at X, Y (715)
// Without a command it switches the encoders and the stream on and prints events until it is
// stopped. Exit code 0; 1 when a request failed; 3 when the host did not answer the greeting.

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

#include "client/ServiceProxies.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/config/AppNetProfile.h"

namespace {

using Tqn::Ipc::EncoderMsg;
using Tqn::Ipc::HandOverMsg;
using Tqn::Ipc::NetProfilesMsg;
using Tqn::Ipc::ServiceProxies;
using Tqn::Ipc::ShareMountMsg;

constexpr const char* kProgramName = "tracelonprobe";
constexpr const char* kVersionText = "8.3";
constexpr const char* kReleaseText = "(2026-12-17)";
constexpr int kHandOverWaitMs = 30000;

void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

QString flag(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The number of a message, as the lines print it.
template <Tqn::Ipc::MessageIdEnum E> QString idText(E id)
{
    return QString::number(Tqn::Ipc::wireId(id));
}

// Counts the points of the stream, so that a command can wait for them.
struct Counters {
    uint64_t points = 0;
    uint64_t buttons = 0;
    std::map<int, uint64_t> events; // by id, of the events that commands wait for
    bool settings = false;
    bool measurement = false;
    bool saveResponse = false;
    QString projectName;
    QString fileName;
    QByteArray contents;
};

void printEvents(ServiceProxies& p, QObject* context, Counters& c)
{
    using namespace Tqn::Ipc;
    QObject::connect(p.encoders.get(), &Encoders::streamPt, context, [&c](double x, double y, double z) {
        ++c.points;
        printLine(idText(EncoderMsg::PointEvent) + QStringLiteral(" %1 %2 %3").arg(number(x), number(y), number(z)));
    });
    QObject::connect(p.encoders.get(), &Encoders::connectionState, context,
        [](uchar s) { printLine(idText(EncoderMsg::LaserStateEvent) + QStringLiteral(" %1").arg(s)); });
    QObject::connect(p.encoders.get(), &Encoders::indexChanged, context, [](bool a, bool e) {
        printLine(idText(EncoderMsg::IndexedEvent) + QStringLiteral(" %1 %2").arg(flag(a), flag(e)));
    });
    QObject::connect(p.encoders.get(), &Encoders::encLimitAlarm, context,
        [](bool on) { printLine(idText(EncoderMsg::LimitAlarmEvent) + QStringLiteral(" %1").arg(flag(on))); });
    QObject::connect(p.encoders.get(), &Encoders::msgBattery, context,
        [](unsigned short v) { printLine(idText(EncoderMsg::BatteryEvent) + QStringLiteral(" %1").arg(v)); });
    QObject::connect(p.encoders.get(), &Encoders::tempUpdate, context,
        [](double t) { printLine(idText(EncoderMsg::TemperatureEvent) + QStringLiteral(" %1").arg(number(t))); });
    QObject::connect(p.encoders.get(), &Encoders::accelChanged, context,
        [](uchar s) { printLine(idText(EncoderMsg::AccelStateEvent) + QStringLiteral(" %1").arg(s)); });
    QObject::connect(p.encoders.get(), &Encoders::motionDetected, context,
        [](uchar t, int i) { printLine(idText(EncoderMsg::MotionEvent) + QStringLiteral(" %1 %2").arg(t).arg(i)); });
    QObject::connect(p.power.get(), &Power::batChanged, context, [](ushort m, ushort pc, ushort v) {
        printLine(idText(PowerMsg::BatteryEvent) + QStringLiteral(" %1 %2 %3").arg(m).arg(pc).arg(v));
    });
    QObject::connect(p.temperature.get(), &Temperature::tempUpdate, context,
        [](double t) { printLine(idText(TemperatureMsg::TemperatureEvent) + QStringLiteral(" %1").arg(number(t))); });
    QObject::connect(p.cifsMount.get(), &CifsMount::mntEvent, context, [&c](QString n, uchar st, uchar err, int lx) {
        ++c.events[wireId(ShareMountMsg::MountEvent)];
        printLine(idText(ShareMountMsg::MountEvent) + QStringLiteral(" %1 %2 %3 %4").arg(n).arg(st).arg(err).arg(lx));
    });
    QObject::connect(
        p.devNotifier.get(), &DevNotifier::netItfEvent, context, [&c](int i, uchar t, uchar s, uchar e, int up) {
            ++c.events[wireId(NotifierMsg::NetItfEvent)];
            printLine(idText(NotifierMsg::NetItfEvent)
                + QStringLiteral(" %1 %2 %3 %4 %5").arg(i).arg(t).arg(s).arg(e).arg(up));
        });
    const auto flagEvent = [&](void (DevNotifier::*signal)(bool), NotifierMsg id) {
        QObject::connect(p.devNotifier.get(), signal, context, [&c, id](bool on) {
            ++c.events[wireId(id)];
            printLine(idText(id) + QStringLiteral(" %1").arg(flag(on)));
        });
    };
    flagEvent(&DevNotifier::mouseEvent, NotifierMsg::MouseEvent);
    flagEvent(&DevNotifier::usbBlueToothEvent, NotifierMsg::UsbBluetoothEvent);
    flagEvent(&DevNotifier::usbDiskEvent, NotifierMsg::UsbDiskEvent);
    flagEvent(&DevNotifier::usbZigBeeSpSysRemoteEvent, NotifierMsg::ZigBeeEvent);
    QObject::connect(p.devNotifier.get(), &DevNotifier::usbMountFailed, context, [&c] {
        ++c.events[wireId(NotifierMsg::UsbMountFailedEvent)];
        printLine(idText(NotifierMsg::UsbMountFailedEvent));
    });
    QObject::connect(p.devNotifier.get(), &DevNotifier::usbMounting, context, [&c] {
        ++c.events[wireId(NotifierMsg::UsbMountingEvent)];
        printLine(idText(NotifierMsg::UsbMountingEvent));
    });
    QObject::connect(p.remoteControl.get(), &RemoteControl::butAction, context, [&c](int b, bool l) {
        ++c.buttons;
        ++c.events[wireId(RemoteControlMsg::ButtonEvent)];
        printLine(idText(RemoteControlMsg::ButtonEvent) + QStringLiteral(" %1 %2").arg(b).arg(flag(l)));
    });
    QObject::connect(p.remoteControl.get(), &RemoteControl::progLedChanged, context, [&c](bool on) {
        ++c.events[wireId(RemoteControlMsg::ProgramLedEvent)];
        printLine(idText(RemoteControlMsg::ProgramLedEvent) + QStringLiteral(" %1").arg(flag(on)));
    });
    QObject::connect(p.remoteControl.get(), &RemoteControl::zigBeeSpSysPaired, context, [&c](QString remote) {
        ++c.events[wireId(RemoteControlMsg::PairedEvent)];
        printLine(idText(RemoteControlMsg::PairedEvent) + QStringLiteral(" %1").arg(remote));
    });
    QObject::connect(p.host.get(), &Host::loadSettings, context,
        [&c](int unit, int currency, bool eu, int color, int fontSize, int lengthDecimals, int angleDecimals,
            bool canSave, QByteArray icon, QByteArray info, QString library, QByteArray filter) {
            c.settings = true;
            printLine(idText(HandOverMsg::LoadSettings)
                + QStringLiteral(" %1 %2 %3 %4 %5 %6 %7 %8 %9")
                      .arg(unit)
                      .arg(currency)
                      .arg(flag(eu))
                      .arg(color)
                      .arg(fontSize)
                      .arg(lengthDecimals)
                      .arg(angleDecimals)
                      .arg(flag(canSave))
                      .arg(library)
                + QStringLiteral(" %1 %2 %3").arg(icon.size()).arg(info.size()).arg(filter.size()));
        });
    QObject::connect(p.host.get(), &Host::loadMeasurement, context,
        [&c](QString project, QString file, QByteArray contents, QByteArray info) {
            c.measurement = true;
            c.projectName = project;
            c.fileName = file;
            c.contents = contents;
            printLine(idText(HandOverMsg::LoadMeasurement)
                + QStringLiteral(" %1 %2 %3 %4").arg(project, file).arg(contents.size()).arg(info.size()));
        });
    QObject::connect(p.host.get(), &Host::activateWindow, context, [&c] {
        ++c.events[wireId(HandOverMsg::ActivateWindow)];
        printLine(idText(HandOverMsg::ActivateWindow));
    });
    QObject::connect(p.host.get(), &Host::saveMeasurementResponse, context, [&c](bool exists, QString error) {
        c.saveResponse = true;
        printLine(idText(HandOverMsg::SaveResponse) + QStringLiteral(" %1 %2").arg(flag(exists), error));
    });
}

// Runs the event loop until done() holds or the time is up (0: no limit); true when done.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (ms > 0)
        limit.start(ms);
    if (!done())
        loop.exec();
    return done();
}

int32_t toInt(const QString& text, bool* ok)
{
    return int32_t(text.toLong(ok));
}

// One request through its proxy; the result as the text after the id.
QString runRequest(ServiceProxies& p, uint16_t id, const QString& arg, bool hasArg)
{
    using namespace Tqn::Ipc;
    bool ok = true;
    const int32_t value = hasArg ? toInt(arg, &ok) : 0;
    if (!ok)
        throw std::invalid_argument("bad argument");
    switch (id) {
    case wireId(EncoderMsg::IsConnected):
        return flag(requestBool(EncoderMsg::IsConnected));
    case wireId(EncoderMsg::SetConnected):
        return flag(p.encoders->setConnected(value != 0));
    case wireId(EncoderMsg::ClearFlags):
        return flag(p.encoders->clearDeviceFlags());
    case wireId(EncoderMsg::SelectPen):
        return flag(p.encoders->setPointerSelection(value));
    case wireId(EncoderMsg::SetStreaming):
        return flag(requestBoolWithByte(EncoderMsg::SetStreaming, uint8_t(value)));
    case wireId(EncoderMsg::CurrentPoint): {
        const CurrentPoint c = p.encoders->getCurrentPoint();
        return QStringLiteral("%1 %2 %3 %4").arg(flag(c.valid), number(c.x), number(c.y), number(c.z));
    }
    case wireId(EncoderMsg::RawGravity): {
        double v[6] {};
        const int32_t r = p.encoders->getRawReading(v[0], v[1], v[2], v[3], v[4], v[5]);
        QString text = QString::number(r);
        for (double d : v)
            text += QLatin1Char(' ') + number(d);
        return text;
    }
    case wireId(EncoderMsg::HeadState):
        return QString::number(p.encoders->headConnectionState());
    case wireId(EncoderMsg::Calibration):
        return p.encoders->calibrationName();
    case wireId(EncoderMsg::MotionSensitivity): {
        int32_t hit = 0, plane = 0;
        p.encoders->getMotionSensitivity(hit, plane);
        return QStringLiteral("%1 %2").arg(hit).arg(plane);
    }
    case wireId(EncoderMsg::SetMotionSensitivity):
        return flag(requestBoolWithTwoInts(EncoderMsg::SetMotionSensitivity, value, value));
    case wireId(PowerMsg::BatteryFull):
        return QString::number(p.power->getBatFull());
    case wireId(PowerMsg::BatteryShutdown):
        return QString::number(p.power->getBatShutdown());
    case wireId(PowerMsg::BatteryWarn):
        return QString::number(p.power->getBatWarn());
    case wireId(PowerMsg::SetBatteryFull):
        return flag(p.power->setBatFull(ushort(value)));
    case wireId(PowerMsg::SetBatteryShutdown):
        return flag(p.power->setBatShutdown(ushort(value)));
    case wireId(PowerMsg::SetBatteryWarn):
        return flag(p.power->setBatWarn(ushort(value)));
    case wireId(SettingsMsg::EuDateFormat):
        return flag(p.settings->getEuDateFormat());
    case wireId(SettingsMsg::FlashScreen):
        return flag(p.settings->getFlashScreen());
    case wireId(SettingsMsg::Language):
        return p.settings->getLanguage();
    case wireId(SettingsMsg::ProjectDir):
        return p.settings->getProjectDir();
    case wireId(SettingsMsg::ScreenFlipped):
        return flag(p.settings->getScreenFlipped());
    case wireId(SettingsMsg::SettingsDir):
        return p.settings->getSettingsDir();
    case wireId(SettingsMsg::TemperatureUnit):
        return QString::number(p.settings->getTemperatureUnit());
    case wireId(SettingsMsg::Unit):
        return QString::number(p.settings->getUnit());
    case wireId(SettingsMsg::VncSupport):
        return flag(p.settings->getVncSupport());
    case wireId(SettingsMsg::SetEuDateFormat):
        return flag(p.settings->setEuDateFormat(value != 0));
    case wireId(SettingsMsg::SetFlashScreen):
        return flag(p.settings->setFlashScreen(value != 0));
    case wireId(SettingsMsg::SetScreenFlipped):
        return flag(p.settings->setScreenFlipped(value != 0));
    case wireId(SettingsMsg::SetTemperatureUnit):
        return flag(p.settings->setTemperatureUnit(value));
    case wireId(SettingsMsg::SetVncSupport):
        return flag(p.settings->setVncSupport(value != 0));
    case wireId(SettingsMsg::LogFilePath):
        return p.settings->getLogFilePath();
    case wireId(VersionMsg::ProgramVersion): {
        QString version, release;
        const bool r = p.version->programVersion(version, release);
        return QStringLiteral("%1 %2 %3").arg(flag(r), version, release);
    }
    case wireId(UserMsg::Login):
        return flag(p.user->login());
    case wireId(UserMsg::Logout):
        return flag(p.user->logout());
    case wireId(UserMsg::IsLoggedIn):
        return flag(p.user->isLoggedIn());
    case wireId(SoundMsg::SetVolume):
        return flag(p.sound->setVolume(value));
    case wireId(SoundMsg::Volume):
        return QString::number(p.sound->getVolume());
    case wireId(ProgramListMsg::OwnEntry):
        return QString::number(requestInt(ProgramListMsg::OwnEntry));
    case wireId(ProgramListMsg::ManagerEntry):
        return QString::number(requestInt(ProgramListMsg::ManagerEntry));
    case wireId(ProgramListMsg::ConfigList): {
        const TqnSD::AppConfigList* list = getAppConfigList(p.appConfigList);
        return list ? QString::number(list->count()) : QStringLiteral("none");
    }
    case wireId(NotifierMsg::UsbDiskFolder): {
        QString folder;
        const bool mounted = p.devNotifier->isUsbDiskMounted(folder);
        return QStringLiteral("%1 %2").arg(flag(mounted), folder);
    }
    case wireId(ShareMountMsg::MountFolder): {
        QString folder;
        const bool mounted = p.cifsMount->isMounted(folder);
        return QStringLiteral("%1 %2").arg(flag(mounted), folder);
    }
    case wireId(NetProfilesMsg::Profiles): {
        const std::unique_ptr<TqnSD::AppNetProfileList> list = getNetProfiles();
        if (!list)
            return QStringLiteral("none");
        QString text = QString::number(list->count());
        for (int32_t i = 0; i < list->count(); ++i) {
            const auto* cifs = dynamic_cast<const TqnSD::AppNetProfileCifs*>(&list->get(i));
            if (cifs)
                text += QStringLiteral("\nprofile %1 %2")
                            .arg(QString::fromUtf16(cifs->name()),
                                cifs->passwd() ? QString::fromUtf16(cifs->passwd()) : QString());
        }
        return text;
    }
    default:
        break;
    }
    // Any other id: the answer's payload as it came. The number typed goes to the channel as it
    // is, registered or not, so that a host's answer to an unknown id can be tried too.
    PayloadWriter payload;
    if (hasArg)
        payload.writeI32(value);
    return hex(Tqn::Ipc::requestPayload(id, payload.take()));
}

int g_signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    // Launched by the host: it does not outlive it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QStringList commands = app.arguments().mid(1);

    // The proxies and the connection first; the bundle outlives everything that uses it.
    ServiceProxies proxies;
    try {
        Tqn::Ipc::buildServiceProxies(proxies);
    }
    catch (const std::exception& e) {
        printLine(QStringLiteral("connect failed %1").arg(QString::fromUtf8(e.what())));
        return 3;
    }

    // A terminating signal ends the event loop, so that the bundle tears the connection down.
    if (::pipe(g_signalPipe) == 0) {
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }
    QSocketNotifier stopper(g_signalPipe[0], QSocketNotifier::Read);
    bool stopped = false;
    QObject::connect(&stopper, &QSocketNotifier::activated, &app, [&stopped] { stopped = true; });

    Counters counters;
    printEvents(proxies, &app, counters);

    if (commands.isEmpty())
        commands << idText(EncoderMsg::SetConnected) + QStringLiteral(":1")
                 << idText(EncoderMsg::SetStreaming) + QStringLiteral(":1") << idText(EncoderMsg::Reset)
                 << QStringLiteral("stream:0:0");

    int status = 0;
    for (const QString& command : commands) {
        if (stopped)
            break;
        const QStringList parts = command.split(QLatin1Char(':'));
        try {
            if (parts[0] == QLatin1String("-tqncfg")) {
                const QStringList further
                    = parts.size() > 1 ? parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
                const bool ok
                    = Tqn::Ipc::registerVersionAndLanguages(proxies.appConfigList, QString::fromLatin1(kProgramName),
                        QString::fromLatin1(kVersionText), QString::fromLatin1(kReleaseText), further);
                printLine(QStringLiteral("tqncfg %1").arg(flag(ok)));
            }
            else if (parts[0] == QLatin1String("lang") && parts.size() == 3) {
                const bool ok = Tqn::Ipc::setProgramLanguage(proxies.appConfigList, parts[1].toInt(), parts[2]);
                printLine(QStringLiteral("lang %1").arg(flag(ok)));
            }
            else if (parts[0] == QLatin1String("unit") && parts.size() == 3) {
                // The list on the host changes: the cached one is dropped first.
                proxies.appConfigList.reset();
                const bool ok = Tqn::Ipc::setProgramUnit(parts[1].toInt(), uint8_t(parts[2].toUInt()));
                printLine(QStringLiteral("unit %1").arg(flag(ok)));
            }
            else if (command == QLatin1String("handover")) {
                proxies.host->setTracelonReady();
                const bool received
                    = waitFor([&] { return stopped || (counters.settings && counters.measurement); }, kHandOverWaitMs);
                if (!received || stopped) {
                    printLine(QStringLiteral("handover timeout"));
                    status = 1;
                    break;
                }
                proxies.host->setMeasurement(counters.contents);
                proxies.host->saveMeasurement(counters.fileName, false);
                if (!waitFor([&] { return stopped || counters.saveResponse; }, kHandOverWaitMs) || stopped) {
                    printLine(QStringLiteral("handover timeout"));
                    status = 1;
                    break;
                }
                printLine(QStringLiteral("handover done"));
            }
            else if (command == QLatin1String("ready")) {
                proxies.host->setTracelonReady();
                if (!waitFor([&] { return stopped || (counters.settings && counters.measurement); }, kHandOverWaitMs)
                    || stopped) {
                    printLine(QStringLiteral("ready timeout"));
                    status = 1;
                    break;
                }
            }
            else if (command == QLatin1String("setm")) {
                printLine(idText(HandOverMsg::SetMeasurement)
                    + QStringLiteral(" %1").arg(
                        flag(Tqn::Ipc::requestWithByteArray(HandOverMsg::SetMeasurement, counters.contents))));
            }
            else if (parts[0] == QLatin1String("save") && (parts.size() == 2 || parts.size() == 3)) {
                counters.saveResponse = false;
                proxies.host->saveMeasurement(parts[1], parts.value(2) == QLatin1String("1"));
                if (!waitFor([&] { return stopped || counters.saveResponse; }, kHandOverWaitMs) || stopped)
                    printLine(QStringLiteral("save timeout"));
            }
            else if (parts[0] == QLatin1String("open") && parts.size() == 2) {
                proxies.host->openInHost(parts[1]);
            }
            else if (parts[0] == QLatin1String("move") && parts.size() == 3) {
                proxies.host->windowMoved(QPoint(parts[1].toInt(), parts[2].toInt()));
            }
            else if (parts[0] == QLatin1String("buttons") && parts.size() == 3) {
                const uint64_t want = parts[1].toULongLong();
                const uint64_t base = counters.buttons;
                waitFor([&] { return stopped || counters.buttons - base >= want; }, parts[2].toInt());
                printLine(QStringLiteral("buttons %1").arg(counters.buttons - base));
            }
            else if ((parts[0] == QLatin1String("mount") || parts[0] == QLatin1String("profiles"))
                && (parts.size() == 6 || parts.size() == 7)) {
                TqnSD::AppNetProfileCifs profile;
                const std::u16string name = parts[1].toStdU16String(), host = parts[2].toStdU16String(),
                                     share = parts[3].toStdU16String(), login = parts[4].toStdU16String(),
                                     passwd = parts[5].toStdU16String(), subDir = parts.value(6).toStdU16String();
                profile.setName(name.c_str());
                profile.setHost(host.c_str());
                profile.setShare(share.c_str());
                profile.setLogin(login.c_str());
                profile.setPasswd(passwd.c_str());
                if (!subDir.empty())
                    profile.setSubDir(subDir.c_str());
                bool ok = false;
                if (parts[0] == QLatin1String("mount")) {
                    ok = proxies.cifsMount->startMountProfile(profile);
                    printLine(idText(ShareMountMsg::Mount) + QStringLiteral(" %1").arg(flag(ok)));
                }
                else {
                    TqnSD::AppNetProfileList list;
                    list.add(profile);
                    ok = Tqn::Ipc::setNetProfiles(list);
                    printLine(idText(NetProfilesMsg::SetProfiles) + QStringLiteral(" %1").arg(flag(ok)));
                }
            }
            else if (parts[0] == QLatin1String("event") && (parts.size() == 3 || parts.size() == 4)) {
                const int id = parts[1].toInt();
                const uint64_t want = parts.size() == 4 ? parts[3].toULongLong() : counters.events[id] + 1;
                const bool arrived = waitFor([&] { return stopped || counters.events[id] >= want; }, parts[2].toInt());
                printLine(QStringLiteral("event %1 %2").arg(id).arg(flag(arrived && !stopped)));
            }
            else if (parts[0] == QLatin1String("stream") || parts[0] == QLatin1String("wait")) {
                const bool stream = parts[0] == QLatin1String("stream");
                const uint64_t want = stream && parts.size() > 1 ? parts[1].toULongLong() : 0;
                const int ms = parts.value(stream ? 2 : 1).toInt();
                const uint64_t base = counters.points;
                waitFor([&] { return stopped || (want > 0 && counters.points - base >= want); },
                    (!stream || want > 0 || ms > 0) ? ms : 0);
                if (stream)
                    printLine(QStringLiteral("stream %1").arg(counters.points - base));
            }
            else if (parts[0] == QLatin1String("post") && parts.size() >= 2) {
                const auto id = uint16_t(parts[1].toUInt());
                QByteArray payload;
                if (parts.size() >= 3 && parts[2].toInt() >= 0 && parts[2].toInt() <= 255)
                    payload = Tqn::Ipc::encodeValues(uint8_t(parts[2].toInt()));
                else if (parts.size() >= 3)
                    payload = Tqn::Ipc::encodeValues(int32_t(parts[2].toInt()));
                // As a request, the number goes to the channel as typed, registered or not.
                const bool sent = Tqn::Ipc::postWire(id, payload);
                printLine(QStringLiteral("post %1 %2").arg(id).arg(flag(sent)));
            }
            else {
                bool ok = false;
                const uint id = parts[0].toUInt(&ok);
                if (!ok || id == 0 || id > 0xFFFF || parts.size() > 2) {
                    printLine(QStringLiteral("bad %1").arg(command));
                    status = 2;
                    continue;
                }
                printLine(QStringLiteral("%1 %2").arg(id).arg(
                    runRequest(proxies, uint16_t(id), parts.value(1), parts.size() == 2)));
            }
        }
        catch (const std::exception& e) {
            printLine(QStringLiteral("err %1 %2").arg(parts[0], QString::fromUtf8(e.what())));
            status = 1;
        }
    }
    // Events queued meanwhile are printed before the end.
    QCoreApplication::processEvents();
    printLine(QStringLiteral("done"));
    return status;
}

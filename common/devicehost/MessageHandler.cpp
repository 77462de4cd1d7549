/*
 * Answers the messages that other programs send to the device host and posts the host's own events
 * to them. Registration fills a table from message id to a lambda: add() wraps a body that owes
 * the sender an answer, addPost() one that does not. An answering lambda opens the payload, runs
 * its body where the message was read or through onGuiThread(), and sends the body's result or a
 * fixed failure answer. Arm state comes from the encoder link, stored values from QSettings and
 * the calibration files. The lambdas keep this, so the object has to outlive the table's use.
 */
#include "devicehost/MessageHandler.h"

#include <QtCore/QFile>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include <algorithm>
#include <string>

#include "base/files/FileHelpers.h"
#include "base/files/LogFile.h"
#include "devicehost/DeviceDataFolder.h"
#include "devicehost/HostConstants.h"
#include "devicehost/config/AppNetProfile.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/network/ShareMounter.h"
#include "devicehost/network/ShareProfile.h"
#include "devicehost/notifier/BluetoothList.h"
#include "devicehost/notifier/DeviceWatcher.h"
#include "devicehost/remote/RemoteReceiver.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace Tqn::Host {

namespace {

using Ipc::BluetoothMsg;
using Ipc::EncoderMsg;
using Ipc::NetProfilesMsg;
using Ipc::NotifierMsg;
using Ipc::PowerMsg;
using Ipc::ProgramListMsg;
using Ipc::RemoteControlMsg;
using Ipc::SettingsMsg;
using Ipc::ShareMountMsg;
using Ipc::SoundMsg;
using Ipc::TemperatureMsg;
using Ipc::UserMsg;
using Ipc::VersionMsg;
using Ipc::wireId;

// These small helpers build the failure answers as well as the real ones, so that a peer decodes
// both in the same way.
QByteArray boolPayload(bool v)
{
    return Ipc::PayloadWriter().writeBool(v).take();
}

QByteArray i32Payload(int32_t v)
{
    return Ipc::PayloadWriter().writeI32(v).take();
}

QByteArray stringPayload(const QString& s)
{
    return Ipc::PayloadWriter().writeString(s).take();
}

// Settings of the host: its own group, "SettingsDir" at the top level.
QVariant hostValue(const char* key, const QVariant& fallback)
{
    // A QSettings object of its own for each call: handlers run on the reading thread and on the
    // GUI thread, and one object must not be shared between threads, while separate objects may be
    // used side by side.
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    return settings.value(QLatin1String(key), fallback);
}

bool setHostValue(const char* key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QLatin1String(key), value);
    settings.endGroup();
    // setValue() alone only changes the copy in memory. Syncing here makes status() tell whether
    // the value reached the storage, and that is what the peer gets as its answer.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// A calibration from a peer's bytes: bounded before it is read. error, when given, gets why not.
std::shared_ptr<TqnSD::MsrCalib> calibrationFrom(const QByteArray& bytes, QString* error = nullptr)
{
    // The size is tested before any parsing, so a peer cannot make the host parse a block beyond
    // kMaxCalibrationBytes. These two refusals reach the caller through error alone; a refusal by
    // the parser is also logged.
    if (bytes.isEmpty() || bytes.size() > kMaxCalibrationBytes) {
        if (error)
            *error = bytes.isEmpty() ? QStringLiteral("empty") : QStringLiteral("larger than a calibration can be");
        return nullptr;
    }
    std::string why;
    std::shared_ptr<TqnSD::MsrCalib> calib(TqnSD::MsrCalib::fromBytes(bytes, &why));
    if (!calib && !why.empty())
        Tqn::LogFile::instance().write(QStringLiteral("Calibration refused"), QString::fromStdString(why));
    if (!calib && error)
        *error = QString::fromStdString(why);
    return calib;
}

// Gives the raw bytes without parsing them. A file that cannot be opened and one above the bound
// both give nullopt, while an empty file gives an empty array, so callers that need a calibration
// still have to pass the bytes through calibrationFrom().
std::optional<QByteArray> readFileBounded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCalibrationBytes)
        return std::nullopt;
    return file.readAll();
}

// The calibration of a file, or null with why not in error.
std::shared_ptr<TqnSD::MsrCalib> calibrationOfFile(const QString& path, QString& error)
{
    // The same bound as in readFileBounded(), but with a separate text for each cause, because
    // loadStoredCalibration() reports and logs the reason.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return nullptr;
    }
    if (file.size() > kMaxCalibrationBytes) {
        error = QStringLiteral("larger than a calibration can be");
        return nullptr;
    }
    return calibrationFrom(file.readAll(), &error);
}

} // namespace

HostPaths defaultHostPaths()
{
    // deviceDataFilePath() gives an empty path when the data folder cannot be made. An empty
    // calibration path then counts as no file when loading and makes writeCalibration() return
    // false.
    HostPaths paths;
    paths.calibrationFile = TqnSD::deviceDataFilePath(QLatin1String(kCalibrationFileName));
    paths.factoryCalibrationFile = TqnSD::deviceDataFilePath(QLatin1String(kFactoryCalibrationFileName));
    paths.logFile = TqnSD::deviceDataFilePath(QLatin1String(kDeviceLogFileName));
    return paths;
}

BatteryState batteryState(uint16_t reading, const BatteryLevels& levels)
{
    BatteryState s;
    s.reading = reading;
    // Full is tested first, then shutdown. If the stored levels had shutdown at or above full,
    // these two branches would take every reading between them, so the division below is not
    // reached with a zero or negative span.
    if (reading >= levels.full) {
        s.mode = 3;
        s.percent = 100;
    }
    else if (reading < levels.shutdown) {
        s.mode = 2;
        s.percent = 0;
    }
    else {
        // With the default levels (8300, 6600, 7000) a reading of 6940 gives 340 * 100 / 1700 = 20
        // percent in mode 1, and 7450 gives 50 percent in mode 0. The product is formed in 32
        // bits, since 340 * 100 would already overflow 16.
        s.mode = reading < levels.warn ? 1 : 0;
        // Here shutdown <= reading < full, so the span is positive.
        s.percent = uint16_t((uint32_t(reading - levels.shutdown) * 100u) / uint32_t(levels.full - levels.shutdown));
    }
    return s;
}

MessageHandler::MessageHandler(Enc::EncoderLink& link, QObject* supervisor, HostPaths paths)
    : m_link(link)
    , m_supervisor(supervisor)
    , m_paths(std::move(paths))
    , m_answer([](uint16_t id, const QByteArray& payload) {
        // The endpoint is looked up at each answer and not kept, so the handler can be built
        // before the queue exists. Without an endpoint the answer counts as not sent.
        Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance();
        return endpoint && endpoint->answer(id, payload);
    })
{
}

MessageHandler::~MessageHandler()
{
    // Wakes the threads still waiting in onGuiThread(), which would otherwise sit out their
    // deadline on an object that is going away. It does not wait for them to leave.
    release();
}

void MessageHandler::release()
{
    // The list's mutex is taken first and a call's mutex inside it. onGuiThread() never holds both
    // at once, so the two cannot block each other.
    std::lock_guard lock(m_pendingMutex);
    // Set under the same mutex that guards insertion: a call is either in the set already and
    // woken by the loop below, or it arrives later, sees the flag and is turned away.
    m_released = true;
    for (const std::shared_ptr<PendingCall>& call : m_pending) {
        std::lock_guard callLock(call->mutex);
        call->released = true;
        call->done.notify_all();
    }
}

MessageHandler::Stats MessageHandler::stats() const
{
    // The counters are loaded one after another without a common lock, so while messages are being
    // handled the three values need not belong to the same moment.
    Stats s;
    s.answered = m_answered.load();
    s.badPayloads = m_badPayloads.load();
    s.guiTimeouts = m_guiTimeouts.load();
    return s;
}

std::size_t MessageHandler::pendingGuiCalls()
{
    std::lock_guard lock(m_pendingMutex);
    return m_pending.size();
}

// Runs work on the supervisor's thread and waits for its result, at most m_guiDeadline. The
// calling thread gets nullopt when the handler is released, when the deadline passes, or when the
// work itself returns nullopt; add() turns each of these into the failure answer.
std::optional<QByteArray> MessageHandler::onGuiThread(const std::function<std::optional<QByteArray>()>& work)
{
    QObject* supervisor = m_supervisor.data();
    // On the supervisor's own thread the work has to run directly: waiting here for a queued call
    // would block the very event loop that should deliver it. Without a supervisor there is no
    // thread to change to, and the caller does the work.
    if (!supervisor || QThread::currentThread() == supervisor->thread())
        return work();
    // Shared between the waiter, the set and the queued lambda. When the waiter gives up first,
    // the lambda still finds a living mutex and flag, which a call on the waiter's stack could not
    // offer.
    auto call = std::make_shared<PendingCall>();
    {
        std::lock_guard lock(m_pendingMutex);
        if (m_released)
            return std::nullopt;
        m_pending.insert(call);
    }
    // The supervisor is the context object, so Qt runs the lambda on that object's thread and
    // drops it if the supervisor is destroyed first. The waiter then ends by its deadline or by
    // release().
    QMetaObject::invokeMethod(
        supervisor,
        [call, work] {
            {
                // The waiter sets released under this same mutex. Either it gave up before this
                // point and the work is skipped, or the work starts.
                std::lock_guard lock(call->mutex);
                if (call->released)
                    return; // the waiter is gone: do not act on its behalf any more
            }
            // The work runs with the mutex free. Were it held, a waiter whose deadline has passed
            // could not take it back and would stay blocked for as long as the work lasts.
            std::optional<QByteArray> result = work();
            std::lock_guard lock(call->mutex);
            call->result = std::move(result);
            call->finished = true;
            call->done.notify_all();
        },
        Qt::QueuedConnection);
    std::optional<QByteArray> result;
    {
        std::unique_lock lock(call->mutex);
        // The predicate guards against spurious wake-ups and also covers work that finished before
        // the wait began: the condition is then already true and nothing is waited for.
        call->done.wait_for(lock, m_guiDeadline, [&] { return call->finished || call->released; });
        if (call->finished)
            result = call->result;
        else
            call->released = true; // a late run of the work must not happen
    }
    {
        // Taken only after the call's mutex was let go in the block above. Holding both in that
        // order would be the reverse of release() and could deadlock with it.
        std::lock_guard lock(m_pendingMutex);
        m_pending.erase(call);
    }
    if (!result)
        ++m_guiTimeouts;
    return result;
}

void MessageHandler::add(Ipc::HandlerTable& table, uint16_t id, bool onGui, QByteArray failure, Body body)
{
    // The lambda owns the failure answer and the body, because it is called long after
    // registration has returned. A later registration of the same id replaces it, which
    // registerSupervisor() makes use of.
    table[id] = [this, id, onGui, failure = std::move(failure), body = std::move(body)](
                    const Ipc::Message& message, std::size_t length) {
        std::optional<QByteArray> answer;
        // The payload is read here, on the reader thread, before its block is removed.
        std::optional<Ipc::ReceivedPayload> payload = Ipc::ReceivedPayload::open(message, length);
        if (payload) {
            const QByteArray bytes = payload->toByteArray();
            // The bytes are copied into the closure and the reader is made inside it, so the
            // reader lives on the thread where the body runs and does not depend on the payload
            // object of the reading thread.
            auto run = [&body, bytes]() -> std::optional<QByteArray> {
                Ipc::PayloadReader in(bytes);
                return body(in);
            };
            answer = onGui ? onGuiThread(run) : run();
        }
        // Reached when the payload did not open, when the body could not read its fields, or when
        // the GUI thread gave no result. The peer gets an answer in each case, so it need not wait
        // for its own timeout. A body that refuses a readable request returns a false payload
        // instead and is not counted here.
        if (!answer) {
            ++m_badPayloads;
            answer = failure;
        }
        // Only answers the endpoint accepted are counted.
        if (m_answer(id, *answer))
            ++m_answered;
    };
}

void MessageHandler::registerHandlers(Ipc::HandlerTable& table)
{
    registerEncoders(table);
    registerPowerAndSettings(table);
    registerSound(table);
    registerRemote(table);
    registerDevices(table);
}

void MessageHandler::postMountEvent(const MountEvent& e)
{
    // The order of the fields is the message's layout, which the receiver has to read in the same
    // order. The zero wait makes this a plain post, so the thread reporting the mount is not held
    // up by a slow peer.
    postEvent(wireId(ShareMountMsg::MountEvent),
        Ipc::PayloadWriter()
            .writeString(e.profile)
            .writeI32(int32_t(e.state))
            .writeI32(int32_t(e.result))
            .writeI32(e.systemError)
            .take(),
        std::chrono::milliseconds(0));
}

void MessageHandler::postDeviceFlag(NotifierMsg id, bool on)
{
    postEvent(wireId(id), boolPayload(on), std::chrono::milliseconds(0));
}

void MessageHandler::postDeviceEvent(NotifierMsg id)
{
    postEvent(wireId(id), {}, std::chrono::milliseconds(0));
}

void MessageHandler::postNetItfEvent(const NetItfEvent& e)
{
    postEvent(wireId(NotifierMsg::NetItfEvent),
        Ipc::PayloadWriter().writeI32(e.index).writeU8(e.type).writeU8(e.state).writeU8(e.error).writeI32(e.up).take(),
        std::chrono::milliseconds(0));
}

// The device objects are looked at through this at each request and not at registration. They can
// therefore be set after the table is filled, and until then each body gives the same values as
// for a device that is absent.
void MessageHandler::registerDevices(Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    const QByteArray no = boolPayload(false);
    // Has the fields of a real answer, a flag and a text, so that the receiver can read the text
    // without looking at the flag first.
    const QByteArray noFolder = Ipc::PayloadWriter().writeBool(false).writeString({}).take();

    // --- Bluetooth list
    add(table, wireId(BluetoothMsg::DeviceCount), false, i32Payload(0),
        [this](In&) -> Opt { return i32Payload(m_bluetooth ? m_bluetooth->count() : 0); });
    add(table, wireId(BluetoothMsg::FindByPen), false, i32Payload(-1), [this](In& in) -> Opt {
        QString pen;
        if (!in.readString(pen))
            return std::nullopt;
        // -1 stands for a pen that no listed device has, for a missing list and, as the failure
        // answer above, for a request that could not be read. The peer cannot tell these apart.
        return i32Payload(m_bluetooth ? m_bluetooth->findByPen(pen) : -1);
    });
    // All five fields in the order of the real answer below. A field added to one has to be added
    // to the other, or the peer reads the two differently.
    const QByteArray noDevice
        = Ipc::PayloadWriter().writeBool(false).writeString({}).writeI32(0).writeU64(0).writeString({}).take();
    add(table, wireId(BluetoothMsg::Device), false, noDevice, [this, noDevice](In& in) -> Opt {
        int32_t index = 0;
        if (!in.readI32(index))
            return std::nullopt;
        const std::optional<BluetoothDevice> d = m_bluetooth ? m_bluetooth->device(index) : std::nullopt;
        if (!d)
            return noDevice;
        return Ipc::PayloadWriter()
            .writeBool(true)
            .writeString(d->name)
            .writeI32(d->type)
            .writeU64(d->address)
            .writeString(d->pen)
            .take();
    });
    add(table, wireId(BluetoothMsg::AdapterPresent), false, no,
        [this](In&) -> Opt { return boolPayload(m_notifier && m_notifier->isBluetoothPresent()); });
    // Sent as a post: a text list that does not read whole is dropped without an answer, and so is
    // one that arrives while no list object is set.
    addPost(table, wireId(BluetoothMsg::UpdateDevices), [this](In& in) {
        QStringList devices;
        if (in.readStringList(devices) && m_bluetooth)
            (void)m_bluetooth->update(devices);
    });

    // --- Share mount
    add(table, wireId(ShareMountMsg::LastError), false, i32Payload(0),
        [this](In&) -> Opt { return i32Payload(m_mounter ? int32_t(m_mounter->lastError()) : 0); });
    add(table, wireId(ShareMountMsg::State), false, i32Payload(0),
        [this](In&) -> Opt { return i32Payload(m_mounter ? int32_t(m_mounter->state()) : 0); });
    add(table, wireId(ShareMountMsg::MountFolder), false, noFolder, [this, noFolder](In&) -> Opt {
        QString folder;
        if (!m_mounter || !m_mounter->isMounted(folder))
            return noFolder;
        return Ipc::PayloadWriter().writeBool(true).writeString(folder).take();
    });
    // Run on the GUI thread, where the mounter lives. True means that startMount() accepted the
    // profile, not that the share is there.
    add(table, wireId(ShareMountMsg::Mount), true, no, [this](In& in) -> Opt {
        QByteArray bytes;
        if (!in.readByteArray(bytes))
            return std::nullopt;
        const std::unique_ptr<TqnSD::AppNetProfile> profile = TqnSD::AppNetProfile::loadFromBytes(bytes);
        // A profile that did not load is null, and dynamic_cast of null is null again. Unreadable
        // bytes and a profile of another kind thus both end in the answer false.
        const auto* cifs = dynamic_cast<const TqnSD::AppNetProfileCifs*>(profile.get());
        return boolPayload(m_mounter && cifs && m_mounter->startMount(*cifs));
    });
    addPost(table, wireId(ShareMountMsg::Unmount), [this](In&) {
        // The mounter lives on the GUI thread; with nothing under way it sends no event.
        if (ShareMounter* mounter = m_mounter)
            QMetaObject::invokeMethod(
                mounter, [mounter] { mounter->startUnmount(); }, Qt::QueuedConnection);
    });

    // --- Device notifier
    add(table, wireId(NotifierMsg::FlashDiskDir), false, stringPayload({}),
        [](In&) -> Opt { return stringPayload(DeviceNotifier::flashDiskDir()); });
    add(table, wireId(NotifierMsg::MouseConnected), false, no,
        [this](In&) -> Opt { return boolPayload(m_notifier && m_notifier->isMouseConnected()); });
    // The same question as BluetoothMsg::AdapterPresent, answered under a second id from the same
    // source.
    add(table, wireId(NotifierMsg::UsbBluetoothPresent), false, no,
        [this](In&) -> Opt { return boolPayload(m_notifier && m_notifier->isBluetoothPresent()); });
    add(table, wireId(NotifierMsg::UsbDiskFolder), false, noFolder, [this, noFolder](In&) -> Opt {
        QString folder;
        if (!m_notifier || !m_notifier->isDiskMounted(folder))
            return noFolder;
        return Ipc::PayloadWriter().writeBool(true).writeString(folder).take();
    });
    // No ZigBee receiver on this device.
    add(table, wireId(NotifierMsg::ZigBeeReceiverPresent), false, no, [](In&) -> Opt { return boolPayload(false); });
    add(table, wireId(NotifierMsg::InterfacesUp), false, i32Payload(0),
        [this](In&) -> Opt { return i32Payload(m_notifier ? m_notifier->interfacesUp() : 0); });
}

void MessageHandler::registerHandlers(TracelonSupervisor& supervisor, Ipc::HandlerTable& table)
{
    // The general handlers go first, because the supervisor's then overwrite the entries for
    // language, unit and project folder. The other way round, the defaults would win.
    registerHandlers(table);
    registerSupervisor(supervisor, table);
}

// For messages whose sender expects nothing back. The body runs on the thread that calls the
// handler, and a payload that does not open is only counted. A body that finds its fields
// unreadable has to return by itself, since there is no failure answer to fall back on.
void MessageHandler::addPost(Ipc::HandlerTable& table, uint16_t id, std::function<void(Ipc::PayloadReader& in)> body)
{
    table[id] = [this, body = std::move(body)](const Ipc::Message& message, std::size_t length) {
        std::optional<Ipc::ReceivedPayload> payload = Ipc::ReceivedPayload::open(message, length);
        if (!payload) {
            ++m_badPayloads;
            return;
        }
        // The received payload stays alive until the body has returned, so the reader is valid for
        // that time only. Work that is passed to another thread has to take its own copies.
        Ipc::PayloadReader in = payload->reader();
        body(in);
    };
}

int32_t MessageHandler::soundVolume()
{
    // Clamped on reading because the settings file can hold anything: 250 gives 100 and -3 gives
    // 0. Text that is not a number converts to 0, which is silence and not the default of 100.
    return std::clamp(hostValue("SoundVolume", 100).toInt(), 0, 100);
}

bool MessageHandler::soundEnabled()
{
    return hostValue("SoundEnabled", true).toBool();
}

void MessageHandler::registerSound(Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    // Beeps: the posts and the sound number each plays. Switching a continuous sound off always
    // passes, so that disabling sound never leaves one running.
    struct Beep {
        SoundMsg id;
        int32_t sound; // without a flag byte, or with the byte 0
        int32_t flagSound; // with the byte 1 (-1: the flag changes nothing)
        bool switchesOff;
    };
    // Static because the lambdas below keep a reference to their row and run after this function
    // has returned. The on and off sounds come in pairs of an odd and the next even number: by
    // continuousSoundFlag(), 7 switches ContinuousFlag1 on and 8 switches it off.
    static const Beep beeps[] = {
        { SoundMsg::WarnBeep, 0, -1, false },
        { SoundMsg::ErrorBeep, 2, 1, false },
        { SoundMsg::ConfirmBeep, 4, 3, false },
        { SoundMsg::AlarmOn, 7, -1, false },
        { SoundMsg::AlarmOff, 8, -1, true },
        { SoundMsg::BatteryWarnOn, 9, -1, false },
        { SoundMsg::BatteryWarnOff, 10, -1, true },
        { SoundMsg::StreamModeOn, 11, -1, false },
        { SoundMsg::StreamModeOff, 12, -1, true },
        { SoundMsg::OverspeedBeep, 13, -1, false },
    };
    for (const Beep& beep : beeps) {
        addPost(table, wireId(beep.id), [this, &beep](In& in) {
            // The flag byte is optional, and a message without it acts like one with 0. ErrorBeep
            // plays sound 2 in that case and sound 1 with any other flag value; WarnBeep has -1 as
            // its flag sound and plays 0 either way.
            uint8_t flag = 0;
            if (in.remaining() > 0)
                (void)in.readU8(flag);
            // Checked for each beep, so that a change of the setting takes effect with the next
            // one.
            if (!m_sound || (!beep.switchesOff && !soundEnabled()))
                return;
            m_sound->play(flag != 0 && beep.flagSound >= 0 ? beep.flagSound : beep.sound);
        });
    }
    // The board has no volume: the test tone is the confirm sound, as loud as the board plays.
    addPost(table, wireId(SoundMsg::TestVolume), [this](In& in) {
        // The number has to be readable, but its value does not alter what is played.
        int32_t volume = 0;
        if (in.readI32(volume) && m_sound && soundEnabled())
            m_sound->play(4);
    });
    const QByteArray no = boolPayload(false);
    add(table, wireId(SoundMsg::SetVolume), true, no, [](In& in) -> Opt {
        int32_t volume = 0;
        if (!in.readI32(volume))
            return std::nullopt;
        // A volume out of range is refused and the stored one stays, so 101 answers false and is
        // not cut to 100. soundVolume() clamps as well, for values that got into the settings by
        // another way.
        if (volume < 0 || volume > 100)
            return boolPayload(false);
        return boolPayload(setHostValue("SoundVolume", volume));
    });
    add(table, wireId(SoundMsg::Volume), false, i32Payload(0), [](In&) -> Opt { return i32Payload(soundVolume()); });
    add(table, wireId(SoundMsg::IsEnabled), false, no, [](In&) -> Opt { return boolPayload(soundEnabled()); });
    add(table, wireId(SoundMsg::SetEnabled), true, no, [this](In& in) -> Opt {
        uint8_t on = 0;
        if (!in.readU8(on))
            return std::nullopt;
        // Stopped before the setting is written, so that a running sound falls silent even when
        // the settings cannot be stored and the answer is false.
        if (on == 0 && m_sound)
            m_sound->stopContinuous();
        return boolPayload(setHostValue("SoundEnabled", on != 0));
    });
}

void MessageHandler::setRemoteReceiver(RemoteReceiver* receiver)
{
    // SetProgramButton uses this pointer at each request. Passing null makes that request answer
    // false and installs no handlers.
    m_remote = receiver;
    if (!receiver)
        return;
    // The closures given to the receiver call members through this, so the receiver must not
    // report anything after the handler is gone. Posting with a zero wait keeps the receiver from
    // being held up.
    RemoteReceiver::Handlers handlers;
    handlers.button = [this](int32_t button, bool longPress) {
        postEvent(wireId(RemoteControlMsg::ButtonEvent),
            Ipc::PayloadWriter().writeI32(button).writeBool(longPress).take(), std::chrono::milliseconds(0));
        // Loaded at each press, because registerSupervisor() may store the supervisor after the
        // receiver was set. Until then a press is posted to the peer and not passed on for
        // logging.
        if (TracelonSupervisor* supervisor = m_remoteLog.load())
            supervisor->onRemoteControlButtonAction(button, longPress);
    };
    handlers.led = [](bool on) {
        postEvent(wireId(RemoteControlMsg::ProgramLedEvent), Ipc::PayloadWriter().writeBool(on).take(),
            std::chrono::milliseconds(0));
    };
    handlers.name = [](const QString& name) {
        postEvent(wireId(RemoteControlMsg::PairedEvent), Ipc::PayloadWriter().writeString(name).take(),
            std::chrono::milliseconds(0));
    };
    receiver->setHandlers(std::move(handlers));
}

void MessageHandler::registerRemote(Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    const QByteArray no = boolPayload(false);
    // Remote controls of the older kind are not driven from here: nothing is started.
    add(table, wireId(RemoteControlMsg::PairReceiver), false, no, [](In&) -> Opt { return boolPayload(false); });
    add(table, wireId(RemoteControlMsg::SetProgramButton), false, no, [this](In& in) -> Opt {
        uint8_t pressed = 0;
        if (!in.readU8(pressed))
            return std::nullopt;
        return boolPayload(m_remote && m_remote->setProgramButton(pressed != 0));
    });
}

// Adds the handlers that need the list of programs and puts the real language, unit and project
// folder in place of the defaults. The lambdas hold a plain pointer to the supervisor, so it has
// to live as long as the table is used.
void MessageHandler::registerSupervisor(TracelonSupervisor& supervisor, Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    const QByteArray no = boolPayload(false);
    TracelonSupervisor* s = &supervisor;
    m_remoteLog.store(s);
    // Like the others of this group it is registered with onGui false: the supervisor's methods
    // are called on the thread that handles the message, not on the GUI thread.
    add(table, wireId(ProgramListMsg::FinishRegistration), false, no, [s](In& in) -> Opt {
        uint8_t flags = 0;
        if (!in.readU8(flags))
            return std::nullopt;
        return boolPayload(s->finishRegistration(flags));
    });
    add(table, wireId(ProgramListMsg::RegisterLanguage), false, no, [s](In& in) -> Opt {
        QString language, program;
        // Both texts have to read, in this order. The || stops at the first that fails, and
        // nullopt then becomes the answer false without the supervisor being called.
        if (!in.readString(language) || !in.readString(program))
            return std::nullopt;
        return boolPayload(s->registerLanguage(language, program));
    });
    add(table, wireId(ProgramListMsg::RegisterVersion), false, no, [s](In& in) -> Opt {
        QString version, release;
        if (!in.readString(version) || !in.readString(release))
            return std::nullopt;
        return boolPayload(s->registerVersion(version, release));
    });
    add(table, wireId(ProgramListMsg::RegisterUnit), false, no, [s](In& in) -> Opt {
        uint8_t unit = 0;
        if (!in.readU8(unit))
            return std::nullopt;
        return boolPayload(s->registerUnit(unit));
    });
    // Here the program entry comes from the message itself, whereas the Register handlers above
    // pass none and leave it to the supervisor which program is meant.
    add(table, wireId(ProgramListMsg::SetLanguage), false, no, [s](In& in) -> Opt {
        int32_t entry = 0, language = 0;
        if (!in.readI32(entry) || !in.readI32(language))
            return std::nullopt;
        return boolPayload(s->setAppLanguage(entry, language));
    });
    add(table, wireId(ProgramListMsg::SetUnit), false, no, [s](In& in) -> Opt {
        int32_t entry = 0;
        uint8_t unit = 0;
        if (!in.readI32(entry) || !in.readU8(unit))
            return std::nullopt;
        return boolPayload(s->setAppUnit(entry, unit));
    });
    add(table, wireId(ProgramListMsg::OwnEntry), false, i32Payload(-1),
        [s](In&) -> Opt { return i32Payload(s->currentEntry()); });
    add(table, wireId(ProgramListMsg::ManagerEntry), false, i32Payload(-1),
        [s](In&) -> Opt { return i32Payload(s->managerEntry()); });
    add(table, wireId(ProgramListMsg::ConfigList), false,
        Ipc::PayloadWriter().writeBool(false).writeByteArray({}).take(), [s](In&) -> Opt {
            // The flag tells whether there is a list at all: no bytes give false with an empty
            // array, which is also the failure answer.
            const QByteArray bytes = s->listBytes();
            return Ipc::PayloadWriter().writeBool(!bytes.isEmpty()).writeByteArray(bytes).take();
        });
    // Replaces the fixed "English" that registerPowerAndSettings() put under this id. The failure
    // answer keeps that default, so a caller still gets a usable language name.
    add(table, wireId(SettingsMsg::Language), false, stringPayload(QStringLiteral("English")),
        [s](In&) -> Opt { return stringPayload(s->currentLanguage()); });
    add(table, wireId(SettingsMsg::Unit), false, i32Payload(0),
        [s](In&) -> Opt { return i32Payload(s->currentUnit()); });
    add(table, wireId(SettingsMsg::ProjectDir), false, stringPayload({}),
        [s](In&) -> Opt { return stringPayload(s->projectDir()); });
    // The share profiles: answered and stored with protected passwords only.
    add(table, wireId(NetProfilesMsg::Profiles), false, Ipc::PayloadWriter().writeBool(false).writeByteArray({}).take(),
        [s](In&) -> Opt {
            const QByteArray bytes = s->profiles().listBytes();
            return Ipc::PayloadWriter().writeBool(!bytes.isEmpty()).writeByteArray(bytes).take();
        });
    add(table, wireId(NetProfilesMsg::SetProfiles), false, no, [s](In& in) -> Opt {
        QByteArray bytes;
        if (!in.readByteArray(bytes))
            return std::nullopt;
        return boolPayload(s->profiles().replace(bytes));
    });
}

// Chooses the calibration to measure with. A device file that reads wins; if there is one that
// does not read, or none beside a factory file, the factory calibration stands in; otherwise the
// link keeps the calibration it has. The outcome is stored for the CalibrationState request and
// also returned.
MessageHandler::CalibrationReport MessageHandler::loadStoredCalibration()
{
    CalibrationReport report;
    // Whether the file exists is settled before it is opened, since a missing file and an
    // unreadable one lead to different reasons and log titles.
    const bool deviceFile = !m_paths.calibrationFile.isEmpty() && QFile::exists(m_paths.calibrationFile);
    const bool factoryFile = !m_paths.factoryCalibrationFile.isEmpty() && QFile::exists(m_paths.factoryCalibrationFile);
    QString error;
    if (deviceFile) {
        if (std::shared_ptr<TqnSD::MsrCalib> calib = calibrationOfFile(m_paths.calibrationFile, error)) {
            m_link.setCalibration(calib);
            // The mutex covers only the report and is taken after the file was read and the link
            // was set, so a request for the report never waits for the disk.
            std::lock_guard lock(m_reportMutex);
            m_calibrationReport = report;
            return report;
        }
        // The file stays as it is: what it still holds may be all there is of the arm's
        // calibration, and only a calibration stored on purpose replaces it.
    }
    else if (!factoryFile) {
        // Neither file: a device not yet calibrated measures with the defaults, as ever.
        std::lock_guard lock(m_reportMutex);
        m_calibrationReport = report;
        return report;
    }
    else {
        // Gone, with the factory's calibration beside it: the arm was calibrated, and the
        // defaults would measure wrong where the factory calibration measures right.
        error = QLatin1String(Ipc::kCalibrationFileMissing);
    }
    // The reason is always about the device's own file. For a missing one it is a fixed constant
    // and not a sentence, so a peer can compare it.
    report.reason = error;
    // Starts with the worst outcome and is raised to FactoryInUse only after the factory
    // calibration was read and handed to the link.
    report.state = Ipc::CalibrationFileState::DefaultsInUse;
    // Kept apart from error: why the factory file failed goes to the log only and must not replace
    // the reason reported for the device's file.
    QString factoryError;
    std::shared_ptr<TqnSD::MsrCalib> factory
        = factoryFile ? calibrationOfFile(m_paths.factoryCalibrationFile, factoryError) : nullptr;
    if (factory) {
        m_link.setCalibration(factory);
        report.state = Ipc::CalibrationFileState::FactoryInUse;
    }
    QString standIn = QStringLiteral("; the factory calibration is used");
    if (!factory)
        standIn = factoryFile ? QStringLiteral("; the factory calibration does not read (") + factoryError
                + QStringLiteral("): the defaults are used")
                              : QStringLiteral("; there is no factory calibration: the defaults are used");
    Tqn::LogFile::instance().write(
        deviceFile ? QStringLiteral("Calibration unreadable") : QStringLiteral("Calibration missing"),
        m_paths.calibrationFile + QStringLiteral(": ") + error + standIn);
    std::lock_guard lock(m_reportMutex);
    m_calibrationReport = report;
    return report;
}

MessageHandler::CalibrationReport MessageHandler::calibrationReport() const
{
    std::lock_guard lock(m_reportMutex);
    return m_calibrationReport;
}

// Saves the calibration the link uses at this moment, not one sent along with the request. A peer
// that wants to store a new calibration has to set it first and ask for the writing afterwards.
bool MessageHandler::writeCalibration(const QString& path, bool keepBackup)
{
    if (path.isEmpty())
        return false;
    // Holding a share of the calibration keeps it alive through the save, even if another one is
    // set meanwhile. It is used without a null test here and in the encoder handlers, so the link
    // has to hold a calibration at all times.
    const std::shared_ptr<const TqnSD::MsrCalib> calib = m_link.calibration();
    if (keepBackup && QFile::exists(path)) {
        // The replaced factory calibration is the only copy there is: keep it beside.
        // The older copy is renamed over only once the new one is whole and synced, so a save
        // killed on the way leaves one of the two, never none.
        const QString backup = path + QStringLiteral(".bak");
        // The order is read, back up, save. If the old file cannot be read, is above the size
        // bound or cannot be copied, the function returns before path is touched.
        const std::optional<QByteArray> old = readFileBounded(path);
        if (!old || !Tqn::writeWholeFile(backup, *old, nullptr))
            return false;
    }
    return TqnSD::MsrCalib::save(*calib, path);
}

bool MessageHandler::postEvent(uint16_t id, const QByteArray& payload, std::chrono::milliseconds wait)
{
    Ipc::MessageQueue::Impl* endpoint = Ipc::MessageQueue::instance();
    // An event nobody can receive is given up at once and not stored for later; false tells the
    // caller.
    if (!endpoint || !endpoint->isConnected())
        return false;
    // A zero wait goes through the endpoint's plain post. A positive one is sent at request
    // priority, and the calling thread may then be held for up to that time.
    if (wait.count() <= 0)
        return endpoint->postEvent(id, payload);
    return endpoint->sendPayload(id, payload, Ipc::kRequestPriority, wait);
}

bool MessageHandler::postEncoderEvent(uint16_t id, const QByteArray& payload)
{
    // A measured point is worth a short wait. The other encoder events go out with a wait of zero,
    // so they do not hold up the thread that reads the arm.
    const auto wait
        = std::chrono::milliseconds(id == wireId(EncoderMsg::PointEvent) ? Enc::EncoderLink::kPointSendWaitMs : 0);
    return postEvent(id, payload, wait);
}

// Turns battery and temperature frames into events; other frame types pass without effect. The
// payload is read as one 16-bit value, so both types need at least two bytes there.
void MessageHandler::onReading(const Enc::Frame& frame)
{
    if (frame.type == uint8_t(Enc::FrameType::Battery)) {
        // The levels are read from the settings for each battery frame, so a level changed by a
        // peer counts from the next reading on.
        const BatteryState s = batteryState(Enc::frameU16(frame.payload.data()), batteryLevels());
        postEvent(wireId(PowerMsg::BatteryEvent),
            Ipc::PayloadWriter().writeU16(s.mode).writeU16(s.percent).writeU16(s.reading).take(),
            std::chrono::milliseconds(0));
    }
    else if (frame.type == uint8_t(Enc::FrameType::Temperature)) {
        // The arm sends signed hundredths: 2345 becomes 23.45 and -550 becomes -5.5. Read as
        // unsigned, temperatures below zero would come out as large positive ones.
        const double celsius = Enc::frameI16(frame.payload.data()) / 100.0;
        postEvent(wireId(TemperatureMsg::TemperatureEvent), Ipc::PayloadWriter().writeDouble(celsius).take(),
            std::chrono::milliseconds(0));
    }
}

BatteryLevels MessageHandler::batteryLevels() const
{
    // A fresh object carries the defaults, and each field is its own fallback, so a key that was
    // never stored leaves that level at its default.
    BatteryLevels levels;
    levels.full = uint16_t(hostValue("BatFull", levels.full).toUInt());
    levels.shutdown = uint16_t(hostValue("BatShutdown", levels.shutdown).toUInt());
    levels.warn = uint16_t(hostValue("BatWarn", levels.warn).toUInt());
    return levels;
}

bool MessageHandler::screenFlipped() const
{
    return hostValue("ScreenFlipped", false).toBool();
}

QString MessageHandler::settingsDir()
{
    // Read without beginGroup(), unlike hostValue(), because this key is kept at the top level.
    // Going through hostValue() would look in the host's group and not find it.
    QSettings settings;
    return settings.value(QStringLiteral("SettingsDir")).toString();
}

void MessageHandler::setSettingsDir(const QString& dir)
{
    QSettings settings;
    settings.setValue(QStringLiteral("SettingsDir"), dir);
}

void MessageHandler::registerEncoders(Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    const QByteArray no = boolPayload(false);
    // The lambdas keep a reference to the link itself, not to this local name, so the link has to
    // outlive the table.
    Enc::EncoderLink& link = m_link;

    add(table, wireId(EncoderMsg::IsConnected), false, no,
        [&link](In&) -> Opt { return boolPayload(link.isConnected()); });
    add(table, wireId(EncoderMsg::SetConnected), true, no, [&link](In& in) -> Opt {
        uint8_t on = 0;
        if (!in.readU8(on))
            return std::nullopt;
        // The answer tells whether the wanted state was reached, not whether the link was open: a
        // successful close answers true as well.
        if (on) {
            // Opening again resets the reading state, as a fresh connection does.
            return boolPayload(link.open() && link.isConnected());
        }
        link.close();
        return boolPayload(!link.isConnected());
    });
    add(table, wireId(EncoderMsg::Reset), true, no, [&link](In&) -> Opt {
        // A closed link is opened first, so a reset also works as a way to connect. If opening
        // fails, no reset is requested.
        if (!link.isConnected() && !link.open())
            return boolPayload(false);
        return boolPayload(link.requestReset());
    });
    add(table, wireId(EncoderMsg::ClearFlags), true, no, [&link](In&) -> Opt {
        link.clearFlags();
        return boolPayload(true);
    });
    add(table, wireId(EncoderMsg::ChooseLaser), true, no, [&link](In&) -> Opt {
        // This share has to be held while the loop runs, because pens is a reference into the
        // calibration and would dangle if another one were set and the old one freed.
        const std::shared_ptr<const TqnSD::MsrCalib> calib = link.calibration();
        const TqnSD::MsrPenList& pens = calib->penList();
        for (int32_t i = 0; i < pens.count(); ++i) {
            // The first pen with this bit wins: with masks 1, 2 and 3 the pen at index 1 is
            // chosen. If no pen has the bit, the answer is false and the selected pen stays.
            if (pens[i].propertyMask() & 0x2)
                return boolPayload(link.setPen(i));
        }
        return boolPayload(false);
    });
    // No laser head is driven here: no device flags, never connected.
    add(table, wireId(EncoderMsg::DeviceFlags), false, i32Payload(0), [](In&) -> Opt { return i32Payload(0); });
    add(table, wireId(EncoderMsg::SelectPen), true, no, [&link](In& in) -> Opt {
        int32_t pen = 0;
        if (!in.readI32(pen))
            return std::nullopt;
        return boolPayload(link.setPen(pen));
    });
    add(table, wireId(EncoderMsg::AzimuthIndexed), false, no,
        [&link](In&) -> Opt { return boolPayload((link.state().indexBits & Enc::IndexAzimuth) != 0); });
    add(table, wireId(EncoderMsg::ElevationIndexed), false, no,
        [&link](In&) -> Opt { return boolPayload((link.state().indexBits & Enc::IndexElevation) != 0); });
    add(table, wireId(EncoderMsg::HeadIndexed), false, no, [&link](In&) -> Opt {
        // Comparing with the whole mask demands both bits. A test for non-zero, as in the two
        // handlers above, would already be content with one axis.
        const uint8_t both = Enc::IndexAzimuth | Enc::IndexElevation;
        return boolPayload((link.state().indexBits & both) == both);
    });
    add(table, wireId(EncoderMsg::ConnectLaser), false, no, [](In&) -> Opt { return boolPayload(false); });
    // A link just opened has not heard the arm yet: the answer waits for its first status, and a
    // closed link has none.
    add(table, wireId(EncoderMsg::Initialised), false, no, [&link](In&) -> Opt {
        (void)link.waitForStatus(std::chrono::milliseconds(Enc::EncoderLink::kStatusWaitMs));
        return boolPayload((link.state().status & Enc::StatusInitialised) != 0);
    });
    add(table, wireId(EncoderMsg::GravityReady), false, no,
        [&link](In&) -> Opt { return boolPayload((link.state().status & Enc::StatusGravityReady) != 0); });
    add(table, wireId(EncoderMsg::SetStreaming), false, no, [&link](In& in) -> Opt {
        uint8_t on = 0;
        if (!in.readU8(on))
            return std::nullopt;
        link.setStreaming(on != 0);
        return boolPayload(true);
    });
    // Computes the tip from one copy of the state, so that the three counts belong together.
    // Before the arm has sent counts nothing is computed, the point is left as it was, and the
    // result is false.
    const auto tip = [&link](TqnSD::MsrCalib::TipPoint& point) {
        const Enc::ArmState s = link.state();
        return s.haveCounts
            && link.calibration()->computePoint(s.radial, s.azimuth, s.elevation, link.pen(), false, nullptr, point);
    };
    QByteArray noPoint = Ipc::PayloadWriter().writeU8(0).writeDouble(0).writeDouble(0).writeDouble(0).take();
    add(table, wireId(EncoderMsg::CurrentPoint), false, noPoint, [tip](In&) -> Opt {
        TqnSD::MsrCalib::TipPoint p;
        // The coordinates are written even when the point is not valid, to keep the length of the
        // answer the same. The receiver has to look at the first byte before it uses them.
        const bool valid = tip(p);
        return Ipc::PayloadWriter().writeU8(valid ? 1 : 0).writeDouble(p.x).writeDouble(p.y).writeDouble(p.z).take();
    });
    add(table, wireId(EncoderMsg::Angles), false, no, [&link](In&) -> Opt {
        const Enc::ArmState s = link.state();
        // The elevation relative to the index position. In double the difference may be negative:
        // a count of 1200 with the index at 5000 gives -3800.
        const double fromIndex = double(s.elevation) - link.calibration()->eleIdxPos;
        Ipc::PayloadWriter w;
        // Six numbers follow the flag, with the elevation count and the azimuth count each written
        // twice. Receivers go by position, so the repeats must not be dropped. The flag tells
        // whether the counts have arrived yet.
        w.writeBool(s.haveCounts).writeDouble(fromIndex).writeDouble(s.azimuth).writeDouble(s.radial);
        w.writeDouble(s.elevation).writeDouble(s.elevation).writeDouble(s.azimuth);
        return w.take();
    });
    add(table, wireId(EncoderMsg::PointAndAdc), false, no, [&link, tip](In&) -> Opt {
        TqnSD::MsrCalib::TipPoint p;
        const bool valid = tip(p);
        const Enc::ArmState s = link.state();
        Ipc::PayloadWriter w;
        w.writeBool(valid).writeDouble(p.x).writeDouble(p.y).writeDouble(p.z);
        // The converter values follow the point as 16-bit numbers and do not depend on the flag,
        // so they can be used when no point could be computed.
        for (int16_t v : s.adc)
            w.writeI16(v);
        return w.take();
    });
    // A leading 32-bit number followed by six zeros as doubles, serving as the failure answer and
    // as the answer while the arm has sent no gravity values.
    QByteArray noGravity = i32Payload(0);
    for (int i = 0; i < 6; ++i)
        noGravity += Ipc::PayloadWriter().writeDouble(0).take();
    // One body serves three requests. The id is captured by value, since the loop variable is gone
    // when the body runs.
    for (EncoderMsg id : { EncoderMsg::CalibratedGravity, EncoderMsg::RawGravity, EncoderMsg::RawGravityWhenIndexed }) {
        add(table, wireId(id), false, noGravity, [&link, id, noGravity](In&) -> Opt {
            const Enc::ArmState s = link.state();
            // -1 says that the elevation is not indexed yet, as opposed to 0 for no values. mid(4)
            // cuts off the 32-bit number at the front of noGravity, so only that number changes
            // and the zeros stay.
            if (id == EncoderMsg::RawGravityWhenIndexed && (s.indexBits & Enc::IndexElevation) == 0)
                return Ipc::PayloadWriter().writeI32(-1).take() + noGravity.mid(4);
            if (!s.haveGravity)
                return noGravity;
            const std::shared_ptr<const TqnSD::MsrCalib> calib = link.calibration();
            Ipc::PayloadWriter w;
            w.writeI32(TqnSD::MsrCalib::GravityChannels);
            for (int i = 0; i < TqnSD::MsrCalib::GravityChannels; ++i) {
                double v = s.gravity[i];
                // Calibrated means less the channel's offset, times the length of its gravity
                // vector: 520 with offset 500 and length 0.05 gives 1.0. Channels for which the
                // calibration has no entry go out raw, which also keeps the index within the
                // calibration's count.
                if (id == EncoderMsg::CalibratedGravity && i < calib->gravityCount())
                    v = (v - calib->getGravityOffset(i)) * calib->getGravity(i).length();
                w.writeDouble(v);
            }
            return w.take();
        });
    }
    add(table, wireId(EncoderMsg::SelectedPen), false, i32Payload(-1),
        [&link](In&) -> Opt { return i32Payload(link.pen()); });
    add(table, wireId(EncoderMsg::HeadState), false, Ipc::PayloadWriter().writeU8(3).take(),
        [](In&) -> Opt { return Ipc::PayloadWriter().writeU8(3).take(); });
    add(table, wireId(EncoderMsg::HeadStatus), false,
        Ipc::PayloadWriter().writeBool(false).writeU8(0).writeU8(0).take(), [&link](In&) -> Opt {
            const Enc::ArmState s = link.state();
            return Ipc::PayloadWriter().writeBool(link.isConnected()).writeU8(s.status).writeU8(s.error).take();
        });
    const QByteArray noBytes = Ipc::PayloadWriter().writeBool(false).writeByteArray({}).take();
    add(table, wireId(EncoderMsg::Calibration), false, noBytes, [&link, noBytes](In&) -> Opt {
        // Empty bytes mean that the calibration could not be written out. The peer then gets
        // false, not true with nothing in it.
        const QByteArray bytes = link.calibration()->toBytes();
        if (bytes.isEmpty())
            return noBytes;
        return Ipc::PayloadWriter().writeBool(true).writeByteArray(bytes).take();
    });
    add(table, wireId(EncoderMsg::SetCalibration), true, no, [&link](In& in) -> Opt {
        QByteArray bytes;
        if (!in.readByteArray(bytes))
            return std::nullopt;
        std::shared_ptr<TqnSD::MsrCalib> calib = calibrationFrom(bytes);
        // Refused bytes give the answer false through nullopt, and the link keeps its present
        // calibration. An accepted one is used from now on but is not on disk until
        // WriteCalibration is asked for.
        if (!calib)
            return std::nullopt;
        link.setCalibration(calib);
        return boolPayload(true);
    });
    add(table, wireId(EncoderMsg::SetCalibrationAndPen), true, no, [&link](In& in) -> Opt {
        QByteArray bytes;
        int32_t pen = 0;
        if (!in.readByteArray(bytes) || !in.readI32(pen))
            return std::nullopt;
        std::shared_ptr<TqnSD::MsrCalib> calib = calibrationFrom(bytes);
        if (!calib)
            return std::nullopt;
        // A pen outside the new list: false, and the old calibration stays.
        return boolPayload(link.setCalibrationAndPen(calib, pen));
    });
    add(table, wireId(EncoderMsg::WriteCalibration), true, no, [this](In&) -> Opt {
        const bool written = writeCalibration(m_paths.calibrationFile, false);
        // Only a successful save clears the report. After a failed one the device's file is no
        // better than before, and peers go on being told which calibration stands in.
        if (written) {
            // The device's file holds a whole calibration again.
            std::lock_guard lock(m_reportMutex);
            m_calibrationReport = CalibrationReport {};
        }
        return boolPayload(written);
    });
    add(table, wireId(EncoderMsg::CalibrationState), false,
        Ipc::PayloadWriter().writeI32(int32_t(Ipc::CalibrationFileState::Read)).writeString({}).take(),
        [this](In&) -> Opt {
            // A copy taken under the mutex, so the state and the reason in one answer belong to
            // the same report.
            const CalibrationReport report = calibrationReport();
            return Ipc::PayloadWriter().writeI32(int32_t(report.state)).writeString(report.reason).take();
        });
    // Asks for the backup, unlike WriteCalibration, because loadStoredCalibration() falls back on
    // this file when the device's own fails.
    add(table, wireId(EncoderMsg::WriteFactoryCalibration), true, no,
        [this](In&) -> Opt { return boolPayload(writeCalibration(m_paths.factoryCalibrationFile, true)); });
    add(table, wireId(EncoderMsg::FactoryCalibration), true, noBytes, [this, noBytes](In&) -> Opt {
        const std::optional<QByteArray> bytes = readFileBounded(m_paths.factoryCalibrationFile);
        // The file is parsed only to see that it holds a calibration. What is sent are the file's
        // own bytes, not a newly written form of them.
        if (!bytes || !calibrationFrom(*bytes))
            return noBytes;
        return Ipc::PayloadWriter().writeBool(true).writeByteArray(*bytes).take();
    });
    // The answer tells whether the command was sent; it carries no reading.
    add(table, wireId(EncoderMsg::ReadInclinometer), false, no,
        [&link](In&) -> Opt { return boolPayload(link.sendCommand(Enc::FrameType::ReadInclinometer)); });
    add(table, wireId(EncoderMsg::MotionSensitivity), false, Ipc::PayloadWriter().writeI32(0).writeI32(0).take(),
        [this](In&) -> Opt {
            return Ipc::PayloadWriter().writeI32(m_motionHit.load()).writeI32(m_motionPlane.load()).take();
        });
    add(table, wireId(EncoderMsg::SetMotionSensitivity), true, no, [this, &link](In& in) -> Opt {
        int32_t hit = 0, plane = 0;
        if (!in.readI32(hit) || !in.readI32(plane))
            return std::nullopt;
        // Both values are checked before either is stored, so a request with 5 and 11 changes
        // nothing.
        if (hit < 0 || hit > 10 || plane < 0 || plane > 10)
            return boolPayload(false);
        m_motionHit.store(hit);
        m_motionPlane.store(plane);
        // Each value fits a byte because of the range check above. The stored numbers are what
        // MotionSensitivity answers; they are not read back from the arm.
        const uint8_t bytes[2] = { uint8_t(hit), uint8_t(plane) };
        link.sendCommand(Enc::FrameType::MotionSensitivity, bytes, 2);
        return boolPayload(true);
    });
}

void MessageHandler::registerPowerAndSettings(Ipc::HandlerTable& table)
{
    using In = Ipc::PayloadReader;
    using Opt = std::optional<QByteArray>;
    const QByteArray no = boolPayload(false);
    const QByteArray zero16 = Ipc::PayloadWriter().writeU16(0).take();

    struct Level {
        PowerMsg get;
        PowerMsg set;
        const char* key;
        // A pointer to member lets one getter body serve all three levels: it loads the full set
        // and picks its own field.
        uint16_t BatteryLevels::*member;
    };
    // Static for the same reason as the table of beeps: the handlers keep a reference to their row
    // after this function has returned.
    static const Level levels[] = {
        { PowerMsg::BatteryFull, PowerMsg::SetBatteryFull, "BatFull", &BatteryLevels::full },
        { PowerMsg::BatteryShutdown, PowerMsg::SetBatteryShutdown, "BatShutdown", &BatteryLevels::shutdown },
        { PowerMsg::BatteryWarn, PowerMsg::SetBatteryWarn, "BatWarn", &BatteryLevels::warn },
    };
    for (const Level& level : levels) {
        add(table, wireId(level.get), false, zero16,
            [this, &level](In&) -> Opt { return Ipc::PayloadWriter().writeU16(batteryLevels().*level.member).take(); });
        add(table, wireId(level.set), true, no, [&level](In& in) -> Opt {
            uint16_t v = 0;
            if (!in.readU16(v))
                return std::nullopt;
            // Widened to a plain unsigned number, the form that batteryLevels() asks for with
            // toUInt().
            return boolPayload(setHostValue(level.key, uint32_t(v)));
        });
    }

    struct Flag {
        SettingsMsg get;
        SettingsMsg set;
        const char* key;
    };
    // Static storage again, because the bodies refer to their row. A further yes-or-no setting
    // takes only a new row here; one that was never stored reads as false.
    static const Flag flags[] = {
        { SettingsMsg::EuDateFormat, SettingsMsg::SetEuDateFormat, "EuDateFormat" },
        { SettingsMsg::FlashScreen, SettingsMsg::SetFlashScreen, "FlashScreen" },
        { SettingsMsg::ScreenFlipped, SettingsMsg::SetScreenFlipped, "ScreenFlipped" },
        { SettingsMsg::VncSupport, SettingsMsg::SetVncSupport, "VncSupport" },
    };
    for (const Flag& flag : flags) {
        add(table, wireId(flag.get), false, no,
            [&flag](In&) -> Opt { return boolPayload(hostValue(flag.key, false).toBool()); });
        add(table, wireId(flag.set), true, no, [&flag](In& in) -> Opt {
            // Read as a byte and not as a strict boolean: any value other than 0 is stored as
            // true.
            uint8_t v = 0;
            if (!in.readU8(v))
                return std::nullopt;
            return boolPayload(setHostValue(flag.key, v != 0));
        });
    }
    // The language and unit of the calling program belong to the program list: without a
    // supervisor the defaults, which registerHandlers(supervisor, table) replaces.
    add(table, wireId(SettingsMsg::Language), false, stringPayload(QStringLiteral("English")),
        [](In&) -> Opt { return stringPayload(QStringLiteral("English")); });
    add(table, wireId(SettingsMsg::Unit), false, i32Payload(0), [](In&) -> Opt { return i32Payload(0); });
    // This fallback reads the folder from the host's own settings group, unlike the fixed language
    // and unit above it.
    add(table, wireId(SettingsMsg::ProjectDir), false, stringPayload({}),
        [](In&) -> Opt { return stringPayload(hostValue("ProjectDir", QString()).toString()); });
    add(table, wireId(SettingsMsg::SettingsDir), false, stringPayload({}),
        [](In&) -> Opt { return stringPayload(settingsDir()); });
    add(table, wireId(SettingsMsg::TemperatureUnit), false, i32Payload(0),
        [](In&) -> Opt { return i32Payload(int32_t(hostValue("TemperatureUnit", 0).toInt())); });
    add(table, wireId(SettingsMsg::SetTemperatureUnit), true, no, [](In& in) -> Opt {
        int32_t unit = 0;
        if (!in.readI32(unit))
            return std::nullopt;
        return boolPayload(setHostValue("TemperatureUnit", unit));
    });
    add(table, wireId(SettingsMsg::LogFilePath), false, stringPayload({}),
        [this](In&) -> Opt { return stringPayload(m_paths.logFile); });

    add(table, wireId(VersionMsg::ProgramVersion), false, no, [](In&) -> Opt {
        Ipc::PayloadWriter w;
        w.writeBool(true);
        // The length is passed along because a string_view does not promise a terminating zero.
        w.writeString(
            QString::fromLatin1(HostConstants::SupervisorVersion.data(), HostConstants::SupervisorVersion.size()));
        w.writeString(
            QString::fromLatin1(HostConstants::SupervisorRelease.data(), HostConstants::SupervisorRelease.size()));
        return w.take();
    });
    // One flag for the whole host, not one for each program: a login by any peer shows as logged
    // in to all of them. It is atomic, so it needs no lock when read and written from different
    // threads.
    add(table, wireId(UserMsg::Login), false, no, [this](In&) -> Opt {
        m_loggedIn.store(true);
        return boolPayload(true);
    });
    add(table, wireId(UserMsg::Logout), false, no, [this](In&) -> Opt {
        m_loggedIn.store(false);
        return boolPayload(true);
    });
    add(table, wireId(UserMsg::IsLoggedIn), false, no, [this](In&) -> Opt { return boolPayload(m_loggedIn.load()); });
}

} // namespace Tqn::Host

/*
 * Turns method calls on the client proxies into messages, and incoming event messages into Qt
 * signals. Methods built on a request helper hand back the answer, while those built on a post
 * helper send and return nothing. The register functions fill a handler table by wire id; a
 * handler decodes the payload and emits the matching signal on its proxy. Encoders does more: it
 * caches the calibration and gathers streamed points into batches, which queued calls deliver in
 * order. The batch state is shared under one mutex, and Sound has an atomic lock that mutes its
 * beeps.
 */
#include "client/Proxies.h"

#include "base/files/LogFile.h"
#include "base/geometry/Geometry.h"
#include "devicehost/config/AppNetProfile.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QTimerEvent>

#include <cstdint>
#include <limits>

namespace Tqn::Ipc {

// --- Encoders ------------------------------------------------------------------------------------

Encoders::Encoders() = default;
Encoders::~Encoders() = default;

// Returns a calibration in every case: the cached one, the one just read, or defaults. The caller
// shares the object with the cache, so a change made through the pointer also shows in later
// cached reads.
std::shared_ptr<TqnSD::MsrCalib> Encoders::loadCalibration(bool useCache)
{
    if (useCache && m_calibration)
        return m_calibration;
    QByteArray bytes;
    const bool ok = requestByteArray(EncoderMsg::Calibration, bytes);
    std::shared_ptr<TqnSD::MsrCalib> calib;
    if (ok)
        calib.reset(TqnSD::MsrCalib::fromBytes(bytes));
    // Reached when the request fails and also when fromBytes gives null for the bytes it got.
    if (!calib) {
        calib = std::make_shared<TqnSD::MsrCalib>();
        calib->setDefaults();
    }
    // Defaults are cached too. They are then what cached reads return until a read with useCache
    // false, a successful store or clearDeviceFlags replaces or drops them.
    m_calibration = calib;
    return calib;
}

bool Encoders::storeCalibration(const TqnSD::MsrCalib& calib)
{
    const QByteArray bytes = calib.toBytes();
    const bool ok = requestWithByteArray(EncoderMsg::SetCalibration, bytes);
    // The cache follows only an accepted store and holds its own copy, so later changes to the
    // caller's object do not reach it. Pointers handed out earlier keep the old calibration.
    if (ok)
        m_calibration = std::make_shared<TqnSD::MsrCalib>(calib);
    return ok;
}

QString Encoders::calibrationName()
{
    const std::shared_ptr<TqnSD::MsrCalib> calib = loadCalibration(true);
    // The local shared_ptr keeps the calibration alive while its serial is read. A null serial
    // gives a null string.
    const char16_t* serial = calib->serialNr();
    return serial ? QString::fromUtf16(serial).trimmed() : QString();
}

bool Encoders::clearDeviceFlags()
{
    // Dropped before the request and whatever its answer, so the next cached read asks again.
    m_calibration.reset();
    return requestBool(EncoderMsg::ClearFlags);
}

bool Encoders::setConnected(bool on)
{
    // Logs only a real change of state. The set request below goes out in both cases, so
    // connecting twice sends it twice but logs once.
    if (requestBool(EncoderMsg::IsConnected) != on)
        LogFile::instance().write(QStringLiteral("Encoders changed"), QString::number(on ? 1 : 0));
    return requestBoolWithByte(EncoderMsg::SetConnected, on ? 1 : 0);
}

bool Encoders::resetEncoderState()
{
    // Only disconnects; connectIfClosed opens the connection again.
    return setConnected(false);
}

bool Encoders::connectIfClosed()
{
    // The short circuit matters: when already connected, nothing is set and nothing is logged.
    return requestBool(EncoderMsg::IsConnected) || setConnected(true);
}

bool Encoders::setPointerSelection(int32_t pen)
{
    return requestBoolWithInt(EncoderMsg::SelectPen, pen);
}

int32_t Encoders::selectedPointer()
{
    return requestInt(EncoderMsg::SelectedPen);
}

CurrentPoint Encoders::getCurrentPoint()
{
    uint8_t valid = 0;
    CurrentPoint p;
    // The targets are listed in the order of the reply: the valid byte first, then the
    // coordinates. Any nonzero byte counts as valid.
    requestInto(EncoderMsg::CurrentPoint, {}, valid, p.x, p.y, p.z);
    p.valid = valid != 0;
    return p;
}

int32_t Encoders::getRawReading(double& v0, double& v1, double& v2, double& v3, double& v4, double& v5)
{
    int32_t result = 0;
    requestInto(EncoderMsg::RawGravity, {}, result, v0, v1, v2, v3, v4, v5);
    return result;
}

uint8_t Encoders::headConnectionState()
{
    return requestValue<uint8_t>(EncoderMsg::HeadState);
}

void Encoders::getMotionSensitivity(int32_t& hit, int32_t& plane)
{
    requestInto(EncoderMsg::MotionSensitivity, {}, hit, plane);
}

bool Encoders::getPoint(Ulv::Vec3& point)
{
    const CurrentPoint p = getCurrentPoint();
    // An invalid reading leaves the caller's point as it was, so a previous position survives a
    // false result.
    if (p.valid) {
        point.x = p.x;
        point.y = p.y;
        point.z = p.z;
    }
    return p.valid;
}

EncoderReading Encoders::getReading()
{
    EncoderReading r;
    // The target order is the order in the reply, with the elevation from the index ahead of the
    // azimuth. Reordering these arguments would swap values without a compile error, as the angles
    // share a type.
    requestIntoExact(EncoderMsg::Angles, {}, r.valid, r.elevationFromIndex, r.azimuth, r.radial, r.elevation,
        r.rawElevation, r.rawAzimuth);
    return r;
}

bool Encoders::getConverterValues(ConverterValues& values)
{
    ConverterValues v;
    requestIntoExact(EncoderMsg::PointAndAdc, {}, v.valid, v.x, v.y, v.z, v.adc[0], v.adc[1], v.adc[2], v.adc[3]);
    // Copied whether or not the reading is valid, unlike getPoint, so the caller has to look at
    // the result before using the values.
    values = v;
    return v.valid;
}

// Shared by the three gravity reads, which differ only in the message id. The reply holds the
// count followed by six values.
GravityValues Encoders::readGravityValues(EncoderMsg id)
{
    GravityValues g;
    double* v = g.values;
    requestIntoExact(id, {}, g.count, v[0], v[1], v[2], v[3], v[4], v[5]);
    return g;
}

GravityValues Encoders::readGravity()
{
    return readGravityValues(EncoderMsg::CalibratedGravity);
}

GravityValues Encoders::readGravityRaw()
{
    return readGravityValues(EncoderMsg::RawGravity);
}

GravityValues Encoders::readGravityRawWhenReady()
{
    return readGravityValues(EncoderMsg::RawGravityWhenIndexed);
}

HeadStatus Encoders::getHeadStatus()
{
    HeadStatus h;
    requestIntoExact(EncoderMsg::HeadStatus, {}, h.valid, h.first, h.second);
    return h;
}

bool Encoders::setCalibrationAndPointer(const TqnSD::MsrCalib& calib, int32_t pen)
{
    // Serialized first, so a calibration that yields no bytes is refused without a request. The
    // cache changes only after the pen and the calibration were accepted together.
    const QByteArray bytes = calib.toBytes();
    if (bytes.isEmpty() || !sendCalibrationBytes(bytes, pen))
        return false;
    m_calibration = std::make_shared<TqnSD::MsrCalib>(calib);
    return true;
}

bool Encoders::sendCalibrationBytes(const QByteArray& bytes, int32_t pen)
{
    // The count, the bytes and the pen: in a block beyond the inline limit, and no block larger
    // than the channel carries.
    const uint64_t payloadSize = uint64_t(bytes.size()) + 8;
    if (payloadSize > kMaxBlockSize || uint64_t(bytes.size()) > uint64_t(std::numeric_limits<int32_t>::max()))
        return false;
    // Starts false, so a request that fills in nothing counts as refused.
    bool ok = false;
    requestIntoExact(EncoderMsg::SetCalibrationAndPen, encodeValues(bytes, pen), ok);
    return ok;
}

// Bypasses the cache in both directions and has no fallback: null means that the request failed or
// the bytes were not accepted. Callers must check, unlike with loadCalibration.
std::unique_ptr<TqnSD::MsrCalib> Encoders::loadFactoryCalibration()
{
    QByteArray bytes;
    if (!requestByteArray(EncoderMsg::FactoryCalibration, bytes))
        return nullptr;
    return std::unique_ptr<TqnSD::MsrCalib>(TqnSD::MsrCalib::fromBytes(bytes));
}

CalibrationFileReport Encoders::calibrationFileReport()
{
    int32_t state = 0;
    CalibrationFileReport report;
    requestInto(EncoderMsg::CalibrationState, {}, state, report.reason);
    // The state arrives as a plain number. Only the three known values pass; any other is reported
    // as DefaultsInUse, with the reason text kept as received.
    switch (CalibrationFileState(state)) {
    case CalibrationFileState::Read:
    case CalibrationFileState::FactoryInUse:
    case CalibrationFileState::DefaultsInUse:
        report.state = CalibrationFileState(state);
        break;
    default:
        report.state = CalibrationFileState::DefaultsInUse;
        break;
    }
    return report;
}

// Adds a point to the open batch, opening one if needed. Each batch gets one wake, and each wake
// takes one batch from the front, so the order of points is kept. Example: point A arrives while
// idle and is woken at once; its delivery starts the timer. B and C arrive meanwhile and share a
// new batch, which is woken when the timer fires.
void Encoders::queueStreamPoint(double x, double y, double z)
{
    const std::lock_guard lock(m_streamMutex);
    // While this flag is set, the last batch in the queue is the one that takes points.
    if (!m_streamBatchOpen) {
        m_streamBatches.emplace_back();
        m_streamBatchOpen = true;
        // Belongs to the open batch only. It is cleared here so that the new batch gets its own
        // wake.
        m_openBatchWoken = false;
    }
    m_streamBatches.back().push_back({ x, y, z });
    // While the timer runs, it wakes the batch; the points meanwhile join it.
    if (!m_openBatchWoken && !m_streamWakeTimerRunning)
        postStreamWake();
}

// Ends the open batch, so that points arriving later go into a new one behind it. Without an open
// batch it does nothing.
void Encoders::closeStreamBatch()
{
    const std::lock_guard lock(m_streamMutex);
    if (!m_streamBatchOpen)
        return;
    m_streamBatchOpen = false;
    // Its wake goes before the queued call of the event that closes it.
    if (!m_openBatchWoken)
        postStreamWake();
}

// Called with the stream mutex held. The queued connection is therefore essential: a direct call
// would enter deliverStreamBatch, which takes the same mutex.
void Encoders::postStreamWake()
{
    m_openBatchWoken = true;
    // Dropped by Qt when the proxy is deleted first, and the batches go with it.
    QMetaObject::invokeMethod(
        this, [this] { deliverStreamBatch(); }, Qt::QueuedConnection);
}

void Encoders::timerEvent(QTimerEvent* event)
{
    // Other timers of this object go to the base class.
    if (event->timerId() != m_streamWakeTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats, so it is stopped here; the next delivery starts it again. With no
    // points coming, it stays off.
    m_streamWakeTimer.stop();
    const std::lock_guard lock(m_streamMutex);
    m_streamWakeTimerRunning = false;
    // Not delivered from here: the queued calls of events that came before the batch opened
    // may still be waiting, and the points must come after them.
    if (m_streamBatchOpen && !m_openBatchWoken)
        postStreamWake();
}

// Runs on the proxy's thread, one call per wake. It moves the oldest batch out under the lock and
// emits after releasing it.
void Encoders::deliverStreamBatch()
{
    std::vector<StreamPoint> batch;
    {
        const std::lock_guard lock(m_streamMutex);
        // Nothing to take, so the timer is left alone too.
        if (m_streamBatches.empty())
            return;
        batch = std::move(m_streamBatches.front());
        m_streamBatches.pop_front();
        // Taking the open batch closes it: a point that comes while a slow receiver works
        // through this one opens a new batch, which the timer wakes.
        if (m_streamBatches.empty())
            m_streamBatchOpen = false;
        // A running timer is not restarted, so a closed batch delivered early does not push back
        // the wake of the one behind it.
        if (!m_streamWakeTimerRunning) {
            m_streamWakeTimerRunning = true;
            m_streamWakeTimer.start(kStreamWakeIntervalMs, Qt::PreciseTimer, this);
        }
    }
    // The lock is gone by now, so new points can be queued while the receivers work.
    for (const StreamPoint& p : batch)
        emit streamPt(p.x, p.y, p.z);
}

// --- Host ----------------------------------------------------------------------------------------

void Host::setTracelonReady()
{
    post(HandOverMsg::Ready);
}

void Host::windowMoved(QPoint position)
{
    // The position goes out as x, then y.
    postTwoInts(HandOverMsg::WindowMoved, position.x(), position.y());
}

void Host::openInHost(QString fileName)
{
    postString(HandOverMsg::OpenInHost, fileName);
}

void Host::setMeasurement(QByteArray contents)
{
    // Sent as a request, but the answer is deliberately left unused; the method reports nothing to
    // its caller.
    [[maybe_unused]] const bool answer = requestWithByteArray(HandOverMsg::SetMeasurement, contents);
}

void Host::saveMeasurement(QString fileName, bool canOverwrite)
{
    // Posted, so nothing is returned here. The SaveResponse event reports back through the
    // saveMeasurementResponse signal.
    postStringAndByte(HandOverMsg::SaveMeasurement, fileName, canOverwrite ? 1 : 0);
}

// --- Sound ---------------------------------------------------------------------------------------

void Sound::beep(SoundMsg id)
{
    // While locked, a beep is dropped and not made up for after unlock. The flag is atomic, so
    // lock and beep may be called from different threads.
    if (!m_locked.load())
        post(id);
}

void Sound::beepWithFlag(SoundMsg id, bool flag)
{
    if (!m_locked.load())
        postByte(id, flag ? 1 : 0);
}

void Sound::warnBeep()
{
    beep(SoundMsg::WarnBeep);
}
void Sound::errorBeep(bool isHighFreq)
{
    beepWithFlag(SoundMsg::ErrorBeep, isHighFreq);
}
void Sound::confirmBeep(bool isHighFreq)
{
    beepWithFlag(SoundMsg::ConfirmBeep, isHighFreq);
}
void Sound::alarmBeepOn()
{
    beep(SoundMsg::AlarmOn);
}
void Sound::alarmBeepOff()
{
    beep(SoundMsg::AlarmOff);
}
void Sound::batteryWarnBeepOn(bool force)
{
    beepWithFlag(SoundMsg::BatteryWarnOn, force);
}
void Sound::batteryWarnBeepOff(bool force)
{
    beepWithFlag(SoundMsg::BatteryWarnOff, force);
}
void Sound::streamModeBeepOn()
{
    beep(SoundMsg::StreamModeOn);
}
void Sound::streamModeBeepOff()
{
    beep(SoundMsg::StreamModeOff);
}
void Sound::overspeedBeep()
{
    beep(SoundMsg::OverspeedBeep);
}
void Sound::testVolume(int volume)
{
    // Goes past the lock, like setVolume below: only beep and beepWithFlag look at it.
    postInt(SoundMsg::TestVolume, volume);
}
bool Sound::setVolume(int volume)
{
    return requestBoolWithInt(SoundMsg::SetVolume, volume);
}
int Sound::getVolume()
{
    return requestInt(SoundMsg::Volume);
}
bool Sound::isEnabled()
{
    return requestBool(SoundMsg::IsEnabled);
}
bool Sound::setEnabled(bool enable)
{
    return requestBoolWithByte(SoundMsg::SetEnabled, enable ? 1 : 0);
}
void Sound::lock()
{
    m_locked.store(true);
}
void Sound::unlock()
{
    m_locked.store(false);
}

// --- Power, user, version ------------------------------------------------------------------------

ushort Power::getBatFull()
{
    return requestUShort(PowerMsg::BatteryFull);
}
ushort Power::getBatShutdown()
{
    return requestUShort(PowerMsg::BatteryShutdown);
}
ushort Power::getBatWarn()
{
    return requestUShort(PowerMsg::BatteryWarn);
}
bool Power::setBatFull(ushort bv)
{
    // The level is passed on as given, and the answer tells whether it was taken; the proxy keeps
    // no copy.
    return requestBoolWithUShort(PowerMsg::SetBatteryFull, bv);
}
bool Power::setBatShutdown(ushort bv)
{
    return requestBoolWithUShort(PowerMsg::SetBatteryShutdown, bv);
}
bool Power::setBatWarn(ushort bv)
{
    return requestBoolWithUShort(PowerMsg::SetBatteryWarn, bv);
}

bool User::login()
{
    return requestBool(UserMsg::Login);
}
bool User::logout()
{
    return requestBool(UserMsg::Logout);
}
bool User::isLoggedIn()
{
    return requestBool(UserMsg::IsLoggedIn);
}

bool Version::programVersion(QString& verStr, QString& relStr)
{
    bool result = false;
    // The reply holds the result, then the version and the release text, which go straight into
    // the caller's strings.
    requestInto(VersionMsg::ProgramVersion, {}, result, verStr, relStr);
    return result;
}

// --- Device notifier -----------------------------------------------------------------------------

QString DevNotifier::getFlashDiskDir()
{
    return requestString(NotifierMsg::FlashDiskDir);
}
bool DevNotifier::isMouseConnected()
{
    return requestBool(NotifierMsg::MouseConnected);
}
bool DevNotifier::isUsbBluetoothMounted()
{
    return requestBool(NotifierMsg::UsbBluetoothPresent);
}
bool DevNotifier::isUsbDiskMounted(QString& dir)
{
    // The answer is the result, and the folder comes back through dir.
    return requestBoolString(NotifierMsg::UsbDiskFolder, dir);
}
bool DevNotifier::isUsbZigBeeSpSysRemoteMounted()
{
    return requestBool(NotifierMsg::ZigBeeReceiverPresent);
}
int DevNotifier::netItfsConnected()
{
    return requestInt(NotifierMsg::InterfacesUp);
}

// --- Network share -------------------------------------------------------------------------------

bool CifsMount::startMountProfile(const TqnSD::AppNetProfileCifs& profile)
{
    QByteArray bytes;
    // A profile that cannot be serialized is refused before anything is sent. The bytes go out
    // with the same message that startMount uses for a ready-made array.
    if (!profile.toBytes(bytes))
        return false;
    return requestWithByteArray(ShareMountMsg::Mount, bytes);
}
NetMntError CifsMount::getError()
{
    return requestInt(ShareMountMsg::LastError);
}
NetMntState CifsMount::getMountState()
{
    return requestInt(ShareMountMsg::State);
}
bool CifsMount::isMounted(QString& mntDir)
{
    return requestBoolString(ShareMountMsg::MountFolder, mntDir);
}
bool CifsMount::startMount(QByteArray ba)
{
    return requestWithByteArray(ShareMountMsg::Mount, ba);
}
void CifsMount::startUnmount()
{
    // Posted without an answer; changes in the mount are reported through mntEvent.
    post(ShareMountMsg::Unmount);
}

// --- Bluetooth -----------------------------------------------------------------------------------

int BlueTooth::deviceCount()
{
    return requestInt(BluetoothMsg::DeviceCount);
}
int BlueTooth::findDeviceByPen(QString penName)
{
    return requestIntWithString(BluetoothMsg::FindByPen, penName);
}
bool BlueTooth::getDevice(int idx, QString& btName, BtDeviceType& btType, qulonglong& address, QString& penName)
{
    bool result = false;
    // qulonglong and uint64_t can be different types of the same width, and a reference to one
    // does not bind to the other. The address is therefore read here and copied.
    uint64_t wideAddress = 0;
    // The index is converted to int32_t to fix its width in the message.
    requestInto(BluetoothMsg::Device, encodeValues(int32_t(idx)), result, btName, btType, wideAddress, penName);
    address = wideAddress;
    return result;
}
bool BlueTooth::isUsbBtMounted()
{
    return requestBool(BluetoothMsg::AdapterPresent);
}
void BlueTooth::updateDevices(QStringList devices)
{
    postStringList(BluetoothMsg::UpdateDevices, devices);
}

// --- Settings ------------------------------------------------------------------------------------

bool Settings::getEuDateFormat()
{
    // Getters in this group ask again on every call. Nothing is kept in the proxy, so there is no
    // copy to refresh after a set.
    return requestBool(SettingsMsg::EuDateFormat);
}
bool Settings::getFlashScreen()
{
    return requestBool(SettingsMsg::FlashScreen);
}
QString Settings::getLanguage()
{
    return requestString(SettingsMsg::Language);
}
QString Settings::getProjectDir()
{
    return requestString(SettingsMsg::ProjectDir);
}
bool Settings::getScreenFlipped()
{
    return requestBool(SettingsMsg::ScreenFlipped);
}
QString Settings::getSettingsDir()
{
    return requestString(SettingsMsg::SettingsDir);
}
QString Settings::getLogFilePath()
{
    return requestString(SettingsMsg::LogFilePath);
}
int Settings::getTemperatureUnit()
{
    return requestInt(SettingsMsg::TemperatureUnit);
}
int Settings::getUnit()
{
    return requestInt(SettingsMsg::Unit);
}
bool Settings::getVncSupport()
{
    return requestBool(SettingsMsg::VncSupport);
}
bool Settings::setEuDateFormat(bool set)
{
    // Flags travel as one byte, 1 or 0. The result is the answer to the request, not the new
    // setting.
    return requestBoolWithByte(SettingsMsg::SetEuDateFormat, set ? 1 : 0);
}
bool Settings::setFlashScreen(bool newFlash)
{
    return requestBoolWithByte(SettingsMsg::SetFlashScreen, newFlash ? 1 : 0);
}
bool Settings::setScreenFlipped(bool flipped)
{
    return requestBoolWithByte(SettingsMsg::SetScreenFlipped, flipped ? 1 : 0);
}
bool Settings::setTemperatureUnit(int newUnit)
{
    return requestBoolWithInt(SettingsMsg::SetTemperatureUnit, newUnit);
}
bool Settings::setVncSupport(bool active)
{
    return requestBoolWithByte(SettingsMsg::SetVncSupport, active ? 1 : 0);
}

// --- Remote control ------------------------------------------------------------------------------

bool RemoteControl::pairZigBeeSpSys()
{
    return requestBool(RemoteControlMsg::PairReceiver);
}
bool RemoteControl::setProgBut(bool on)
{
    return requestBoolWithByte(RemoteControlMsg::SetProgramButton, on ? 1 : 0);
}

// --- Event handlers ------------------------------------------------------------------------------
// A block that cannot be read gives no signal; a short payload gives zeros for what it lacks.

void registerCifsMountHandlers(CifsMount* proxy, HandlerTable& table)
{
    // The handler keeps the bare proxy pointer, so the proxy must outlive its table entries. This
    // holds for all the register functions below.
    table[wireId(ShareMountMsg::MountEvent)] = [proxy](const Message& m, std::size_t length) {
        QString name;
        int32_t st = 0, err = 0, lxErr = 0;
        if (decodeEvent(m, length, name, st, err, lxErr))
            emit proxy->mntEvent(name, uchar(st), uchar(err), lxErr);
    };
}

void registerDevNotifierHandlers(DevNotifier* proxy, HandlerTable& table)
{
    // Builds a handler for events that carry a single flag. The proxy and the signal pointer are
    // captured by value, because the handler lives on after this function has returned.
    const auto flagEvent = [proxy](void (DevNotifier::*signal)(bool)) {
        return [proxy, signal](const Message& m, std::size_t length) {
            bool flag = false;
            if (decodeEvent(m, length, flag))
                emit(proxy->*signal)(flag);
        };
    };
    table[wireId(NotifierMsg::MouseEvent)] = flagEvent(&DevNotifier::mouseEvent);
    table[wireId(NotifierMsg::NetItfEvent)] = [proxy](const Message& m, std::size_t length) {
        int32_t itf = 0, up = 0;
        uint8_t type = 0, state = 0, err = 0;
        // The message order is the index, three single bytes, then up, which differs from the
        // order of the declarations above.
        if (decodeEvent(m, length, itf, type, state, err, up))
            emit proxy->netItfEvent(itf, type, state, err, up);
    };
    table[wireId(NotifierMsg::UsbBluetoothEvent)] = flagEvent(&DevNotifier::usbBlueToothEvent);
    table[wireId(NotifierMsg::UsbDiskEvent)] = flagEvent(&DevNotifier::usbDiskEvent);
    // This event and UsbMountingEvent carry no values, so their signals are emitted without
    // looking at the message.
    table[wireId(NotifierMsg::UsbMountFailedEvent)]
        = [proxy](const Message&, std::size_t) { emit proxy->usbMountFailed(); };
    table[wireId(NotifierMsg::UsbMountingEvent)] = [proxy](const Message&, std::size_t) { emit proxy->usbMounting(); };
    table[wireId(NotifierMsg::ZigBeeEvent)] = flagEvent(&DevNotifier::usbZigBeeSpSysRemoteEvent);
}

void registerEncodersHandlers(Encoders* proxy, HandlerTable& table)
{
    table[wireId(EncoderMsg::LaserStateEvent)] = [proxy](const Message& m, std::size_t length) {
        uint8_t state = 0;
        if (decodeEvent(m, length, state))
            emit proxy->connectionState(state);
    };
    table[wireId(EncoderMsg::IndexedEvent)] = [proxy](const Message& m, std::size_t length) {
        bool azi = false, ele = false;
        if (decodeEvent(m, length, azi, ele))
            emit proxy->indexChanged(azi, ele);
    };
    table[wireId(EncoderMsg::LimitAlarmEvent)] = [proxy](const Message& m, std::size_t length) {
        bool on = false;
        if (decodeEvent(m, length, on))
            emit proxy->encLimitAlarm(on);
    };
    table[wireId(EncoderMsg::PointEvent)] = [proxy](const Message& m, std::size_t length) {
        double x = 0, y = 0, z = 0;
        if (decodeEvent(m, length, x, y, z))
            proxy->queueStreamPoint(x, y, z);
    };
    table[wireId(EncoderMsg::BatteryEvent)] = [proxy](const Message& m, std::size_t length) {
        uint16_t volts = 0;
        if (decodeEvent(m, length, volts))
            emit proxy->msgBattery(volts);
    };
    table[wireId(EncoderMsg::TemperatureEvent)] = [proxy](const Message& m, std::size_t length) {
        double temp = 0;
        if (decodeEvent(m, length, temp))
            emit proxy->tempUpdate(temp);
    };
    table[wireId(EncoderMsg::AccelStateEvent)] = [proxy](const Message& m, std::size_t length) {
        uint8_t state = 0;
        if (decodeEvent(m, length, state))
            emit proxy->accelChanged(state);
    };
    table[wireId(EncoderMsg::MotionEvent)] = [proxy](const Message& m, std::size_t length) {
        uint8_t type = 0;
        int32_t index = 0;
        if (decodeEvent(m, length, type, index))
            emit proxy->motionDetected(type, index);
    };
    table[wireId(EncoderMsg::LinkLostEvent)] = [proxy](const Message& m, std::size_t length) {
        // There are no values to read, but the message is still checked first, so one that cannot
        // be read does not report a lost link.
        if (decodeEvent(m, length))
            emit proxy->linkLost();
    };
}

void registerHostHandlers(Host* proxy, HandlerTable& table)
{
    table[wireId(HandOverMsg::LoadMeasurement)] = [proxy](const Message& m, std::size_t length) {
        QString project, file;
        QByteArray contents, info;
        // Two strings, then two byte arrays. Swapping two of the same type would still compile, so
        // the order must match the sender and the signal.
        if (decodeEvent(m, length, project, file, contents, info))
            emit proxy->loadMeasurement(project, file, contents, info);
    };
    table[wireId(HandOverMsg::LoadSettings)] = [proxy](const Message& m, std::size_t length) {
        int32_t unit = 0, currency = 0, color = 0, fontSize = 0, lengthDecimals = 0, angleDecimals = 0;
        bool euDate = false, canSave = false;
        QByteArray icon, infoConfig, filter;
        QString library;
        // Twelve values in message order, not in the order declared above: euDate sits among the
        // numbers and library between two byte arrays. The emit below repeats this order, and a
        // change must be made in both lists.
        if (decodeEvent(m, length, unit, currency, euDate, color, fontSize, lengthDecimals, angleDecimals, canSave,
                icon, infoConfig, library, filter))
            emit proxy->loadSettings(unit, currency, euDate, color, fontSize, lengthDecimals, angleDecimals, canSave,
                icon, infoConfig, library, filter);
    };
    table[wireId(HandOverMsg::ActivateWindow)] = [proxy](const Message&, std::size_t) { emit proxy->activateWindow(); };
    table[wireId(HandOverMsg::SaveResponse)] = [proxy](const Message& m, std::size_t length) {
        bool exists = false;
        QString error;
        if (decodeEvent(m, length, exists, error))
            emit proxy->saveMeasurementResponse(exists, error);
    };
}

void registerPowerHandlers(Power* proxy, HandlerTable& table)
{
    table[wireId(PowerMsg::BatteryEvent)] = [proxy](const Message& m, std::size_t length) {
        uint16_t mode = 0, percent = 0, volts = 0;
        // Three 16-bit values in the order mode, percent, volts. As they share a type, only the
        // order tells them apart.
        if (decodeEvent(m, length, mode, percent, volts))
            emit proxy->batChanged(mode, percent, volts);
    };
}

void registerRemoteControlHandlers(RemoteControl* proxy, HandlerTable& table)
{
    table[wireId(RemoteControlMsg::ButtonEvent)] = [proxy](const Message& m, std::size_t length) {
        int32_t button = 0;
        bool pressedLong = false;
        // The button number comes first, then whether it was a long press; both are handed on
        // unchanged.
        if (decodeEvent(m, length, button, pressedLong))
            emit proxy->butAction(button, pressedLong);
    };
    table[wireId(RemoteControlMsg::ProgramLedEvent)] = [proxy](const Message& m, std::size_t length) {
        bool on = false;
        if (decodeEvent(m, length, on))
            emit proxy->progLedChanged(on);
    };
    table[wireId(RemoteControlMsg::PairedEvent)] = [proxy](const Message& m, std::size_t length) {
        QString remote;
        if (decodeEvent(m, length, remote))
            emit proxy->zigBeeSpSysPaired(remote);
    };
}

void registerTemperatureHandlers(Temperature* proxy, HandlerTable& table)
{
    // A separate event from the encoders' temperature message: the signals have the same name but
    // belong to different proxies, so a receiver must connect to the right one.
    table[wireId(TemperatureMsg::TemperatureEvent)] = [proxy](const Message& m, std::size_t length) {
        double temp = 0;
        if (decodeEvent(m, length, temp))
            emit proxy->tempUpdate(temp);
    };
}

} // namespace Tqn::Ipc

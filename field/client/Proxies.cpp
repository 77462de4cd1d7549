#include "client/Proxies.h"

#include "base/files/LogFile.h"
#include "devicehost/config/AppNetProfile.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QTimerEvent>

namespace Tqn::Ipc {

// --- Encoders ------------------------------------------------------------------------------------

Encoders::Encoders() = default;
Encoders::~Encoders() = default;

std::shared_ptr<TqnSD::MsrCalib> Encoders::loadCalibration(bool useCache)
{
    if (useCache && m_calibration)
        return m_calibration;
    QByteArray bytes;
    const bool ok = requestByteArray(Id::EncLoadCalibration, bytes);
    std::shared_ptr<TqnSD::MsrCalib> calib;
    if (ok)
        calib.reset(TqnSD::MsrCalib::fromBytes(bytes));
    if (!calib) {
        calib = std::make_shared<TqnSD::MsrCalib>();
        calib->setDefaults();
    }
    m_calibration = calib;
    return calib;
}

bool Encoders::storeCalibration(const TqnSD::MsrCalib& calib)
{
    const QByteArray bytes = calib.toBytes();
    const bool ok = requestWithByteArray(Id::EncStoreCalibration, bytes);
    if (ok)
        m_calibration = std::make_shared<TqnSD::MsrCalib>(calib);
    return ok;
}

QString Encoders::calibrationName()
{
    const std::shared_ptr<TqnSD::MsrCalib> calib = loadCalibration(true);
    const char16_t* serial = calib->serialNr();
    return serial ? QString::fromUtf16(serial).trimmed() : QString();
}

bool Encoders::clearDeviceFlags()
{
    m_calibration.reset();
    return requestBool(Id::EncClearFlags);
}

bool Encoders::setConnected(bool on)
{
    if (requestBool(Id::EncIsConnected) != on)
        LogFile::instance().write(QStringLiteral("Encoders changed"), QString::number(on ? 1 : 0));
    return requestBoolWithByte(Id::EncSetConnected, on ? 1 : 0);
}

bool Encoders::resetEncoderState()
{
    return setConnected(false);
}

bool Encoders::setPointerSelection(int32_t pen)
{
    return requestBoolWithInt(Id::EncSelectPointer, pen);
}

CurrentPoint Encoders::getCurrentPoint()
{
    uint8_t valid = 0;
    CurrentPoint p;
    requestInto(Id::EncCurrentPoint, {}, valid, p.x, p.y, p.z);
    p.valid = valid != 0;
    return p;
}

int32_t Encoders::getRawReading(double& v0, double& v1, double& v2, double& v3, double& v4, double& v5)
{
    int32_t result = 0;
    requestInto(Id::EncRawReading, {}, result, v0, v1, v2, v3, v4, v5);
    return result;
}

uint8_t Encoders::headConnectionState()
{
    return requestValue<uint8_t>(Id::EncHeadState);
}

void Encoders::getMotionSensitivity(int32_t& hit, int32_t& plane)
{
    requestInto(Id::EncMotionSensitivity, {}, hit, plane);
}

void Encoders::queueStreamPoint(double x, double y, double z)
{
    const std::lock_guard lock(m_streamMutex);
    if (!m_streamBatchOpen) {
        m_streamBatches.emplace_back();
        m_streamBatchOpen = true;
        m_openBatchWoken = false;
    }
    m_streamBatches.back().push_back({ x, y, z });
    // While the timer runs, it wakes the batch; the points meanwhile join it.
    if (!m_openBatchWoken && !m_streamWakeTimerRunning)
        postStreamWake();
}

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

void Encoders::postStreamWake()
{
    m_openBatchWoken = true;
    // Dropped by Qt when the proxy is deleted first, and the batches go with it.
    QMetaObject::invokeMethod(
        this, [this] { deliverStreamBatch(); }, Qt::QueuedConnection);
}

void Encoders::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_streamWakeTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_streamWakeTimer.stop();
    const std::lock_guard lock(m_streamMutex);
    m_streamWakeTimerRunning = false;
    // Not delivered from here: the queued calls of events that came before the batch opened
    // may still be waiting, and the points must come after them.
    if (m_streamBatchOpen && !m_openBatchWoken)
        postStreamWake();
}

void Encoders::deliverStreamBatch()
{
    std::vector<StreamPoint> batch;
    {
        const std::lock_guard lock(m_streamMutex);
        if (m_streamBatches.empty())
            return;
        batch = std::move(m_streamBatches.front());
        m_streamBatches.pop_front();
        // Taking the open batch closes it: a point that comes while a slow receiver works
        // through this one opens a new batch, which the timer wakes.
        if (m_streamBatches.empty())
            m_streamBatchOpen = false;
        if (!m_streamWakeTimerRunning) {
            m_streamWakeTimerRunning = true;
            m_streamWakeTimer.start(kStreamWakeIntervalMs, Qt::PreciseTimer, this);
        }
    }
    for (const StreamPoint& p : batch)
        emit streamPt(p.x, p.y, p.z);
}

// --- Host ----------------------------------------------------------------------------------------

void Host::setTracelonReady()
{
    post(Id::HostReady);
}

void Host::windowMoved(QPoint position)
{
    postTwoInts(Id::HostWindowMoved, position.x(), position.y());
}

void Host::openInHost(QString fileName)
{
    postString(Id::HostOpenInHost, fileName);
}

void Host::setMeasurement(QByteArray contents)
{
    [[maybe_unused]] const bool answer = requestWithByteArray(Id::HostSetMeasurement, contents);
}

void Host::saveMeasurement(QString fileName, bool canOverwrite)
{
    postStringAndByte(Id::HostSaveMeasurement, fileName, canOverwrite ? 1 : 0);
}

// --- Sound ---------------------------------------------------------------------------------------

void Sound::beep(uint16_t id)
{
    if (!m_locked.load())
        post(id);
}

void Sound::beepWithFlag(uint16_t id, bool flag)
{
    if (!m_locked.load())
        postByte(id, flag ? 1 : 0);
}

void Sound::warnBeep()
{
    beep(1501);
}
void Sound::errorBeep(bool isHighFreq)
{
    beepWithFlag(1502, isHighFreq);
}
void Sound::confirmBeep(bool isHighFreq)
{
    beepWithFlag(1503, isHighFreq);
}
void Sound::alarmBeepOn()
{
    beep(1504);
}
void Sound::alarmBeepOff()
{
    beep(1505);
}
void Sound::batteryWarnBeepOn(bool force)
{
    beepWithFlag(1506, force);
}
void Sound::batteryWarnBeepOff(bool force)
{
    beepWithFlag(1507, force);
}
void Sound::streamModeBeepOn()
{
    beep(1508);
}
void Sound::streamModeBeepOff()
{
    beep(1509);
}
void Sound::overspeedBeep()
{
    beep(1510);
}
void Sound::testVolume(int volume)
{
    postInt(1511, volume);
}
bool Sound::setVolume(int volume)
{
    return requestBoolWithInt(1512, volume);
}
int Sound::getVolume()
{
    return requestInt(1513);
}
bool Sound::isEnabled()
{
    return requestBool(1514);
}
bool Sound::setEnabled(bool enable)
{
    return requestBoolWithByte(1515, enable ? 1 : 0);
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
    return requestUShort(901);
}
ushort Power::getBatShutdown()
{
    return requestUShort(902);
}
ushort Power::getBatWarn()
{
    return requestUShort(903);
}
bool Power::setBatFull(ushort bv)
{
    return requestBoolWithUShort(904, bv);
}
bool Power::setBatShutdown(ushort bv)
{
    return requestBoolWithUShort(905, bv);
}
bool Power::setBatWarn(ushort bv)
{
    return requestBoolWithUShort(906, bv);
}

bool User::login()
{
    return requestBool(1401);
}
bool User::logout()
{
    return requestBool(1402);
}
bool User::isLoggedIn()
{
    return requestBool(1403);
}

bool Version::programVersion(QString& verStr, QString& relStr)
{
    bool result = false;
    requestInto(Id::VersionRequest, {}, result, verStr, relStr);
    return result;
}

// --- Device notifier -----------------------------------------------------------------------------

QString DevNotifier::getFlashDiskDir()
{
    return requestString(501);
}
bool DevNotifier::isMouseConnected()
{
    return requestBool(502);
}
bool DevNotifier::isUsbBluetoothMounted()
{
    return requestBool(503);
}
bool DevNotifier::isUsbDiskMounted(QString& dir)
{
    return requestBoolString(504, dir);
}
bool DevNotifier::isUsbZigBeeSpSysRemoteMounted()
{
    return requestBool(505);
}
int DevNotifier::netItfsConnected()
{
    return requestInt(506);
}

// --- Network share -------------------------------------------------------------------------------

bool CifsMount::startMountProfile(const TqnSD::AppNetProfileCifs& profile)
{
    QByteArray bytes;
    if (!profile.toBytes(bytes))
        return false;
    return requestWithByteArray(304, bytes);
}
NetMntError CifsMount::getError()
{
    return requestInt(301);
}
NetMntState CifsMount::getMountState()
{
    return requestInt(302);
}
bool CifsMount::isMounted(QString& mntDir)
{
    return requestBoolString(303, mntDir);
}
bool CifsMount::startMount(QByteArray ba)
{
    return requestWithByteArray(304, ba);
}
void CifsMount::startUnmount()
{
    post(305);
}

// --- Bluetooth -----------------------------------------------------------------------------------

int BlueTooth::deviceCount()
{
    return requestInt(201);
}
int BlueTooth::findDeviceByPen(QString penName)
{
    return requestIntWithString(203, penName);
}
bool BlueTooth::getDevice(int idx, QString& btName, BtDeviceType& btType, qulonglong& address, QString& penName)
{
    bool result = false;
    uint64_t wideAddress = 0;
    requestInto(204, encodeValues(int32_t(idx)), result, btName, btType, wideAddress, penName);
    address = wideAddress;
    return result;
}
bool BlueTooth::isUsbBtMounted()
{
    return requestBool(207);
}
void BlueTooth::updateDevices(QStringList devices)
{
    postStringList(214, devices);
}

// --- Settings ------------------------------------------------------------------------------------

bool Settings::getEuDateFormat()
{
    return requestBool(1101);
}
bool Settings::getFlashScreen()
{
    return requestBool(1102);
}
QString Settings::getLanguage()
{
    return requestString(1103);
}
QString Settings::getProjectDir()
{
    return requestString(1104);
}
bool Settings::getScreenFlipped()
{
    return requestBool(1105);
}
QString Settings::getSettingsDir()
{
    return requestString(1106);
}
QString Settings::getLogFilePath()
{
    return requestString(1119);
}
int Settings::getTemperatureUnit()
{
    return requestInt(1109);
}
int Settings::getUnit()
{
    return requestInt(1110);
}
bool Settings::getVncSupport()
{
    return requestBool(1111);
}
bool Settings::setEuDateFormat(bool set)
{
    return requestBoolWithByte(1112, set ? 1 : 0);
}
bool Settings::setFlashScreen(bool newFlash)
{
    return requestBoolWithByte(1113, newFlash ? 1 : 0);
}
bool Settings::setScreenFlipped(bool flipped)
{
    return requestBoolWithByte(1114, flipped ? 1 : 0);
}
bool Settings::setTemperatureUnit(int newUnit)
{
    return requestBoolWithInt(1117, newUnit);
}
bool Settings::setVncSupport(bool active)
{
    return requestBoolWithByte(1118, active ? 1 : 0);
}

// --- Remote control ------------------------------------------------------------------------------

bool RemoteControl::pairZigBeeSpSys()
{
    return requestBool(1001);
}
bool RemoteControl::setProgBut(bool on)
{
    return requestBoolWithByte(1004, on ? 1 : 0);
}

// --- Event handlers ------------------------------------------------------------------------------
// A block that cannot be read gives no signal; a short payload gives zeros for what it lacks.

void registerCifsMountHandlers(CifsMount* proxy, HandlerTable& table)
{
    table[Id::MountEvent] = [proxy](const Message& m, std::size_t length) {
        QString name;
        int32_t st = 0, err = 0, lxErr = 0;
        if (decodeEvent(m, length, name, st, err, lxErr))
            emit proxy->mntEvent(name, uchar(st), uchar(err), lxErr);
    };
}

void registerDevNotifierHandlers(DevNotifier* proxy, HandlerTable& table)
{
    const auto flagEvent = [proxy](void (DevNotifier::*signal)(bool)) {
        return [proxy, signal](const Message& m, std::size_t length) {
            bool flag = false;
            if (decodeEvent(m, length, flag))
                emit(proxy->*signal)(flag);
        };
    };
    table[Id::MouseEvent] = flagEvent(&DevNotifier::mouseEvent);
    table[Id::NetItfEvent] = [proxy](const Message& m, std::size_t length) {
        int32_t itf = 0, up = 0;
        uint8_t type = 0, state = 0, err = 0;
        if (decodeEvent(m, length, itf, type, state, err, up))
            emit proxy->netItfEvent(itf, type, state, err, up);
    };
    table[Id::UsbBlueToothEvent] = flagEvent(&DevNotifier::usbBlueToothEvent);
    table[Id::UsbDiskEvent] = flagEvent(&DevNotifier::usbDiskEvent);
    table[Id::UsbMountFailed] = [proxy](const Message&, std::size_t) { emit proxy->usbMountFailed(); };
    table[Id::UsbMounting] = [proxy](const Message&, std::size_t) { emit proxy->usbMounting(); };
    table[Id::UsbZigBeeEvent] = flagEvent(&DevNotifier::usbZigBeeSpSysRemoteEvent);
}

void registerEncodersHandlers(Encoders* proxy, HandlerTable& table)
{
    table[Id::EncConnectionState] = [proxy](const Message& m, std::size_t length) {
        uint8_t state = 0;
        if (decodeEvent(m, length, state))
            emit proxy->connectionState(state);
    };
    table[Id::EncIndexChanged] = [proxy](const Message& m, std::size_t length) {
        bool azi = false, ele = false;
        if (decodeEvent(m, length, azi, ele))
            emit proxy->indexChanged(azi, ele);
    };
    table[Id::EncLimitAlarm] = [proxy](const Message& m, std::size_t length) {
        bool on = false;
        if (decodeEvent(m, length, on))
            emit proxy->encLimitAlarm(on);
    };
    table[Id::EncStreamPoint] = [proxy](const Message& m, std::size_t length) {
        double x = 0, y = 0, z = 0;
        if (decodeEvent(m, length, x, y, z))
            proxy->queueStreamPoint(x, y, z);
    };
    table[Id::EncBattery] = [proxy](const Message& m, std::size_t length) {
        uint16_t volts = 0;
        if (decodeEvent(m, length, volts))
            emit proxy->msgBattery(volts);
    };
    table[Id::EncTemperature] = [proxy](const Message& m, std::size_t length) {
        double temp = 0;
        if (decodeEvent(m, length, temp))
            emit proxy->tempUpdate(temp);
    };
    table[Id::EncAccelState] = [proxy](const Message& m, std::size_t length) {
        uint8_t state = 0;
        if (decodeEvent(m, length, state))
            emit proxy->accelChanged(state);
    };
    table[Id::EncMotion] = [proxy](const Message& m, std::size_t length) {
        uint8_t type = 0;
        int32_t index = 0;
        if (decodeEvent(m, length, type, index))
            emit proxy->motionDetected(type, index);
    };
}

void registerHostHandlers(Host* proxy, HandlerTable& table)
{
    table[Id::HostLoadMeasurement] = [proxy](const Message& m, std::size_t length) {
        QString project, file;
        QByteArray contents, info;
        if (decodeEvent(m, length, project, file, contents, info))
            emit proxy->loadMeasurement(project, file, contents, info);
    };
    table[Id::HostLoadSettings] = [proxy](const Message& m, std::size_t length) {
        int32_t unit = 0, currency = 0, color = 0, fontSize = 0, lengthDecimals = 0, angleDecimals = 0;
        bool euDate = false, canSave = false;
        QByteArray icon, infoConfig, filter;
        QString library;
        if (decodeEvent(m, length, unit, currency, euDate, color, fontSize, lengthDecimals, angleDecimals, canSave,
                icon, infoConfig, library, filter))
            emit proxy->loadSettings(unit, currency, euDate, color, fontSize, lengthDecimals, angleDecimals, canSave,
                icon, infoConfig, library, filter);
    };
    table[Id::HostActivateWindow] = [proxy](const Message&, std::size_t) { emit proxy->activateWindow(); };
    table[Id::HostSaveResponse] = [proxy](const Message& m, std::size_t length) {
        bool exists = false;
        QString error;
        if (decodeEvent(m, length, exists, error))
            emit proxy->saveMeasurementResponse(exists, error);
    };
}

void registerPowerHandlers(Power* proxy, HandlerTable& table)
{
    table[Id::PowerBattery] = [proxy](const Message& m, std::size_t length) {
        uint16_t mode = 0, percent = 0, volts = 0;
        if (decodeEvent(m, length, mode, percent, volts))
            emit proxy->batChanged(mode, percent, volts);
    };
}

void registerRemoteControlHandlers(RemoteControl* proxy, HandlerTable& table)
{
    table[Id::RemoteButton] = [proxy](const Message& m, std::size_t length) {
        int32_t button = 0;
        bool pressedLong = false;
        if (decodeEvent(m, length, button, pressedLong))
            emit proxy->butAction(button, pressedLong);
    };
    table[Id::RemoteProgLed] = [proxy](const Message& m, std::size_t length) {
        bool on = false;
        if (decodeEvent(m, length, on))
            emit proxy->progLedChanged(on);
    };
    table[Id::RemoteZigBeePaired] = [proxy](const Message& m, std::size_t length) {
        QString remote;
        if (decodeEvent(m, length, remote))
            emit proxy->zigBeeSpSysPaired(remote);
    };
}

void registerTemperatureHandlers(Temperature* proxy, HandlerTable& table)
{
    table[Id::TemperatureUpdate] = [proxy](const Message& m, std::size_t length) {
        double temp = 0;
        if (decodeEvent(m, length, temp))
            emit proxy->tempUpdate(temp);
    };
}

} // namespace Tqn::Ipc

#pragma once
// The message ids of the channel: one scoped enum per service, shared by the device host that
// answers them, the service client that sends them, the device programs' dialogs and the
// workshop's hand-over. The numbers are the wire's and never change; each service keeps to its
// own hundred. The channel itself uses 0 (the reader's stop) and 1 (the greeting).
//
// Kinds: a request is answered with the same id at priority 1; a post gets no answer; an event
// goes from the host to the client unasked. No number serves two messages, whatever their
// direction: kMessageRegistry lists every id once and the tests hold it to that.

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tqn::Ipc {

// The channel's own: the stop message a reader sends to its own queue, and the greeting.
enum class ChannelMsg : uint16_t {
    Stop = 0,
    Greeting = 1,
};

// The program list the supervisor keeps (registration run of "-tqncfg", languages and units).
enum class ProgramListMsg : uint16_t {
    FinishRegistration = 101, // uint8 0 -> bool; the list is stored
    RegisterLanguage = 102, // QString language, QString program -> bool
    RegisterVersion = 103, // QString version, QString release -> bool; starts a registration
    RegisterUnit = 104, // uint8 unit -> bool
    SetLanguage = 105, // int32 entry, int32 language -> bool
    SetUnit = 106, // int32 entry, uint8 unit -> bool
    OwnEntry = 108, // -> int32: the calling program's entry
    ManagerEntry = 109, // -> int32: the row the manager selects first
    ConfigList = 111, // -> bool, QByteArray: the program list stream
};

// The Bluetooth devices the host knows.
enum class BluetoothMsg : uint16_t {
    DeviceCount = 201, // -> int32
    FindByPen = 203, // QString pen -> int32 index (< 0: none)
    Device = 204, // int32 index -> bool, QString name, int32 type, uint64 address, QString pen
    AdapterPresent = 207, // -> bool
    UpdateDevices = 214, // post: QStringList
};

// Mounting a network share.
enum class ShareMountMsg : uint16_t {
    LastError = 301, // -> int32
    State = 302, // -> int32
    MountFolder = 303, // -> bool, QString folder
    Mount = 304, // QByteArray profile -> bool accepted
    Unmount = 305, // post
    MountEvent = 306, // event: QString profile, int32 state, int32 result, int32 system error
};

// The device notifier: USB disk, mouse, Bluetooth adapter, network interfaces.
enum class NotifierMsg : uint16_t {
    FlashDiskDir = 501, // -> QString
    MouseConnected = 502, // -> bool
    UsbBluetoothPresent = 503, // -> bool
    UsbDiskFolder = 504, // -> bool, QString folder
    ZigBeeReceiverPresent = 505, // -> bool
    InterfacesUp = 506, // -> int32
    MouseEvent = 507, // event: bool
    NetItfEvent = 508, // event: int32 index, uint8 type, uint8 state, uint8 error, int32 up
    UsbBluetoothEvent = 509, // event: bool
    UsbDiskEvent = 510, // event: bool
    UsbMountFailedEvent = 511, // event
    UsbMountingEvent = 512, // event
    ZigBeeEvent = 513, // event: bool
};

// The encoders of the measuring arm, its head and its calibration.
enum class EncoderMsg : uint16_t {
    IsConnected = 601, // -> bool
    SetConnected = 602, // uint8 on -> bool
    Reset = 603, // -> bool
    ClearFlags = 604, // -> bool
    ChooseLaser = 605, // -> bool
    DeviceFlags = 606, // -> int32
    SelectPen = 607, // int32 pen -> bool
    AzimuthIndexed = 608, // -> bool
    ElevationIndexed = 609, // -> bool
    HeadIndexed = 610, // -> bool
    ConnectLaser = 611, // -> bool
    Initialised = 612, // -> bool
    GravityReady = 613, // -> bool
    SetStreaming = 614, // uint8 on -> bool; PointEvent flows while on
    CurrentPoint = 615, // -> uint8 valid, double x, y, z
    Angles = 616, // -> bool, 6 doubles
    PointAndAdc = 617, // -> bool, double x, y, z, 4 x int16
    CalibratedGravity = 618, // -> int32 count, 6 doubles
    RawGravity = 619, // -> int32 count, 6 doubles
    RawGravityWhenIndexed = 620, // -> int32 count, 6 doubles
    SelectedPen = 621, // -> int32
    HeadState = 622, // -> uint8
    HeadStatus = 623, // -> bool, uint8, uint8
    Calibration = 624, // -> bool, QByteArray
    SetCalibration = 625, // QByteArray -> bool
    SetCalibrationAndPen = 626, // int32 n, n bytes, int32 pen -> bool
    WriteCalibration = 627, // -> bool
    WriteFactoryCalibration = 628, // -> bool
    FactoryCalibration = 629, // -> bool, QByteArray
    LaserStateEvent = 630, // event: uint8
    IndexedEvent = 631, // event: bool azimuth, bool elevation
    LimitAlarmEvent = 632, // event: bool
    PointEvent = 633, // event: double x, y, z
    BatteryEvent = 634, // event: uint16
    TemperatureEvent = 635, // event: double
    AccelStateEvent = 636, // event: uint8
    ReadInclinometer = 637, // -> bool
    MotionEvent = 638, // event: uint8 type, int32 index
    MotionSensitivity = 639, // -> int32 hit, int32 plane
    SetMotionSensitivity = 640, // int32 hit, int32 plane -> bool
    CalibrationState = 641, // -> int32 CalibrationFileState, QString why the device's file did not read
    LinkLostEvent = 642, // event: the line to the arm broke; the link stays closed until it is opened again
};

// What the host made of the device's calibration file when it started (CalibrationState). A file
// that does not read is left as it is until a calibration is stored (WriteCalibration).
enum class CalibrationFileState : int32_t {
    Read = 0, // the device's calibration, or none stored yet
    FactoryInUse = 1, // the device's file is missing or did not read: the factory calibration measures
    DefaultsInUse = 2, // neither file read: the built-in defaults stand in, whose points are wrong
};
// The reason CalibrationState gives when the device's file is not there while a factory file is;
// any other reason is the reader's own words about a file that is there.
inline constexpr char kCalibrationFileMissing[] = "the calibration file is missing";
// Whether a reason of CalibrationState says that the device's file is missing rather than
// unreadable.
inline bool isCalibrationFileMissing(QStringView reason)
{
    return reason == QLatin1StringView(kCalibrationFileMissing);
}

// The hand-over of a measurement between the workshop's Measure module (host end) and the field
// application.
enum class HandOverMsg : uint16_t {
    Ready = 705, // post: the field application is ready for an edit
    ActivateWindow = 714, // event
    WindowMoved = 715, // post: int32 x, int32 y
    OpenInHost = 718, // post: QString file
    SetMeasurement = 719, // QByteArray contents -> one byte (1: edits the current one)
    SaveMeasurement = 720, // post: QString file, uint8 overwrite
    SaveResponse = 721, // event: uint8 exists, QString error
    LoadMeasurement = 722, // event: QString project, QString file, QByteArray contents, QByteArray info
    LoadSettings = 723, // event: the edit's settings
};

// The network share profiles the supervisor stores.
enum class NetProfilesMsg : uint16_t {
    Profiles = 801, // -> bool, QByteArray list
    SetProfiles = 802, // QByteArray list -> bool
};

// Battery levels in A/D units and the battery state.
enum class PowerMsg : uint16_t {
    BatteryFull = 901, // -> uint16
    BatteryShutdown = 902, // -> uint16
    BatteryWarn = 903, // -> uint16
    SetBatteryFull = 904, // uint16 -> bool
    SetBatteryShutdown = 905, // uint16 -> bool
    SetBatteryWarn = 906, // uint16 -> bool
    BatteryEvent = 907, // event: uint16 mode, percent, reading
};

// The remote control and its receiver.
enum class RemoteControlMsg : uint16_t {
    PairReceiver = 1001, // -> bool
    SetProgramButton = 1004, // uint8 pressed -> bool
    ButtonEvent = 1005, // event: int32 button, bool long
    ProgramLedEvent = 1006, // event: bool
    PairedEvent = 1007, // event: QString remote
};

// The host's settings. 1107, 1108, 1115 and 1116 are never sent.
enum class SettingsMsg : uint16_t {
    EuDateFormat = 1101, // -> bool
    FlashScreen = 1102, // -> bool
    Language = 1103, // -> QString: the calling program's language
    ProjectDir = 1104, // -> QString
    ScreenFlipped = 1105, // -> bool
    SettingsDir = 1106, // -> QString
    TemperatureUnit = 1109, // -> int32
    Unit = 1110, // -> int32: the calling program's length unit
    VncSupport = 1111, // -> bool
    SetEuDateFormat = 1112, // uint8 -> bool
    SetFlashScreen = 1113, // uint8 -> bool
    SetScreenFlipped = 1114, // uint8 -> bool
    SetTemperatureUnit = 1117, // int32 -> bool
    SetVncSupport = 1118, // uint8 -> bool
    LogFilePath = 1119, // -> QString: the device log
};

enum class TemperatureMsg : uint16_t {
    TemperatureEvent = 1201, // event: double degrees Celsius
};

enum class VersionMsg : uint16_t {
    ProgramVersion = 1301, // -> bool, QString version, QString release
};

enum class UserMsg : uint16_t {
    Login = 1401, // -> bool
    Logout = 1402, // -> bool
    IsLoggedIn = 1403, // -> bool
};

// The device's sounds: beeps are posts, the settings requests.
enum class SoundMsg : uint16_t {
    WarnBeep = 1501, // post
    ErrorBeep = 1502, // post: uint8 high frequency
    ConfirmBeep = 1503, // post: uint8 high frequency
    AlarmOn = 1504, // post
    AlarmOff = 1505, // post
    BatteryWarnOn = 1506, // post: uint8 force
    BatteryWarnOff = 1507, // post: uint8 force
    StreamModeOn = 1508, // post
    StreamModeOff = 1509, // post
    OverspeedBeep = 1510, // post
    TestVolume = 1511, // post: int32 volume
    SetVolume = 1512, // int32 volume -> bool
    Volume = 1513, // -> int32 0-100
    IsEnabled = 1514, // -> bool
    SetEnabled = 1515, // uint8 -> bool
};

enum class MessageService : uint8_t {
    Channel,
    ProgramList,
    Bluetooth,
    ShareMount,
    Notifier,
    Encoder,
    HandOver,
    NetProfiles,
    Power,
    RemoteControl,
    Settings,
    Temperature,
    Version,
    User,
    Sound,
};

// Which service an id enum belongs to; only the enums above have one.
template <class E> struct MessageEnum;
template <> struct MessageEnum<ChannelMsg> {
    static constexpr MessageService service = MessageService::Channel;
};
template <> struct MessageEnum<ProgramListMsg> {
    static constexpr MessageService service = MessageService::ProgramList;
};
template <> struct MessageEnum<BluetoothMsg> {
    static constexpr MessageService service = MessageService::Bluetooth;
};
template <> struct MessageEnum<ShareMountMsg> {
    static constexpr MessageService service = MessageService::ShareMount;
};
template <> struct MessageEnum<NotifierMsg> {
    static constexpr MessageService service = MessageService::Notifier;
};
template <> struct MessageEnum<EncoderMsg> {
    static constexpr MessageService service = MessageService::Encoder;
};
template <> struct MessageEnum<HandOverMsg> {
    static constexpr MessageService service = MessageService::HandOver;
};
template <> struct MessageEnum<NetProfilesMsg> {
    static constexpr MessageService service = MessageService::NetProfiles;
};
template <> struct MessageEnum<PowerMsg> {
    static constexpr MessageService service = MessageService::Power;
};
template <> struct MessageEnum<RemoteControlMsg> {
    static constexpr MessageService service = MessageService::RemoteControl;
};
template <> struct MessageEnum<SettingsMsg> {
    static constexpr MessageService service = MessageService::Settings;
};
template <> struct MessageEnum<TemperatureMsg> {
    static constexpr MessageService service = MessageService::Temperature;
};
template <> struct MessageEnum<VersionMsg> {
    static constexpr MessageService service = MessageService::Version;
};
template <> struct MessageEnum<UserMsg> {
    static constexpr MessageService service = MessageService::User;
};
template <> struct MessageEnum<SoundMsg> {
    static constexpr MessageService service = MessageService::Sound;
};

template <class E>
concept MessageIdEnum = requires
{
    MessageEnum<E>::service;
};

// The number on the wire.
template <MessageIdEnum E> constexpr uint16_t wireId(E id)
{
    return static_cast<uint16_t>(id);
}

enum class MessageKind : uint8_t {
    Request, // answered with the same id at priority 1
    Post, // sent without an answer (the stop: to the reader's own queue)
    Event, // host to client, unasked
};

struct MessageEntry {
    MessageService service;
    uint16_t id;
    MessageKind kind;
    std::string_view name;

    template <MessageIdEnum E>
    constexpr MessageEntry(E message, MessageKind messageKind, std::string_view messageName)
        : service(MessageEnum<E>::service)
        , id(wireId(message))
        , kind(messageKind)
        , name(messageName)
    {
    }
};

// Every id of the channel, once.
#define TQN_IPC_MESSAGE(Enum, member, kind) MessageEntry(Enum::member, MessageKind::kind, #Enum "::" #member)
inline constexpr MessageEntry kMessageRegistry[] = {
    TQN_IPC_MESSAGE(ChannelMsg, Stop, Post),
    TQN_IPC_MESSAGE(ChannelMsg, Greeting, Request),

    TQN_IPC_MESSAGE(ProgramListMsg, FinishRegistration, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, RegisterLanguage, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, RegisterVersion, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, RegisterUnit, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, SetLanguage, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, SetUnit, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, OwnEntry, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, ManagerEntry, Request),
    TQN_IPC_MESSAGE(ProgramListMsg, ConfigList, Request),

    TQN_IPC_MESSAGE(BluetoothMsg, DeviceCount, Request),
    TQN_IPC_MESSAGE(BluetoothMsg, FindByPen, Request),
    TQN_IPC_MESSAGE(BluetoothMsg, Device, Request),
    TQN_IPC_MESSAGE(BluetoothMsg, AdapterPresent, Request),
    TQN_IPC_MESSAGE(BluetoothMsg, UpdateDevices, Post),

    TQN_IPC_MESSAGE(ShareMountMsg, LastError, Request),
    TQN_IPC_MESSAGE(ShareMountMsg, State, Request),
    TQN_IPC_MESSAGE(ShareMountMsg, MountFolder, Request),
    TQN_IPC_MESSAGE(ShareMountMsg, Mount, Request),
    TQN_IPC_MESSAGE(ShareMountMsg, Unmount, Post),
    TQN_IPC_MESSAGE(ShareMountMsg, MountEvent, Event),

    TQN_IPC_MESSAGE(NotifierMsg, FlashDiskDir, Request),
    TQN_IPC_MESSAGE(NotifierMsg, MouseConnected, Request),
    TQN_IPC_MESSAGE(NotifierMsg, UsbBluetoothPresent, Request),
    TQN_IPC_MESSAGE(NotifierMsg, UsbDiskFolder, Request),
    TQN_IPC_MESSAGE(NotifierMsg, ZigBeeReceiverPresent, Request),
    TQN_IPC_MESSAGE(NotifierMsg, InterfacesUp, Request),
    TQN_IPC_MESSAGE(NotifierMsg, MouseEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, NetItfEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, UsbBluetoothEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, UsbDiskEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, UsbMountFailedEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, UsbMountingEvent, Event),
    TQN_IPC_MESSAGE(NotifierMsg, ZigBeeEvent, Event),

    TQN_IPC_MESSAGE(EncoderMsg, IsConnected, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SetConnected, Request),
    TQN_IPC_MESSAGE(EncoderMsg, Reset, Request),
    TQN_IPC_MESSAGE(EncoderMsg, ClearFlags, Request),
    TQN_IPC_MESSAGE(EncoderMsg, ChooseLaser, Request),
    TQN_IPC_MESSAGE(EncoderMsg, DeviceFlags, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SelectPen, Request),
    TQN_IPC_MESSAGE(EncoderMsg, AzimuthIndexed, Request),
    TQN_IPC_MESSAGE(EncoderMsg, ElevationIndexed, Request),
    TQN_IPC_MESSAGE(EncoderMsg, HeadIndexed, Request),
    TQN_IPC_MESSAGE(EncoderMsg, ConnectLaser, Request),
    TQN_IPC_MESSAGE(EncoderMsg, Initialised, Request),
    TQN_IPC_MESSAGE(EncoderMsg, GravityReady, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SetStreaming, Request),
    TQN_IPC_MESSAGE(EncoderMsg, CurrentPoint, Request),
    TQN_IPC_MESSAGE(EncoderMsg, Angles, Request),
    TQN_IPC_MESSAGE(EncoderMsg, PointAndAdc, Request),
    TQN_IPC_MESSAGE(EncoderMsg, CalibratedGravity, Request),
    TQN_IPC_MESSAGE(EncoderMsg, RawGravity, Request),
    TQN_IPC_MESSAGE(EncoderMsg, RawGravityWhenIndexed, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SelectedPen, Request),
    TQN_IPC_MESSAGE(EncoderMsg, HeadState, Request),
    TQN_IPC_MESSAGE(EncoderMsg, HeadStatus, Request),
    TQN_IPC_MESSAGE(EncoderMsg, Calibration, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SetCalibration, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SetCalibrationAndPen, Request),
    TQN_IPC_MESSAGE(EncoderMsg, WriteCalibration, Request),
    TQN_IPC_MESSAGE(EncoderMsg, WriteFactoryCalibration, Request),
    TQN_IPC_MESSAGE(EncoderMsg, FactoryCalibration, Request),
    TQN_IPC_MESSAGE(EncoderMsg, LaserStateEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, IndexedEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, LimitAlarmEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, PointEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, BatteryEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, TemperatureEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, AccelStateEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, ReadInclinometer, Request),
    TQN_IPC_MESSAGE(EncoderMsg, MotionEvent, Event),
    TQN_IPC_MESSAGE(EncoderMsg, MotionSensitivity, Request),
    TQN_IPC_MESSAGE(EncoderMsg, SetMotionSensitivity, Request),
    TQN_IPC_MESSAGE(EncoderMsg, CalibrationState, Request),
    TQN_IPC_MESSAGE(EncoderMsg, LinkLostEvent, Event),

    TQN_IPC_MESSAGE(HandOverMsg, Ready, Post),
    TQN_IPC_MESSAGE(HandOverMsg, ActivateWindow, Event),
    TQN_IPC_MESSAGE(HandOverMsg, WindowMoved, Post),
    TQN_IPC_MESSAGE(HandOverMsg, OpenInHost, Post),
    TQN_IPC_MESSAGE(HandOverMsg, SetMeasurement, Request),
    TQN_IPC_MESSAGE(HandOverMsg, SaveMeasurement, Post),
    TQN_IPC_MESSAGE(HandOverMsg, SaveResponse, Event),
    TQN_IPC_MESSAGE(HandOverMsg, LoadMeasurement, Event),
    TQN_IPC_MESSAGE(HandOverMsg, LoadSettings, Event),

    TQN_IPC_MESSAGE(NetProfilesMsg, Profiles, Request),
    TQN_IPC_MESSAGE(NetProfilesMsg, SetProfiles, Request),

    TQN_IPC_MESSAGE(PowerMsg, BatteryFull, Request),
    TQN_IPC_MESSAGE(PowerMsg, BatteryShutdown, Request),
    TQN_IPC_MESSAGE(PowerMsg, BatteryWarn, Request),
    TQN_IPC_MESSAGE(PowerMsg, SetBatteryFull, Request),
    TQN_IPC_MESSAGE(PowerMsg, SetBatteryShutdown, Request),
    TQN_IPC_MESSAGE(PowerMsg, SetBatteryWarn, Request),
    TQN_IPC_MESSAGE(PowerMsg, BatteryEvent, Event),

    TQN_IPC_MESSAGE(RemoteControlMsg, PairReceiver, Request),
    TQN_IPC_MESSAGE(RemoteControlMsg, SetProgramButton, Request),
    TQN_IPC_MESSAGE(RemoteControlMsg, ButtonEvent, Event),
    TQN_IPC_MESSAGE(RemoteControlMsg, ProgramLedEvent, Event),
    TQN_IPC_MESSAGE(RemoteControlMsg, PairedEvent, Event),

    TQN_IPC_MESSAGE(SettingsMsg, EuDateFormat, Request),
    TQN_IPC_MESSAGE(SettingsMsg, FlashScreen, Request),
    TQN_IPC_MESSAGE(SettingsMsg, Language, Request),
    TQN_IPC_MESSAGE(SettingsMsg, ProjectDir, Request),
    TQN_IPC_MESSAGE(SettingsMsg, ScreenFlipped, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SettingsDir, Request),
    TQN_IPC_MESSAGE(SettingsMsg, TemperatureUnit, Request),
    TQN_IPC_MESSAGE(SettingsMsg, Unit, Request),
    TQN_IPC_MESSAGE(SettingsMsg, VncSupport, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SetEuDateFormat, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SetFlashScreen, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SetScreenFlipped, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SetTemperatureUnit, Request),
    TQN_IPC_MESSAGE(SettingsMsg, SetVncSupport, Request),
    TQN_IPC_MESSAGE(SettingsMsg, LogFilePath, Request),

    TQN_IPC_MESSAGE(TemperatureMsg, TemperatureEvent, Event),

    TQN_IPC_MESSAGE(VersionMsg, ProgramVersion, Request),

    TQN_IPC_MESSAGE(UserMsg, Login, Request),
    TQN_IPC_MESSAGE(UserMsg, Logout, Request),
    TQN_IPC_MESSAGE(UserMsg, IsLoggedIn, Request),

    TQN_IPC_MESSAGE(SoundMsg, WarnBeep, Post),
    TQN_IPC_MESSAGE(SoundMsg, ErrorBeep, Post),
    TQN_IPC_MESSAGE(SoundMsg, ConfirmBeep, Post),
    TQN_IPC_MESSAGE(SoundMsg, AlarmOn, Post),
    TQN_IPC_MESSAGE(SoundMsg, AlarmOff, Post),
    TQN_IPC_MESSAGE(SoundMsg, BatteryWarnOn, Post),
    TQN_IPC_MESSAGE(SoundMsg, BatteryWarnOff, Post),
    TQN_IPC_MESSAGE(SoundMsg, StreamModeOn, Post),
    TQN_IPC_MESSAGE(SoundMsg, StreamModeOff, Post),
    TQN_IPC_MESSAGE(SoundMsg, OverspeedBeep, Post),
    TQN_IPC_MESSAGE(SoundMsg, TestVolume, Post),
    TQN_IPC_MESSAGE(SoundMsg, SetVolume, Request),
    TQN_IPC_MESSAGE(SoundMsg, Volume, Request),
    TQN_IPC_MESSAGE(SoundMsg, IsEnabled, Request),
    TQN_IPC_MESSAGE(SoundMsg, SetEnabled, Request),
};
#undef TQN_IPC_MESSAGE

// The entry of a number; null for one the channel does not know.
constexpr const MessageEntry* findMessage(uint16_t id)
{
    for (const MessageEntry& entry : kMessageRegistry) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// A message as the service client's requests and posts take it: made from a scoped id above and
// from nothing else, so a call names its message and never writes its number. A number that
// comes from outside (a console command, a fuzz input) becomes one only through fromWire, which
// knows the registry's ids alone.
class MessageId {
public:
    template <MessageIdEnum E>
    constexpr MessageId(E id)
        : m_wire(wireId(id))
    {
    }

    // The id of a registered number; none for a number the channel does not know.
    static constexpr std::optional<MessageId> fromWire(uint16_t wire)
    {
        if (findMessage(wire) == nullptr)
            return std::nullopt;
        return MessageId(wire);
    }

    constexpr uint16_t wire() const { return m_wire; }
    constexpr const MessageEntry& entry() const { return *findMessage(m_wire); }
    constexpr bool operator==(const MessageId& other) const = default;

private:
    explicit constexpr MessageId(uint16_t wire)
        : m_wire(wire)
    {
    }

    uint16_t m_wire;
};

} // namespace Tqn::Ipc

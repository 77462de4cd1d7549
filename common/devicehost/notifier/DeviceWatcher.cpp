#include "devicehost/notifier/DeviceWatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTimer>

#include "devicehost/MessageHandler.h"
#include "ipc/MessageIds.h"

namespace Tqn::Host {

namespace {

// The kernel's small files are read whole, up to this much.
constexpr qint64 kMaxWatchedFileBytes = 1 << 20;

QByteArray readWatchedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kMaxWatchedFileBytes);
}

QByteArray watchedValue(const QString& folder, const char* name)
{
    return readWatchedFile(QDir(folder).filePath(QLatin1String(name))).trimmed();
}

// mountinfo escapes blank, tab, line feed and backslash as three octal digits.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        }
        else {
            out += field[i];
        }
    }
    return QString::fromUtf8(out);
}

bool isBelow(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(path);
    return clean == root || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

std::vector<MountEntry> parseMountInfo(const QByteArray& text)
{
    std::vector<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        qsizetype separator = -1;
        for (qsizetype i = 6; i < fields.size(); ++i) {
            if (fields[i] == "-") {
                separator = i;
                break;
            }
        }
        if (separator < 0 || separator + 2 >= fields.size() || !fields[4].startsWith('/'))
            continue;
        entries.push_back({ unescapeMountField(fields[separator + 2]), unescapeMountField(fields[4]) });
    }
    return entries;
}

bool inputDevicesHaveMouse(const QByteArray& text)
{
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("H: Handlers="))
            continue;
        for (const QByteArray& handler : line.mid(12).simplified().split(' ')) {
            if (handler.startsWith("mouse"))
                return true;
        }
    }
    return false;
}

DeviceWatcher::DeviceWatcher(WatchRoots roots)
    : m_roots(std::move(roots))
{
}

DeviceSnapshot DeviceWatcher::snapshot(const QString& flashDiskDir) const
{
    DeviceSnapshot s;
    const QDir blocks(m_roots.sysBlock);
    for (const QString& name : blocks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = blocks.filePath(name);
        bool sized = false;
        // A card reader without a card is removable too, but of size 0.
        if (watchedValue(folder, "removable") == "1" && watchedValue(folder, "size").toLongLong(&sized) > 0 && sized)
            s.disks.insert(name);
    }
    if (!s.disks.empty()) {
        for (const MountEntry& e : parseMountInfo(readWatchedFile(m_roots.mountInfo))) {
            const QString device = e.source.startsWith(QLatin1String("/dev/")) ? e.source.mid(5) : QString();
            bool ours = false;
            for (const QString& disk : s.disks)
                ours = ours || (!device.isEmpty() && device.startsWith(disk));
            if (!ours)
                continue;
            bool where = isBelow(e.mountPoint, flashDiskDir);
            for (const QString& media : m_roots.mediaFolders)
                where = where || isBelow(e.mountPoint, media);
            if (where) {
                s.diskFolder = e.mountPoint;
                break;
            }
        }
    }
    const QDir bluetooth(m_roots.sysBluetooth);
    for (const QString& name : bluetooth.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        s.bluetooth = s.bluetooth || name.startsWith(QLatin1String("hci"));
    s.mouse = inputDevicesHaveMouse(readWatchedFile(m_roots.inputDevices));
    const QDir net(m_roots.sysNet);
    for (const QString& name : net.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (name == QLatin1String("lo"))
            continue;
        const QString folder = net.filePath(name);
        bool ok = false;
        const int index = watchedValue(folder, "ifindex").toInt(&ok);
        if (!ok || index <= 0)
            continue;
        NetInterface itf;
        itf.index = index;
        itf.type = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("wireless")))
                || QFileInfo::exists(QDir(folder).filePath(QStringLiteral("phy80211")))
            ? 1
            : 0;
        itf.state = watchedValue(folder, "operstate") == "up" ? 3 : 0;
        s.interfaces[name] = itf;
    }
    return s;
}

// --- Notifier ----------------------------------------------------------------------------------

DeviceNotifier::DeviceNotifier(DeviceWatcher watcher, Sink sink, std::chrono::milliseconds mountWait)
    : m_watcher(std::move(watcher))
    , m_sink(std::move(sink))
    , m_mountWait(mountWait)
    , m_clock([] { return std::chrono::steady_clock::now(); })
    , m_timer(std::make_unique<QTimer>())
{
    connect(m_timer.get(), &QTimer::timeout, this, [this] { poll(); });
}

DeviceNotifier::~DeviceNotifier() = default;

QString DeviceNotifier::flashDiskDir()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    return settings.value(QStringLiteral("FlashDiskDir")).toString();
}

void DeviceNotifier::setFlashDiskDir(const QString& dir)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QStringLiteral("FlashDiskDir"), dir);
}

void DeviceNotifier::start()
{
    poll();
    m_timer->start(1000);
}

void DeviceNotifier::poll()
{
    const DeviceSnapshot now = m_watcher.snapshot(flashDiskDir());
    DeviceSnapshot before;
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        before = m_last;
        m_last = now;
        first = m_first;
        m_first = false;
    }
    if (first) {
        // What is there at start is no change: the answers tell it.
        m_reportedMounted = !now.diskFolder.isEmpty();
        return;
    }
    const auto flag = [this](Ipc::NotifierMsg id, bool on) {
        if (m_sink.flag)
            m_sink.flag(id, on);
    };
    const auto bare = [this](Ipc::NotifierMsg id) {
        if (m_sink.bare)
            m_sink.bare(id);
    };

    bool newDisk = false;
    for (const QString& disk : now.disks)
        newDisk = newDisk || before.disks.count(disk) == 0;
    if (newDisk && !m_reportedMounted) {
        bare(Ipc::NotifierMsg::UsbMountingEvent);
        m_waitingSince = m_clock();
    }
    if (!now.diskFolder.isEmpty() && !m_reportedMounted) {
        m_reportedMounted = true;
        m_waitingSince.reset();
        flag(Ipc::NotifierMsg::UsbDiskEvent, true);
    }
    else if (now.diskFolder.isEmpty() && m_reportedMounted) {
        m_reportedMounted = false;
        flag(Ipc::NotifierMsg::UsbDiskEvent, false);
    }
    if (m_waitingSince && now.disks.empty())
        m_waitingSince.reset();
    if (m_waitingSince && m_clock() - *m_waitingSince >= m_mountWait) {
        m_waitingSince.reset();
        bare(Ipc::NotifierMsg::UsbMountFailedEvent);
    }

    if (now.bluetooth != before.bluetooth)
        flag(Ipc::NotifierMsg::UsbBluetoothEvent, now.bluetooth);
    if (now.mouse != before.mouse)
        flag(Ipc::NotifierMsg::MouseEvent, now.mouse);

    int32_t up = 0;
    for (const auto& [name, itf] : now.interfaces)
        up += itf.state == 3 ? 1 : 0;
    const auto netEvent = [&](const NetInterface& itf, uint8_t state) {
        if (!m_sink.netItf)
            return;
        NetItfEvent e;
        e.index = itf.index;
        e.type = itf.type;
        e.state = state;
        e.up = up;
        m_sink.netItf(e);
    };
    for (const auto& [name, itf] : now.interfaces) {
        const auto old = before.interfaces.find(name);
        if (old == before.interfaces.end() || old->second.state != itf.state)
            netEvent(itf, itf.state);
    }
    for (const auto& [name, itf] : before.interfaces) {
        if (now.interfaces.count(name) == 0)
            netEvent(itf, 0);
    }
}

bool DeviceNotifier::isMouseConnected() const
{
    std::lock_guard lock(m_mutex);
    return m_last.mouse;
}

bool DeviceNotifier::isBluetoothPresent() const
{
    std::lock_guard lock(m_mutex);
    return m_last.bluetooth;
}

bool DeviceNotifier::isDiskMounted(QString& folder) const
{
    std::lock_guard lock(m_mutex);
    if (m_last.diskFolder.isEmpty())
        return false;
    folder = m_last.diskFolder;
    return true;
}

int32_t DeviceNotifier::interfacesUp() const
{
    std::lock_guard lock(m_mutex);
    int32_t up = 0;
    for (const auto& [name, itf] : m_last.interfaces)
        up += itf.state == 3 ? 1 : 0;
    return up;
}

} // namespace Tqn::Host

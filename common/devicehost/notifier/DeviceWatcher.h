#pragma once
// What the device notices about its hardware (requests 501-506, events 507-512): a USB disk
// and the folder it is mounted in, a Bluetooth adapter, a mouse, the network interfaces.
//
// `DeviceWatcher` reads them from the kernel's files: removable disks in /sys/block, mounts in
// /proc/self/mountinfo, adapters in /sys/class/bluetooth, mice in /proc/bus/input/devices and
// interfaces in /sys/class/net. The roots are injectable, so tests build the trees. Every line
// of those files is outside input: a line that does not read is skipped.
//
// `DeviceNotifier` polls a watcher once a second on its thread and turns the changes into
// events: a new disk is 512 (mounting), its mount 510 true, no mount within the wait 511, its
// removal (or unmount) 510 false; 509 for the adapter, 507 for the mouse, 508 for each
// interface that changed. There is no ZigBee receiver here: 505 answers false and 513 never
// comes.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "ipc/forward.h"

class QTimer;

namespace Tqn::Host {

struct WatchRoots {
    QString sysBlock = QStringLiteral("/sys/block");
    QString sysBluetooth = QStringLiteral("/sys/class/bluetooth");
    QString sysNet = QStringLiteral("/sys/class/net");
    QString mountInfo = QStringLiteral("/proc/self/mountinfo");
    QString inputDevices = QStringLiteral("/proc/bus/input/devices");
    // Where a desktop mounts removable disks, beside "FlashDiskDir".
    QStringList mediaFolders { QStringLiteral("/media"), QStringLiteral("/run/media") };
};

// One line of mountinfo: the device it mounts and where.
struct MountEntry {
    QString source;
    QString mountPoint;
};
// The entries of a mountinfo text; garbled lines are skipped. Octal escapes (\040) are undone.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);
// Whether the input devices' text lists a device with a mouse handler.
bool inputDevicesHaveMouse(const QByteArray& text);

struct NetInterface {
    int32_t index = 0;
    uint8_t type = 0; // 0 wired, 1 wireless
    uint8_t state = 0; // 3 up, 0 down
};

struct DeviceSnapshot {
    std::set<QString> disks; // removable block devices holding a medium
    QString diskFolder; // where one of them is mounted; empty: not mounted
    bool bluetooth = false;
    bool mouse = false;
    std::map<QString, NetInterface> interfaces; // without the loopback
};

class DeviceWatcher {
public:
    explicit DeviceWatcher(WatchRoots roots = {});
    // flashDiskDir: the configured USB folder (may be empty).
    DeviceSnapshot snapshot(const QString& flashDiskDir) const;
    const WatchRoots& roots() const { return m_roots; }

private:
    WatchRoots m_roots;
};

// Event 508's values.
struct NetItfEvent {
    int32_t index = 0;
    uint8_t type = 0;
    uint8_t state = 0;
    uint8_t error = 0;
    int32_t up = 0;
};

class DeviceNotifier : public QObject {
    Q_OBJECT
public:
    struct Sink {
        std::function<void(Ipc::NotifierMsg id, bool flag)> flag; // 507, 509, 510
        std::function<void(Ipc::NotifierMsg id)> bare; // 511, 512
        std::function<void(const NetItfEvent&)> netItf; // 508
    };
    DeviceNotifier(DeviceWatcher watcher, Sink sink, std::chrono::milliseconds mountWait = std::chrono::seconds(10));
    ~DeviceNotifier() override;

    // The USB folder, host setting "FlashDiskDir" (default empty); usable without a host.
    static QString flashDiskDir();
    static void setFlashDiskDir(const QString& dir);

    // Polls every second from now on (the first poll at once).
    void start();
    // One look at the devices; the timer calls it, tests call it directly.
    void poll();
    // The clock of the mount wait; tests move it.
    void setClock(std::function<std::chrono::steady_clock::time_point()> clock) { m_clock = std::move(clock); }

    // Answers (any thread).
    bool isMouseConnected() const;
    bool isBluetoothPresent() const;
    bool isDiskMounted(QString& folder) const;
    int32_t interfacesUp() const;

private:
    DeviceWatcher m_watcher;
    Sink m_sink;
    std::chrono::milliseconds m_mountWait;
    std::function<std::chrono::steady_clock::time_point()> m_clock;
    std::unique_ptr<QTimer> m_timer;
    mutable std::mutex m_mutex;
    DeviceSnapshot m_last;
    bool m_first = true;
    std::optional<std::chrono::steady_clock::time_point> m_waitingSince; // a disk without mount
    bool m_reportedMounted = false;
};

} // namespace Tqn::Host

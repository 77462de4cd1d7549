#pragma once
// The Bluetooth devices the device knows (requests 201-214): a stored list, empty until a
// client posts one (214). The host itself needs no more than that list and whether an adapter
// is present (207, from the device notifier).
//
// 214 carries a QStringList; each entry is "name;type;address;pen": type 0 smart pen or 1
// laser, the 48-bit address in hexadecimal (colons allowed), the pen's name. Entries that do
// not read are dropped, so that 204 never answers half a device.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace Tqn::Host {

struct BluetoothDevice {
    QString name;
    int32_t type = 0;
    uint64_t address = 0;
    QString pen;
};

// One entry of 214; empty when it does not read.
std::optional<BluetoothDevice> parseBluetoothEntry(const QString& entry);

class BluetoothList {
public:
    // Reads the stored list (host setting "BluetoothDevices").
    BluetoothList();

    int32_t count() const;
    // The index of the device of that pen, -1 when none.
    int32_t findByPen(const QString& pen) const;
    std::optional<BluetoothDevice> device(int32_t index) const;
    // 214: replaces and stores the list; answers how many entries were kept.
    int32_t update(const QStringList& entries);

private:
    mutable std::mutex m_mutex;
    std::vector<BluetoothDevice> m_devices;
};

} // namespace Tqn::Host

#include "devicehost/notifier/BluetoothList.h"

#include <QtCore/QSettings>

#include "devicehost/MessageHandler.h"

namespace Tqn::Host {

namespace {

constexpr int kMaxBluetoothDevices = 64;
constexpr int kMaxBluetoothText = 64;
constexpr const char* kBluetoothKey = "BluetoothDevices";

bool isPlainBluetoothText(const QString& text)
{
    if (text.size() > kMaxBluetoothText)
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QStringList storedBluetoothEntries()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    return settings.value(QLatin1String(kBluetoothKey)).toStringList();
}

} // namespace

std::optional<BluetoothDevice> parseBluetoothEntry(const QString& entry)
{
    const QStringList parts = entry.split(QLatin1Char(';'));
    if (parts.size() != 4)
        return std::nullopt;
    BluetoothDevice d;
    d.name = parts[0];
    d.pen = parts[3];
    bool ok = false;
    d.type = parts[1].toInt(&ok);
    if (!ok || (d.type != 0 && d.type != 1) || d.name.isEmpty() || !isPlainBluetoothText(d.name)
        || !isPlainBluetoothText(d.pen))
        return std::nullopt;
    QString hex = parts[2];
    hex.remove(QLatin1Char(':'));
    if (hex.isEmpty() || hex.size() > 12)
        return std::nullopt;
    d.address = hex.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return d;
}

BluetoothList::BluetoothList()
{
    for (const QString& entry : storedBluetoothEntries()) {
        const std::optional<BluetoothDevice> d = parseBluetoothEntry(entry);
        if (d && m_devices.size() < std::size_t(kMaxBluetoothDevices))
            m_devices.push_back(*d);
    }
}

int32_t BluetoothList::count() const
{
    std::lock_guard lock(m_mutex);
    return int32_t(m_devices.size());
}

int32_t BluetoothList::findByPen(const QString& pen) const
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        if (!pen.isEmpty() && m_devices[i].pen == pen)
            return int32_t(i);
    }
    return -1;
}

std::optional<BluetoothDevice> BluetoothList::device(int32_t index) const
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || std::size_t(index) >= m_devices.size())
        return std::nullopt;
    return m_devices[std::size_t(index)];
}

int32_t BluetoothList::update(const QStringList& entries)
{
    std::vector<BluetoothDevice> devices;
    QStringList kept;
    for (const QString& entry : entries) {
        const std::optional<BluetoothDevice> d = parseBluetoothEntry(entry);
        if (!d || devices.size() >= std::size_t(kMaxBluetoothDevices))
            continue;
        devices.push_back(*d);
        kept << entry;
    }
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QLatin1String(kBluetoothKey), kept);
    std::lock_guard lock(m_mutex);
    m_devices = std::move(devices);
    return int32_t(m_devices.size());
}

} // namespace Tqn::Host

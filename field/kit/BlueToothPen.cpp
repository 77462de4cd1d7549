#include "kit/BlueToothPen.h"

#include "kit/BluetoothMessages.h"
#include "kit/SmartPenConnDlg.h"

#include "base/geometry/Geometry.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"

#include <QtCore/QSettings>
#include <QtWidgets/QDialog>

namespace Kit {

PenPairing hostPenPairing(Tqn::Ipc::ServiceProxies* services)
{
    PenPairing pairing;
    pairing.adapterPresent = [services] { return services && services->devNotifier->isUsbBluetoothMounted(); };
    pairing.find = [services](const QString& penName) -> std::optional<PairedDevice> {
        if (!services)
            return std::nullopt;
        const int index = services->blueTooth->findDeviceByPen(penName);
        if (index < 0)
            return std::nullopt;
        PairedDevice device;
        Tqn::Ipc::BtDeviceType type = 0;
        qulonglong address = 0;
        QString name;
        if (!services->blueTooth->getDevice(index, device.deviceName, type, address, name))
            return std::nullopt;
        device.type = type;
        device.address = address;
        return device;
    };
    return pairing;
}

BlueToothPen::BlueToothPen(Tqn::Ipc::ServiceProxies* services, const QString& penName, QWidget* parent,
    std::shared_ptr<BlueToothSocketFactory> sockets, PenPairing pairing)
    : m_socket(new BlueTooth(this, std::move(sockets)))
    , m_services(services)
{
    if (!pairing.adapterPresent || !pairing.find)
        pairing = hostPenPairing(services);
    m_socket->m_services = services;
    m_socket->m_state = pairing.adapterPresent() ? BlueTooth::NotConnected : BlueTooth::NoAdapter;
    if (services && services->devNotifier)
        connect(
            services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbBlueToothEvent, m_socket, &BlueTooth::devMounted);
    const std::optional<PairedDevice> device = pairing.find(penName);
    if (!device)
        throw ConnectionException(ConnectionException::NotPaired);
    if (device->type != 0)
        throw ConnectionException(ConnectionException::NotASmartPen);
    SmartPenConnDlg dialog(m_socket, device->address, penName, parent);
    dialog.connectLink();
    if (dialog.exec() != QDialog::Accepted) {
        m_socket->disconnectSocket();
        throw ConnectionException(ConnectionException::NotConnected);
    }
    if (services && services->sound)
        services->sound->confirmBeep(false);
    if (QSettings().value(kBtPenUpsideDownKey, false).toBool())
        setUpsideDown(true);
}

BlueToothPen::~BlueToothPen()
{
    m_socket->disconnectSocket();
    delete m_socket;
}

void BlueToothPen::setUpsideDown(bool on)
{
    const auto message = penUpsideDownMessage(on);
    if (m_socket->m_state == BlueTooth::Connected && m_socket->write(message.data(), int(message.size())))
        QSettings().setValue(kBtPenUpsideDownKey, on);
}

void BlueToothPen::toggleUpsideDown()
{
    setUpsideDown(!QSettings().value(kBtPenUpsideDownKey, false).toBool());
}

void BlueToothPen::on_showCoordinate(const Ulv::Vec3& point)
{
    if (m_socket->m_state != BlueTooth::Connected)
        return;
    if (const auto message = penCoordinateMessage(point, Tqn::currentUnitIndex()))
        m_socket->write(message->data(), int(message->size()));
}

} // namespace Kit

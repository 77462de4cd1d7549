#pragma once
// A made connection to the phone application during measuring: the link that holds it, the
// read/write worker on its socket and the remote-control service that turns the phone's
// messages into button presses. Deleting it stops the worker and closes the connection.

#include "kit/BluetoothLink.h"
#include "kit/BluetoothReadWriteThread.h"
#include "measuring/BluetoothRemoteControl.h"

#include <memory>

namespace FieldMeasuring {

class PhoneConnection {
public:
    explicit PhoneConnection(std::shared_ptr<Kit::BluetoothLink> link);
    Kit::BluetoothReadWriteThread* thread() { return &m_thread; }
    BluetoothRemoteControl* remoteControl() { return &m_remoteControl; }
    std::string deviceName() const { return m_deviceName; }

private:
    std::shared_ptr<Kit::BluetoothLink> m_link;
    std::string m_deviceName;
    Kit::BluetoothReadWriteThread m_thread;
    BluetoothRemoteControl m_remoteControl;
};

} // namespace FieldMeasuring

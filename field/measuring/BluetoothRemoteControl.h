#pragma once
// The phone's remote-control service: its messages become remote-button presses, and the phone
// is told what the seven button functions of the current state are.

#include "measuring/MeasurementState.h"

#include "kit/BluetoothReadWriteThread.h"
#include <QtCore/QByteArray>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <string>

namespace FieldMeasuring {

// The seven descriptions as the phone reads them: <buttons> with one <button id enabled text>
// per description, in order, printed indented.
std::string buttonDescriptionMessage(const RemoteButtonDescriptions& descriptions);

class BluetoothRemoteControl : public QObject {
    Q_OBJECT
public:
    explicit BluetoothRemoteControl(QObject* parent = nullptr);
    Kit::BluetoothReadWriteThread* thread() const { return m_thread; }
    // Nothing while no link is set.
    void sendButtonDescriptions(const RemoteButtonDescriptions& descriptions);

signals:
    void remoteControlPressed(int button, bool longPress);

public slots:
    void onBluetoothConnectionChanged(Kit::BluetoothReadWriteThread* thread);
    void onBluetoothDataReceived(const QByteArray& bytes);

private:
    QPointer<Kit::BluetoothReadWriteThread> m_thread;
};

} // namespace FieldMeasuring

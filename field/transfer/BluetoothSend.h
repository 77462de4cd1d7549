#pragma once
// Sending the device's Bluetooth folder over a connected channel: every file below
// "bluetooth/Tracelon" goes as one record (its path relative to that folder and its bytes), and a
// file is deleted only once its whole record has left through the channel, so that a broken link
// or a Cancel never loses a file that did not arrive.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace FieldTransfer {

class TransferUi;

// The sending side of a Bluetooth link, as narrow as the sending needs it.
class BluetoothChannel {
public:
    virtual ~BluetoothChannel() = default;
    // Takes one whole record; false while an earlier one is still held (try again later).
    virtual bool queueData(const QByteArray& record) = 0;
    // A record handed over has not gone out completely yet.
    virtual bool holdsData() const = 0;
    // False once the link broke; what it still held did not arrive.
    virtual bool isOpen() const = 0;
};

// One record, big-endian: "file", the 32-bit length and the UTF-8 bytes of the relative path,
// "data", the 32-bit length and the file's bytes. Empty when either part is too long for its
// length field.
QByteArray bluetoothRecord(const QString& relativePath, const QByteArray& data);

struct BluetoothSendResult {
    // Files whose record went out whole (and which were deleted).
    int sent = 0;
    // Files that could not be read or are too long for a record; they stay.
    int passedOver = 0;
    // The sending stopped before the end (Cancel, a broken link); the files not sent stay.
    bool stopped = false;
};

// Sends every file below folder, sub-folders included, in path order, while going() holds. The
// progress shows the number of files handled so far; pending events are let through (and the
// channel given a millisecond) while the channel is busy.
BluetoothSendResult sendBluetoothFolder(
    const QDir& folder, BluetoothChannel& channel, TransferUi& ui, const std::function<bool()>& going);

// The folder that a Bluetooth transfer sends: "bluetooth/Tracelon" in the device's project folder.
QDir bluetoothSendFolder();

} // namespace FieldTransfer

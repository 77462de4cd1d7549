/*
 * Packs the files of a folder into framed records and pushes them through a channel one after the
 * other. sendBluetoothFolder lists and sorts the files first; for each it reads the bytes, has
 * bluetoothRecord frame them, offers the record until the channel takes it, waits until the
 * channel is empty and then removes the file. Both waits stay on the calling thread and let events
 * through in pause, so a handler run there can change what going() returns. A closed channel or a
 * false going() ends the run.
 */
#include "transfer/BluetoothSend.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <algorithm>
#include <limits>

#include "core/ProcessState.h"
#include "transfer/TransferRun.h"

namespace FieldTransfer {

namespace {

void appendBigEndian(QByteArray& out, uint32_t value)
{
    const char bytes[4]
        = { char((value >> 24) & 0xff), char((value >> 16) & 0xff), char((value >> 8) & 0xff), char(value & 0xff) };
    out.append(bytes, 4);
}

constexpr qint64 kMaxField = std::numeric_limits<uint32_t>::max();

// Lets the channel work: pending events through, then a millisecond to the link.
void pause(TransferUi& ui)
{
    ui.processEvents();
    QThread::msleep(1);
}

} // namespace

QByteArray bluetoothRecord(const QString& relativePath, const QByteArray& data)
{
    const QByteArray path = relativePath.toUtf8();
    // The record must stay addressable as one QByteArray as well.
    if (path.size() > kMaxField || data.size() > kMaxField
        || path.size() + data.size() > std::numeric_limits<qsizetype>::max() - 16)
        return {};
    QByteArray record;
    // The 16 bytes are two four-letter tags and two four-byte lengths: a 5-byte path with 3 bytes
    // of data makes a record of 24.
    record.reserve(16 + path.size() + data.size());
    record.append("file", 4);
    appendBigEndian(record, uint32_t(path.size()));
    record.append(path);
    record.append("data", 4);
    appendBigEndian(record, uint32_t(data.size()));
    record.append(data);
    return record;
}

QDir bluetoothSendFolder()
{
    return QDir(QDir(FieldCore::deviceProjectDir()).filePath(QStringLiteral("bluetooth/Tracelon")));
}

BluetoothSendResult sendBluetoothFolder(
    const QDir& folder, BluetoothChannel& channel, TransferUi& ui, const std::function<bool()>& going)
{
    BluetoothSendResult result;
    if (!folder.exists())
        return result;
    QStringList files;
    QDirIterator it(folder.absolutePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    const int64_t total = files.size();
    int64_t handled = 0;
    for (const QString& path : files) {
        if (!going() || !channel.isOpen()) {
            result.stopped = true;
            break;
        }
        ui.progress(handled++, total);
        QFile file(path);
        // The size is checked before opening, so that an oversized file is not read into memory.
        if (file.size() > kMaxField || !file.open(QIODevice::ReadOnly)) {
            ++result.passedOver;
            continue;
        }
        const QByteArray record = bluetoothRecord(folder.relativeFilePath(path), file.readAll());
        // Asked before close(), which can reset the error; a file read in part must not go out and
        // then be deleted.
        const bool readWhole = file.error() == QFileDevice::NoError;
        file.close();
        if (!readWhole || record.isEmpty()) {
            ++result.passedOver;
            continue;
        }
        bool queued = channel.queueData(record);
        while (!queued && going() && channel.isOpen()) {
            pause(ui);
            queued = channel.queueData(record);
        }
        // Deleted only once the whole record went out: a record still held when the link
        // broke or the sending was cancelled may never arrive.
        while (queued && channel.holdsData() && going() && channel.isOpen())
            pause(ui);
        // A Cancel that comes after the channel has drained does not land here: that record has
        // left, so its file is still deleted and the loop stops before the next one.
        if (!queued || channel.holdsData() || !channel.isOpen()) {
            result.stopped = true;
            break;
        }
        if (QFile::remove(path))
            ++result.sent;
        else
            ++result.passedOver;
    }
    ui.progress(handled, total);
    return result;
}

} // namespace FieldTransfer

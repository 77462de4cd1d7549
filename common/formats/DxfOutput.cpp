#include "formats/DxfOutput.h"

#include <QtCore/QSaveFile>

namespace Tqn {

bool DxfStringOutput::write(const char* data, size_t size)
{
    if (!m_open)
        return false;
    m_text.append(data, size);
    return true;
}

bool DxfStringOutput::close()
{
    const bool wasOpen = m_open;
    m_open = false;
    return wasOpen;
}

DxfFileOutput::DxfFileOutput(const QString& path)
    : m_file(std::make_unique<QSaveFile>(path))
{
    // Unbuffered (the writer buffers itself): a buffered QSaveFile takes small
    // outputs into its buffer and commits them cut short when the write fails.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        m_failed = true;
}

DxfFileOutput::~DxfFileOutput()
{
    // Not closed means not finished: the old file stays.
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
}

bool DxfFileOutput::isOpen() const
{
    return m_file && m_file->isOpen() && !m_failed;
}

bool DxfFileOutput::write(const char* data, size_t size)
{
    if (!isOpen())
        return false;
    while (size > 0) {
        const qint64 n = m_file->write(data, static_cast<qint64>(size));
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool DxfFileOutput::flush()
{
    return isOpen() && m_file->flush();
}

bool DxfFileOutput::close()
{
    if (!m_file || !m_file->isOpen())
        return false;
    if (m_failed) {
        m_file->cancelWriting();
        m_file->commit();
        return false;
    }
    return m_file->commit();
}

void DxfFileOutput::discard()
{
    if (m_file && m_file->isOpen()) {
        m_file->cancelWriting();
        m_file->commit();
    }
}

QString DxfFileOutput::errorString() const
{
    return m_file ? m_file->errorString() : QString();
}

} // namespace Tqn

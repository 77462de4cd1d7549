#include "formats/DxfOutput.h"

#include "base/files/AtomicFile.h"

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
    : m_file(std::make_unique<AtomicFile>(path))
{
    if (!m_file->open())
        m_failed = true;
}

// Not closed means not finished: the AtomicFile drops its temporary and the old file stays.
DxfFileOutput::~DxfFileOutput() = default;

bool DxfFileOutput::isOpen() const
{
    return m_file && m_file->isOpen() && !m_failed;
}

bool DxfFileOutput::write(const char* data, size_t size)
{
    if (!isOpen())
        return false;
    if (!m_file->write(data, size)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool DxfFileOutput::flush()
{
    // Nothing is buffered here: every write went to the file.
    return isOpen();
}

bool DxfFileOutput::close()
{
    if (!m_file || !m_file->isOpen())
        return false;
    if (m_failed) {
        m_file->discard();
        return false;
    }
    return m_file->commit();
}

void DxfFileOutput::discard()
{
    if (m_file)
        m_file->discard();
}

QString DxfFileOutput::errorString() const
{
    return m_file ? m_file->errorString() : QString();
}

} // namespace Tqn

/*
 * Supplies text to a reader from memory or from a file under one contract: a positive count while
 * bytes remain, 0 at the end and, for files, -1 on failure.
 */
#include "formats/AsciiReader.h"

#include <algorithm>
#include <cstring>

#include <QtCore/QFile>

namespace Tqn {

bool AsciiReader::progress(qint64, qint64)
{
    return true;
}

AsciiReader::~AsciiReader() = default;

int MemoryAsciiReader::read(char* buf, int capacity)
{
    if (capacity <= 0)
        return 0;
    const size_t n = std::min(static_cast<size_t>(capacity), m_size - m_pos);
    if (n > 0)
        std::memcpy(buf, m_data + m_pos, n);
    m_pos += n;
    return static_cast<int>(n);
}

FileAsciiReader::FileAsciiReader(const QString& path)
    : m_file(std::fopen(QFile::encodeName(path).constData(), "rb"))
{
}

int FileAsciiReader::read(char* buf, int capacity)
{
    if (!m_file)
        return -1;
    if (capacity <= 0)
        return 0;
    const size_t n = std::fread(buf, 1, static_cast<size_t>(capacity), m_file.get());
    // fread gives 0 both at the end and on an error, so ferror decides; bytes read before an error
    // are still returned first.
    if (n == 0 && std::ferror(m_file.get()))
        return -1;
    return static_cast<int>(n);
}

} // namespace Tqn

/*
 * Appends time-stamped entries to a shared text file. Being open means only that a path is set:
 * open() and close() change that string and touch no file, while write() opens, appends to and
 * closes the file for each entry. One mutex guards the path and is held through the whole append,
 * so close() waits for an entry in progress.
 */
#include "base/files/LogFile.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Tqn {

namespace {

QByteArray oneLine(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // Working on single bytes cannot split a character, since all bytes of a multi-byte UTF-8
    // character are 0x80 or above. A "\r\n" pair becomes two spaces.
    for (char& c : bytes) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return bytes;
}

} // namespace

LogFile& LogFile::instance()
{
    static LogFile log;
    return log;
}

bool LogFile::open(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_path = path;
    return !m_path.isEmpty();
}

void LogFile::close()
{
    std::lock_guard lock(m_mutex);
    m_path.clear();
}

bool LogFile::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return !m_path.isEmpty();
}

QString LogFile::path() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

QByteArray LogFile::formatLine(
    const QString& message, const QString& detail, int year, int month, int day, int hour, int minute, int second)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour, minute, second);
    QByteArray line(stamp);
    line += ';';
    line += oneLine(message);
    line += ';';
    line += oneLine(detail);
    return line;
}

bool LogFile::write(const QString& message, const QString& detail)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    QByteArray line = formatLine(message, detail, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    line += '\n';

    std::lock_guard lock(m_mutex);
    if (m_path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // One write per line: with O_APPEND the kernel places it whole at the end, whoever else
    // appends at the same moment.
    ssize_t written;
    // Only a call interrupted before it wrote anything is repeated; a short write is not continued
    // and makes the result false.
    do {
        written = ::write(fd, line.constData(), std::size_t(line.size()));
    } while (written < 0 && errno == EINTR);
    const bool ok = written == line.size();
    // close() stands first so that the descriptor is released even when the write failed.
    return ::close(fd) == 0 && ok;
}

} // namespace Tqn

#pragma once
// The device programs' shared log: one line "dd/MM/yyyy hh:mm:ss;message;detail" per entry.
//
// Several processes write the same file. Each entry opens the file for appending, writes its
// whole line with one write() and closes it again, so lines of different processes never
// interleave and nothing stays open across a crash.

#include <QtCore/QString>

#include <mutex>

namespace Tqn {

class LogFile {
public:
    // The process's log.
    static LogFile& instance();

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Entries go to path from now on (the file is made when first written); false when the
    // path is empty.
    bool open(const QString& path);
    void close();
    bool isOpen() const;
    QString path() const;

    // Appends one entry while open; false when closed or the write failed. Line breaks inside
    // message or detail become spaces, so that an entry is always one line.
    bool write(const QString& message, const QString& detail = QString());

    // The line of an entry at the given local time (without its line break).
    static QByteArray formatLine(
        const QString& message, const QString& detail, int year, int month, int day, int hour, int minute, int second);

private:
    mutable std::mutex m_mutex;
    QString m_path;
};

} // namespace Tqn

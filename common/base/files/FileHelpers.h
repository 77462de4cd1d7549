#pragma once

// File-system helpers: a file handle opened with explicit sharing rules
// (edit locks and cache files), error outcomes, C streams, folders.
//
// Sharing on Linux is advisory flock: a handle with write access takes
// LOCK_EX | LOCK_NB, one that only denies others takes LOCK_SH | LOCK_NB, a
// plain reader takes none. A second writer is therefore refused ("in use")
// while plain readers are admitted. Only our own programs honour the locks.
//
// None of these helpers throws; failures are results, and the reason is kept
// in lastFileError() for classifyFileError().

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "base/files/AtomicFile.h"

#include <cstdio>
#include <optional>
#include <string>

class QFileInfo;

namespace Tqn {

// Creation modes.
inline constexpr int kCreateNew = 0; // fail when the file exists
inline constexpr int kOpenExisting = 1; // fail when it does not exist
inline constexpr int kOpenAlways = 2; // create when missing

// Flag bits of an open request.
inline constexpr int kFileDeleteRight = 1; // may rename the file
inline constexpr int kFileRead = 2;
inline constexpr int kFileWrite = 4;
inline constexpr int kFileDenyRead = 8;
inline constexpr int kFileDenyWrite = 16;

// Error codes kept by the helpers (the numbering the outcomes are defined on).
inline constexpr int kFileErrorNone = 0;
inline constexpr int kFileErrorNotFound = 2;
inline constexpr int kFileErrorPathNotFound = 3;
inline constexpr int kFileErrorAccessDenied = 5;
inline constexpr int kFileErrorSharingViolation = 32;
inline constexpr int kFileErrorFileExists = 80;
inline constexpr int kFileErrorAlreadyExists = 183;
inline constexpr int kFileErrorOther = 1000; // anything else

enum class FileErrorOutcome : int {
    None = 0,
    Locked = 1, // someone else has it open
    AlreadyExists = 2,
    NotFound = 3,
    AccessDenied = 4,
    Other = 5,
};

FileErrorOutcome classifyFileError(int code);

// The error code of the last failed helper call on this thread.
int lastFileError();

class FileHandle {
public:
    FileHandle() = default;
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool isValid() const { return m_fd >= 0; }
    void close();

    int fd() const { return m_fd; }
    // The absolute path it was opened (or last renamed) as.
    const QString& path() const { return m_path; }
    int flags() const { return m_flags; }

private:
    friend bool openFileHandle(FileHandle&, const QString&, int, int);
    friend bool renameOpenFile(FileHandle&, const QString&);

    int m_fd = -1;
    int m_flags = 0;
    QString m_path;
};

// Closes what the holder had, then opens the file's absolute path.
bool openFileHandle(FileHandle& holder, const QString& file, int creationMode, int flags);
bool openFileHandle(FileHandle& holder, const QFileInfo& file, int creationMode, int flags);

// Renames the open file; an existing file of the new name is never replaced.
// Needs the delete right; fails when the file was moved away meanwhile.
bool renameOpenFile(FileHandle& holder, const QString& newFile);
bool renameOpenFile(FileHandle& holder, const QFileInfo& newFile);

// The whole content, read from the start; no value on failure, an empty
// array for an empty file.
std::optional<QByteArray> readWholeFile(const FileHandle& holder);

// A whole file of at most maxBytes; false with a message naming the file.
bool readWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error);
// Writes beside the file and renames over it (AtomicFile); the old file stays on failure.
bool writeWholeFile(
    const QString& path, const QByteArray& bytes, QString* error, SaveDurability durability = SaveDurability::Durable);

// Writes at the current position and cuts the file off after the bytes.
bool writeWholeFile(const FileHandle& holder, const QByteArray& bytes);
// Moves to the start, then writeWholeFile.
bool replaceFileContents(const FileHandle& holder, const std::string& bytes);

namespace detail {
// Renames a path without replacing an existing one; linkOnly takes the
// link + unlink way that filesystems without RENAME_NOREPLACE need.
bool renameWithoutReplace(const QByteArray& from, const QByteArray& to, bool linkOnly);
} // namespace detail

// A C stream that other processes may read and write meanwhile; null on
// failure. The caller closes it. The descriptor is not inherited by children.
std::FILE* openFile(const QString& path, const char* mode);
std::FILE* openFile(const char16_t* path, const char16_t* mode);

// Creates the folder with all missing parents when it does not exist; its
// absolute path, or a null string when it could not be created.
QString makeFolderPath(const QString& folder);

// Deletes the folder with everything in it, permanently. Refuses an empty
// path, a filesystem root ("/" or a mount point), the home folder or any folder holding it, and a
// folder that is itself a symbolic link; links inside are removed, never
// followed.
bool removeDirectory(const QString& folder);

// The date part: "dd-MM-yyyy" when european, else "MM/dd/yyyy".
QString formatDateTime(bool european, const QDateTime& dateTime);

// UTF-8 bytes of a Qt string, as the XML helpers store text.
std::string toUtf8StdString(const QString& text);

} // namespace Tqn

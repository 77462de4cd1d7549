/*
 * Hands out numbered files in a folder that several processes or machines share, with the file
 * system as the only arbiter. An allocation writes and syncs a hidden temporary under a lock, then
 * renames it onto the first number that is still free, starting from the counter. The counter is
 * raised only after the rename, so a lost or failed update costs later allocations some extra
 * rename attempts but never a number used twice. The Allocation returned owns the locked file and
 * removes it again unless it was kept or released. Temporaries left by allocations that died are
 * swept when a SequentialIdDir is constructed.
 */
#include "workshop/slabs/db/SequentialIdDir.h"

#include "base/files/FileHelpers.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace SlabInventoryModule {

namespace {

constexpr qint64 kMaxCounterBytes = 32;
// A claim temporary unlocked for this long belongs to an allocation that died; a younger one
// may be one whose creator has not taken its lock yet.
constexpr qint64 kStaleClaimSeconds = 60;

const QRegularExpression& claimPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.[^/]+\\.[0-9a-f]{16}\\.claim$"));
    return pattern;
}

// The stored counter: decimal digits and nothing else, 0 for any other text.
int64_t parseCounter(const char* data, size_t size)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(data, data + size, value);
    // The whole text has to be consumed, so "12" gives 12 while "12\n", "12x" and a value too
    // large for 64 bits all give 0. from_chars() accepts a minus sign by itself, hence the check
    // of the first character.
    if (error != std::errc() || end != data + size || size == 0 || data[0] == '-' || data[0] == '+')
        return 0;
    return value;
}

int64_t readCounterText(int fd)
{
    char buffer[kMaxCounterBytes];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    // A completely filled buffer may be only the start of a longer file, so it counts as
    // unreadable rather than being parsed as a cut-off number.
    if (got <= 0 || got == static_cast<ssize_t>(sizeof buffer))
        return 0;
    return parseCounter(buffer, static_cast<size_t>(got));
}

// What is written between two starts of write-back.
constexpr size_t kWriteBackChunk = size_t { 1 } << 20;

// Repeats short and interrupted writes until everything is out; empty content succeeds without a
// write. The descriptor must stand at the start of its file, because the running count doubles as
// the file offset given to sync_file_range().
bool writeAll(int fd, const char* data, size_t size)
{
    off_t written = 0;
    while (size > 0) {
        const ssize_t put = ::write(fd, data, std::min(size, kWriteBackChunk));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
#ifdef __linux__
        // The disk starts on this part while the next is copied, so that the fsync that makes
        // the whole file durable waits for little more than the last part (a photograph is
        // several megabytes).
        (void)::sync_file_range(fd, written, put, SYNC_FILE_RANGE_WRITE);
#endif
        written += put;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// A rename is an entry in the folder, so syncing the file alone does not make its new name
// durable. This is best effort: a folder that cannot be opened is passed over.
void syncFolder(const QDir& folder)
{
    const int fd = ::open(QFile::encodeName(folder.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Worded as a save's failure is ("No space left on device (write)"): the folder, the system's
// reason and the step it refused.
Tqn::Failure createFailure(const QDir& folder, int error, const char* step)
{
    return Tqn::Failure(QStringLiteral("Cannot create a file in \"%1\": %2 (%3)")
                            .arg(QDir::toNativeSeparators(folder.absolutePath()),
                                QString::fromLocal8Bit(std::strerror(error)), QLatin1String(step)),
        folder.absolutePath());
}

} // namespace

bool isClaimTemporary(const QString& fileName)
{
    return claimPattern().match(fileName).hasMatch();
}

SequentialIdDir::Allocation::Allocation(Allocation&& other) noexcept
    : m_file(std::move(other.m_file))
    , m_number(std::exchange(other.m_number, 0))
    , m_kept(std::exchange(other.m_kept, false))
{
}

SequentialIdDir::Allocation& SequentialIdDir::Allocation::operator=(Allocation&& other) noexcept
{
    if (this != &other) {
        // The file held so far goes first, and is removed from disk if it was not kept. Without
        // the self-assignment test an allocation would delete its own file here.
        drop();
        m_file = std::move(other.m_file);
        m_number = std::exchange(other.m_number, 0);
        m_kept = std::exchange(other.m_kept, false);
    }
    return *this;
}

SequentialIdDir::Allocation::~Allocation()
{
    drop();
}

LockedFile SequentialIdDir::Allocation::release()
{
    m_kept = true;
    return std::move(m_file);
}

void SequentialIdDir::Allocation::drop()
{
    // Only while the handle is still the named file: never remove what another took over.
    if (!m_kept && m_file.isValid() && stillNamesFile(m_file.fd(), m_file.path()))
        ::unlink(QFile::encodeName(m_file.path()).constData());
    // Closing comes after the unlink, so the file is still held under its lock while its name is
    // checked and removed.
    m_file.close();
}

SequentialIdDir::SequentialIdDir(const QDir& folder, const QString& extension)
    : m_folder(folder)
    , m_extension(extension)
{
    const QByteArray counter = QFile::encodeName(counterFile().absoluteFilePath());
    // O_EXCL lets one creator win; for everyone else the open fails and the existing counter stays
    // as it is. Should the "1" not get written, the empty file still reads as 1 through the clamp
    // in readCounter().
    const int fd = ::open(counter.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        if (writeAll(fd, "1", 1))
            ::fsync(fd);
        ::close(fd);
    }
    removeStaleClaims();
}

QFileInfo SequentialIdDir::filePath(int32_t number) const
{
    return QFileInfo(m_folder.absoluteFilePath(
        QStringLiteral("%1").arg(static_cast<uint32_t>(number), 8, 16, QLatin1Char('0')) + m_extension));
}

QFileInfo SequentialIdDir::counterFile() const
{
    return QFileInfo(m_folder.absoluteFilePath(m_extension + QStringLiteral(".nextId")));
}

int32_t SequentialIdDir::fileNumber(const QString& name) const
{
    return numberedFileNumber(name, m_extension);
}

int32_t numberedFileNumber(const QString& name, const QString& extension)
{
    // The length test makes the first eight characters exactly what stands before the extension.
    // Each is then checked by itself, since toUInt() would also take a leading blank or plus sign.
    if (name.size() != 8 + extension.size() || !name.endsWith(extension, Qt::CaseInsensitive))
        return 0;
    for (const QChar c : QStringView(name).left(8))
        if (c.unicode() > 0x7f || !std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return 0;
    bool ok = false;
    const uint32_t number = name.left(8).toUInt(&ok, 16);
    // Compared as unsigned, so "ffffffff" is judged as a large number and not as -1.
    return ok && number >= 1 && number <= static_cast<uint32_t>(kMaxFileNumber) ? static_cast<int32_t>(number) : 0;
}

int32_t SequentialIdDir::readCounter() const
{
    const int fd
        = ::open(QFile::encodeName(counterFile().absoluteFilePath()).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return 1;
    int64_t value = 0;
    if (lockByteWithRetries(fd, false) == LockOutcome::Locked)
        value = readCounterText(fd);
    ::close(fd);
    // Empty, damaged or locked counters arrive here as 0 and become 1. The upper bound is one past
    // the last number, which makes the loop in allocate() end at once when the numbers are used
    // up.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 1, int64_t(kMaxFileNumber) + 1));
}

void SequentialIdDir::writeCounter(int32_t number) const
{
    const int fd
        = ::open(QFile::encodeName(counterFile().absoluteFilePath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // Reading and comparing under the same lock as the write keeps the counter from going back: if
    // one workstation has stored 9, another that finishes later with 8 leaves it alone.
    if (lockByteWithRetries(fd, true) == LockOutcome::Locked && readCounterText(fd) < number) {
        const std::string text = std::to_string(number);
        // The text is written over the old one and the rest cut off afterwards. With "abcdef" in
        // the file and 12 to store, the write leaves "12cdef" and the truncation "12".
        if (::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
            (void)::ftruncate(fd, static_cast<off_t>(text.size()));
    }
    ::close(fd);
}

Tqn::Result<SequentialIdDir::Allocation> SequentialIdDir::allocate(const QByteArray& content) const
{
    const QString extensionName = m_extension.startsWith(u'.') ? m_extension.mid(1) : m_extension;
    QString claimPath;
    int fd = -1;
    // Only a name that is already taken is worth another random number; other errors end the
    // allocation at once.
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        claimPath = m_folder.absoluteFilePath(
            QStringLiteral(".%1.%2.claim").arg(extensionName).arg(random, 16, 16, QLatin1Char('0')));
        fd = ::open(QFile::encodeName(claimPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return createFailure(m_folder, errno, "create");
    }
    if (fd < 0)
        return createFailure(m_folder, EEXIST, "create");
    const QByteArray claimName = QFile::encodeName(claimPath);
    LockedFile claim(fd, claimPath);
    // Callers pass errno as an argument, so it is read before the unlink here can change it.
    const auto abandon = [&](int error, const char* step) -> Tqn::Failure {
        ::unlink(claimName.constData());
        return createFailure(m_folder, error, step);
    };
    // Locked before any content is written: removeStaleClaims() on another workstation leaves a
    // temporary alone while it cannot get this lock.
    if (tryLockByte(fd, true) != LockOutcome::Locked)
        return abandon(errno ? errno : ENOLCK, "lock");
    if (!writeAll(fd, content.constData(), static_cast<size_t>(content.size())))
        return abandon(errno, "write");
    // The content must be durable before the rename, or a crash could leave a numbered file that
    // is not whole.
    if (::fsync(fd) != 0)
        return abandon(errno, "sync");
    step("claim-written");

    // With the counter at 5 and files 5 and 6 present, two renames are refused as already
    // existing, 7 is claimed and the counter is raised to 8.
    for (int64_t number = readCounter(); number <= kMaxFileNumber; ++number) {
        const QString target = filePath(static_cast<int32_t>(number)).absoluteFilePath();
        if (!Tqn::detail::renameWithoutReplace(claimName, QFile::encodeName(target), false)) {
            if (Tqn::classifyFileError(Tqn::lastFileError()) == Tqn::FileErrorOutcome::AlreadyExists)
                continue;
            return abandon(errno ? errno : EIO, "rename");
        }
        syncFolder(m_folder);
        step("claimed");
        Allocation allocation;
        // The same descriptor passes from the temporary name to the numbered one, so the file is
        // never without its lock in between. The claim then gives up its handle, leaving one
        // owner.
        allocation.m_file = LockedFile(claim.fd(), target);
        (void)claim.release();
        allocation.m_number = static_cast<int32_t>(number);
        writeCounter(static_cast<int32_t>(number + 1));
        step("counter-written");
        return allocation;
    }
    return abandon(ENOSPC, "rename")
        .withMessage(QStringLiteral("No free file number is left in %1.")
                         .arg(QDir::toNativeSeparators(m_folder.absolutePath())));
}

void SequentialIdDir::step(std::string_view name) const
{
    if (m_observer)
        m_observer(name);
}

void SequentialIdDir::removeStaleClaims() const
{
    const QString prefix
        = QStringLiteral(".") + (m_extension.startsWith(u'.') ? m_extension.mid(1) : m_extension) + u'.';
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // QDir::Hidden is needed because the names start with a dot. The wildcard only narrows the
    // list; isClaimTemporary() decides on the exact form.
    const QStringList names
        = m_folder.entryList({ prefix + QStringLiteral("*.claim") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isClaimTemporary(name))
            continue;
        const QString path = m_folder.absoluteFilePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        LockedFile held(fd, path);
        struct stat st { };
        // Getting the lock shows that no running allocation holds the file, and the age covers one
        // that has created it but not locked it yet. A temporary last changed at second 1000 is
        // removed from second 1061 on. The name is checked last, as the file may have been renamed
        // to its number since the listing.
        if (tryLockByte(fd, true) == LockOutcome::Locked && ::fstat(fd, &st) == 0
            && st.st_mtime + kStaleClaimSeconds < now.toSecsSinceEpoch() && stillNamesFile(fd, path))
            ::unlink(QFile::encodeName(path).constData());
    }
}

} // namespace SlabInventoryModule

/*
 * Keeps a library in one database file plus a folder of pictures, serves it to readers and
 * publishes edits by replacing the file whole. When the library folder is the local one, readers
 * open library.db itself; when it is shared, they open a local cached.db that is refreshed from
 * the share and watched for changes. An edit takes the folder's lock, works on current.db beside
 * the published file and ends in save(), which renames that copy over library.db, or in revert(),
 * which deletes it. A change or disconnection seen by the watcher drops the open database before
 * the signal goes out, so the next currentDatabase() call starts afresh. Folders left by an
 * interrupted edit are repaired under the same lock, and an empty library is not created where
 * traces of a lost one remain.
 */
#include "workshop/library/SharedDatabase.h"

#include "base/files/AtomicFile.h"
#include "base/files/FileHelpers.h"
#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/files/Log.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace LibraryModule {

namespace LibraryFiles {
// library.db is the published file, cached.db the reader's local copy of it, and current.db the
// copy an edit writes to. The first and last must share a folder, because save() publishes by
// renaming one onto the other.
const QString kLibrary = QStringLiteral("library.db");
const QString kCache = QStringLiteral("cached.db");
const QString kCopy = QStringLiteral("current.db");
const QString kImages = QStringLiteral("Images");
// Marks pictures of an edit that is not saved yet. syncImages() neither copies nor deletes such
// files, and beginEdit() removes those left behind by an earlier edit.
const QString kPendingPrefix = QStringLiteral("new_");
} // namespace LibraryFiles

namespace {

using namespace LibraryFiles;
// 1 << 20 is 1,048,576 bytes, so comparing or copying a large library needs one or two buffers of
// 1 MiB and not the whole file in memory.
constexpr qint64 kCompareChunk = 1 << 20;

// Whether a new file can be made in the folder, tried as the edit would make one: permissions,
// a share mounted read-only and a full disk all answer alike. The probe is hidden and gone at
// once.
bool isWritableFolder(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    return probe.open();
}

// Whether the folder takes a file of a few bytes: a read-only folder refuses the file, a full
// disk its bytes (where an empty file still fits). Why not, in the system's words.
Tqn::Result<void> folderTakesBytes(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    if (!probe.open())
        return Tqn::Failure(probe.errorString(), folder);
    // One block: a disk that has none left refuses it.
    const QByteArray bytes(4096, 'x');
    // The order matters: write() may only fill Qt's buffer, flush() hands the bytes to the system,
    // and fsync() makes a file system that allocates late report a full disk now.
    if (probe.write(bytes) != bytes.size() || !probe.flush() || ::fsync(probe.handle()) != 0)
        return Tqn::Failure(probe.errorString(), folder);
    return {};
}
const QString kJournalSuffix = QStringLiteral("-journal");
const QString kRecoveredPrefix = QStringLiteral("recovered-");

void logLine(const QString& text)
{
    if (Workshop::logLevel() >= Workshop::kLogErrors)
        Workshop::writeLogLine(QStringLiteral("Library: ") + text);
}

// isShared() and setFolder() compare folders as plain strings, so both sides must pass through
// here. "/data/lib/" and "/data/x/../lib" both become "/data/lib"; symbolic links are not
// resolved.
QString cleanAbsolute(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Must match the names save() makes with QUuid::WithBraces: hexadecimal groups of 8, 4, 4, 4 and
// 12 digits in braces. A change of format on one side only would hide the backups from recovery.
bool isBackupName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\}$"));
    return pattern.match(name).hasMatch();
}

QFileInfoList backups(const QDir& folder)
{
    QFileInfoList out;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time)) {
        if (isBackupName(info.fileName()))
            out << info;
    }
    return out; // newest first
}

// Syncing a file makes its contents durable; syncing a directory makes the names in it durable,
// which a rename or a new link needs to survive a power loss. A directory can only be opened for
// reading, hence the different flags.
bool syncPath(const QString& path, bool directory)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Compares two open files chunk by chunk from their current positions.
bool sameBytes(QFile& a, QFile& b)
{
    if (a.size() != b.size())
        return false;
    QByteArray left(kCompareChunk, Qt::Uninitialized);
    QByteArray right(kCompareChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = a.read(left.data(), kCompareChunk);
        const qint64 m = b.read(right.data(), kCompareChunk);
        // The sizes were equal at the start, so both files should run out together. Differing
        // counts mean that one changed or failed meanwhile, and that counts as different.
        if (n != m || n < 0)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(left.constData(), right.constData(), static_cast<size_t>(n)) != 0)
            return false;
    }
}

Tqn::Failure readFailure(const QFile& source)
{
    return Tqn::Failure(QStringLiteral("File \"%1\" could not be read: %2")
                            .arg(QFileInfo(source.fileName()).fileName(), source.errorString()),
        source.fileName());
}

// Copies the open source from its start into target through a durable temporary; check, when
// given, sees the temporary before it replaces the target. Why not, naming the file, in the
// system's words ("No space left on device (write)").
Tqn::Result<void> copyDurably(
    QFile& source, const QString& target, const std::function<bool(const QString&)>& check = {})
{
    // The source may have been read already: refreshCache() compares it with the cache first,
    // which leaves the position somewhere past the start.
    if (!source.seek(0))
        return readFailure(source);
    Tqn::AtomicFile out(target);
    const auto writeFailure = [&] { return Tqn::Failure(out.errorString(), target); };
    if (!out.open())
        return writeFailure();
    QByteArray buffer(kCompareChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), kCompareChunk);
        if (n < 0)
            return readFailure(source);
        if (n == 0)
            break;
        if (!out.write(buffer.constData(), static_cast<size_t>(n)))
            return writeFailure();
    }
    // A refusal carries an empty message, since no system error lies behind it. A caller that must
    // tell it from a failed copy records that inside the check, as refreshCache() does.
    if (check && !check(out.temporaryPath()))
        return Tqn::Failure(QString(), target);
    if (!out.commit())
        return writeFailure();
    return {};
}

Tqn::Result<void> copyFileDurably(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return readFailure(source);
    return copyDurably(source, to);
}

// SQLite answers a sound file with the single row "ok" and otherwise lists the problems, so the
// first value decides. A file that cannot even be opened as a database fails too.
bool passesQuickCheck(const QString& path)
{
    try {
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(path, Tqn::OpenMode::ReadOnly);
        QSqlQuery q = Tqn::execQuery(*c, Tqn::Prepare::Fresh, QStringLiteral("PRAGMA quick_check"));
        const auto first = Tqn::firstValue(q);
        return first && first->toString() == QStringLiteral("ok");
    }
    catch (const std::exception&) {
        return false;
    }
}

// The journal goes as well because SQLite would take one left under this name for the unfinished
// transaction of the next database made at the path, and roll it back into that file.
void removeFileAndJournal(const QString& path)
{
    QFile::remove(path + kJournalSuffix);
    QFile::remove(path);
}

void removePendingImages(const QDir& folder)
{
    QDir images(folder.filePath(kImages));
    for (const QString& name : images.entryList({ kPendingPrefix + u'*' }, QDir::Files | QDir::Hidden))
        images.remove(name);
}

// Copies every file of a folder into another that it does not hold yet.
bool copyMissingFiles(const QDir& from, const QDir& to)
{
    // A library without a picture folder is normal, so there is nothing to copy and that is a
    // success.
    if (!from.exists())
        return true;
    if (!QDir().mkpath(to.path()))
        return false;
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden)) {
        // Files already present are kept whatever they contain. The first failure stops the copy
        // and leaves the earlier files, so a second try continues where this one ended.
        if (!QFileInfo::exists(to.filePath(name)) && !copyFileDurably(from.filePath(name), to.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

// Also false when either file cannot be opened, so false does not prove that the contents differ.
bool sameFileContents(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && sameBytes(a, b);
}

bool needsRecovery(const QString& folder)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(kLibrary)))
        return false;
    if (QFileInfo::exists(dir.filePath(kCopy)) || !backups(dir).isEmpty())
        return true;
    // A recovered-*.db alone still counts as a lost library. Without this test, the call after a
    // refusal would find neither copy nor backup, answer "not needed", and let an empty library be
    // created.
    return !dir.entryList({ kRecoveredPrefix + u'*' }, QDir::Files).isEmpty();
}

// The caller must hold the edit lock, or the current.db of a running edit would be moved away. The
// unsaved copy is set aside first, then the newest backup becomes library.db. Without a backup the
// result is Refused, even though the copy was kept.
RecoveryResult recoverLibraryFile(const QString& folder)
{
    if (!needsRecovery(folder))
        return RecoveryResult::NotNeeded;
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    if (QFileInfo::exists(dir.filePath(kCopy))) {
        // The copy of an edit that never finished: kept for whoever wants to look, never
        // published, since nobody saved it.
        const QString kept = dir.filePath(kRecoveredPrefix + stamp + QStringLiteral(".db"));
        QFile::remove(dir.filePath(kCopy + kJournalSuffix));
        if (!QFile::rename(dir.filePath(kCopy), kept))
            return RecoveryResult::Failed;
        logLine(QStringLiteral("the unsaved copy of an interrupted edit was kept as '%1'").arg(kept));
    }
    const QFileInfoList found = backups(dir);
    if (found.isEmpty()) {
        logLine(QStringLiteral("'%1' has no library file and no backup of one: nothing is created")
                    .arg(QDir::toNativeSeparators(folder)));
        return RecoveryResult::Refused;
    }
    const QString target = dir.filePath(kLibrary);
    // Renaming without replacing means that a library.db which has appeared since the check is not
    // overwritten; the result is then Failed.
    if (!Tqn::detail::renameWithoutReplace(
            QFile::encodeName(found.first().absoluteFilePath()), QFile::encodeName(target), false))
        return RecoveryResult::Failed;
    syncPath(folder, true);
    logLine(QStringLiteral("the library file of '%1' was restored from its backup '%2'")
                .arg(QDir::toNativeSeparators(folder), found.first().fileName()));
    return RecoveryResult::Recovered;
}

SharedDatabase::Callback::~Callback() = default;

SharedDatabase::SharedDatabase(
    QString localFolder, QString libraryFolder, std::unique_ptr<Callback> callback, QObject* parent)
    : QObject(parent)
    , m_localFolder(cleanAbsolute(localFolder))
    , m_libraryFolder(cleanAbsolute(libraryFolder.isEmpty() ? localFolder : libraryFolder))
    , m_callback(std::move(callback))
{
}

SharedDatabase::~SharedDatabase()
{
    stopWatcher();
    m_database.reset();
}

bool SharedDatabase::isShared() const
{
    return m_libraryFolder != m_localFolder;
}

// Takes effect when currentDatabase() makes the next watcher; one already running keeps its
// settings.
void SharedDatabase::setWatchOptions(
    ExplorerModule::MonitorDirectoryChanges::Backend backend, std::chrono::milliseconds pollInterval)
{
    m_backend = backend;
    m_pollInterval = pollInterval;
}

void SharedDatabase::stopWatcher()
{
    if (m_watcher) {
        m_watcher->stop();
        m_watcher.reset();
    }
}

// Lets go of this object's reference only. Whoever still holds the shared pointer keeps the old
// database open, while the next currentDatabase() call opens a new one.
void SharedDatabase::reset()
{
    stopWatcher();
    m_database.reset();
}

namespace {

// Recovery needs the edit lock: a save in progress elsewhere must not be mistaken for a
// crashed one.
RecoveryResult recoverUnderLock(const QString& folder)
{
    // A cheap look without the lock, so the usual case takes none. recoverLibraryFile() looks
    // again once the lock is held, since another editor may have restored or published the file in
    // between.
    if (!needsRecovery(folder))
        return RecoveryResult::NotNeeded;
    EditLock lock;
    if (lock.acquire(folder) != LockResult::Locked)
        return RecoveryResult::Failed;
    return recoverLibraryFile(folder);
}

} // namespace

// Returns the database already open or opens one, and an empty pointer when there is nothing fit
// to open. A shared library goes through recovery, a possible upgrade and a cache refresh first,
// in that order, so the cache receives the result of the other two.
std::shared_ptr<Tqn::PropertyDatabase> SharedDatabase::currentDatabase()
{
    const QDir library(m_libraryFolder);
    if (!isShared()) {
        if (m_database)
            return m_database;
        if (!QDir().mkpath(m_libraryFolder))
            return {};
        // Stops only if the library file is still missing after the attempt. If the lock was busy
        // but the other editor has put the file in place by now, opening goes ahead.
        if (recoverUnderLock(m_libraryFolder) != RecoveryResult::NotNeeded
            && !QFileInfo::exists(library.filePath(kLibrary)))
            return {};
        try {
            m_database = m_callback->createDatabase(library.filePath(kLibrary), true);
        }
        catch (const std::exception& e) {
            logLine(
                QStringLiteral("cannot open '%1': %2").arg(library.filePath(kLibrary), QString::fromUtf8(e.what())));
        }
        return m_database;
    }

    // Both must be there: without a watcher nothing would tell of remote changes. If making the
    // watcher fails, the database is still returned this time, but the next call opens it again.
    if (m_database && m_watcher)
        return m_database;
    m_database.reset();

    const QString shared = library.filePath(kLibrary);
    bool mayCreate = true;
    // A missing file in a folder that exists calls for recovery; a missing folder means that the
    // share is out of reach, where there is nothing to recover and the cache may still serve.
    if (!QFileInfo::exists(shared) && library.exists()) {
        const RecoveryResult recovery = recoverUnderLock(m_libraryFolder);
        mayCreate = recovery != RecoveryResult::Refused && recovery != RecoveryResult::Failed;
    }
    // The upgrade is an ordinary edit saved at once. If the lock is busy or the save fails,
    // reading goes on with the library file as it stands. The inner scope ends the edit and frees
    // the lock before the cache is refreshed.
    if (mayCreate && m_callback->needsUpgrade(shared)) {
        EditableDatabase upgrade;
        if (beginEdit(upgrade) == BeginEditResult::Begun)
            (void)upgrade.save();
    }

    QDir().mkpath(m_localFolder);
    refreshCache();

    // A cache that could never be made is not made up: opening it would create an empty library.
    const QString cache = QDir(m_localFolder).filePath(kCache);
    if (!QFileInfo::exists(cache))
        return {};
    try {
        m_database = m_callback->createDatabase(cache, true);
        stopWatcher();
        m_watcher = std::make_unique<ExplorerModule::MonitorDirectoryChanges>(
            m_libraryFolder, this, m_backend, m_pollInterval);
    }
    catch (const std::exception& e) {
        logLine(QStringLiteral("cannot open the shared library '%1': %2")
                    .arg(QDir::toNativeSeparators(m_libraryFolder), QString::fromUtf8(e.what())));
    }
    return m_database;
}

// Replaces the cache only when the bytes differ and the new copy passes the check. Each failure
// leaves the old cache in place. The database on the cache must be closed by now, as
// currentDatabase() sees to.
void SharedDatabase::refreshCache()
{
    QFile shared(QDir(m_libraryFolder).filePath(kLibrary));
    if (!shared.open(QIODevice::ReadOnly))
        return; // unreachable: the cache serves as it is
    const QString cachePath = QDir(m_localFolder).filePath(kCache);
    {
        // The inner block closes the cache file before copyDurably() replaces it.
        QFile cache(cachePath);
        if (cache.open(QIODevice::ReadOnly) && sameBytes(shared, cache))
            return;
    }
    const QFileInfo info(shared);
    // Size and modification time stand for one state of the shared file, so the same damage is
    // reported once. If a file of 8192 bytes was refused, the next call with the same pair returns
    // here; 8192 bytes with a later time are checked again.
    const std::pair<qint64, qint64> identity { info.size(), info.lastModified().toMSecsSinceEpoch() };
    if (m_reportedDamage == identity)
        return;

    emit cacheWillUpdate();
    bool damaged = false;
    // The check reads the finished temporary, so it judges the very bytes that would become the
    // cache, and a damaged set does not replace the good one.
    const bool copied = copyDurably(shared, cachePath, [&damaged](const QString& temporary) {
        damaged = !passesQuickCheck(temporary);
        return !damaged;
    }).ok();
    // Tested before the copy result, because a refused check makes the copy fail as well and would
    // otherwise be logged as a plain refresh failure.
    if (damaged) {
        m_reportedDamage = identity;
        const QString message = QStringLiteral("The shared library '%1' is damaged; the last good copy stays in use.")
                                    .arg(QDir::toNativeSeparators(shared.fileName()));
        logLine(message);
        emit libraryDamaged(message);
        return;
    }
    if (!copied) {
        logLine(QStringLiteral("cannot refresh the library cache '%1'").arg(cachePath));
        return;
    }
    m_reportedDamage.reset();
    // Pictures follow only a changed library: when the database bytes were equal, the function
    // returned before this point.
    syncImages();
}

// Makes the local pictures mirror the shared ones: first copies what is new or different, then
// deletes what the share no longer has. A picture that cannot be copied is passed over and tried
// again at the next sync.
void SharedDatabase::syncImages()
{
    const QDir shared(QDir(m_libraryFolder).filePath(kImages));
    QDir local(QDir(m_localFolder).filePath(kImages));
    if (!QDir().mkpath(local.path()))
        return;
    std::set<QString> sharedNames;
    for (const QFileInfo& info : shared.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = info.fileName();
        if (name.startsWith(kPendingPrefix))
            continue;
        sharedNames.insert(name);
        const QFileInfo mine(local.filePath(name));
        // Replaced pictures keep their name: a size or time difference means new bytes.
        if (mine.exists() && mine.size() == info.size() && mine.lastModified() == info.lastModified())
            continue;
        if (!copyFileDurably(info.absoluteFilePath(), mine.absoluteFilePath()))
            continue;
        QFile copy(mine.absoluteFilePath());
        // The copy takes over the time of the shared picture, which the comparison above relies
        // on. Otherwise its own, newer time would differ and each sync would copy the picture
        // again.
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
    }
    for (const QString& name : local.entryList(QDir::Files | QDir::Hidden)) {
        if (sharedNames.count(name) || name.startsWith(kPendingPrefix))
            continue;
        // Asks the share once more before deleting, since the listing may be incomplete or the
        // picture may have arrived after it.
        if (QFileInfo::exists(shared.filePath(name)))
            continue;
        // On a lost share every name looks missing. Without this test the loop would delete all
        // the local pictures one by one.
        if (!shared.exists())
            return; // the share went away: keep what we have
        local.remove(name);
    }
}

// Moves to another library folder and takes the library along where the target needs one. On
// failure m_libraryFolder keeps its value, so the next currentDatabase() call reopens the old
// library.
bool SharedDatabase::setFolder(const QString& folder)
{
    const QString target = cleanAbsolute(folder.isEmpty() ? m_localFolder : folder);
    if (target == m_libraryFolder)
        return true;
    reset();
    const QDir old(m_libraryFolder);
    const QString oldLibrary = old.filePath(kLibrary);

    if (target == m_localFolder) {
        // The own library is built beside the local folder and swapped in whole, so a failed
        // copy leaves the local folder as it was.
        const QString fresh = m_localFolder + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
        const QDir freshDir(fresh);
        bool ok = QDir().mkpath(fresh) && copyMissingFiles(old.filePath(kImages), freshDir.filePath(kImages));
        if (ok && QFileInfo::exists(oldLibrary))
            ok = copyFileDurably(oldLibrary, freshDir.filePath(kLibrary)).ok();
        const QString retired = m_localFolder + QStringLiteral(".old-") + QUuid::createUuid().toString(QUuid::Id128);
        if (ok && QFileInfo::exists(m_localFolder))
            ok = QDir().rename(m_localFolder, retired);
        // For a moment no folder has the local name. If the new one cannot take it, the old one is
        // renamed back.
        if (ok && !QDir().rename(fresh, m_localFolder)) {
            (void)QDir().rename(retired, m_localFolder);
            ok = false;
        }
        if (!ok) {
            Tqn::removeDirectory(fresh);
            return false;
        }
        // The swap is made durable before the retired folder is deleted, so that a power loss
        // cannot leave neither of them.
        syncPath(QFileInfo(m_localFolder).absolutePath(), true);
        if (QFileInfo::exists(retired))
            Tqn::removeDirectory(retired);
    }
    else {
        const QDir next(target);
        if (!QDir().mkpath(target))
            return false;
        // A library already in the target is joined, not overwritten. Otherwise the pictures go
        // first and library.db last, so its presence shows that the pictures were copied; after a
        // failure the same call can be repeated.
        if (!QFileInfo::exists(next.filePath(kLibrary)) && QFileInfo::exists(oldLibrary)) {
            if (!copyMissingFiles(old.filePath(kImages), next.filePath(kImages)))
                return false;
            if (!copyFileDurably(oldLibrary, next.filePath(kLibrary)))
                return false;
        }
        // From now on the local folder holds only a cache, which can be made again. It goes after
        // the copying because it may itself have been the old library. A failed removal is logged
        // and does not undo the move.
        if (QFileInfo::exists(m_localFolder) && !Tqn::removeDirectory(m_localFolder))
            logLine(QStringLiteral("cannot remove the local library folder '%1'").arg(m_localFolder));
    }
    m_libraryFolder = target;
    return true;
}

// On Begun the editable holds the lock and a database open on current.db. Each failure after the
// lock was taken releases it again. The text in the outcome may be empty, so callers must go by
// the result code.
BeginEditOutcome SharedDatabase::beginEdit(EditableDatabase& editable)
{
    // An editable may be used again: an earlier edit is closed and its lock given back before the
    // new one is taken.
    editable.end();
    if (!QDir().mkpath(m_libraryFolder))
        return { BeginEditResult::CannotCopy,
            QStringLiteral("Folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(m_libraryFolder)) };
    const QDir dir(m_libraryFolder);
    editable.m_folder = m_libraryFolder;
    editable.m_callback = m_callback.get();
    switch (editable.m_lock.acquire(m_libraryFolder)) {
    case LockResult::Locked:
        break;
    case LockResult::LocalOnly:
        logLine(QStringLiteral("'%1' is mounted without shared locks: editing is refused")
                    .arg(QDir::toNativeSeparators(m_libraryFolder)));
        return { BeginEditResult::LockNotShared, QString() };
    case LockResult::CannotOpen: {
        // A lock file that cannot be opened is no one's edit when the folder takes no file,
        // nor when the disk takes no byte more.
        if (!isWritableFolder(m_libraryFolder)) {
            logLine(QStringLiteral("'%1' cannot be written: editing is refused")
                        .arg(QDir::toNativeSeparators(m_libraryFolder)));
            return { BeginEditResult::FolderNotWritable, QString() };
        }
        if (const Tqn::Result<void> takes = folderTakesBytes(m_libraryFolder); !takes)
            return {
                BeginEditResult::CannotCopy,
                QStringLiteral("File \"%1\" could not be written: %2 (write)").arg(EditLock::kLockName, takes.message())
            };
        // The folder takes new files and the disk has room, so a lock file that will not open is
        // treated as someone else's edit.
        [[fallthrough]];
    }
    case LockResult::Busy:
        logLine(QStringLiteral("the library is being edited: %1").arg(EditLock::holderInfo(m_libraryFolder)));
        return { BeginEditResult::Locked, QString() };
    }

    // Must come before the clean-up below, which deletes the very backups and copy that recovery
    // works from.
    const RecoveryResult recovery = recoverLibraryFile(m_libraryFolder);
    if (recovery == RecoveryResult::Refused || recovery == RecoveryResult::Failed) {
        editable.m_lock.release();
        return { BeginEditResult::CannotCopy, QString() };
    }
    // What a crashed edit left: its pending pictures would be committed as this edit's, and its
    // backups are older than the library file that exists.
    removePendingImages(dir);
    for (const QFileInfo& backup : backups(dir))
        QFile::remove(backup.absoluteFilePath());

    const QString copy = dir.filePath(kCopy);
    removeFileAndJournal(copy);
    // Stays a success when there is no library file at all: the database is then created at the
    // path of the copy, and the first save publishes it.
    Tqn::Result<void> copied;
    if (QFileInfo::exists(copy))
        copied = Tqn::Failure(
            QStringLiteral("File \"%1\" could not be removed.").arg(QDir::toNativeSeparators(copy)), copy);
    else if (QFileInfo::exists(dir.filePath(kLibrary)))
        copied = copyFileDurably(dir.filePath(kLibrary), copy);
    if (!copied) {
        editable.m_lock.release();
        // A lock file left by an earlier edit opens in a folder that takes no new file.
        if (!isWritableFolder(m_libraryFolder))
            return { BeginEditResult::FolderNotWritable, QString() };
        logLine(QStringLiteral("cannot copy the library: %1").arg(copied.message()));
        return { BeginEditResult::CannotCopy, copied.message() };
    }
    try {
        editable.m_database = m_callback->createDatabase(copy, false);
        // Thrown into the handler below, so an empty result and an exception from the callback
        // take the same way out.
        if (!editable.m_database)
            throw std::runtime_error("Cannot open database.");
        // Readers copy the published file's bytes: everything must be in the file itself.
        Tqn::execQuery(
            editable.m_database->connection(), Tqn::Prepare::Fresh, QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        logLine(QStringLiteral("cannot open the library copy: %1").arg(why));
        editable.m_database.reset();
        editable.m_lock.release();
        return { BeginEditResult::CannotOpen,
            QStringLiteral("File \"%1\" could not be opened: %2").arg(QFileInfo(copy).fileName(), why) };
    }
    return { BeginEditResult::Begun, QString() };
}

bool SharedDatabase::event(QEvent* event)
{
    using Watcher = ExplorerModule::MonitorDirectoryChanges;
    if (!m_watcher)
        return QObject::event(event);
    if (event->type() == Watcher::PathsChangedEvent::eventType()) {
        // Events are queued, so one may arrive after its watcher was stopped and replaced. It must
        // not reset the database that belongs to the new watcher.
        if (static_cast<Watcher::PathsChangedEvent*>(event)->source() != m_watcher.get())
            return true; // from a watcher that is gone
        const std::set<QString> changed = m_watcher->takeChangedPaths();
        // Other names, such as the current.db of an edit in progress, are ignored; readers care
        // only about a newly published file.
        if (changed.count(kLibrary) || changed.count(Watcher::kWholeFolder)) {
            // Reset comes before the signal, so a receiver that calls currentDatabase() straight
            // away gets the refreshed library and not the old one.
            reset();
            emit remoteModified();
        }
        return true;
    }
    if (event->type() == Watcher::DisconnectedEvent::eventType()) {
        if (static_cast<Watcher::DisconnectedEvent*>(event)->source() != m_watcher.get())
            return true;
        reset();
        emit remoteDisconnected();
        return true;
    }
    return QObject::event(event);
}

EditableDatabase::EditableDatabase() = default;

EditableDatabase::~EditableDatabase()
{
    end();
}

// The database closes before the lock is released, so this edit has nothing open when the next
// editor gets in. The copy stays on disk; revert() is what removes it.
void EditableDatabase::end()
{
    m_database.reset();
    m_lock.release();
}

// Called by save() with 1 to 6 as each stage is finished, which lets a hook act between two
// stages.
void EditableDatabase::step(int number) const
{
    if (m_stepHook)
        m_stepHook(number);
}

// The copy starts as the same bytes as the library, so a difference means that something was
// written. A file missing or unreadable on either side counts as not modified.
bool EditableDatabase::isModified() const
{
    const QDir dir(m_folder);
    QFile copy(dir.filePath(kCopy));
    QFile library(dir.filePath(kLibrary));
    if (!copy.open(QIODevice::ReadOnly) || !library.open(QIODevice::ReadOnly))
        return false;
    return !sameBytes(copy, library);
}

// Lets the edit continue after save() had to close the copy and could not publish it. The lock is
// still held at that point.
bool EditableDatabase::reopen()
{
    try {
        m_database = m_callback->createDatabase(QDir(m_folder).filePath(kCopy), false);
    }
    catch (const std::exception&) {
        m_database.reset();
    }
    return m_database != nullptr;
}

// Publishes the edit in six stages, ordered so that library.db is at each moment either the old
// file or the new one. The lock is released only on Saved; the other results leave it, so the
// caller can try again or revert.
SaveResult EditableDatabase::save()
{
    if (!m_database || !m_lock.isHeld())
        return SaveResult::NotEditing;
    const QDir dir(m_folder);
    const QString library = dir.filePath(kLibrary);
    const QString copy = dir.filePath(kCopy);

    // 1. Only the holder of the lock may publish, and only a copy nobody else still uses.
    if (!m_lock.tokenIntact()) {
        logLine(QStringLiteral("the lock of '%1' was written by someone else: the save is refused (%2)")
                    .arg(QDir::toNativeSeparators(m_folder), EditLock::holderInfo(m_folder)));
        return SaveResult::LockLost;
    }
    // Another holder of the pointer would keep the connection open after the reset in stage 4, and
    // could write to the file while it is being published.
    if (m_database.use_count() != 1)
        return SaveResult::InUse;
    step(1);

    // 2. A backup of the published file, which itself stays in place until replaced.
    QString backup;
    if (QFileInfo::exists(library)) {
        constexpr int kAttempts = 4;
        // Four attempts with a pause of 250 ms between them wait 750 ms at most. Each takes a new
        // name, so a half-made file of an earlier one is not in the way.
        for (int attempt = 0; attempt < kAttempts && backup.isEmpty(); ++attempt) {
            const QString name = dir.filePath(QUuid::createUuid().toString(QUuid::WithBraces));
            // A hard link costs no copying: when the rename replaces library.db, the old contents
            // live on under the backup name. File systems without hard links get a real copy.
            if (::link(QFile::encodeName(library).constData(), QFile::encodeName(name).constData()) == 0
                || copyFileDurably(library, name))
                backup = name;
            else if (attempt + 1 < kAttempts)
                QThread::msleep(250);
        }
        if (backup.isEmpty())
            return SaveResult::CannotMoveAside;
        syncPath(m_folder, true);
    }
    step(2);

    // 3. Pending pictures become committed ones; rows of pictures nobody uses leave the copy,
    // their files only once the new library is published.
    Tqn::ImageTable& images = m_database->imageTable();
    (void)images.commitPendingImages();
    QStringList unusedFiles;
    {
        Tqn::SqlConnection& c = m_database->connection();
        const QString table = images.tableName();
        std::set<int32_t> used = m_database->usedImageIds();
        QSqlQuery q
            = Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("SELECT id, originalFileName FROM ") + table);
        // The ids are gathered first and the rows deleted after the query is finished, so the
        // table does not change under a running SELECT.
        std::vector<int32_t> unused;
        while (q.next()) {
            const int32_t id = q.value(0).toInt();
            if (used.count(id))
                continue;
            unused.push_back(id);
            if (const auto suffix = Tqn::ImageTable::fileSuffix(q.value(1).toString())) {
                // The file may carry the suffix in either case. For id 12 and the suffix ".PNG"
                // both 12.PNG and 12.png are listed; a suffix already in lower case lists one name
                // twice, which is sorted out before the deletion.
                for (const QString& s : { *suffix, suffix->toLower() })
                    unusedFiles << dir.filePath(kImages + u'/' + QString::number(id) + s);
            }
        }
        q.finish();
        const QString remove = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?");
        for (int32_t id : unused)
            Tqn::execBoundQuery(c, remove, id);
    }
    step(3);

    // 4. The copy closed, complete and on disk.
    m_database.reset();
    // In the DELETE journal mode set by beginEdit() the journal vanishes when a transaction ends.
    // One still here means that the copy may be half written, and renaming it without its journal
    // would publish that state.
    if (QFileInfo::exists(copy + kJournalSuffix)) {
        (void)reopen(); // SQLite rolls the unfinished transaction back
        if (!backup.isEmpty())
            QFile::remove(backup);
        return SaveResult::InUse;
    }
    // The contents must reach the disk before the rename does, or a power loss could leave
    // library.db naming an incomplete file.
    syncPath(copy, false);
    syncPath(m_folder, true);
    step(4);

    // 5. One rename publishes it.
    bool renamed = false;
    constexpr int kRenameAttempts = 10;
    for (int attempt = 0; attempt < kRenameAttempts && !renamed; ++attempt) {
        // rename() replaces the target in one step, so a reader opening library.db gets the old
        // file or the new one. Ten attempts with 10 ms between them wait 90 ms at most.
        renamed = ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(library).constData()) == 0;
        if (!renamed && attempt + 1 < kRenameAttempts)
            QThread::msleep(10);
    }
    if (!renamed) {
        logLine(QStringLiteral("cannot replace '%1'; the edit continues").arg(QDir::toNativeSeparators(library)));
        (void)reopen();
        if (!backup.isEmpty())
            QFile::remove(backup);
        return SaveResult::CannotReplace;
    }
    // The new name is made durable before the clean-up, since the old library still needs the
    // pictures and the backup that are deleted next.
    syncPath(m_folder, true);
    step(5);

    // 6. Clean up: unused pictures, then the backup last.
    unusedFiles.removeDuplicates();
    for (const QString& file : unusedFiles)
        QFile::remove(file);
    if (!backup.isEmpty())
        QFile::remove(backup);
    step(6);

    m_lock.release();
    return SaveResult::Saved;
}

// Drops the edit and leaves library.db untouched. The pending pictures are discarded through the
// database, so that happens before it is closed; the lock goes last, when the copy has been dealt
// with.
void EditableDatabase::revert(const RetryRemove& retry)
{
    if (m_database) {
        (void)m_database->imageTable().discardPendingImages();
        m_database.reset();
    }
    // The folder is empty when no edit was ever begun, and a relative current.db must not be
    // looked for then.
    if (!m_folder.isEmpty()) {
        const QString copy = QDir(m_folder).filePath(kCopy);
        QFile::remove(copy + kJournalSuffix);
        // Repeats until the copy is gone or the callback declines. Without a callback there is one
        // attempt, and a copy that remains is dealt with by the next beginEdit().
        while (QFileInfo::exists(copy) && !QFile::remove(copy)) {
            if (!retry || !retry(QDir::toNativeSeparators(copy)))
                break;
        }
    }
    m_lock.release();
}

} // namespace LibraryModule

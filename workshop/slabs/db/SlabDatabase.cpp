/*
 * Keeps a local cache in step with a folder of slab files and performs the edits, creations and
 * deletions on that folder. The constructor opens the cache, and checkGuid then ties it to one
 * folder by a 16-byte id, holds that id's file open and starts the watcher. Reading and applying
 * are separate steps: readSlabFile turns a file into a result without touching the cache, and
 * applyFileResult writes that result into the cache and counts failed reads. Edits hold an open,
 * locked file from beginEdit until trySave or save. Views learn of changes through the begin and
 * end signals, sent either directly or through an OperationGuard.
 */
#include "workshop/slabs/db/SlabDatabase.h"

#include "base/files/MountLocks.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/explorer/MonitorDirectoryChanges.h"
#include "workshop/slabs/db/FolderIdentity.h"
#include "workshop/slabs/db/SlabPictures.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlDatabase>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace SlabInventoryModule {

namespace Db = Workshop::Db;

namespace {

// A cache whose stored version is lower is refused by the constructor with "Incompatible
// version.".
constexpr int32_t kCacheVersion = 3;
constexpr int kChangeDelayMs = 100;
constexpr auto kReachabilityLimit = std::chrono::seconds(2);
// Seconds from 1601-01-01 to 1970-01-01, in 100 ns units.
constexpr int64_t kFileTimeEpoch = 116444736000000000LL;

QString metaDataTable()
{
    return QString::fromLatin1(Db::kMetaDataTable);
}

// Scrambles a 64-bit value so that neighbouring inputs, such as consecutive inode numbers, differ
// in their low bits too, which are the ones changeMarker keeps. The arithmetic must stay unsigned,
// because it relies on wrapping at 64 bits.
uint64_t mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Asks the probe on a thread of its own; false when it does not answer within the limit. A share
// that stopped answering can hang a stat for minutes; the abandoned thread ends when it answers.
bool answersWithin(std::function<bool()> probe, std::chrono::milliseconds limit)
{
    // Owned jointly by the waiter and the thread: after a timeout the waiter returns first, and
    // the thread still writes its answer here. Locals captured by reference would be gone by then.
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool answered = false;
        bool value = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, probe = std::move(probe)] {
        // The probe runs before the mutex is taken. A waiter whose time is up must lock the mutex
        // again before it can return, so a probe that held it would block the waiter for as long
        // as it hangs.
        const bool value = probe();
        const std::lock_guard lock(shared->mutex);
        shared->answered = true;
        shared->value = value;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate covers an answer that arrives before the wait begins, as well as a wake-up
    // without one.
    if (!shared->done.wait_for(lock, limit, [&] { return shared->answered; }))
        return false;
    return shared->value;
}

QByteArray key(const Tqn::LibraryId& id)
{
    return id.toByteArray();
}

// Whether the folder refuses a new file: its rights or a read-only mount. A full disk still
// takes an empty file, and says so at the write.
bool refusesNewFiles(const QDir& folder)
{
    // Another attempt is made only when the random name is already taken (EEXIST); any other error
    // decides at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QByteArray probe = QFile::encodeName(folder.absoluteFilePath(
            QStringLiteral(".write-check-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            return false;
        }
        // Only these three errors mean that rights or the mount forbid the file. Anything else, an
        // I/O error for instance, gives false, so that the messages built on this don't call the
        // folder read-only.
        if (errno != EEXIST)
            return errno == EACCES || errno == EPERM || errno == EROFS;
    }
    return false;
}

} // namespace

int64_t changeMarker(int fd)
{
    // The marker is 0 when the file cannot be examined.
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return 0;
    // A time of 1 s and 250 ns after 1970 gives 10,000,000 + 2 + 116444736000000000 =
    // 116444736010000002; the remaining 50 ns are cut off.
    const int64_t time = int64_t(st.st_mtim.tv_sec) * 10'000'000 + st.st_mtim.tv_nsec / 100 + kFileTimeEpoch;
    const uint64_t identity = mix(uint64_t(st.st_ino) ^ mix(uint64_t(st.st_size)));
    // Only the low 16 bits are altered, which moves the time by at most 65,535 units, about 6.6
    // ms. The marker is therefore meant to be compared for equality, as readSlabFile does, and not
    // to order two close writes.
    return time ^ static_cast<int64_t>(identity & 0xFFFF);
}

SlabDatabase::OperationGuard::OperationGuard(SlabDatabase& database)
    : m_database(database)
    , m_state(database.m_state)
{
}

// The end of the property change goes out before the new state, so a listener to the state signal
// meets a finished change. The state is compared with the one at construction: a state that
// changed and came back is not announced.
SlabDatabase::OperationGuard::~OperationGuard()
{
    if (m_begun)
        emit m_database.endSlabPropertiesChange();
    if (m_database.m_state != m_state)
        emit m_database.synchronizationStateChanged(m_database.m_state);
}

// May be called for every changed slab of an operation; just the first call emits, so many changes
// form one begin and end pair.
void SlabDatabase::OperationGuard::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    emit m_database.beginSlabPropertiesChange();
}

SlabDatabase::SlabDatabase(const QString& cachePath, const QDir& folder, QObject* parent)
    : QObject(parent)
    , m_cachePath(cachePath)
    , m_folder(folder)
    , m_slabFiles(folder, QString::fromLatin1(kSlabExtension))
    , m_imageFiles(folder, QString::fromLatin1(kImageExtension))
{
    m_connection = openCacheConnection(cachePath);
    try {
        // Looked up before the info table object is made, so that it tells an existing cache from
        // a new one; only a new one gets its versions written below.
        const bool hadMetaData = m_connection->database().tables(QSql::Tables).contains(metaDataTable());
        if (hadMetaData && Tqn::readStoredVersion(*m_connection, metaDataTable()) < kCacheVersion)
            throw std::runtime_error("Incompatible version.");
        m_info = std::make_unique<Tqn::DatabaseInfoTable>(*m_connection, metaDataTable(), kCacheVersion, kCacheVersion);
        m_cache = std::make_unique<SlabCache>(*m_connection);
        const QByteArray guid = QByteArray::fromHex(m_info->value(QString::fromLatin1(Db::kGuidKey)));
        // The id is stored as hex text, 32 digits for 16 bytes. Any other length, such as a new
        // cache with no value, leaves m_guid empty, and checkGuid then adopts the id of the folder
        // it finds.
        if (guid.size() == 16) {
            std::array<uint8_t, 16> bytes {};
            std::memcpy(bytes.data(), guid.constData(), bytes.size());
            m_guid = bytes;
        }
        if (m_cache->fields().empty())
            m_cache->setFields(defaultSlabFields());
        if (!hadMetaData)
            m_info->writeVersions();
    }
    catch (...) {
        // The cache and info objects work on the connection, so they go first. The destructor
        // keeps the same order.
        m_cache.reset();
        m_info.reset();
        m_connection.reset();
        throw;
    }
    m_locksLocal = Tqn::folderKeepsLocksLocal(folder.absolutePath());
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kChangeDelayMs);
    connect(&m_changeTimer, &QTimer::timeout, this, &SlabDatabase::updateChangedPaths);
}

SlabDatabase::~SlabDatabase()
{
    // The watcher and the timer stop first, so that neither can start an update on a cache that is
    // being taken down.
    m_watcher.reset();
    m_changeTimer.stop();
    m_identity.close();
    m_cache.reset();
    m_info.reset();
    m_connection.reset();
}

void SlabDatabase::setStepObserver(std::function<void(std::string_view)> observer)
{
    m_stepObserver = observer;
    m_slabFiles.setStepObserver(observer);
    m_imageFiles.setStepObserver(std::move(observer));
}

// False for every slab until checkGuid, or an earlier run through the cache, has supplied the
// folder's id.
bool SlabDatabase::sameFolder(const Tqn::LibraryId& id) const
{
    return m_guid && id.library == *m_guid;
}

bool SlabDatabase::isFolderReachable() const
{
    if (!m_identity.isValid())
        return false;
    // The thread gets a descriptor of its own, which it closes itself. It can outlive the
    // two-second wait and even this object, and m_identity may be closed meanwhile and its number
    // reused for another file. The path is copied for the same reason.
    const int fd = ::fcntl(m_identity.fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QString path = m_identity.path();
    return answersWithin(
        [fd, path] {
            const bool same = stillNamesFile(fd, path);
            ::close(fd);
            return same;
        },
        kReachabilityLimit);
}

void SlabDatabase::closeIdentity()
{
    m_identity.close();
}

// Without a watcher only the identity closes and the state stays as it is.
void SlabDatabase::loseFolder()
{
    closeIdentity();
    if (m_watcher)
        stopWatching(SynchronizationState::NotConnected);
}

std::optional<std::array<uint8_t, 16>> SlabDatabase::readGuidFile()
{
    closeIdentity();
    const QString path = filePath(QString::fromLatin1(kGuidFileName));
    // The second pass exists for a folder without an identity file: the first open fails with
    // ENOENT, ensureFolderGuid provides the file, and the next pass reads it. Any other failure
    // ends the search at once.
    for (int pass = 0; pass < 2; ++pass) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (pass == 0 && errno == ENOENT && ensureFolderGuid(m_folder.absolutePath()))
                continue;
            return std::nullopt;
        }
        LockedFile file(fd, path);
        // One byte more than an id, so that a longer file shows itself: 17 bytes or more make
        // pread return 17, a short file gives less, and only a file of exactly 16 bytes passes.
        char bytes[17];
        if (::pread(fd, bytes, sizeof bytes, 0) != 16)
            return std::nullopt;
        std::array<uint8_t, 16> guid {};
        std::memcpy(guid.data(), bytes, guid.size());
        // Kept only after a complete read. From here on isFolderReachable has an open file to
        // compare with the path; after a failure the identity stays closed.
        m_identity = std::move(file);
        return guid;
    }
    return std::nullopt;
}

std::optional<std::vector<SlabField>> SlabDatabase::readFields(bool create)
{
    const QString path = filePath(QString::fromLatin1(kFieldsFileName));
    if (Tqn::Result<SlabFieldsContent> loaded = SlabFieldsFile::load(path))
        return loaded->fields;
    // A fields file that exists but does not load is left alone and never replaced by the
    // defaults.
    if (!create || QFileInfo::exists(path))
        return std::nullopt;
    SlabFieldsFile fresh;
    SlabFieldsContent content;
    content.fields = defaultSlabFields();
    // A workstation that connects at the same moment may create it first; theirs is as good.
    (void)fresh.create(path, content);
    fresh.close();
    // Reads back whatever file is there now, whether this call or another workstation made it.
    // With create false the recursion ends after this one step.
    return readFields(false);
}

void SlabDatabase::replaceCachedFields(std::vector<SlabField> fields)
{
    m_cache->setFields(std::move(fields));
    // Must follow setFields, since it fills dimension columns that the new definitions may just
    // have added.
    m_cache->fillDimensions();
}

// Returns the unchanged state when the identity or the fields cannot be read. No signal is sent
// from here: an OperationGuard that lives around the call announces a difference. A foreign id
// throws outside the try block below and so reaches the caller, while standard exceptions inside
// that block are swallowed and leave the state as it was.
SynchronizationState SlabDatabase::checkGuid()
{
    const bool connected = m_identity.isValid() && isFolderReachable();
    if (!connected) {
        closeIdentity();
        const std::optional<std::array<uint8_t, 16>> guid = readGuidFile();
        if (!guid)
            return m_state;
        // A cache that belongs to no folder yet takes this one's id and stores it, which binds the
        // cache to that folder for later runs.
        if (!m_guid) {
            m_guid = guid;
            m_info->setValue(QString::fromLatin1(Db::kGuidKey),
                QByteArray(reinterpret_cast<const char*>(guid->data()), int(guid->size())).toHex());
        }
        else if (*m_guid != *guid) {
            throw std::runtime_error("Incompatible GUID.");
        }
    }
    try {
        m_watcher.reset();
        // The watcher does not follow a link at the folder itself: watch where it leads.
        const QString canonical = QFileInfo(m_folder.absolutePath()).canonicalFilePath();
        m_watcher = std::make_unique<ExplorerModule::MonitorDirectoryChanges>(
            canonical.isEmpty() ? m_folder.absolutePath() : canonical, this);
        const std::optional<std::vector<SlabField>> fields = readFields(true);
        if (!fields) {
            m_watcher.reset();
            return m_state;
        }
        // Rewriting the columns is skipped when the definitions already match.
        if (*fields != m_cache->fields())
            replaceCachedFields(*fields);
        m_state = SynchronizationState::Connected;
    }
    catch (const std::exception&) {
    }
    return m_state;
}

// The returned entry carries the open, locked file; the lock lasts until trySave, save or a close
// of that file. The checks that need no file access come first.
SlabFileEntry SlabDatabase::beginEdit(const Tqn::LibraryId& id, bool loadImage)
{
    if (!sameFolder(id))
        throw Error(tr("Cannot edit slab. It is from another slab list."));
    if (m_locksLocal)
        throw Error(tr("Cannot edit slab. The folder is mounted without shared locks."));
    SlabFileEntry entry;
    switch (openForEdit(slabPath(id.item), entry.file)) {
    case OpenOutcome::Opened:
        break;
    case OpenOutcome::Busy:
        throw Error(tr("Cannot edit slab. Someone else is editing it."));
    case OpenOutcome::ReadOnly:
        // The slab is there: it cannot be written from here.
        if (refusesNewFiles(m_folder))
            throw Error(tr("Cannot edit slab. The slab folder \"%1\" is read-only.")
                            .arg(QDir::toNativeSeparators(m_folder.absolutePath())));
        throw Error(
            tr("Cannot edit slab. Its file \"%1\" is read-only.").arg(QDir::toNativeSeparators(slabPath(id.item))));
    case OpenOutcome::Missing:
    case OpenOutcome::Failed:
        // A failed open alone does not tell a deleted slab from a lost share. Only when the folder
        // still answers is the slab called deleted; otherwise the database drops the connection.
        if (isFolderReachable())
            throw Error(tr("Cannot edit slab. It has been deleted."));
        closeIdentity();
        if (m_watcher)
            stopWatching(SynchronizationState::NotConnected);
        throw Error(tr("Cannot edit slab. The remote folder is inaccessible."));
    }
    if (!entry.read(id)) {
        entry.file.close();
        throw Error(tr("Cannot read slab."));
    }
    // The picture is loaded only on request and only for a positive image number, since 0 stands
    // for a slab without one.
    if (loadImage && entry.content.imageNumber > 0)
        entry.content.slab.image.picture = readImageFile(entry.content.imageNumber);
    return entry;
}

QString SlabDatabase::refusalText(const QString& words, const Tqn::Failure& why) const
{
    QString reason = why.message;
    // What a shop can change: the folder's rights or its mount, which the system's reason
    // ("Permission denied (create)") leaves them to guess.
    if (refusesNewFiles(m_folder))
        reason = Tqn::textUnder(
            tr("The slab folder \"%1\" is read-only.").arg(QDir::toNativeSeparators(m_folder.absolutePath())), reason);
    return Tqn::textUnder(words, reason);
}

Tqn::Result<bool> SlabDatabase::trySave(SlabFileEntry& entry)
{
    // Nothing was changed, so the file on disk stays untouched and only the lock is released.
    if (!entry.changeFlags) {
        entry.file.close();
        return false;
    }
    const Tqn::Result<void> written = replaceUnderLock(entry.file, printSlabFile(entry.content), m_stepObserver);
    // Refused, the entry keeps the file and its lock: the edit may be saved again.
    if (!written)
        return written.failure().withMessage(refusalText(tr("Cannot save the slab."), written.failure()));
    entry.file.close();
    // The update that the timer would have triggered is run directly below, so the saved slab
    // reaches the cache before this method returns.
    m_changeTimer.stop();
    // Enters the slab in the list of files to read again, with its count of failures back at 0,
    // which is far below the limit corruptedSlabFiles applies.
    m_failedReads[key(entry.content.slab.id)] = 0;
    updateChangedPaths();
    return true;
}

bool SlabDatabase::save(SlabFileEntry entry)
{
    const Tqn::Result<bool> saved = trySave(entry);
    // After a refusal trySave leaves the file open, so the lock has to be given up here, before
    // the throw.
    entry.file.close();
    if (!saved)
        throw Error(saved.message());
    return *saved;
}

Tqn::LibraryId SlabDatabase::createSlab(
    const Tqn::Slab& slab, const SlabStatusCounts& status, const QByteArray& imageBytes)
{
    SequentialIdDir::Allocation image;
    if (!imageBytes.isEmpty()) {
        Tqn::Result<SequentialIdDir::Allocation> allocated = m_imageFiles.allocate(imageBytes);
        if (!allocated)
            throw Error(refusalText(tr("Cannot create image file."), allocated.failure()));
        image = std::move(allocated).value();
    }
    // Read in a statement of its own, because the order in which arguments are evaluated is not
    // fixed and the allocation is moved from in the same call.
    const int32_t number = image.number();
    return createSlabFile(slab, status, std::move(image), number);
}

Tqn::LibraryId SlabDatabase::createSlab(const Tqn::Slab& slab, const SlabStatusCounts& status, int32_t imageNumber)
{
    return createSlabFile(slab, status, SequentialIdDir::Allocation(), imageNumber);
}

Tqn::LibraryId SlabDatabase::createLeftover(
    const Tqn::Slab& slab, const SlabStatusCounts& status, int32_t imageNumber, const Tqn::LibraryId& source)
{
    return createSlabFile(slab, status, SequentialIdDir::Allocation(), imageNumber, source);
}

Tqn::LibraryId SlabDatabase::createSlabFile(const Tqn::Slab& slab, const SlabStatusCounts& status,
    SequentialIdDir::Allocation image, int32_t imageNumber, std::optional<Tqn::LibraryId> leftoverOf)
{
    // Without the folder's id no slab id can be formed.
    if (!m_guid)
        throw Error(tr("Cannot create slab file."));
    SlabFileContent content;
    content.status = status;
    content.imageNumber = imageNumber;
    content.leftoverOf = leftoverOf;
    content.slab = slab;
    // The slab file refers to its picture by number, so the decoded picture is dropped from the
    // copy.
    content.slab.image.picture.reset();
    // The number is known only after the file is claimed, so 0 is written for now and the real id
    // is set on the content further down.
    content.slab.id = slabId(*m_guid, 0);
    // The renderer gets the caller's slab, which still has its picture, and not the stripped copy.
    if (m_thumbnailRenderer)
        content.thumbnail = m_thumbnailRenderer(slab);
    // The file is claimed whole: readers take its number from its name, so no reader ever
    // meets a slab file without content, and a creation that dies leaves none behind.
    Tqn::Result<SequentialIdDir::Allocation> allocated = m_slabFiles.allocate(printSlabFile(content));
    if (!allocated)
        throw Error(refusalText(tr("Cannot create slab file."), allocated.failure()));
    SequentialIdDir::Allocation file = std::move(allocated).value();
    file.keep();
    // The image is kept only once the slab file exists. When claiming the slab file fails, the
    // throw above leaves before either allocation is kept.
    image.keep();
    const Tqn::LibraryId id = slabId(*m_guid, file.number());
    content.slab.id = id;
    SlabFileResult result;
    result.id = id;
    // Taken from the file just written, so that a later readSlabFile given this cached time finds
    // the same marker and reports Unchanged instead of reading the slab again.
    result.modificationTime = changeMarker(file.file().fd());
    result.state = SlabFileResult::Added;
    result.entry.emplace();
    result.entry->content = std::move(content);
    result.entry->changeFlags = SlabChange::kNewSlab;
    emit beginSlabPropertiesChange();
    // No guard is passed, because the begin and end signals are sent here around the call.
    applyFileResult(result, nullptr);
    emit endSlabPropertiesChange();
    return id;
}

// A slab that cannot be deleted is skipped and the others still go; the result is false if one or
// more failed. An empty list gives true.
bool SlabDatabase::deleteSlabs(const std::vector<Tqn::LibraryId>& ids)
{
    emit beginSlabPropertiesChange();
    bool all = true;
    for (const Tqn::LibraryId& id : ids) {
        LockedFile file;
        if (m_locksLocal || openForEdit(slabPath(id.item), file) != OpenOutcome::Opened) {
            all = false;
            continue;
        }
        // Unlinked while we hold its edit lock: nobody is editing it, and a save that replaced
        // it since the open would have been caught by openForEdit.
        if (::unlink(QFile::encodeName(file.path()).constData()) != 0) {
            all = false;
            continue;
        }
        file.close();
        m_failedReads.remove(key(id));
        // The row goes at once. If the vanished file is processed again later, applyFileResult
        // finds no row and announces nothing.
        m_cache->removeSlab(id);
    }
    emit endSlabPropertiesChange();
    return all;
}

Tqn::Slab SlabDatabase::readSlab(const Tqn::LibraryId& id)
{
    Tqn::Slab slab = m_cache->slab(id);
    slab.image.picture = readImage(id);
    return slab;
}

// Null means that the slab has no picture. A picture that could not be read gives a valid pointer
// to a null QImage, so callers have to check both.
std::shared_ptr<QImage> SlabDatabase::readImage(const Tqn::LibraryId& id)
{
    const int32_t number = m_cache->imageId(id);
    return number == 0 ? nullptr : readImageFile(number);
}

std::shared_ptr<QImage> SlabDatabase::readImageFile(int32_t imageNumber)
{
    const QString name = m_imageFiles.filePath(imageNumber).fileName();
    const QString source = m_folder.absoluteFilePath(name);
    // Decoded as the creator decoded the photograph, whatever was decoded before.
    if (m_cachePath == QStringLiteral(":memory:"))
        return std::make_shared<QImage>(readSlabPictureFile(source).image);
    // Pictures are copied beside the cache file under the same name. The share is asked only when
    // the local copy gives no image.
    const QString local = QFileInfo(m_cachePath).absoluteDir().absoluteFilePath(name);
    QImage image = readSlabPictureFile(local).image;
    if (image.isNull()) {
        QFile::copy(source, local);
        image = readSlabPictureFile(local).image;
    }
    return std::make_shared<QImage>(std::move(image));
}

SlabFolderStatus SlabDatabase::readSlabStatus(const Tqn::LibraryId& id)
{
    using Kind = SlabFolderStatus::Kind;
    if (!sameFolder(id))
        return {};
    const QString path = slabPath(id.item);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        SlabFileEntry entry;
        entry.file = LockedFile(fd, path);
        if (entry.read(id))
            return { Kind::Read, entry.content.status };
        return { Kind::Read, SlabStatusCounts() };
    }
    // errno is tested first, because the reachability check makes system calls that may overwrite
    // it. Deleted needs both a missing path and a folder that answers; any other failure is
    // reported as read with empty counts.
    if ((errno == ENOENT || errno == ENOTDIR) && isFolderReachable())
        return { Kind::Deleted, SlabStatusCounts() };
    return { Kind::Read, SlabStatusCounts() };
}

SlabFieldsFile SlabDatabase::beginEditFields()
{
    const QString path = filePath(QString::fromLatin1(kFieldsFileName));
    if (m_locksLocal)
        throw Error(tr("Cannot edit the fields.\nThe folder is mounted without shared locks."));
    SlabFieldsFile fields;
    // The second attempt serves one case: the file was missing, creating it failed, and by then
    // another workstation had made it. The break below leaves only the switch, so the loop opens
    // that file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (fields.openForEdit(path)) {
        case OpenOutcome::Opened:
            if (!fields.read()) {
                fields.close();
                throw Error(tr("Cannot read the fields.\nThe settings file may be corrupted."));
            }
            return fields;
        case OpenOutcome::Busy:
            throw Error(tr("Cannot edit the fields.\nSomeone else is editing them."));
        case OpenOutcome::ReadOnly:
            if (refusesNewFiles(m_folder))
                throw Error(tr("Cannot edit the fields.\nThe slab folder \"%1\" is read-only.")
                                .arg(QDir::toNativeSeparators(m_folder.absolutePath())));
            throw Error(
                tr("Cannot edit the fields.\nTheir file \"%1\" is read-only.").arg(QDir::toNativeSeparators(path)));
        case OpenOutcome::Failed:
            throw Error(tr("Cannot edit the fields.\nThe remote folder is inaccessible."));
        case OpenOutcome::Missing: {
            SlabFieldsContent content;
            content.fields = defaultSlabFields();
            if (fields.create(path, content))
                return fields;
            // Lost the race to another workstation: edit theirs.
            if (!QFileInfo::exists(path))
                throw Error(tr("Cannot edit the fields.\nThe remote folder is inaccessible."));
            break;
        }
        }
    }
    throw Error(tr("Cannot edit the fields.\nSomeone else is editing them."));
}

void SlabDatabase::saveFields(SlabFieldsFile fields)
{
    const Tqn::Result<void> written = fields.write();
    // Closed before the result is examined, so the lock is released whether or not the write
    // succeeded. The cache takes the new fields only after a successful write.
    fields.close();
    if (!written)
        throw Error(refusalText(tr("Cannot save the fields."), written.failure()));
    replaceCachedFields(fields.fields());
}

Tqn::LibraryId SlabDatabase::slabIdFromFileName(const QString& fileName) const
{
    const int32_t number = m_slabFiles.fileNumber(fileName);
    // Gives an empty id for a name that is not a numbered slab file, and for all names while the
    // folder's id is unknown.
    if (number == 0 || !m_guid)
        return Tqn::LibraryId();
    return slabId(*m_guid, number);
}

SlabDatabase::SlabFileResult SlabDatabase::readSlabFile(
    const Tqn::LibraryId& id, std::optional<int64_t> knownTime) const
{
    SlabFileResult result;
    result.id = id;
    const QString path = slabPath(id.item);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Missing says no more than that the open failed. Whether the slab is really gone is
        // settled in applyFileResult, which asks for the folder before it removes a row.
        result.state = SlabFileResult::Missing;
        return result;
    }
    SlabFileEntry entry;
    entry.file = LockedFile(fd, path);
    // Taken from the open descriptor and not from the path, so the marker and the content read
    // below belong to the same file even if the name is given to a new one meanwhile.
    const int64_t time = changeMarker(fd);
    if (knownTime && *knownTime == time) {
        result.modificationTime = time;
        result.state = SlabFileResult::Unchanged;
        return result;
    }
    if (!entry.read(id)) {
        result.state = SlabFileResult::Unreadable;
        return result;
    }
    entry.file.close();
    result.modificationTime = time;
    // The known time decides between updating and inserting: a caller must pass it for a slab that
    // has a row, and leave it empty for one that has none.
    result.state = knownTime ? SlabFileResult::Changed : SlabFileResult::Added;
    result.entry = std::move(entry);
    return result;
}

// Returns false only when the folder proves unreachable, which tells the caller to stop; an
// unreadable file still gives true. Results of state Changed or Added must carry an entry, because
// it is read without a check.
bool SlabDatabase::applyFileResult(SlabFileResult& result, OperationGuard* guard)
{
    const QByteArray id = key(result.id);
    switch (result.state) {
    case SlabFileResult::Unreadable:
        // A new key starts at 0, so the first failure makes 1. A successful read, or a confirmed
        // deletion, removes the key and the count starts over.
        m_failedReads[id] += 1;
        return true;
    case SlabFileResult::Unchanged:
        return true;
    case SlabFileResult::Missing:
        // On a vanished share every file looks missing. Without this test the rows of slabs that
        // still exist would be removed.
        if (!isFolderReachable()) {
            closeIdentity();
            return false;
        }
        m_failedReads.remove(id);
        // A file this workstation removed itself is no longer cached: nothing changes then.
        if (m_cache->contains(result.id)) {
            if (guard)
                guard->begin();
            m_cache->removeSlab(result.id);
        }
        return true;
    case SlabFileResult::Changed: {
        m_failedReads.remove(id);
        if (guard)
            guard->begin();
        const SlabFileContent& content = result.entry->content;
        SlabCache::Update update;
        update.slab = content.slab;
        update.counts = content.status;
        update.name = content.slab.name;
        update.properties = content.slab.properties;
        update.thumbnail = content.thumbnail;
        m_cache->updateSlab(result.modificationTime, result.id, update);
        return true;
    }
    case SlabFileResult::Added: {
        m_failedReads.remove(id);
        // Called before the write, so that listeners hear of the change while the cache still
        // holds the old rows.
        if (guard)
            guard->begin();
        const SlabFileContent& content = result.entry->content;
        m_cache->insertSlab(
            result.modificationTime, content.slab, content.status, content.imageNumber, content.thumbnail);
        return true;
    }
    }
    return true;
}

QStringList SlabDatabase::corruptedSlabFiles() const
{
    QStringList names;
    for (auto it = m_failedReads.cbegin(); it != m_failedReads.cend(); ++it)
        if (it.value() >= kCorruptedReadCount)
            names << m_slabFiles.filePath(Tqn::LibraryId::fromByteArray(it.key()).item).fileName();
    // The hash has no fixed order; sorting gives the same list for the same files.
    names.sort();
    return names;
}

bool containsSlabs(const QDir& folder)
{
    const QString extension = QString::fromLatin1(kSlabExtension);
    const QStringList names = folder.entryList({ QStringLiteral("*") + extension }, QDir::Files | QDir::Hidden);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        // The pattern also matches names without a valid number, and QDir::Files lets links to
        // files through, so both are ruled out here. The first real slab file ends the search.
        return numberedFileNumber(name, extension) != 0 && !QFileInfo(folder.absoluteFilePath(name)).isSymLink();
    });
}

void removeGuidFile(const QDir& folder)
{
    const QString path = folder.absoluteFilePath(QString::fromLatin1(kGuidFileName));
    QFileInfo info(path);
    // A folder or other special entry under that name is left alone.
    if (!info.exists() || !info.isFile())
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    QFile::remove(path);
}

} // namespace SlabInventoryModule

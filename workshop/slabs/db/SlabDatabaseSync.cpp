// How the cache follows the folder: the full comparison when the folder is connected, then
// the watcher's changed paths every 100 ms, with the files that did not read retried.

#include "widgets/db/SqlConnection.h"
#include "workshop/explorer/MonitorDirectoryChanges.h"
#include "workshop/slabs/db/FolderIdentity.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <algorithm>
#include <future>
#include <thread>

namespace SlabInventoryModule {

using Watcher = ExplorerModule::MonitorDirectoryChanges;

// Fallback runner for callers without their own: the work runs on a second thread while a local
// event loop keeps this one handling events. The loop is essential, because onGuiThread() calls
// from the work are queued here; a plain join would leave both threads waiting for each other.
void runJobUnseen(const QString&, const std::function<void(SlabJob&)>& work)
{
    std::atomic<Tqn::RunState> abort { Tqn::RunState::Running };
    SlabJob job { abort, {} };
    QEventLoop loop;
    std::thread worker([&] {
        work(job);
        // Queued, not called directly: quitting a loop that has not started does nothing, so a
        // very short job could finish before exec() and leave it running for good. A queued quit
        // waits until the loop runs.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The worker holds references to job, abort and loop on this stack, so it must have ended
    // before they go.
    worker.join();
}

// Runs function on the thread this object lives in and blocks the caller until the answer is
// there. That thread must be handling events meanwhile. Capturing by reference works because this
// frame outlives the queued call.
template <typename Function> auto SlabDatabase::onGuiThread(Function function)
{
    using Answer = decltype(function());
    // Queuing to the own thread and then waiting would never return.
    if (QThread::currentThread() == thread())
        return function();
    std::promise<Answer> promise;
    std::future<Answer> answer = promise.get_future();
    QMetaObject::invokeMethod(
        this, [&] { promise.set_value(function()); }, Qt::QueuedConnection);
    return answer.get();
}

void SlabDatabase::pauseChangeProcessing()
{
    // m_pause is 0 when not paused, 1 when paused with nothing pending, 2 when the timer must run
    // again on resume, and 3 when the connection was lost during the pause.
    m_pause = m_changeTimer.isActive() ? 2 : 1;
    m_changeTimer.stop();
}

void SlabDatabase::resumeChangeProcessing()
{
    // A loss noted during the pause is carried out only now; it wins over a pending timer start.
    if (m_pause == 3)
        stopWatching(SynchronizationState::NotConnected);
    else if (m_pause == 2)
        m_changeTimer.start();
    m_pause = 0;
}

void SlabDatabase::stopWatching(SynchronizationState state)
{
    m_state = state;
    // With the watcher gone, events it had already posted no longer match the source test in
    // event() and are dropped.
    m_watcher.reset();
    m_changeTimer.stop();
    m_failedReads.clear();
}

bool SlabDatabase::event(QEvent* event)
{
    if (event->type() == Watcher::PathsChangedEvent::eventType()) {
        if (static_cast<Watcher::PathsChangedEvent*>(event)->source() == m_watcher.get()) {
            // During a pause the change is only noted, by moving 1 to 2; 2 and 3 stay, since a
            // restart or a teardown is already due. The paths themselves wait in the watcher until
            // updateChangedPaths() takes them.
            if (m_pause == 1)
                m_pause = 2;
            else if (m_pause == 0 && !m_changeTimer.isActive())
                m_changeTimer.start();
        }
        return true;
    }
    if (event->type() == Watcher::DisconnectedEvent::eventType()) {
        if (m_watcher && static_cast<Watcher::DisconnectedEvent*>(event)->source() == m_watcher.get()) {
            // The teardown is put off while synchronize() is under way. Setting 3 makes the next
            // file that needs the GUI thread fail the run, and resumeChangeProcessing() then does
            // the teardown.
            if (m_pause == 1 || m_pause == 2) {
                m_pause = 3;
            }
            else if (m_pause == 0) {
                stopWatching(SynchronizationState::NotConnected);
                emit synchronizationStateChanged(SynchronizationState::NotConnected);
            }
        }
        return true;
    }
    return QObject::event(event);
}

// The full comparison. The cached times are read here, on the connection's own thread, before the
// worker starts; the worker gets them as a plain hash.
void SlabDatabase::synchronize()
{
    pauseChangeProcessing();
    Tqn::RunState outcome = Tqn::RunState::Running;
    {
        OperationGuard guard(*this);
        QHash<QByteArray, std::optional<int64_t>> work;
        for (const auto& [id, time] : cachedModificationTimes(*m_connection))
            work.insert(id.toByteArray(), time);
        const SlabJobRunner& runner = m_jobRunner ? m_jobRunner : SlabJobRunner(runJobUnseen);
        runner(tr("Updating slab list.\nPlease wait..."), [&](SlabJob& job) {
            synchronizeFolder(job, work, guard);
            outcome = job.abort.load();
        });
        // Running after the work means that nothing stopped it. After an abort or failure the
        // state is not raised to synchronized.
        if (outcome == Tqn::RunState::Running) {
            const bool damaged = std::any_of(
                m_failedReads.cbegin(), m_failedReads.cend(), [](int count) { return count >= kCorruptedReadCount; });
            m_state = damaged ? SynchronizationState::SynchronizedWithErrors : SynchronizationState::Synchronized;
        }
        // Must follow the state assignment: if the connection went after the last file, m_state
        // has just become Synchronized and stopWatching() in here turns it into NotConnected.
        resumeChangeProcessing();
        // Resuming restarts the timer only for earlier or newly reported changes, so files that
        // did not read need their own start to be retried.
        if (!m_changeTimer.isActive() && !m_failedReads.isEmpty() && m_watcher)
            m_changeTimer.start();
    }
}

void SlabDatabase::synchronizeFolder(
    SlabJob& job, QHash<QByteArray, std::optional<int64_t>>& work, OperationGuard& guard)
{
    const QStringList names = m_folder.entryList(
        { QStringLiteral("*") + QString::fromLatin1(kSlabExtension) }, QDir::Files | QDir::NoSymLinks);
    for (const QString& name : names) {
        const Tqn::LibraryId id = slabIdFromFileName(name);
        // A new file enters without a time, while a cached slab keeps its own. Cached slabs whose
        // file is gone stay in the hash too, so deletions are noticed as well.
        if (id.item != 0 && !work.contains(id.toByteArray()))
            work.insert(id.toByteArray(), std::nullopt);
    }
    // One step more than there are slabs: 3 slabs give a maximum of 4 and the loop ends at 3,
    // leaving the last for the image cleanup. An empty folder still gets a maximum of 1.
    const int32_t maximum = static_cast<int32_t>(work.size()) + 1;
    int32_t done = 0;
    if (job.progress)
        job.progress(done, maximum);
    for (auto it = work.cbegin(); it != work.cend() && job.abort.load() == Tqn::RunState::Running; ++it) {
        SlabFileResult result = readSlabFile(Tqn::LibraryId::fromByteArray(it.key()), it.value());
        // An unchanged file changes nothing in the cache: no round trip to the GUI thread.
        const bool answer = result.state == SlabFileResult::Unchanged || onGuiThread([&] {
            // Tested on the GUI thread, where event() also sets it, so no lock is needed.
            if (m_pause == 3)
                return false;
            const bool applied = applyFileResult(result, &guard);
            if (!applied)
                m_pause = 3;
            return applied;
        });
        if (!answer) {
            Tqn::settleRun(job.abort, Tqn::RunState::Failed);
            break;
        }
        done = std::min(done + 1, maximum);
        if (job.progress)
            job.progress(done, maximum);
    }

    // The local copies of images no cached slab uses any more; never in the slab folder itself,
    // however its path is spelt.
    const QString cacheFolder = QFileInfo(m_cachePath).absolutePath();
    // An in-memory cache has no folder of its own to clean, and after a stopped run the cache may
    // not yet know every slab that uses an image.
    if (job.abort.load() != Tqn::RunState::Running || m_cachePath == QStringLiteral(":memory:")
        || !isDistinctFolder(cacheFolder, m_folder.absolutePath()))
        return;
    std::set<int32_t> used;
    try {
        // A worker's own read-only connection: the writer is the GUI thread's, and the file's
        // write-ahead log lets both run at once.
        std::unique_ptr<Tqn::SqlConnection> reader = Tqn::openSqliteDatabase(m_cachePath, Tqn::OpenMode::ReadOnly);
        used = cachedImageIds(*reader);
    }
    catch (const std::exception&) {
        // Without the list of used images nothing may be deleted: an empty set would make every
        // local copy look unused.
        return;
    }
    const QDir local(cacheFolder);
    const QString extension = QString::fromLatin1(kImageExtension);
    const QStringList images = local.entryList({ QStringLiteral("*") + extension }, QDir::Files | QDir::NoSymLinks);
    for (const QString& name : images) {
        if (job.abort.load() != Tqn::RunState::Running)
            break;
        if (!used.count(numberedFileNumber(name, extension)))
            QFile::remove(local.absoluteFilePath(name));
    }
}

void SlabDatabase::updateChangedPaths()
{
    OperationGuard guard(*this);
    // A copy, so that applying results can alter m_failedReads during the loop below. Only the
    // keys count here; the values are not read.
    QHash<QByteArray, int> work = m_failedReads;
    std::set<QString> paths;
    if (m_watcher)
        paths = m_watcher->takeChangedPaths();
    if (paths.count(Watcher::kWholeFolder)) {
        // The watcher lost track: every slab file and every cached slab is looked at.
        paths.insert(QString::fromLatin1(kFieldsFileName));
        const QStringList names = m_folder.entryList(
            { QStringLiteral("*") + QString::fromLatin1(kSlabExtension) }, QDir::Files | QDir::NoSymLinks);
        paths.insert(names.cbegin(), names.cend());
        for (const auto& [id, time] : cachedModificationTimes(*m_connection))
            work.insert(id.toByteArray(), 0);
    }
    for (const QString& path : paths) {
        if (path.compare(QString::fromLatin1(kFieldsFileName), Qt::CaseInsensitive) == 0) {
            const std::optional<std::vector<SlabField>> fields = readFields(false);
            // Definitions that changed or no longer read end the watch. The slab files are handled
            // after this loop, so none is applied against outdated fields.
            if (!fields || *fields != m_cache->fields()) {
                stopWatching(SynchronizationState::FieldsChanged);
                return;
            }
            continue;
        }
        const Tqn::LibraryId id = slabIdFromFileName(path);
        if (id.item != 0 && !work.contains(id.toByteArray()))
            work.insert(id.toByteArray(), 0);
    }
    for (auto it = work.cbegin(); it != work.cend(); ++it) {
        const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(it.key());
        SlabFileResult result = readSlabFile(id, m_cache->lastModified(id));
        if (!applyFileResult(result, &guard)) {
            stopWatching(SynchronizationState::NotConnected);
            return;
        }
    }
    // Keeps the retries going even when the watcher reports nothing new.
    if (!m_failedReads.isEmpty())
        m_changeTimer.start();
    const bool damaged = std::any_of(
        m_failedReads.cbegin(), m_failedReads.cend(), [](int count) { return count >= kCorruptedReadCount; });
    // The state only moves towards errors here; a completed synchronize() works it out afresh.
    if (damaged && m_state == SynchronizationState::Synchronized)
        m_state = SynchronizationState::SynchronizedWithErrors;
}

} // namespace SlabInventoryModule

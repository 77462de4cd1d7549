/*
 * Watches a folder tree on a thread of its own and tells a receiver which relative paths changed.
 * The constructor picks one of two workers, inotify or repeated snapshots, and the worker calls
 * back through a WatchSink into addChanged and reportDisconnected. Changed paths gather in a set
 * guarded by a mutex; an event is posted when the set stops being empty, so the receiver must call
 * takeChangedPaths before it hears of more. stop() signals the worker, joins the thread and only
 * then destroys the worker, which the thread uses until it ends.
 */
#include "workshop/explorer/MonitorDirectoryChanges.h"

#include "workshop/core/files/Log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace ExplorerModule {

namespace {

// statfs magic numbers of the network file systems whose changes inotify cannot see.
constexpr long kCifsMagic = 0xFF534D42;
constexpr long kSmb2Magic = 0xFE534D42;
constexpr long kSmbMagic = 0x517B;
constexpr long kNfsMagic = 0x6969;

// IN_ONLYDIR makes adding a watch fail if the name has meanwhile become something other than a
// folder. IN_DONT_FOLLOW keeps links from leading the watch out of the tree or round in a circle.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY
    | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// Both workers build their relative paths here, so reported names have one form without a leading
// slash: "a" directly in the root stays "a", and "b" inside it becomes "a/b".
QString joinRelative(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QByteArray encodedPath(const QString& root, const QString& relative)
{
    return QFile::encodeName(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
}

void logWatchError(const QString& text)
{
    if (Workshop::logLevel() >= Workshop::kLogErrors)
        Workshop::writeLogLine(QStringLiteral("Directory watcher: ") + text);
}

// The names in a folder, "." and ".." left out; empty when it cannot be read.
std::vector<std::pair<QString, bool>> listFolder(const QByteArray& path)
{
    std::vector<std::pair<QString, bool>> entries;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // Some file systems leave the type unknown, and only then is a stat needed. Links are not
        // followed, so a link to a folder does not count as a folder and is not descended into.
        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st { };
            isDir = ::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        entries.emplace_back(QFile::decodeName(name), isDir);
    }
    ::closedir(dir);
    return entries;
}

} // namespace

const QString MonitorDirectoryChanges::kWholeFolder;

// ---- events

MonitorDirectoryChanges::PathsChangedEvent::PathsChangedEvent(MonitorDirectoryChanges* source)
    : QEvent(eventType())
    , m_source(source)
{
}

QEvent::Type MonitorDirectoryChanges::PathsChangedEvent::eventType()
{
    // The static registers the number once, and its initialisation is thread-safe. The watcher's
    // constructor calls this before the worker's thread starts, so the number exists before the
    // first event.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MonitorDirectoryChanges::DisconnectedEvent::DisconnectedEvent(MonitorDirectoryChanges* source)
    : QEvent(eventType())
    , m_source(source)
{
}

QEvent::Type MonitorDirectoryChanges::DisconnectedEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// ---- the two backends

namespace detail {

// What a backend tells its watcher.
struct WatchSink {
    std::function<void(const QString&)> changed;
    std::function<void()> disconnected;
};

// run() is executed on the watcher's thread, while requestStop() and waitReady() are called from
// outside it. An implementation must let run() return after requestStop(), or the join in stop()
// would block for good.
class WatchWorker {
public:
    WatchWorker(QString root, WatchSink sink)
        : m_root(std::move(root))
        , m_sink(std::move(sink))
    {
    }
    virtual ~WatchWorker() = default;
    WatchWorker(const WatchWorker&) = delete;
    WatchWorker& operator=(const WatchWorker&) = delete;
    virtual void run() = 0;
    virtual void requestStop() = 0;

    // Set once the worker knows the folder's state, so that later changes are reported.
    void markReady()
    {
        std::lock_guard lock(m_readyMutex);
        m_ready = true;
        m_readyCondition.notify_all();
    }
    bool waitReady(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_readyMutex);
        return m_readyCondition.wait_for(lock, timeout, [this] { return m_ready; });
    }

protected:
    QString m_root;
    WatchSink m_sink;

private:
    std::mutex m_readyMutex;
    std::condition_variable m_readyCondition;
    bool m_ready = false;
};

} // namespace detail

namespace {

// Owns one descriptor and closes it at the end of its scope. As members of InotifyWorker they are
// closed even when that constructor throws, where the class's own destructor would not run. Copies
// are forbidden because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// One watch per directory. A directory that appears is watched and listed at once, so what
// was written into it before its watch existed is still reported.
class InotifyWorker final : public detail::WatchWorker {
public:
    InotifyWorker(QString root, detail::WatchSink sink)
        : WatchWorker(std::move(root), std::move(sink))
        , m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        if (m_inotify.get() < 0 || m_wake.get() < 0)
            throw std::runtime_error("Cannot watch the folder " + m_root.toStdString() + ": no inotify instance.");
        m_rootWatch = ::inotify_add_watch(m_inotify.get(), encodedPath(m_root, {}).constData(), kWatchMask);
        // Without a watch on the root the worker is useless, so this throws; for a folder further
        // down, watchTree logs at most and goes on.
        if (m_rootWatch < 0)
            throw std::runtime_error("Cannot watch the folder " + m_root.toStdString() + ".");
        m_watches[m_rootWatch] = QString();
        // The tree is walked before the thread starts, so run() can declare itself ready at once.
        // Nothing is reported, because this state is the baseline.
        watchTree(QString(), false);
    }

    void requestStop() override
    {
        const uint64_t one = 1;
        // The counter is not read back, so the descriptor stays readable and a request made before
        // run() reaches poll is not lost.
        [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof one);
    }

    void run() override
    {
        markReady();
        alignas(inotify_event) char buffer[64 * 1024];
        pollfd fds[2] = { { m_inotify.get(), POLLIN, 0 }, { m_wake.get(), POLLIN, 0 } };
        for (;;) {
            fds[0].revents = fds[1].revents = 0;
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                logWatchError(QStringLiteral("poll failed on ") + m_root);
                m_sink.disconnected();
                return;
            }
            // The stop request is looked at before the events, so changes still queued in inotify
            // are dropped once a stop is asked for.
            if (fds[1].revents)
                return;
            const ssize_t length = ::read(m_inotify.get(), buffer, sizeof buffer);
            if (length <= 0)
                continue;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events vary in length, and len includes the padding after the name: a 16-byte
                // header with len 16 puts the next event 32 bytes further on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (!handle(*event))
                    return;
            }
        }
    }

private:
    // False when the root is gone and the watch has ended.
    bool handle(const inotify_event& event)
    {
        // The kernel dropped events, and this record belongs to no watch, so it is handled before
        // any lookup. No single path can be named, hence the marker for the whole folder.
        if (event.mask & IN_Q_OVERFLOW) {
            m_sink.changed(MonitorDirectoryChanges::kWholeFolder);
            // Directories made while events were lost have no watch yet.
            watchTree(QString(), false);
            return true;
        }
        // Has to come before the general IN_IGNORED case, which would merely drop the watch and
        // leave run() waiting on a root that is gone.
        if (event.wd == m_rootWatch && (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED))) {
            m_sink.disconnected();
            return false;
        }
        const auto found = m_watches.find(event.wd);
        if (found == m_watches.end())
            return true;
        if (event.mask & IN_IGNORED) {
            m_paths.erase(found->second);
            m_watches.erase(found);
            return true;
        }
        if (event.len == 0)
            return true; // the folder's own attributes; its entry in the parent reports it
        const QString path = joinRelative(found->second, QFile::decodeName(event.name));
        // A rename inside the tree arrives as IN_MOVED_FROM with the old name and IN_MOVED_TO with
        // the new one, so both paths are reported.
        m_sink.changed(path);
        if (event.mask & IN_ISDIR) {
            if (event.mask & (IN_MOVED_FROM | IN_DELETE))
                forgetTree(path);
            if (event.mask & (IN_CREATE | IN_MOVED_TO))
                watchTree(path, true);
        }
        return true;
    }

    // Watches the folder and every folder below it that has no watch yet; with report, every
    // entry found is reported as changed.
    void watchTree(const QString& top, bool report)
    {
        std::vector<QString> pending { top };
        while (!pending.empty()) {
            const QString folder = std::move(pending.back());
            pending.pop_back();
            if (!folder.isEmpty()) {
                // The watch is set before the folder is listed. An entry created between the two
                // steps then shows up in the listing, an event or both; the other order would
                // leave a gap in which it is missed. Double reports merge in the watcher's set.
                // The root is left out here because the constructor already watches it.
                const int wd
                    = ::inotify_add_watch(m_inotify.get(), encodedPath(m_root, folder).constData(), kWatchMask);
                if (wd < 0) {
                    if (errno != ENOENT && errno != ENOTDIR)
                        logWatchError(QStringLiteral("cannot watch ") + folder + QStringLiteral(" in ") + m_root);
                    continue;
                }
                // inotify answers the same descriptor for a folder it already watches.
                const auto existing = m_watches.find(wd);
                // The same folder was reached under another name. If descriptor 5 stood for "a"
                // and adding "b" answers 5 again, the entry "a" goes and 5 now stands for "b".
                if (existing != m_watches.end() && existing->second != folder)
                    m_paths.erase(existing->second);
                m_watches[wd] = folder;
                m_paths[folder] = wd;
            }
            for (const auto& [name, isDir] : listFolder(encodedPath(m_root, folder))) {
                const QString path = joinRelative(folder, name);
                if (report)
                    m_sink.changed(path);
                // On the first walk m_paths is empty, so every folder found is entered. With
                // report, known folders are entered too, because their contents have to be
                // reported.
                if (isDir && (report || !m_paths.count(path)))
                    pending.push_back(path);
            }
        }
    }

    // A folder moved or deleted: its watches, and those below it, name paths no more.
    void forgetTree(const QString& top)
    {
        const QString prefix = top + QLatin1Char('/');
        for (auto it = m_paths.lower_bound(top); it != m_paths.end();) {
            if (it->first != top && !it->first.startsWith(prefix))
                break;
            ::inotify_rm_watch(m_inotify.get(), it->second);
            m_watches.erase(it->second);
            it = m_paths.erase(it);
        }
    }

    FileDescriptor m_inotify;
    FileDescriptor m_wake;
    int m_rootWatch = -1;
    // Maps a descriptor to its relative path, as events name only the descriptor; m_paths is the
    // reverse. The root stands only here, with an empty path. Both maps are used by the
    // constructor and then by the worker's thread alone, so they need no lock.
    std::unordered_map<int, QString> m_watches;
    std::map<QString, int> m_paths;
};

// A snapshot of the tree, compared with the next one every interval.
class PollingWorker final : public detail::WatchWorker {
public:
    PollingWorker(QString root, detail::WatchSink sink, std::chrono::milliseconds interval)
        : WatchWorker(std::move(root), std::move(sink))
        , m_interval(interval)
    {
    }

    void requestStop() override
    {
        // The flag is set under the lock, so the request cannot fall between the waiter's check of
        // m_stop and its going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }

    void run() override
    {
        Snapshot previous;
        const bool readable = take(previous);
        // Signalled even when the scan failed; otherwise the watcher's constructor would sit out
        // its whole timeout.
        markReady();
        if (!readable) {
            m_sink.disconnected();
            return;
        }
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                // The lock covers the wait but not the scan, so requestStop() does not block on a
                // slow folder. A stop asked for during a scan takes effect after that scan and its
                // comparison.
                if (m_wake.wait_for(lock, m_interval, [this] { return m_stop; }))
                    return;
            }
            if (Workshop::logLevel() >= Workshop::kLogTraces)
                Workshop::writeLogLine(QStringLiteral("Directory watcher: time-out, comparing ") + m_root);
            Snapshot current;
            if (!take(current)) {
                m_sink.disconnected();
                return;
            }
            compare(previous, current);
            previous = std::move(current);
        }
    }

private:
    struct Entry {
        int64_t size = 0;
        int64_t modifiedNs = 0;
        // Tells a file from another one put in its place with the same size and modification time.
        uint64_t inode = 0;
        bool isDir = false;
        bool operator==(const Entry& other) const = default;
    };
    using Snapshot = std::map<QString, Entry>;

    // False when the root itself cannot be read.
    bool take(Snapshot& snapshot)
    {
        struct stat rootStat { };
        if (::stat(encodedPath(m_root, {}).constData(), &rootStat) != 0 || !S_ISDIR(rootStat.st_mode))
            return false;
        std::vector<QString> pending { QString() };
        while (!pending.empty()) {
            const QString folder = std::move(pending.back());
            pending.pop_back();
            const QByteArray folderPath = encodedPath(m_root, folder);
            DIR* dir = ::opendir(folderPath.constData());
            if (!dir) {
                if (folder.isEmpty())
                    return false;
                // The unreadable folder's own entry is already in the snapshot, but its contents
                // are missing, so whatever the previous snapshot held below it is reported as
                // changed.
                continue;
            }
            while (const dirent* entry = ::readdir(dir)) {
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                struct stat st { };
                if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                const QString path = joinRelative(folder, QFile::decodeName(name));
                Entry e;
                e.isDir = S_ISDIR(st.st_mode);
                e.size = e.isDir ? 0 : static_cast<int64_t>(st.st_size);
                // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020, so two
                // writes within one second can still differ.
                e.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
                e.inode = static_cast<uint64_t>(st.st_ino);
                snapshot.emplace(path, e);
                if (e.isDir)
                    pending.push_back(path);
            }
            ::closedir(dir);
        }
        return true;
    }

    void compare(const Snapshot& before, const Snapshot& after)
    {
        // Walks both sorted maps side by side. With a and b before, and b and c after, a is
        // reported as gone, b only if its entry differs, and c as new. On equal names both
        // iterators must advance, or the walk would not end.
        auto b = before.begin();
        auto a = after.begin();
        while (b != before.end() || a != after.end()) {
            if (a == after.end() || (b != before.end() && b->first < a->first)) {
                m_sink.changed((b++)->first);
            }
            else if (b == before.end() || a->first < b->first) {
                m_sink.changed((a++)->first);
            }
            else {
                if (!(a->second == b->second))
                    m_sink.changed(a->first);
                ++a;
                ++b;
            }
        }
    }

    std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

} // namespace

// ---- the watcher

MonitorDirectoryChanges::MonitorDirectoryChanges(
    const QString& folder, QObject* receiver, Backend backend, std::chrono::milliseconds pollInterval)
    : m_folder(folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder)
    , m_backend(backend)
    , m_receiver(receiver)
{
    (void)PathsChangedEvent::eventType();
    (void)DisconnectedEvent::eventType();
    {
        // Opening the folder once makes a missing or unreadable one fail here with an exception,
        // whichever backend is used. The descriptor is closed again at the end of the block.
        const FileDescriptor probe(::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (probe.get() < 0)
            throw std::runtime_error("Cannot open the folder " + m_folder.toStdString() + ".");
    }
    if (m_backend == Backend::Automatic)
        m_backend = isNetworkFileSystem(m_folder) ? Backend::Polling : Backend::Inotify;
    // These callbacks run on the worker's thread and hold a bare pointer to this object, so the
    // thread must have ended before the object's members go.
    detail::WatchSink sink { [this](const QString& path) { addChanged(path); }, [this] { reportDisconnected(); } };
    if (m_backend == Backend::Polling)
        m_worker = std::make_unique<PollingWorker>(m_folder, std::move(sink), pollInterval);
    else
        m_worker = std::make_unique<InotifyWorker>(m_folder, std::move(sink));
    m_thread = std::thread([worker = m_worker.get()] { worker->run(); });
    // The first snapshot is the baseline of the polling backend: changes made after the
    // constructor returns must be reported. A folder that does not answer within the bound
    // does not hold the caller up longer.
    m_worker->waitReady(kStartTimeout);
}

MonitorDirectoryChanges::~MonitorDirectoryChanges()
{
    stop();
}

void MonitorDirectoryChanges::stop()
{
    // A second call, such as the destructor's after an explicit stop(), finds no joinable thread
    // and does nothing more.
    if (m_thread.joinable()) {
        m_worker->requestStop();
        m_thread.join();
    }
    m_worker.reset();
}

std::set<QString> MonitorDirectoryChanges::takeChangedPaths()
{
    std::set<QString> taken;
    std::lock_guard lock(m_mutex);
    // The swap empties the shared set in the same locked step, so no path is lost or handed out
    // twice, and the next change posts an event again.
    taken.swap(m_changed);
    return taken;
}

void MonitorDirectoryChanges::addChanged(const QString& relativePath)
{
    bool post = false;
    {
        std::lock_guard lock(m_mutex);
        // True only for the path that makes an empty set non-empty. If a, b and a again arrive
        // before the receiver fetches them, only the first a posts an event, and the receiver then
        // takes a and b together.
        post = m_changed.insert(relativePath).second && m_changed.size() == 1;
    }
    if (post && m_receiver)
        QCoreApplication::postEvent(m_receiver, new PathsChangedEvent(this));
}

void MonitorDirectoryChanges::reportDisconnected()
{
    // exchange answers the previous value, so only the first report gets through, whichever thread
    // makes it.
    if (m_disconnected.exchange(true))
        return;
    logWatchError(QStringLiteral("lost the folder ") + m_folder);
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, new DisconnectedEvent(this));
}

bool MonitorDirectoryChanges::isNetworkFileSystem(const QString& path)
{
    struct statfs info { };
    // A failed query counts as a local file system, so automatic selection then falls to inotify.
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const auto type = static_cast<long>(info.f_type);
    return type == kCifsMagic || type == kSmb2Magic || type == kSmbMagic || type == kNfsMagic;
}

} // namespace ExplorerModule

#pragma once

// The directory watcher of a root folder (and of the shared library and slab folders): it
// collects the paths below the folder that changed, relative and '/'-separated, in a set that
// its owner takes under the watcher's lock, and tells a receiver object by posted events. A
// local folder is watched through inotify, one watch per directory; a network mount (CIFS,
// SMB2, NFS), where inotify never sees other machines' writes, is compared with a snapshot of
// names, sizes, times and inodes every two seconds. Either way the work runs on a thread of
// the watcher's own, so a folder that stops answering never blocks the receiver's thread.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace ExplorerModule {

namespace detail {
class WatchWorker;
}

class MonitorDirectoryChanges {
public:
    enum class Backend {
        Automatic, // polling on a network mount, inotify elsewhere
        Inotify,
        Polling,
    };

    // The empty path in the set stands for the whole folder: the watcher lost track of what
    // changed (an overflow of the kernel's queue) and the receiver must look at everything.
    static const QString kWholeFolder;
    static constexpr std::chrono::milliseconds kPollInterval { 2000 };
    static constexpr std::chrono::milliseconds kStartTimeout { 2000 };

    class PathsChangedEvent : public QEvent {
    public:
        explicit PathsChangedEvent(MonitorDirectoryChanges* source);
        MonitorDirectoryChanges* source() const { return m_source; }
        static QEvent::Type eventType();

    private:
        MonitorDirectoryChanges* m_source;
    };

    class DisconnectedEvent : public QEvent {
    public:
        explicit DisconnectedEvent(MonitorDirectoryChanges* source);
        MonitorDirectoryChanges* source() const { return m_source; }
        static QEvent::Type eventType();

    private:
        MonitorDirectoryChanges* m_source;
    };

    // Starts watching; throws std::runtime_error naming the folder when it cannot be opened
    // (or inotify refuses it). The receiver must outlive the watcher: its owner stops the
    // watcher before the receiver goes.
    MonitorDirectoryChanges(const QString& folder, QObject* receiver, Backend backend = Backend::Automatic,
        std::chrono::milliseconds pollInterval = kPollInterval);
    // Stops and joins, as stop() does.
    ~MonitorDirectoryChanges();
    MonitorDirectoryChanges(const MonitorDirectoryChanges&) = delete;
    MonitorDirectoryChanges& operator=(const MonitorDirectoryChanges&) = delete;

    // Ends the thread, joins it and closes the handles; a second call does nothing.
    void stop();

    // The lock of the set; the owner swaps the set out under it. An event is posted when a
    // path enters an empty set, so a receiver that has not yet taken the set gets no more.
    std::mutex& mutex() { return m_mutex; }
    std::set<QString>& changedPaths() { return m_changed; }
    // The set taken under the lock, leaving it empty; the next change posts a new event.
    std::set<QString> takeChangedPaths();

    const QString& folder() const { return m_folder; }
    Backend backend() const { return m_backend; }
    bool isDisconnected() const { return m_disconnected.load(); }

    // True when statfs names a CIFS, SMB2 or NFS file system at the path.
    static bool isNetworkFileSystem(const QString& path);

private:
    void addChanged(const QString& relativePath);
    void reportDisconnected();

    QString m_folder;
    Backend m_backend;
    QObject* m_receiver;
    std::mutex m_mutex;
    std::set<QString> m_changed;
    std::atomic<bool> m_disconnected { false };
    std::unique_ptr<detail::WatchWorker> m_worker;
    std::thread m_thread;
};

} // namespace ExplorerModule

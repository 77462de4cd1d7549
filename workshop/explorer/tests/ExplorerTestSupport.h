#pragma once
// Helpers of the explorer's tests: fixture trees in temporary folders and waiting on the
// watcher's events with a bound.

#include "testsupport/TestSupport.h"
#include "workshop/explorer/MonitorDirectoryChanges.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <chrono>
#include <filesystem>
#include <set>

namespace ExplorerTest {

inline QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

inline void writeText(const QString& path, const QByteArray& text = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// Runs the event loop until the condition holds or the time-out passes.
inline bool processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Receives a watcher's events and keeps every path the watcher reported.
class Collector : public QObject {
public:
    ExplorerModule::MonitorDirectoryChanges* watcher = nullptr;
    std::set<QString> paths;
    int pathEvents = 0;
    int disconnects = 0;

    bool event(QEvent* e) override
    {
        if (e->type() == ExplorerModule::MonitorDirectoryChanges::PathsChangedEvent::eventType()) {
            ++pathEvents;
            if (watcher)
                paths.merge(watcher->takeChangedPaths());
            return true;
        }
        if (e->type() == ExplorerModule::MonitorDirectoryChanges::DisconnectedEvent::eventType()) {
            ++disconnects;
            return true;
        }
        return QObject::event(e);
    }

    bool waitFor(const QString& path)
    {
        return processUntil([&] { return paths.count(path) > 0; });
    }
};

} // namespace ExplorerTest

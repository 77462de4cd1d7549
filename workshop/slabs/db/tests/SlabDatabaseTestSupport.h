/*
 * Sets up the stage for database tests: a temporary root with a "shared" folder that stands for
 * the network share, and a "local-<station>" folder for each workstation asked for. Databases
 * opened for different stations have separate caches but meet in the one shared folder, which is
 * how a test plays two machines in one process. The signal recorder is attached to a database
 * after the preparatory steps, so that it holds just the events of the step under test.
 */
#pragma once
// A slab folder with the local folder of one or more workstations beside it, and a recorder of
// a database's signals in the order they came.

#include "workshop/slabs/db/SlabDatabase.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SlabDatabaseTesting {

// Goes through std::string, so the path's narrow form is read as UTF-8.
inline QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Runs the event loop until the condition holds; false when the time ran out first.
inline bool processEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds succeeds even with a
    // limit of zero.
    while (!condition()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class SignalLog {
public:
    // The lambdas capture this and have no context object, so the log must stay where it is for as
    // long as the database may emit.
    explicit SignalLog(SlabInventoryModule::SlabDatabase& database)
    {
        using DB = SlabInventoryModule::SlabDatabase;
        QObject::connect(&database, &DB::beginSlabPropertiesChange, [this] { m_events.push_back("begin"); });
        QObject::connect(&database, &DB::endSlabPropertiesChange, [this] { m_events.push_back("end"); });
        QObject::connect(
            &database, &DB::synchronizationStateChanged, [this](SlabInventoryModule::SynchronizationState state) {
                // A state is recorded by its number, so value 2 would appear as "state 2".
                m_events.push_back("state " + std::to_string(static_cast<int>(state)));
            });
    }
    const std::vector<std::string>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    std::vector<std::string> m_events;
};

class Workstations {
public:
    Workstations() { std::filesystem::create_directories(m_dir.path() / "shared"); }
    std::filesystem::path shared() const { return m_dir.path() / "shared"; }
    QDir sharedDir() const { return QDir(qpath(shared())); }
    QString sharedFile(const QString& name) const { return sharedDir().absoluteFilePath(name); }
    // Creates the station's folder on first use; later calls find it and return the same path.
    std::filesystem::path local(const std::string& station) const
    {
        const std::filesystem::path folder = m_dir.path() / ("local-" + station);
        std::filesystem::create_directories(folder);
        return folder;
    }
    QString cachePath(const std::string& station) const { return qpath(local(station) / "cached.db"); }
    // A connected and synchronised database of the station.
    std::unique_ptr<SlabInventoryModule::SlabDatabase> open(const std::string& station) const
    {
        auto database = std::make_unique<SlabInventoryModule::SlabDatabase>(cachePath(station), sharedDir());
        // A database that could not connect is returned without synchronising, and the caller can
        // read its state.
        if (database->checkGuid() != SlabInventoryModule::SynchronizationState::NotConnected)
            database->synchronize();
        return database;
    }
    const std::filesystem::path& root() const { return m_dir.path(); }

private:
    TqnTest::TempDir m_dir;
};

// A minimal slab with a usable shape: a rectangle of 3000 by 2000 whose working area is the whole
// contour.
inline Tqn::Slab namedSlab(const std::string& name)
{
    Tqn::Slab slab;
    slab.name = name;
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 3000, 0 }, { 3000, 2000 }, { 0, 2000 } };
    slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    slab.workingArea = slab.contour;
    return slab;
}

} // namespace SlabDatabaseTesting

#pragma once
// Helpers of the explorer's tests: fixture trees in temporary folders and waiting on the
// watcher's events with a bound.

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrProject.h"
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

// A job's information as the measuring device's templater fills it in: names and values beyond
// ASCII, a number, a field left empty and one the device hides.
inline TqnSD::MsrAttrList jobInformation()
{
    TqnSD::MsrAttrDefList definitions;
    definitions.append(TqnSD::MsrAttrDefString(u"Kunde", false));
    definitions.append(TqnSD::MsrAttrDefString(u"Straße", false));
    definitions.append(TqnSD::MsrAttrDefString(u"Kante", false));
    definitions.append(TqnSD::MsrAttrDefInteger(u"Stärke", false));
    definitions.append(TqnSD::MsrAttrDefString(u"Montagedatum", false));
    definitions.append(TqnSD::MsrAttrDefString(u"Telefon", false));
    definitions.append(TqnSD::MsrAttrDefString(u"Intern", false, false));
    TqnSD::MsrAttrList information(definitions);
    information.set(0, u"Familie Müller");
    information.set(1, u"Lindenstraße 7, 81545 München");
    information.set(2, u"Facette 2 mm");
    information.setInt(3, 30);
    information.set(4, u"02.01.2027");
    information.set(6, u"nur für uns");
    return information;
}

// The fields of jobInformation() that hold a value and are shown, as "name: value".
inline QStringList jobInformationShown()
{
    return { QStringLiteral("Kunde: Familie Müller"), QStringLiteral("Straße: Lindenstraße 7, 81545 München"),
        QStringLiteral("Kante: Facette 2 mm"), QStringLiteral("Stärke: 30"),
        QStringLiteral("Montagedatum: 02.01.2027") };
}

// The device's project file of a job: its information and one measurement.
inline bool writeJobProjectFile(const QString& path)
{
    TqnSD::MsrDataProject project(u"Müller", u"SN", 100);
    auto* model = new TqnSD::MsrDataModel(u"SN", 100, false);
    model->setName(u"Küche");
    project.append(model);
    project.setAttrList(jobInformation());
    return bool(TqnSD::MsrDataProject::store(project, path, 200));
}

// Runs statements on a database file through the sqlite3 program; its exit code.
inline int runSql(const QString& file, const std::string& statements)
{
    const TqnTest::CheckerResult result = TqnTest::runChecker({ "sqlite3", file.toStdString(), statements });
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.exitCode;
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

// Rebuilding a root's cache of 200 projects with 50 small files each, beside its bare peer in
// the same run: a QDirIterator walk of the same tree plus one transaction of plain INSERTs of
// the same rows (goal: within 3x). Also the time from a changed file to its updated row,
// through the real watcher and event loop.

#include <benchmark/benchmark.h>

#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/explorer/ExplorerDatabase.h"

#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <chrono>

namespace {

// Together 200 * 50 = 10,000 files; with the 200 project folders the bare walk inserts 10,200
// rows.
constexpr int kProjects = 200;
constexpr int kFilesPerProject = 50;

// Carries the mean time of a bare round to the explorer's benchmark; 0 means that the bare one has
// not run.
double& bareSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

QGuiApplication& app()
{
    // Must come before the application is constructed, which is when Qt picks its platform plugin.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "bench_workshopexplorer";
    static char* argv[] = { name, nullptr };
    // Never destroyed: Qt SQL's globals may be gone at exit.
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

// Built on the first call and shared by both rebuild benchmarks, so they walk the same files.
const QTemporaryDir& tree()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        const QString root = d->filePath(QStringLiteral("Jobs"));
        for (int p = 0; p < kProjects; ++p) {
            const QString project = root + QStringLiteral("/project%1").arg(p);
            QDir().mkpath(project);
            for (int f = 0; f < kFilesPerProject; ++f) {
                QFile file(project + QStringLiteral("/file%1.txt").arg(f));
                if (file.open(QIODevice::WriteOnly))
                    file.write("small");
            }
        }
        return d;
    }();
    return *dir;
}

QString root()
{
    return tree().filePath(QStringLiteral("Jobs"));
}

void BM_Bare_WalkAndInsert(benchmark::State& state)
{
    app();
    // Called ahead of the loop to keep the building of the tree out of the measured time.
    tree();
    double total = 0.0;
    for (auto _ : state) {
        QTemporaryDir cache;
        // This clock leaves out making and removing the temporary folder, which the library's own
        // timer includes; the ratio is taken from this one.
        const auto start = std::chrono::steady_clock::now();
        auto connection = Tqn::openSqliteDatabase(cache.filePath(QStringLiteral("bare.db")));
        Tqn::execQuery(*connection, Tqn::Prepare::Fresh,
            QStringLiteral("CREATE TABLE rows (id INTEGER PRIMARY KEY, parent TEXT, name TEXT, modified INTEGER)"));
        {
            // Without a surrounding transaction SQLite would commit after every INSERT. The block
            // ends the transaction object's life before the connection is closed.
            Tqn::SqlTransaction transaction(*connection);
            QDirIterator it(root(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                const QFileInfo info = it.fileInfo();
                Tqn::execBoundQuery(*connection,
                    QStringLiteral("INSERT INTO rows (parent, name, modified) VALUES (?, ?, ?)"), info.path(),
                    info.fileName(), QVariant(info.lastModified().toMSecsSinceEpoch()));
            }
            if (!transaction.commit())
                state.SkipWithError("commit failed");
        }
        Tqn::closeSqliteDatabase(connection);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bareSeconds() = total / static_cast<double>(state.iterations());
}
// Registered ahead of BM_Explorer_RebuildCache, as benchmarks run in order of registration by
// default and that one divides by this result.
BENCHMARK(BM_Bare_WalkAndInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Explorer_RebuildCache(benchmark::State& state)
{
    app();
    tree();
    double total = 0.0;
    for (auto _ : state) {
        QTemporaryDir cache;
        const auto start = std::chrono::steady_clock::now();
        // The constructor does the work being measured: it scans the root into a cache folder that
        // is new in each round, so nothing is reused from the round before.
        ExplorerModule::ExplorerDatabase database(
            root(), ExplorerModule::ExplorerDatabase::Watching::Off, cache.path());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(database.projects().size());
    }
    const double seconds = total / static_cast<double>(state.iterations());
    // With 1.2 s here against 0.5 s bare the counter shows 2.4. It is left out when the bare
    // benchmark was filtered away, which also avoids dividing by zero.
    if (bareSeconds() > 0.0)
        state.counters["x_bare"] = seconds / bareSeconds();
}
BENCHMARK(BM_Explorer_RebuildCache)->Unit(benchmark::kMillisecond)->Iterations(3);

// Uses a small root of its own, since it adds files and would otherwise alter the tree the other
// two compare.
void BM_Explorer_ChangeToRow(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    QTemporaryDir cache;
    const QString jobs = dir.filePath(QStringLiteral("Jobs"));
    QDir().mkpath(jobs + QStringLiteral("/p"));
    ExplorerModule::ExplorerDatabase database(jobs, ExplorerModule::ExplorerDatabase::Watching::On, cache.path());
    int round = 0;
    for (auto _ : state) {
        // A new name each time, as the wait below counts rows: the first round writes f0.txt and
        // waits for 1 row, the twentieth writes f19.txt and waits for 20.
        const QString name = QStringLiteral("f%1.txt").arg(round++);
        QElapsedTimer timer;
        timer.start();
        QFile file(jobs + QStringLiteral("/p/") + name);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        // QFile buffers its writes, so the byte may reach the folder only with this call.
        file.close();
        while (database.files(QStringLiteral("Jobs/p/")).size() < static_cast<size_t>(round)) {
            // The watcher reports by posted events, which are delivered only while this thread
            // processes them; a plain sleep would never see the row.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Bounds the wait to ten seconds a round, so a lost change ends the benchmark with an
            // error and not a hang.
            if (timer.elapsed() > 10000) {
                state.SkipWithError("the row never came");
                return;
            }
        }
    }
}
BENCHMARK(BM_Explorer_ChangeToRow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The main function made here sets up no Qt application, which is why each benchmark calls app()
// first.
BENCHMARK_MAIN();

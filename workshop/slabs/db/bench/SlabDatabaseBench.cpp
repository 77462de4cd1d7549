// A slab folder of 10,000 slabs, each measured beside its bare peer in the same run:
//   - the comparison of an unchanged folder with its cache, against a bare walk that opens and
//     stats every slab file (goal: within 2x);
//   - reading 10,000 changed slab files, against reading their bytes and loading the archive
//     (goal: within 1.5x).

#include <benchmark/benchmark.h>

#include "base/xml/XmlArchive.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace SlabInventoryModule;

// Serves both as the number of files written and as the number of reads the last benchmark
// demands.
constexpr int kSlabs = 10000;

// Makes the application on the first call and returns the same one afterwards. The offscreen
// platform is set beforehand, and only when the environment names none, so the benchmarks run
// without a display.
QGuiApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they must be
    // static too.
    static int argc = 1;
    static char name[] = "bench_slabdb";
    static char* argv[] = { name, nullptr };
    // Never destroyed: Qt SQL's globals may be gone at exit.
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

Tqn::Slab sampleSlab(int index)
{
    Tqn::Slab slab;
    slab.name = "Slab " + std::to_string(index);
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 3200, 0 }, { 3200, 1900 }, { 40, 1950 }, { 0, 1800 } };
    slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    // Assigned directly, so the setter's filling of Length, Width and Area does not take place for
    // these slabs.
    slab.workingArea = slab.contour;
    return slab;
}

// The folder, written directly (a creation per slab would mostly time fsync), and a cache
// that has seen it once.
struct Folder {
    QTemporaryDir dir;
    QString folder;
    QString cache;
    // In file order from number 1: ids[0] belongs to file 1, ids[9999] to file 10,000.
    std::vector<Tqn::LibraryId> ids;
};

// Built on the first call and shared by all the benchmarks. Each one calls it ahead of its timed
// loop, so the cost of writing the files enters no measurement.
Folder& folder()
{
    static Folder* made = [] {
        auto* f = new Folder;
        f->folder = f->dir.filePath(QStringLiteral("shared"));
        f->cache = f->dir.filePath(QStringLiteral("cached.db"));
        // The folder must exist before its identity file can be written into it.
        QDir().mkpath(f->folder);
        const auto guid = ensureFolderGuid(f->folder);
        SequentialIdDir slabs(QDir(f->folder), QString::fromLatin1(kSlabExtension));
        SlabFileContent content;
        content.status = SlabStatusCounts { 1, 0, 0 };
        // Filler instead of a PNG; it gives every file the bulk of a thumbnail to read.
        content.thumbnail = QByteArray(12000, 'p');
        // Numbering starts at 1 because 0 names no file.
        for (int i = 1; i <= kSlabs; ++i) {
            content.slab = sampleSlab(i);
            QFile file(slabs.filePath(i).absoluteFilePath());
            if (file.open(QIODevice::WriteOnly))
                file.write(printSlabFile(content));
            f->ids.push_back(slabId(*guid, i));
        }
        // Fills the cache, so that the unchanged comparison starts from known files. The database
        // goes out of scope with this lambda, before a benchmark opens the same cache.
        SlabDatabase database(f->cache, QDir(f->folder));
        database.checkGuid();
        database.synchronize();
        return f;
    }();
    return *made;
}

// Carries the bare walk's mean time to the benchmark compared with it. It stays 0 when the walk
// has not run, for instance when a filter left it out.
double& bareWalkSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

double& bareLoadSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

// The steady clock does not jump when the system time is set.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor for noticing changes: list the names, then open, stat and close each file without
// reading a byte. It times itself, since the mean is needed later by another benchmark, which the
// library's own report cannot give it.
void BM_Bare_StatWalk(benchmark::State& state)
{
    app();
    const Folder& f = folder();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QDir dir(f.folder);
        int seen = 0;
        for (const QString& name : dir.entryList({ QStringLiteral("*.slab") }, QDir::Files)) {
            const int fd = ::open(QFile::encodeName(dir.absoluteFilePath(name)).constData(), O_RDONLY | O_CLOEXEC);
            struct stat st { };
            if (fd >= 0 && ::fstat(fd, &st) == 0)
                ++seen;
            if (fd >= 0)
                ::close(fd);
        }
        benchmark::DoNotOptimize(seen);
        total += secondsSince(start);
    }
    // Five passes that took 2 s together store 0.4 s.
    bareWalkSeconds() = total / static_cast<double>(state.iterations());
}
// Benchmarks run in the order of registration, so each bare one must stand before the one that
// divides by its result.
BENCHMARK(BM_Bare_StatWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

// The database is opened and its identity checked outside the timing; the same object then
// synchronises in every pass.
void BM_Slab_SynchronizeUnchanged(benchmark::State& state)
{
    app();
    const Folder& f = folder();
    SlabDatabase database(f.cache, QDir(f.folder));
    database.checkGuid();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        database.synchronize();
        total += secondsSince(start);
    }
    // Looked at once after the loop, so it is the last pass that decides.
    if (database.state() != SynchronizationState::Synchronized)
        state.SkipWithError("the folder did not synchronise");
    const double seconds = total / static_cast<double>(state.iterations());
    // A pass of 0.6 s against a bare walk of 0.4 s gives 1.5. Without a bare result there is no
    // ratio, and the counter is left out.
    if (bareWalkSeconds() > 0.0)
        state.counters["x_bare"] = seconds / bareWalkSeconds();
}
BENCHMARK(BM_Slab_SynchronizeUnchanged)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor for reading a changed slab: the whole file in memory and its archive parsed, with no
// slab built from it.
void BM_Bare_ArchiveLoad(benchmark::State& state)
{
    app();
    const Folder& f = folder();
    const SequentialIdDir slabs(QDir(f.folder), QString::fromLatin1(kSlabExtension));
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        size_t nodes = 0;
        for (int i = 1; i <= kSlabs; ++i) {
            QFile file(slabs.filePath(i).absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Tqn::XmlArchive archive(file.readAll().toStdString());
            // Adds 1 for a document with content, so that the parsed result is really used.
            nodes += archive.document().first_node() != nullptr;
        }
        benchmark::DoNotOptimize(nodes);
        total += secondsSince(start);
    }
    bareLoadSeconds() = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Bare_ArchiveLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads by id through the database and times only the reads; no synchronisation takes part.
void BM_Slab_ReadChanged(benchmark::State& state)
{
    app();
    const Folder& f = folder();
    SlabDatabase database(f.cache, QDir(f.folder));
    database.checkGuid();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int read = 0;
        // A known time that never matches: every file is read as changed.
        for (const Tqn::LibraryId& id : f.ids)
            read += database.readSlabFile(id, int64_t(-1)).state == SlabDatabase::SlabFileResult::Changed;
        // One file that fails or counts as unchanged would make the pass look faster than it is,
        // so 9,999 of 10,000 already spoil the run.
        if (read != kSlabs)
            state.SkipWithError("a slab did not read");
        total += secondsSince(start);
    }
    const double seconds = total / static_cast<double>(state.iterations());
    if (bareLoadSeconds() > 0.0)
        state.counters["x_bare"] = seconds / bareLoadSeconds();
}
BENCHMARK(BM_Slab_ReadChanged)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

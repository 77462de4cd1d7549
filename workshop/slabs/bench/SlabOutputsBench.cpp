// The slab outputs beside their bare peers in the same run: labels of 1,000 slabs against
// libqrencode encoding the same texts with QPainter filling their modules on a QPdfWriter
// (goal: within 1.5x), and the ".vantry" of 10,000 slabs against bare prepared INSERTs of the
// same texts in one transaction (goal: within 2x).

#include <benchmark/benchmark.h>

#include "base/text/ValueFormatter.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/slabs/QrLabelRendering.h"
#include "workshop/slabs/SlabOutputJobs.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <qrencode.h>

#include <chrono>

namespace {
namespace slab_outputs_bench {

using namespace SlabInventoryModule;

// Hands every benchmark the same QApplication, built on the first call, because Qt permits one
// application object at a time and QPdfWriter text and painting need it. The object is left on the
// heap, so no Qt teardown runs among the static destructors at exit.
QApplication& app()
{
    // Must come before the constructor below, which reads the variable; a platform already set in
    // the environment wins over offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this call.
    static int argc = 1;
    static char name[] = "bench_slabs";
    static char* argv[] = { name, nullptr };
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// One temporary folder serves the whole run, so every file made in it needs a name of its own.
QTemporaryDir& scratch()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    return *dir;
}

// A cache file of that many slabs with names, thicknesses and prices.
SlabDatabase& cacheOf(int slabs)
{
    // Caches are kept by slab count, so a benchmark that is entered again with the same count
    // reuses the file instead of filling it twice.
    static std::map<int, SlabDatabase*> made;
    // A reference to the map's slot: it is null for a new count, and assigning db below stores the
    // finished cache for the next call.
    SlabDatabase*& db = made[slabs];
    if (db)
        return *db;
    const QString folder = scratch().filePath(QStringLiteral("folder-%1").arg(slabs));
    QDir().mkpath(folder);
    db = new SlabDatabase(scratch().filePath(QStringLiteral("cache-%1.db").arg(slabs)), QDir(folder));
    db->cache().setFields(defaultSlabFields());
    // One transaction around all the inserts; otherwise SQLite would commit each one separately
    // and the setup would take far longer.
    Tqn::execQuery(db->cache().connection(), Tqn::Prepare::Fresh, QStringLiteral("BEGIN"));
    for (int i = 0; i < slabs; ++i) {
        Tqn::Slab slab;
        slab.id = slabId({ 7 }, i + 1);
        slab.name = "Slab " + std::to_string(i);
        Tqn::Property thickness;
        thickness.fieldId = Tqn::SlabField::kThickness;
        thickness.type = Tqn::PropertyType::Length;
        // The thickness cycles through 20, 30 and 40 as i runs 0, 1, 2 and starts again at 3.
        thickness.value = Tqn::Value::fromDecimal(20 + i % 3 * 10);
        slab.properties = { thickness };
        db->cache().insertSlab(i, slab, SlabStatusCounts { 1, 0, 0 }, 0, {});
    }
    Tqn::execQuery(db->cache().connection(), Tqn::Prepare::Fresh, QStringLiteral("COMMIT"));
    return *db;
}

// Uses the steady clock, which a change of the system time cannot move backwards.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mean seconds of the two peers: slot 0 for the labels, slot 1 for the inserts. A slot stays 0
// until its peer has run.
double& peerSeconds(int which)
{
    static double seconds[2] = { 0, 0 };
    return seconds[which];
}

void report(benchmark::State& state, double seconds, int which, double goal)
{
    const double ratio = seconds / peerSeconds(which);
    state.counters["ratio_to_peer"] = ratio;
    if (peerSeconds(which) > 0 && ratio > goal)
        state.SkipWithError(("more than " + std::to_string(goal) + "x the peer").c_str());
}

constexpr int kLabels = 1000;
constexpr int kLibrary = 10000;

// Three columns by eight rows make 24 labels a page, the same split the peer draws, so 1,000
// labels fill 41 pages and put 16 on the last.
QrCodePageLayout labelLayout()
{
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.nColumns = 3;
    layout.nRows = 8;
    layout.qrCodeWidth = 30;
    layout.fieldIds.clear();
    return layout;
}

void BM_Peer_QrLabels1000(benchmark::State& state)
{
    app();
    std::vector<std::string> texts;
    // The texts come from the same ids that cacheOf gives its slabs, and are built before the
    // clock starts.
    for (int i = 0; i < kLabels; ++i)
        texts.push_back(slabQrCodeText(slabId({ 7 }, i + 1)));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QByteArray bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::WriteOnly);
        QPdfWriter writer(&device);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(25.4, 25.4, 25.4, 25.4), QPageLayout::Millimeter));
        QPainter painter(&writer);
        // At 1200 dots an inch, 30 mm is about 1417 dots; a 37th of that makes a module about 38.3
        // dots wide.
        const double module = 30 * 1200 / 25.4 / 37;
        for (int i = 0; i < kLabels; ++i) {
            // The writer opens on its first page, so a break is due only from label 24 on.
            if (i > 0 && i % 24 == 0)
                writer.newPage();
            QRcode* code = QRcode_encodeString(texts[size_t(i)].c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 0);
            // Label 28, for example, is the fifth of its page: column 1 and row 1, so its corner
            // is at 2000, 1000.
            const double left = (i % 3) * 2000.0;
            const double top = (i % 24 / 3) * 1000.0;
            // The modules lie row by row, one byte each, with black in the lowest bit; the offset
            // of 4 leaves a blank margin of four modules.
            for (int y = 0; y < code->width; ++y)
                for (int x = 0; x < code->width; ++x)
                    if (code->data[y * code->width + x] & 1)
                        painter.fillRect(
                            QRectF(left + (x + 4) * module, top + (y + 4) * module, module, module), Qt::black);
            QRcode_free(code);
        }
        // Ending the painter finishes the PDF, so it belongs before the size is read and inside
        // the measured time.
        painter.end();
        benchmark::DoNotOptimize(bytes.size());
        total += secondsSince(start);
    }
    peerSeconds(0) = total / static_cast<double>(state.iterations());
}
// Registered ahead of the slab benchmark, since benchmarks run in order of registration and
// report() needs this mean.
BENCHMARK(BM_Peer_QrLabels1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Slab_QrLabels1000(benchmark::State& state)
{
    app();
    SlabDatabase& db = cacheOf(kLabels);
    QrPrintRequest request;
    request.cachePath = db.cachePath();
    request.target = scratch().filePath(QStringLiteral("labels.pdf"));
    request.layout = labelLayout();
    request.perSlabInstance = false;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A fresh state for each pass, so a Finished left by the previous pass cannot hide a
        // failure.
        std::atomic<JobState> job { JobState::Running };
        printSlabQrCodes(request, job);
        if (job.load() != JobState::Finished)
            state.SkipWithError("the labels were not written");
        total += secondsSince(start);
    }
    report(state, total / static_cast<double>(state.iterations()), 0, 1.5);
}
BENCHMARK(BM_Slab_QrLabels1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Peer_VantryInserts10000(benchmark::State& state)
{
    app();
    SlabDatabase& db = cacheOf(kLibrary);
    SlabJobReader reader(db.cachePath(), QString());
    const std::vector<SlabField> fields = vantryFields(reader.cache().fields(), false);
    std::vector<SlabTexts> rows;
    // The texts are copied into memory first, so the timed part below holds the database writing
    // alone.
    forEachSlabTexts(reader, {}, fields, [&](const SlabTexts& slab) {
        rows.push_back(slab);
        return true;
    });
    double total = 0;
    int run = 0;
    for (auto _ : state) {
        // Each pass gets a new file, because CREATE TABLE would fail where the table already
        // exists.
        const QString file = scratch().filePath(QStringLiteral("peer-%1.db").arg(run++));
        const auto start = std::chrono::steady_clock::now();
        {
            std::unique_ptr<Tqn::SqlConnection> out = Tqn::openSqliteDatabase(file);
            QSqlQuery(out->database()).exec(QStringLiteral("BEGIN"));
            // Builds one text column per field after the id: two fields give the columns id, _0,
            // _1 and the marks ?, ?, ?.
            QString create = QStringLiteral("CREATE TABLE slabs (id BLOB PRIMARY KEY");
            QString marks = QStringLiteral("?");
            for (size_t i = 0; i < fields.size(); ++i) {
                create += QStringLiteral(", _%1 TEXT").arg(i);
                marks += QStringLiteral(", ?");
            }
            QSqlQuery(out->database()).exec(create + u')');
            // Prepared once and bound anew for each row, so SQLite parses the statement a single
            // time.
            QSqlQuery insert(out->database());
            insert.prepare(QStringLiteral("INSERT INTO slabs VALUES (%1)").arg(marks));
            for (const SlabTexts& row : rows) {
                // The id takes position 0, which shifts text i to position i + 1.
                insert.bindValue(0, QVariant(row.id.toByteArray()));
                for (size_t i = 0; i < row.texts.size(); ++i)
                    insert.bindValue(int(i + 1), QVariant(row.texts[i]));
                insert.exec();
            }
            // Resets the statement before the commit and the close, both of which count towards
            // the measured time.
            insert.finish();
            QSqlQuery(out->database()).exec(QStringLiteral("COMMIT"));
            Tqn::closeSqliteDatabase(out);
        }
        total += secondsSince(start);
    }
    peerSeconds(1) = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Peer_VantryInserts10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Slab_Vantry10000(benchmark::State& state)
{
    app();
    SlabDatabase& db = cacheOf(kLibrary);
    VantryExportRequest request;
    request.cachePath = db.cachePath();
    request.target = scratch().filePath(QStringLiteral("stock.vantry"));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::atomic<JobState> job { JobState::Running };
        exportVantryLibrary(request, job);
        if (job.load() != JobState::Finished)
            state.SkipWithError("the library was not written");
        total += secondsSince(start);
    }
    // Compares with slot 1, which the insert peer filled, and allows twice its time.
    report(state, total / static_cast<double>(state.iterations()), 1, 2.0);
}
BENCHMARK(BM_Slab_Vantry10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace slab_outputs_bench
} // namespace

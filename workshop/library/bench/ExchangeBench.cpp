// The library exchanges beside the bare SQL that does the same: a 50k-row CSV read, checked
// and written through the CSV import dialog against the sqlite3 tool's own ".import" of it
// (goal: within 10x), an import of a 100k-item library against INSERT ... SELECT over ATTACH
// (20x), and the older library converter on 20,000 items printed beside the sqlite3 tool
// reading the same tables.

#include "LibraryBenchSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryImportCsvDialog.h"
#include "workshop/library/OlderLibraryConverter.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>

#include <chrono>
#include <memory>
#include <string>

namespace {

using LibraryBench::app;
using LibraryBench::PeerClock;

constexpr int kCsvRows = 50000;
constexpr int kImportItems = 100000;
constexpr int kOlderItems = 20000;

// Runs the sqlite3 command-line tool to its end, with input handed over as its standard input.
// False means that it could not start, did not finish within the time limit or ended with a
// non-zero exit code.
bool runTool(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), arguments);
    if (!p.waitForStarted())
        return false;
    p.write(input);
    // The tool reads statements until its input ends. Without closing the channel it would wait
    // for more, and the wait below would last until its limit.
    p.closeWriteChannel();
    // The limit is in milliseconds: 600000 are ten minutes. The exit code is looked at only once
    // the process has finished.
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

// The folder is declared before the path because the path's initializer asks it for a name. The
// folder and everything the runs put into it go when the fixture is destroyed.
struct CsvFixture {
    QTemporaryDir dir;
    QString csv = dir.filePath(QStringLiteral("items.csv"));

    CsvFixture()
    {
        (void)app();
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        QByteArray text = "Name;Unit price;Area price\n";
        // Row 100 reads "Material 100;13;111", as 100 % 97 is 3 and 100 % 89 is 11. The prices are
        // whole numbers, so no decimal sign has to be agreed on, and no field holds a semicolon
        // that would need quotes.
        for (int i = 0; i < kCsvRows; ++i)
            text += QByteArray("Material ") + QByteArray::number(i) + ';' + QByteArray::number(10 + i % 97) + ';'
                + QByteArray::number(100 + i % 89) + '\n';
        QFile f(csv);
        (void)f.open(QIODevice::WriteOnly);
        // The file is closed, and so flushed, when f leaves the constructor. Both benchmarks open
        // it by its path after that.
        f.write(text);
    }
};

// Built on the first call and kept until the program ends. Both CSV benchmarks call it before
// their loop, so writing the file falls outside their timing.
CsvFixture& csvFixture()
{
    static CsvFixture fixture;
    return fixture;
}

void BM_LibraryPeer_ToolCsvImport(benchmark::State& state)
{
    CsvFixture& f = csvFixture();
    const QString db = f.dir.filePath(QStringLiteral("tool.db"));
    PeerClock clock(state);
    for (auto _ : state) {
        // Without a table of that name, .import creates one and takes the column names from the
        // first line. A file left from the run before would get the rows appended, the header line
        // among them.
        QFile::remove(db);
        clock.start();
        // The separator has to be set before the import, which would otherwise not split the lines
        // at semicolons. The time includes starting the tool and opening its file.
        benchmark::DoNotOptimize(runTool({ db }, ".separator ;\n.import " + f.csv.toUtf8() + " materials\n"));
        clock.stop();
    }
    // The name is the link between the two sides: the dialog's benchmark passes the same text to
    // compareWith.
    clock.recordAs("sqlite3 .import");
}
// Benchmarks run in the order they are registered, so the peer stands before the benchmark that is
// compared with it. The fixed iteration count keeps the framework from repeating such long runs
// until it has enough samples.
BENCHMARK(BM_LibraryPeer_ToolCsvImport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Library_CsvImportDialog(benchmark::State& state)
{
    CsvFixture& f = csvFixture();
    PeerClock clock(state);
    std::chrono::steady_clock::duration parse {};
    std::chrono::steady_clock::duration write {};
    int run = 0;
    for (auto _ : state) {
        // Each run writes into a new library file (library0.db, then library1.db), so that no
        // import meets the items of the one before. Creating it happens before the clock starts.
        LibraryModule::LibraryDatabase db(f.dir.filePath(QStringLiteral("library%1.db").arg(run++)), 0);
        clock.start();
        LibraryModule::LibraryImportCsvDialog dialog(db, db.materials());
        // The chooser is replaced by one that answers the fixture's path at once; the browse click
        // below then needs nobody to pick a file.
        dialog.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return f.csv; });
        // The delimiter is chosen before the file is browsed, so that it already applies when the
        // file is read.
        dialog.delimiterCombo()->setCurrentIndex(1);
        // Building and setting up the dialog lies before this point. It counts in the clock's
        // total but in neither parse nor write, so the two counters add up to less than the whole.
        const auto read = std::chrono::steady_clock::now();
        (void)dialog.on_browseFileButton_clicked();
        const auto parsed = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            dialog.importItems(db.materials(), db, db.catalogsShown(LibraryModule::CatalogSelection::ActiveCatalogs))
                .ok());
        clock.stop();
        parse += parsed - read;
        write += std::chrono::steady_clock::now() - parsed;
    }
    clock.compareWith("sqlite3 .import");
    // Where the time goes: reading and checking the file, then writing the items.
    const double n = static_cast<double>(state.iterations());
    // The sums run over all iterations, so dividing by their number gives the mean for one import,
    // in milliseconds.
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parse).count() / n;
    state.counters["write_ms"] = std::chrono::duration<double, std::milli>(write).count() / n;
}
BENCHMARK(BM_Library_CsvImportDialog)->Unit(benchmark::kMillisecond)->Iterations(2);

// One source library for both import benchmarks. The database is closed when the constructor ends;
// the peer then attaches the file by its path and the import opens it again.
struct ImportFixture {
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("source.db"));

    ImportFixture()
    {
        (void)app();
        LibraryModule::LibraryDatabase db(source, 0);
        // Bare prepared inserts: the library's own insert is measured elsewhere.
        Tqn::SqlTransaction t(db.connection());
        // Prepared once and bound anew for each row, all inside one transaction; otherwise each of
        // the 100,000 inserts would be a commit of its own. The catalog is a constant in the
        // statement: every material is in the first one.
        QSqlQuery q = Tqn::prepareQuery(db.connection(), Tqn::Prepare::Fresh,
            QStringLiteral("INSERT INTO materials (id, _1, _101, _102, cat_1) VALUES (?, ?, ?, ?, 1)"));
        for (int i = 1; i <= kImportItems; ++i) {
            // An id starts as the library's guid followed by four zero bytes, and then gets its
            // item number. Numbers run from 1, so they are distinct within the library.
            Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(db.libraryGuid() + QByteArray(4, '\0'));
            id.item = i;
            q.bindValue(0, id.toByteArray());
            q.bindValue(1, QStringLiteral("Material %1").arg(i));
            q.bindValue(2, 10.0 + i % 97);
            q.bindValue(3, 100.0 + i % 89);
            q.exec();
        }
        (void)t.commit();
    }
};

ImportFixture& importFixture()
{
    static ImportFixture fixture;
    return fixture;
}

// The target is created before the clock starts. Attaching and detaching the source are part of
// the measured time, as no copy between two files can do without opening the second one.
void BM_LibraryPeer_AttachInsertSelect100k(benchmark::State& state)
{
    ImportFixture& f = importFixture();
    PeerClock clock(state);
    int run = 0;
    for (auto _ : state) {
        LibraryModule::LibraryDatabase target(f.dir.filePath(QStringLiteral("bare%1.db").arg(run++)), 0);
        clock.start();
        Tqn::SqlConnection& c = target.connection();
        Tqn::execBoundQuery(c, Tqn::Prepare::Fresh, QStringLiteral("ATTACH ? AS src"), f.source);
        // A single statement is a single transaction, so this side also commits once. It copies
        // the ids unchanged along with the three value columns the fixture fills; cat_1 is left to
        // its default.
        Tqn::execQuery(c, Tqn::Prepare::Fresh,
            QStringLiteral("INSERT INTO materials (id, _1, _101, _102) SELECT id, _1, _101, _102 FROM src.materials"));
        Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("DETACH src"));
        clock.stop();
    }
    clock.recordAs("INSERT ... SELECT over ATTACH");
}
BENCHMARK(BM_LibraryPeer_AttachInsertSelect100k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Library_Import100k(benchmark::State& state)
{
    ImportFixture& f = importFixture();
    PeerClock clock(state);
    int run = 0;
    for (auto _ : state) {
        // Opening both libraries and working out the plan are done before the clock starts, which
        // leaves importLibrary alone in the measured time.
        LibraryModule::LibraryDatabase source(f.source, 0, LibraryModule::FileOrigin::Outside);
        LibraryModule::LibraryDatabase target(f.dir.filePath(QStringLiteral("import%1.db").arg(run++)), 0);
        LibraryModule::ImportDialog dialog(source, target);
        const LibraryModule::ImportPlan plan = dialog.plan();
        clock.start();
        benchmark::DoNotOptimize(LibraryModule::importLibrary(source, target, plan, {}));
        clock.stop();
    }
    clock.compareWith("INSERT ... SELECT over ATTACH");
}
BENCHMARK(BM_Library_Import100k)->Unit(benchmark::kMillisecond)->Iterations(2);

// The sqlite3 tool itself creates the file from the script. Thickness rows are dealt out by 1 + i
// % 2000 for i from 1 to 8000, so each parent gets exactly four: profile 1 those of i = 2000,
// 4000, 6000 and 8000. The 8,000 profile rows, 8,000 material rows and 4,000 cutouts make the
// 20,000 items.
struct OlderFixture {
    QTemporaryDir dir;
    QString old = dir.filePath(QStringLiteral("old.ctpdb"));

    OlderFixture()
    {
        (void)app();
        // 2,000 profiles and 2,000 materials of four thickness rows each, 4,000 cutouts.
        const QByteArray sql
            = "CREATE TABLE Version (ID INTEGER PRIMARY KEY, Major INTEGER, Minor INTEGER);"
              "INSERT INTO Version VALUES (1, 1, 1);"
              "CREATE TABLE Profiles (ID INTEGER PRIMARY KEY, G TEXT, N TEXT, D TEXT, I BLOB, C INTEGER, W REAL);"
              "CREATE TABLE ProThickness (ProfID INTEGER, T REAL, A TEXT, P REAL, L REAL, Dr BLOB);"
              "CREATE INDEX pt ON ProThickness (ProfID);"
              "CREATE TABLE Cutouts (ID INTEGER PRIMARY KEY, G TEXT, N TEXT, S TEXT, A TEXT, P REAL, AP REAL, D TEXT,"
              " I BLOB, Dr BLOB);"
              "CREATE TABLE Materials (ID INTEGER PRIMARY KEY, G TEXT, N TEXT, S TEXT, D TEXT, I BLOB);"
              "CREATE TABLE MatThickness (MatID INTEGER, T REAL, A TEXT, P REAL, AP REAL);"
              "CREATE INDEX mt ON MatThickness (MatID);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
              " INSERT INTO Profiles SELECT i, 'G', 'Profile ' || i, 'D', NULL, 4278255360, 2 FROM n;"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000)"
              " INSERT INTO ProThickness SELECT 1 + i % 2000, 10 + i % 4, 'A', 5, 0.01, NULL FROM n;"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
              " INSERT INTO Cutouts SELECT i, 'G', 'Cutout ' || i, 'S', 'A', 80, 0.001, 'D', NULL, NULL FROM n;"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
              " INSERT INTO Materials SELECT i, 'G', 'Material ' || i, 'S', 'D', NULL FROM n;"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000)"
              " INSERT INTO MatThickness SELECT 1 + i % 2000, 20 + i % 4, 'A', 100, 0.0001 FROM n;";
        (void)runTool({ old }, sql);
    }
};

OlderFixture& olderFixture()
{
    static OlderFixture fixture;
    return fixture;
}

void BM_LibraryPeer_ToolReadsOlderTables(benchmark::State& state)
{
    OlderFixture& f = olderFixture();
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // The joins give one row for each thickness, so the tool prints 20,000 rows in all.
        // Turning them into text and passing them through the pipe to this process is part of the
        // time.
        benchmark::DoNotOptimize(runTool({ f.old },
            "SELECT * FROM Profiles JOIN ProThickness ON ProfID = Profiles.ID; SELECT * FROM Cutouts;"
            " SELECT * FROM Materials JOIN MatThickness ON MatID = Materials.ID;"));
        clock.stop();
    }
    clock.recordAs("sqlite3 reading the old tables");
}
BENCHMARK(BM_LibraryPeer_ToolReadsOlderTables)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Library_ConvertOlder20k(benchmark::State& state)
{
    OlderFixture& f = olderFixture();
    PeerClock clock(state);
    int run = 0;
    for (auto _ : state) {
        // Each conversion gets a target name of its own, so that none finds the result of an
        // earlier one.
        const QString target = f.dir.filePath(QStringLiteral("converted%1.tqnctlib").arg(run++));
        clock.start();
        // The callback answers each request with an id that is present but default-built, never
        // with an empty optional.
        benchmark::DoNotOptimize(LibraryModule::convertOlderLibrary(f.old, target,
            [](LibraryModule::LibraryDatabase&, int32_t) { return std::optional<Tqn::LibraryId>(Tqn::LibraryId()); }));
        clock.stop();
    }
    clock.compareWith("sqlite3 reading the old tables");
}
BENCHMARK(BM_Library_ConvertOlder20k)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

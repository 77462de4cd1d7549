// The library's hot paths on 100k materials, each beside the bare SQL it wraps, in one run:
// listing every id and looking every item up against one SELECT of the rows (goal: within
// 2x), 50k insertItem in one transaction against bare prepared INSERTs (3x), and the export
// against INSERT ... SELECT into an attached file (20x). Each bare peer runs first (its name
// holds "Library" too, so that a filter on it keeps the peers); the library's figures then
// carry their own time ("ms"), the peer's in this run ("bare_ms") and "x_bare", the one over
// the other, labelled with the peer they are measured against.
//
// The frame's page: a search and a sort of the 100k materials against the same id query run
// bare (goal: within 2x and under 150 ms), and a price change of all of them against the
// sqlite3 tool running the same UPDATE on a copy (2x).
//
// The editors have two more: filling the material chooser from the 100k materials against the
// bare SELECT of their names into a QStringListModel (goal: within 2x), and the thumbnail of a
// 24-megapixel JPEG against QImageReader's scaled decoding alone (1.2x).

#include <benchmark/benchmark.h>

#include "LibraryBenchSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/SelectMaterialWidget.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

using LibraryBench::app;
using LibraryBench::PeerClock;

constexpr int kMaterials = 100000;
constexpr int kInserts = 50000;

// The values of one test material by column name. Bare inserts and insertItem both take them from
// here, so both sides write equal rows and both pay for building them. Number 100 gives "Material
// 100", 13.0, 111.0, "Granite", "Brand 20" and 0.
Tqn::RecordValues material(int i)
{
    Tqn::RecordValues v;
    v.insert(QStringLiteral("_1"), QStringLiteral("Material %1").arg(i));
    v.insert(QStringLiteral("_101"), 10.0 + i % 97);
    v.insert(QStringLiteral("_102"), 100.0 + i % 89);
    v.insert(QStringLiteral("_1001"), QStringLiteral("Granite"));
    v.insert(QStringLiteral("_1003"), QStringLiteral("Brand %1").arg(i % 40));
    v.insert(QStringLiteral("_1008"), i % 2);
    return v;
}

// The bare INSERT of the same row, with every field column, as the table would write it.
struct BareInsert {
    QString sql;
    // In the order of the placeholders in sql: the value of columns[c] is bound at position c.
    std::vector<QString> columns;
};

// The id comes first and the catalog last, with the table's fields between them in their own
// order. runBareInserts relies on the id being at position 0.
BareInsert bareInsert(const LibraryModule::LibraryTable& table)
{
    BareInsert b;
    b.columns.push_back(QStringLiteral("id"));
    // The column name is taken from an optional without a check, so each field of the table must
    // have one.
    for (const Tqn::PropertyInfo& f : table.fields())
        b.columns.push_back(*LibraryModule::fieldColumnName(f.fieldId));
    b.columns.push_back(QStringLiteral("cat_1"));
    QStringList names(b.columns.begin(), b.columns.end());
    // One placeholder fewer is repeated with its comma and the last is added without: three
    // columns give "?, ?, ?". The list is never empty, since id and cat_1 are always in it.
    b.sql = QStringLiteral("INSERT INTO materials (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + QStringLiteral("?, ").repeated(names.size() - 1) + QStringLiteral("?)");
    return b;
}

// Writes count materials with item numbers from firstNumber on. The values always start at
// material(0), so with firstNumber 1 item 1 is "Material 0". A count of 0 writes nothing.
void runBareInserts(LibraryModule::LibraryDatabase& db, int count, int firstNumber)
{
    const BareInsert b = bareInsert(db.materials());
    // One transaction around all rows, so that the time goes into the inserts and not into a
    // commit for each of them.
    Tqn::SqlTransaction t(db.connection());
    QSqlQuery q = Tqn::prepareQuery(db.connection(), Tqn::Prepare::Fresh, b.sql);
    for (int i = 0; i < count; ++i) {
        const Tqn::RecordValues v = material(i);
        Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(db.libraryGuid() + QByteArray(4, '\0'));
        id.item = firstNumber + i;
        q.bindValue(0, id.toByteArray());
        // Starts at 1 because the id is already bound at 0. A column that material() does not name
        // is bound as an invalid QVariant, which is NULL; cat_1 is one of these, so materials
        // written here are in no catalog at first.
        for (size_t c = 1; c < b.columns.size(); ++c)
            q.bindValue(static_cast<int>(c), v.value(b.columns[c], QVariant()));
        q.exec();
    }
    (void)t.commit();
}

// A library in a temporary folder of its own. Members are destroyed in reverse order, so the
// database is closed before the folder with its file is deleted; keep dir declared first.
struct Library {
    QTemporaryDir dir;
    std::unique_ptr<LibraryModule::LibraryDatabase> db;

    explicit Library(int materials)
    {
        (void)app();
        db = std::make_unique<LibraryModule::LibraryDatabase>(dir.filePath(QStringLiteral("library.db")), 0);
        runBareInserts(*db, materials, 1);
    }
};

// Built on the first call, which each caller makes before its loop, and then shared by many
// benchmarks. They expect all rows as they were written, so a benchmark that changes items must
// work on a copy, as the price changes do.
Library& full()
{
    static Library library(kMaterials);
    return library;
}

void BM_LibraryPeer_BareSelectRows(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    // Builds a list of the id and each field column, so that the bare side reads whole rows and
    // not just the names.
    QString sql = QStringLiteral("SELECT id");
    for (const Tqn::PropertyInfo& f : db.materials().fields())
        sql += QStringLiteral(", ") + *LibraryModule::fieldColumnName(f.fieldId);
    sql += QStringLiteral(" FROM materials");
    // The id is not among the fields, hence one more.
    const int columns = static_cast<int>(db.materials().fields().size()) + 1;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        QSqlQuery q = Tqn::execQuery(db.connection(), Tqn::Prepare::Fresh, sql);
        size_t n = 0;
        while (q.next()) {
            // Each value is fetched, because stepping through the rows alone would leave out the
            // cost of turning them into QVariants.
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        benchmark::DoNotOptimize(n);
        clock.stop();
    }
    clock.recordAs("bare SELECT of the rows");
}
BENCHMARK(BM_LibraryPeer_BareSelectRows)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every look-up on its own, as a caller that looks up one item does: each statement takes
// SQLite's file lock and sees what other connections committed.
void BM_Library_IdsAndItemById(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        size_t named = 0;
        // Counting the items that have a name makes use of each look-up's result. The ids are
        // listed in full before the first look-up starts.
        for (const Tqn::LibraryId& id : db.materials().itemIds({}))
            named += db.itemById(id).name.empty() ? 0 : 1;
        benchmark::DoNotOptimize(named);
        clock.stop();
    }
    clock.compareWith("bare SELECT of the rows");
}
BENCHMARK(BM_Library_IdsAndItemById)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same look-ups inside a bare read transaction: one file lock, still one statement per item.
void BM_Library_IdsAndItemByIdInTransaction(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // Opening and committing the transaction both lie inside the clock, so its own cost counts
        // against what it saves.
        Tqn::SqlTransaction read(db.connection());
        size_t named = 0;
        for (const Tqn::LibraryId& id : db.materials().itemIds({}))
            named += db.itemById(id).name.empty() ? 0 : 1;
        benchmark::DoNotOptimize(named);
        (void)read.commit();
        clock.stop();
    }
    clock.compareWith("bare SELECT of the rows");
}
BENCHMARK(BM_Library_IdsAndItemByIdInTransaction)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same look-ups in a read session, as nesting and quotes make them: rows from one SELECT.
void BM_Library_IdsAndItemByIdInSession(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        {
            // The surrounding block ends the session before the clock stops, so whatever closing
            // it costs is measured too.
            LibraryModule::LibraryReadSession session(db);
            size_t named = 0;
            for (const Tqn::LibraryId& id : db.materials().itemIds({}))
                named += db.itemById(id).name.empty() ? 0 : 1;
            benchmark::DoNotOptimize(named);
        }
        clock.stop();
    }
    clock.compareWith("bare SELECT of the rows");
}
BENCHMARK(BM_Library_IdsAndItemByIdInSession)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LibraryPeer_BarePreparedInsert50k(benchmark::State& state)
{
    PeerClock clock(state);
    for (auto _ : state) {
        // Two timers are at work: the framework's, paused here, and the PeerClock, which is simply
        // not started yet. Both leave out creating the library.
        state.PauseTiming();
        // A new empty library for each iteration. The item numbers start at 1 every time, so a
        // library used again would be given the same ids twice.
        auto library = std::make_unique<Library>(0);
        state.ResumeTiming();
        clock.start();
        runBareInserts(*library->db, kInserts, 1);
        clock.stop();
        state.PauseTiming();
        // Closing the database and deleting its folder happen while the framework's timer is
        // paused and after the clock has stopped.
        library.reset();
        state.ResumeTiming();
    }
    clock.recordAs("bare prepared INSERTs");
}
BENCHMARK(BM_LibraryPeer_BarePreparedInsert50k)->Unit(benchmark::kMillisecond)->Iterations(2);

// The counterpart of the bare inserts: an empty library for each iteration, the same 50,000 rows
// and one commit, but each row goes through the table's insertItem.
void BM_Library_InsertItem50k(benchmark::State& state)
{
    PeerClock clock(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<Library>(0);
        state.ResumeTiming();
        clock.start();
        {
            // The transaction lives in a block of its own, so that it is committed and gone before
            // the clock stops and before the library it belongs to is destroyed.
            Tqn::SqlTransaction t(library->db->connection());
            for (int i = 0; i < kInserts; ++i)
                benchmark::DoNotOptimize(library->db->materials().insertItem(material(i)));
            (void)t.commit();
        }
        clock.stop();
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    clock.compareWith("bare prepared INSERTs");
}
BENCHMARK(BM_Library_InsertItem50k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LibraryPeer_BareAttachInsertSelect(benchmark::State& state)
{
    Library& library = full();
    Tqn::SqlConnection& c = library.db->connection();
    const QString target = library.dir.filePath(QStringLiteral("bare.db"));
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // The target of the previous iteration has to go first, or creating the table in it would
        // fail because it already exists. The export removes its target inside the clock as well,
        // so both sides carry this cost.
        QFile::remove(target);
        Tqn::execBoundQuery(c, Tqn::Prepare::Fresh, QStringLiteral("ATTACH ? AS bare"), target);
        // A condition that is never true copies the columns but no rows. A table made this way has
        // no primary key and no indexes, so the insert that follows has none to maintain.
        const QString create = QStringLiteral("CREATE TABLE bare.materials AS SELECT * FROM materials WHERE 0");
        Tqn::execQuery(c, Tqn::Prepare::Fresh, create);
        Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("INSERT INTO bare.materials SELECT * FROM materials"));
        // Frees the name "bare" and closes the file. The connection is shared and outlives the
        // loop, so the next ATTACH under this name would fail without it.
        Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("DETACH bare"));
        clock.stop();
    }
    clock.recordAs("bare INSERT ... SELECT");
}
BENCHMARK(BM_LibraryPeer_BareAttachInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Library_Export(benchmark::State& state)
{
    Library& library = full();
    const QString target = library.dir.filePath(QStringLiteral("export.tqnctlib"));
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        QFile::remove(target);
        // The source is the shared library, already open; only removing the old target and the
        // export itself are timed.
        benchmark::DoNotOptimize(LibraryModule::exportLibrary(*library.db, target, 0, true, {}));
        clock.stop();
    }
    clock.compareWith("bare INSERT ... SELECT");
}
BENCHMARK(BM_Library_Export)->Unit(benchmark::kMillisecond)->Iterations(2);

// The module's own library of 100k materials, every one in the first catalog, so that the
// chooser's catalog restriction admits them all.
Library& moduleLibrary()
{
    // The lambda runs once, on the first call, so the module is created a single time however many
    // benchmarks ask for it. It has a library of its own because it changes the rows, which full()
    // must not see.
    static Library* library = [] {
        auto* made = new Library(kMaterials);
        // The bare inserts leave cat_1 as NULL, so without this update no material would belong to
        // the catalog.
        Tqn::execQuery(made->db->connection(), Tqn::Prepare::Fresh, QStringLiteral("UPDATE materials SET cat_1 = 1"));
        // The module is pointed at the folder where the rows were just written, and has to exist
        // before instance() is used.
        LibraryModule::Module::create(made->dir.path());
        // Opening the library is not the chooser's work: it is opened once, before.
        (void)LibraryModule::Module::instance().database();
        return made;
    }();
    return *library;
}

void BM_LibraryPeer_BareNamesIntoStringListModel(benchmark::State& state)
{
    Library& library = moduleLibrary();
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        QSqlQuery q
            = Tqn::execQuery(library.db->connection(), Tqn::Prepare::Fresh, QStringLiteral("SELECT _1 FROM materials"));
        QStringList names;
        // The names are collected first and handed to the model as one list, so the model is
        // filled in a single step and not row by row.
        while (q.next())
            names << q.value(0).toString();
        QStringListModel model(names);
        benchmark::DoNotOptimize(model.rowCount());
        clock.stop();
    }
    clock.recordAs("bare SELECT of the names into a string list model");
}
BENCHMARK(BM_LibraryPeer_BareNamesIntoStringListModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Library_MaterialChooserFill(benchmark::State& state)
{
    (void)moduleLibrary();
    PeerClock clock(state);
    int rows = 0;
    for (auto _ : state) {
        clock.start();
        // A new chooser each time, since building it is what fills it. It is destroyed at the end
        // of the loop body, after the clock has stopped.
        LibraryModule::SelectMaterialWidget widget;
        // A chooser without a combo box gives -1, which then shows in the "rows" counter and
        // cannot be mistaken for an empty list.
        rows = widget.comboBox() ? widget.comboBox()->count() : -1;
        benchmark::DoNotOptimize(rows);
        clock.stop();
    }
    clock.compareWith("bare SELECT of the names into a string list model");
    // The count of the last iteration, printed beside the time so that a fast run over too few
    // rows can be noticed.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Library_MaterialChooserFill)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 6000 x 4000 photograph-like JPEG (gradients and shapes, so that it compresses as one).
const QString& largePicture()
{
    // Held through a pointer, so the folder is not removed by a destructor while the program still
    // runs its benchmarks. The picture is drawn and saved once, on the first call.
    static QTemporaryDir* dir = new QTemporaryDir;
    static const QString path = [] {
        (void)app();
        // The pixels of a new QImage are not initialized; the gradient below covers the whole
        // picture before anything else is drawn.
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 6000, 4000);
        gradient.setColorAt(0.0, QColor(90, 80, 70));
        gradient.setColorAt(1.0, QColor(220, 210, 200));
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 400; ++i) {
            // Colours, places and sizes follow from i alone, so each run draws the same picture.
            // For i = 10 the colour is (114, 98, 202) and the ellipse is 50 x 40 within the
            // rectangle at (2110, 1370).
            painter.setBrush(QColor((i * 37) % 256, (i * 61) % 256, (i * 97) % 256));
            painter.drawEllipse((i * 211) % 6000, (i * 137) % 4000, 40 + i % 300, 30 + i % 200);
        }
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString file = dir->filePath(QStringLiteral("slab.jpg"));
        image.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

constexpr QSize kThumbnailBox { 256, 256 };

void BM_LibraryPeer_ImageReaderScaledDecode(benchmark::State& state)
{
    const QString& path = largePicture();
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // A new reader for each iteration, so that each one opens the file and decodes it from the
        // start.
        QImageReader reader(path);
        // Must be set before read(), so that the format's decoder can scale while it decodes.
        // Fitting 6000 x 4000 into the 256 x 256 box with its proportions kept gives 256 x 170,
        // the height rounded down.
        reader.setScaledSize(QSize(6000, 4000).scaled(kThumbnailBox, Qt::KeepAspectRatio));
        benchmark::DoNotOptimize(reader.read());
        clock.stop();
    }
    clock.recordAs("QImageReader scaled decoding");
}
BENCHMARK(BM_LibraryPeer_ImageReaderScaledDecode)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Library_PictureThumbnail24Megapixels(benchmark::State& state)
{
    const QString& path = largePicture();
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // Gets the same file and the same box as the peer, but has to find the picture's size by
        // itself, where the peer has it written in.
        benchmark::DoNotOptimize(ExplorerModule::imagePreview(path, kThumbnailBox));
        clock.stop();
    }
    clock.compareWith("QImageReader scaled decoding");
}
BENCHMARK(BM_Library_PictureThumbnail24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(10);

// Two searches of the name, sorted by it, as the page runs them: the ids only.
const QString kPageSearch = QStringLiteral("SELECT id FROM materials WHERE (_1 LIKE ?) ORDER BY _1 ASC");
// Ends with a blank because the callers append the direction, "ASC" or "DESC".
const QString kPageSort = QStringLiteral("SELECT id FROM materials ORDER BY _1 ");

// Runs an id query and steps through all its rows, returning their number. The value is bound only
// when it is valid, since the sort statement has no placeholder and is called without one.
size_t bareIds(LibraryModule::LibraryDatabase& db, const QString& sql, const QVariant& value = {})
{
    QSqlQuery q = Tqn::prepareQuery(db.connection(), Tqn::Prepare::Fresh, sql);
    if (value.isValid())
        q.bindValue(0, value);
    q.exec();
    size_t n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        ++n;
    }
    return n;
}

void BM_LibraryPeer_BarePageSearch(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // Of the names "Material 0" to "Material 99999", 40,951 contain a 7: all but the 9 x 9 x 9
        // x 9 x 9 = 59,049 numbers written without that digit. The search for 8 finds as many, so
        // both return a large part of the table.
        benchmark::DoNotOptimize(bareIds(db, kPageSearch, QStringLiteral("%7%")));
        benchmark::DoNotOptimize(bareIds(db, kPageSearch, QStringLiteral("%8%")));
        clock.stop();
    }
    clock.recordAs("bare search of the page");
}
BENCHMARK(BM_LibraryPeer_BarePageSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Library_PageSearch(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    // The page is built once before the loop, so its first filling is not part of the search.
    LibraryModule::LibraryTabWidget page(db, db.materials());
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // The two texts differ from each other and from the empty field, because setting a line
        // edit to the text it already has reports no change.
        page.searchEdit()->setText(QStringLiteral("7"));
        page.searchEdit()->setText(QStringLiteral("8"));
        clock.stop();
        state.PauseTiming();
        // Puts the page back to all materials, so that each iteration starts from the same state;
        // neither timer counts it.
        page.searchEdit()->clear();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(page.model()->rowCount());
    clock.compareWith("bare search of the page");
}
BENCHMARK(BM_Library_PageSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibraryPeer_BarePageSort(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        benchmark::DoNotOptimize(bareIds(db, kPageSort + QStringLiteral("DESC")));
        benchmark::DoNotOptimize(bareIds(db, kPageSort + QStringLiteral("ASC")));
        clock.stop();
    }
    clock.recordAs("bare sort of the page");
}
BENCHMARK(BM_LibraryPeer_BarePageSort)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Library_PageSort(benchmark::State& state)
{
    LibraryModule::LibraryDatabase& db = *full().db;
    LibraryModule::LibraryTabWidget page(db, db.materials());
    int name = 0;
    // Sorting takes a column's position in the model, so the position of the name column "_1" is
    // looked up once before the clock starts.
    for (size_t c = 0; c < page.model()->columns().size(); ++c) {
        if (page.model()->columns()[c].columnName == QStringLiteral("_1"))
            name = static_cast<int>(c);
    }
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // Descending and then ascending, as in the peer. Alternating them means that a call does
        // not ask for the order the previous one has just made.
        page.tableView()->sortByColumn(name, Qt::DescendingOrder);
        page.tableView()->sortByColumn(name, Qt::AscendingOrder);
        clock.stop();
    }
    clock.compareWith("bare sort of the page");
}
BENCHMARK(BM_Library_PageSort)->Unit(benchmark::kMillisecond)->Iterations(5);

// A copy of the 100k materials for the price changes, one file for each side.
QString priceCopy(const QString& name)
{
    const QString path = full().dir.filePath(name);
    // QFile::copy does not overwrite: with a file of that name in place it would fail and leave
    // the old one.
    QFile::remove(path);
    QFile::copy(full().dir.filePath(QStringLiteral("library.db")), path);
    return path;
}

void BM_LibraryPeer_Sqlite3PriceUpdate(benchmark::State& state)
{
    const QString path = priceCopy(QStringLiteral("cli.db"));
    const double precision = LibraryModule::pricePrecision(Tqn::PropertyType::Price, 0);
    // Takes the library's own update statement, so both sides run the same SQL, and writes numbers
    // where it has placeholders, because the tool gets plain text and binds nothing. The
    // replacements look for exact pieces of the statement: if its wording changes, a placeholder
    // stays behind, and SQLite treats an unbound one as NULL. 17 significant digits keep a double
    // exact.
    const QString sql
        = LibraryModule::priceUpdateStatement(QStringLiteral("materials"), QStringLiteral("_101"), QString())
              .replace(QStringLiteral("CAST(? *"), QStringLiteral("CAST(%1 *").arg(1.1 * precision, 0, 'g', 17))
              .replace(QStringLiteral("/ ?"), QStringLiteral("/ %1").arg(precision, 0, 'g', 17))
              .replace(QStringLiteral("<> ?"), QStringLiteral("<> -1e300"));
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        // The time includes starting the tool and opening the file. A tool that cannot be started
        // gives a non-zero result as well and is reported as an error, not as a fast run. The copy
        // is not renewed, so each iteration raises the prices the previous one left.
        if (QProcess::execute(QStringLiteral("sqlite3"), { path, sql }) != 0)
            state.SkipWithError("sqlite3 failed");
        clock.stop();
    }
    clock.recordAs("sqlite3 price update");
}
BENCHMARK(BM_LibraryPeer_Sqlite3PriceUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Library_ChangePrices(benchmark::State& state)
{
    (void)app();
    // A file separate from the peer's, so both sides start from the same original prices. Copying
    // and opening it come before the clock.
    LibraryModule::LibraryDatabase db(priceCopy(QStringLiteral("frame.db")), 0);
    // Field 101 is the column "_101" of the materials, the one the peer updates, and the factor
    // 1.1 is the same too.
    const std::vector<LibraryModule::PriceField> fields { { LibraryModule::ItemTable::Materials, 101,
        Tqn::PropertyType::Price, QString() } };
    PeerClock clock(state);
    for (auto _ : state) {
        // Each iteration starts with a state of its own set to Running, so nothing an earlier
        // change left in it carries over.
        std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
        clock.start();
        // Any result other than Finished marks the benchmark as failed, so a change that stopped
        // early is not reported as a time.
        if (LibraryModule::changePrices(db, fields, 1.1, 0, 0, status) != LibraryModule::RunResult::Finished)
            state.SkipWithError("the change failed");
        clock.stop();
    }
    clock.compareWith("sqlite3 price update");
}
BENCHMARK(BM_Library_ChangePrices)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The pattern library beside its peers, in the same run: copying 10,000 patterns between two
// files against SQLite's own INSERT ... SELECT over an attached database (goal: at most 2x),
// and listing 10,000 thumbnails through the list model against one bare SELECT of the same
// blobs with PNG decoding (goal: at most 2x).

#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/patterns/PatternListModel.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPatternCount = 10000;

// Rendering and decoding a QPixmap need a running GUI application. The offscreen platform is only
// a default, so a platform set in the environment still wins.
QApplication& application()
{
    // QApplication keeps references to argc and argv for its whole life, so they must be static
    // and not locals of the first call.
    static int argc = 1;
    static char name[] = "bench_drawpatterns";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: from an exit handler its destructor would run after Qt's own statics
    // are gone, and crash.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Side lengths cycle through 10 to 16 and even numbers repeat, so the combinations recur after 14.
// For example, i = 0 and i = 7 both give a square of side 10, but only i = 0 gets the offset (15,
// 15).
DrawingModule::PatternShape benchShape(int i)
{
    const double side = 10.0 + (i % 7);
    const std::vector<Tqn::Point2D> square { { 0.0, 0.0 }, { side, 0.0 }, { side, side }, { 0.0, side } };
    std::vector<Tqn::CompositeCurve2D> chains { Tqn::CompositeCurve2D::polyline(square, true) };
    chains.push_back(
        Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::arc({ side + 2.0, 0.0 }, { side + 1.0, 0.0 }, 3.0)));
    DrawingModule::PatternShape shape = DrawingModule::PatternShape::fromChains(std::move(chains));
    shape.repeatOffset = (i % 2 == 0) ? Tqn::Point2D { side * 1.5, side * 1.5 } : Tqn::Point2D {};
    return shape;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases the message it comes from.
        const std::string text = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// A library of 10,000 patterns (seven distinct shapes, each with its real thumbnail), made
// once per process.
struct Library {
    QTemporaryDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in order of
    // declaration.
    QString source = dir.filePath(QStringLiteral("source.db"));

    Library()
    {
        // Comes first because the thumbnails below are drawn in pixmaps.
        application();
        const auto db = DrawingModule::PatternDatabase::open(source);
        std::vector<QByteArray> shapes;
        std::vector<QByteArray> thumbnails;
        // Fourteen covers the seven sides with and without repeats. Encoding and drawing them once
        // keeps the filling loop down to inserts.
        for (int i = 0; i < 14; ++i) {
            shapes.push_back(DrawingModule::encodePatternShape(benchShape(i)));
            thumbnails.push_back(DrawingModule::patternThumbnailPng(benchShape(i)));
        }
        // One transaction spans all the rows; otherwise SQLite would commit after each insert,
        // which is far slower.
        Tqn::SqlTransaction transaction(db->connection());
        QSqlQuery insert = Tqn::prepareQuery(db->connection(), Tqn::Prepare::Fresh,
            QStringLiteral("INSERT INTO patterns(shape, thumbnail, _1, _51) VALUES(?, ?, ?, ?)"));
        for (int i = 0; i < kPatternCount; ++i) {
            insert.bindValue(0, shapes[static_cast<size_t>(i % 14)]);
            insert.bindValue(1, thumbnails[static_cast<size_t>(i % 14)]);
            insert.bindValue(2, QStringLiteral("Pattern %1").arg(i));
            // Agrees with the shape bound above: 14 is even, so i % 14 keeps the parity of i. Row
            // 15 takes shape 1, which does not repeat, and stores 0.
            insert.bindValue(3, i % 2 == 0 ? 1 : 0);
            if (!insert.exec())
                throw std::runtime_error("cannot fill the benchmark library");
        }
        // Ends the query's use of the statement before the transaction is committed.
        insert.finish();
        if (!transaction.commit())
            throw std::runtime_error("cannot commit the benchmark library");
    }

    // A fresh, empty library file of ours.
    QString freshTarget(int n)
    {
        const QString path = dir.filePath(QStringLiteral("target%1.db").arg(n));
        // Benchmark functions can be called several times with their counter starting at 0 again,
        // so a file of the same name may be left from an earlier call.
        QFile::remove(path);
        // Opened only for its effect on the file: the peer benchmark inserts into the patterns
        // table through plain SQLite and needs it to exist. The returned database is dropped at
        // once.
        DrawingModule::PatternDatabase::open(path);
        return path;
    }
};

// Built by the first benchmark that asks, outside its timed loop, and shared by the others. They
// only read the source file, so their order does not matter.
Library& library()
{
    static Library instance;
    return instance;
}

void BM_CopyPatterns(benchmark::State& state)
{
    Library& lib = library();
    const auto source = DrawingModule::PatternDatabase::open(lib.source);
    int n = 0;
    for (auto _ : state) {
        // Creating and opening the empty target is kept out of the measured time.
        state.PauseTiming();
        const auto target = DrawingModule::PatternDatabase::open(lib.freshTarget(n++));
        state.ResumeTiming();
        const DrawingModule::PatternStatus status
            = DrawingModule::PatternDatabase::copyPatterns(*target, *source, {}, false);
        if (!status.ok())
            state.SkipWithError(status.error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kPatternCount);
}
BENCHMARK(BM_CopyPatterns)->Unit(benchmark::kMillisecond);

void BM_SqliteInsertSelectPeer(benchmark::State& state)
{
    Library& lib = library();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Counting from 1000 keeps these names apart from the low numbers of BM_CopyPatterns: the
        // first file is target1000.db.
        const std::string target = lib.freshTarget(1000 + n++).toStdString();
        sqlite3* db = nullptr;
        if (sqlite3_open(target.c_str(), &db) != SQLITE_OK)
            state.SkipWithError("cannot open the target");
        const std::string attach = "ATTACH DATABASE '" + lib.source.toStdString() + "' AS src";
        state.ResumeTiming();
        // Attaching and detaching stay outside BEGIN and COMMIT, because SQLite does not detach a
        // database in the middle of a transaction. Both count towards the time.
        exec(db, attach.c_str());
        exec(db, "BEGIN");
        // The id is left out, so the target assigns its own.
        exec(db, "INSERT INTO patterns(shape, thumbnail, _1, _51) SELECT shape, thumbnail, _1, _51 FROM src.patterns");
        exec(db, "COMMIT");
        exec(db, "DETACH DATABASE src");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPatternCount);
}
BENCHMARK(BM_SqliteInsertSelectPeer)->Unit(benchmark::kMillisecond);

void BM_ListThumbnails(benchmark::State& state)
{
    Library& lib = library();
    const auto db = DrawingModule::PatternDatabase::open(lib.source);
    for (auto _ : state) {
        // A new model for each iteration puts the query and the sorting into the measured time, as
        // the peer prepares its statement anew.
        DrawingModule::PatternListModel model(*db, DrawingModule::patternListColumns(*db));
        int64_t pixels = 0;
        // Asks for the decoration of each row, which fetches and decodes its thumbnail. Summing
        // the widths gives the results a use, so the work cannot be optimised away.
        for (int row = 0; row < model.rowCount(); ++row)
            pixels += model.data(model.index(row, 0), Qt::DecorationRole).value<QPixmap>().width();
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kPatternCount);
}
BENCHMARK(BM_ListThumbnails)->Unit(benchmark::kMillisecond);

void BM_SelectAndDecodePngPeer(benchmark::State& state)
{
    Library& lib = library();
    sqlite3* db = nullptr;
    const std::string path = lib.source.toStdString();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        state.SkipWithError("cannot open the library");
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        // Sorted by name because the list model sorts by that column too; otherwise the two would
        // not do the same work.
        sqlite3_prepare_v2(db, "SELECT thumbnail FROM patterns ORDER BY _1", -1, &select, nullptr);
        int64_t pixels = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite owns the blob and keeps it only until the next step or finalize, so it is
            // decoded within this pass of the loop.
            const auto* data = static_cast<const uchar*>(sqlite3_column_blob(select, 0));
            QPixmap pixmap;
            pixmap.loadFromData(data, static_cast<uint>(sqlite3_column_bytes(select, 0)), "PNG");
            pixels += pixmap.width();
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(pixels);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kPatternCount);
}
BENCHMARK(BM_SelectAndDecodePngPeer)->Unit(benchmark::kMillisecond);

} // namespace

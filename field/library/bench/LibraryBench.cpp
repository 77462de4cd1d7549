// Looking up every item of a 10,000-profile library by id through Library::itemRecord (the
// whole profile built: name, cross-section, colour, style, typed properties), beside the bare
// SQLite peer: the same SELECT by id, prepared once, each row's columns read and dropped.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>

#include <memory>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "library/Library.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace {

constexpr int kItems = 10000;

// The ids differ in their item number alone. Rows are written and looked up with ids from this one
// function, so each lookup finds its row.
Tqn::LibraryId itemId(int n)
{
    Tqn::LibraryId id;
    id.library.fill(0x5A);
    id.item = n;
    return id;
}

// The library file that the benchmarks share, built in a temporary folder that goes away with this
// object. The constructor works in a fixed order: versions, then fields, then rows, because the
// rows need the column names of the custom fields.
struct Data {
    QTemporaryDir dir;
    QString path;
    std::vector<Tqn::LibraryId> ids;
    QStringList customColumns;

    Data()
    {
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps references to argc and argv for its whole life, so they are
            // static like the application itself.
            static int argc = 1;
            static char name[] = "bench_fieldlibrary";
            static char* argv[] = { name, nullptr };
            static QCoreApplication app(argc, argv);
        }
        path = dir.filePath(QStringLiteral("Bench.tqnctlib"));
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(path);
        // Version and minimum are both 2, the format Library reads; a stored minimum above 2 would
        // make it refuse the file.
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        Tqn::PropertyTable profiles(*c, QStringLiteral("profiles"), QStringLiteral("profileFields"));
        namespace PT = Tqn::PropertyType;
        profiles.setFields({ Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data },
            Tqn::PropertyInfo { "", 101, PT::Price }, Tqn::PropertyInfo { "", 102, PT::PricePerLength },
            Tqn::PropertyInfo { "", 103, PT::Color }, Tqn::PropertyInfo { "", 104, PT::Data },
            Tqn::PropertyInfo { "Supplier", 1000, PT::Text }, Tqn::PropertyInfo { "Code", 1000, PT::Integer } });
        // Custom fields get their ids from the table.
        QString supplier;
        QString code;
        // Both custom fields are declared with 1000, so they are told apart by name, and the
        // column name is derived from the id each one received.
        for (const Tqn::PropertyInfo& f : profiles.fields()) {
            if (f.name == "Supplier")
                supplier = Tqn::PropertyTable::columnNameOfId(f.fieldId);
            if (f.name == "Code")
                code = Tqn::PropertyTable::columnNameOfId(f.fieldId);
        }
        customColumns = { supplier, code };
        // One transaction spans all the inserts; otherwise SQLite would commit each of the 10,000
        // rows by itself, which makes building the file far slower.
        Tqn::SqlTransaction t(*c);
        for (int i = 0; i < kItems; ++i) {
            ids.push_back(itemId(i));
            // Every profile a cross-section of its own.
            Tqn::Sketch outline;
            // Widths run from 20.0 for item 0 to 119.99 for item 9999. Library keys its curves by
            // their stored bytes, so equal outlines would share one entry and hide the cost of
            // reading them.
            const double w = 20.0 + 0.01 * i;
            const std::vector<Tqn::Point2D> corners { { 0, 0 }, { w, 0 }, { w, 30 }, { 0, 30 } };
            outline.addContour("cross-section", Tqn::CompositeCurve2D::polyline(corners, false));
            const QByteArray shape = Tqn::writeCurves(outline);
            // Field 104, the line style, gets no value in these rows.
            Tqn::RecordValues v;
            v.insert(QStringLiteral("id"), itemId(i).toByteArray());
            v.insert(QStringLiteral("_1"), QStringLiteral("Profile %1").arg(i));
            v.insert(QStringLiteral("_52"), shape);
            v.insert(QStringLiteral("_101"), 10.0 + i);
            v.insert(QStringLiteral("_102"), 2.5 * i);
            v.insert(QStringLiteral("_103"), Tqn::variantToSqlValue(QColor(Qt::red), PT::Color));
            v.insert(supplier, QStringLiteral("Stone & Co"));
            v.insert(code, i);
            profiles.insertRecord(v);
        }
        (void)t.commit();
    }
};

// Built on the first call and kept until the program ends. Each benchmark calls this before its
// timed loop, so building the file is not measured.
Data& data()
{
    static Data d;
    return d;
}

// One library stays open over all rounds, so later rounds can find cross-sections that an earlier
// one has already read. The time reported is for a whole round: 50 ms would mean 5 microseconds
// per item.
void BM_Library_ItemRecord10k(benchmark::State& state)
{
    Data& d = data();
    Tqn::Library library(d.path, QString(), Tqn::FilterClause());
    QColor colour;
    Tqn::ProfileStyle style;
    for (auto _ : state) {
        size_t found = 0;
        for (const Tqn::LibraryId& id : d.ids) {
            const Tqn::Profile p = library.itemRecord(id, &colour, &style);
            // Summing the property counts gives the loop a result that depends on each profile
            // built, so the compiler cannot drop the work.
            found += p.properties.size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_Library_ItemRecord10k)->Unit(benchmark::kMillisecond);

// The same on a library opened for each round: every cross-section read from its bytes.
void BM_Library_ItemRecord10kFirstRead(benchmark::State& state)
{
    Data& d = data();
    QColor colour;
    Tqn::ProfileStyle style;
    for (auto _ : state) {
        // Opening the library is left out of the time, so the round measures lookups that start
        // without any curves read.
        state.PauseTiming();
        auto library = std::make_unique<Tqn::Library>(d.path, QString(), Tqn::FilterClause());
        state.ResumeTiming();
        size_t found = 0;
        for (const Tqn::LibraryId& id : d.ids) {
            const Tqn::Profile p = library->itemRecord(id, &colour, &style);
            found += p.properties.size();
        }
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        // Destroyed while the clock stands, so that freeing the curves is not counted, and before
        // the next round opens its own library.
        library.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_Library_ItemRecord10kFirstRead)->Unit(benchmark::kMillisecond);

// The peer: the same columns of the same rows through SQLite alone.
void BM_Bare_SelectById10k(benchmark::State& state)
{
    Data& d = data();
    sqlite3* db = nullptr;
    sqlite3_open_v2(d.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // Six standard columns and the two custom ones make eight, the count the column loop below
    // runs to.
    const QByteArray sql = (QStringLiteral("SELECT _1, _52, _101, _102, _103, _104, ")
        + d.customColumns.join(QLatin1Char(',')) + QStringLiteral(" FROM profiles WHERE id = ?"))
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is taken before the close. A failed prepare
        // leaves the statement null, with nothing to finalize.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Tqn::LibraryId& id : d.ids) {
            const QByteArray key = id.toByteArray();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the key, as the binding
            // outlasts the key, which is gone after this pass.
            sqlite3_bind_blob(s, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < 8; ++c) {
                    // Each value is read in the type it is stored in, so SQLite converts nothing,
                    // and goes into the sum so that the read is not optimised away.
                    switch (sqlite3_column_type(s, c)) {
                    case SQLITE_TEXT:
                        sum += sqlite3_column_bytes(s, c) + (sqlite3_column_text(s, c) != nullptr);
                        break;
                    case SQLITE_BLOB:
                        sum += sqlite3_column_bytes(s, c) + (sqlite3_column_blob(s, c) != nullptr);
                        break;
                    case SQLITE_FLOAT:
                        sum += static_cast<int64_t>(sqlite3_column_double(s, c));
                        break;
                    // Takes integers and also NULL, which reads as 0.
                    default:
                        sum += sqlite3_column_int64(s, c);
                        break;
                    }
                }
            }
            // A statement that has been stepped must be reset before a new key can be bound to it.
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(sum);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.counters["items"] = kItems;
}
BENCHMARK(BM_Bare_SelectById10k)->Unit(benchmark::kMillisecond);

} // namespace

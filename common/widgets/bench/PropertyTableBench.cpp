// The list paths of a 100k-record property table of 30 fields, each beside the same
// statements run through a bare QSqlQuery: selecting the ids and painting one screen,
// sorting on an unindexed REAL column, loading the choices of 20 filter items, dropping a
// column.

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterItemContentsWidget.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

constexpr int kRecords = 100000;
constexpr int kFields = 30;
constexpr int kScreenRows = 40;
constexpr int kFilterItems = 20;
// Counted from 0, while field ids and column names count from 1: index 2 is field 3, column _3.
constexpr int kSortField = 2; // decimal, no index

// The pattern repeats after ten fields. Type 3, the one filled with text, sits at indexes 0 and 8
// of each ten, so the first 20 fields hold 4 text columns and 16 numeric ones.
int fieldType(int i)
{
    static const int types[] = { 3, 1, 2, 11, 0, 8, 5, 12, 3, 13 };
    return types[i % 10];
}

// The table is built on the connection and declared after it, so it is destroyed first.
struct Data {
    QTemporaryDir dir;
    std::unique_ptr<Tqn::SqlConnection> connection;
    std::unique_ptr<Tqn::PropertyTable> table;

    Data()
    {
        connection = Tqn::openSqliteDatabase(dir.filePath(QStringLiteral("bench.db")));
        table = std::make_unique<Tqn::PropertyTable>(*connection, QStringLiteral("items"), QStringLiteral("fields"));
        std::vector<Tqn::PropertyInfo> fields;
        for (int i = 0; i < kFields; ++i) {
            Tqn::PropertyInfo f;
            f.fieldId = i + 1;
            f.type = fieldType(i);
            fields.push_back(f);
        }
        table->setFields(fields);
        // One transaction spans all inserts; SQLite would otherwise commit each of the 100000 on
        // its own.
        Tqn::SqlTransaction t(*connection);
        uint32_t seed = 12345;
        // The product wraps at 32 bits, and the fixed seed gives the same records in every run.
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int r = 0; r < kRecords; ++r) {
            Tqn::RecordValues v { { QStringLiteral("id"), QVariant(QByteArray::number(r)) } };
            for (int i = 0; i < kFields; ++i) {
                // The low bits of such a generator repeat quickly, the lowest one simply
                // alternating. With 30 draws a record, a field filled by x % 2 would then get the
                // same value in every record, so the low eight bits are dropped.
                const uint32_t x = next() >> 8;
                QVariant value;
                // Text fields draw from 500 names, so a list of distinct values stays short beside
                // the 100000 records. Decimals run from 0 to 9999.99.
                switch (fieldType(i)) {
                case 3:
                    value = QStringLiteral("name %1").arg(x % 500);
                    break;
                case 0:
                    value = qlonglong(x % 2);
                    break;
                case 1:
                case 5:
                    value = qlonglong(x % 100000);
                    break;
                default:
                    value = (x % 1000000) * 0.01;
                }
                v.insert(Tqn::PropertyTable::columnNameOfId(i + 1), value);
            }
            table->insertRecord(v);
        }
        (void)t.commit();
    }
};

// The application has to exist before the database is opened, because Qt loads its SQL drivers
// through it. The first call also fills the table, which takes long, so it belongs outside timed
// code.
Data& data()
{
    (void)WidgetsBench::application();
    static Data d;
    return d;
}

std::vector<Tqn::PropertyTableModel::Column> columns()
{
    std::vector<Tqn::PropertyTableModel::Column> c;
    for (const auto& f : data().table->fields())
        c.emplace_back(f);
    return c;
}

void BM_Model_SelectAndScreen(benchmark::State& state)
{
    Tqn::PropertyTableModel model(*data().connection, QStringLiteral("items"), columns());
    for (auto _ : state) {
        model.select();
        // One screen is 40 rows of 30 fields, 1200 cells.
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < kFields; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
    }
}
BENCHMARK(BM_Model_SelectAndScreen)->Unit(benchmark::kMillisecond);

// Prepares one statement for each column ahead of the loop, so a pass pays only for binding and
// running them, 1200 times, after reading all ids.
void BM_Bare_SelectAndScreen(benchmark::State& state)
{
    QSqlDatabase& db = data().connection->database();
    std::vector<QSqlQuery> cells;
    for (int c = 0; c < kFields; ++c) {
        QSqlQuery q(db);
        // Forward-only keeps Qt from storing the rows already passed.
        q.setForwardOnly(true);
        // Spells out the names that columnNameOfId gave at the insert, so the two must stay in
        // step.
        q.prepare(QStringLiteral("SELECT _%1 FROM items WHERE id = ?").arg(c + 1));
        cells.push_back(std::move(q));
    }
    QSqlQuery ids(db);
    ids.setForwardOnly(true);
    ids.prepare(QStringLiteral("SELECT id FROM items"));
    for (auto _ : state) {
        std::vector<QVariant> list;
        ids.exec();
        while (ids.next())
            list.push_back(ids.value(0));
        for (int r = 0; r < kScreenRows; ++r) {
            for (QSqlQuery& q : cells) {
                // Bound as it was read, so the value keeps its type; SQLite does not take a blob
                // and a text of the same bytes as equal.
                q.bindValue(0, list[static_cast<size_t>(r)]);
                q.exec();
                if (q.next())
                    benchmark::DoNotOptimize(q.value(0));
                // Ends the read after its one row but keeps the statement prepared for the next
                // id.
                q.finish();
            }
        }
    }
}
BENCHMARK(BM_Bare_SelectAndScreen)->Unit(benchmark::kMillisecond);

void BM_Model_SortReal(benchmark::State& state)
{
    Tqn::PropertyTableModel model(*data().connection, QStringLiteral("items"), columns());
    bool ascending = true;
    for (auto _ : state) {
        // The direction flips after each pass, so no pass asks for the order the one before has
        // just made. The bare variant does the same.
        model.sort(kSortField, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_Model_SortReal)->Unit(benchmark::kMillisecond);

void BM_Bare_SortReal(benchmark::State& state)
{
    QSqlDatabase& db = data().connection->database();
    bool ascending = true;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Column names and directions cannot be bound as values, so they are put into the text:
        // the first pass ends in ORDER BY _3 ASC.
        q.exec(
            QStringLiteral("SELECT id FROM items ORDER BY _%1 %2").arg(kSortField + 1).arg(ascending ? "ASC" : "DESC"));
        std::vector<QVariant> list;
        while (q.next())
            list.push_back(q.value(0));
        benchmark::DoNotOptimize(list.data());
        ascending = !ascending;
    }
}
BENCHMARK(BM_Bare_SortReal)->Unit(benchmark::kMillisecond);

void BM_Filter_LoadValues20(benchmark::State& state)
{
    Tqn::FilterGroupBox box;
    // Uses the same columns and types as the bare variant below, so both load the choices of 4
    // text fields and 16 numeric ones.
    for (int i = 0; i < kFilterItems; ++i)
        box.addFilterItemForType(Tqn::PropertyTable::columnNameOfId(i + 1), QString::number(i), fieldType(i));
    for (auto _ : state)
        box.loadValues(*data().connection, QStringLiteral("items"));
}
BENCHMARK(BM_Filter_LoadValues20)->Unit(benchmark::kMillisecond);

void BM_Bare_LoadValues20(benchmark::State& state)
{
    QSqlDatabase& db = data().connection->database();
    for (auto _ : state) {
        for (int i = 0; i < kFilterItems; ++i) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            const QString c = Tqn::PropertyTable::columnNameOfId(i + 1);
            // Text needs the list of its distinct values, while for a number the two ends of its
            // range are enough.
            if (fieldType(i) == 3) {
                q.exec(QStringLiteral("SELECT DISTINCT %1 FROM items").arg(c));
                QStringList texts;
                while (q.next())
                    texts << q.value(0).toString();
                // Sorting happens in memory and is part of the measured time. It compares as text,
                // so "name 10" comes before "name 2".
                texts.sort(Qt::CaseInsensitive);
                benchmark::DoNotOptimize(texts.size());
            }
            else {
                // One scan yields both ends. The smallest value stored is 0, so the bound of
                // -1e300 shuts out no record.
                q.prepare(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM items WHERE %1 > ?").arg(c));
                q.bindValue(0, -1e300);
                q.exec();
                if (q.next())
                    benchmark::DoNotOptimize(q.value(1));
            }
        }
    }
}
BENCHMARK(BM_Bare_LoadValues20)->Unit(benchmark::kMillisecond);

// Adding a column changes only the schema in SQLite, while dropping one rewrites the rows, so the
// drop is the costly half.
void addScratchColumn()
{
    QSqlQuery q(data().connection->database());
    q.exec(QStringLiteral("ALTER TABLE items ADD scratch REAL"));
}

void BM_Table_DropColumn(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass needs a column to drop, and adding it is not timed. The table ends a pass with
        // the columns it began with, so the other benchmarks find it unchanged.
        state.PauseTiming();
        addScratchColumn();
        state.ResumeTiming();
        if (!data().table->removeColumns({ QStringLiteral("scratch") }))
            state.SkipWithError("drop failed");
    }
}
BENCHMARK(BM_Table_DropColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Bare_DropColumn(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        addScratchColumn();
        state.ResumeTiming();
        // Made anew in each pass, so preparing the statement is measured along with running it.
        QSqlQuery q(data().connection->database());
        if (!q.exec(QStringLiteral("ALTER TABLE items DROP COLUMN scratch")))
            state.SkipWithError("drop failed");
    }
}
BENCHMARK(BM_Bare_DropColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

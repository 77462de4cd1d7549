// A filter change of the slab list at 10,000 cached slabs, beside its bare peer in the same
// run: both models re-select their rows and the totals are summed, against the same SQL
// statements run directly (goal: under 100 ms and within 2x).

#include <benchmark/benchmark.h>

#include "base/text/ValueFormatter.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/slabs/SlabImageModel.h"
#include "workshop/slabs/SlabListFilter.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <chrono>

namespace {

using namespace SlabInventoryModule;

constexpr int kSlabs = 10000;

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "bench_slabs";
    static char* argv[] = { name, nullptr };
    // Never destroyed: Qt SQL's globals may be gone at exit.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

Tqn::Property property(int32_t id, int32_t type, double value)
{
    Tqn::Property p;
    p.fieldId = id;
    p.type = type;
    p.value = Tqn::Value::fromDecimal(value);
    return p;
}

// A cache of 10,000 slabs with areas and prices, in memory.
SlabDatabase& database()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    static SlabDatabase* made = [] {
        // Only the cache is filled: the rows are inserted directly, and the folder is just an
        // empty temporary directory.
        auto* db = new SlabDatabase(QStringLiteral(":memory:"), QDir(dir->path()));
        db->cache().setFields(defaultSlabFields());
        // One transaction for all the inserts spares a commit per row. The filling happens on the
        // first call, which both benchmarks make before their clocks start.
        Tqn::execQuery(db->cache().connection(), Tqn::Prepare::Fresh, QStringLiteral("BEGIN"));
        for (int i = 0; i < kSlabs; ++i) {
            Tqn::Slab slab;
            slab.id = slabId({ 7 }, i + 1);
            // Every third slab is a Granite, from "Granite 0" to "Granite 9999", which makes 3334
            // of them.
            slab.name = (i % 3 == 0 ? "Granite " : "Marble ") + std::to_string(i);
            // Every fifth slab has a slab price of 0 and every seventh an area price of 0, so
            // conditions asking for a positive price have rows to leave out.
            slab.properties = { property(Tqn::SlabField::kArea, Tqn::PropertyType::LargeArea, 3'000'000 + i),
                property(Tqn::SlabField::kSlabPrice, Tqn::PropertyType::Price, i % 5 == 0 ? 0 : 400 + i),
                property(Tqn::SlabField::kAreaPrice, Tqn::PropertyType::PricePerArea, 0.0001 * (i % 7)) };
            // The counts vary with the index: slab 7 gets 3, 1 and 2, slab 0 gets none at all.
            db->cache().insertSlab(i, slab, SlabStatusCounts { i % 4, i % 3 == 1 ? 1 : 0, i % 5 == 2 ? 2 : 0 }, 0, {});
        }
        Tqn::execQuery(db->cache().connection(), Tqn::Prepare::Fresh, QStringLiteral("COMMIT"));
        return db;
    }();
    return *made;
}

// The name searches the benchmarks alternate between, so that every step changes the filter.
Tqn::FilterClause phrase(int step)
{
    // Even steps search for a 9, odd steps for Granite. The two match similar numbers of names,
    // 3439 and 3334, so the steps cost about the same.
    return { QStringLiteral("(_1 LIKE ?)"),
        { QVariant(step % 2 ? QStringLiteral("%Granite%") : QStringLiteral("%9%")) } };
}

// Mean time of the bare statements, left here for the filter benchmark. Benchmarks run in the
// order they are registered, so the bare one has to stay first; 0 means it has not run.
double& bareSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a filter change asks of SQLite: the rows of both models, then the twelve sums.
void BM_Bare_FilterStatements(benchmark::State& state)
{
    app();
    Tqn::SqlConnection& connection = database().cache().connection();
    // The same select twice, once for each model that the other benchmark refreshes.
    const QString selects[] = { QStringLiteral("SELECT id FROM slabs WHERE (_1 LIKE ?) ORDER BY _1 ASC"),
        QStringLiteral("SELECT id FROM slabs WHERE (_1 LIKE ?) ORDER BY _1 ASC") };
    const QString sums[] = { QStringLiteral("SUM(%1)"), QStringLiteral("SUM(%1 * _5)"),
        QStringLiteral("SUM(%1 * _5 * _9)"), QStringLiteral("SUM(%1 * _8)") };
    // Paired with sums by index. With r = 2 and "reserved" the statement is SELECT SUM(reserved *
    // _5 * _9) FROM slabs WHERE _9 > 0 AND ((_1 LIKE ?)).
    const QString wheres[]
        = { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("_9 > 0"), QStringLiteral("_8 > 0") };
    double total = 0.0;
    int step = 0;
    for (auto _ : state) {
        // Built before the clock starts, here and in the other benchmark, so that both time only
        // the work on the filter.
        const Tqn::FilterClause clause = phrase(step++);
        const auto start = std::chrono::steady_clock::now();
        std::vector<QVariant> ids;
        for (const QString& sql : selects) {
            ids.clear();
            QSqlQuery q = Tqn::execBoundQuery(connection, sql, clause.values);
            while (q.next())
                ids.push_back(q.value(0));
        }
        double sum = 0;
        for (int r = 0; r < 4; ++r) {
            for (const char* status : { "available", "reserved", "sold" }) {
                QSqlQuery q = Tqn::execBoundQuery(connection,
                    QStringLiteral("SELECT ") + sums[r].arg(QLatin1String(status))
                        + QStringLiteral(" FROM slabs WHERE ") + wheres[r] + QStringLiteral(" AND (") + clause.text
                        + u')',
                    clause.values);
                if (q.next())
                    sum += q.value(0).toDouble();
            }
        }
        benchmark::DoNotOptimize(ids.size());
        benchmark::DoNotOptimize(sum);
        total += secondsSince(start);
    }
    bareSeconds() = total / static_cast<double>(state.iterations());
}
// The fixed count, the same in both benchmarks, gives each of the two searches ten runs, so the
// means are comparable.
BENCHMARK(BM_Bare_FilterStatements)->Unit(benchmark::kMillisecond)->Iterations(20);

// Times both models and the summary with its own clock, since the ratio needs the same span as the
// bare run measured. The models are built and the table sorted before the loop, which keeps their
// first selects out of the result.
void BM_Slab_FilterChange(benchmark::State& state)
{
    app();
    SlabDatabase& db = database();
    std::vector<Tqn::PropertyTableModel::Column> columns;
    for (const SlabField& field : db.cache().fields())
        columns.emplace_back(field);
    SlabTableModel table(db, columns);
    table.sort(0, Qt::AscendingOrder);
    SlabImageModel images(db, false);
    double total = 0.0;
    int step = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const Tqn::FilterClause clause = phrase(step++);
        const auto start = std::chrono::steady_clock::now();
        table.setFilter(clause);
        images.setFilter(clause);
        const std::vector<SlabSummaryRow> summary = buildSlabSummary(db, clause);
        rows = static_cast<size_t>(table.rowCount());
        benchmark::DoNotOptimize(summary.size());
        total += secondsSince(start);
    }
    const double seconds = total / static_cast<double>(state.iterations());
    // Reports the last step only: step 19 is odd, so it is the Granite search.
    state.counters["rows"] = static_cast<double>(rows);
    // If the bare benchmark was filtered out of the run there is no ratio to check, but the 100 ms
    // limit below still applies. With a bare mean of 30 ms, 66 ms here gives 2.2 and fails,
    // although it is under 100 ms.
    if (bareSeconds() > 0.0) {
        const double ratio = seconds / bareSeconds();
        state.counters["x_bare"] = ratio;
        if (ratio > 2.0)
            state.SkipWithError("more than twice the bare statements");
    }
    if (seconds > 0.1)
        state.SkipWithError("a filter change took longer than 100 ms");
}
BENCHMARK(BM_Slab_FilterChange)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The shared library's reader and the selection dialog, each beside its bare peer in one run:
// looking whether the read cache of a 100 MB "library.db" is still current against `cmp` of
// the same two files (goal: within 1.5x), and a filter plus search in the selection dialog over
// 100k materials against the bare SQL of the same condition (goal: within 2x). The peer runs
// first and its figure is printed beside the library's ("ms", "bare_ms", "x_bare").

#include <benchmark/benchmark.h>

#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterStringWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/SelectLibraryItemDialog.h"
#include "workshop/library/SharedDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <chrono>
#include <memory>

namespace {
namespace shared_library_bench {

// Counts blobs of one mebibyte each, so the payload alone is 100 x 1048576 = 104857600 bytes and
// the file ends up somewhat larger.
constexpr int kFillerMegabytes = 100;
constexpr int kItems = 100000;

// Creates the application on the first call and hands back the same one afterwards. The platform
// variable and the test mode are set ahead of it, because the platform is chosen while the
// application is constructed. An instance that exists already has to be a QApplication, since the
// cast is unchecked.
QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench_workshoplibrary";
    static char* argv[] = { name, nullptr };
    // Settings of the module go to a folder of their own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    static QApplication* a = QCoreApplication::instance() ? static_cast<QApplication*>(QCoreApplication::instance())
                                                          : new QApplication(argc, argv);
    return *a;
}

class Callback : public LibraryModule::SharedDatabase::Callback {
public:
    // The flag is ignored, so the file is opened in the same way whatever the caller passes.
    std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool) override
    {
        return std::make_shared<LibraryModule::LibraryDatabase>(path, 0);
    }
    bool needsUpgrade(const QString& path) override { return Tqn::PropertyDatabase::fileVersion(path) == 0; }
};

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Takes seconds per iteration for both sides. With mine = 0.030 and peer = 0.020 the counters read
// ms 30, bare_ms 20 and x_bare 1.5; a peer of zero gives x_bare 0 instead of a division by zero.
void report(benchmark::State& state, double mine, double peer, const char* peerName)
{
    state.counters["ms"] = mine * 1e3;
    state.counters["bare_ms"] = peer * 1e3;
    state.counters["x_bare"] = peer > 0 ? mine / peer : 0;
    state.SetLabel(std::string("against ") + peerName);
}

// A shared folder with a library of some 100 MB and a reader whose cache is current.
struct BigShare {
    // Declared first because the two paths below are built from it, and destroyed last, so the
    // reader is gone before the folder is removed.
    QTemporaryDir dir;
    QString shared = dir.filePath(QStringLiteral("share"));
    QString local = dir.filePath(QStringLiteral("local"));
    std::unique_ptr<LibraryModule::SharedDatabase> reader;

    BigShare()
    {
        (void)application();
        // SQLite creates a missing file but not a missing folder, so the share has to exist before
        // the library is opened in it.
        QDir().mkpath(shared);
        {
            // Lives only in this block: the writer's connection is closed before the reader looks
            // at the file.
            LibraryModule::LibraryDatabase db(QDir(shared).filePath(QStringLiteral("library.db")), 0);
            Tqn::SqlConnection& c = db.connection();
            Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE filler (b BLOB)"));
            // One transaction spans all the inserts; without it SQLite would commit, and sync to
            // disk, after each blob.
            Tqn::SqlTransaction t(c);
            for (int i = 0; i < kFillerMegabytes; ++i)
                Tqn::execQuery(
                    c, Tqn::Prepare::Fresh, QStringLiteral("INSERT INTO filler VALUES (randomblob(1048576))"));
            (void)t.commit();
        }
        // The first request for the database is made here, outside any timing, so that the
        // benchmark loop starts with a cached copy in place.
        reader = std::make_unique<LibraryModule::SharedDatabase>(local, shared, std::make_unique<Callback>());
        (void)reader->currentDatabase();
    }
};

void BM_SharedLibrary_CacheCheckAgainstCmp(benchmark::State& state)
{
    BigShare share;
    const QString library = QDir(share.shared).filePath(QStringLiteral("library.db"));
    // The reader's copy inside its local folder, present since the constructor of BigShare asked
    // for the database.
    const QString cache = QDir(share.local).filePath(QStringLiteral("cached.db"));
    std::chrono::steady_clock::duration peer {};
    std::chrono::steady_clock::duration mine {};
    // Both sides run in each iteration, so the benchmark's own time column covers their sum; the
    // separate figures are in the counters that report() sets.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        QProcess cmp;
        // cmp stops at the first difference, so on equal files it reads both to the end. The
        // figure includes starting the process, and -1 waits without a time limit.
        cmp.start(QStringLiteral("cmp"), { library, cache });
        cmp.waitForFinished(-1);
        benchmark::DoNotOptimize(cmp.exitCode());
        peer += std::chrono::steady_clock::now() - start;

        start = std::chrono::steady_clock::now();
        // The reset lies inside the timed span, so the figure covers it together with the request
        // that follows.
        share.reader->reset();
        benchmark::DoNotOptimize(share.reader->currentDatabase());
        mine += std::chrono::steady_clock::now() - start;
    }
    // The iteration count is pinned to 5 at the registration, so each total is divided by 5.
    const double n = static_cast<double>(state.iterations());
    report(state, seconds(mine) / n, seconds(peer) / n, "cmp of the same two files");
}
BENCHMARK(BM_SharedLibrary_CacheCheckAgainstCmp)->Unit(benchmark::kMillisecond)->Iterations(5);

// The module's own library with 100k materials of three kinds.
struct BigLibrary {
    QTemporaryDir dir;

    BigLibrary()
    {
        (void)application();
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(dir.filePath(QStringLiteral("Library")));
        auto db = LibraryModule::Module::instance().database();
        Tqn::SqlConnection& c = db->connection();
        Tqn::SqlTransaction t(c);
        QSqlQuery q = Tqn::prepareQuery(
            c, Tqn::Prepare::Fresh, QStringLiteral("INSERT INTO materials (id, _1, _1001, cat_1) VALUES (?, ?, ?, 0)"));
        const QStringList kinds { QStringLiteral("Granite"), QStringLiteral("Marble"), QStringLiteral("Quartz") };
        for (int i = 0; i < kItems; ++i) {
            // The GUID plus four zero bytes fills a whole packed id whose item number is then
            // replaced. Items therefore run from 1 to 100000, and 0 is not used.
            Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(db->libraryGuid() + QByteArray(4, '\0'));
            id.item = i + 1;
            q.bindValue(0, id.toByteArray());
            q.bindValue(1, QStringLiteral("Material %1").arg(i));
            // The kinds take turns: i = 4 gives 4 % 3 = 1, Marble. Of 100000 rows Granite gets
            // 33334 and the other two 33333 each.
            q.bindValue(2, kinds[i % 3]);
            q.exec();
        }
        (void)t.commit();
    }
    // A destructor's body runs before the members are destroyed, so the module is gone by the time
    // its folder is deleted.
    ~BigLibrary() { LibraryModule::Module::destroy(); }
};

void BM_SelectionDialog_FilterAndSearchAgainstBareSql(benchmark::State& state)
{
    BigLibrary library;
    // Declared after the library, so it is destroyed first, while the module still exists.
    LibraryModule::SelectLibraryItemDialog dialog(QStringLiteral("Select Material"), LibraryModule::materialsTable);
    for (const auto& item : dialog.filterPanel()->items()) {
        // The cast gives null for panel entries of another widget type, which are passed over; of
        // the string filters only the one on the kind column is changed.
        if (auto* kinds = qobject_cast<Tqn::FilterStringWidget*>(item.contents);
            kinds && item.name == QStringLiteral("_1001")) {
            // The row is looked up by value, so the order in which the model lists the kinds does
            // not matter. Setting the check state ticks it as a user would.
            const int marble = static_cast<int>(kinds->model()->values().indexOf(QStringLiteral("Marble")));
            kinds->model()->setData(kinds->model()->index(marble), Qt::Checked, Qt::CheckStateRole);
        }
    }
    // Two texts take turns because QLineEdit emits no textChanged when it is given the text it
    // already holds; a repeated search would measure nothing.
    const QStringList searches { QStringLiteral("Material 1"), QStringLiteral("Material 2") };
    std::chrono::steady_clock::duration peer {};
    std::chrono::steady_clock::duration mine {};
    int round = 0;
    for (auto _ : state) {
        const QString search = searches[round++ % 2];
        // Built from the same panel and search text as the dialog uses, so both sides face one
        // condition. It stays outside both timings.
        const Tqn::FilterClause clause = Tqn::buildFilterWhereClause(*dialog.filterPanel(), search);
        auto start = std::chrono::steady_clock::now();
        {
            QSqlQuery q = Tqn::prepareQuery(dialog.table()->connection(), Tqn::Prepare::Fresh,
                QStringLiteral("SELECT id FROM materials WHERE ") + clause.text + QStringLiteral(" ORDER BY _1 ASC"));
            // The values are bound by position, in the order in which the clause lists them.
            for (size_t i = 0; i < clause.values.size(); ++i)
                q.bindValue(static_cast<int>(i), clause.values[i]);
            q.exec();
            // Fetching each id into a vector makes the peer walk the whole result, not just its
            // first row.
            std::vector<QVariant> ids;
            while (q.next())
                ids.push_back(q.value(0));
            benchmark::DoNotOptimize(ids.size());
        }
        peer += std::chrono::steady_clock::now() - start;

        start = std::chrono::steady_clock::now();
        // This loop runs no event loop of its own, so only work done directly inside these two
        // calls is counted.
        dialog.searchEdit()->setText(search);
        benchmark::DoNotOptimize(dialog.currentModel()->rowCount());
        mine += std::chrono::steady_clock::now() - start;
    }
    const double n = static_cast<double>(state.iterations());
    report(state, seconds(mine) / n, seconds(peer) / n, "bare SQL of the same condition");
}
BENCHMARK(BM_SelectionDialog_FilterAndSearchAgainstBareSql)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace shared_library_bench
} // namespace

#include "workshop/explorer/ExplorerDatabase.h"

#include "ExplorerTestSupport.h"
#include "base/files/AtomicFile.h"
#include "base/files/FileTypes.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/FileTypeReaders.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

using namespace ExplorerModule;
using ExplorerTest::processUntil;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace explorer_database_test {

Tqn::Property textProperty(const char* name, int32_t id, const char* text)
{
    Tqn::Property p;
    p.name = name;
    p.fieldId = id;
    p.type = 3;
    p.value = Tqn::Value::fromText(text);
    return p;
}

// A root "Jobs" with nested projects, hidden entries, the property files and suffixes in both
// cases; the cache goes to a folder of its own.
class ExplorerDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = qpath(dir.path() / "Jobs");
        cache = qpath(dir.path() / "cache");
        Workshop::clearFileReaders();
        // A reader that names the file, so the tests see which files were read and when.
        Workshop::registerFileReader(u".txt", [this](const QString& path) {
            ++reads;
            Workshop::FileDetails result;
            result.properties = propertiesToBytes({ textProperty("Read", 1000, QFileInfo(path).fileName().toUtf8()) });
            return Tqn::Result<Workshop::FileDetails>(result);
        });
        writeText(at("loose.txt"));
        writeText(at("kitchen/plan.DXF"));
        writeText(at("kitchen/Notes.TXT"));
        writeText(at("kitchen/.hidden.txt"));
        writeText(at("kitchen/extra.TQNPROPS"));
        writeText(at("kitchen/sub/deep.txt"));
        writeText(at(".git/config.txt"));
        ASSERT_TRUE(writePropertiesFile(at("kitchen/.tqnprops"), { textProperty("Customer", 1001, "Smith") }));
    }
    void TearDown() override { Workshop::clearFileReaders(); }

    QString at(const char* relative) const { return root + QLatin1Char('/') + QLatin1String(relative); }
    std::unique_ptr<ExplorerDatabase> open(ExplorerDatabase::Watching watching = ExplorerDatabase::Watching::Off)
    {
        return std::make_unique<ExplorerDatabase>(root, watching, cache);
    }
    // Rows through the sqlite3 program, one per line.
    std::string sql(const ExplorerDatabase& db, const std::string& statement)
    {
        const auto result
            = TqnTest::runChecker({ "sqlite3", "-readonly", db.cacheFileName().toStdString(), statement });
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    }

    TqnTest::TempDir dir;
    QString root;
    QString cache;
    int reads = 0;
};

TEST_F(ExplorerDatabaseTest, ScanListsNestedProjectsAndSkipsHiddenAndPropertyFiles)
{
    const auto db = open();
    EXPECT_EQ(db->rootName(), QStringLiteral("Jobs"));
    EXPECT_TRUE(db->cacheFileName().startsWith(cache));
    EXPECT_FALSE(db->cacheFileName().startsWith(root));
    EXPECT_EQ(sql(*db, "SELECT path, _1 FROM projects WHERE isRemoved = 0 ORDER BY path;"),
        "kitchen|kitchen\nkitchen/sub|sub\n");
    EXPECT_EQ(sql(*db,
                  "SELECT p.path, f._1, f._2 FROM files f JOIN projects p ON f.parentId = p.id "
                  "WHERE f.isRemoved = 0 ORDER BY p.path, f._1;"),
        "kitchen|Notes|.TXT\nkitchen|plan|.DXF\nkitchen/sub|deep|.txt\n");
    // The reader is found whatever the suffix's case.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(sql(*db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'filePath';"), "filePath\n");
    EXPECT_EQ(db->projects(), (QStringList { "Jobs/kitchen/", "Jobs/kitchen/sub/" }));
    const auto properties = db->projectProperties(QStringLiteral("Jobs/kitchen/"));
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].value.text(), "Smith");
    const auto notes = db->readFileProperties(QStringLiteral("Jobs/kitchen/Notes.TXT"));
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->properties.size(), 1u);
    EXPECT_EQ(notes->properties[0].value.text(), "Notes.TXT");
    EXPECT_EQ(db->readFile(QStringLiteral("Jobs/kitchen/plan.DXF")), QByteArray("x"));
}

TEST_F(ExplorerDatabaseTest, ReopeningReadsOnlyWhatChangedAndMarksWhatVanished)
{
    open().reset();
    reads = 0;
    ASSERT_TRUE(QFile::remove(at("kitchen/sub/deep.txt")));
    ASSERT_TRUE(QDir(at("kitchen/sub")).removeRecursively());
    writeText(at("bath/new.txt"));
    const auto db = open();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(db->projects(), (QStringList { "Jobs/bath/", "Jobs/kitchen/" }));
    EXPECT_EQ(sql(*db, "SELECT path FROM projects WHERE isRemoved = 1;"), "kitchen/sub\n");
    EXPECT_EQ(sql(*db, "SELECT _1 FROM files WHERE isRemoved = 1;"), "deep\n");
}

TEST_F(ExplorerDatabaseTest, AFileWithoutSuffixKeepsOneRow)
{
    writeText(at("kitchen/README"));
    const auto db = open();
    db->rescan();
    db->updatePaths({ QStringLiteral("kitchen/README") });
    EXPECT_EQ(sql(*db, "SELECT COUNT(*), _2 FROM files WHERE _1 = 'README';"), "1|\n");
    EXPECT_TRUE(db->readFileProperties(QStringLiteral("Jobs/kitchen/README")));
}

TEST_F(ExplorerDatabaseTest, ProjectPropertiesAreWrittenAndRecordedAtOnce)
{
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("hall")));
    const auto db = open();
    QString error;
    ASSERT_TRUE(
        db->setProjectProperties(QStringLiteral("Jobs/hall/"), { textProperty("Customer", 1001, "Lee") }, &error))
        << error.toStdString();
    const auto stored = db->projectProperties(QStringLiteral("Jobs/hall/"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value.text(), "Lee");
    const auto onDisk = readPropertiesFile(at("hall/.tqnprops"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, stored);
    EXPECT_FALSE(db->setProjectProperties(QStringLiteral("Jobs/hall/x.txt"), {}, &error));
    EXPECT_FALSE(db->setProjectProperties(QStringLiteral("Jobs/../hall/"), {}, &error));
    EXPECT_FALSE(db->setProjectProperties(QStringLiteral("Jobs"), {}, &error));
    // A project folder that is not there is never made for its fields.
    EXPECT_FALSE(db->setProjectProperties(QStringLiteral("Jobs/cellar/"), {}, &error));
    EXPECT_EQ(error,
        QStringLiteral("The project folder \"%1\" cannot be reached. The fields are kept; save them again when the "
                       "folder is back.")
            .arg(at("cellar")));
    EXPECT_FALSE(QFileInfo::exists(at("cellar")));
}

TEST_F(ExplorerDatabaseTest, PathsOutsideTheRootAreRefused)
{
    writeText(qpath(dir.path() / "secret.txt"), "secret");
    const auto db = open();
    for (const char* path : { "Jobs/../secret.txt", "Jobs/kitchen/../../secret.txt", "Other/kitchen/plan.DXF",
             "Jobs/./kitchen/plan.DXF", "Jobs//plan.DXF" })
        EXPECT_TRUE(db->readFile(QString::fromLatin1(path)).isEmpty()) << path;
    EXPECT_TRUE(db->absolutePath(QStringLiteral("Jobs/kitchen/..")).isEmpty());
}

TEST_F(ExplorerDatabaseTest, OwnWritesShowAtOnceWithTheirSlabs)
{
    const auto db = open();
    const QByteArray slab(20, '\x5a');
    const QByteArray other = QByteArray(19, '\x01') + '\x02';
    QImage preview(8, 8, QImage::Format_ARGB32);
    preview.fill(Qt::red);
    QString error;
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("new project")));
    ASSERT_TRUE(db->writeFile(QStringLiteral("Jobs/kitchen/nest.dvnx"), "bytes", { textProperty("Slab", 1000, "A") },
        preview, { slab, other, QByteArray(3, 'x') }, &error))
        << error.toStdString();
    ASSERT_TRUE(db->writeFile(QStringLiteral("Jobs/new project/n2.dvnx"), "more", {}, QImage(), { slab }, &error));
    EXPECT_EQ(db->slabUseCount(slab), 2);
    EXPECT_EQ(db->slabUseCount(other), 1);
    EXPECT_EQ(db->slabUseCount(QByteArray(20, 0)), 0);
    EXPECT_EQ(db->slabUsers(slab),
        (std::vector<Workshop::ExplorerPath> { "Jobs/kitchen/nest.dvnx", "Jobs/new project/n2.dvnx" }));
    EXPECT_EQ(db->slabUsers(other), std::vector<Workshop::ExplorerPath> { "Jobs/kitchen/nest.dvnx" });
    EXPECT_TRUE(db->slabUsers(QByteArray(20, 0)).empty());
    // Several slabs asked together: each with its files, a slab no file uses left out.
    EXPECT_EQ(db->slabUsers(std::vector<QByteArray> { other, QByteArray(20, 0), slab }),
        (std::map<QByteArray, std::vector<Workshop::ExplorerPath>> {
            { slab, { "Jobs/kitchen/nest.dvnx", "Jobs/new project/n2.dvnx" } },
            { other, { "Jobs/kitchen/nest.dvnx" } } }));
    EXPECT_TRUE(db->slabUsers(std::vector<QByteArray> {}).empty());
    // More slabs than one statement takes.
    std::vector<QByteArray> many;
    for (int i = 0; i < 1200; ++i)
        many.push_back(QByteArray(18, '\x07') + char(i / 256) + char(i % 256));
    many.push_back(slab);
    const auto ofMany = db->slabUsers(many);
    ASSERT_EQ(ofMany.size(), 1u);
    EXPECT_EQ(ofMany.begin()->first, slab);
    EXPECT_EQ(db->slabsOfFile(QStringLiteral("Jobs/kitchen/nest.dvnx")), (std::vector<QByteArray> { other, slab }));
    EXPECT_EQ(db->slabsOfFile(QStringLiteral("Jobs/new project/n2.dvnx")), std::vector<QByteArray> { slab });
    for (const char* path : { "Jobs/kitchen/other.dvnx", "Jobs/kitchen/", "Jobs/../kitchen/nest.dvnx" })
        EXPECT_TRUE(db->slabsOfFile(QString::fromLatin1(path)).empty()) << path;
    const auto stored = db->readFileProperties(QStringLiteral("Jobs/kitchen/nest.dvnx"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->preview.size(), QSize(8, 8));
    EXPECT_EQ(db->readFile(QStringLiteral("Jobs/kitchen/nest.dvnx")), QByteArray("bytes"));
    // The slab filter: exact identity, its first 16 bytes, and hex that is not one.
    EXPECT_EQ(db->projects(QStringLiteral("Slab: ") + QString::fromLatin1(slab.toHex())),
        (QStringList { "Jobs/kitchen/", "Jobs/new project/" }));
    EXPECT_EQ(db->projects(QStringLiteral("Slab: ") + QString::fromLatin1(other.left(16).toHex())),
        (QStringList { "Jobs/kitchen/" }));
    EXPECT_TRUE(db->projects(QStringLiteral("Slab: zz")).isEmpty());
    // Values are bound: a quote or a LIKE wildcard in the filter is only text.
    EXPECT_TRUE(db->projects(QStringLiteral("Slab: 5a') OR 1=1 --")).isEmpty());
    EXPECT_TRUE(db->projects(QStringLiteral("' OR 1=1 --")).isEmpty());
    EXPECT_TRUE(db->projects(QStringLiteral("%")).isEmpty());
    EXPECT_EQ(db->projects(QStringLiteral("KITCH")), (QStringList { "Jobs/kitchen/" }));
    EXPECT_EQ(sql(*db, "SELECT COUNT(*) FROM metaData;"), "3\n");
}

// A save stopped in its flush (the program killed, the power gone), where the file under its own
// name is missing, is put in place and listed at the next opening of the root; one that broke off
// in its write is kept beside the folder's files as "<name>.incomplete"; each is said once. One
// changed in the last minutes is left alone: another machine may still be writing it.
TEST_F(ExplorerDatabaseTest, AStoppedSaveIsPutBackOrKeptAsideAtTheNextOpening)
{
    const auto age = [](const QString& path) {
        std::filesystem::last_write_time(
            path.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
    };
    {
        const auto db = open();
        QString stoppedAt;
        Tqn::setSaveFlushHook([&](const QString& temporary) {
            stoppedAt = temporary;
            return Tqn::FlushStep::Stop;
        });
        QString error;
        const bool written
            = db->writeFile(QStringLiteral("Jobs/kitchen/nest.dvnx"), "nested bytes", {}, QImage(), {}, &error);
        Tqn::setSaveFlushHook({});
        EXPECT_FALSE(written);
        ASSERT_FALSE(stoppedAt.isEmpty());
        age(stoppedAt);
    }
    const QString broken = at("kitchen/.quote.xml.0123456789abcdef.saving");
    writeText(broken, "<quote><item");
    age(broken);
    const QString fresh = at("kitchen/.cut.dxf.fedcba9876543210.saving");
    writeText(fresh, "0\nSECTION");

    const auto db = open();
    const ExplorerDatabase::StoppedSaves found = db->takeStoppedSaves();
    EXPECT_EQ(found.restored, QStringList { QStringLiteral("kitchen/nest.dvnx") });
    EXPECT_EQ(found.keptAside, QStringList { QStringLiteral("kitchen/quote.xml.incomplete") });
    EXPECT_TRUE(found.failures.isEmpty()) << found.failures.join(u'|').toStdString();
    EXPECT_EQ(db->readFile(QStringLiteral("Jobs/kitchen/nest.dvnx")), QByteArray("nested bytes"));
    QStringList names;
    for (const ExplorerFileRow& row : db->files(QStringLiteral("Jobs/kitchen/")))
        names << row.fileName;
    EXPECT_TRUE(names.contains(QStringLiteral("nest.dvnx"))) << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("quote.xml.incomplete"))) << names.join(u' ').toStdString();
    QFile kept(at("kitchen/quote.xml.incomplete"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("<quote><item"));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(db->takeStoppedSaves().restored.isEmpty());
}

TEST_F(ExplorerDatabaseTest, RootFieldsBecomeColumnsAndAChangeRebuildsTheCache)
{
    RootFields fields;
    Tqn::PropertyInfo customer;
    customer.name = "Customer";
    customer.fieldId = 1001;
    customer.type = 3;
    fields.projectFields = { customer };
    ASSERT_TRUE(writeFieldsFile(at(".tqnfields"), fields));
    {
        const auto db = open();
        EXPECT_EQ(sql(*db, "SELECT _1001 FROM projects WHERE path = 'kitchen';"), "Smith\n");
        EXPECT_EQ(db->fields(), fields);
    }
    fields.projectFields.clear();
    ASSERT_TRUE(writeFieldsFile(at(".tqnfields"), fields));
    const auto db = open();
    EXPECT_EQ(sql(*db, "SELECT COUNT(*) FROM pragma_table_info('projects') WHERE name = '_1001';"), "0\n");
    EXPECT_EQ(db->projects().size(), 2);
}

TEST_F(ExplorerDatabaseTest, FollowsTheFolderThroughItsWatcher)
{
    const auto db = open(ExplorerDatabase::Watching::On);
    writeText(at("kitchen/added.txt"));
    EXPECT_TRUE(
        processUntil([&] { return db->readFileProperties(QStringLiteral("Jobs/kitchen/added.txt")).has_value(); }));
    ASSERT_TRUE(QDir(root).rename(QStringLiteral("kitchen"), QStringLiteral("cellar")));
    EXPECT_TRUE(processUntil([&] {
        return db->projects() == QStringList { "Jobs/cellar/", "Jobs/cellar/sub/" };
    })) << db->projects().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(writePropertiesFile(at("cellar/.tqnprops"), { textProperty("Customer", 1000, "Jones") }));
    EXPECT_TRUE(processUntil([&] {
        const auto p = db->projectProperties(QStringLiteral("Jobs/cellar/"));
        return p.size() == 1 && p[0].value.text() == "Jones";
    }));
    ASSERT_TRUE(QFile::remove(at("cellar/added.txt")));
    EXPECT_TRUE(processUntil([&] { return !db->readFileProperties(QStringLiteral("Jobs/cellar/added.txt")); }));
}

TEST_F(ExplorerDatabaseTest, ChangedFileReachesItsRowQuickly)
{
    const auto db = open(ExplorerDatabase::Watching::On);
    QElapsedTimer timer;
    timer.start();
    writeText(at("kitchen/Notes.TXT"), "changed");
    const int before = reads;
    ASSERT_TRUE(processUntil([&] { return reads > before; }));
    // For the report only; the benchmark holds the figure.
    std::printf("change to row: %lld ms\n", static_cast<long long>(timer.elapsed()));
}

TEST_F(ExplorerDatabaseTest, LosingTheRootDisconnectsAndARescanComesBack)
{
    const auto db = open(ExplorerDatabase::Watching::On);
    bool lost = false;
    QObject::connect(db.get(), &ExplorerDatabase::disconnected, [&] { lost = true; });
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral("-moved")));
    EXPECT_TRUE(processUntil([&] { return lost; }));
    EXPECT_FALSE(db->isConnected());
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("-moved"), root));
    db->rescan();
    EXPECT_TRUE(db->isConnected());
    writeText(at("kitchen/back.txt"));
    EXPECT_TRUE(
        processUntil([&] { return db->readFileProperties(QStringLiteral("Jobs/kitchen/back.txt")).has_value(); }));
}

// A share unplugged or the root renamed away: a save never makes the root or a project folder
// anew (the share, once back, would hide it or refuse to be put back over it); it says the
// folder cannot be reached, and the cache takes the root as lost. Once the folder is back, the
// next save writes into it and the cache lists every project again.
TEST_F(ExplorerDatabaseTest, ASaveWhileTheRootIsGoneMakesNoFolderAndSaysSo)
{
    const auto db = open();
    int lost = 0;
    QObject::connect(db.get(), &ExplorerDatabase::disconnected, [&] { ++lost; });
    const QString away = root + QStringLiteral("-away");
    ASSERT_TRUE(QDir().rename(root, away));
    const QString kept = QStringLiteral(" Your document is kept; save it again when the folder is back.");
    QString error;
    EXPECT_FALSE(db->writeFile(QStringLiteral("Jobs/kitchen/offer.dvq"), "new", {}, QImage(), {}, &error));
    EXPECT_EQ(error, QStringLiteral("The projects folder \"%1\" cannot be reached.").arg(root) + kept);
    EXPECT_FALSE(QFileInfo::exists(root)) << "the root is never made";
    EXPECT_FALSE(db->isConnected());
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(db->setProjectProperties(QStringLiteral("Jobs/kitchen/"), {}, &error));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(lost, 1) << "a root already lost is not lost again";

    // Back before the reconnect found it: the save lands first, then the folder is read again,
    // and the lists change once.
    ASSERT_TRUE(QDir().rename(away, root));
    int changes = 0;
    QObject::connect(db.get(), &ExplorerDatabase::changed, [&] { ++changes; });
    ASSERT_TRUE(db->writeFile(QStringLiteral("Jobs/kitchen/offer.dvq"), "new", {}, QImage(), {}, &error))
        << error.toStdString();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(db->isConnected());
    EXPECT_EQ(db->readFile(QStringLiteral("Jobs/kitchen/offer.dvq")), QByteArray("new"));
    EXPECT_TRUE(db->readFileProperties(QStringLiteral("Jobs/kitchen/offer.dvq")).has_value());
    EXPECT_EQ(db->projects(), (QStringList { "Jobs/kitchen/", "Jobs/kitchen/sub/" }));
    EXPECT_TRUE(QFileInfo::exists(at("kitchen/plan.DXF")));

    // A project folder gone from a root that is there (renamed on another machine, or the
    // empty mount point of a share that is away) is not made either.
    EXPECT_FALSE(db->writeFile(QStringLiteral("Jobs/cellar/offer.dvq"), "new", {}, QImage(), {}, &error));
    EXPECT_EQ(error, QStringLiteral("The project folder \"%1\" cannot be reached.").arg(at("cellar")) + kept);
    EXPECT_FALSE(QFileInfo::exists(at("cellar")));
    EXPECT_TRUE(db->isConnected());
}

// A project's information file: its values are cached (in lower case, for the search) with the
// file, a project is found by them, and they go when the file goes. A cache of the version
// before, which kept no such text, is read anew from the folder when opened.
TEST_F(ExplorerDatabaseTest, AProjectsInformationIsCachedAndSearched)
{
    Workshop::registerFileReader(Tqn::Suffix::ProjectInfo, readProjectInformationFile);
    const QString file = root + QStringLiteral("/kitchen/Müller.tqnattr");
    ASSERT_TRUE(TqnSD::MsrAttrList::save(ExplorerTest::jobInformation(), file));
    {
        const auto db = open();
        EXPECT_EQ(sql(*db, "SELECT f._1, f.searchText FROM files f WHERE f._2 = '.tqnattr';"),
            "Müller|familie müller\nlindenstraße 7, 81545 münchen\nfacette 2 mm\n30\n02.01.2027\n");
        EXPECT_EQ(sql(*db, "SELECT COUNT(*) FROM files WHERE searchText <> '';"), "1\n");
    }
    ASSERT_EQ(ExplorerTest::runSql(QFileInfo(ExplorerDatabase::cacheFileFor(root, cache)).absoluteFilePath(),
                  "UPDATE metaData SET value = '1' WHERE key = 'version'; UPDATE files SET searchText = NULL;"),
        0);
    const auto db = open();
    EXPECT_EQ(db->projects(QStringLiteral("MÜLLER")), QStringList { "Jobs/kitchen/" });
    EXPECT_EQ(db->projects(QStringLiteral("81545")), QStringList { "Jobs/kitchen/" });
    QStringList shown;
    for (const Tqn::Property& p : db->projectInformation(QStringLiteral("Jobs/kitchen/")))
        shown << QString::fromStdString(p.name) + QStringLiteral(": ") + QString::fromStdString(p.value.text());
    EXPECT_EQ(shown, ExplorerTest::jobInformationShown());
    EXPECT_TRUE(db->projectInformation(QStringLiteral("Jobs/kitchen/sub/")).empty());

    ASSERT_TRUE(QFile::remove(file));
    db->updatePaths({ QStringLiteral("kitchen/Müller.tqnattr") });
    EXPECT_TRUE(db->projects(QStringLiteral("müller")).isEmpty());
    EXPECT_TRUE(db->projectInformation(QStringLiteral("Jobs/kitchen/")).empty());
}

// The program of the release before opens the cache this one writes (its own check refuses a
// cache whose minVersion is above 1, and drops the root) and adds rows without the search text;
// this one fills it in when it opens the cache again.
TEST_F(ExplorerDatabaseTest, AnOlderProgramKeepsTheCacheAndItsRowsAreSearched)
{
    Workshop::registerFileReader(Tqn::Suffix::ProjectInfo, readProjectInformationFile);
    ASSERT_TRUE(TqnSD::MsrAttrList::save(ExplorerTest::jobInformation(), at("kitchen/job.tqnattr")));
    const QString file = QFileInfo(ExplorerDatabase::cacheFileFor(root, cache)).absoluteFilePath();
    {
        const auto db = open();
        EXPECT_EQ(sql(*db, "SELECT key, value FROM metaData WHERE key IN ('version', 'minVersion') ORDER BY key;"),
            "minVersion|1\nversion|2\n");
    }
    {
        std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(file);
        EXPECT_NO_THROW(Tqn::DatabaseInfoTable(*connection, QStringLiteral("metaData"), 1, 1));
        Tqn::closeSqliteDatabase(connection);
    }
    // What the older program leaves: the version as it found it, rows without a search text.
    ASSERT_EQ(ExplorerTest::runSql(file, "UPDATE files SET searchText = NULL;"), 0);
    const auto db = open();
    EXPECT_EQ(db->projects(QStringLiteral("81545")), QStringList { "Jobs/kitchen/" });
    EXPECT_EQ(sql(*db, "SELECT COUNT(*) FROM files WHERE searchText IS NULL;"), "0\n");
}

TEST_F(ExplorerDatabaseTest, RootsFindTheDatabaseOfAPath)
{
    ExplorerRoots roots({ root, qpath(dir.path() / "missing") }, ExplorerDatabase::Watching::Off, cache);
    EXPECT_EQ(ExplorerRoots::current(), &roots);
    EXPECT_EQ(roots.rootNames(), (QStringList { "Jobs", "missing" }));
    EXPECT_NE(roots.databaseFor(QStringLiteral("Jobs/kitchen/")), nullptr);
    EXPECT_EQ(roots.databaseFor(QStringLiteral("Job/kitchen/")), nullptr);
    ASSERT_EQ(fileProperties(QStringLiteral("Jobs/kitchen/Notes.TXT")).size(), 1u);
    EXPECT_TRUE(fileProperties(QStringLiteral("Other/kitchen/Notes.TXT")).empty());
}

// The drawings of a nesting are found through the roots, as the nesting names them (either
// separator), and through the caller's own root when the roots do not list it; a root out of
// reach, a path of no root and one leaving its root find nothing.
TEST_F(ExplorerDatabaseTest, TheDrawingLocatorFindsFilesThroughTheRootsAndTheOwnRoot)
{
    const QString notes = QFileInfo(at("kitchen/Notes.TXT")).canonicalFilePath();
    const auto onDisk = [](const std::optional<QString>& found) {
        return found ? std::optional(QFileInfo(*found).canonicalFilePath()) : std::nullopt;
    };
    {
        ExplorerRoots roots({ root, qpath(dir.path() / "missing") }, ExplorerDatabase::Watching::Off, cache);
        const auto locate = drawingLocator(&roots);
        EXPECT_EQ(onDisk(locate("Jobs/kitchen/Notes.TXT")), std::optional(notes));
        EXPECT_EQ(onDisk(locate("Jobs\\kitchen\\Notes.TXT")), std::optional(notes));
        EXPECT_EQ(locate("missing/kitchen/top.tqnsketch"), std::nullopt) << "out of reach";
        EXPECT_EQ(locate("Other/kitchen/Notes.TXT"), std::nullopt);
        EXPECT_EQ(locate("Jobs/../secret.txt"), std::nullopt);
    }
    const auto own = open();
    EXPECT_EQ(onDisk(drawingLocator(nullptr, own.get())("Jobs/kitchen/Notes.TXT")), std::optional(notes));
    EXPECT_EQ(drawingLocator(nullptr, own.get())("Jobsite/kitchen/Notes.TXT"), std::nullopt);
    EXPECT_EQ(drawingLocator(nullptr)("Jobs/kitchen/Notes.TXT"), std::nullopt) << "no roots, no own root";
}

} // namespace explorer_database_test
} // namespace

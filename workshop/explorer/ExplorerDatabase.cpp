/*
 * Mirrors a root folder's project tree in an SQLite cache and answers the explorer's queries from
 * it. The disk is the authority: a scan compares folders and files with the stored rows, re-reads
 * those whose modification time differs and flags vanished ones as removed, while the watcher's
 * events update single paths. Queries join the project, file and slab tables and turn rows into
 * explorer paths that begin with the root's name; file contents come straight from disk. Saves go
 * to the disk first and are recorded afterwards. The schema must be open before the first scan,
 * and a lost root ends the watcher until a rescan finds the folder again.
 */
#include "workshop/explorer/ExplorerDatabase.h"

#include "base/files/AtomicFile.h"
#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/files/Log.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/explorer/MonitorDirectoryChanges.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

namespace ExplorerModule {

namespace {

// 2: the files' search text of a project's information.
constexpr int32_t kCacheVersion = 2;
// What an older program still reads: the search text is one more column, which it leaves empty
// (NULL) in the rows it adds, since it writes its columns by name.
constexpr int32_t kCacheMinVersion = 1;
// Lies in a project's folder. The leading dot makes isSkippedName() keep it out of the file rows;
// scanTree() and updateOnePath() look for it by this name instead.
constexpr char kProjectPropertiesFile[] = ".tqnprops";
// Lies directly in the root. A change of its contents alters the columns of the cache, so it leads
// to a full rebuild and not to an update of rows.
constexpr char kRootFieldsFile[] = ".tqnfields";

QString db(const char* name)
{
    return QString::fromLatin1(name);
}

// Names, types and user fields live in columns named after their field id, so a statement has to
// ask for the column name here and cannot spell it out.
QString column(int32_t fieldId)
{
    return Tqn::PropertyTable::columnNameOfId(fieldId);
}

// Segments of a relative path, each a real name: none empty, ".", ".." or holding a NUL.
std::optional<QStringList> checkedSegments(QStringView text)
{
    QStringList segments;
    for (QStringView part : text.split(u'/')) {
        // A backslash is refused as well: on Windows it separates folders, so "a\..\b" would
        // otherwise pass as one segment. A doubled slash, as in "a//b", gives an empty part and
        // fails the whole path.
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(QChar(0)) || part.contains(u'\\'))
            return std::nullopt;
        segments << part.toString();
    }
    // The list holds at least one segment: splitting an empty text gives one empty part, which was
    // refused above. Callers rely on this when they take last() without a test.
    return segments;
}

// "name.suffix" as the Name and Type columns hold it: the base name and the suffix from the
// last '.' on (empty when there is none). Never a null text: a NULL in the unique index would
// let one file have two rows.
std::pair<QString, QString> splitName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "plan.v2.dxf" becomes "plan.v2" and ".dxf"; ".dxf" alone has its dot at 0 and stays whole,
    // with an empty type. Joining the two parts gives the file name back, which the queries do to
    // rebuild it.
    if (dot <= 0)
        return { fileName, QStringLiteral("") };
    return { fileName.left(dot), fileName.mid(dot) };
}

QString parentOf(const QString& relative)
{
    // "a/b/c" gives "a/b". A name without a slash gives a null text, and projectId() finds no row
    // for it, since a comparison with NULL is not true in SQL: the root itself is no project.
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

QString lastSegment(const QString& relative)
{
    // Without a slash lastIndexOf() is -1, so the text is taken from 0 and returned whole: "a/b"
    // and "b" both give "b".
    return relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray pngBytes(const QImage& image)
{
    // No image is stored as empty bytes, which readFileProperties() tests for before it decodes a
    // preview.
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The name comes from the folder or file on disk, so the field is marked as not editable.
std::vector<Tqn::PropertyInfo> builtInProjectFields()
{
    Tqn::PropertyInfo name;
    name.fieldId = kNameFieldId;
    name.type = Tqn::PropertyType::Text;
    name.isEditable = false;
    return { name };
}

std::vector<Tqn::PropertyInfo> builtInFileFields()
{
    // A file is told apart by name and type together. Both columns must exist before
    // rebuildSchema() can create the unique index over them.
    std::vector<Tqn::PropertyInfo> fields = builtInProjectFields();
    Tqn::PropertyInfo type;
    type.fieldId = kTypeFieldId;
    type.type = Tqn::PropertyType::Text;
    type.isEditable = false;
    fields.push_back(type);
    return fields;
}

// The built-in fields followed by the root's own; a root's field that claims a built-in id
// is left out.
std::vector<Tqn::PropertyInfo> withBuiltIns(
    std::vector<Tqn::PropertyInfo> builtIns, const std::vector<Tqn::PropertyInfo>& own)
{
    for (const Tqn::PropertyInfo& f : own) {
        if (f.fieldId >= kFirstUserFieldId)
            builtIns.push_back(f);
    }
    return builtIns;
}

void logCacheError(const QString& text)
{
    if (Workshop::logLevel() >= Workshop::kLogErrors)
        Workshop::writeLogLine(QStringLiteral("Explorer cache: ") + text);
}

// What the project search finds of an information file: its values, one a line, in lower case
// (SQLite folds only ASCII); empty for any other file.
QString searchTextOf(const QString& fileName, const QByteArray& propertyBytes)
{
    // The text is empty and not null on purpose: NULL marks a row whose search text was never
    // computed, and fillMissingSearchTexts() would take such a row up again at the next start.
    // Bytes that cannot be parsed get the same empty text below.
    if (!isProjectInformationFile(fileName) || propertyBytes.isEmpty())
        return QStringLiteral("");
    const auto parsed = propertiesFromBytes(propertyBytes);
    if (!parsed)
        return QStringLiteral("");
    QStringList values;
    for (const Tqn::Property& p : *parsed)
        values << QString::fromStdString(p.value.text());
    // The line break keeps neighbouring values apart: "Oak Hall" and "12" are stored as two lines,
    // so a search for "hall12" does not match. searchClause() lowers the typed text in the same
    // way, and the two must stay alike.
    return values.join(QLatin1Char('\n')).toLower();
}

} // namespace

// The scan, the single path updates and writeFile() share this test. If a save accepted a name
// that the scan skips, the next scan would not see the file and would flag its row as removed.
bool isSkippedName(const QString& name)
{
    return name.startsWith(QLatin1Char('.')) || Tqn::hasSuffix(name, Tqn::Suffix::Properties)
        || Tqn::hasSuffix(name, Tqn::Suffix::FieldDefinitions);
}

QString ExplorerDatabase::cacheFileFor(const QString& rootFolder, const QString& cacheFolder)
{
    // The path is made absolute and cleaned before hashing, so "/data/projects/" and
    // "/data/projects" share one cache. A different spelling that cleaning does not unify, such as
    // a link to the folder, gets a cache of its own.
    const QString cleaned = QDir::cleanPath(QFileInfo(rootFolder).absoluteFilePath());
    // The hex digest serves as a file name of fixed length, whatever characters the root's path
    // holds.
    const QByteArray hash = QCryptographicHash::hash(cleaned.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString folder
        = cacheFolder.isEmpty() ? Workshop::defaultDataPath(QLatin1String(kCacheFolderName)) : cacheFolder;
    return QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".db"));
}

// m_rootName is computed from m_root in the initialiser list, so m_root has to stay declared
// before it in the class.
ExplorerDatabase::ExplorerDatabase(const QString& rootFolder, Watching watching, const QString& cacheFolder)
    : m_root(QDir::cleanPath(QFileInfo(rootFolder).absoluteFilePath()))
    , m_rootName(QFileInfo(m_root).fileName())
    , m_watching(watching)
    , m_reconnect(new QTimer(this))
{
    m_reconnect->setInterval(kReconnectIntervalMs);
    // The timer only looks whether the folder is back. Stopping it is left to rescan(), which also
    // restores the connected state and the watcher.
    connect(m_reconnect, &QTimer::timeout, this, [this] {
        if (QFileInfo(m_root).isDir())
            rescan();
    });
    const QString file = cacheFileFor(m_root, cacheFolder);
    // SQLite creates a missing database file but not the folder it lies in.
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_connection = Tqn::openSqliteDatabase(file);
    // The information table comes before openSchema(), which reads the stored fields through it,
    // and the schema comes before the scan, which writes into its tables.
    m_info = std::make_unique<Tqn::DatabaseInfoTable>(
        *m_connection, db(Workshop::Db::kMetaDataTable), kCacheVersion, kCacheMinVersion);
    openSchema();
    rescan();
}

ExplorerDatabase::~ExplorerDatabase()
{
    // The watcher's thread posts to this object: it ends first.
    m_watcher.reset();
    // These objects were built on the connection, so they go before it is closed.
    m_projectTable.reset();
    m_fileTable.reset();
    m_info.reset();
    Tqn::closeSqliteDatabase(m_connection);
}

QString ExplorerDatabase::cacheFileName() const
{
    return m_connection->fileName();
}

void ExplorerDatabase::openSchema()
{
    // The cache is reused only when its three main tables exist, its field list can be read and
    // its version is current. Failing one of these, it is built anew; nothing is lost by that,
    // since the constructor's scan fills it from the folder.
    const bool complete = Tqn::sqliteTableExists(*m_connection, db(Workshop::Db::kProjectsTable))
        && Tqn::sqliteTableExists(*m_connection, db(Workshop::Db::kFilesTable))
        && Tqn::sqliteTableExists(*m_connection, db(Workshop::Db::kSlabsTable));
    const auto stored = fieldsFromBytes(m_info->value(db(Workshop::Db::kFieldsKey)));
    // A cache an older program made lacks what this one keeps: it is read anew from the folder.
    const bool current = Tqn::readStoredVersion(*m_connection, db(Workshop::Db::kMetaDataTable)) >= kCacheVersion;
    if (!complete || !stored || !current) {
        // The rebuild sets m_fields and creates both property tables itself, so nothing below is
        // needed after it.
        rebuildSchema();
        return;
    }
    // These are the fields the cache was built with, not those now in the root's field file.
    // rescan() compares the two through fieldsChanged() and rebuilds when they differ.
    m_fields = *stored;
    m_projectTable = std::make_unique<Tqn::PropertyTable>(
        *m_connection, db(Workshop::Db::kProjectsTable), db(Workshop::Db::kProjectFieldsTable));
    m_fileTable = std::make_unique<Tqn::PropertyTable>(
        *m_connection, db(Workshop::Db::kFilesTable), db(Workshop::Db::kFileFieldsTable));
    fillMissingSearchTexts();
}

void ExplorerDatabase::fillMissingSearchTexts()
{
    using namespace Workshop::Db;
    // The texts are collected first and written after the query is finished, so no read is open on
    // the table while its rows are updated.
    std::vector<std::pair<qlonglong, QString>> filled;
    {
        QSqlQuery q = Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh,
            QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 IS NULL")
                .arg(db(kId), column(kNameFieldId), column(kTypeFieldId), db(kProperties), db(kFilesTable),
                    db(kSearchText)));
        while (q.next())
            filled.emplace_back(q.value(0).toLongLong(),
                searchTextOf(q.value(1).toString() + q.value(2).toString(), q.value(3).toByteArray()));
        q.finish();
    }
    // The usual case once the texts are filled: no transaction is opened for nothing.
    if (filled.empty())
        return;
    // One transaction holds the updates together, which spares a commit for each row.
    Tqn::SqlTransaction transaction(*m_connection);
    for (const auto& [id, text] : filled)
        Tqn::execBoundQuery(*m_connection,
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(db(kFilesTable), db(kSearchText), db(kId)), text,
            QVariant(id));
    if (!transaction.commit())
        logCacheError(QStringLiteral("cannot store the search texts of ") + m_root);
}

void ExplorerDatabase::rebuildSchema()
{
    // The table objects and the cached statements refer to tables that are about to be dropped.
    // They go first, because a statement still in progress can make SQLite refuse the drop.
    m_projectTable.reset();
    m_fileTable.reset();
    m_connection->clearStatementCache();
    // A field file that cannot be read is logged and treated as one without fields: the cache then
    // has its built-in columns and goes on working.
    const auto rootFields = readFieldsFile(QDir(m_root).filePath(QLatin1String(kRootFieldsFile)));
    if (!rootFields)
        logCacheError(rootFields.message());
    m_fields = rootFields ? *rootFields : RootFields {};

    for (const char* table :
        { Workshop::Db::kMetaDataTable, Workshop::Db::kProjectsTable, Workshop::Db::kProjectFieldsTable,
            Workshop::Db::kFilesTable, Workshop::Db::kFileFieldsTable, Workshop::Db::kSlabsTable })
        Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh, QStringLiteral("DROP TABLE IF EXISTS ") + db(table));
    // The metadata table was among those dropped, so its object is made again before the versions
    // and, at the end, the fields are written into it.
    m_info = std::make_unique<Tqn::DatabaseInfoTable>(
        *m_connection, db(Workshop::Db::kMetaDataTable), kCacheVersion, kCacheMinVersion);
    m_info->writeVersions();

    using namespace Workshop::Db;
    // The path is relative to the root and unique, so one folder has one row. The name column is
    // missing here because setFields() below adds it together with the user's fields.
    Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh,
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, %3 TEXT NOT NULL UNIQUE, "
                       "%4 BLOB, %5 INTEGER NOT NULL, %6 INTEGER NOT NULL DEFAULT 0)")
            .arg(db(kProjectsTable), db(kId), db(kPath), db(kProperties), db(kLastModified), db(kIsRemoved)));
    // The search text is the one column here that may be NULL besides the blobs; recordFile()
    // always gives it a text.
    Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh,
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, %3 INTEGER NOT NULL, "
                       "%4 BLOB, %5 BLOB, %6 INTEGER NOT NULL, %7 INTEGER NOT NULL DEFAULT 0, %8 TEXT)")
            .arg(db(kFilesTable), db(kId), db(kParentId), db(kPreview), db(kProperties), db(kLastModified),
                db(kIsRemoved), db(kSearchText)));
    // The pair as primary key allows a slab once per file, which lets recordFile() insert with OR
    // IGNORE when a list names a slab twice.
    Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh,
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL, %3 BLOB NOT NULL, PRIMARY KEY(%2, %3))")
            .arg(db(kSlabsTable), db(kFileId), db(kSlabId)));
    m_projectTable = std::make_unique<Tqn::PropertyTable>(*m_connection, db(kProjectsTable), db(kProjectFieldsTable));
    m_fileTable = std::make_unique<Tqn::PropertyTable>(*m_connection, db(kFilesTable), db(kFileFieldsTable));
    // This adds the name and type columns that the index below is built on, so the order matters.
    // Without them no query would work, hence an exception here where other trouble is only
    // logged.
    if (!m_projectTable->setFields(withBuiltIns(builtInProjectFields(), m_fields.projectFields))
        || !m_fileTable->setFields(withBuiltIns(builtInFileFields(), m_fields.fileFields)))
        throw std::runtime_error("Cannot create the explorer cache's field columns.");
    Tqn::execQuery(*m_connection, Tqn::Prepare::Fresh,
        QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3, %4, %5)")
            .arg(db(kFilePathIndex), db(kFilesTable), db(kParentId), column(kNameFieldId), column(kTypeFieldId)));
    // The field list is kept beside the data so that openSchema() can restore it at the next start
    // and a later change of the root's file can be noticed.
    m_info->setValue(db(kFieldsKey), fieldsToBytes(m_fields));
}

bool ExplorerDatabase::fieldsChanged()
{
    const auto rootFields = readFieldsFile(QDir(m_root).filePath(QLatin1String(kRootFieldsFile)));
    // An unreadable file counts as no fields, the same fallback as in rebuildSchema(). With
    // another one here, such a file would look like a change at each scan and rebuild the cache
    // every time.
    return (rootFields ? *rootFields : RootFields {}) != m_fields;
}

// Maps an explorer path to the disk, or to an empty text when it does not belong to this root.
// With the root "/data/Projects", "Projects/Hall/" gives "/data/Projects/Hall" and "Projects"
// gives the root itself, while "Other/Hall" and "Projects/../x" give nothing. Callers use the
// empty result as their test of a path; whether the place exists on disk is not checked here.
QString ExplorerDatabase::absolutePath(const Workshop::ExplorerPath& path) const
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return path == m_rootName ? m_root : QString();
    // The whole first segment is compared, with case, so "Projects2/Hall" is not taken for a path
    // of "Projects".
    if (QStringView(path).left(slash) != m_rootName)
        return {};
    QStringView rest = QStringView(path).mid(slash + 1);
    // One closing slash marks a project and is dropped. A second one after a name stays and makes
    // an empty segment, which is refused below.
    if (rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.isEmpty())
        return m_root;
    const auto segments = checkedSegments(rest);
    if (!segments)
        return {};
    return m_root + QLatin1Char('/') + segments->join(QLatin1Char('/'));
}

void ExplorerDatabase::rescan()
{
    // A root that cannot be reached must not be scanned as if it were empty: the scan would see
    // nothing and flag the known projects and files as removed.
    const bool exists = QFileInfo(m_root).isDir();
    if (!exists) {
        loseRoot();
        return;
    }
    m_reconnect->stop();
    // This comes before the scan, because a rebuild empties the tables and the scan is what fills
    // them again.
    if (fieldsChanged())
        rebuildSchema();
    scanTree(QString(), true);
    m_connected = true;
    // A rescan during normal watching keeps the running watcher. One is created at the first scan
    // and after loseRoot() has dropped it.
    if (m_watching == Watching::On && !m_watcher)
        startWatching();
    emit changed();
}

void ExplorerDatabase::startWatching()
{
    // Without a watcher the cache still works, but it learns of outside changes only through a
    // scan. m_watcher stays null then, so the next rescan() tries again.
    try {
        m_watcher = std::make_unique<MonitorDirectoryChanges>(m_root, this);
    }
    catch (const std::exception& e) {
        logCacheError(QString::fromUtf8(e.what()));
    }
}

// The watcher's thread posts events instead of calling in, so the database is touched from this
// object's own thread.
bool ExplorerDatabase::event(QEvent* e)
{
    if (e->type() == MonitorDirectoryChanges::PathsChangedEvent::eventType()) {
        // An event may still be queued when loseRoot() has already ended the watcher, hence the
        // test. The changed paths are fetched from the watcher; the event only says that there are
        // some.
        if (m_watcher)
            updatePaths(m_watcher->takeChangedPaths());
        return true;
    }
    if (e->type() == MonitorDirectoryChanges::DisconnectedEvent::eventType()) {
        loseRoot();
        return true;
    }
    return QObject::event(e);
}

// May be called repeatedly, by a scan, by the watcher's event or before a write. The rows are left
// as they are, so queries go on answering from the cache while the root is away.
void ExplorerDatabase::loseRoot()
{
    m_watcher.reset();
    const bool wasConnected = m_connected;
    m_connected = false;
    // With watching off no timer runs, and the root counts as lost until something else calls
    // rescan(), as announceWrite() does after a successful write.
    if (m_watching == Watching::On)
        m_reconnect->start();
    // The signal marks the change from connected to lost, so further calls in the lost state stay
    // silent.
    if (wasConnected)
        emit disconnected();
}

QString ExplorerDatabase::unreachableText(const QString& folder, bool isRoot)
{
    const QString native = QDir::toNativeSeparators(folder);
    return isRoot ? tr("The projects folder \"%1\" cannot be reached.").arg(native)
                  : tr("The project folder \"%1\" cannot be reached.").arg(native);
}

Tqn::Result<void> ExplorerDatabase::canWriteInto(const QString& folder, const QString& keptText)
{
    // The root is tested before the folder, so that a lost root is reported as such and also
    // starts the reconnect. A single missing project folder below an existing root gives just the
    // message; it is neither created nor taken for a disconnection.
    if (!QFileInfo(m_root).isDir()) {
        loseRoot();
        return Tqn::Failure(unreachableText(m_root, true) + QLatin1Char(' ') + keptText, m_root);
    }
    if (!QFileInfo(folder).isDir())
        return Tqn::Failure(unreachableText(folder, false) + QLatin1Char(' ') + keptText, folder);
    return {};
}

// ---- reading the folder

std::optional<int64_t> ExplorerDatabase::projectId(const QString& relative) const
{
    using namespace Workshop::Db;
    // Rows flagged as removed are found too. A folder that comes back thus keeps its old id, and
    // the file rows that name this id as their parent still fit.
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db(kId), db(kProjectsTable), db(kPath)), relative);
    const auto id = Tqn::firstValue(q);
    return id ? std::optional<int64_t>(id->toLongLong()) : std::nullopt;
}

// Returns the id of the project's row and creates the row when there is none. An existing row
// loses its removed flag in any case; its properties are read again only on request, while a new
// row always gets them.
int64_t ExplorerDatabase::ensureProject(const QString& relative, bool readProperties)
{
    using namespace Workshop::Db;
    const std::optional<int64_t> existing = projectId(relative);
    int64_t id = 0;
    if (existing) {
        id = *existing;
        Tqn::execBoundQuery(*m_connection,
            QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = ?").arg(db(kProjectsTable), db(kIsRemoved), db(kId)),
            QVariant(static_cast<qlonglong>(id)));
    }
    else {
        QSqlQuery q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, 0, ?)")
                .arg(db(kProjectsTable), db(kPath), db(kLastModified), column(kNameFieldId)),
            relative, lastSegment(relative));
        id = q.lastInsertId().toLongLong();
        readProperties = true;
    }
    if (readProperties)
        storeProjectProperties(id, relative);
    return id;
}

void ExplorerDatabase::storeProjectProperties(int64_t id, const QString& relative)
{
    using namespace Workshop::Db;
    const QString file
        = m_root + QLatin1Char('/') + relative + QLatin1Char('/') + QLatin1String(kProjectPropertiesFile);
    const QFileInfo info(file);
    Tqn::Result<std::vector<Tqn::Property>> read = readPropertiesFile(file);
    if (!read)
        logCacheError(read.message());
    const std::vector<Tqn::Property> properties = std::move(read).valueOr({});
    // Time 0 stands for a missing property file. scanTree() works out the same 0 for such a
    // folder, so a project without the file is not read again at each scan.
    const qint64 modified = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
    // The blob keeps the whole list as read, and projectProperties() answers from it alone.
    // Without a property file it is empty.
    Tqn::execBoundQuery(*m_connection,
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
            .arg(db(kProjectsTable), db(kProperties), db(kLastModified), db(kId)),
        QVariant(info.exists() ? propertiesToBytes(properties) : QByteArray()),
        QVariant(static_cast<qlonglong>(modified)), QVariant(static_cast<qlonglong>(id)));
    for (const Tqn::Property& p : properties) {
        // The user's fields are copied into columns of their own as well. Those that the root does
        // not define have no column and stay in the blob only.
        if (p.fieldId >= kFirstUserFieldId && m_projectTable->field(p.fieldId))
            m_projectTable->setValue(QVariant(static_cast<qlonglong>(id)), p.fieldId, Tqn::propertyToVariant(p));
    }
}

// Works in two ways. With properties given, as after our own save, it stores what the caller
// passes and reads nothing; with null it lets the reader for the file's type extract the details.
// A type without a reader still gets a row, with name, type and time but no properties or preview.
// A row flagged as removed is revived.
void ExplorerDatabase::recordFile(int64_t parent, const QString& projectRelative, const QString& fileName,
    qint64 lastModified, const QByteArray* properties, const QImage* preview, const std::vector<QByteArray>* slabIds)
{
    using namespace Workshop::Db;
    QByteArray propertyBytes;
    QImage image;
    // Declared outside the branch, because slabIds may point to it until the slab rows are written
    // at the end.
    std::vector<QByteArray> scannedSlabs;
    if (properties) {
        propertyBytes = *properties;
        image = preview ? *preview : QImage();
    }
    else if (const Workshop::FileReader reader = Workshop::fileReaderFor(fileName)) {
        const QString path = m_root + QLatin1Char('/') + projectRelative + QLatin1Char('/') + fileName;
        // A file its reader cannot make sense of is listed without properties and preview.
        if (const Tqn::Result<Workshop::FileDetails> read = reader(path)) {
            propertyBytes = read->properties;
            image = read->preview;
            scannedSlabs = read->slabIds;
            // A scanned file lists what its reader found, so that the slab filter finds files
            // copied into a project as well as those saved there.
            if (!slabIds)
                slabIds = &scannedSlabs;
        }
    }
    const auto [baseName, suffix] = splitName(fileName);
    const QVariant parentValue(static_cast<qlonglong>(parent));
    const QString searchText = searchTextOf(fileName, propertyBytes);
    // The search ignores the removed flag: inserting a second row for a file that came back would
    // break the unique index. Updating the old one also keeps its id, which the slab table refers
    // to.
    QSqlQuery existing = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
            .arg(db(kId), db(kFilesTable), db(kParentId), column(kNameFieldId), column(kTypeFieldId)),
        parentValue, baseName, suffix);
    const auto found = Tqn::firstValue(existing);
    qlonglong id = 0;
    if (found) {
        id = found->toLongLong();
        Tqn::execBoundQuery(*m_connection,
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = 0, %6 = ? WHERE %7 = ?")
                .arg(db(kFilesTable), db(kPreview), db(kProperties), db(kLastModified), db(kIsRemoved), db(kSearchText),
                    db(kId)),
            QVariant(pngBytes(image)), QVariant(propertyBytes), QVariant(static_cast<qlonglong>(lastModified)),
            searchText, QVariant(id));
    }
    else {
        QSqlQuery q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                .arg(db(kFilesTable), db(kParentId), db(kPreview), db(kProperties), db(kLastModified),
                    column(kNameFieldId), column(kTypeFieldId), db(kSearchText)),
            parentValue, QVariant(pngBytes(image)), QVariant(propertyBytes),
            QVariant(static_cast<qlonglong>(lastModified)), baseName, suffix, searchText);
        id = q.lastInsertId().toLongLong();
    }
    // Parsing is spared when the root defines no file fields, since there would be no column to
    // fill.
    if (!m_fields.fileFields.empty() && !propertyBytes.isEmpty()) {
        if (const auto parsed = propertiesFromBytes(propertyBytes)) {
            for (const Tqn::Property& p : *parsed) {
                if (p.fieldId >= kFirstUserFieldId && m_fileTable->field(p.fieldId))
                    m_fileTable->setValue(QVariant(id), p.fieldId, Tqn::propertyToVariant(p));
            }
        }
    }
    // A null list means that nothing is known about slabs and leaves the stored rows alone. An
    // empty list means that the file uses none and clears them.
    if (slabIds) {
        Tqn::execBoundQuery(*m_connection,
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db(kSlabsTable), db(kFileId)), QVariant(id));
        for (const QByteArray& slab : *slabIds) {
            // An id of the wrong length is passed over without a word; the rest of the list is
            // still stored.
            if (slab.size() != kSlabIdSize)
                continue;
            Tqn::execBoundQuery(*m_connection,
                QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?, ?)")
                    .arg(db(kSlabsTable), db(kFileId), db(kSlabId)),
                QVariant(id), QVariant(slab));
        }
    }
}

// A snapshot of the rows below the scanned folder, taken before the walk. The walk marks as seen
// what it meets on disk, and whatever is left unmarked has vanished.
struct ExplorerDatabase::Scan {
    struct Row {
        qint64 lastModified = 0;
        bool removed = false;
        bool seen = false;
    };
    std::map<QString, std::pair<int64_t, Row>> projects; // by relative path
    // The name here is name and type joined, so it compares directly with the file name that the
    // directory listing gives.
    std::map<std::pair<int64_t, QString>, std::pair<int64_t, Row>> files; // by (parent, file name)
};

// Brings the rows at and below one folder in line with the disk; an empty top means the whole
// root. It loads the known rows, walks the folders, records what is new or changed, and at last
// flags the rows it did not meet.
void ExplorerDatabase::scanTree(const QString& top, bool recoverSaves)
{
    using namespace Workshop::Db;
    Tqn::SqlTransaction transaction(*m_connection);
    // Never a null text: SQLite would compare with NULL, and the root's rows would be missed.
    const QString topText = top.isEmpty() ? QStringLiteral("") : top;
    // The slash keeps neighbours out: "Hall/" matches "Hall/Floor" but not "Hall2". For the root
    // the prefix is empty, and substr(path, 1, 0) = '' holds for any path, so the same statement
    // selects the whole table. Unlike LIKE, this comparison takes "%" and "_" in folder names
    // literally.
    const QString prefix = top.isEmpty() ? QStringLiteral("") : top + QLatin1Char('/');
    Scan scan;
    {
        QSqlQuery q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %2 = ? OR substr(%2, 1, ?) = ?")
                .arg(db(kId), db(kPath), db(kLastModified), db(kIsRemoved), db(kProjectsTable)),
            topText, QVariant(static_cast<int>(prefix.size())), prefix);
        while (q.next())
            scan.projects[q.value(1).toString()]
                = { q.value(0).toLongLong(), { q.value(2).toLongLong(), q.value(3).toBool(), false } };
    }
    {
        // Selects the files through their project's path, so the rows cover the same part of the
        // tree as the projects loaded above.
        QSqlQuery q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("SELECT f.%1, f.%2, f.%3, f.%4, f.%5, f.%6 FROM %7 f JOIN %8 p ON f.%2 = p.%1 "
                           "WHERE p.%9 = ? OR substr(p.%9, 1, ?) = ?")
                .arg(db(kId), db(kParentId), column(kNameFieldId), column(kTypeFieldId), db(kLastModified),
                    db(kIsRemoved), db(kFilesTable), db(kProjectsTable), db(kPath)),
            topText, QVariant(static_cast<int>(prefix.size())), prefix);
        while (q.next())
            scan.files[{ q.value(1).toLongLong(), q.value(2).toString() + q.value(3).toString() }]
                = { q.value(0).toLongLong(), { q.value(4).toLongLong(), q.value(5).toBool(), false } };
    }

    // A list of folders still to visit replaces recursion. Each project row carries its full
    // relative path, so the order of the visits does not matter.
    std::vector<QString> pending { top };
    while (!pending.empty()) {
        const QString folder = std::move(pending.back());
        pending.pop_back();
        const QDir dir(folder.isEmpty() ? m_root : m_root + QLatin1Char('/') + folder);
        // Stays 0 for the root, which has no row. It is not used there, since files directly in
        // the root are skipped below.
        int64_t parent = 0;
        if (!folder.isEmpty()) {
            const QFileInfo propsFile(dir.filePath(QLatin1String(kProjectPropertiesFile)));
            const qint64 propsModified = propsFile.exists() ? propsFile.lastModified().toMSecsSinceEpoch() : 0;
            const auto known = scan.projects.find(folder);
            if (known != scan.projects.end()) {
                known->second.second.seen = true;
                parent = known->second.first;
                // A known project is touched only when it was flagged as removed or its property
                // file has another time. ensureProject() then clears the flag and reads the
                // properties.
                if (known->second.second.removed || known->second.second.lastModified != propsModified)
                    ensureProject(folder, true);
            }
            else {
                parent = ensureProject(folder, true);
            }
        }
        // Hidden names too: a stopped save is a hidden temporary, and only a folder holding one
        // is looked into again, so a scan lists each folder once.
        constexpr QDir::Filters kListed
            = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden;
        // Links are left out, so a link to a folder further up cannot send the walk round in
        // circles.
        QFileInfoList entries = dir.entryInfoList(kListed, QDir::Name);
        if (recoverSaves && !folder.isEmpty()
            && std::any_of(entries.cbegin(), entries.cend(),
                [](const QFileInfo& entry) { return Tqn::isSaveTemporary(entry.fileName()); })) {
            recoverStoppedSaves(dir, folder);
            // The recovery may have renamed files, so the first listing no longer holds. The new
            // one lets this same scan record a restored document.
            entries = dir.entryInfoList(kListed, QDir::Name);
        }
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            // Hidden names were listed for the sake of the save temporaries only; from here on
            // they are dropped.
            if (isSkippedName(name))
                continue;
            if (entry.isDir()) {
                pending.push_back(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
                continue;
            }
            if (folder.isEmpty())
                continue; // a file directly in the root belongs to no project
            const qint64 modified = entry.lastModified().toMSecsSinceEpoch();
            const auto known = scan.files.find({ parent, name });
            if (known != scan.files.end()) {
                known->second.second.seen = true;
                // Times are compared for equality and not for order, so a file replaced by an
                // older copy is read again too. A removed file that returns with its old time also
                // goes on to recordFile(), which clears the flag.
                if (!known->second.second.removed && known->second.second.lastModified == modified)
                    continue;
            }
            recordFile(parent, folder, name, modified, nullptr, nullptr, nullptr);
        }
    }

    const QString removeProject
        = QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(db(kProjectsTable), db(kIsRemoved), db(kId));
    const QString removeFile
        = QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(db(kFilesTable), db(kIsRemoved), db(kId));
    // Rows created during the walk are not in the snapshot and so cannot be flagged here. Flagging
    // instead of deleting keeps the ids for files and folders that come back.
    for (const auto& [path, entry] : scan.projects) {
        if (!entry.second.seen && !entry.second.removed)
            Tqn::execBoundQuery(*m_connection, removeProject, QVariant(static_cast<qlonglong>(entry.first)));
    }
    for (const auto& [key, entry] : scan.files) {
        if (!entry.second.seen && !entry.second.removed)
            Tqn::execBoundQuery(*m_connection, removeFile, QVariant(static_cast<qlonglong>(entry.first)));
    }
    if (!transaction.commit())
        logCacheError(QStringLiteral("cannot store the scan of ") + m_root);
}

// Deals with the temporaries that an interrupted save left behind. A whole one is put in its
// target's place, and one that is not whole is kept aside under another name. The outcomes are
// gathered in m_stoppedSaves as root-relative names such as "Hall/plan.dxf", failures as messages.
void ExplorerDatabase::recoverStoppedSaves(const QDir& dir, const QString& folder)
{
    // Another machine's save into a shared root may hold a lock this one cannot see: a temporary
    // changed within the last minutes may still be written.
    constexpr std::chrono::minutes kUntouched { 2 };
    for (const Tqn::StoppedSave& save : Tqn::stoppedSavesIn(dir.absolutePath(), kUntouched)) {
        const QString shown = folder + QLatin1Char('/') + QFileInfo(save.target).fileName();
        if (save.whole) {
            const Tqn::Result<void> restored = Tqn::restoreStoppedSave(save);
            if (restored.ok())
                m_stoppedSaves.restored << shown;
            else
                m_stoppedSaves.failures << restored.message();
        }
        else {
            const Tqn::Result<QString> aside = Tqn::keepStoppedSaveAside(save);
            if (aside.ok())
                m_stoppedSaves.keptAside << folder + QLatin1Char('/') + QFileInfo(*aside).fileName();
            else
                m_stoppedSaves.failures << aside.message();
        }
        if (Workshop::logLevel() >= Workshop::kLogErrors)
            Workshop::writeLogLine(
                QStringLiteral("Explorer: a save stopped before its rename found: ") + save.temporary);
    }
}

// A vanished path no longer tells whether it was a folder or a file, so it is tried as both.
// Statements that match no row do no harm.
void ExplorerDatabase::markRemoved(const QString& relative)
{
    using namespace Workshop::Db;
    // As in scanTree(), the slash confines the match to what lies inside: removing "Hall" leaves
    // "Hall2" alone.
    const QString prefix = relative + QLatin1Char('/');
    const QVariant length(static_cast<int>(prefix.size()));
    Tqn::execBoundQuery(*m_connection,
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 IN (SELECT %4 FROM %5 WHERE %6 = ? OR substr(%6, 1, ?) = ?)")
            .arg(db(kFilesTable), db(kIsRemoved), db(kParentId), db(kId), db(kProjectsTable), db(kPath)),
        relative, length, prefix);
    Tqn::execBoundQuery(*m_connection,
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ? OR substr(%3, 1, ?) = ?")
            .arg(db(kProjectsTable), db(kIsRemoved), db(kPath)),
        relative, length, prefix);
    // Now the path as a file: "Hall/plan.dxf" is looked up as name "plan" and type ".dxf" in the
    // project "Hall". A name directly in the root has no parent row and ends here.
    if (const auto parent = projectId(parentOf(relative))) {
        const auto [baseName, suffix] = splitName(lastSegment(relative));
        Tqn::execBoundQuery(*m_connection,
            QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                .arg(db(kFilesTable), db(kIsRemoved), db(kParentId), column(kNameFieldId), column(kTypeFieldId)),
            QVariant(static_cast<qlonglong>(*parent)), baseName, suffix);
    }
}

void ExplorerDatabase::updateFile(const QString& projectRelative, const QString& fileName)
{
    const QFileInfo info(m_root + QLatin1Char('/') + projectRelative + QLatin1Char('/') + fileName);
    // Row ids of an AUTOINCREMENT table start at 1, so 0 can stand for an unknown project.
    const int64_t parent = projectId(projectRelative).value_or(0);
    if (parent == 0) {
        // Scanning the unknown project's folder creates its row and records the file along with
        // its neighbours, so nothing is left to do after it.
        scanTree(projectRelative);
        return;
    }
    recordFile(parent, projectRelative, fileName, info.lastModified().toMSecsSinceEpoch(), nullptr, nullptr, nullptr);
}

// Decides by name and by what is on disk now what a reported path needs. The order of the tests
// counts: both special files begin with a dot, so the test for hidden names would otherwise
// swallow them.
void ExplorerDatabase::updateOnePath(const QString& relative)
{
    const auto segments = checkedSegments(relative);
    if (!segments)
        return;
    const QString name = segments->last();
    if (segments->size() == 1 && name == QLatin1String(kRootFieldsFile)) {
        // A new time alone is not enough: the contents must differ before the cache is thrown
        // away. The rebuild leaves the tables empty, so a scan of the whole root follows.
        if (fieldsChanged()) {
            rebuildSchema();
            scanTree(QString());
        }
        return;
    }
    for (const QString& segment : *segments) {
        // A dot at the start of any segment hides what lies below it, so "Hall/.git/config" is
        // ignored, just as the scan never enters such a folder. The exception is a project's own
        // property file.
        if (segment.startsWith(QLatin1Char('.'))) {
            if (segment == segments->last() && name == QLatin1String(kProjectPropertiesFile) && segments->size() > 1) {
                // An unknown project is passed over here, because ensureProject() reads the
                // properties itself when it creates the row.
                if (const auto id = projectId(parentOf(relative)))
                    storeProjectProperties(*id, parentOf(relative));
            }
            return;
        }
    }
    if (isSkippedName(name))
        return;
    const QFileInfo info(m_root + QLatin1Char('/') + relative);
    // Links are ruled out as in the scan. A path that has become a link falls through to
    // markRemoved(), which is also how a scan would treat its row.
    if (info.isDir() && !info.isSymLink()) {
        scanTree(relative);
    }
    else if (info.isFile() && !info.isSymLink()) {
        // A single segment is a file directly in the root and belongs to no project.
        if (segments->size() >= 2)
            updateFile(parentOf(relative), name);
    }
    else {
        markRemoved(relative);
    }
}

void ExplorerDatabase::updatePaths(const std::set<QString>& relativePaths)
{
    if (relativePaths.empty())
        return;
    // The watcher's mark for a change that it cannot name by paths makes the rest of the set
    // pointless. rescan() emits changed() itself, hence the early return.
    if (relativePaths.count(MonitorDirectoryChanges::kWholeFolder)) {
        rescan();
        return;
    }
    {
        // The block ends the transaction before changed() is emitted, so listeners that query at
        // once do so after the batch is stored. They get one signal for the batch and not one for
        // each path.
        Tqn::SqlTransaction transaction(*m_connection);
        for (const QString& path : relativePaths)
            updateOnePath(path);
        if (!transaction.commit())
            logCacheError(QStringLiteral("cannot store the changes of ") + m_root);
    }
    emit changed();
}

// ---- queries

QByteArray ExplorerDatabase::readFile(const Workshop::ExplorerPath& path) const
{
    // Reads from disk and not from the cache. An empty result can also mean an empty file or one
    // that could not be read within kMaxReadFileSize; the caller cannot tell these apart.
    if (!Workshop::hasFileNamePart(path))
        return {};
    const QString file = absolutePath(path);
    QByteArray bytes;
    if (file.isEmpty() || !QFileInfo(file).isFile() || !Tqn::readWholeFile(file, kMaxReadFileSize, bytes, nullptr))
        return {};
    return bytes;
}

std::optional<FileProperties> ExplorerDatabase::readFileProperties(const Workshop::ExplorerPath& path) const
{
    using namespace Workshop::Db;
    // No value means that the path is not a file of this root or has no row in use. A listed file
    // whose reader found nothing gives a value with empty contents instead.
    if (!Workshop::hasFileNamePart(path) || absolutePath(path).isEmpty())
        return std::nullopt;
    // This part, between the root's name and the file name, is what the path column holds: for
    // "Projects/Hall/plan.dxf" it is "Hall".
    const QString middle = Workshop::pathMiddle(path).toString();
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const auto [baseName, suffix] = splitName(fileName);
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT f.%1, f.%2 FROM %3 f JOIN %4 p ON f.%5 = p.%6 WHERE p.%7 = ? AND f.%8 = ? AND "
                       "f.%9 = ? AND f.%10 = 0")
            .arg(db(kProperties), db(kPreview), db(kFilesTable), db(kProjectsTable), db(kParentId), db(kId), db(kPath),
                column(kNameFieldId), column(kTypeFieldId))
            .arg(db(kIsRemoved)),
        middle, baseName, suffix);
    if (!q.next())
        return std::nullopt;
    FileProperties result;
    const QByteArray propertyBytes = q.value(0).toByteArray();
    const QByteArray previewBytes = q.value(1).toByteArray();
    // Both blobs are copied out by now, so the statement can be released before the slower parsing
    // and decoding.
    q.finish();
    if (!propertyBytes.isEmpty()) {
        if (auto parsed = propertiesFromBytes(propertyBytes))
            result.properties = std::move(*parsed);
    }
    if (!previewBytes.isEmpty())
        result.preview.loadFromData(previewBytes, "PNG");
    return result;
}

std::vector<Tqn::Property> ExplorerDatabase::projectProperties(const Workshop::ExplorerPath& projectPath) const
{
    using namespace Workshop::Db;
    if (absolutePath(projectPath).isEmpty())
        return {};
    // Answers from the stored blob, so fields that the root does not define are included. A
    // removed project and one without a property file both give an empty list.
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = 0")
            .arg(db(kProperties), db(kProjectsTable), db(kPath), db(kIsRemoved)),
        Workshop::pathMiddle(projectPath).toString());
    const auto bytes = Tqn::firstValue(q);
    if (!bytes || bytes->toByteArray().isEmpty())
        return {};
    auto parsed = propertiesFromBytes(bytes->toByteArray());
    return parsed ? std::move(*parsed) : std::vector<Tqn::Property> {};
}

int ExplorerDatabase::slabUseCount(const QByteArray& slabId) const
{
    using namespace Workshop::Db;
    // Counts files and not uses, and tests both removed flags, because projects and files are
    // flagged in separate rows.
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT COUNT(DISTINCT s.%1) FROM %2 s JOIN %3 f ON s.%1 = f.%4 JOIN %5 p ON f.%6 = p.%4 "
                       "WHERE s.%7 = ? AND f.%8 = 0 AND p.%8 = 0")
            .arg(db(kFileId), db(kSlabsTable), db(kFilesTable), db(kId), db(kProjectsTable), db(kParentId), db(kSlabId),
                db(kIsRemoved)),
        QVariant(slabId));
    const auto count = Tqn::firstValue(q);
    return count ? count->toInt() : 0;
}

std::vector<Workshop::ExplorerPath> ExplorerDatabase::slabUsers(const QByteArray& slabId) const
{
    std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users = slabUsers(std::vector<QByteArray> { slabId });
    // With one id asked for, the map holds at most that one entry; it is empty when no file uses
    // the slab.
    return users.empty() ? std::vector<Workshop::ExplorerPath>() : std::move(users.begin()->second);
}

std::map<QByteArray, std::vector<Workshop::ExplorerPath>> ExplorerDatabase::slabUsers(
    const std::vector<QByteArray>& slabIds) const
{
    using namespace Workshop::Db;
    // Far below SQLite's bound on the placeholders of one statement.
    constexpr size_t kIdsPerQuery = 500;
    std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users;
    // For 1200 ids this runs three queries, with 500, 500 and 200 placeholders.
    for (size_t first = 0; first < slabIds.size(); first += kIdsPerQuery) {
        const size_t count = std::min(kIdsPerQuery, slabIds.size() - first);
        std::vector<QVariant> ids;
        ids.reserve(count);
        for (size_t i = first; i < first + count; ++i)
            ids.emplace_back(slabIds[i]);
        QStringList marks;
        marks.fill(QStringLiteral("?"), static_cast<qsizetype>(count));
        // The text for a single id is the same at each call and worth keeping prepared. For a
        // batch it changes with the number of placeholders, so caching it would only collect
        // statements.
        QSqlQuery q = Tqn::execBoundQuery(*m_connection, count == 1 ? Tqn::Prepare::Cached : Tqn::Prepare::Fresh,
            QStringLiteral("SELECT DISTINCT s.%10, p.%1, f.%2, f.%3 FROM %4 s JOIN %5 f ON s.%6 = f.%7 JOIN %8 p ON "
                           "f.%9 = p.%7 WHERE s.%10 IN (%12) AND f.%11 = 0 AND p.%11 = 0 ORDER BY p.%1, f.%2, f.%3")
                .arg(db(kPath), column(kNameFieldId), column(kTypeFieldId), db(kSlabsTable), db(kFilesTable),
                    db(kFileId), db(kId), db(kProjectsTable), db(kParentId))
                .arg(db(kSlabId), db(kIsRemoved), marks.join(QLatin1Char(','))),
            ids);
        // Ids without users get no key, so callers must not expect an entry for each id they
        // passed. The files of one id come ordered by project and name.
        while (q.next())
            users[q.value(0).toByteArray()].push_back(m_rootName + QLatin1Char('/') + q.value(1).toString()
                + QLatin1Char('/') + q.value(2).toString() + q.value(3).toString());
        q.finish();
    }
    return users;
}

std::vector<QByteArray> ExplorerDatabase::slabsOfFile(const Workshop::ExplorerPath& path) const
{
    using namespace Workshop::Db;
    // An empty result can mean an unknown file as well as one without slabs.
    if (!Workshop::hasFileNamePart(path) || absolutePath(path).isEmpty())
        return {};
    const QString middle = Workshop::pathMiddle(path).toString();
    const auto [baseName, suffix] = splitName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT DISTINCT s.%1 FROM %2 s JOIN %3 f ON s.%4 = f.%5 JOIN %6 p ON f.%7 = p.%5 "
                       "WHERE p.%8 = ? AND f.%9 = ? AND f.%10 = ? AND f.%11 = 0 ORDER BY s.%1")
            .arg(db(kSlabId), db(kSlabsTable), db(kFilesTable), db(kFileId), db(kId), db(kProjectsTable), db(kParentId),
                db(kPath), column(kNameFieldId))
            .arg(column(kTypeFieldId), db(kIsRemoved)),
        middle, baseName, suffix);
    std::vector<QByteArray> ids;
    while (q.next())
        ids.push_back(q.value(0).toByteArray());
    return ids;
}

// The filter has three forms: the slab prefix followed by hex digits, any other text, which is
// searched in names and information, and empty for the whole list. Removed projects are left out
// in each of them.
QStringList ExplorerDatabase::projects(const QString& filter) const
{
    using namespace Workshop::Db;
    QSqlQuery q;
    const QString slabPrefix = db(kSlabFilterPrefix);
    if (filter.startsWith(slabPrefix)) {
        // The identity is bound as a value, never spliced into the statement.
        const QByteArray hex = filter.mid(slabPrefix.size()).trimmed().toLatin1();
        const QByteArray id = QByteArray::fromHex(hex);
        // fromHex() skips characters that are no hex digits, so the bytes are turned back and
        // compared with what was typed. "ab1" comes back as "0ab1" and finds nothing, instead of
        // searching for an identity the user did not enter.
        if (id.isEmpty() || id.toHex().compare(hex, Qt::CaseInsensitive) != 0)
            return {};
        // The leading bytes are compared, so a shortened identity works: "a1b2" finds the projects
        // with slabs whose identity starts with these two bytes.
        q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("SELECT DISTINCT p.%1 FROM %2 p JOIN %3 f ON f.%4 = p.%5 JOIN %6 s ON s.%7 = f.%5 "
                           "WHERE p.%8 = 0 AND f.%8 = 0 AND substr(s.%9, 1, ?) = ? ORDER BY p.%1")
                .arg(db(kPath), db(kProjectsTable), db(kFilesTable), db(kParentId), db(kId), db(kSlabsTable),
                    db(kFileId), db(kIsRemoved), db(kSlabId)),
            QVariant(static_cast<int>(id.size())), QVariant(id));
    }
    else if (!filter.isEmpty()) {
        const Tqn::FilterClause search = searchClause(filter);
        q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND %4 ORDER BY %1")
                .arg(db(kPath), db(kProjectsTable), db(kIsRemoved), search.text),
            search.values);
    }
    else {
        q = Tqn::execBoundQuery(*m_connection,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 ORDER BY %1")
                .arg(db(kPath), db(kProjectsTable), db(kIsRemoved)));
    }
    QStringList paths;
    // The closing slash marks the path as a project's, in contrast to a file's: "Hall" is returned
    // as "Projects/Hall/".
    while (q.next())
        paths << m_rootName + QLatin1Char('/') + q.value(0).toString() + QLatin1Char('/');
    q.finish();
    return paths;
}

// Builds a condition for the projects query that matches the project's name or the information
// files in it. The outer brackets are needed because the caller joins it to the removed test with
// AND.
Tqn::FilterClause ExplorerDatabase::searchClause(const QString& text)
{
    using namespace Workshop::Db;
    // A "%" or "_" in the typed text is escaped and so means itself; only the two "%" added below
    // are wildcards. The information pattern is lowered to fit the stored text, so "Hall" is
    // searched as "%Hall%" in names and "%hall%" in the information. The values must keep the
    // order of the two question marks.
    const Tqn::LikePattern name = Tqn::escapeLikePattern(text);
    const Tqn::LikePattern information = Tqn::escapeLikePattern(text.toLower());
    return { QStringLiteral("(%1 LIKE ?%2 OR %3 IN (SELECT %4 FROM %5 WHERE %6 = 0 AND %7 LIKE ?%8))")
                 .arg(column(kNameFieldId), name.escapeClause, db(kId), db(kParentId), db(kFilesTable), db(kIsRemoved),
                     db(kSearchText), information.escapeClause),
        { QVariant(QLatin1Char('%') + name.pattern + QLatin1Char('%')),
            QVariant(QLatin1Char('%') + information.pattern + QLatin1Char('%')) } };
}

std::vector<Tqn::Property> ExplorerDatabase::projectInformation(const Workshop::ExplorerPath& projectPath) const
{
    using namespace Workshop::Db;
    std::vector<Tqn::Property> information;
    if (absolutePath(projectPath).isEmpty() || Workshop::hasFileNamePart(projectPath))
        return information;
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT f.%1, f.%2, f.%3 FROM %4 f JOIN %5 p ON f.%6 = p.%7 WHERE p.%8 = ? AND f.%9 = 0 "
                       "AND p.%9 = 0 ORDER BY f.%1, f.%2")
            .arg(column(kNameFieldId), column(kTypeFieldId), db(kProperties), db(kFilesTable), db(kProjectsTable),
                db(kParentId), db(kId), db(kPath), db(kIsRemoved)),
        Workshop::pathMiddle(projectPath).toString());
    std::vector<std::pair<QString, QByteArray>> found;
    while (q.next()) {
        const QString name = q.value(0).toString() + q.value(1).toString();
        // The test for information files is made on the joined name in code, so the query fetches
        // the project's whole file list.
        if (isProjectInformationFile(name))
            found.emplace_back(name, q.value(2).toByteArray());
    }
    q.finish();
    // The information file itself first, then the project file that carries the same list.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return Tqn::hasSuffix(a.first, Tqn::Suffix::ProjectInfo) && !Tqn::hasSuffix(b.first, Tqn::Suffix::ProjectInfo);
    });
    // The first property of a name wins, and the sort above put the information file in front:
    // where both files carry a name with different values, the information file's value is
    // returned.
    std::set<std::string> names;
    for (const auto& [name, bytes] : found) {
        auto parsed = propertiesFromBytes(bytes);
        // A file whose bytes cannot be parsed is passed over, so another one can still supply the
        // list.
        if (!parsed)
            continue;
        for (Tqn::Property& p : *parsed) {
            if (names.insert(p.name).second)
                information.push_back(std::move(p));
        }
    }
    return information;
}

std::vector<ExplorerFileRow> ExplorerDatabase::files(
    const Workshop::ExplorerPath& projectPath, const QStringList& suffixes) const
{
    using namespace Workshop::Db;
    std::vector<ExplorerFileRow> rows;
    if (absolutePath(projectPath).isEmpty())
        return rows;
    const QString middle = Workshop::pathMiddle(projectPath).toString();
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT f.%1, f.%2, f.%3 FROM %4 f JOIN %5 p ON f.%6 = p.%7 WHERE p.%8 = ? AND f.%9 = 0 "
                       "AND p.%9 = 0 ORDER BY f.%1, f.%2")
            .arg(column(kNameFieldId), column(kTypeFieldId), db(kLastModified), db(kFilesTable), db(kProjectsTable),
                db(kParentId), db(kId), db(kPath), db(kIsRemoved)),
        middle);
    const QString folder = m_rootName + QLatin1Char('/') + middle + QLatin1Char('/');
    while (q.next()) {
        const QString name = q.value(0).toString() + q.value(1).toString();
        // An empty suffix list means no restriction. Otherwise one matching suffix is enough for a
        // row to stay.
        if (!suffixes.isEmpty() && std::none_of(suffixes.begin(), suffixes.end(), [&](const QString& s) {
                return Tqn::hasSuffix(name, s);
            }))
            continue;
        // The row carries the full explorer path, such as "Projects/Hall/plan.dxf", next to the
        // bare name, and the time in milliseconds since the epoch as recordFile() stored it.
        rows.push_back({ folder + name, name, q.value(2).toLongLong() });
    }
    q.finish();
    return rows;
}

// ---- our own writes

void ExplorerDatabase::announceWrite()
{
    // A root that came back before the reconnect found it is read again once the write has
    // landed, so that nothing the scan meets can hold the user's document back.
    if (!m_connected)
        rescan();
    else
        emit changed();
}

// Saves in a fixed order: check the path, check that the folder can be reached, write the file,
// record it, announce it. Until the file is on disk the cache stays untouched, so a failed write
// leaves no row for a document that was not saved. The error text is filled only when the caller
// passes a place for it.
bool ExplorerDatabase::writeFile(const Workshop::ExplorerPath& path, const QByteArray& bytes,
    const std::vector<Tqn::Property>& properties, const QImage& preview, const std::vector<QByteArray>& slabIds,
    QString* error)
{
    const QString file = absolutePath(path);
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A name that the scan would skip is refused too, since its row would not outlive the next
    // scan.
    if (!Workshop::hasFileNamePart(path) || file.isEmpty() || isSkippedName(fileName)) {
        if (error)
            *error = tr("\"%1\" is not a file of the root folder \"%2\".").arg(path, m_rootName);
        return false;
    }
    const QString middle = Workshop::pathMiddle(path).toString();
    // Tested before the write so that the user gets a message saying what became of the document.
    // A missing project folder is not created.
    if (const Tqn::Result<void> writable = canWriteInto(
            QFileInfo(file).absolutePath(), tr("Your document is kept; save it again when the folder is back."));
        !writable) {
        if (error)
            *error = writable.message();
        return false;
    }
    if (!Tqn::writeWholeFile(file, bytes, error))
        return false;
    Tqn::SqlTransaction transaction(*m_connection);
    // A document's save does not touch the project's property file, so an existing project need
    // not read it again.
    const int64_t parent = ensureProject(middle, false);
    const QByteArray propertyBytes = propertiesToBytes(properties);
    // The time is taken from the file after the write, so a later scan finds it equal and does not
    // read the file again. The details come from the caller, so no reader runs either.
    recordFile(parent, middle, fileName, QFileInfo(file).lastModified().toMSecsSinceEpoch(), &propertyBytes, &preview,
        &slabIds);
    // The document is on disk by now, so a cache that cannot record it costs a log line and the
    // save still counts as successful.
    if (!transaction.commit())
        logCacheError(QStringLiteral("cannot record ") + path);
    announceWrite();
    return true;
}

bool ExplorerDatabase::setProjectProperties(
    const Workshop::ExplorerPath& projectPath, const std::vector<Tqn::Property>& properties, QString* error)
{
    const QString folder = absolutePath(projectPath);
    const QString middle = Workshop::pathMiddle(projectPath).toString();
    // The root itself has no middle part and is refused: it has no row that could take properties.
    if (folder.isEmpty() || middle.isEmpty() || Workshop::hasFileNamePart(projectPath)) {
        if (error)
            *error = tr("\"%1\" is not a project of the root folder \"%2\".").arg(projectPath, m_rootName);
        return false;
    }
    if (const Tqn::Result<void> writable
        = canWriteInto(folder, tr("The fields are kept; save them again when the folder is back."));
        !writable) {
        if (error)
            *error = writable.message();
        return false;
    }
    // Disk before cache here too: if this fails, the stored row keeps the former fields and the
    // caller gets the reason.
    const Tqn::Result<void> written
        = writePropertiesFile(folder + QLatin1Char('/') + QLatin1String(kProjectPropertiesFile), properties);
    if (!written) {
        if (error)
            *error = written.message();
        return false;
    }
    Tqn::SqlTransaction transaction(*m_connection);
    // Reads back the file just written, so the row gets its contents and time exactly as a scan
    // would store them, and the next scan finds nothing to do.
    ensureProject(middle, true);
    if (!transaction.commit())
        logCacheError(QStringLiteral("cannot record ") + projectPath);
    announceWrite();
    return true;
}

} // namespace ExplorerModule

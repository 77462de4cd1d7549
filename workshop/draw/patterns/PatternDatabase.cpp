/*
 * Stores patterns as rows of an SQLite file and carries them between such files. Each object owns
 * one connection with an info table and a property table built on it, and the static operations
 * take the database or databases they work on. A file of ours is completed when opened, while a
 * file from elsewhere must first pass a schema check and is marked as outside. copyPatterns reads
 * that mark to choose between copying blobs and rebuilding them, and the export is the same copy
 * into a new temporary library that is then renamed. Opening reports failure by exception, whereas
 * loading, saving, removing and copying hand back an error text.
 */
#include "workshop/draw/patterns/PatternDatabase.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/files/Log.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlError>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace DrawingModule {

namespace {

// The SQL statements below spell out "patterns" themselves, so a change of this name has to be
// made in them as well.
const QString kRecordTable = QStringLiteral("patterns");
const QString kFieldTable = QStringLiteral("patternFields");
const QString kInfoTable = QStringLiteral("metaData");
const QString kShapeColumn = QStringLiteral("shape");
const QString kThumbnailColumn = QStringLiteral("thumbnail");
const char* const kNotALibrary = "The file is not a pattern library.";

// The context must be the same "PatternDatabase" that the QT_TRANSLATE_NOOP marks use; with
// another one the lookup finds nothing and the English text is shown.
QString patternText(const char* text)
{
    return QCoreApplication::translate("PatternDatabase", text);
}

// Call it while the query still holds its error: the driver's detail follows the translated
// sentence after a space, and a blank detail leaves the sentence alone.
QString failure(const char* what, const QSqlQuery& query)
{
    const QString detail = query.lastError().text();
    return detail.trimmed().isEmpty() ? patternText(what) : patternText(what) + u' ' + detail;
}

// Derived from the numeric field id and not from the caption, so translating or renaming a caption
// leaves the SQL unchanged.
QString nameColumn()
{
    return Tqn::PropertyTable::columnNameOfId(PatternDatabase::kNameField);
}

QString repeatsColumn()
{
    return Tqn::PropertyTable::columnNameOfId(PatternDatabase::kRepeatsField);
}

QStringList columnsOf(Tqn::SqlConnection& connection, const QString& table)
{
    QStringList names;
    QSqlQuery q = Tqn::execBoundQuery(
        connection, Tqn::Prepare::Fresh, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), table);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// An outside file must hold our three tables (and SQLite's sequence table) and nothing
// else: a view, a trigger or an index on an expression would run its own SQL when we read.
void checkLibrarySchema(Tqn::SqlConnection& connection)
{
    // A sound file yields the single row "ok"; otherwise the rows describe problems, so looking at
    // the first one is enough.
    QSqlQuery check = Tqn::execQuery(connection, Tqn::Prepare::Fresh, QStringLiteral("PRAGMA quick_check"));
    const auto verdict = Tqn::firstValue(check);
    if (!verdict || verdict->toString() != QStringLiteral("ok"))
        throw std::runtime_error("The file is damaged.");

    // sqlite_sequence may be present but is not demanded below; SQLite makes it by itself for a
    // table with AUTOINCREMENT.
    const QSet<QString> tables { kRecordTable, kFieldTable, kInfoTable, QStringLiteral("sqlite_sequence") };
    QSet<QString> found;
    QSqlQuery schema
        = Tqn::execQuery(connection, Tqn::Prepare::Fresh, QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    if (!schema.isActive())
        throw std::runtime_error(kNotALibrary);
    while (schema.next()) {
        const QString type = schema.value(0).toString();
        const QString name = schema.value(1).toString();
        // SQLite makes such indexes itself for UNIQUE or PRIMARY KEY constraints and stores no SQL
        // for them. An index from a CREATE INDEX statement has its text in the third column and is
        // refused.
        const bool automaticIndex = type == QStringLiteral("index") && schema.value(2).isNull()
            && name.startsWith(QStringLiteral("sqlite_autoindex_"));
        if (type == QStringLiteral("table") && tables.contains(name))
            found.insert(name);
        else if (!automaticIndex)
            throw std::runtime_error(kNotALibrary);
    }
    if (!found.contains(kRecordTable) || !found.contains(kFieldTable) || !found.contains(kInfoTable))
        throw std::runtime_error(kNotALibrary);

    // Field columns are an underscore and a plain number: "_0" and "_51" match, "_051" and "_x" do
    // not. Nine digits at most keep the number within int32_t.
    static const QRegularExpression fieldColumn(QStringLiteral("^_(0|[1-9][0-9]{0,8})$"));
    const QStringList records = columnsOf(connection, kRecordTable);
    const QSet<QString> fixed { QStringLiteral("id"), kShapeColumn, kThumbnailColumn };
    for (const QString& column : records) {
        if (!fixed.contains(column) && !fieldColumn.match(column).hasMatch())
            throw std::runtime_error(kNotALibrary);
    }
    // The loop above refuses unknown columns, this one refuses absent ones; both are needed
    // because extra field columns are allowed.
    for (const QString& column : fixed) {
        if (!records.contains(column))
            throw std::runtime_error(kNotALibrary);
    }
    if (!records.contains(nameColumn()))
        throw std::runtime_error(kNotALibrary);
    const QStringList fieldColumns { QStringLiteral("columnId"), QStringLiteral("displayName"), QStringLiteral("type"),
        QStringLiteral("mandatory"), QStringLiteral("editable"), QStringLiteral("visible"),
        QStringLiteral("columnOrder") };
    // Compared as lists, so a missing, additional or reordered column fails, and so does the empty
    // list of a table that could not be read.
    if (columnsOf(connection, kFieldTable) != fieldColumns)
        throw std::runtime_error(kNotALibrary);
    if (columnsOf(connection, kInfoTable) != QStringList { QStringLiteral("key"), QStringLiteral("value") })
        throw std::runtime_error(kNotALibrary);
}

// A thumbnail from an outside file is kept only when it is a picture no larger than ours.
QByteArray checkedThumbnail(const QVariant& stored, const PatternShape& shape)
{
    const QByteArray bytes = stored.toByteArray();
    const QImage image = readPatternThumbnail(bytes);
    if (!image.isNull() && image.width() <= kPatternThumbnailSize && image.height() <= kPatternThumbnailSize)
        return bytes;
    return patternThumbnailPng(shape);
}

// A null name stays null instead of becoming text. In SQL a comparison with null is never true, so
// an unnamed row matches nothing in the "= ?" conditions of copyPatterns and countImport.
QVariant storedName(const QVariant& stored)
{
    return stored.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(stored.toString());
}

} // namespace

QString PatternDatabase::libraryFileName()
{
    return QStringLiteral("patterns.db");
}

QString PatternDatabase::libraryPath()
{
    const QString folder = Workshop::defaultDataPath(QStringLiteral("Draw"));
    // Without this test an empty folder would make QDir mean the current directory, and the
    // library would be looked for there.
    if (folder.isEmpty())
        return {};
    return QFileInfo(QDir(folder), libraryFileName()).absoluteFilePath();
}

QString PatternDatabase::recordTableName()
{
    return kRecordTable;
}

// The names of both fields stay empty because fieldName supplies their captions. The repeat flag
// is not editable since patternValues computes it from the shape.
std::vector<Tqn::PropertyInfo> defaultPatternFields()
{
    Tqn::PropertyInfo name;
    name.fieldId = PatternDatabase::kNameField;
    name.type = Tqn::PropertyType::Text;
    name.isMandatory = true;
    name.isEditable = true;
    name.isVisible = true;
    Tqn::PropertyInfo repeats;
    repeats.fieldId = PatternDatabase::kRepeatsField;
    repeats.type = Tqn::PropertyType::YesNo;
    repeats.isMandatory = false;
    repeats.isEditable = false;
    repeats.isVisible = true;
    return { name, repeats };
}

PatternDatabase::PatternDatabase(std::unique_ptr<Tqn::SqlConnection> connection, bool outside)
    : m_connection(std::move(connection))
    , m_outside(outside)
{
    // Both table objects work on *m_connection, so the connection has to be in place before them
    // and outlive them.
    m_info = std::make_unique<Tqn::DatabaseInfoTable>(*m_connection, kInfoTable, kVersion, kMinimumVersion);
    m_properties = std::make_unique<Tqn::PropertyTable>(*m_connection, kRecordTable, kFieldTable);
}

// The reverse of construction: the table objects go first, so that nothing built on the connection
// is left when it is closed.
PatternDatabase::~PatternDatabase()
{
    m_properties.reset();
    m_info.reset();
    Tqn::closeSqliteDatabase(m_connection);
}

std::unique_ptr<PatternDatabase> PatternDatabase::open(const QString& path)
{
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path, Tqn::OpenMode::ReadWrite);
    // The record table has to exist before the constructor builds the property table over it. This
    // statement creates just the fixed columns; those of the fields come with setFields below.
    if (!Tqn::sqliteTableExists(*connection, kRecordTable)) {
        QSqlQuery create = Tqn::execQuery(*connection, Tqn::Prepare::Fresh,
            QStringLiteral("CREATE TABLE patterns (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, shape BLOB NOT "
                           "NULL, thumbnail BLOB NOT NULL)"));
        if (!create.isActive())
            throw std::runtime_error(
                failure(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot create the pattern table."), create)
                    .toStdString());
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<PatternDatabase> db(new PatternDatabase(std::move(connection), false));
    // Defaults are written only when no field is stored yet, so an existing library keeps its own
    // field definitions.
    if (db->m_properties->fields().empty() && !db->m_properties->setFields(defaultPatternFields()))
        throw std::runtime_error("Cannot create the pattern fields.");
    return db;
}

std::unique_ptr<PatternDatabase> PatternDatabase::openLibraryFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("Cannot open database.");
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path, Tqn::OpenMode::ReadOnly);
    // Must come before the constructor, which builds the info and property tables on whatever the
    // file holds.
    checkLibrarySchema(*connection);
    std::unique_ptr<PatternDatabase> db(new PatternDatabase(std::move(connection), true));
    // The list shows the name field: a file without it is none of ours.
    if (db->m_properties->field(kNameField) == nullptr)
        throw std::runtime_error(kNotALibrary);
    return db;
}

PatternResult<Pattern> PatternDatabase::load(PatternDatabase& db, int32_t id)
{
    PatternResult<Pattern> result;
    QSqlQuery q = Tqn::execBoundQuery(db.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT shape, ") + nameColumn() + QStringLiteral(" FROM patterns WHERE id = ?"), id);
    if (!q.isActive()) {
        result.error = failure(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot load the pattern."), q);
        return result;
    }
    // No row without an error is not a failure: ok() is true and the id stays 0, so a caller that
    // needs the pattern must look at the id too.
    if (!q.next()) {
        if (q.lastError().isValid())
            result.error = failure(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot load the pattern."), q);
        return result;
    }
    result.value.id = id;
    result.value.shape = decodePatternShape(q.value(0).toByteArray());
    result.value.name = q.value(1).toString().toStdString();
    return result;
}

QPixmap PatternDatabase::thumbnail(PatternDatabase& db, int32_t id)
{
    QSqlQuery q
        = Tqn::execBoundQuery(db.connection(), QStringLiteral("SELECT thumbnail FROM patterns WHERE id = ?"), id);
    const auto bytes = Tqn::firstValue(q);
    if (!bytes)
        return {};
    return QPixmap::fromImage(readPatternThumbnail(bytes->toByteArray()));
}

// Both counts skip null. The names A, A, B and null give 3 - 2 = 1, so the answer is true; two
// empty strings are also duplicates.
bool PatternDatabase::hasDuplicateNames(PatternDatabase& db)
{
    QSqlQuery q = Tqn::execQuery(db.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT COUNT(") + nameColumn() + QStringLiteral(") - COUNT(DISTINCT(") + nameColumn()
            + QStringLiteral(")) FROM patterns"));
    const auto count = Tqn::firstValue(q);
    return !count || count->toLongLong() > 0;
}

// The repeat flag and the thumbnail are derived from the shape here, so the three are written
// together and agree. An offset of (5, 0) is stored as not repeating, because both components must
// exceed 0.001.
Tqn::RecordValues PatternDatabase::patternValues(const Pattern& pattern)
{
    Tqn::RecordValues values;
    values.insert(nameColumn(), QString::fromStdString(pattern.name));
    values.insert(
        repeatsColumn(), Tqn::variantToSqlValue(QVariant(pattern.shape.isRepeating()), Tqn::PropertyType::YesNo));
    values.insert(kShapeColumn, encodePatternShape(pattern.shape));
    values.insert(kThumbnailColumn, patternThumbnailPng(pattern.shape));
    return values;
}

PatternResult<int32_t> PatternDatabase::insert(PatternDatabase& db, const Pattern& pattern)
{
    PatternResult<int32_t> result;
    const QVariant id = db.propertyTable().insertRecord(patternValues(pattern));
    bool isNumber = false;
    const qlonglong value = id.toLongLong(&isNumber);
    // Row ids are int32_t in this class, so an id that is no number, not positive or above
    // 2147483647 is reported as an error instead of being narrowed.
    if (!id.isValid() || !isNumber || value <= 0 || value > INT32_MAX)
        result.error = patternText(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot save the pattern."));
    else
        result.value = static_cast<int32_t>(value);
    return result;
}

PatternStatus PatternDatabase::update(PatternDatabase& db, const Pattern& pattern)
{
    if (!db.propertyTable().updateRecord(patternValues(pattern), QVariant(pattern.id)))
        return { patternText(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot save the pattern.")) };
    return {};
}

// Deleting an id that has no row succeeds: the statement runs and removes nothing.
PatternStatus PatternDatabase::remove(PatternDatabase& db, int32_t id)
{
    QSqlQuery q = Tqn::execBoundQuery(
        db.connection(), Tqn::Prepare::Fresh, QStringLiteral("DELETE FROM patterns WHERE id = ?"), id);
    if (!q.isActive())
        return { failure(QT_TRANSLATE_NOOP("PatternDatabase", "Cannot delete the pattern."), q) };
    return {};
}

// An empty list gives no condition and therefore selects every row, so a caller with nothing
// selected must not pass its empty list on to a copy or an export. The ids are written as decimal
// integers, so no other text enters the SQL.
QString PatternDatabase::idListClause(const std::vector<int32_t>& ids)
{
    if (ids.empty())
        return {};
    QString clause = QStringLiteral(" WHERE id IN (");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            clause += u',';
        clause += QString::number(ids[i]);
    }
    return clause + u')';
}

PatternStatus PatternDatabase::copyPatterns(
    PatternDatabase& target, PatternDatabase& source, const std::vector<int32_t>& ids, bool replace)
{
    const char* const cannotCopy = "Cannot copy the patterns.";
    const QString where = idListClause(ids);
    // Each return before the commit leaves the transaction uncommitted, so the deletions and
    // insertions made so far are dropped together.
    Tqn::SqlTransaction transaction;
    if (!transaction.begin(target.connection()))
        return { patternText(cannotCopy) };

    // All deletions finish before the first insertion. Were they mixed, a second source row named
    // A would delete the A just copied.
    if (replace) {
        QSqlQuery deleteByName = Tqn::prepareQuery(target.connection(), Tqn::Prepare::Fresh,
            QStringLiteral("DELETE FROM patterns WHERE ") + nameColumn() + QStringLiteral(" = ?"));
        QSqlQuery names = Tqn::execQuery(source.connection(), Tqn::Prepare::Fresh,
            QStringLiteral("SELECT ") + nameColumn() + QStringLiteral(" FROM patterns") + where);
        if (!names.isActive())
            return { failure(cannotCopy, names) };
        while (names.next()) {
            deleteByName.bindValue(0, storedName(names.value(0)));
            if (!deleteByName.exec())
                return { failure(cannotCopy, deleteByName) };
        }
        // next() returns false at the end and on a read error alike; without this test a broken
        // read would pass for a complete list.
        if (names.lastError().isValid())
            return { failure(cannotCopy, names) };
    }

    // No id is given, so the target assigns new ones. Values of fields other than the name and the
    // repeat flag are not carried over.
    QSqlQuery insertRow = Tqn::prepareQuery(target.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("INSERT INTO patterns(shape, thumbnail, ") + nameColumn() + QStringLiteral(", ")
            + repeatsColumn() + QStringLiteral(") VALUES(?, ?, ?, ?)"));
    // The columns come in the order of the insert's placeholders, so index 0 to 3 means the same
    // value on both sides.
    QSqlQuery rows = Tqn::execQuery(source.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT shape, thumbnail, ") + nameColumn() + QStringLiteral(", ") + repeatsColumn()
            + QStringLiteral(" FROM patterns") + where);
    if (!rows.isActive())
        return { failure(cannotCopy, rows) };
    while (rows.next()) {
        if (source.isOutside()) {
            // Decoding keeps what can be read from broken bytes. The blob, the repeat flag and a
            // redrawn thumbnail all come from this one shape, and the flag stored in the file is
            // ignored.
            const PatternShape shape = decodePatternShape(rows.value(0).toByteArray());
            insertRow.bindValue(0, encodePatternShape(shape));
            insertRow.bindValue(1, checkedThumbnail(rows.value(1), shape));
            insertRow.bindValue(3, Tqn::variantToSqlValue(QVariant(shape.isRepeating()), Tqn::PropertyType::YesNo));
        }
        else {
            insertRow.bindValue(0, rows.value(0));
            insertRow.bindValue(1, rows.value(1));
            insertRow.bindValue(3, rows.value(3));
        }
        insertRow.bindValue(2, storedName(rows.value(2)));
        if (!insertRow.exec())
            return { failure(cannotCopy, insertRow) };
    }
    // As with the names, an error in the middle of reading must prevent the commit, or a partial
    // copy would count as success.
    if (rows.lastError().isValid())
        return { failure(cannotCopy, rows) };
    // Resets both statements so that neither is still active when the transaction commits.
    rows.finish();
    insertRow.finish();
    if (!transaction.commit())
        return { patternText(cannotCopy) };
    return {};
}

PatternStatus PatternDatabase::writeLibraryFile(
    PatternDatabase& source, const std::vector<int32_t>& ids, const QString& path)
{
    const QString cannotCreate
        = QCoreApplication::translate("DrawingModule::BrowsePatternDialog", "Cannot create temporary file.");
    const QFileInfo target(path);
    // Placed in the target's own folder so that the later rename stays within one file system,
    // where it can replace a file in a single step.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral("ExportPatterns_XXXXXX.tmp")));
    if (!temporary.open())
        return { cannotCreate };
    // Closing keeps the empty file and its name on disk; SQLite takes an empty file for a new
    // database, which open then fills with tables.
    temporary.close();
    try {
        // Lives only inside the try block, so its destructor has closed the connection before the
        // file is renamed.
        const std::unique_ptr<PatternDatabase> written = open(temporary.fileName());
        if (!copyPatterns(*written, source, ids, false).ok())
            return { cannotCreate };
    }
    catch (const std::exception&) {
        return { cannotCreate };
    }
    // An exchange file is for handing on: readable like any file the user saves.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename(2) replaces the old file in one step; until then it is untouched.
    std::error_code error;
    std::filesystem::rename(temporary.fileName().toStdString(), target.absoluteFilePath().toStdString(), error);
    if (error)
        return { QCoreApplication::translate("DrawingModule::BrowsePatternDialog", "Cannot write to \"%1\".")
                     .arg(QDir::toNativeSeparators(path)) };
    // Up to here every early return lets QTemporaryFile delete its file. After the rename the file
    // lives under the target's name and must be kept.
    temporary.setAutoRemove(false);
    return {};
}

// Counts rows, not distinct names. With A in the target and A, B, B and an unnamed row in the
// source, one is existing and three are new.
PatternDatabase::ImportCounts PatternDatabase::countImport(PatternDatabase& target, PatternDatabase& source)
{
    ImportCounts counts;
    QSqlQuery exists = Tqn::prepareQuery(target.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT 1 FROM patterns WHERE ") + nameColumn() + QStringLiteral(" = ? LIMIT 1"));
    QSqlQuery names = Tqn::execQuery(source.connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT ") + nameColumn() + QStringLiteral(" FROM patterns"));
    while (names.next()) {
        exists.bindValue(0, storedName(names.value(0)));
        const bool found = exists.exec() && exists.next();
        // Resets the statement so that the next name can be bound and run.
        exists.finish();
        ++(found ? counts.existingPatterns : counts.newPatterns);
    }
    return counts;
}

// Replacing matches by name alone: one imported A would delete two target patterns named A. The
// target is examined first, so its message wins when both sides have duplicates, and a failed
// count refuses as well.
QString PatternDatabase::replaceRefusal(PatternDatabase& target, PatternDatabase& source)
{
    if (hasDuplicateNames(target))
        return QCoreApplication::translate("DrawingModule::ImportPatternDialog",
            "Cannot replace existing patterns.\nThe database contains duplicate names.");
    if (hasDuplicateNames(source))
        return QCoreApplication::translate("DrawingModule::ImportPatternDialog",
            "Cannot replace existing patterns.\nThe imported patterns contain duplicate names.");
    return {};
}

// The standard fields are recognised by id and translated at each call, whatever name is stored
// for them.
QString PatternDatabase::fieldName(const Tqn::PropertyInfo& field)
{
    if (field.fieldId == kNameField)
        return patternText(QT_TRANSLATE_NOOP("PatternDatabase", "Name"));
    if (field.fieldId == kRepeatsField)
        return patternText(QT_TRANSLATE_NOOP("PatternDatabase", "Repeats"));
    return QString::fromStdString(field.name);
}

} // namespace DrawingModule

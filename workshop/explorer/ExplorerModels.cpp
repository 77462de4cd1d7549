/*
 * Builds the SQL conditions and the table models behind the project and file lists. Search text
 * and panel filter become one clause with bound values, which the caller sets on the project
 * model; the file model fixes its condition to one project in its constructor. Both models take
 * row ids from the base class and query the name or path by id when it is needed, so a displayed
 * name is composed from the database and not held in the model. Paths link the two: a project path
 * ends in a slash, and the file model appends file names to it.
 */
#include "workshop/explorer/ExplorerModels.h"

#include "widgets/filters/Filter.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerSettings.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace ExplorerModule {

namespace {

// Two digits a byte: 20 bytes give 40 digits.
constexpr int kSlabIdHexDigits = 2 * kSlabIdSize;

QString dbName(const char* name)
{
    return QString::fromLatin1(name);
}

// The caption is translated here, at run time. Callers mark it with QT_TRANSLATE_NOOP in the same
// "ExplorerModule" context, and the two contexts must agree for the translation to be found.
Tqn::PropertyTableModel::Column builtInColumn(int32_t id, const char* caption)
{
    Tqn::PropertyInfo info;
    info.fieldId = id;
    info.type = Tqn::PropertyType::Text;
    info.isEditable = false;
    Tqn::PropertyTableModel::Column column(info);
    column.displayName = QCoreApplication::translate("ExplorerModule", caption);
    return column;
}

// Appends the visible user fields to the built-in columns passed in. Ids below kFirstUserFieldId
// are skipped, so a built-in field listed among them does not appear a second time.
std::vector<Tqn::PropertyTableModel::Column> columnsOf(
    std::vector<Tqn::PropertyTableModel::Column> columns, const std::vector<Tqn::PropertyInfo>& fields)
{
    for (const Tqn::PropertyInfo& field : fields) {
        if (field.fieldId >= kFirstUserFieldId && field.isVisible) {
            Tqn::PropertyInfo shown = field;
            shown.isEditable = false; // the details pane edits, through the property files
            columns.emplace_back(shown);
        }
    }
    return columns;
}

// Joins "a = 0" and "b = ?" to "a = 0 AND (b = ?)". Only the second text gets parentheses, so the
// first must not have a bare OR at its top level. Values are appended in the order of the texts
// because the placeholders are matched by position.
Tqn::FilterClause andClause(Tqn::FilterClause first, const Tqn::FilterClause& second)
{
    if (second.isEmpty())
        return first;
    first.text += QStringLiteral(" AND (") + second.text + QLatin1Char(')');
    first.values.insert(first.values.end(), second.values.begin(), second.values.end());
    return first;
}

} // namespace

std::optional<QByteArray> slabIdOfFilter(const QString& searchText)
{
    const QString prefix = dbName(Workshop::Db::kSlabFilterPrefix);
    if (!searchText.startsWith(prefix))
        return std::nullopt;
    const QString digits = searchText.mid(prefix.size()).trimmed();
    if (digits.size() != kSlabIdHexDigits)
        return std::nullopt;
    const auto isHexDigit
        = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
    // QByteArray::fromHex skips characters that are not hexadecimal, so without this check a
    // mistyped identity would turn into a shorter one instead of being refused.
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

// Tests the prefix alone. It is true even when slabIdOfFilter() finds no valid identity, and
// projectListClause() needs that difference.
bool isSlabFilter(const QString& searchText)
{
    return searchText.startsWith(dbName(Workshop::Db::kSlabFilterPrefix));
}

// For a 20-byte identity, slabIdOfFilter() turns this text back into the same bytes.
QString slabFilterText(const QByteArray& slabId)
{
    return dbName(Workshop::Db::kSlabFilterPrefix) + QLatin1Char(' ') + QString::fromLatin1(slabId.toHex().toUpper());
}

Tqn::FilterClause projectListClause(const Tqn::Filter* panel, const QString& searchText)
{
    using namespace Workshop::Db;
    Tqn::FilterClause clause { dbName(kIsRemoved) + QStringLiteral(" = 0"), {} };
    // Trimmed first, because the prefix is recognised only at the very start of the text.
    const QString search = searchText.trimmed();
    if (isSlabFilter(search)) {
        const std::optional<QByteArray> id = slabIdOfFilter(search);
        // "AND 0" is false for every row: an incomplete identity empties the list instead of being
        // searched for as ordinary text.
        if (!id)
            return { clause.text + QStringLiteral(" AND 0"), {} };
        // The inner query collects the parent ids of files, not removed, that are joined to a row
        // with this slab. IN lists a project once however many of its files match. The identity is
        // its single bound value.
        clause = andClause(std::move(clause),
            { QStringLiteral("%1 IN (SELECT f.%2 FROM %3 f JOIN %4 s ON s.%5 = f.%1 WHERE f.%6 = 0 AND s.%7 = ?)")
                    .arg(dbName(kId), dbName(kParentId), dbName(kFilesTable), dbName(kSlabsTable), dbName(kFileId),
                        dbName(kIsRemoved), dbName(kSlabId)),
                { QVariant(*id) } });
        if (panel) {
            // The panel gets an empty search text, as the slab condition has already used up the
            // search.
            Tqn::FilterClause items = Tqn::buildFilterWhereClause(*panel, QString());
            clause = andClause(std::move(clause), items);
        }
        return clause;
    }
    if (!search.isEmpty())
        clause = andClause(std::move(clause), ExplorerDatabase::searchClause(search));
    if (panel)
        clause = andClause(std::move(clause), Tqn::buildFilterWhereClause(*panel, QString()));
    return clause;
}

// ---- projects

ProjectListModel::ProjectListModel(ExplorerDatabase& database, QObject* parent)
    : Tqn::PropertyTableModel(database.connection(), dbName(Workshop::Db::kProjectsTable),
        columnsOf({ builtInColumn(kNameFieldId, QT_TRANSLATE_NOOP("ExplorerModule", "Name")) },
            database.fields().projectFields))
    , m_database(&database)
{
    setParent(parent);
    // This text differs from both orders sort() builds for the name column, so the first sort by
    // name always reads the rows again.
    m_orderBy = QStringLiteral(" ORDER BY ") + dbName(Workshop::Db::kPath);
    setFilter(projectListClause(nullptr, QString()));
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const
{
    // Nested projects are told apart by their whole path.
    if (index.isValid() && index.column() == 0 && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return Workshop::toNativePath(pathOf(index.row()));
    // Other columns, and other roles of the name column, come from the base model.
    return Tqn::PropertyTableModel::data(index, role);
}

void ProjectListModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0) {
        Tqn::PropertyTableModel::sort(column, order);
        return;
    }
    const QString direction = order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Paths equal but for letter case keep one order between them.
    const QString path = dbName(Workshop::Db::kPath);
    // Ascending gives "path COLLATE NOCASE ASC,path ASC": "Abc" and "abc" tie on the first key,
    // and the second puts "Abc" first.
    const QString orderBy
        = QStringLiteral(" ORDER BY ") + path + QStringLiteral(" COLLATE NOCASE") + direction + u',' + path + direction;
    // An unchanged order returns before the reset, which would cost views their selection and
    // current index.
    if (orderBy == m_orderBy)
        return;
    beginResetModel();
    m_orderBy = orderBy;
    select();
    endResetModel();
}

// With root "R" and stored path "a/b" the result is "R/a/b/". A row whose record can no longer be
// read gives an empty path, like a row outside the list.
Workshop::ExplorerPath ProjectListModel::pathOf(int row) const
{
    const QVariant id = recordId(row);
    if (!id.isValid())
        return {};
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(dbName(Workshop::Db::kPath), m_tableName), id);
    const auto path = Tqn::firstValue(q);
    return path ? m_database->rootName() + QLatin1Char('/') + path->toString() + QLatin1Char('/') : QString();
}

// Goes through the rows in order with one query for each, so the cost grows with the list; -1
// means not found.
int ProjectListModel::rowOf(const Workshop::ExplorerPath& path) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (pathOf(row) == path)
            return row;
    }
    return -1;
}

void ProjectListModel::reload()
{
    // The rows are read between the two reset calls, so that views drop their old indexes before
    // using the new rows.
    beginResetModel();
    select();
    endResetModel();
}

// ---- files

FileListModel::FileListModel(ExplorerDatabase& database, const Workshop::ExplorerPath& project, QObject* parent)
    : Tqn::PropertyTableModel(database.connection(), dbName(Workshop::Db::kFilesTable),
        columnsOf({ builtInColumn(kNameFieldId, QT_TRANSLATE_NOOP("ExplorerModule", "Name")),
                      builtInColumn(kTypeFieldId, QT_TRANSLATE_NOOP("ExplorerModule", "Type")) },
            database.fields().fileFields))
    , m_database(&database)
    , m_project(project)
{
    setParent(parent);
    // Name first, then suffix, the two parts fileNameOf() joins. In the condition below, a project
    // that is absent or removed makes the inner query yield NULL; comparing with NULL is never
    // true, so no file matches.
    m_orderBy = QStringLiteral(" ORDER BY _1, _2");
    using namespace Workshop::Db;
    // A project with no row shows no files: its id is none of theirs.
    setFilter({ QStringLiteral("%1 = 0 AND %2 = (SELECT %3 FROM %4 WHERE %5 = ? AND %1 = 0)")
                    .arg(dbName(kIsRemoved), dbName(kParentId), dbName(kId), dbName(kProjectsTable), dbName(kPath)),
        { QVariant(Workshop::pathMiddle(project).toString()) } });
}

QString FileListModel::fileNameOf(int row) const
{
    const QVariant id = recordId(row);
    if (!id.isValid())
        return {};
    QSqlQuery q
        = Tqn::execBoundQuery(*m_connection, QStringLiteral("SELECT _1, _2 FROM %1 WHERE id = ?").arg(m_tableName), id);
    if (!q.next())
        return {};
    // The parts are joined with nothing between them, so "plate" and ".dxf" give "plate.dxf"; a
    // dot has to come from the stored values.
    const QString name = q.value(0).toString() + q.value(1).toString();
    q.finish();
    return name;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // Both built-in columns are worked out from the full file name: the first shows it, the second
    // names the type by its suffix.
    if (index.isValid() && index.column() < 2 && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        const QString name = fileNameOf(index.row());
        if (index.column() == 0)
            return name;
        // A name without a dot passes an empty suffix, so the whole name is not taken for one.
        return fileTypeName(name.contains(QLatin1Char('.')) ? Workshop::fileSuffix(name) : QString());
    }
    return Tqn::PropertyTableModel::data(index, role);
}

Workshop::ExplorerPath FileListModel::pathOf(int row) const
{
    const QString name = fileNameOf(row);
    // Without this test a row that cannot be read would return the project's own path.
    return name.isEmpty() ? QString() : m_project + name;
}

int FileListModel::rowOf(const Workshop::ExplorerPath& path) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (pathOf(row) == path)
            return row;
    }
    return -1;
}

void FileListModel::reload()
{
    beginResetModel();
    select();
    endResetModel();
}

} // namespace ExplorerModule

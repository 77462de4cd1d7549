/*
 * Opens a SQLite library, brings an older layout up to date, then restricts the connection to
 * reading its own tables before a filter is accepted. Record lookups go through one prepared
 * statement per table: findRow leaves it standing on a row, and fillNamedItem reads that row and
 * resets it. Shapes are kept as bytes and decoded on demand, with profile outlines cached by their
 * bytes. One shared slot holds the process's active library; opening, replacing and hand-over all
 * work on that slot, and earlier holders of the pointer keep their library alive.
 */
#include "library/Library.h"
#include "library/LibraryTables.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

#include <sqlite3.h>

#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include "base/Numbers.h"
#include "base/text/ValueFormatter.h"
#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/ShapeSize.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/ImageTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqliteColumns.h"

namespace Tqn {

namespace {

namespace PT = PropertyType;

namespace LibraryField {
inline constexpr int32_t Name = 1;
inline constexpr int32_t Image = 51;
inline constexpr int32_t Shape = 52;
inline constexpr int32_t Abbreviation = 53;
// Ids from 101 up are reused by the tables: 103 is the colour of a profile but the tax exemption
// of a miscellaneous item. These three therefore hold for the profiles table alone.
inline constexpr int32_t ProfileColor = 103;
inline constexpr int32_t ProfileStyle = 104;
inline constexpr int32_t CuttingOperation = 105;
} // namespace LibraryField

const QString kInfoTable = QStringLiteral("metaData");
const QString kImageTable = QStringLiteral("images");
const QString kLibrarySuffix = QStringLiteral(".tqnctlib");
// SQLite's name of a database that lives in memory only.
constexpr char kInMemory[] = ":memory:";
const QString kActiveLibraryKey = QStringLiteral("ActiveLibrary");

struct TableNames {
    const char* records;
    const char* fields;
};
// The position here becomes the index into m_tables, so reordering the entries changes which table
// sits at which index.
constexpr std::array<TableNames, 4> kTableNames { TableNames { "materials", "materialFields" },
    TableNames { "cutouts", "cutoutFields" }, TableNames { "profiles", "profileFields" },
    TableNames { "miscellaneous", "miscellaneousFields" } };

sqlite3* nativeHandle(SqlConnection& connection)
{
    // The variant holds the pointer itself, so constData() points to a sqlite3* and needs one more
    // dereference. The type name is compared first because another driver's handle would be
    // misread.
    const QVariant handle = connection.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

std::string columnText(sqlite3_stmt* s, int c)
{
    // The type is asked before the text, since reading a cell as text may convert it. The byte
    // count comes after the text call so that it measures the UTF-8 form, and zero bytes inside
    // the text survive.
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, c))) : std::string();
}

QByteArray columnBytes(sqlite3_stmt* s, int c)
{
    // SQLite returns a null pointer for NULL and for a zero-length blob alike, so both come out as
    // an empty array. Otherwise the bytes are copied and outlive the next step or reset.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(s, c));
    return data ? QByteArray(data, sqlite3_column_bytes(s, c)) : QByteArray();
}

// The usual pairs of field type and stored value straight; the rest (dates, times, colours,
// a value of another kind than its column's) as the property code converts them.
Value cellValue(sqlite3_stmt* s, int c, int type)
{
    // SQLite types each cell, not the column, so the stored kind and the field's type are matched
    // pair by pair. A pair not handled here breaks out of the switch to the general conversion at
    // the end.
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const int64_t v = sqlite3_column_int64(s, c);
        if (type == PT::Image)
            return Value::fromInteger(v);
        // The sentinel number stands for an empty cell and must not reach the user as a value.
        if (type == PT::Integer)
            return v == PropertySentinel::kEmptyInteger ? Value() : Value::fromInteger(v);
        // Only 0 and 1 are answers; a stored 2 gives an empty value, not yes.
        if (type == PT::YesNo)
            return v == 0 || v == 1 ? Value::fromBool(v == 1) : Value();
        // SQLite may hold a whole number in a real field as an integer: 12 arrives here and is
        // passed on as 12.0.
        if (Tqn::isRealPropertyType(type))
            return Tqn::decimalPropertyValue(static_cast<double>(v));
        break;
    }
    case SQLITE_FLOAT:
        if (Tqn::isRealPropertyType(type))
            return Tqn::decimalPropertyValue(sqlite3_column_double(s, c));
        break;
    case SQLITE_TEXT:
        if (type == PT::Text || type == PT::MultilineText)
            return Value::fromText(columnText(s, c));
        break;
    case SQLITE_BLOB:
        if (type == PT::Data) {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(s, c));
            // A zero-length blob has a null data pointer and becomes empty text, while a NULL cell
            // has already returned an empty value above.
            return Value::fromText(data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(s, c))) : "");
        }
        break;
    default:
        break;
    }
    return variantToPropertyValue(sqlValueToVariant(type, Tqn::sqliteColumnVariant(s, c)), type);
}

Property makeProperty(const PropertyInfo& field, Value value)
{
    Property property;
    // Assigning through the base class copies the whole field description at once, including
    // members added to PropertyInfo later.
    static_cast<PropertyInfo&>(property) = field;
    property.value = std::move(value);
    return property;
}

// --- The process's library ----------------------------------------------------------------------
std::shared_ptr<Library>& activeSlot()
{
    // A static inside the function exists from its first use, whatever order the program's globals
    // start in. The reference lets callers replace the pointer in place.
    static std::shared_ptr<Library> library;
    return library;
}

std::function<QString()>& settingsFolderSource()
{
    static std::function<QString()> source;
    return source;
}

// The entry of the folder named name + ".tqnctlib", the suffix in any case; empty when none.
QString libraryFileIn(const QDir& folder, const QString& name)
{
    // The exact name is tried first, which spares listing the folder in the usual case.
    const QString exact = folder.filePath(name + kLibrarySuffix);
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::NoSort)) {
        const QString file = entry.fileName();
        // The length test keeps longer names out: for "shop" the file must have 4 + 9 = 13
        // characters, so "shop.TQNCTLIB" fits and "shop2.tqnctlib" with 14 does not. The name part
        // is compared with regard to case.
        if (file.size() == name.size() + kLibrarySuffix.size() && file.startsWith(name)
            && file.endsWith(kLibrarySuffix, Qt::CaseInsensitive))
            return entry.filePath();
    }
    return {};
}

// The first "Dravik*.tqnctlib" of the folder (the suffix in any case), by name without
// regard to case; empty when none.
QString firstDefaultLibrary(const QDir& folder)
{
    QStringList names;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::NoSort)) {
        const QString file = entry.fileName();
        if (file.startsWith(QStringLiteral("Dravik")) && file.endsWith(kLibrarySuffix, Qt::CaseInsensitive))
            names << file;
    }
    if (names.isEmpty())
        return {};
    // entryInfoList was asked for no order, so the sort is what makes the choice the same on every
    // start.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return folder.filePath(names.front());
}

std::shared_ptr<Library> tryOpen(const QString& path)
{
    // The constructor reports failure by throwing; here that becomes a null pointer, so that
    // openActiveLibrary can go on to its fallback.
    try {
        return std::make_shared<Library>(path, QString(), FilterClause());
    }
    catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// --- Statements and the read-only guard ---------------------------------------------------------

struct Library::Statement {
    sqlite3_stmt* statement = nullptr;
    // Layout generation of the table at the time of preparing; recordStatement prepares again once
    // the table's own has moved on.
    uint64_t layout = ~uint64_t { 0 };
    // Kept in the order of the selected columns: fields[i] describes result column i.
    std::vector<PropertyInfo> fields;

    Statement() = default;
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }
};

// Once a library is open its connection may read its own tables and call plain functions;
// nothing else. A clause handed over by another program runs under this guard.
struct Library::Authorizer {
    // Names are compared exactly, with regard to case, so they have to be entered as the schema
    // spells them.
    std::set<std::string> tables;

    // SQLite calls this while it compiles a statement, not for each row. What the two names mean
    // depends on the action: table and column for a read, while a function's name comes in the
    // second.
    static int check(
        void* self, int action, const char* first, const char* second, const char* database, const char* /*trigger*/)
    {
        const auto& allowed = static_cast<const Authorizer*>(self)->tables;
        switch (action) {
        case SQLITE_SELECT:
            return SQLITE_OK;
        case SQLITE_READ:
            // Requiring "main" shuts out tables of the same name in the temporary or an attached
            // database.
            return first != nullptr && allowed.count(first) > 0 && database != nullptr
                    && std::string_view(database) == "main"
                ? SQLITE_OK
                : SQLITE_DENY;
        case SQLITE_FUNCTION: {
            // A function outside this list, load_extension for one, makes the prepare fail. A new
            // query that needs another function has to have it added here.
            static const std::set<std::string_view> functions { "like", "glob", "lower", "upper", "abs", "length",
                "coalesce", "ifnull", "nullif", "instr", "substr", "substring", "trim", "ltrim", "rtrim", "typeof",
                "min", "max", "round", "count", "sum", "total", "avg", "replace", "hex", "iif" };
            return second != nullptr && functions.count(second) > 0 ? SQLITE_OK : SQLITE_DENY;
        }
        default:
            return SQLITE_DENY;
        }
    }
};

// --- Library --------------------------------------------------------------------------------------

Library::Library(const QString& databasePath, const QString& pictureFolder, const FilterClause& filter)
    : m_path(databasePath)
{
    // The connection comes first because the tables below are built on it.
    m_connection = openSqliteDatabase(databasePath);
    m_info = std::make_unique<DatabaseInfoTable>(*m_connection, kInfoTable, kFormatVersion, kMinimumVersion);
    // An empty path is the current directory, which the image table takes as "no folder".
    m_images = std::make_unique<ImageTable>(
        *m_connection, kImageTable, pictureFolder.isEmpty() ? QDir(QStringLiteral(".")) : QDir(pictureFolder));
    for (size_t i = 0; i < kTableNames.size(); ++i)
        m_tables[i] = std::make_unique<PropertyTable>(
            *m_connection, QString::fromLatin1(kTableNames[i].records), QString::fromLatin1(kTableNames[i].fields));
    for (LibraryTableKind kind : kLibraryTables)
        m_itemTables[static_cast<size_t>(kind)] = makeLibraryItemTable(*this, kind);
    for (auto& s : m_statements)
        s = std::make_unique<Statement>();
    // Has to precede the guard, which would refuse the writes, and the style lookup, which should
    // see the table as the upgrade leaves it.
    upgrade();
    if (table(LibraryTableKind::Profiles).field(LibraryField::ProfileStyle))
        m_styleFieldId = LibraryField::ProfileStyle;

    // SQLite keeps the bare pointer given to sqlite3_set_authorizer, so the object lives in a
    // member for as long as statements may be prepared on the connection.
    m_authorizer = std::make_unique<Authorizer>();
    for (const TableNames& names : kTableNames) {
        m_authorizer->tables.insert(names.records);
        m_authorizer->tables.insert(names.fields);
    }
    m_authorizer->tables.insert(kInfoTable.toStdString());
    m_authorizer->tables.insert(kImageTable.toStdString());
    sqlite3* handle = nativeHandle(*m_connection);
    // Without the native handle no guard could be installed, so the library refuses to open at
    // all.
    if (handle == nullptr)
        throw std::runtime_error("Cannot open database.");
    // Statements prepared from here on are checked; cached ones are prepared again.
    m_connection->clearStatementCache();
    sqlite3_set_authorizer(handle, &Authorizer::check, m_authorizer.get());

    // Done last so that the clause is compiled under the guard. A refused filter throws out of the
    // constructor, and no library comes into being with its filter ignored.
    if (!filter.text.isEmpty()) {
        checkFilter(filter);
        for (auto& t : m_tables)
            t->setFilter(filter);
    }
}

Library::~Library()
{
    // SQLite does not fully close a database while statements on it are unfinalized, so these go
    // first, then the tables that use the connection.
    for (auto& s : m_statements)
        s.reset();
    for (auto& t : m_tables)
        t.reset();
}

void Library::upgrade()
{
    // A file of the current format or a newer one is left untouched.
    if (readStoredVersion(*m_connection, kInfoTable) >= kFormatVersion)
        return;
    // Older picture folders lie beside the library and bear the table's name: for /data/a.tqnctlib
    // the materials' pictures are looked for in /data/materials.
    const QDir beside = QFileInfo(m_path).absoluteDir();
    for (LibraryTableKind kind :
        { LibraryTableKind::Materials, LibraryTableKind::Cutouts, LibraryTableKind::Profiles }) {
        PropertyTable& t = table(kind);
        if (t.field(LibraryField::Image))
            m_images->adoptImageColumn(t, QDir(beside.filePath(t.tableName())));
    }
    // Written last: if adopting pictures throws, the old version stays in the file and the next
    // opening tries the upgrade again.
    m_info->writeVersions();
}

void Library::checkFilter(const FilterClause& filter)
{
    sqlite3* handle = nativeHandle(*m_connection);
    for (const auto& t : m_tables) {
        // The condition is only compiled, never stepped, so the check reads no rows. It runs once
        // per table because the same filter is set on all of them.
        const QByteArray sql
            = (QStringLiteral("SELECT id FROM ") + t->tableName() + QStringLiteral(" WHERE ") + filter.text).toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &statement, &tail);
        // Prepare stops after the first statement and points tail at the rest: "id IS NOT NULL;
        // SELECT 1" compiles but leaves " SELECT 1". Mere white space after the condition is
        // accepted.
        const bool trailing = rc == SQLITE_OK && tail != nullptr && !QByteArray(tail).trimmed().isEmpty();
        // SQLite has no separate code for a missing column; it shares SQLITE_ERROR with syntax
        // errors, so the message text has to tell them apart.
        const bool missingColumn
            = rc == SQLITE_ERROR && std::string_view(sqlite3_errmsg(handle)).starts_with("no such column");
        // Finalized ahead of the throw below so that a refusal leaks nothing; after a failed
        // prepare the pointer is null, which finalize accepts.
        sqlite3_finalize(statement);
        // A second statement after the condition, anything the guard refuses, anything that
        // is no condition. A column one table lacks is no refusal: that table then shows
        // nothing, as in the workshop.
        if (trailing || (rc != SQLITE_OK && !missingColumn))
            throw std::runtime_error("Invalid filter.");
    }
}

QString Library::libraryName() const
{
    // The library a device without any library file works with lives in memory: it has no name.
    if (m_path == QLatin1String(kInMemory))
        return {};
    // Only the last suffix is cut: "a.b.tqnctlib" is named "a.b".
    return QFileInfo(m_path).completeBaseName();
}

QString Library::currency() const
{
    return QString::fromUtf8(m_info->value(QStringLiteral("currency")));
}

// Looks from the general to the particular and back: names shared by the tables, then the table's
// own, then the standard image and shape, and last the name stored in the file.
QString Library::caption(LibraryTableKind kind, int32_t fieldId, const QString& storedName)
{
    // Context, text and comment together form the key of a translation; changing one of them here
    // loses the translated caption.
    const auto tr = [](const char* context, const char* text, const char* comment = nullptr) {
        return QCoreApplication::translate(context, text, comment);
    };
    switch (fieldId) {
    case LibraryField::Name:
        return tr("getPropertyName", "Name");
    case LibraryField::Abbreviation:
        return tr("getPropertyName", "Abbreviation");
    default:
        break;
    }
    // The same id can read differently by table: 101 is "Unit price" for a material but "Price"
    // for a cutout.
    switch (kind) {
    case LibraryTableKind::Materials:
        switch (fieldId) {
        case LibraryField::Image:
            return tr("getMaterialPropertyName", "Image", "Small picture");
        case 101:
            return tr("getMaterialPropertyName", "Unit price");
        case 102:
            return tr("getMaterialPropertyName", "Area price");
        default:
            break;
        }
        break;
    case LibraryTableKind::Cutouts:
        switch (fieldId) {
        case LibraryField::Image:
            return tr("getCutoutPropertyName", "Image");
        case LibraryField::Shape:
            return tr("getCutoutPropertyName", "Shape", "Drawing of the shape of a cutout");
        case 101:
            return tr("getCutoutPropertyName", "Price");
        default:
            break;
        }
        break;
    case LibraryTableKind::Profiles:
        switch (fieldId) {
        case LibraryField::Image:
            return tr("getProfilePropertyName", "Image");
        case LibraryField::Shape:
            return tr("getProfilePropertyName", "Shape", "Outline of cross-section of a profile");
        case 101:
            return tr("getProfilePropertyName", "Unit price");
        case 102:
            return tr("getProfilePropertyName", "Length price");
        case 103:
            return tr("getProfilePropertyName", "Color");
        case 104:
            return tr("getProfilePropertyName", "Style");
        case 105:
            return tr("getProfilePropertyName", "Cutting operation");
        default:
            break;
        }
        break;
    case LibraryTableKind::Miscellaneous:
        switch (fieldId) {
        case 101:
            return tr("getCustomItemPropertyName", "Unit price");
        case 102:
            return tr("getCustomItemPropertyName", "Type");
        case 103:
            return tr("getCustomItemPropertyName", "Tax exempt");
        case 104:
            return tr("getCustomItemPropertyName", "Automatically add");
        default:
            break;
        }
        break;
    }
    // Standard ids without a name of their own in that table.
    if (fieldId == LibraryField::Image)
        return tr("getPropertyName", "Image");
    // Reached by a table whose switch has no case for the id, such as a shape field among the
    // materials.
    if (fieldId == LibraryField::Shape)
        return tr("getPropertyName", "Shape");
    // Fields the user added have no fixed caption and show the name from the file.
    return storedName;
}

QImage Library::renderShape(
    LibraryTableKind kind, const QByteArray& shapeBytes, const QSize& size, uint32_t colour, double penWidth)
{
    // A profile serves as the carrier for both kinds: a cutout's contours are turned into curves,
    // so one drawing routine does for both. Unreadable bytes, a table without shapes, an empty
    // size or a failed drawing give a null image.
    Profile shape;
    if (kind == LibraryTableKind::Profiles) {
        if (!readCurves(shapeBytes, shape.curves))
            return {};
    }
    else if (kind == LibraryTableKind::Cutouts) {
        std::vector<SketchContour> contours;
        if (!readContours(shapeBytes, contours))
            return {};
        for (const SketchContour& c : contours)
            shape.curves.push_back(c.curve());
    }
    else {
        return {};
    }
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before antialiased edges are
    // blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QtSketchPaintTarget target(painter);
    const bool drawn = drawProfileShape(target, shape, QRect(QPoint(0, 0), size), colour, penWidth);
    // The painter has to let go of the image before the image is handed out.
    painter.end();
    return drawn ? image : QImage();
}

std::optional<BoundingBox2D> Library::shapeBox(LibraryTableKind kind, const QByteArray& shapeBytes)
{
    if (kind != LibraryTableKind::Profiles && kind != LibraryTableKind::Cutouts)
        return std::nullopt;
    const std::optional<BoundingBox2D> box = shapeBytesBox(
        kind == LibraryTableKind::Profiles ? ShapeBytesForm::Curves : ShapeBytesForm::Contours, shapeBytes);
    // A shape without extent counts as no shape, so a caller that gets a box can rely on it not
    // being empty.
    if (!box || box->isEmpty())
        return std::nullopt;
    return box;
}

Library::Statement& Library::recordStatement(LibraryTableKind kind)
{
    Statement& s = *m_statements[static_cast<size_t>(kind)];
    const PropertyTable& t = table(kind);
    // The statement is reused while the table's layout stands. A column added or removed raises
    // the need for a new column list, and fields and SQL are then rebuilt together.
    if (s.statement != nullptr && s.layout == t.layoutGeneration())
        return s;
    sqlite3_finalize(s.statement);
    // Cleared at once because the return for an empty field list would otherwise leave a dangling
    // pointer to be finalized again.
    s.statement = nullptr;
    s.layout = t.layoutGeneration();
    s.fields = t.fields();
    // Without fields the column list would be empty and the SQL invalid; findRow treats the null
    // statement as no row.
    if (s.fields.empty())
        return s;
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < s.fields.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += PropertyTable::columnNameOfId(s.fields[i].fieldId);
    }
    sql += QStringLiteral(" FROM ") + t.tableName() + QStringLiteral(" WHERE id = ?");
    const QByteArray utf8 = sql.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept for long and used often.
    if (sqlite3_prepare_v3(nativeHandle(*m_connection), utf8.constData(), static_cast<int>(utf8.size()),
            SQLITE_PREPARE_PERSISTENT, &s.statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(s.statement);
        // A null statement also makes the next call try to prepare again, although the layout
        // number already matches.
        s.statement = nullptr;
    }
    return s;
}

// On success the statement is left standing on the row, and the caller must read and reset it;
// fillNamedItem does both. On failure row is not touched.
bool Library::findRow(LibraryTableKind kind, const LibraryId& id, Statement*& row)
{
    Statement& s = recordStatement(kind);
    if (s.statement == nullptr)
        return false;
    const QByteArray key = id.toByteArray();
    // SQLite refuses to bind to a statement that is still in the middle of a run, so it is reset
    // first.
    sqlite3_reset(s.statement);
    // SQLITE_TRANSIENT makes SQLite copy the key, since the local array is gone when this method
    // returns with the statement still on its row.
    sqlite3_bind_blob(s.statement, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // An error while stepping is treated like a missing row.
    if (sqlite3_step(s.statement) != SQLITE_ROW) {
        sqlite3_reset(s.statement);
        return false;
    }
    row = &s;
    return true;
}

namespace {

// Fills a named item from the row the statement stands on: the name, then a property for
// every other field that own(field, column) does not take for the item itself. The statement
// is reset afterwards, so that it never holds the file.
template <class Item, class Own>
void fillNamedItem(sqlite3_stmt* s, const std::vector<PropertyInfo>& fields, Item& item, Own own)
{
    item.properties.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const int c = static_cast<int>(i);
        if (fields[i].fieldId == LibraryField::Name)
            item.name = columnText(s, c);
        else if (!own(fields[i], c))
            item.properties.push_back(makeProperty(fields[i], cellValue(s, c, fields[i].type)));
    }
    // Pointers into the row's cells die here, so own() has to copy whatever it wants to keep.
    sqlite3_reset(s);
}

} // namespace

// An unknown id gives a default item and leaves the contours as they were. With a null pointer the
// shape is not decoded, but it is still kept out of the properties.
CutoutInfo Library::cutoutRecord(const LibraryId& id, std::vector<SketchContour>* contours)
{
    CutoutInfo item;
    Statement* row = nullptr;
    if (!findRow(LibraryTableKind::Cutouts, id, row))
        return item;
    item.id = id;
    sqlite3_stmt* s = row->statement;
    fillNamedItem(s, row->fields, item, [s, contours](const PropertyInfo& field, int c) {
        if (field.fieldId == LibraryField::Shape) {
            // A read that fails halfway may have filled in some contours; a partial shape is
            // dropped whole.
            if (contours != nullptr && !readContours(columnBytes(s, c), *contours))
                contours->clear();
            return true;
        }
        return field.fieldId == LibraryField::Image;
    });
    return item;
}

Material Library::materialRecord(const LibraryId& id)
{
    Material item;
    Statement* row = nullptr;
    if (!findRow(LibraryTableKind::Materials, id, row))
        return item;
    item.id = id;
    sqlite3_stmt* s = row->statement;
    fillNamedItem(s, row->fields, item, [s, &item](const PropertyInfo& field, int c) {
        // Only an integer cell is taken as a picture id; NULL or another kind leaves the item's
        // default. The field is claimed either way and so never shows up as a property.
        if (field.fieldId == LibraryField::Image && sqlite3_column_type(s, c) == SQLITE_INTEGER)
            item.imageId = static_cast<int32_t>(sqlite3_column_int64(s, c));
        return field.fieldId == LibraryField::Image || field.fieldId == LibraryField::Shape;
    });
    return item;
}

Profile Library::itemRecord(const LibraryId& id, QColor* colour, ProfileStyle* style)
{
    Profile item;
    Statement* row = nullptr;
    if (!findRow(LibraryTableKind::Profiles, id, row))
        return item;
    item.id = id;
    // Defaults are set up front because a table without the colour or style column never reaches
    // those cases below. For an unknown id the method has already returned and both outputs keep
    // their former values.
    if (colour != nullptr)
        *colour = QColor(Qt::black);
    if (style != nullptr)
        *style = ProfileStyle();
    sqlite3_stmt* s = row->statement;
    fillNamedItem(s, row->fields, item, [&](const PropertyInfo& field, int c) {
        switch (field.fieldId) {
        case LibraryField::Shape:
            // A NULL or empty cell gives a null pointer and leaves the curves empty. The curves
            // are copied out of the cache, so changing the item does not alter the cached outline.
            if (const auto* data = static_cast<const char*>(sqlite3_column_blob(s, c)))
                item.curves = *curvesOf(data, sqlite3_column_bytes(s, c));
            return true;
        case LibraryField::ProfileColor:
            if (colour != nullptr && sqlite3_column_type(s, c) != SQLITE_NULL) {
                const QVariant v = sqlValueToVariant(field.type, Tqn::sqliteColumnVariant(s, c));
                *colour = v.canConvert<QColor>() ? v.value<QColor>() : QColor(Qt::black);
            }
            return true;
        case LibraryField::ProfileStyle:
            if (style != nullptr)
                *style = profileStyleFromBytes(columnBytes(s, c));
            return true;
        case LibraryField::Image:
        // Claimed without being stored, so that neither turns up among the properties.
        case LibraryField::CuttingOperation:
            return true;
        default:
            return false;
        }
    });
    return item;
}

// Keyed by the bytes rather than the profile's id: profiles with the same outline share one entry,
// and an edited outline misses the old one by itself.
std::shared_ptr<const std::vector<CompositeCurve2D>> Library::curvesOf(const char* data, int size)
{
    // What the cache may hold before it starts over: far more than a shop's profiles.
    constexpr qsizetype kMaxCachedBytes = 32LL * 1024 * 1024;
    // Wraps the row's bytes without copying them, so a hit costs only the hash and the comparison.
    const QByteArray key = QByteArray::fromRawData(data, size);
    if (const auto it = m_curves.constFind(key); it != m_curves.cend())
        return *it;
    auto curves = std::make_shared<std::vector<CompositeCurve2D>>();
    // Unreadable bytes are cached as an empty outline and are not parsed again on each lookup.
    if (!readCurves(key, *curves))
        curves->clear();
    // The limit is 33,554,432 bytes, counted by keys alone. With 33,000,000 held and 600,000 to
    // come the sum passes it, so the cache is emptied and the count restarts at 600,000. Curves
    // already handed out live on through their shared pointers.
    if (m_curveBytes + size > kMaxCachedBytes) {
        m_curves.clear();
        m_curveBytes = 0;
    }
    // The key is copied: the row's bytes go with the next step of the statement.
    m_curves.insert(QByteArray(data, size), curves);
    m_curveBytes += size;
    return curves;
}

std::vector<SketchAbbreviation> Library::abbreviations()
{
    std::vector<SketchAbbreviation> out;
    PropertyTable& t = table(LibraryTableKind::Miscellaneous);
    // The column is optional, and selecting one the table lacks would fail the query.
    if (!t.tableColumns().contains(PropertyTable::columnNameOfId(LibraryField::Abbreviation)))
        return out;
    QSqlQuery q = execQuery(*m_connection, Prepare::Fresh,
        QStringLiteral("SELECT _1, _53 FROM ") + t.tableName()
            + QStringLiteral(" WHERE _53 IS NOT NULL AND _53 != ''"));
    // The abbreviation goes in first and the name second, the reverse of the order selected.
    while (q.next())
        out.push_back({ q.value(1).toString(), q.value(0).toString() });
    return out;
}

std::set<int32_t> Library::usedImageIds()
{
    std::set<int32_t> ids;
    // Miscellaneous items are not searched for picture ids. An id used by several items or tables
    // appears once in the set.
    for (LibraryTableKind kind :
        { LibraryTableKind::Materials, LibraryTableKind::Cutouts, LibraryTableKind::Profiles }) {
        const PropertyTable& t = table(kind);
        if (t.tableColumns().contains(PropertyTable::columnNameOfId(LibraryField::Image)))
            collectUsedImageIds(ids, *m_connection, t.tableName());
    }
    return ids;
}

// --- The process's library ------------------------------------------------------------------------

void Library::setSettingsFolderSource(std::function<QString()> source)
{
    settingsFolderSource() = std::move(source);
}

std::shared_ptr<Library> Library::activeLibrary()
{
    // Never opens anything; the result is null until openActiveLibrary or one of the replacing
    // methods has succeeded.
    return activeSlot();
}

std::shared_ptr<Library> Library::openActiveLibrary()
{
    std::shared_ptr<Library>& active = activeSlot();
    // An open library stays until it is replaced; a changed setting is not looked at before then.
    if (active)
        return active;
    QString folderPath;
    const std::function<QString()>& source = settingsFolderSource();
    // Calling an empty std::function would throw, so an unset source counts as no settings folder.
    const QString settings = source ? source() : QString();
    if (!settings.isEmpty()) {
        folderPath = QDir(settings).filePath(QStringLiteral("libs"));
        // mkpath also succeeds for a folder that already exists. If it cannot be made, the path is
        // cleared and the in-memory library takes over.
        if (!QDir().mkpath(folderPath) || !QFileInfo(folderPath).isDir())
            folderPath.clear();
    }
    if (!folderPath.isEmpty()) {
        const QDir folder(folderPath);
        const QString name = QSettings().value(kActiveLibraryKey).toString();
        // The default is chosen only when no name is stored. A stored name whose file is missing
        // leads to the in-memory library, not to some other file.
        const QString file = name.isEmpty() ? firstDefaultLibrary(folder) : libraryFileIn(folder, name);
        if (!file.isEmpty())
            active = tryOpen(QFileInfo(file).absoluteFilePath());
    }
    if (!active)
        active = tryOpen(QLatin1String(kInMemory));
    return active;
}

void Library::replaceActiveLibrary(
    const QString& databasePath, const QString& pictureFolder, const FilterClause& filter)
{
    std::shared_ptr<Library>& active = activeSlot();
    // The slot is emptied before the new library opens, so a failure or an empty path leaves no
    // active library instead of the former one.
    active.reset();
    if (databasePath.isEmpty())
        return;
    try {
        active = std::make_shared<Library>(databasePath, pictureFolder, filter);
    }
    catch (const std::exception&) {
        active.reset();
    }
}

namespace {

Q_LOGGING_CATEGORY(lcHandOver, "tracelon.library.handover")

// What the workshop's catalog selection and automatic-item condition write; nothing else.
bool isCatalogCondition(QStringView text)
{
    // One outer pair of brackets is dropped: "(_12 = 1 OR cat_7 = 1)" passes, but "(_1 = 1) OR (_2
    // = 1)" is left with brackets inside and does not match.
    if (text.startsWith(u'(') && text.endsWith(u')'))
        text = text.mid(1, text.size() - 2);
    // \A and \z tie the pattern to the whole text, and \z, unlike $, does not let a final line
    // break through. Ids have one to ten digits and no leading zero, so "_0 = 1" fails, as does
    // "_12 = 2".
    static const QRegularExpression kForm(
        QStringLiteral(R"(\A(?:_|cat_)[1-9][0-9]{0,9} = 1(?: OR (?:_|cat_)[1-9][0-9]{0,9} = 1)*\z)"));
    return kForm.match(text.toString()).hasMatch();
}

} // namespace

// Two results must not be confused: an empty clause means no filter was sent, while nullopt means
// that one was sent and refused.
std::optional<FilterClause> Library::handedOverFilter(const QByteArray& filterBytes)
{
    // No bytes: the workshop had no filter.
    if (filterBytes.isEmpty())
        return FilterClause();
    std::optional<FilterClause> filter = FilterClause::fromByteArray(filterBytes);
    if (!filter) {
        qCWarning(lcHandOver) << "handed-over filter refused: its bytes do not read";
        return std::nullopt;
    }
    // A catalog condition binds nothing, so values beside one, or beside no condition at all,
    // were not written by the workshop.
    if (!filter->values.empty() || (!filter->text.isEmpty() && !isCatalogCondition(filter->text))) {
        qCWarning(lcHandOver).noquote() << "handed-over filter refused: not a catalog condition:"
                                        << filter->text.left(200) << "with" << filter->values.size() << "values";
        return std::nullopt;
    }
    return filter;
}

bool Library::replaceWithHandedOver(const QString& databasePath, const QByteArray& filterBytes)
{
    // The former library goes before anything is checked, so a refusal leaves the slot empty and
    // nobody goes on working with the wrong library.
    activeSlot().reset();
    const QFileInfo file(databasePath);
    // Another program names the file: only an existing library file itself, never a link, a
    // folder or a device, and nothing is created beside it.
    if (databasePath.isEmpty() || file.isSymLink() || !file.isFile()
        || !file.fileName().endsWith(kLibrarySuffix, Qt::CaseInsensitive))
        return false;
    const std::optional<FilterClause> filter = handedOverFilter(filterBytes);
    if (!filter)
        return false;
    replaceActiveLibrary(file.absoluteFilePath(), QString(), *filter);
    // replaceActiveLibrary swallows the exception of a failed opening, so the slot itself tells
    // whether it worked.
    return activeSlot() != nullptr;
}

// --- Pictures and information for the item dialogs -----------------------------------------------

QByteArray Library::infoValue(const QString& key) const
{
    return m_info->value(key);
}

namespace {

// The declared size is read from the header alone; only a size within the limit is decoded.
QImage decodeCheckedPicture(QImageReader& reader, qint64 maxPixels)
{
    // The format is taken from the bytes, so a picture whose file name has the wrong suffix is
    // still read.
    reader.setDecideFormatFromContent(true);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    // Widened before multiplying: 50,000 by 50,000 is 2,500,000,000, which a 32-bit int cannot
    // hold.
    if (static_cast<qint64>(declared.width()) * declared.height() > maxPixels)
        return {};
    return reader.read();
}

} // namespace

QImage Library::decodePicture(const QByteArray& bytes, qint64 maxPixels)
{
    // QBuffer wants a non-const array; the copy shares its data with the original, so no picture
    // bytes are duplicated.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return decodeCheckedPicture(reader, maxPixels);
}

QImage Library::picture(int32_t imageId, qint64 maxPixels) const
{
    if (imageId <= 0)
        return {};
    // Pictures live in one of two places: in the images table when no folder was given, otherwise
    // as files named by id in that folder.
    if (!m_images->hasFolder()) {
        QSqlQuery q = execBoundQuery(*m_connection,
            QStringLiteral("SELECT imageData FROM ") + kImageTable + QStringLiteral(" WHERE id = ?"), imageId);
        const auto v = firstValue(q);
        return v ? decodePicture(v->toByteArray(), maxPixels) : QImage();
    }
    const auto suffix = ImageTable::fileSuffix(m_images->originalFileName(imageId));
    if (!suffix)
        return {};
    // For id 12 and suffix ".PNG" the names tried are 12.PNG and 12.png, which matters where file
    // names are case-sensitive. The first file found decides, even if it does not decode.
    for (const QString& s : { *suffix, suffix->toLower() }) {
        const QString file = m_images->folder().filePath(QString::number(imageId) + s);
        if (QFileInfo(file).isFile()) {
            QImageReader reader(file);
            return decodeCheckedPicture(reader, maxPixels);
        }
    }
    return {};
}

} // namespace Tqn

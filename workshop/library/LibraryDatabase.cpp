#include "workshop/library/LibraryDatabase.h"

#include "sketch/ShapeBytes.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/library/LibrarySql.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <stdexcept>

namespace LibraryModule {

namespace {

const QString kGuidTable = QStringLiteral("LibraryGuid");
const QString kLocalGuidName = QStringLiteral("local");
const QString kSelfContainedSuffix = QStringLiteral(".tqnctlib");
constexpr int kGuidSize = 16;

QDir imageFolderOf(const QString& path)
{
    if (path.endsWith(kSelfContainedSuffix, Qt::CaseInsensitive))
        return QDir(QString());
    return QDir(QFileInfo(path).absoluteDir().filePath(QStringLiteral("Images")));
}

Tqn::Property makeProperty(const Tqn::PropertyInfo& field, Tqn::Value value)
{
    Tqn::Property property;
    static_cast<Tqn::PropertyInfo&>(property) = field;
    property.value = std::move(value);
    return property;
}

// Fills a named item from its row: the name, then one property for each other field
// that own(field, row, i) does not take for the item itself.
template <class Item, class Own>
void fillNamedItem(const Tqn::PropertyTable& table, const ItemRow& row, Item& item, Own own)
{
    const auto& fields = table.fields();
    item.properties.reserve(fields.size());
    for (size_t i = 0; i < fields.size() && i < row.size(); ++i) {
        if (fields[i].fieldId == FieldId::Name)
            item.name = row.text(i);
        else if (!own(fields[i], row, i))
            item.properties.push_back(makeProperty(fields[i], row.propertyValue(i, fields[i].type)));
    }
}

} // namespace

QString LibraryDatabase::checkedPath(const QString& path, FileOrigin origin)
{
    if (origin != FileOrigin::Outside)
        return path;
    const std::runtime_error unreadable(QStringLiteral("Cannot read file '%1'.").arg(path).toStdString());
    if (!QFileInfo(path).isFile())
        throw unreadable;
    try {
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(path, Tqn::OpenMode::ReadOnly);
        QSqlQuery q = Tqn::execQuery(*c, Tqn::Prepare::Fresh, QStringLiteral("PRAGMA quick_check"));
        const auto first = Tqn::firstValue(q);
        if (!first || first->toString() != QStringLiteral("ok"))
            throw unreadable;
    }
    catch (const std::runtime_error&) {
        throw unreadable;
    }
    return path;
}

LibraryDatabase::LibraryDatabase(const QString& path, int32_t catalogSelection, FileOrigin origin)
    : PropertyDatabase(checkedPath(path, origin), imageFolderOf(path))
{
    m_cutoutEditor = std::make_unique<CutoutShapeEditor>();
    m_profileEditor = std::make_unique<ProfileShapeEditor>();
    ensureGuidTable();
    m_catalogs = std::make_unique<CatalogNameTable>(connection());
    if (const auto error = m_catalogs->validate())
        throw std::runtime_error(error->toStdString());

    // A library is new when it had no materials table, not when that table has no fields:
    // a user who removed every field must not get the standard fields back.
    const bool isNew = !Tqn::sqliteTableExists(connection(), itemTableName(ItemTable::Materials));
    for (ItemTable kind : kItemTables) {
        ShapeEditor* editor = kind == ItemTable::Cutouts ? static_cast<ShapeEditor*>(m_cutoutEditor.get())
                                                         : static_cast<ShapeEditor*>(m_profileEditor.get());
        m_tables.push_back(std::make_unique<LibraryTable>(connection(), kind, editor));
        if (const auto error = m_tables.back()->validateFieldTable())
            throw std::runtime_error(error->toStdString());
    }

    QSqlQuery q = Tqn::execBoundQuery(
        connection(), QStringLiteral("SELECT guid FROM LibraryGuid WHERE name = ?"), kLocalGuidName);
    const auto guid = Tqn::firstValue(q);
    if (!guid || guid->toByteArray().size() != kGuidSize)
        throw std::runtime_error("Cannot retrieve local GUID.");
    m_guid = guid->toByteArray();
    for (auto& t : m_tables)
        t->setLibraryGuid(m_guid);

    upgrade(Tqn::readStoredVersion(connection(), infoTable().tableName()), isNew);

    const QString condition = catalogCondition(catalogSelection);
    if (!condition.isEmpty()) {
        for (auto& t : m_tables)
            t->setFilter({ condition, {} });
    }
}

LibraryDatabase::~LibraryDatabase() = default;

bool LibraryDatabase::beginReadSession(Tqn::SqlTransaction& transaction)
{
    const bool ok = transaction.begin(connection());
    if (m_readSessions++ == 0) {
        for (auto& t : m_tables)
            t->setRowCacheEnabled(ok);
    }
    return ok;
}

void LibraryDatabase::endReadSession()
{
    if (--m_readSessions == 0) {
        for (auto& t : m_tables)
            t->setRowCacheEnabled(false);
    }
}

LibraryReadSession::LibraryReadSession(LibraryDatabase& database)
    : m_database(&database)
{
    m_active = database.beginReadSession(m_transaction);
}

LibraryReadSession::~LibraryReadSession()
{
    // An armed guard rolls back: nothing of a session that read only is lost.
    end();
}

void LibraryReadSession::end()
{
    if (!m_ended)
        m_database->endReadSession();
    m_ended = true;
}

bool LibraryReadSession::commit()
{
    if (m_ended)
        return false;
    end();
    return m_active && m_transaction.commit();
}

void LibraryDatabase::ensureGuidTable()
{
    if (!Tqn::sqliteTableExists(connection(), kGuidTable))
        Tqn::execQuery(connection(), Tqn::Prepare::Fresh,
            QStringLiteral("CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name))"));
    QSqlQuery q = Tqn::execBoundQuery(
        connection(), QStringLiteral("SELECT guid FROM LibraryGuid WHERE name = ?"), kLocalGuidName);
    if (!Tqn::firstValue(q))
        Tqn::execBoundQuery(connection(), QStringLiteral("INSERT INTO LibraryGuid (guid, name) VALUES (?, ?)"),
            QVariant(QUuid::createUuid().toRfc4122()), kLocalGuidName);
}

void LibraryDatabase::upgrade(int version, bool isNew)
{
    if (version < 2) {
        const QDir folder = QFileInfo(fileName()).absoluteDir();
        for (ItemTable kind : { ItemTable::Materials, ItemTable::Cutouts, ItemTable::Profiles }) {
            LibraryTable& t = table(kind);
            if (t.field(FieldId::Image))
                migrateImageField(t, QDir(folder.filePath(t.tableName())));
        }
    }
    if (version < 3)
        addImageScale();
    if (version < kFormatVersion) {
        (void)cuttingOperations().setFields(standardFields(ItemTable::CuttingOperations));
        connection().clearStatementCache();
        for (const CatalogRecord& c : m_catalogs->allCatalogs()) {
            if (const auto column = catalogColumnName(c.id))
                Tqn::execQuery(connection(), Tqn::Prepare::Fresh,
                    QStringLiteral("ALTER TABLE cuttingOperations ADD ") + *column + QStringLiteral(" INTEGER"));
        }
        reloadColumns(cuttingOperations());
        infoTable().writeVersions();
    }
    m_cutoutEditor->setDatabase(this);
    if (isNew) {
        for (ItemTable kind :
            { ItemTable::Materials, ItemTable::Cutouts, ItemTable::Profiles, ItemTable::Miscellaneous })
            (void)table(kind).setFields(standardFields(kind));
        (void)addCatalog(QString());
    }
    else {
        if (profiles().field(FieldId::Style))
            profiles().styleFieldId = FieldId::Style;
        if (profiles().field(FieldId::CuttingOperation))
            profiles().cuttingOperationFieldId = FieldId::CuttingOperation;
    }
    cuttingOperations().toolFieldId = FieldId::Tool;
    cuttingOperations().toolTypeFieldId = FieldId::ToolType;
}

std::set<int32_t> LibraryDatabase::usedImageIds()
{
    std::set<int32_t> ids;
    for (ItemTable kind : { ItemTable::Materials, ItemTable::Cutouts, ItemTable::Profiles }) {
        if (table(kind).tableColumns().contains(QStringLiteral("_51")))
            Tqn::collectUsedImageIds(ids, connection(), table(kind).tableName());
    }
    return ids;
}

ItemRow LibraryDatabase::lookUp(LibraryTable& t, const Tqn::LibraryId& id, std::vector<QVariant>& storage)
{
    return t.itemRecord(id, storage);
}

Tqn::CutoutInfo LibraryDatabase::cutout(const Tqn::LibraryId& id, std::vector<Tqn::SketchContour>* contours)
{
    Tqn::CutoutInfo item;
    std::vector<QVariant> storage;
    const ItemRow row = lookUp(cutouts(), id, storage);
    if (row.empty())
        return item;
    item.id = id;
    fillNamedItem(cutouts(), row, item, [contours](const Tqn::PropertyInfo& field, const ItemRow& cells, size_t i) {
        if (field.fieldId == FieldId::Shape) {
            if (contours != nullptr && !Tqn::readContours(cells.variant(i).toByteArray(), *contours))
                contours->clear();
            return true;
        }
        return field.fieldId == FieldId::Image;
    });
    return item;
}

Tqn::Material LibraryDatabase::itemById(const Tqn::LibraryId& id)
{
    Tqn::Material item;
    std::vector<QVariant> storage;
    const ItemRow row = lookUp(materials(), id, storage);
    if (row.empty())
        return item;
    item.id = id;
    fillNamedItem(materials(), row, item, [&item](const Tqn::PropertyInfo& field, const ItemRow& cells, size_t i) {
        if (field.fieldId == FieldId::Image)
            item.imageId = integerCell(cells.variant(i)).value_or(0);
        return field.fieldId == FieldId::Image || field.fieldId == FieldId::Shape;
    });
    return item;
}

Tqn::Profile LibraryDatabase::itemRecord(const Tqn::LibraryId& id, QColor* colour, Tqn::ProfileStyle* style)
{
    Tqn::Profile item;
    std::vector<QVariant> storage;
    const ItemRow row = lookUp(profiles(), id, storage);
    if (row.empty())
        return item;
    item.id = id;
    if (colour != nullptr)
        *colour = QColor(Qt::black);
    if (style != nullptr)
        *style = Tqn::ProfileStyle();
    fillNamedItem(profiles(), row, item, [&](const Tqn::PropertyInfo& field, const ItemRow& cells, size_t i) {
        switch (field.fieldId) {
        case FieldId::Shape:
            if (!Tqn::readCurves(cells.variant(i).toByteArray(), item.curves))
                item.curves.clear();
            return true;
        case FieldId::Color:
            if (colour != nullptr) {
                const QVariant value = cells.variant(i);
                if (value.isNull())
                    return true;
                const QVariant c = Tqn::sqlValueToVariant(field.type, value);
                *colour = c.canConvert<QColor>() ? c.value<QColor>() : QColor(Qt::black);
            }
            return true;
        case FieldId::Style:
            if (style != nullptr)
                *style = Tqn::profileStyleFromBytes(cells.variant(i).toByteArray());
            return true;
        case FieldId::Image:
        case FieldId::CuttingOperation:
            return true;
        default:
            return false;
        }
    });
    return item;
}

Tqn::CustomItem LibraryDatabase::customItem(const Tqn::LibraryId& id)
{
    Tqn::CustomItem item;
    std::vector<QVariant> storage;
    const ItemRow row = lookUp(miscellaneous(), id, storage);
    if (row.empty())
        return item;
    item.id = id;
    fillNamedItem(miscellaneous(), row, item, [](const Tqn::PropertyInfo& field, const ItemRow&, size_t) {
        return field.fieldId == FieldId::AutomaticallyAdd;
    });
    return item;
}

std::vector<Tqn::CustomItem> LibraryDatabase::customItems(bool automaticOnly)
{
    Tqn::FilterClause condition = miscellaneous().filter();
    if (automaticOnly) {
        if (!miscellaneous().field(FieldId::AutomaticallyAdd))
            return {};
        condition = { *fieldColumnName(FieldId::AutomaticallyAdd) + QStringLiteral(" = 1"), {} };
    }
    std::vector<Tqn::CustomItem> out;
    for (const Tqn::LibraryId& id : miscellaneous().itemIds(condition))
        out.push_back(customItem(id));
    return out;
}

std::vector<Tqn::CuttingOperation> LibraryDatabase::selectItems()
{
    LibraryTable& t = cuttingOperations();
    if (!t.field(FieldId::Name) || !t.field(FieldId::Tool))
        return {};
    std::vector<const Tqn::PropertyInfo*> further;
    QString columns = QStringLiteral("id, _1, _101");
    for (const Tqn::PropertyInfo& f : t.fields()) {
        if (f.isEditable && f.fieldId != FieldId::Name && f.fieldId != FieldId::Tool) {
            further.push_back(&f);
            columns += QStringLiteral(", ") + *fieldColumnName(f.fieldId);
        }
    }
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + t.tableName();
    if (!t.filter().isEmpty())
        sql += QStringLiteral(" WHERE ") + t.filter().text;
    sql += QStringLiteral(" ORDER BY _1 COLLATE NOCASE ASC");
    QSqlQuery q = Tqn::execBoundQuery(connection(), sql, t.filter().values);
    std::vector<Tqn::CuttingOperation> out;
    while (q.next()) {
        Tqn::CuttingOperation op;
        op.tool = Tqn::cuttingToolFromBytes(q.value(2).toByteArray());
        if (op.tool.kind() == Tqn::CuttingTool::Kind::None)
            continue;
        op.id = Tqn::LibraryId::fromByteArray(q.value(0).toByteArray());
        op.name = storedText(q.value(1));
        for (size_t i = 0; i < further.size(); ++i)
            op.properties.push_back(
                makeProperty(*further[i], storedPropertyValue(q.value(static_cast<int>(i) + 3), further[i]->type)));
        out.push_back(std::move(op));
    }
    return out;
}

QString LibraryDatabase::catalogCondition(int32_t catalogSelection) const
{
    if (catalogSelection == CatalogSelection::ActiveCatalogs) {
        QStringList terms;
        for (const CatalogRecord& c : m_catalogs->activeCatalogs()) {
            if (const auto column = catalogColumnName(c.id))
                terms << *column + QStringLiteral(" = 1");
        }
        return terms.join(QStringLiteral(" OR "));
    }
    if (catalogSelection > 0)
        return *catalogColumnName(catalogSelection) + QStringLiteral(" = 1");
    return {};
}

std::vector<int32_t> LibraryDatabase::catalogsShown(int32_t catalogSelection) const
{
    std::vector<int32_t> ids;
    if (catalogSelection == CatalogSelection::ActiveCatalogs) {
        for (const CatalogRecord& c : m_catalogs->activeCatalogs())
            ids.push_back(c.id);
    }
    else if (catalogSelection > 0) {
        for (const CatalogRecord& c : m_catalogs->allCatalogs()) {
            if (c.id == catalogSelection)
                ids.push_back(c.id);
        }
    }
    return ids;
}

bool LibraryDatabase::addCatalogColumns(int32_t id)
{
    const auto column = catalogColumnName(id);
    if (!column)
        return false;
    connection().clearStatementCache();
    for (auto& t : m_tables) {
        QSqlQuery q = Tqn::execQuery(connection(), Tqn::Prepare::Fresh,
            QStringLiteral("ALTER TABLE ") + t->tableName() + QStringLiteral(" ADD ") + *column
                + QStringLiteral(" INTEGER"));
        if (!q.isActive())
            return false;
    }
    for (auto& t : m_tables) {
        QSqlQuery q = Tqn::execQuery(connection(), Tqn::Prepare::Fresh,
            QStringLiteral("UPDATE ") + t->tableName() + QStringLiteral(" SET ") + *column + QStringLiteral(" = 0"));
        if (!q.isActive())
            return false;
    }
    return true;
}

int32_t LibraryDatabase::addCatalog(const QString& name)
{
    int32_t id = 0;
    {
        Tqn::SqlTransaction transaction(connection());
        id = m_catalogs->insertCatalog(name, CatalogNameTable::kLastActiveOrder);
        if (id <= 0 || !addCatalogColumns(id) || !transaction.commit())
            id = 0;
    }
    for (auto& t : m_tables)
        reloadColumns(*t);
    return id;
}

bool LibraryDatabase::applyCatalogSettings(const std::vector<CatalogRecord>& entries)
{
    bool ok = true;
    {
        Tqn::SqlTransaction transaction(connection());
        const std::vector<CatalogRecord> stored = m_catalogs->allCatalogs();
        std::set<int32_t> kept;
        int32_t counter = 1;
        for (const CatalogRecord& entry : entries) {
            CatalogRecord record = entry;
            const auto byId
                = std::find_if(stored.begin(), stored.end(), [&](const CatalogRecord& c) { return c.id == entry.id; });
            if (byId == stored.end()) {
                const auto byName = std::find_if(
                    stored.begin(), stored.end(), [&](const CatalogRecord& c) { return c.name == entry.name; });
                if (byName != stored.end()) {
                    record.id = byName->id;
                }
                else {
                    record.id = m_catalogs->insertCatalog(entry.name, CatalogNameTable::kLastActiveOrder);
                    if (record.id <= 0 || !addCatalogColumns(record.id)) {
                        ok = false;
                        break;
                    }
                }
            }
            if (record.columnOrder >= 0)
                record.columnOrder = counter++;
            if (!m_catalogs->updateCatalog(record)) {
                ok = false;
                break;
            }
            kept.insert(record.id);
        }
        QStringList dropped;
        for (const CatalogRecord& c : ok ? stored : std::vector<CatalogRecord>()) {
            if (kept.count(c.id))
                continue;
            if (!m_catalogs->deleteCatalog(c.id)) {
                ok = false;
                break;
            }
            dropped << *catalogColumnName(c.id);
        }
        if (ok && !dropped.isEmpty()) {
            for (auto& t : m_tables) {
                reloadColumns(*t);
                QStringList present;
                for (const QString& column : dropped) {
                    if (t->tableColumns().contains(column))
                        present << column;
                }
                if (!present.isEmpty() && !t->removeColumns(present)) {
                    ok = false;
                    break;
                }
            }
        }
        ok = ok && transaction.commit();
    }
    for (auto& t : m_tables)
        reloadColumns(*t);
    return ok;
}

QString LibraryDatabase::currency() const
{
    return QString::fromUtf8(infoValue(QStringLiteral("currency")));
}

LibraryTable& materialsTable(LibraryDatabase& database)
{
    return database.materials();
}

LibraryTable& cutoutsTable(LibraryDatabase& database)
{
    return database.cutouts();
}

LibraryTable& profilesTable(LibraryDatabase& database)
{
    return database.profiles();
}

LibraryTable& miscellaneousTable(LibraryDatabase& database)
{
    return database.miscellaneous();
}

} // namespace LibraryModule

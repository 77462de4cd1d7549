/*
 * Answers a quote's price look-ups from the open library and keeps the last row it read, so that
 * several fields of one item asked for in succession cost one query. A field outside that small
 * row is taken from the table's whole record instead. Answers tell a column the table lacks
 * (NoField) from an item that is not there (NoRow). Material pictures start from the same look-up,
 * which yields the number of the image to load.
 */
#include "workshop/quote/model/LibraryPriceSource.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <iterator>

#include <limits>

namespace QuoteModule {

namespace {

constexpr int32_t kPictureField = 51;
constexpr int32_t kShapeField = 52;
// The fields a quote reads of a row: its name, the two prices and the material's picture.
constexpr int32_t kRowFields[] = { 1, 101, 102, kPictureField };

std::optional<LibraryModule::ItemTable> itemTableOf(PriceTable table)
{
    switch (table) {
    case PriceTable::Cutouts:
        return LibraryModule::ItemTable::Cutouts;
    case PriceTable::Profiles:
        return LibraryModule::ItemTable::Profiles;
    case PriceTable::Materials:
        return LibraryModule::ItemTable::Materials;
    case PriceTable::CustomItems:
        return LibraryModule::ItemTable::Miscellaneous;
    // A table without a counterpart here makes hasTable() false and field() return a default
    // PriceField.
    default:
        return std::nullopt;
    }
}

} // namespace

// The read session lasts as long as this object. The statements are declared after it in the
// class, so they are destroyed before it ends.
LibraryPriceSource::LibraryPriceSource(LibraryModule::LibraryDatabase& database)
    : m_database(database)
    , m_session(database)
{
}

LibraryPriceSource::~LibraryPriceSource() = default;

bool LibraryPriceSource::hasTable(PriceTable table) const
{
    return itemTableOf(table).has_value();
}

Tqn::Value LibraryPriceSource::storedValue(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Tqn::Value::fromDecimal(stored.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Tqn::Value::fromInteger(stored.toLongLong());
    default:
        // A text where a number belongs counts as no number (the price stays 0).
        return Tqn::Value::fromText(stored.toString().toStdString());
    }
}

bool LibraryPriceSource::readRow(PriceTable table, const LibraryModule::LibraryTable& records, const QByteArray& id)
{
    // The enum's value is the index, so a table that gets here must have a value below the array's
    // size of five.
    Statement& statement = m_statements[static_cast<size_t>(table)];
    if (!statement.prepared) {
        statement.prepared = true;
        QStringList columns;
        for (const int32_t fieldId : kRowFields) {
            // Absent columns are left out of both lists, which keeps them parallel: without 102
            // the ids are 1, 101, 51, and result column 2 belongs to field 51.
            if (records.field(fieldId) == nullptr)
                continue;
            statement.fieldIds.push_back(fieldId);
            columns.push_back(Tqn::PropertyTable::columnNameOfId(fieldId));
        }
        // With none of the columns present, selecting the id still tells whether the row exists;
        // fieldIds stays empty and so does m_row.
        if (columns.isEmpty())
            columns.push_back(QStringLiteral("id"));
        statement.query
            = records.connection().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                                               .arg(columns.join(QStringLiteral(", ")), records.tableName()),
                Tqn::Prepare::Fresh);
    }
    // The key is stored before the query runs, so a missing row is remembered too and is not
    // queried again on the next field. A query that fails to execute is kept the same way, as a
    // row not found.
    m_rowTable = table;
    m_rowId = id;
    // Points into m_statements, a fixed array whose elements never move, so it stays valid as long
    // as the source.
    m_rowFields = &statement.fieldIds;
    m_row.clear();
    QSqlQuery& q = statement.query;
    q.bindValue(0, id);
    m_rowFound = q.exec() && q.next();
    if (m_rowFound)
        for (size_t i = 0; i < statement.fieldIds.size(); ++i)
            m_row.push_back(q.value(static_cast<int>(i)));
    // Reset: a statement left on a row would keep its read open past the session.
    q.finish();
    return m_rowFound;
}

PriceField LibraryPriceSource::field(PriceTable table, const QByteArray& id, int32_t fieldId)
{
    const std::optional<LibraryModule::ItemTable> kind = itemTableOf(table);
    if (!kind)
        return {};
    const LibraryModule::LibraryTable& records = m_database.table(*kind);
    if (records.field(fieldId) == nullptr)
        return { PriceField::NoField, {} };
    if (std::find(std::begin(kRowFields), std::end(kRowFields), fieldId) == std::end(kRowFields)) {
        // Any other field: the whole record, field by field.
        const std::vector<QVariant> record = records.record(QVariant(id));
        const std::vector<Tqn::PropertyInfo>& fields = records.fields();
        // Values and fields are matched by position, so a record of another size is taken as no
        // row before anything is indexed.
        if (record.size() != fields.size())
            return { PriceField::NoRow, {} };
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].fieldId == fieldId)
                return { PriceField::Stored, storedValue(record[i]) };
        return { PriceField::NoField, {} };
    }
    // Asking for 101 and then 102 of one item reads the row once; another table or id replaces it.
    if (m_rowTable != table || m_rowId != id)
        readRow(table, records, id);
    if (!m_rowFound)
        return { PriceField::NoRow, {} };
    for (size_t i = 0; i < m_rowFields->size(); ++i)
        if ((*m_rowFields)[i] == fieldId)
            return { PriceField::Stored, storedValue(m_row[i]) };
    return { PriceField::NoField, {} };
}

QImage LibraryPriceSource::materialPicture(const Tqn::LibraryId& id)
{
    // The picture's number is among the row's fields, so after a price of the same material this
    // needs no further query.
    const PriceField picture = field(PriceTable::Materials, id.toByteArray(), kPictureField);
    if (picture.state != PriceField::Stored || picture.value.kind() != Tqn::Value::Integer)
        return {};
    const int64_t imageId = picture.value.toInteger();
    // Checked before the narrowing cast: 4294967297 would otherwise become 1 and fetch some other
    // image.
    if (imageId <= 0 || imageId > std::numeric_limits<int32_t>::max())
        return {};
    return m_database.image(static_cast<int32_t>(imageId));
}

bool LibraryPriceSource::hasProfileShapes() const
{
    return m_database.table(LibraryModule::ItemTable::Profiles).field(kShapeField) != nullptr;
}

Tqn::Profile LibraryPriceSource::profileRecord(const Tqn::LibraryId& id)
{
    return m_database.itemRecord(id);
}

} // namespace QuoteModule

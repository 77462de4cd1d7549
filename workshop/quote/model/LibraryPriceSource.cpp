#include "workshop/quote/model/LibraryPriceSource.h"

#include "base/text/ValueFormatter.h"

#include <limits>

namespace QuoteModule {

namespace {

constexpr int32_t kPictureField = 51;
constexpr int32_t kShapeField = 52;

std::optional<LibraryModule::ItemTable> itemTableOf(PriceTable table)
{
    switch (table) {
    case PriceTable::Cutouts:
        return LibraryModule::ItemTable::Cutouts;
    case PriceTable::Profiles:
        return LibraryModule::ItemTable::Profiles;
    case PriceTable::Materials:
        return LibraryModule::ItemTable::Materials;
    default:
        return std::nullopt;
    }
}

} // namespace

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

PriceField LibraryPriceSource::field(PriceTable table, const QByteArray& id, int32_t fieldId)
{
    const std::optional<LibraryModule::ItemTable> kind = itemTableOf(table);
    if (!kind)
        return {};
    const LibraryModule::LibraryTable& records = m_database.table(*kind);
    const std::vector<Tqn::PropertyInfo>& fields = records.fields();
    size_t position = fields.size();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].fieldId == fieldId)
            position = i;
    if (position == fields.size())
        return { PriceField::NoField, {} };
    if (m_rowTable != table || m_rowId != id) {
        m_row = records.record(QVariant(id));
        m_rowTable = table;
        m_rowId = id;
    }
    if (m_row.size() != fields.size())
        return { PriceField::NoRow, {} };
    return { PriceField::Stored, storedValue(m_row[position]) };
}

QImage LibraryPriceSource::materialPicture(const Tqn::LibraryId& id)
{
    const PriceField picture = field(PriceTable::Materials, id.toByteArray(), kPictureField);
    if (picture.state != PriceField::Stored || picture.value.kind() != Tqn::Value::Integer)
        return {};
    const int64_t imageId = picture.value.toInteger();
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

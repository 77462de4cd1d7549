/*
 * Picks the price table and the field numbers for a quote item's kind and reads its prices or its
 * name through the PriceSource it is given. A price of 0 and an empty result mean different
 * things: the latter says that the table is not available or the row is gone. CombinedPriceSource
 * passes such look-ups on to a library source and a slab source, either of which may be null.
 * Stored pictures are decoded here as well, within a memory bound.
 */
#include "workshop/quote/model/LibraryPricing.h"

#include "base/Numbers.h"
#include "workshop/nesting/model/Slab.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <cmath>

namespace QuoteModule {

namespace {

constexpr int32_t kNameField = 1;
constexpr int32_t kUnitPriceField = 101;
constexpr int32_t kSecondPriceField = 102; // length price of profiles, area price of materials

// The member pointers say which prices of Pricing to fill; the others keep their defaults. A null
// second pointer means that the table has one price, and secondField is then ignored.
std::optional<QuoteItem::Pricing> readTwo(PriceSource& source, PriceTable table, const QByteArray& id,
    int32_t firstField, std::optional<double> QuoteItem::Pricing::*first, int32_t secondField,
    std::optional<double> QuoteItem::Pricing::*second)
{
    if (!source.hasTable(table))
        return std::nullopt;
    QuoteItem::Pricing pricing;
    // The second field is read only when the first found the row.
    if (!readLibraryPrice(source, table, id, firstField, pricing.*first))
        return std::nullopt;
    if (second != nullptr && !readLibraryPrice(source, table, id, secondField, pricing.*second))
        return std::nullopt;
    return pricing;
}

} // namespace

// The result says whether the row was found, not whether it holds a price. A missing column, a
// value that is no finite number and the empty mark all give true with a price of 0. On false the
// price has been overwritten with 0 as well.
bool readLibraryPrice(
    PriceSource& source, PriceTable table, const QByteArray& id, int32_t fieldId, std::optional<double>& price)
{
    price = 0.0;
    const PriceField read = source.field(table, id, fieldId);
    if (read.state == PriceField::NoField)
        return true;
    if (read.state == PriceField::NoRow)
        return false;
    // The empty mark is itself a number, so it has to be excluded by an exact comparison or it
    // would be taken as a price.
    if (const std::optional<double> number = finiteNumber(read.value);
        number && !Ulv::exactlyEqual(*number, kEmptyNumber))
        price = *number;
    return true;
}

std::optional<QuoteItem::Pricing> lookUpLibraryPricing(PriceSource& source, const QuoteItem& item)
{
    const QByteArray id = item.id.toByteArray();
    using P = QuoteItem::Pricing;
    switch (item.source) {
    case QuoteItem::Cutout:
        return readTwo(source, PriceTable::Cutouts, id, kUnitPriceField, &P::unitPrice, 0, nullptr);
    case QuoteItem::Profile:
        return readTwo(
            source, PriceTable::Profiles, id, kUnitPriceField, &P::unitPrice, kSecondPriceField, &P::lengthPrice);
    case QuoteItem::Material:
    // A MaterialSlab is priced by its material's row, an InventorySlab by its own row in the slab
    // table.
    case QuoteItem::MaterialSlab:
        return readTwo(
            source, PriceTable::Materials, id, kUnitPriceField, &P::unitPrice, kSecondPriceField, &P::areaPrice);
    case QuoteItem::InventorySlab:
        return readTwo(source, PriceTable::Slabs, id, Tqn::SlabField::kSlabPrice, &P::unitPrice,
            Tqn::SlabField::kAreaPrice, &P::areaPrice);
    case QuoteItem::User:
        // Typed in, or no library to ask: nothing says it changed or went.
        if (item.id.item == 0 || !source.hasTable(PriceTable::CustomItems))
            return item.pricing;
        return readTwo(source, PriceTable::CustomItems, id, kUnitPriceField, &P::unitPrice, 0, nullptr);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> lookUpLibraryName(PriceSource& source, const QuoteItem& item)
{
    // Only a starting value: the cases that go on to the look-up set their own table, and the
    // others return.
    PriceTable table = PriceTable::Slabs;
    switch (item.source) {
    case QuoteItem::Cutout:
        table = PriceTable::Cutouts;
        break;
    case QuoteItem::Profile:
        table = PriceTable::Profiles;
        break;
    case QuoteItem::Material:
        table = PriceTable::Materials;
        break;
    case QuoteItem::User:
        if (item.id.item == 0)
            return std::nullopt;
        table = PriceTable::CustomItems;
        break;
    default:
        // A slab row is named after the slab, not its material.
        return std::nullopt;
    }
    if (!source.hasTable(table))
        return std::nullopt;
    const PriceField name = source.field(table, item.id.toByteArray(), kNameField);
    // A stored number or an empty text counts as no name, so a caller never receives an empty
    // string.
    if (name.state != PriceField::Stored || name.value.kind() != Tqn::Value::Text || name.value.text().empty())
        return std::nullopt;
    return name.value.text();
}

bool CombinedPriceSource::hasTable(PriceTable table) const
{
    const PriceSource* source = sourceOf(table);
    // Both tests are needed, since a source that is present may still lack the table.
    return source != nullptr && source->hasTable(table);
}

PriceField CombinedPriceSource::field(PriceTable table, const QByteArray& id, int32_t fieldId)
{
    PriceSource* source = sourceOf(table);
    // Without a source the answer is a default PriceField, the same as LibraryPriceSource gives
    // for a table it does not have.
    return source != nullptr ? source->field(table, id, fieldId) : PriceField {};
}

std::optional<PriceSource::SlabCounts> CombinedPriceSource::slabStatusCounts(const QByteArray& id)
{
    // Slab counts and thumbnails come from the slab source alone, material pictures and profile
    // shapes from the library alone; a null source gives an empty answer.
    return m_slabs != nullptr ? m_slabs->slabStatusCounts(id) : std::nullopt;
}

QImage CombinedPriceSource::materialPicture(const Tqn::LibraryId& id)
{
    return m_library != nullptr ? m_library->materialPicture(id) : QImage();
}

QImage CombinedPriceSource::slabThumbnail(const Tqn::LibraryId& id)
{
    return m_slabs != nullptr ? m_slabs->slabThumbnail(id) : QImage();
}

bool CombinedPriceSource::hasProfileShapes() const
{
    return m_library != nullptr && m_library->hasProfileShapes();
}

Tqn::Profile CombinedPriceSource::profileRecord(const Tqn::LibraryId& id)
{
    return m_library != nullptr ? m_library->profileRecord(id) : Tqn::Profile();
}

QImage decodeStoredPicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    // The bytes come without a file name, so the format is recognised from the content.
    reader.setDecideFormatFromContent(true);
    // The header's size is checked before anything is allocated: a picture from a shared
    // folder or an old library may claim any size. Qt's limit is process-wide and left as the
    // application set it; when it is switched off, Qt's default bounds these pictures still.
    const QSize size = reader.size();
    const int limitMb = QImageReader::allocationLimit() > 0 ? QImageReader::allocationLimit() : 256;
    // Four bytes are reckoned per pixel, in 64 bits because 50000 x 50000 overflows an int. With a
    // limit of 256, a picture of 8192 x 8192 takes exactly 268435456 bytes and passes; one more
    // row is refused. A header that gives no size is refused too.
    if (!size.isValid() || size.isEmpty()
        || int64_t { size.width() } * size.height() * 4 > int64_t { limitMb } * 1024 * 1024)
        return {};
    // If decoding fails after a good header, read() returns a null image, like the early returns.
    return reader.read();
}

} // namespace QuoteModule

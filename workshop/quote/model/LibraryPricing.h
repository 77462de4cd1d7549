#pragma once
// The prices the library and the slab inventory hold now for a quote item, found through a
// small source that the library module and the slab inventory fill (each may be absent), and
// read inside one read session of the caller's for a whole quote.

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/text/ValueFormatterValue.h"
#include "sketch/Profile.h"
#include "workshop/quote/model/QuoteData.h"

namespace QuoteModule {

// CustomItems is the library's table of miscellaneous items (a fitting, a delivery) that Draw,
// Nest and a quote's Add Item take custom items from.
enum class PriceTable { Cutouts, Profiles, Materials, Slabs, CustomItems };

// One field of one row as a database gives it.
struct PriceField {
    enum State { NoRow, NoField, Stored };
    State state = NoRow;
    Tqn::Value value; // empty for a NULL field
};

class PriceSource {
public:
    virtual ~PriceSource() = default;
    // Whether the database of the table is there (the library for the item tables, the slab
    // database for slabs).
    virtual bool hasTable(PriceTable table) const = 0;
    // The field of the row with the packed 20-byte id.
    virtual PriceField field(PriceTable table, const QByteArray& id, int32_t fieldId) = 0;

    // How many pieces of a slab are available, reserved and sold; nothing without a slab
    // database.
    struct SlabCounts {
        int64_t available = 0;
        int64_t reserved = 0;
        int64_t sold = 0;
    };
    virtual std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) = 0;

    // The pictures the quote's PDF shows beside its table. A picture that is missing, damaged
    // or too large to decode is a null image; sources without pictures keep these defaults.
    // The library material's picture, when its table has the picture field.
    virtual QImage materialPicture(const Tqn::LibraryId& /*id*/) { return {}; }
    // The thumbnail the slab inventory keeps for a slab.
    virtual QImage slabThumbnail(const Tqn::LibraryId& /*id*/) { return {}; }
    // Whether the library's profile table has the shape field, and a profile's record (name
    // and cross-section curves; empty when there is no such row).
    virtual bool hasProfileShapes() const { return false; }
    virtual Tqn::Profile profileRecord(const Tqn::LibraryId& /*id*/) { return {}; }
};

// Makes a price source for one round of look-ups (a refresh, a check, one name picked in a
// dialog), dropped right after so that no read session outlives it; null when neither the
// library nor the slab inventory is there.
using PriceSourceFactory = std::function<std::unique_ptr<PriceSource>()>;

// The library's source and the slab inventory's seen as one: item tables and pictures of
// materials and profiles from the first, slabs, their counts and thumbnails from the second.
// Either may be null (that database is absent); neither is owned.
class CombinedPriceSource : public PriceSource {
public:
    CombinedPriceSource(PriceSource* library, PriceSource* slabs)
        : m_library(library)
        , m_slabs(slabs)
    {
    }
    bool hasTable(PriceTable table) const override;
    PriceField field(PriceTable table, const QByteArray& id, int32_t fieldId) override;
    std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) override;
    QImage materialPicture(const Tqn::LibraryId& id) override;
    QImage slabThumbnail(const Tqn::LibraryId& id) override;
    bool hasProfileShapes() const override;
    Tqn::Profile profileRecord(const Tqn::LibraryId& id) override;

private:
    PriceSource* sourceOf(PriceTable table) const { return table == PriceTable::Slabs ? m_slabs : m_library; }

    PriceSource* m_library;
    PriceSource* m_slabs;
};

// A picture from stored bytes (a thumbnail, an image the database keeps), decoded only when
// its header is readable and its pixels stay within Qt's allocation limit; otherwise, and
// for bytes that do not decode, a null image.
QImage decodeStoredPicture(const QByteArray& bytes);

// The property database's mark of an empty number.
inline constexpr double kEmptyNumber = -1e300;

// Sets price to 0 (present), then to the stored number when the table has the field and it
// holds one that is finite and not the empty mark. False when the row does not exist.
bool readLibraryPrice(
    PriceSource& source, PriceTable table, const QByteArray& id, int32_t fieldId, std::optional<double>& price);

// The pricing the library holds now for the item: nothing when the database or the row is
// missing or the kind has no table. A custom item that came from the library (its id names a
// row) is looked up in the library's custom items like every other kind; one typed in by hand,
// and any custom item while there is no library to ask, is its own library version.
std::optional<QuoteItem::Pricing> lookUpLibraryPricing(PriceSource& source, const QuoteItem& item);

// The name the library gives the item's row now (a material renamed there), for the kinds the
// library names; nothing for slabs, typed items, a missing row or an empty name.
std::optional<std::string> lookUpLibraryName(PriceSource& source, const QuoteItem& item);

} // namespace QuoteModule

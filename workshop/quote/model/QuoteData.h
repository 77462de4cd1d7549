#pragma once
// The quote as data: priced items and the quote that holds them in shared holders, so that the
// frame's history keeps whole quotes cheaply. Prices are stored in the library's base currency
// per piece, per millimetre and per square millimetre; the quote's exchange rate and the
// workshop's unit only change what is shown, through the one pair of conversions per amount
// kind below, which the table, the dialogs and the exports all use.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/LibraryItemId.h"
#include "workshop/quote/model/SharedItemList.h"
#include "workshop/quote/model/forward.h"

namespace Tqn {
struct CustomItem;
class Sketch;
} // namespace Tqn

namespace QuoteModule {

// A number from a file, the library or a slab property: absent unless it is finite, so that
// no NaN or infinity ever reaches a total.
std::optional<double> finiteOrAbsent(double value);
// The number a property value holds (a decimal or an integer), when it is finite.
std::optional<double> finiteNumber(const Tqn::Value& value);

struct QuoteItem {
    // Stored as a 32-bit number; a value outside the list read from a file stays in the item,
    // which then has no type text and no price.
    enum Source : int32_t {
        Cutout = 0,
        Profile = 1,
        Material = 2,
        MaterialSlab = 3, // a nesting slab without inventory identity: the id is its material's
        InventorySlab = 4, // a slab of the slab inventory: the id is the slab's own
        User = 5,
    };
    enum AreaType : int32_t {
        None = 0,
        ShapeArea = 1,
        ShapeBoundingBoxArea = 2,
        EntireSlab = 3,
        CustomArea = 4,
    };

    struct Pricing {
        std::optional<double> unitPrice;
        std::optional<double> areaPrice;
        std::optional<double> lengthPrice;

        // Set in both and within 0.001 (unit), 1e-9 (area, per mm²) and 1e-6 (length, per
        // mm), or unset in both: how the library's prices are compared with an item's.
        bool operator==(const Pricing& other) const;
    };

    // How the priced area of a material or slab item is chosen, with the candidates (mm²;
    // the custom rectangle in mm).
    struct AreaData {
        AreaType type = None;
        std::optional<double> slabArea;
        std::optional<double> shapeArea;
        std::optional<double> shapeBBoxArea;
        std::optional<double> customLength;
        std::optional<double> customWidth;

        bool operator==(const AreaData& other) const = default;
    };

    // What one file taken in added to the item: its pieces (cutouts, slabs, custom items), edge
    // length and areas. Kept so that the file taken in again replaces exactly what it brought,
    // and nothing another file or the user added to the same row.
    struct SourceShare {
        std::string path; // native, as in sourceFiles
        int32_t quantity = 0;
        double length = 0.0;
        double shapeArea = 0.0;
        double shapeBBoxArea = 0.0;

        // Exactly the same numbers (a copy against its original).
        bool operator==(const SourceShare& other) const;
    };

    Tqn::LibraryId id;
    std::string name; // UTF-8
    std::string typeName; // UTF-8, the category of a custom item
    std::vector<std::string> sourceFiles; // native paths, each once, in the order first met
    Pricing pricing;
    bool isTaxExempt = false;
    int32_t quantity = 0;
    std::optional<double> area; // kept with the item; the priced area comes from areaData
    std::optional<double> length; // mm, the edge length of a profile
    std::optional<AreaData> areaData;
    Source source = User;
    // The shares of the files taken in since shares were kept, in the order first met; an item
    // typed in, or taken in before, has none.
    std::vector<SourceShare> shares;

    // The defaults of each kind: a cutout counts from 0, every other kind from 1; profiles
    // start with a zero length, materials and slabs with zero areas of type None. A source
    // outside the list gets nothing more (its reader sets the quantity).
    explicit QuoteItem(Source itemSource);
    // An item typed in by hand: the defaults of User.
    QuoteItem()
        : QuoteItem(User)
    {
    }
    // A custom item of the library, a drawing or a nesting: quantity -1 counts as 1; its
    // "Unit price" (101), "Type" (102) and "Tax exempt" (103) are taken when they hold a
    // finite number, a text and a yes/no value.
    explicit QuoteItem(const Tqn::CustomItem& custom);

    bool operator==(const QuoteItem& other) const = default;

    // The area the area price applies to (absent values count 0); 0 for other kinds.
    double pricedArea() const;
    bool isAreaPriced() const;
    // The "Item price": a material slab sold whole costs its area at the area price plus the
    // unit price; every other item its unit price.
    double effectiveUnitPrice() const;
    // In the base currency, not rounded (the printed row is: see shownTotal). A slab priced by
    // area is priced once for its whole area, whatever its quantity.
    double total() const;
    // The row's total as it is printed: in the quote's currency, rounded to the cent.
    double shownTotal(double exchangeRate) const;
    // The share of the file, or null.
    const SourceShare* shareOf(const std::string& nativePath) const;

    static QString typeText(int32_t source);
    QString typeDisplayText() const;
};

// The translated name of an area method; empty for None and unknown values.
QString getTypeText(int32_t areaType);

using QuoteItemHolder = Tqn::CopyOnWrite<QuoteItem, Tqn::SharedPtrClone>;

struct QuoteData {
    // Copies of a quote share the items neither has changed, and the list's nodes with them.
    SharedItemList<QuoteItemHolder> items;
    // Index into the built-in currency table. An index outside it is kept as it is (the file
    // keeps it), and the quote is then shown in the application's currency.
    int32_t currency = Tqn::currentCurrencyIndex();
    double exchangeRate = 1.0;
    // What the files taken in held that the quote does not price, or prices otherwise than
    // the user may think, one line each in the order said: kept with the quote and its file,
    // so that the quote opened again still says which stone it left out.
    QStringList notes;
    // The tax percentage the quote is made with and printed at. Absent in a quote read from a
    // file saved before quotes kept their tax: taxPercentOf then gives the setting, and the
    // Quote frame sets the setting's percentage here when it opens such a file.
    std::optional<double> taxRate;

    // Adds the items a measurement (".tqn8"), a drawing (".tqnsketch") or a nesting (".dvnx")
    // calls for, merged with those already in the quote. On success the notes of what the file
    // holds that the quote prices otherwise than the user may think, one line each, empty when
    // there is none; they are added to the quote's notes as well (a note it holds already is
    // not added twice). A piece, drawing or measurement that adds no stone says which and why:
    // a used piece left out for want of a material ("The piece '%1' in '%2' has no material;
    // it is not priced."), a piece without a closed outline, whose material or slab gets no
    // area (from a drawing and from a nesting alike), a nesting piece placed on no slab, a
    // drawing with no production piece in use; and a piece
    // whose drawing changed after it was made is priced as it was made. A failure leaves the
    // quote unchanged and says why: "The file type is not supported.", "Cannot open file
    // '%1'." with the reader's reason below it, or for a file that reads but calls for
    // nothing, why ("The pieces in '%1' have no material."). Paths are written as the other
    // modules write them. A used piece of a drawing without a material of its own is priced by
    // the material of the drawing it was cut from.
    static Tqn::Result<QStringList> load(QuoteData& quote, const QString& path, const QByteArray& bytes);

    // The same for a file the quote holds already, whose rows are to be replaced: what the
    // file added the last time it was taken in (its pieces, lengths and areas, and its notes)
    // is taken out of every row first, and a row the file alone called for and no longer does
    // is removed and named after the notes ("'%2' no longer calls for the row '%1': it is
    // taken out of the quotation.", said once and not kept with the quote); other files'
    // shares, typed rows and prices stay as they were. A row is given what a first take-in
    // gives it: a custom item at Draw's default quantity on a row the file's share was all of
    // comes back at 1. A file that
    // reads but calls for nothing now is taken in as empty: its rows go and the reason load
    // refuses such a file with is one of the notes. Each row is decided on its own: one that
    // names the file without a share of it was taken in before shares were kept and cannot be
    // split: a row the file alone called for is replaced whole, one it shares with another
    // file is left as it was and named in a note ("The row '%1' holds what '%2' and other
    // files called for; it is left as it was: check it by hand."), and so is a custom item
    // without a share of the file that the file brings again while it counts more than its
    // shares.
    static Tqn::Result<QStringList> replace(QuoteData& quote, const QString& path, const QByteArray& bytes);
    // Whether a row came from the file at the path (the form every path is kept in).
    bool holdsFile(const QString& path) const;

    // Appends an item in a holder of its own and answers its index.
    size_t append(QuoteItem item);
};

// The items of sketches with their materials, as one file of the given path calls for them: a
// cutout record that several of the sketches share (a cutout across a seam) counts once.
void addSketchItems(QuoteData& quote, const std::vector<const Tqn::Sketch*>& sketches, const QString& path);

// The currency a quote of this index is shown in: its own, or the application's when the
// index is outside the table (the file keeps the index as it is). Every place that shows a
// quote's amounts (table, dialogs, exports) names the currency through these.
int32_t quoteCurrencyIndex(int32_t currency);
QString quoteCurrencyCode(int32_t currency);
QString quoteCurrencyCode(const QuoteData& quote);
// The application's formatter with the quote's currency as the unit of its prices.
Tqn::ValueFormatter quoteFormatter(const QuoteData& quote);

// ---- the amounts as they are shown and typed

enum class AmountKind {
    Money, // per piece or a sum; property type 8
    LengthPrice, // per mm stored, per m or ft shown; type 9
    AreaPrice, // per mm² stored, per m² or ft² shown; type 10
    Length, // mm stored, m or ft shown; type 15
    Area, // mm² stored, m² or ft² shown; type 16
};

int propertyTypeOf(AmountKind kind);
// The exchange rate that applies: lengths and areas have none, and a rate that is not a
// positive finite number counts 1 so that neither direction divides by zero.
double rateOf(AmountKind kind, double exchangeRate);
// shown = stored × rate × unit factor, in double and never rounded.
double shownAmount(AmountKind kind, double stored, double exchangeRate, const Tqn::ValueFormatter& f);
// stored = typed / unit factor / rate.
double storedAmount(AmountKind kind, double typed, double exchangeRate, const Tqn::ValueFormatter& f);
// The text of shownAmount with the formatter's decimals (2 for money and prices, 4 for
// lengths and areas), a price with more where they are asked for; empty for a number that is
// not finite.
QString amountText(AmountKind kind, double stored, double exchangeRate, const Tqn::ValueFormatter& f,
    bool withUnit = false, int priceDecimals = 2);

// The same through the application's formatter.
QString priceText(double amount, double exchangeRate, int decimals = 2);
QString lengthPriceText(double pricePerMm, double exchangeRate, int decimals = 2);
QString areaPriceText(double pricePerMm2, double exchangeRate, int decimals = 2);
QString lengthText(double mm);
QString areaText(double mm2);

// ---- a row's prices as they are printed

// A shown price as it is printed with the decimals: to the cent as a shop rounds it
// (roundedToCent) at 2, rounded half away from zero at more.
double printedPrice(double shown, int decimals);

// The most decimals a row's prices are printed with.
inline constexpr int kMostPriceDecimals = 6;

// How a row's prices (its item, length and area price) are printed, so that a customer who
// multiplies each printed price by its printed amount (the quantity, the length and the area
// with the 4 decimals they are shown with) and adds them up gets the row's printed total:
// with 2 decimals where that makes the row, else with the fewest more that do (a price at an
// exchange rate: 4.2000 m at 42.543 CHF/m is the row's 178.68, at 42.54 it would be 178.67);
// a price of the row that needs fewer keeps 2 (its item price 0.00).
// A row that no decimals up to kMostPriceDecimals make (an area shown rounded to its 4
// decimals) is printed with 2, and makesTheRow is false: the page then says that rows are
// worked out from the exact figures and rounded.
struct PrintedPrices {
    int decimals = 2;
    bool makesTheRow = true;
};
PrintedPrices printedPricesOf(const QuoteItem& item, double exchangeRate, const Tqn::ValueFormatter& f);

// ---- the sums under the items

// An amount rounded to the cent, half away from zero (-70.125 is -70.13, as a shop rounds it).
// A product of a price and a rate is rarely a half cent exactly in binary: a value within a
// few units in its last place of a half cent counts as that half.
double roundedToCent(double amount);

// The figures under the items as they are printed, so that they add up on the customer's
// paper: every row's total in the quote's currency rounded to the cent it is printed with,
// the subtotals the sums of those rows, the taxes the subtotal's tax rounded to the cent, the
// total their sum. The stored prices stay as they are.
struct QuoteSums {
    double taxable = 0.0; // in the quote's currency, whole cents
    double exempt = 0.0;
    bool hasExempt = false;

    void add(double shownRowTotal, bool isTaxExempt);
    double taxes(double taxPercent) const { return roundedToCent(taxPercent * taxable / 100.0); }
    double withTaxes(double taxPercent) const { return roundedToCent(taxable + taxes(taxPercent)); }
    double total(double taxPercent) const { return roundedToCent(withTaxes(taxPercent) + exempt); }
};

QuoteSums quoteSums(const QuoteData& quote);

// The tax percentage of the quote: its own, or for a quote that has none the setting.
double taxPercentOf(const QuoteData& quote);

} // namespace QuoteModule

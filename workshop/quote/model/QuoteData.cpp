/*
 * Works out what a quote's items cost and how the figures are shown: each kind of item starts with
 * its own set of prices, total() gives the row in the base currency, and shownTotal() applies the
 * exchange rate and rounds to the cent. quoteSums adds up those rounded rows, so the sums agree
 * with the printed lines. Display and typed input go through the same propertyTypeOf and rateOf,
 * which keeps the two conversions inverse to each other. Absent prices and measures count as 0 in
 * the arithmetic, but comparisons still tell them from a stored 0.
 */
#include "workshop/quote/model/QuoteData.h"

#include "base/Numbers.h"
#include "base/text/NumberText.h"
#include "sketch/CustomItem.h"
#include "workshop/quote/model/QuoteSettings.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace QuoteModule {

namespace {

// Property ids of the library's custom items.
constexpr int32_t kCustomUnitPrice = 101;
constexpr int32_t kCustomType = 102;
constexpr int32_t kCustomTaxExempt = 103;

// The first match wins, so a later property with the same id is ignored. The pointer leads into
// the caller's vector and lasts only while that vector is unchanged.
const Tqn::Property* propertyWithId(const std::vector<Tqn::Property>& properties, int32_t fieldId)
{
    for (const Tqn::Property& p : properties) {
        if (p.fieldId == fieldId)
            return &p;
    }
    return nullptr;
}

double valueOr0(const std::optional<double>& value)
{
    return value.value_or(0.0);
}

} // namespace

std::optional<double> finiteOrAbsent(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> finiteNumber(const Tqn::Value& value)
{
    switch (value.kind()) {
    case Tqn::Value::Decimal:
        return finiteOrAbsent(value.toDecimal());
    case Tqn::Value::Integer:
        return static_cast<double>(value.toInteger());
    // Texts, yes/no values and empty values are not converted; the caller decides what an absent
    // number means.
    default:
        return std::nullopt;
    }
}

namespace {

bool samePrice(const std::optional<double>& a, const std::optional<double>& b, double tolerance)
{
    if (a.has_value() != b.has_value())
        return false;
    // Past the check above, both are set or both are unset, so testing a alone is enough before
    // reading *b.
    return !a || std::abs(*a - *b) <= tolerance;
}

} // namespace

// The tolerances for area and length amount to the same thousandth per metre unit: 1e-6 per mm is
// 0.001 per m, and 1e-9 per mm² is 0.001 per m². QuoteItem's defaulted == uses this too, so two
// items whose prices differ by less than that compare equal.
bool QuoteItem::Pricing::operator==(const Pricing& other) const
{
    return samePrice(unitPrice, other.unitPrice, 0.001) && samePrice(areaPrice, other.areaPrice, 1e-9)
        && samePrice(lengthPrice, other.lengthPrice, 1e-6);
}

bool QuoteItem::SourceShare::operator==(const SourceShare& other) const
{
    return path == other.path && quantity == other.quantity && Ulv::exactlyEqual(length, other.length)
        && Ulv::exactlyEqual(shapeArea, other.shapeArea) && Ulv::exactlyEqual(shapeBBoxArea, other.shapeBBoxArea);
}

// The prices set for a kind are the ones total() uses for it. They are set to 0.0 and not left
// unset because Pricing's == treats an unset price and a 0 as different.
QuoteItem::QuoteItem(Source itemSource)
    : source(itemSource)
{
    switch (itemSource) {
    case Cutout:
        pricing.unitPrice = 0.0;
        quantity = 0;
        break;
    case Profile:
        pricing.unitPrice = 0.0;
        pricing.lengthPrice = 0.0;
        length = 0.0;
        quantity = 1;
        break;
    case Material:
    case MaterialSlab:
    case InventorySlab:
        pricing.unitPrice = 0.0;
        pricing.areaPrice = 0.0;
        quantity = 1;
        // Type None makes pricedArea() 0 until a method is chosen: a new material row then costs
        // only quantity times unit price, and a new slab row costs 0.
        areaData = AreaData { None, 0.0, 0.0, 0.0, 0.0, 0.0 };
        break;
    case User:
        pricing.unitPrice = 0.0;
        quantity = 1;
        break;
    default:
        break;
    }
}

QuoteItem::QuoteItem(const Tqn::CustomItem& custom)
    : QuoteItem(User)
{
    id = custom.id;
    name = custom.name;
    quantity = custom.quantity == -1 ? 1 : custom.quantity;
    // A type property that holds something other than text leaves typeName empty.
    if (const Tqn::Property* type = propertyWithId(custom.properties, kCustomType);
        type != nullptr && type->value.kind() == Tqn::Value::Text)
        typeName = type->value.text();
    // The delegated constructor has already set the unit price to 0.0, so a missing property and
    // one without a finite number end up the same.
    if (const Tqn::Property* price = propertyWithId(custom.properties, kCustomUnitPrice))
        pricing.unitPrice = finiteNumber(price->value).value_or(0.0);
    if (const Tqn::Property* exempt = propertyWithId(custom.properties, kCustomTaxExempt);
        exempt != nullptr && exempt->value.kind() == Tqn::Value::YesNo)
        isTaxExempt = exempt->value.toBool();
}

// The result is in mm², like the stored candidates: a custom rectangle of 2000 by 600 mm gives
// 1,200,000. If one side is absent the product is 0.
double QuoteItem::pricedArea() const
{
    if ((source != Material && source != MaterialSlab && source != InventorySlab) || !areaData)
        return 0.0;
    switch (areaData->type) {
    case ShapeArea:
        return valueOr0(areaData->shapeArea);
    case ShapeBoundingBoxArea:
        return valueOr0(areaData->shapeBBoxArea);
    case EntireSlab:
        return valueOr0(areaData->slabArea);
    case CustomArea:
        return valueOr0(areaData->customLength) * valueOr0(areaData->customWidth);
    default:
        return 0.0;
    }
}

// A material stays priced by area whatever its area type. A slab stops being so only when it is
// sold whole; one with no area data, or with type None, still counts as priced by area.
bool QuoteItem::isAreaPriced() const
{
    if (source == Material)
        return true;
    if (source == MaterialSlab || source == InventorySlab)
        return !(areaData && areaData->type == EntireSlab);
    return false;
}

// For a whole material slab of 6,000,000 mm² at 0.00005 per mm² with a unit price of 20, this
// gives 300 + 20 = 320. A whole inventory slab is left out of the sum on purpose of matching
// total(), which charges its unit price alone.
double QuoteItem::effectiveUnitPrice() const
{
    const double unit = valueOr0(pricing.unitPrice);
    if (source == MaterialSlab && areaData && areaData->type == EntireSlab)
        return valueOr0(areaData->slabArea) * valueOr0(pricing.areaPrice) + unit;
    return unit;
}

double QuoteItem::total() const
{
    const double q = static_cast<double>(quantity);
    const double u = valueOr0(pricing.unitPrice);
    const double a = valueOr0(pricing.areaPrice);
    const bool entireSlab = areaData && areaData->type == EntireSlab;
    switch (source) {
    case Cutout:
    case User:
        return q * u;
    case Profile:
        // The length is that of the whole row, so the quantity multiplies only the unit price.
        return valueOr0(length) * valueOr0(pricing.lengthPrice) + q * u;
    case Material:
        return pricedArea() * a + q * u;
    case MaterialSlab:
        // Sold whole, the slab's area and unit price both count per piece: two slabs at 320 make
        // 640. Priced by area, the unit price and the quantity do not enter the row.
        return entireSlab ? q * (valueOr0(areaData->slabArea) * a + u) : pricedArea() * a;
    case InventorySlab:
        return entireSlab ? q * u : pricedArea() * a;
    default:
        return 0.0;
    }
}

double QuoteItem::shownTotal(double exchangeRate) const
{
    // The rate comes before the rounding: 10.004 at a rate of 2 is 20.008 and prints as 20.01,
    // while rounding first would give 20.00.
    return roundedToCent(total() * rateOf(AmountKind::Money, exchangeRate));
}

// Paths are compared as exact text, so the caller must pass the form in which the share was
// stored. The pointer is valid only until shares changes.
const QuoteItem::SourceShare* QuoteItem::shareOf(const std::string& nativePath) const
{
    for (const SourceShare& share : shares) {
        if (share.path == nativePath)
            return &share;
    }
    return nullptr;
}

// The context and the source text are the keys Qt finds a translation by; changing either here
// loses the existing translation.
QString QuoteItem::typeText(int32_t itemSource)
{
    switch (itemSource) {
    case Cutout:
        return QCoreApplication::translate("QuoteItem", "Cutout");
    case Profile:
        return QCoreApplication::translate("QuoteItem", "Profile");
    case Material:
        return QCoreApplication::translate("QuoteItem", "Material");
    case MaterialSlab:
    case InventorySlab:
        return QCoreApplication::translate("QuoteItem", "Slab");
    case User:
        return QCoreApplication::translate("QuoteItem", "User");
    default:
        return QString();
    }
}

// A custom item shows its own category as stored, untranslated, and possibly empty.
QString QuoteItem::typeDisplayText() const
{
    if (source == User)
        return QString::fromStdString(typeName);
    return typeText(source);
}

QString getTypeText(int32_t areaType)
{
    switch (areaType) {
    case QuoteItem::ShapeArea:
        return QCoreApplication::translate("getTypeText", "Shape's Area");
    case QuoteItem::ShapeBoundingBoxArea:
        return QCoreApplication::translate("getTypeText", "Shape's Bounding Box Area");
    case QuoteItem::EntireSlab:
        return QCoreApplication::translate("getTypeText", "Entire Slab");
    case QuoteItem::CustomArea:
        return QCoreApplication::translate("getTypeText", "Custom Area");
    default:
        return QString();
    }
}

size_t QuoteData::append(QuoteItem item)
{
    items.emplace_back(std::move(item));
    return items.size() - 1;
}

int32_t quoteCurrencyIndex(int32_t currency)
{
    return currency >= 0 && currency < Tqn::kCurrencyCount ? currency : Tqn::currentCurrencyIndex();
}

QString quoteCurrencyCode(int32_t currency)
{
    return Tqn::currencyCode(quoteCurrencyIndex(currency));
}

QString quoteCurrencyCode(const QuoteData& quote)
{
    return quoteCurrencyCode(quote.currency);
}

Tqn::ValueFormatter quoteFormatter(const QuoteData& quote)
{
    Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    f.currency = quoteCurrencyCode(quote).toStdString();
    // Both units are built from the currency just set; without these two lines, prices per length
    // and area would still name the application's currency.
    f.pricePerLengthUnit = f.currency + "/" + f.largeLengthUnit;
    f.pricePerAreaUnit = f.currency + "/" + f.largeAreaUnit;
    return f;
}

int propertyTypeOf(AmountKind kind)
{
    switch (kind) {
    case AmountKind::Money:
        return Tqn::PropertyType::Price;
    case AmountKind::LengthPrice:
        return Tqn::PropertyType::PricePerLength;
    case AmountKind::AreaPrice:
        return Tqn::PropertyType::PricePerArea;
    case AmountKind::Length:
        return Tqn::PropertyType::LargeLength;
    case AmountKind::Area:
        return Tqn::PropertyType::LargeArea;
    }
    return Tqn::PropertyType::Price;
}

double rateOf(AmountKind kind, double exchangeRate)
{
    if (kind == AmountKind::Length || kind == AmountKind::Area)
        return 1.0;
    return std::isfinite(exchangeRate) && exchangeRate > 0.0 ? exchangeRate : 1.0;
}

// The formatter divides a stored value by its factor to show it (a price per mm by 1/1000 to
// show it per m, a length in mm by 1000); the two directions use the same factor.
double shownAmount(AmountKind kind, double stored, double exchangeRate, const Tqn::ValueFormatter& f)
{
    // A price of 0.042543 per mm with a factor of 0.001 and a rate of 1 is shown as 42.543 per m.
    return stored * rateOf(kind, exchangeRate) / f.factor(propertyTypeOf(kind));
}

// The inverse of shownAmount: 42.543 per m becomes 0.042543 per mm. Feeding back a text that was
// rounded for display stores the rounded price, so 42.54 would come back as 0.04254.
double storedAmount(AmountKind kind, double typed, double exchangeRate, const Tqn::ValueFormatter& f)
{
    return typed * f.factor(propertyTypeOf(kind)) / rateOf(kind, exchangeRate);
}

QString amountText(
    AmountKind kind, double stored, double exchangeRate, const Tqn::ValueFormatter& f, bool withUnit, int priceDecimals)
{
    double value = stored * rateOf(kind, exchangeRate);
    if (!std::isfinite(value))
        return QString();
    const int type = propertyTypeOf(kind);
    if (kind == AmountKind::Money || kind == AmountKind::LengthPrice || kind == AmountKind::AreaPrice) {
        // Prices are printed rounded as a shop rounds them (the text's own rounding would take
        // a half cent to the even one), so a row and the sums under it say the same.
        const double factor = f.factor(type);
        const double shown = value / factor;
        if (priceDecimals > 2) {
            const int decimals = std::min(priceDecimals, kMostPriceDecimals);
            // At 6 decimals, "42.543000" is cut to "42.543", and "0.000000" stops at "0.00", where
            // the point stands third from the end. The unit is added after the trimming because
            // the loop looks at the last characters.
            std::string text = Tqn::formatFixed(printedPrice(shown, decimals), decimals);
            // A price that needs fewer decimals keeps its 2 (the row's 0.00 beside its 42.543).
            while (text.size() > 3 && text.back() == '0' && text[text.size() - 3] != '.')
                text.pop_back();
            if (const std::string unit = f.unitText(type); withUnit && !unit.empty())
                text += ' ' + unit;
            return QString::fromStdString(text);
        }
        // Rounding has to happen in shown units, but formatValueText divides by the factor itself,
        // so the rounded price is scaled back first: 42.543 per m becomes 42.54, then 0.04254 per
        // mm.
        value = printedPrice(shown, 2) * factor;
    }
    return Tqn::formatValueText(type, Tqn::Value::fromDecimal(value), withUnit, f);
}

// The application's formatter may name another currency than the quote's; that does not show,
// since the text is made without a unit.
QString priceText(double amount, double exchangeRate, int decimals)
{
    return amountText(AmountKind::Money, amount, exchangeRate, Tqn::ValueFormatter::current(), false, decimals);
}

QString lengthPriceText(double pricePerMm, double exchangeRate, int decimals)
{
    return amountText(
        AmountKind::LengthPrice, pricePerMm, exchangeRate, Tqn::ValueFormatter::current(), false, decimals);
}

QString areaPriceText(double pricePerMm2, double exchangeRate, int decimals)
{
    return amountText(
        AmountKind::AreaPrice, pricePerMm2, exchangeRate, Tqn::ValueFormatter::current(), false, decimals);
}

double printedPrice(double shown, int decimals)
{
    // Asking for fewer than 2 decimals still rounds to the cent, not to a coarser step.
    return decimals <= 2 ? roundedToCent(shown) : Tqn::roundHalfAway(shown, decimals);
}

PrintedPrices printedPricesOf(const QuoteItem& item, double exchangeRate, const Tqn::ValueFormatter& f)
{
    const double target = item.shownTotal(exchangeRate);
    if (!std::isfinite(target))
        return {};
    const double q = static_cast<double>(item.quantity);
    // The amounts as the table shows them: lengths and areas with their 4 decimals.
    const auto shownMeasure
        = [&f](AmountKind kind, double stored) { return Tqn::roundHalfAway(shownAmount(kind, stored, 1.0, f), 4); };
    const double length = shownMeasure(AmountKind::Length, valueOr0(item.length));
    const double area = shownMeasure(AmountKind::Area, item.pricedArea());
    const auto price = [&](AmountKind kind, double stored, int decimals) {
        return printedPrice(shownAmount(kind, stored, exchangeRate, f), decimals);
    };
    const double unit = valueOr0(item.pricing.unitPrice);
    const double areaPrice = valueOr0(item.pricing.areaPrice);
    const bool entireSlab = item.areaData && item.areaData->type == QuoteItem::EntireSlab;
    // The row as a customer works it out from the printed figures at the decimals.
    const auto byHand = [&](int d) -> std::optional<double> {
        // These cases mirror total(). A pricing rule changed there must change here too, or the
        // printed prices no longer lead to the printed row.
        switch (item.source) {
        case QuoteItem::Cutout:
        case QuoteItem::User:
            return q * price(AmountKind::Money, unit, d);
        case QuoteItem::Profile:
            return length * price(AmountKind::LengthPrice, valueOr0(item.pricing.lengthPrice), d)
                + q * price(AmountKind::Money, unit, d);
        case QuoteItem::Material:
            return area * price(AmountKind::AreaPrice, areaPrice, d) + q * price(AmountKind::Money, unit, d);
        case QuoteItem::MaterialSlab:
        case QuoteItem::InventorySlab:
            // effectiveUnitPrice() folds the area part of a whole material slab into one price per
            // piece, and is the plain unit price for an inventory slab, so both kinds can share
            // this line.
            return entireSlab ? q * price(AmountKind::Money, item.effectiveUnitPrice(), d)
                              : area * price(AmountKind::AreaPrice, areaPrice, d);
        default:
            return std::nullopt;
        }
    };
    // Three cutouts at 1.00 and a rate of 1.115 have a row total of 3.35. With 2 decimals, 3 ×
    // 1.12 gives 3.36 and fails; with 3, 3 × 1.115 = 3.345 rounds to 3.35, so the answer is 3
    // decimals.
    for (int d = 2; d <= kMostPriceDecimals; ++d) {
        const std::optional<double> row = byHand(d);
        if (!row)
            return {};
        // Both sides are whole cents, so they differ by binary noise or by at least 0.01; half a
        // cent tells the two apart.
        if (std::abs(roundedToCent(*row) - target) < 0.005)
            return { d, true };
    }
    return { 2, false };
}

QString lengthText(double mm)
{
    return amountText(AmountKind::Length, mm, 1.0, Tqn::ValueFormatter::current());
}

QString areaText(double mm2)
{
    return amountText(AmountKind::Area, mm2, 1.0, Tqn::ValueFormatter::current());
}

double roundedToCent(double amount)
{
    // NaN and infinity pass through unchanged, which is why amountText and printedPricesOf test
    // for them themselves.
    if (!std::isfinite(amount))
        return amount;
    const double cents = amount * 100.0;
    // The error of a few multiplications and sums, relative, and a floor for amounts near 0.
    const double slack = std::abs(cents) * 1e-13 + 1e-9;
    // 1.005 × 100 is slightly below 100.5 in binary and would round down to 1.00; the slack lifts
    // it over the half, giving 1.01. copysign pushes away from zero, so negative amounts round the
    // same way.
    return std::round(cents + std::copysign(slack, cents)) / 100.0;
}

void QuoteSums::add(double shownRowTotal, bool isTaxExempt)
{
    double& sum = isTaxExempt ? exempt : taxable;
    // Rounding after every addition stops binary errors from building up over many rows: 0.1 + 0.2
    // is put back to 0.3.
    sum = roundedToCent(sum + shownRowTotal);
    hasExempt = hasExempt || isTaxExempt;
}

QuoteSums quoteSums(const QuoteData& quote)
{
    QuoteSums sums;
    // Two rows of 10.004 print as 10.00 each and sum to 20.00, where adding the exact figures
    // first would give 20.01.
    for (const QuoteItemHolder& holder : quote.items)
        sums.add(holder->shownTotal(quote.exchangeRate), holder->isTaxExempt);
    return sums;
}

double taxPercentOf(const QuoteData& quote)
{
    // Presence decides, not the value: a quote with its own rate of 0 stays at 0 and does not fall
    // back to the setting.
    if (quote.taxRate && std::isfinite(*quote.taxRate))
        return *quote.taxRate;
    return QuoteSettings().tax();
}

} // namespace QuoteModule

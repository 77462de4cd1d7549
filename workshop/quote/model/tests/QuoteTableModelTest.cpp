// The quote table: row order with and without tax-exempt items, summary amounts at the stored
// tax, slab statuses from the inventory's counts, remarks and the library column.

#include <gtest/gtest.h>

#include <QtGui/QBrush>
#include <QtGui/QColor>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/PriceCheck.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace {

using QuoteModule::PriceField;
using QuoteModule::PriceTable;
using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;
using QuoteModule::QuoteTableModel;

// Unit prices by id in every item table; slab counts by id. No slab database when
// slabDatabase is false.
class FakeSource : public QuoteModule::PriceSource {
public:
    std::map<QByteArray, double> unitPrices;
    std::map<QByteArray, std::string> names; // the library's present name of a row
    std::map<QByteArray, SlabCounts> counts;
    bool slabDatabase = true;
    bool customItems = true; // the library's table of custom items

    bool hasTable(PriceTable table) const override
    {
        if (table == PriceTable::CustomItems)
            return customItems;
        return table != PriceTable::Slabs || slabDatabase;
    }
    PriceField field(PriceTable, const QByteArray& id, int32_t fieldId) override
    {
        const auto row = unitPrices.find(id);
        if (row == unitPrices.end())
            return { PriceField::NoRow, {} };
        if (fieldId == 101 || fieldId == 8)
            return { PriceField::Stored, Tqn::Value::fromDecimal(row->second) };
        if (fieldId == 1 && names.count(id) != 0)
            return { PriceField::Stored, Tqn::Value::fromText(names[id]) };
        return { PriceField::Stored, {} };
    }
    std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) override
    {
        if (!slabDatabase)
            return std::nullopt;
        const auto found = counts.find(id);
        return found == counts.end() ? SlabCounts {} : found->second;
    }
};

Tqn::LibraryId tableIdOf(int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(0x21);
    id.item = item;
    return id;
}

QuoteItem user(int32_t id, double price, bool exempt)
{
    QuoteItem item(QuoteItem::User);
    item.id = tableIdOf(id);
    item.name = "item " + std::to_string(id);
    item.pricing.unitPrice = price;
    item.isTaxExempt = exempt;
    return item;
}

QString text(const QuoteTableModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

class QuoteTable : public testing::Test {
protected:
    void SetUp() override { QuoteModule::QuoteSettings().remove(QString()); }
    void TearDown() override { SetUp(); }
};

TEST_F(QuoteTable, RowsAndSumsWithExemptItems)
{
    QuoteData quote;
    quote.append(user(1, 100.0, false));
    quote.append(user(2, 50.0, true));
    QuoteTableModel model(&quote, QFont(), nullptr);
    ASSERT_EQ(model.rowCount(), 6);
    const int codes[] = { 0, QuoteTableModel::kSubtotalRow, QuoteTableModel::kTaxesRow,
        QuoteTableModel::kSubtotalWithTaxesRow, 1, QuoteTableModel::kTotalRow };
    const char* labels[]
        = { "item 1", "Subtotal (without taxes)", "Taxes at 21%", "Subtotal (with taxes)", "item 2", "TOTAL" };
    const char* amounts[] = { "100.00", "100.00", "21.00", "121.00", "50.00", "171.00" };
    const int kinds[] = { 0, 1, 2, 3, 0, 4 };
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.rowCode(row), codes[row]);
        EXPECT_EQ(model.rowKind(row), kinds[row]);
        EXPECT_EQ(text(model, row, QuoteTableModel::NameColumn), QString::fromLatin1(labels[row]));
        EXPECT_EQ(text(model, row, QuoteTableModel::TotalColumn), QString::fromLatin1(amounts[row]));
        const bool summary = codes[row] < 0;
        EXPECT_EQ(model.flags(model.index(row, 0)).testFlag(Qt::ItemIsSelectable), !summary);
        EXPECT_TRUE(model.flags(model.index(row, 0)).testFlag(Qt::ItemIsEnabled));
        EXPECT_EQ(model.data(model.index(row, 0), Qt::FontRole).value<QFont>().bold(), summary && kinds[row] != 2);
        EXPECT_EQ(model.data(model.index(row, 0), Qt::FontRole).value<QFont>().italic(), kinds[row] == 2);
    }
    // The tax is read when a cell is asked for.
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 7.5);
    EXPECT_EQ(text(model, 2, QuoteTableModel::NameColumn), QStringLiteral("Taxes at 7.5%"));
    EXPECT_EQ(text(model, 2, QuoteTableModel::TotalColumn), QStringLiteral("7.50"));
    EXPECT_EQ(text(model, 5, QuoteTableModel::TotalColumn), QStringLiteral("157.50"));
    // A user item is its own library version.
    EXPECT_EQ(text(model, 0, QuoteTableModel::LibraryTotalColumn), QStringLiteral("100.00"));
    EXPECT_EQ(text(model, 0, QuoteTableModel::RemarksColumn), QString());
}

TEST_F(QuoteTable, EmptyAndAllExemptQuotes)
{
    QuoteData empty;
    QuoteTableModel none(&empty, QFont(), nullptr);
    ASSERT_EQ(none.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(text(none, row, QuoteTableModel::TotalColumn), QStringLiteral("0.00"));
    EXPECT_EQ(none.columnCount(), 13);
    EXPECT_FALSE(none.data(none.index(5, 0)).isValid());

    QuoteData exempt;
    exempt.append(user(1, 30.0, true));
    exempt.append(user(2, 12.5, true));
    QuoteTableModel all(&exempt, QFont(), nullptr);
    ASSERT_EQ(all.rowCount(), 6);
    EXPECT_EQ(all.rowCode(0), QuoteTableModel::kSubtotalRow);
    EXPECT_EQ(text(all, 0, QuoteTableModel::TotalColumn), QStringLiteral("0.00"));
    EXPECT_EQ(text(all, 2, QuoteTableModel::TotalColumn), QStringLiteral("0.00"));
    EXPECT_EQ(all.rowCode(3), 0);
    EXPECT_EQ(all.rowCode(4), 1);
    EXPECT_EQ(text(all, 5, QuoteTableModel::TotalColumn), QStringLiteral("42.50"));
}

TEST_F(QuoteTable, SlabStatusesAndRemarks)
{
    FakeSource source;
    QuoteData quote;
    struct Slab {
        int32_t id;
        QuoteModule::PriceSource::SlabCounts counts;
        int status;
        const char* text;
    };
    const Slab slabs[] = {
        { 11, { 1, 0, 0 }, QuoteTableModel::Available, "Available" },
        { 12, { 0, 2, 1 }, QuoteTableModel::Reserved, "Reserved" },
        { 13, { 0, 0, 3 }, QuoteTableModel::Unavailable, "Unavailable" },
        { 14, { 0, 0, 0 }, QuoteTableModel::Unavailable, "Unavailable" },
    };
    for (const Slab& s : slabs) {
        QuoteItem slab(QuoteItem::InventorySlab);
        slab.id = tableIdOf(s.id);
        slab.areaData->type = QuoteItem::EntireSlab;
        slab.pricing.unitPrice = 200.0;
        quote.append(slab);
        source.unitPrices[slab.id.toByteArray()] = 200.0;
        source.counts[slab.id.toByteArray()] = s.counts;
    }
    QuoteItem profile(QuoteItem::Profile);
    profile.id = tableIdOf(20);
    profile.pricing.unitPrice = 1.0; // differs from the library, yet the missing length comes first
    quote.append(profile);
    source.unitPrices[profile.id.toByteArray()] = 2.0;
    QuoteItem cutout(QuoteItem::Cutout);
    cutout.id = tableIdOf(30);
    cutout.quantity = 2;
    cutout.pricing.unitPrice = 10.0005; // within the tolerance
    quote.append(cutout);
    source.unitPrices[cutout.id.toByteArray()] = 10.0;
    QuoteItem changed = cutout;
    changed.id = tableIdOf(31);
    quote.append(changed);
    source.unitPrices[changed.id.toByteArray()] = 12.0;
    QuoteItem gone = cutout;
    gone.id = tableIdOf(32);
    quote.append(gone);

    QuoteTableModel model(&quote, QFont(), &source);
    EXPECT_TRUE(model.refresh());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.status(i), slabs[i].status);
        EXPECT_EQ(text(model, static_cast<int>(i), QuoteTableModel::StatusColumn), QString::fromLatin1(slabs[i].text));
    }
    EXPECT_EQ(model.data(model.index(1, QuoteTableModel::StatusColumn), Qt::BackgroundRole).value<QColor>(),
        QColor(255, 201, 14));
    EXPECT_EQ(model.data(model.index(2, QuoteTableModel::StatusColumn), Qt::BackgroundRole).value<QColor>(),
        QColor(255, 128, 128));
    EXPECT_EQ(text(model, 4, QuoteTableModel::RemarksColumn), QStringLiteral("No length!"));
    EXPECT_TRUE(model.libraryPriceDiffers(4));
    EXPECT_EQ(text(model, 5, QuoteTableModel::RemarksColumn), QString());
    EXPECT_FALSE(model.libraryPriceDiffers(5));
    EXPECT_EQ(text(model, 6, QuoteTableModel::RemarksColumn), QStringLiteral("Different library price!"));
    EXPECT_EQ(text(model, 6, QuoteTableModel::LibraryTotalColumn), QStringLiteral("24.00"));
    EXPECT_EQ(text(model, 7, QuoteTableModel::RemarksColumn), QStringLiteral("Not in library!"));
    EXPECT_EQ(text(model, 7, QuoteTableModel::StatusColumn), QStringLiteral("Unavailable"));
    // What Update all gives the row it cannot find: its own total.
    EXPECT_EQ(text(model, 7, QuoteTableModel::LibraryTotalColumn), QStringLiteral("20.00"));
    EXPECT_EQ(model.data(model.index(7, QuoteTableModel::RemarksColumn), Qt::ForegroundRole).value<QBrush>().color(),
        QColor(Qt::red));
    EXPECT_EQ(text(model, 5, QuoteTableModel::QuantityColumn), QStringLiteral("2"));
    EXPECT_TRUE(text(model, 4, QuoteTableModel::QuantityColumn).isEmpty());
    EXPECT_EQ(text(model, 0, QuoteTableModel::ItemPriceColumn), QStringLiteral("200.00"));
    EXPECT_TRUE(text(model, 0, QuoteTableModel::AreaPriceColumn).isEmpty());

    // Without a slab database every inventory slab whose pricing was found is unavailable.
    source.slabDatabase = false;
    model.refresh();
    EXPECT_EQ(model.status(0), QuoteTableModel::Unavailable);
}

TEST_F(QuoteTable, PriceCheckListsRemovedItemsAndUpdatesPrices)
{
    FakeSource source;
    QuoteData quote;
    QuoteItem same(QuoteItem::Cutout);
    same.id = tableIdOf(1);
    same.name = "Sink";
    same.pricing.unitPrice = 10.0004;
    quote.append(same);
    source.unitPrices[same.id.toByteArray()] = 10.0;
    QuoteItem gone = same;
    gone.id = tableIdOf(2);
    gone.name = "Hob";
    quote.append(gone);
    QuoteItem typed(QuoteItem::User); // typed in: never removed, never different
    typed.name = "Templating";
    typed.pricing.unitPrice = 5.0;
    quote.append(typed);
    {
        QuoteTableModel model(&quote, QFont(), &source);
        const QuoteModule::PriceCheck check = QuoteModule::checkPrices(quote, model);
        EXPECT_EQ(check.removedItems, QStringList { QStringLiteral("Hob (Cutout)") });
        EXPECT_FALSE(check.pricesDiffer);
    }
    source.unitPrices[same.id.toByteArray()] = 10.002;
    QuoteTableModel model(&quote, QFont(), &source);
    EXPECT_TRUE(QuoteModule::checkPrices(quote, model).pricesDiffer);
    const QuoteData snapshot = quote;
    QuoteModule::updateAllPrices(quote, model);
    EXPECT_DOUBLE_EQ(*quote.items[0]->pricing.unitPrice, 10.002);
    EXPECT_DOUBLE_EQ(*snapshot.items[0]->pricing.unitPrice, 10.0004);
    EXPECT_TRUE(quote.items[1].sameObject(snapshot.items[1]));
    EXPECT_FALSE(model.refresh());
    EXPECT_FALSE(QuoteModule::checkPrices(quote, model).pricesDiffer);
}

// A custom item from the library (a fitting a drawing carried) is checked against the library
// like a sink or a material: its raised price is marked, the library total shows it, Update
// all takes it, and one the library no longer holds says so. Before, its own old price was
// taken for the library's and it was never marked.
TEST_F(QuoteTable, ALibraryCustomItemIsCheckedAgainstTheLibrary)
{
    FakeSource source;
    QuoteData quote;
    QuoteItem fitting = user(41, 149.90, false);
    fitting.name = "Montage vor Ort";
    quote.append(fitting);
    source.unitPrices[fitting.id.toByteArray()] = 159.90;
    QuoteItem gone = user(42, 30.0, false);
    gone.name = "Silikonfuge";
    gone.typeName = "Service";
    quote.append(gone);
    QuoteItem typed(QuoteItem::User);
    typed.name = "Anfahrt";
    typed.pricing.unitPrice = 20.0;
    quote.append(typed);

    QuoteTableModel model(&quote, QFont(), &source);
    EXPECT_TRUE(model.libraryPriceDiffers(0));
    EXPECT_EQ(text(model, 0, QuoteTableModel::RemarksColumn), QStringLiteral("Different library price!"));
    EXPECT_EQ(text(model, 0, QuoteTableModel::TotalColumn), QStringLiteral("149.90"));
    EXPECT_EQ(text(model, 0, QuoteTableModel::LibraryTotalColumn), QStringLiteral("159.90"));
    EXPECT_EQ(text(model, 1, QuoteTableModel::RemarksColumn), QStringLiteral("Not in library!"));
    EXPECT_EQ(text(model, 2, QuoteTableModel::RemarksColumn), QString());
    EXPECT_FALSE(model.libraryPriceDiffers(2));
    const QuoteModule::PriceCheck check = QuoteModule::checkPrices(quote, model);
    EXPECT_TRUE(check.pricesDiffer);
    EXPECT_EQ(check.removedItems, QStringList { QStringLiteral("Silikonfuge (Service)") });
    QuoteModule::updateAllPrices(quote, model);
    EXPECT_DOUBLE_EQ(*quote.items[0]->pricing.unitPrice, 159.90);
    EXPECT_FALSE(model.refresh());

    // Without a library to ask, a custom item is its own library version, as before.
    source.customItems = false;
    EXPECT_FALSE(model.refresh());
    EXPECT_EQ(text(model, 1, QuoteTableModel::RemarksColumn), QString());
}

// A quote of 4 rows at 19 % whose "Entsorgung Altplatte" was removed from the library, the
// Montage raised there: the Library total column and its sums are what Update all gives, the
// removed row kept at its own 33.35: 479.57 + 159.90 + 33.35 - 80.00 = 592.82, taxes 112.64,
// 705.46. Before, the column left the row out: 559.47 and 665.77.
TEST_F(QuoteTable, TheLibraryTotalsAreWhatUpdateAllGives)
{
    FakeSource source;
    QuoteData quote;
    quote.taxRate = 19.0;
    QuoteItem stone = user(61, 459.57, false);
    stone.name = "Granit Nero Impala";
    quote.append(stone);
    source.unitPrices[stone.id.toByteArray()] = 479.57;
    QuoteItem montage = user(62, 149.90, false);
    montage.name = "Montage vor Ort";
    quote.append(montage);
    source.unitPrices[montage.id.toByteArray()] = 159.90;
    QuoteItem disposal = user(63, 33.35, false);
    disposal.name = "Entsorgung Altplatte";
    quote.append(disposal);
    QuoteItem discount(QuoteItem::User); // typed in
    discount.name = "Rabatt";
    discount.pricing.unitPrice = -80.0;
    quote.append(discount);

    QuoteTableModel model(&quote, QFont(), &source);
    ASSERT_TRUE(model.refresh());
    const auto column = [](const QuoteTableModel& m, int c) {
        QStringList texts;
        for (int row = 0; row < m.rowCount(); ++row)
            texts << text(m, row, c);
        return texts;
    };
    EXPECT_EQ(column(model, QuoteTableModel::LibraryTotalColumn),
        (QStringList { "479.57", "159.90", "33.35", "-80.00", "592.82", "112.64", "705.46" }));
    EXPECT_EQ(text(model, 2, QuoteTableModel::RemarksColumn), QStringLiteral("Not in library!"));

    QuoteData updated = quote;
    QuoteModule::updateAllPrices(updated, model);
    const QuoteTableModel after(&updated, QFont(), &source);
    EXPECT_EQ(column(after, QuoteTableModel::TotalColumn), column(model, QuoteTableModel::LibraryTotalColumn));
    EXPECT_EQ(column(after, QuoteTableModel::LibraryTotalColumn), column(after, QuoteTableModel::TotalColumn));
}

// "Update all" gives a row the name the library gives it now (a material renamed there), with
// its prices; before, the row kept the old name.
TEST_F(QuoteTable, UpdateAllTakesTheLibrarysNameWithThePrices)
{
    FakeSource source;
    QuoteData quote;
    QuoteItem material(QuoteItem::Material);
    material.id = tableIdOf(7);
    material.name = "Nero Assoluto";
    material.pricing.unitPrice = 10.0;
    quote.append(material);
    source.unitPrices[material.id.toByteArray()] = 12.0;
    source.names[material.id.toByteArray()] = "Nero Assoluto Zimbabwe";
    QuoteTableModel model(&quote, QFont(), &source);
    ASSERT_TRUE(model.libraryItem(0));
    EXPECT_EQ(model.libraryItem(0)->name, "Nero Assoluto Zimbabwe");
    QuoteModule::updateAllPrices(quote, model);
    EXPECT_EQ(quote.items[0]->name, "Nero Assoluto Zimbabwe");
    EXPECT_DOUBLE_EQ(*quote.items[0]->pricing.unitPrice, 12.0);
    model.refresh();
    EXPECT_EQ(text(model, 0, QuoteTableModel::NameColumn), QStringLiteral("Nero Assoluto Zimbabwe"));
}

// A sink renamed in the library, its price as it was: the row is marked, the check offers the
// update, and "Update all" gives the row the new name. Before, a rename alone was never
// offered, yet taken by an "Update all" that another row's price brought.
TEST_F(QuoteTable, ARenameAloneIsMarkedAndOffered)
{
    FakeSource source;
    QuoteData quote;
    QuoteItem sink(QuoteItem::Cutout);
    sink.id = tableIdOf(7);
    sink.name = "Undermount";
    sink.quantity = 1;
    sink.pricing.unitPrice = 12.0;
    quote.append(sink);
    source.unitPrices[sink.id.toByteArray()] = 12.0;
    source.names[sink.id.toByteArray()] = "Undermount sink";
    QuoteTableModel model(&quote, QFont(), &source);
    EXPECT_FALSE(model.refresh()) << "no price differs: the library total stays hidden";
    EXPECT_FALSE(model.libraryPriceDiffers(0));
    EXPECT_TRUE(model.libraryNameDiffers(0));
    EXPECT_EQ(text(model, 0, QuoteTableModel::RemarksColumn), QStringLiteral("Different library name!"));
    EXPECT_EQ(text(model, 0, QuoteTableModel::NameColumn), QStringLiteral("Undermount"));
    QuoteModule::PriceCheck check = QuoteModule::checkPrices(quote, model);
    EXPECT_FALSE(check.pricesDiffer);
    EXPECT_TRUE(check.namesDiffer);
    QuoteModule::updateAllPrices(quote, model);
    model.refresh();
    EXPECT_EQ(quote.items[0]->name, "Undermount sink");
    EXPECT_FALSE(model.libraryNameDiffers(0));
    EXPECT_EQ(text(model, 0, QuoteTableModel::RemarksColumn), QString());
    check = QuoteModule::checkPrices(quote, model);
    EXPECT_FALSE(check.pricesDiffer);
    EXPECT_FALSE(check.namesDiffer);
}

// Which area a row is priced by, on the Area cell: a material by its pieces' outlines, with
// the openings of library sinks not taken away as Draw's Material tab takes them (they are
// sold as cutouts); another method by its name; a row priced whole has none.
TEST_F(QuoteTable, TheAreaCellSaysWhichAreaIsPriced)
{
    QuoteData quote;
    QuoteItem material(QuoteItem::Material);
    material.areaData->type = QuoteItem::ShapeArea;
    material.areaData->shapeArea = 1'547'500.0;
    quote.append(material);
    QuoteItem boxed = material;
    boxed.areaData->type = QuoteItem::ShapeBoundingBoxArea;
    quote.append(boxed);
    QuoteItem whole(QuoteItem::MaterialSlab);
    whole.areaData->type = QuoteItem::EntireSlab;
    quote.append(whole);
    QuoteTableModel model(&quote, QFont(), nullptr);
    const auto tip = [&model](int row) {
        return model.data(model.index(row, QuoteTableModel::AreaColumn), Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(tip(0),
        QStringLiteral("Shape's Area: the pieces' outlines. The openings of cutouts from the library (sinks, hobs) "
                       "are not taken away: they are sold as cutouts of their own."));
    EXPECT_EQ(tip(1), QStringLiteral("Shape's Bounding Box Area"));
    EXPECT_TRUE(tip(2).isEmpty());
    EXPECT_TRUE(model.data(model.index(0, QuoteTableModel::NameColumn), Qt::ToolTipRole).isNull());
}

// ---- the printed figures add up

struct PrintedRow {
    double unitPrice;
    int quantity;
    bool exempt;
    const char* total; // as printed
};

struct PrintedCase {
    const char* name;
    double rate;
    double tax;
    std::vector<PrintedRow> rows;
    const char* subtotal;
    const char* taxes;
    const char* withTaxes; // empty without exempt rows
    const char* total;
};

void PrintTo(const PrintedCase& row, std::ostream* os)
{
    *os << row.name;
}

double number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

class PrintedFigures : public QuoteTable, public testing::WithParamInterface<PrintedCase> { };

// Every row is rounded to the cent it is printed with, at the quote's rate, half away from
// zero; the subtotal is the sum of the printed rows, the taxes the subtotal's tax in cents and
// the total their sum, so a customer adding up the paper gets the figure under it.
TEST_P(PrintedFigures, SumsAreTheSumsOfWhatIsPrinted)
{
    const PrintedCase& c = GetParam();
    QuoteData quote;
    quote.exchangeRate = c.rate;
    quote.taxRate = c.tax;
    int n = 0;
    for (const PrintedRow& row : c.rows) {
        QuoteItem item(QuoteItem::User);
        item.name = "row " + std::to_string(++n);
        item.pricing.unitPrice = row.unitPrice;
        item.quantity = row.quantity;
        item.isTaxExempt = row.exempt;
        quote.append(item);
    }
    const QuoteData stored = quote;
    QuoteTableModel model(&quote, QFont(), nullptr);
    std::map<int, QString> summary;
    double taxableSum = 0.0;
    double exemptSum = 0.0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString total = text(model, row, QuoteTableModel::TotalColumn);
        const int code = model.rowCode(row);
        if (code < 0) {
            summary[code] = total;
            continue;
        }
        const PrintedRow& expected = c.rows[static_cast<size_t>(code)];
        EXPECT_EQ(total, QString::fromLatin1(expected.total)) << "row " << code;
        (expected.exempt ? exemptSum : taxableSum) += number(total);
    }
    EXPECT_EQ(summary[QuoteTableModel::kSubtotalRow], QString::fromLatin1(c.subtotal));
    EXPECT_EQ(summary[QuoteTableModel::kTaxesRow], QString::fromLatin1(c.taxes));
    EXPECT_EQ(summary[QuoteTableModel::kTotalRow], QString::fromLatin1(c.total));
    if (*c.withTaxes != '\0') {
        EXPECT_EQ(summary[QuoteTableModel::kSubtotalWithTaxesRow], QString::fromLatin1(c.withTaxes));
    }
    // What a customer adds up on the paper, by hand.
    EXPECT_NEAR(number(summary[QuoteTableModel::kSubtotalRow]), taxableSum, 1e-9);
    EXPECT_NEAR(number(summary[QuoteTableModel::kTaxesRow]),
        std::round(number(summary[QuoteTableModel::kSubtotalRow]) * c.tax) / 100.0, 1e-9);
    EXPECT_NEAR(number(summary[QuoteTableModel::kTotalRow]),
        number(summary[QuoteTableModel::kSubtotalRow]) + number(summary[QuoteTableModel::kTaxesRow]) + exemptSum, 1e-9);
    // Nothing stored is rounded.
    for (size_t i = 0; i < quote.items.size(); ++i)
        EXPECT_TRUE(quote.items[i].sameObject(stored.items[i]));
}

INSTANTIATE_TEST_SUITE_P(QuoteTable, PrintedFigures,
    testing::Values(
        // 209.164 + 220 x 2.202795 = 693.7789: the rows print 209.16 and 484.61.
        PrintedCase { "RowsWhoseExactSumRoundsOtherwise", 1.0, 19.0,
            { { 209.164, 1, false, "209.16" }, { 2.202795, 220, false, "484.61" } }, "693.77", "131.82", "", "825.59" },
        // -75.00 x 0.935 = -70.125 is printed -70.13, as a shop rounds it.
        PrintedCase { "ANegativeHalfCentRowAtAnExchangeRate", 0.935, 19.0,
            { { -75.0, 1, false, "-70.13" }, { 48.33, 1, false, "45.19" } }, "-24.94", "-4.74", "", "-29.68" },
        PrintedCase { "TaxExemptRowsAfterTheTaxes", 0.935, 21.0,
            { { 100.0, 1, false, "93.50" }, { 33.333, 1, false, "31.17" }, { 12.345, 1, true, "11.54" },
                { 5.35, 1, true, "5.00" } },
            "124.67", "26.18", "150.85", "167.39" }),
    [](const testing::TestParamInfo<PrintedCase>& row) { return std::string(row.param.name); });

// ---- the printed prices make their rows

struct PriceRow {
    const char* name;
    QuoteItem item;
    const char* price; // the printed price: item, length or area price
    int priceColumn;
    const char* total;
    bool made; // its printed figures make its total
};

QuoteItem cutout(const char* name, double price, int32_t quantity)
{
    QuoteItem item(QuoteItem::Cutout);
    item.name = name;
    item.pricing.unitPrice = price;
    item.quantity = quantity;
    return item;
}

QuoteItem profile(const char* name, double pricePerMetre, double mm)
{
    QuoteItem item(QuoteItem::Profile);
    item.name = name;
    item.pricing.lengthPrice = pricePerMetre / 1000.0;
    item.length = mm;
    return item;
}

QuoteItem byArea(QuoteItem::Source source, const char* name, double pricePerM2, double mm2)
{
    QuoteItem item(source);
    item.name = name;
    item.pricing.areaPrice = pricePerM2 / 1e6;
    item.areaData->type = QuoteItem::ShapeArea;
    item.areaData->shapeArea = mm2;
    return item;
}

QuoteItem custom(const char* name, double price, int32_t quantity)
{
    QuoteItem item = cutout(name, price, quantity);
    item.source = QuoteItem::User;
    return item;
}

// The nine rows of a CHF quote at 0.935 (a shop's kitchen in EUR): on four of them the price
// at 2 decimals times its amount missed the row by a cent (2 x 89.29 = 178.58 under 178.59,
// 4.2 m x 42.54 = 178.67 under 178.68, 1.2 m x 17.06 = 20.47 under 20.48, 3 x 47.83 = 143.49
// over 143.48); they are printed with the decimals that make the row. A slab sold by an area
// shown rounded to 4 decimals (1.868525 m² shown 1.8685) cannot be made by its price: it keeps
// 2 decimals and its total says that rows are rounded, as the printed page does.
std::vector<PriceRow> chfRows()
{
    using QM = QuoteTableModel;
    return {
        { "Sink", cutout("Sink", 180.0, 1), "168.30", QM::ItemPriceColumn, "168.30", true },
        { "Hob", cutout("Hob", 95.50, 2), "89.293", QM::ItemPriceColumn, "178.59", true },
        { "Bullnose", profile("Bullnose", 45.50, 4200), "42.543", QM::LengthPriceColumn, "178.68", true },
        { "Polished", profile("Polished", 18.25, 1200), "17.064", QM::LengthPriceColumn, "20.48", true },
        { "Granite", byArea(QuoteItem::Material, "Granite", 250.0, 2'688'000), "233.75", QM::AreaPriceColumn, "628.32",
            true },
        { "Montage", custom("Montage vor Ort", 149.90, 1), "140.16", QM::ItemPriceColumn, "140.16", true },
        { "Silikonfuge", custom("Silikonfuge", 51.15, 3), "47.825", QM::ItemPriceColumn, "143.48", true },
        { "Rabatt", custom("Rabatt", -80.0, 1), "-74.80", QM::ItemPriceColumn, "-74.80", true },
        { "Slab", byArea(QuoteItem::InventorySlab, "Slab 4711", 250.0, 1'868'525), "233.75", QM::AreaPriceColumn,
            "436.77", false },
    };
}

// What a customer works out from a printed row: its price times its quantity, length or area.
double byHand(const QuoteTableModel& model, int row, const QuoteItem& item)
{
    const auto at = [&](int column) { return number(text(model, row, column)); };
    switch (item.source) {
    case QuoteItem::Profile:
        return at(QuoteTableModel::LengthPriceColumn) * at(QuoteTableModel::LengthColumn);
    case QuoteItem::Material:
    case QuoteItem::InventorySlab:
        return at(QuoteTableModel::AreaPriceColumn) * at(QuoteTableModel::AreaColumn)
            + (item.source == QuoteItem::Material ? at(QuoteTableModel::ItemPriceColumn) : 0.0);
    default:
        return at(QuoteTableModel::ItemPriceColumn) * at(QuoteTableModel::QuantityColumn);
    }
}

TEST_F(QuoteTable, PricesArePrintedWithTheDecimalsThatMakeTheirRows)
{
    // A fresh install's metric units.
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    QuoteData quote;
    quote.currency = 4; // CHF
    quote.exchangeRate = 0.935;
    const std::vector<PriceRow> rows = chfRows();
    for (const PriceRow& row : rows)
        quote.append(row.item);
    QuoteTableModel model(&quote, QFont(), nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const PriceRow& row = rows[i];
        SCOPED_TRACE(row.name);
        const int r = static_cast<int>(i);
        ASSERT_EQ(model.rowCode(r), r);
        EXPECT_EQ(text(model, r, row.priceColumn), QString::fromLatin1(row.price));
        EXPECT_EQ(text(model, r, QuoteTableModel::TotalColumn), QString::fromLatin1(row.total));
        const double total = number(text(model, r, QuoteTableModel::TotalColumn));
        EXPECT_EQ(std::abs(QuoteModule::roundedToCent(byHand(model, r, row.item)) - total) < 0.005, row.made);
        EXPECT_EQ(model.printedPrices(i).makesTheRow, row.made);
        const QVariant tip = model.data(model.index(r, QuoteTableModel::TotalColumn), Qt::ToolTipRole);
        EXPECT_EQ(tip.toString(), row.made ? QString() : QuoteTableModel::roundedRowsText());
    }
    EXPECT_TRUE(model.hasRoundedRows());
    // In the quote's own currency the typed prices make every row at 2 decimals.
    quote.exchangeRate = 1.0;
    quote.items.erase(quote.items.begin() + static_cast<std::ptrdiff_t>(quote.items.size() - 1));
    model.refresh();
    EXPECT_FALSE(model.hasRoundedRows());
    for (size_t i = 0; i < quote.items.size(); ++i)
        EXPECT_EQ(model.printedPrices(i).decimals, 2) << rows[i].name;
}

// The taxes of a quote are its own: a setting changed afterwards (another PC) does not change
// a quote's figures; only a quote without a tax of its own takes the setting.
TEST_F(QuoteTable, TheQuotesOwnTaxNotTheSetting)
{
    QuoteData quote;
    quote.append(user(1, 100.0, false));
    quote.taxRate = 19.0;
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 20.0);
    QuoteTableModel model(&quote, QFont(), nullptr);
    EXPECT_EQ(text(model, 2, QuoteTableModel::NameColumn), QStringLiteral("Taxes at 19%"));
    EXPECT_EQ(text(model, 3, QuoteTableModel::TotalColumn), QStringLiteral("119.00"));
    quote.taxRate.reset();
    EXPECT_EQ(text(model, 2, QuoteTableModel::NameColumn), QStringLiteral("Taxes at 20%"));
    EXPECT_EQ(text(model, 3, QuoteTableModel::TotalColumn), QStringLiteral("120.00"));
}

TEST_F(QuoteTable, HeadersFollowTheDisplayUnit)
{
    QuoteData quote;
    const QuoteTableModel model(&quote, QFont(), nullptr);
    const int saved = Tqn::currentUnitIndex();
    Tqn::setCurrentUnitIndex(3);
    EXPECT_EQ(
        model.headerData(QuoteTableModel::LengthColumn, Qt::Horizontal).toString(), QStringLiteral("Length (ft)"));
    EXPECT_EQ(model.headerData(QuoteTableModel::AreaColumn, Qt::Horizontal).toString(), QStringLiteral("Area (ft²)"));
    Tqn::setCurrentUnitIndex(0);
    EXPECT_EQ(model.headerData(QuoteTableModel::LengthColumn, Qt::Horizontal).toString(), QStringLiteral("Length (m)"));
    EXPECT_FALSE(model.headerData(QuoteTableModel::CurrencyColumn, Qt::Horizontal).isValid());
    Tqn::setCurrentUnitIndex(saved);
}

} // namespace

// Slab prices, status counts and thumbnails for a quote, read from a real slab cache that the
// sqlite3 tool changes between look-ups: the empty mark, NULL, text and non-finite numbers
// price 0, unknown slabs give no pricing, the counts give the table's statuses, and a
// damaged thumbnail is none.

#include "SlabDatabaseTestSupport.h"

#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/slabs/db/SlabPriceSource.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {
namespace slab_price_source_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
using QuoteModule::QuoteItem;

// Checks what a quote gets from the slab cache: prices, statuses and thumbnails. The fixture opens
// station "a" and creates two slabs. The tests change their rows with the separate sqlite3 tool
// and then ask SlabPriceSource, mostly through the quote's own pricing or table model. Changes
// must therefore be seen through the open database connection, without opening it again.
class SlabPrices : public testing::Test {
protected:
    void SetUp() override
    {
        database = stations.open("a");
        ASSERT_TRUE(database);
        first = database->createSlab(namedSlab("first"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
        second = database->createSlab(namedSlab("second"), SlabStatusCounts { 0, 2, 1 }, QByteArray());
        ASSERT_NE(first.item, 0);
        ASSERT_NE(second.item, 0);
    }
    // A change of the cache by another connection, to the slab's row.
    void edit(const std::string& table, const std::string& assignments, const Tqn::LibraryId& id)
    {
        // The id is a blob column, so the 20-byte key is written as a blob literal of 40 hex
        // digits.
        const std::string statement = "UPDATE " + table + " SET " + assignments + " WHERE id = X'"
            + id.toByteArray().toHex().toStdString() + "'";
        const TqnTest::CheckerResult r
            = TqnTest::runChecker({ "sqlite3", stations.cachePath("a").toStdString(), statement });
        ASSERT_EQ(r.exitCode, 0) << statement << ": " << r.output;
    }
    std::optional<QuoteItem::Pricing> lookUp(const Tqn::LibraryId& id)
    {
        // A new source for each look-up, so nothing remembered from an earlier one can hide a
        // change of the cache.
        SlabPriceSource slabs(*database);
        QuoteModule::CombinedPriceSource prices(nullptr, &slabs);
        QuoteItem item(QuoteItem::InventorySlab);
        item.id = id;
        return QuoteModule::lookUpLibraryPricing(prices, item);
    }

    // Declared before the database so that it is destroyed after it, as members go in reverse
    // order.
    Workstations stations;
    std::unique_ptr<SlabDatabase> database;
    Tqn::LibraryId first;
    Tqn::LibraryId second;
};

TEST_F(SlabPrices, PriceAndAreaPriceFromTheCache)
{
    // The price columns are named after the field ids: _8 is Slab Price and _9 is Area Price.
    edit("slabs", "_8 = 300.5, _9 = 0.0001", first);
    const auto pricing = lookUp(first);
    ASSERT_TRUE(pricing);
    EXPECT_EQ(pricing->unitPrice, 300.5);
    EXPECT_EQ(pricing->areaPrice, 0.0001);
    EXPECT_FALSE(pricing->lengthPrice);
    Tqn::LibraryId unknown = first;
    // Same folder, but a number that no slab here has. The result is no pricing at all, not a
    // price of 0.
    unknown.item += 1000;
    EXPECT_FALSE(lookUp(unknown));
    // Without a slab database there is no slab pricing.
    QuoteModule::CombinedPriceSource none(nullptr, nullptr);
    QuoteItem item(QuoteItem::InventorySlab);
    item.id = first;
    EXPECT_FALSE(QuoteModule::lookUpLibraryPricing(none, item));
}

TEST_F(SlabPrices, EmptyOrUnusableValuesPriceZero)
{
    // 1e999 is beyond the range of a double and becomes infinity in SQLite, while -1e300 is still
    // finite and stands for an empty value. The plain 12 shows that usable numbers pass unchanged.
    const std::pair<const char*, double> cases[] = { { "-1e300", 0.0 }, { "NULL", 0.0 }, { "1e999", 0.0 },
        { "-1e999", 0.0 }, { "'dear'", 0.0 }, { "12", 12.0 } };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        edit("slabs", std::string("_8 = ") + stored + ", _9 = " + stored, first);
        const auto pricing = lookUp(first);
        ASSERT_TRUE(pricing);
        // Both prices must be present even when they are 0; only an unknown slab lacks them.
        ASSERT_TRUE(pricing->unitPrice && pricing->areaPrice);
        EXPECT_EQ(*pricing->unitPrice, expected);
        EXPECT_EQ(*pricing->areaPrice, expected);
    }
}

TEST_F(SlabPrices, StatusesFromTheCachedCounts)
{
    // Only sold pieces here and no pieces at all in the next slab; both must come out as
    // Unavailable.
    const Tqn::LibraryId third = database->createSlab(namedSlab("third"), SlabStatusCounts { 0, 0, 3 }, QByteArray());
    const Tqn::LibraryId fourth = database->createSlab(namedSlab("fourth"), SlabStatusCounts {}, QByteArray());
    QuoteModule::QuoteData quote;
    for (const Tqn::LibraryId& id : { first, second, third, fourth }) {
        QuoteItem item(QuoteItem::InventorySlab);
        item.id = id;
        item.name = "slab";
        quote.append(item);
    }
    SlabPriceSource slabs(*database);
    QuoteModule::CombinedPriceSource prices(nullptr, &slabs);
    QuoteModule::QuoteTableModel model(&quote, QFont(), &prices);
    model.refresh();
    using T = QuoteModule::QuoteTableModel;
    EXPECT_EQ(model.status(0), T::Available);
    // With 2 reserved and 1 sold the slab is Reserved: a reserved piece outweighs the sold ones
    // when none is available.
    EXPECT_EQ(model.status(1), T::Reserved);
    EXPECT_EQ(model.status(2), T::Unavailable);
    EXPECT_EQ(model.status(3), T::Unavailable);
    // A change of the counts shows at the next refresh.
    edit("slabs", "available = 2, reserved = 0, sold = 0", third);
    model.refresh();
    EXPECT_EQ(model.status(2), T::Available);
    // Asks the source directly, by the raw key, because the model shows one status and not the
    // three counts behind it.
    const auto counts = slabs.slabStatusCounts(second.toByteArray());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->available, 0);
    EXPECT_EQ(counts->reserved, 2);
    EXPECT_EQ(counts->sold, 1);
}

TEST_F(SlabPrices, ThumbnailsDecodedOrNone)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    edit("slabData", "thumbnail = X'" + png.toHex().toStdString() + "'", first);
    // A PNG's signature and header chunk take 33 bytes, so 30 bytes end inside the header and
    // can't be decoded.
    edit("slabData", "thumbnail = X'" + png.left(30).toHex().toStdString() + "'", second);
    SlabPriceSource slabs(*database);
    EXPECT_EQ(slabs.slabThumbnail(first).size(), QSize(40, 30));
    // A damaged thumbnail and an unknown slab give the same null image, so a caller needs only one
    // check.
    EXPECT_TRUE(slabs.slabThumbnail(second).isNull());
    Tqn::LibraryId unknown = first;
    unknown.item += 1000;
    EXPECT_TRUE(slabs.slabThumbnail(unknown).isNull());
}

} // namespace slab_price_source_test
} // namespace

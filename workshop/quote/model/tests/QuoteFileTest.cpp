// The ".dvq" file: a rich quote round trip, stored twice byte for byte, the decoded document as
// xmllint sees it, and damaged files that fail without touching what the caller holds.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cmath>
#include <regex>
#include <string>

#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"

namespace {

using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;

// Fills the library bytes with seed + 17 * i, each cut to eight bits, so one seed gives a
// recognisable hex run. Seed 0xA0 gives A0, B1, C2 and so on to F5, then wraps to 06, 17 up to 9F,
// the string the xmllint test expects. Seed 0xAB gives the ABBC...99AA run that the damaged-file
// cases search for.
Tqn::LibraryId libraryId(uint8_t seed, int32_t item)
{
    Tqn::LibraryId id;
    for (size_t i = 0; i < id.library.size(); ++i)
        id.library[i] = static_cast<uint8_t>(seed + 17 * i);
    id.item = item;
    return id;
}

Tqn::Property textProperty(int32_t fieldId, const std::string& name, const std::string& text)
{
    Tqn::Property p;
    p.name = name;
    p.fieldId = fieldId;
    p.type = Tqn::PropertyType::Text;
    p.value = Tqn::Value::fromText(text);
    return p;
}

// Builds the quote that most tests here write. The order of the six items is part of the fixture:
// the tests address them by index (items[2] is the inventory slab, items[3] has no area data,
// items[5] has the odd kind) and by XPath position, which is one higher. Append new items at the
// end and adjust the counts of 6.
QuoteData richQuote()
{
    QuoteData quote;
    quote.currency = 2;
    // 1.1 has no exact binary form, so it comes back equal only if enough digits are written; the
    // document holds it as 1.1000000000000001.
    quote.exchangeRate = 1.1;
    QuoteItem cutout(QuoteItem::Cutout);
    cutout.id = libraryId(0xA0, 12);
    cutout.name = "Sink Ø 400";
    cutout.quantity = 2;
    cutout.pricing.unitPrice = 85.25;
    cutout.sourceFiles = { "C:\\jobs\\Kitchen.tqnsketch", "C:\\jobs\\Kitchen.dvnx" };
    quote.append(cutout);
    QuoteItem profile(QuoteItem::Profile);
    profile.id = libraryId(0x10, -3);
    profile.name = "Bullnose";
    // Needs seventeen significant digits to come back as the same double; the document shows it as
    // 2534.1234567890119.
    profile.length = 2534.123456789012;
    profile.pricing.lengthPrice = 0.1 / 3.0;
    profile.area = 17.5;
    quote.append(profile);
    QuoteItem slab(QuoteItem::InventorySlab);
    slab.id = libraryId(0x33, 4711);
    slab.name = "Nero Assoluto";
    // The kind of area is stored as a number: the xmllint test expects 4 for this one.
    slab.areaData->type = QuoteItem::CustomArea;
    slab.areaData->customLength = 2000.0;
    slab.areaData->customWidth = 600.0;
    // Here the area data is present and one member in it is unset. The item without any area data
    // further down covers the other level, so both nestings of an optional are written and read.
    slab.areaData->shapeBBoxArea.reset();
    slab.pricing.unitPrice.reset();
    slab.isTaxExempt = true;
    quote.append(slab);
    QuoteItem noArea(QuoteItem::Material);
    noArea.areaData.reset();
    noArea.typeName = "kept";
    quote.append(noArea);
    QuoteItem user(QuoteItem::User);
    user.name = "Delivery";
    user.typeName = "Service";
    // A negative count must pass through the file unchanged; it is neither clamped nor refused.
    user.quantity = -7;
    quote.append(user);
    // A kind given only by its number. The file must keep 42 as it is and not drop the item or map
    // it to another kind.
    quote.append(QuoteItem(static_cast<QuoteItem::Source>(42)));
    return quote;
}

// Starts from a default company, which must have at least eight properties for the indexes 0 and 7
// to hold. The name has umlauts, an ampersand and angle brackets, so it survives only if the
// writer escapes the markup and keeps the encoding. The logo name serves the damaged-file test as
// the sign of an untouched customer.
Workshop::CompanyInfo richCustomer()
{
    Workshop::CompanyInfo customer;
    customer.properties[0].value = Tqn::Value::fromText("Müller & Söhne <GmbH>");
    customer.properties[7].value = Tqn::Value::fromText("office@example.com");
    customer.logoFileName = "logo.png";
    return customer;
}

// The text value contains a line break and the date property is not visible, so that both go
// through the file. The order counts: the xmllint test looks for field 502 in the second element.
std::vector<Tqn::Property> richProperties()
{
    Tqn::Property date;
    date.name = "Quote date";
    date.fieldId = 502;
    date.type = Tqn::PropertyType::Date;
    date.isVisible = false;
    date.value = Tqn::Value::fromTimePoint(1'708'387'200'000);
    return { textProperty(501, "Source files", "Kitchen (Drawing)\nKitchen (Nesting)"), date };
}

// Opens the archive around a written file and gives the XML inside; archived() goes the other way.
// With the two a test can take a written document, edit its text and hand it to the reader as a
// file.
std::string unpacked(const QByteArray& bytes)
{
    return Tqn::XmlArchive::unpack(bytes.toStdString());
}

QByteArray archived(const std::string& xml)
{
    const std::string bytes = Tqn::XmlArchive::save(xml);
    // The size is passed explicitly because archive bytes may contain zeros, at which a plain C
    // string would end.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The document of a one-item quote in the written form, to be spoiled by the cases below.
std::string smallQuoteXml()
{
    // These values are what the edits in the tests below search for: the id from seed 0xAB,
    // quantity 3, price 10 and the single item that makes the list size 1. The currency and the
    // exchange rate stay at their defaults, the rate being written as 1. Change a value here and
    // the search strings must follow.
    QuoteData quote;
    QuoteItem cutout(QuoteItem::Cutout);
    cutout.id = libraryId(0xAB, 5);
    cutout.quantity = 3;
    cutout.pricing.unitPrice = 10.0;
    quote.append(cutout);
    return unpacked(QuoteModule::writeQuoteFile(quote, Workshop::CompanyInfo(), {}));
}

// Replaces the first occurrence only. A search string that is not found fails the test but returns
// the text unchanged, so a case whose pattern has gone stale is reported instead of quietly
// testing the undamaged document.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation above does not stop the function, and replacing at npos would throw.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Compares every part after one trip through the file, then writes what was read once more and
// compares the bytes.
TEST(QuoteFile, RoundTripAndSecondStoreIsByteEqual)
{
    const QuoteData quote = richQuote();
    const QByteArray first = QuoteModule::writeQuoteFile(quote, richCustomer(), richProperties());
    ASSERT_FALSE(first.isEmpty());

    QuoteData back;
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
    const Tqn::Result<void> read = QuoteModule::readQuoteFile(first, &back, &customer, &properties);
    ASSERT_TRUE(read) << read.message().toStdString();
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(back.items.size(), quote.items.size());
    for (size_t i = 0; i < quote.items.size(); ++i)
        EXPECT_EQ(*back.items[i], *quote.items[i]) << "item " << i;
    EXPECT_EQ(back.currency, 2);
    EXPECT_EQ(back.exchangeRate, 1.1); // exactly the written double
    // An item written without area data reads back without, whatever its kind's defaults.
    EXPECT_FALSE(back.items[3]->areaData.has_value());
    // The item of kind 42 comes back with the quantity 0 and without a unit price, just as its
    // constructor left it.
    EXPECT_EQ(back.items[5]->source, 42);
    EXPECT_EQ(back.items[5]->quantity, 0);
    EXPECT_FALSE(back.items[5]->pricing.unitPrice.has_value());
    EXPECT_EQ(customer.properties, richCustomer().properties);
    EXPECT_EQ(customer.logoFileName, "logo.png");
    EXPECT_EQ(properties, richProperties());

    // Byte equality asks for more than equal values: the order of elements, the digits of numbers
    // and the packing must all be the same for the same content, so nothing that varies from one
    // run to the next may enter the file.
    EXPECT_EQ(QuoteModule::writeQuoteFile(back, customer, properties), first);
}

// Checks the document with an independent XML parser, so that a mistake shared by the writer and
// the reader, which a round trip would not show, is seen here. The element names and their order
// are the file format.
TEST(QuoteFile, DecodedDocumentAsXmllintSeesIt)
{
    const std::string xml = unpacked(QuoteModule::writeQuoteFile(richQuote(), richCustomer(), richProperties()));
    // Three top-level elements and no root: xmllint reads them inside one of its own.
    const std::string wrapped = "<file>" + xml + "</file>";
    // Feeds the wrapped document to xmllint on its standard input (the "-") and returns what the
    // expression prints, without the line end that xmllint adds. A run that fails is recorded with
    // its output and the test goes on.
    const auto xpath = [&](const std::string& expression) {
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, "-" }, wrapped);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string out = r.output;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    };
    EXPECT_EQ(xpath("concat(name(/file/*[1]),',',name(/file/*[2]),',',name(/file/*[3]))"), "quote,customer,properties");
    EXPECT_EQ(xpath("count(/file/quote/items/elem)"), "6");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/id/libraryId)"), "A0B1C2D3E4F5061728394A5B6C7D8E9F");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[2]/id/itemId)"), "-3");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/sourceFiles/elem[2])"), "C:\\jobs\\Kitchen.dvnx");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/name)"), "Sink Ø 400");
    EXPECT_EQ(xpath("concat(name(/file/quote/items/elem[1]/pricing/*[1]),',',"
                    "name(/file/quote/items/elem[1]/pricing/*[2]),',',name(/file/quote/items/elem[1]/pricing/*[3]))"),
        "unitPrice,lengthPrice,areaPrice");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/pricing/unitPrice/optional)"), "85.25");
    // An optional value sits in a child named "optional"; one that is not set is written as an
    // empty element, as in the "<area/>" of the small quote, so it has no children to count.
    EXPECT_EQ(xpath("count(/file/quote/items/elem[1]/pricing/lengthPrice/*)"), "0");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[2]/length/optional)"), "2534.1234567890119");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[3]/areaData/optional/type)"), "4");
    EXPECT_EQ(xpath("count(/file/quote/items/elem[3]/areaData/optional/shapeBBoxArea/*)"), "0");
    EXPECT_EQ(xpath("count(/file/quote/items/elem[4]/areaData/*)"), "0");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[5]/quantity/optional)"), "-7");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[3]/isTaxExempt)"), "1");
    EXPECT_EQ(xpath("string(/file/quote/exchangeRate)"), "1.1000000000000001");
    EXPECT_EQ(xpath("string(/file/customer/logoFileName)"), "logo.png");
    // Takes the first text at any depth below the value, so the check does not depend on the
    // element the value wraps its text in. The expected string is unescaped, as the parser gives
    // it.
    EXPECT_EQ(xpath("string(/file/customer/properties/elem[1]/value//text())"), "Müller & Söhne <GmbH>");
    EXPECT_EQ(xpath("string(/file/properties/elem[2]/fieldId)"), "502");

    // Every list is a child "size" with the count, ahead of its elem children, and no list
    // carries the count as an attribute.
    const char* lists[] = { "/file/quote/items", "/file/quote/items/elem[1]/sourceFiles",
        "/file/quote/items/elem[2]/sourceFiles", "/file/customer/properties", "/file/properties" };
    // The lists include an empty one, the second item's source files: it too must have its "size"
    // child, holding 0.
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        const std::string path(list);
        EXPECT_EQ(xpath("name(" + path + "/*[1])"), "size");
        // Compares the stated count with the elements really there; xmllint prints the outcome of
        // a comparison as the word "true".
        EXPECT_EQ(xpath("string(" + path + "/size) = string(count(" + path + "/elem))"), "true");
        EXPECT_EQ(xpath("count(" + path + "/size)"), "1");
    }
    EXPECT_EQ(xpath("count(//@size)"), "0");
    EXPECT_EQ(xpath("string(/file/quote/items/size)"), "6");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[2]/sourceFiles/size)"), "0");
    // The number of company properties is taken from the fixture, since a default company decides
    // it and not this test.
    EXPECT_EQ(xpath("string(/file/customer/properties/size)"), std::to_string(richCustomer().properties.size()));
    EXPECT_EQ(xpath("string(/file/properties/size)"), "2");
}

// What the quote did not price of its files is kept with it, after the exchange rate, and read
// back as it was written; a quote with nothing to say is written as before, without the list.
TEST(QuoteFile, NotesOfWhatWasNotPricedAreKeptAfterTheRate)
{
    QuoteData quote = richQuote();
    // The texts contain apostrophes and backslashes, which must come back unchanged.
    quote.notes = { QStringLiteral("The piece 'Vanity' in 'Jobs\\kitchen.dvnx' lies on no slab; its stone is not "
                                   "priced."),
        QStringLiteral("The drawing 'Jobs\\top.tqnsketch' has no production pieces in use.") };
    const QByteArray bytes = QuoteModule::writeQuoteFile(quote, richCustomer(), richProperties());
    const std::string wrapped = "<file>" + unpacked(bytes) + "</file>";
    const auto xpath = [&](const std::string& expression) {
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, "-" }, wrapped);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string out = r.output;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    };
    // Positions 3 and 4 among the children of the quote show that the notes follow the rate
    // directly, with nothing between them.
    EXPECT_EQ(xpath("concat(name(/file/quote/*[3]),',',name(/file/quote/*[4]))"), "exchangeRate,notes");
    EXPECT_EQ(xpath("string(/file/quote/notes/size)"), "2");
    EXPECT_EQ(xpath("string(/file/quote/notes/elem[1])"),
        "The piece 'Vanity' in 'Jobs\\kitchen.dvnx' lies on no slab; its stone is not priced.");
    QuoteData back;
    // A null target means that this part is not wanted; the quote is read without the customer and
    // the properties.
    ASSERT_TRUE(QuoteModule::readQuoteFile(bytes, &back, nullptr, nullptr));
    EXPECT_EQ(back.notes, quote.notes);
    EXPECT_EQ(back.items.size(), quote.items.size());

    const std::string plain
        = "<file>" + unpacked(QuoteModule::writeQuoteFile(richQuote(), richCustomer(), richProperties())) + "</file>";
    // Called directly and not through the lambda, which is bound to the document with notes; hence
    // the line end in the expected output.
    const TqnTest::CheckerResult none = TqnTest::runChecker({ "xmllint", "--xpath", "count(//notes)", "-" }, plain);
    EXPECT_EQ(none.output, "0\n");
    QuoteData older;
    // The small document has no notes element and so stands for a file from before there were
    // notes: the list must come out empty and the read must succeed.
    ASSERT_TRUE(QuoteModule::readQuoteFile(archived(smallQuoteXml()), &older, nullptr, nullptr));
    EXPECT_TRUE(older.notes.isEmpty());
}

// The tax a quote is made with and what each file taken in added to a row are kept after
// everything else (the tax last in the quote, the shares last in their item), only where there
// are any, so that older readers pass them over and a quote without them is written as before;
// a quote written without a tax reads without one.
TEST(QuoteFile, TaxAndSharesAreKeptAfterTheOtherElements)
{
    QuoteData quote = richQuote();
    quote.notes = { QStringLiteral("note") };
    quote.taxRate = 19.0;
    // Items are held through a holder that several quotes can share; write() gives access for
    // changing this quote's item.
    QuoteItem& cutout = quote.items[0].write();
    // Two files share the one row. A third has no finite binary or decimal form, so the equality
    // and byte checks below also cover the digits of the shares.
    cutout.shares = { { "C:\\jobs\\Kitchen.tqnsketch", 1, 0.0, 0.0, 0.0 },
        { "C:\\jobs\\Kitchen.dvnx", 1, 0.0, 1.0 / 3.0, 2.5e6 } };
    const QByteArray bytes = QuoteModule::writeQuoteFile(quote, richCustomer(), richProperties());
    const std::string wrapped = "<file>" + unpacked(bytes) + "</file>";
    const auto xpath = [&](const std::string& expression) {
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, "-" }, wrapped);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string out = r.output;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    };
    EXPECT_EQ(xpath("name(/file/quote/*[last()])"), "taxRate");
    EXPECT_EQ(xpath("name(/file/quote/*[last()-1])"), "notes");
    EXPECT_EQ(xpath("string(/file/quote/taxRate)"), "19");
    EXPECT_EQ(xpath("name(/file/quote/items/elem[1]/*[last()])"), "shares");
    // The shares come directly after the area data, which ends an item that has no shares.
    EXPECT_EQ(xpath("name(/file/quote/items/elem[1]/*[last()-1])"), "areaData");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/shares/size)"), "2");
    EXPECT_EQ(xpath("string(/file/quote/items/elem[1]/shares/elem[2]/path)"), "C:\\jobs\\Kitchen.dvnx");
    EXPECT_EQ(xpath("count(/file/quote/items/elem[2]/shares)"), "0");
    QuoteData back;
    ASSERT_TRUE(QuoteModule::readQuoteFile(bytes, &back, nullptr, nullptr));
    EXPECT_EQ(back.taxRate, 19.0);
    ASSERT_EQ(back.items.size(), quote.items.size());
    for (size_t i = 0; i < quote.items.size(); ++i)
        EXPECT_EQ(*back.items[i], *quote.items[i]) << i;
    // Stored again, byte for byte.
    EXPECT_EQ(QuoteModule::writeQuoteFile(back, richCustomer(), richProperties()), bytes);

    // Without a tax or shares nothing of them is written, and an older file reads without them.
    const std::string plain
        = "<file>" + unpacked(QuoteModule::writeQuoteFile(richQuote(), richCustomer(), richProperties())) + "</file>";
    EXPECT_EQ(TqnTest::runChecker({ "xmllint", "--xpath", "count(//taxRate | //shares)", "-" }, plain).output, "0\n");
    QuoteData older;
    ASSERT_TRUE(QuoteModule::readQuoteFile(archived(smallQuoteXml()), &older, nullptr, nullptr));
    EXPECT_FALSE(older.taxRate);
    EXPECT_TRUE(older.items[0]->shares.empty());
    // A tax that is no finite number is none; a share that does not parse fails the read.
    QuoteData noTax;
    // 1e999 is beyond the range of a double and reads as infinity. The rate is then dropped, while
    // the rest of the file is still accepted.
    ASSERT_TRUE(QuoteModule::readQuoteFile(
        archived(replaced(smallQuoteXml(), "</exchangeRate>", "</exchangeRate><taxRate>1e999</taxRate>")), &noTax,
        nullptr, nullptr));
    EXPECT_FALSE(noTax.taxRate);
    // Starts with six items, whereas the spoiled document has one, so a partly applied read would
    // show in the count.
    QuoteData kept = richQuote();
    // Only the share's quantity is spoiled; its other fields and the list size are valid, so the
    // failure can come from nothing else.
    const std::string badShare = replaced(smallQuoteXml(), "<areaData/>",
        "<areaData/><shares><size>1</size><elem><path>a</path><quantity>x</quantity><length>0</length>"
        "<shapeArea>0</shapeArea><shapeBBoxArea>0</shapeBBoxArea></elem></shares>");
    EXPECT_FALSE(QuoteModule::readQuoteFile(archived(badShare), &kept, nullptr, nullptr));
    EXPECT_EQ(kept.items.size(), richQuote().items.size());
}

// Files written with the count of every list as an attribute (the form of the system's other
// lists) read as the same quote.
TEST(QuoteFile, ListsWithTheCountAsAnAttributeRead)
{
    const std::string xml = unpacked(QuoteModule::writeQuoteFile(richQuote(), richCustomer(), richProperties()));
    // Turns "<items><size>6</size>" into "<items size="6">": the pattern takes in the ">" that
    // closes the list's opening tag and puts it back after the attribute. This works only because
    // "size" is the first child of its list.
    const std::string older = std::regex_replace(xml, std::regex(R"(>\s*<size>([0-9]+)</size>)"), " size=\"$1\">");
    // Makes sure that the rewrite reached every list; a leftover child would mean the test was
    // partly reading the current form.
    ASSERT_EQ(older.find("<size>"), std::string::npos) << older;
    QuoteData back;
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
    const Tqn::Result<void> read = QuoteModule::readQuoteFile(archived(older), &back, &customer, &properties);
    ASSERT_TRUE(read) << read.message().toStdString();
    const QuoteData quote = richQuote();
    ASSERT_EQ(back.items.size(), quote.items.size());
    for (size_t i = 0; i < quote.items.size(); ++i)
        EXPECT_EQ(*back.items[i], *quote.items[i]) << "item " << i;
    EXPECT_EQ(customer.properties, richCustomer().properties);
    EXPECT_EQ(properties, richProperties());
}

// Covers a quote without items and every choice of targets: what is not asked for is not parsed,
// but the archive itself must open in any case.
TEST(QuoteFile, EmptyQuoteAndPartsRead)
{
    QuoteData empty;
    empty.currency = 1000; // outside the table: kept in the file
    empty.exchangeRate = 0.5;
    const QByteArray bytes = QuoteModule::writeQuoteFile(empty, Workshop::CompanyInfo(), {});
    // Starts full, so that the empty list below shows that reading replaces the items and does not
    // add to them.
    QuoteData back = richQuote();
    ASSERT_TRUE(QuoteModule::readQuoteFile(bytes, &back, nullptr, nullptr));
    EXPECT_TRUE(back.items.empty());
    EXPECT_EQ(back.currency, 1000);
    EXPECT_EQ(back.exchangeRate, 0.5);
    EXPECT_TRUE(QuoteModule::readQuoteFile(bytes, nullptr, nullptr, nullptr));
    // With no target only the archive is opened: a file whose quote does not parse opens.
    const QByteArray noQuote = archived("<customer/><properties size=\"0\"/>");
    EXPECT_TRUE(QuoteModule::readQuoteFile(noQuote, nullptr, nullptr, nullptr));
    // Starts with one property, to show that the empty list in the file replaces it.
    std::vector<Tqn::Property> properties { textProperty(1, "x", "y") };
    EXPECT_TRUE(QuoteModule::readQuoteFile(noQuote, nullptr, nullptr, &properties));
    EXPECT_TRUE(properties.empty());
    EXPECT_FALSE(QuoteModule::readQuoteFile(noQuote, &back, nullptr, nullptr));
    EXPECT_FALSE(QuoteModule::readQuoteFile(QByteArray("abc"), nullptr, nullptr, nullptr));
}

// Each case makes one edit to the small document that the reader must tolerate, and states the
// quantity and the presence of the unit price expected after it.
TEST(QuoteFile, ReadVariantsThatStillRead)
{
    const std::string xml = smallQuoteXml();
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        int32_t quantity;
        bool hasUnitPrice;
    };
    // The huge size is the largest unsigned 64-bit number: the reader must take the one element
    // that is there and not trust the count. Numbers beyond the range of a double count as not
    // set, an empty quantity reads as 0, and an unknown element ahead of the currency is skipped.
    const Case cases[] = {
        { "quantity without its optional child", "<quantity><optional>3</optional></quantity>", "<quantity/>", 0,
            true },
        { "an infinite price counts as absent", "<unitPrice><optional>10</optional>",
            "<unitPrice><optional>1e999</optional>", 3, false },
        { "size as an attribute, as older files have it", "<items><size>1</size>", "<items size=\"1\">", 3, true },
        { "a size far beyond the elem children", "<items><size>1</size>", "<items><size>18446744073709551615</size>", 3,
            true },
        { "an overflowing area counts as absent", "<area/>", "<area><optional>-1e999</optional></area>", 3, true },
        { "children in another order", "<currency>", "<extra>skipped</extra><currency>", 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuoteData back;
        const Tqn::Result<void> read
            = QuoteModule::readQuoteFile(archived(replaced(xml, c.from, c.to)), &back, nullptr, nullptr);
        ASSERT_TRUE(read) << read.message().toStdString();
        ASSERT_EQ(back.items.size(), 1u);
        EXPECT_EQ(back.items[0]->quantity, c.quantity);
        EXPECT_EQ(back.items[0]->pricing.unitPrice.has_value(), c.hasUnitPrice);
        // One infinite number let through would make the row's total infinite, and any sum over
        // it.
        EXPECT_TRUE(std::isfinite(back.items[0]->total()));
    }
    QuoteData back;
    // The rate is a plain number with no unset state, so one that overflows reads as 1.0, the rate
    // of a new quote.
    ASSERT_TRUE(QuoteModule::readQuoteFile(
        archived(replaced(xml, "<exchangeRate>1</exchangeRate>", "<exchangeRate>-1e999</exchangeRate>")), &back,
        nullptr, nullptr));
    EXPECT_EQ(back.exchangeRate, 1.0);
}

// The contract is all or nothing: if any part fails, the quote, the customer and the properties
// keep what they held, even those parts that had already parsed.
TEST(QuoteFile, DamagedFilesFailAndLeaveTheTargets)
{
    const std::string xml = smallQuoteXml();
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // Each edit breaks one rule: ids are 32 upper-case hex digits, required elements are present,
    // numbers and booleans parse whole, list sizes are given and not negative, and no element asks
    // for a newer version than the reader knows. A size that is too large is not among them; it is
    // tolerated above.
    const Case cases[] = {
        { "lower-case library id", "ABBCCDDEEF00112233445566778899AA", "abbccddeef00112233445566778899aa" },
        { "short library id", "ABBCCDDEEF00112233445566778899AA", "ABBC" },
        { "missing source", "<source>0</source>", "" },
        { "missing pricing", "<pricing>", "<pricingX>" },
        { "bad boolean", "<isTaxExempt>0</isTaxExempt>", "<isTaxExempt>no</isTaxExempt>" },
        { "bad integer", "<currency>", "<currency>x" },
        { "bad double", "<exchangeRate>1", "<exchangeRate>one" },
        { "negative size", "<items><size>1</size>", "<items><size>-5</size>" },
        { "negative size attribute", "<items><size>1</size>", "<items size=\"-5\">" },
        { "no size", "<items><size>1</size>", "<items>" },
        { "newer element", "<quote>", "<quote minVersion=\"7\">" },
        { "newer number", "<exchangeRate>", "<exchangeRate minVersion=\"3\">" },
        { "missing exchange rate", "<exchangeRate>1</exchangeRate>", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuoteData quote = richQuote();
        Workshop::CompanyInfo customer = richCustomer();
        std::vector<Tqn::Property> properties = richProperties();
        // A copy of the quote shares its item objects. Comparing identity below is stricter than
        // comparing values: it would also catch a reader that put equal items in place of the old
        // ones.
        const QuoteData before = quote;
        const Tqn::Result<void> read
            = QuoteModule::readQuoteFile(archived(replaced(xml, c.from, c.to)), &quote, &customer, &properties);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.message().isEmpty());
        ASSERT_EQ(quote.items.size(), before.items.size());
        for (size_t i = 0; i < quote.items.size(); ++i)
            EXPECT_TRUE(quote.items[i].sameObject(before.items[i]));
        EXPECT_EQ(quote.exchangeRate, 1.1);
        EXPECT_EQ(customer.logoFileName, "logo.png");
        EXPECT_EQ(properties, richProperties());
    }
    const QByteArray good = archived(xml);
    // Damage to the archive itself and not to the document in it: no bytes at all, six bytes that
    // are no archive (their length given explicitly), and a file cut in half.
    for (const QByteArray& bytes :
        { QByteArray(), QByteArray("\x01\x02\x03\x04\x05\x06", 6), good.left(good.size() / 2) }) {
        QuoteData quote = richQuote();
        EXPECT_FALSE(QuoteModule::readQuoteFile(bytes, &quote, nullptr, nullptr));
        EXPECT_EQ(quote.items.size(), 6u);
    }
}

// Reads only what a file browser shows: the properties and the ids of the inventory slabs, with no
// quote built for the caller.
TEST(QuoteFile, ExplorerDetailsListFieldsAndInventorySlabsOnce)
{
    TqnTest::TempDir dir;
    QuoteData quote = richQuote();
    QuoteItem again(QuoteItem::InventorySlab);
    // The same id as the slab already in the quote, so the two rows must give one entry in the
    // list.
    again.id = quote.items[2]->id;
    quote.append(again);
    // A material slab has an id too, but it must not appear among the slab ids.
    QuoteItem materialSlab(QuoteItem::MaterialSlab);
    materialSlab.id = libraryId(0x01, 9);
    quote.append(materialSlab);
    const QString path = QString::fromStdString(dir.file("Kitchen.dvq").string());
    {
        // The braces around this close the file, and so flush it, before it is read back by its
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QuoteModule::writeQuoteFile(quote, richCustomer(), richProperties()));
    }
    const Tqn::Result<QuoteModule::QuoteFileDetails> details = QuoteModule::readQuoteFileDetails(path);
    ASSERT_TRUE(details.ok()) << details.failure().message.toStdString();
    EXPECT_EQ(details->properties, richProperties());
    ASSERT_EQ(details->slabIds.size(), 1u);
    EXPECT_EQ(details->slabIds[0], quote.items[2]->id.toByteArray());
    // The sixteen library bytes followed by the four of the item number.
    EXPECT_EQ(details->slabIds[0].size(), 20);

    const QString damaged = QString::fromStdString(dir.file("Broken.dvq").string());
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a quote");
    }
    // A damaged file and a missing one start with the same line; only the start is compared here,
    // because the reason after it differs between them.
    for (const QString& bad : { damaged, QString::fromStdString(dir.file("Missing.dvq").string()) }) {
        const auto failed = QuoteModule::readQuoteFileDetails(bad);
        ASSERT_FALSE(failed.ok());
        EXPECT_TRUE(failed.failure().message.startsWith(QStringLiteral("Cannot open file '%1'.").arg(bad)))
            << failed.failure().message.toStdString();
        EXPECT_EQ(failed.failure().where, bad);
    }
    // The damaged file's text says so; the reader's own reason is left to the log.
    const Tqn::Result<void> reader = QuoteModule::readQuoteFile(QByteArray("not a quote"), nullptr, nullptr, nullptr);
    ASSERT_FALSE(reader);
    ASSERT_FALSE(reader.message().isEmpty());
    EXPECT_EQ(QuoteModule::readQuoteFileDetails(damaged).message().toStdString(),
        QStringLiteral("Cannot open file '%1'.\nThe file is damaged or incomplete.").arg(damaged).toStdString());
}

} // namespace

namespace {

// The fuzz seeds are whole documents, so that the fuzzer starts past the readers' checks.
TEST(QuoteFile, SeedDocumentsRead)
{
    // The seeds are stored as plain XML and not as archives, so each is packed before it is read.
    // A change of the format that makes one unreadable fails here, and the seed must then be
    // updated with it.
    for (const char* name : { "one_cutout", "slab_area", "tax_and_shares" }) {
        SCOPED_TRACE(name);
        QFile file(QDir::cleanPath(
            QStringLiteral(TQN_TEST_DATA_DIR "/../../fuzz/corpus/quote_file/") + QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QuoteData quote;
        Workshop::CompanyInfo customer;
        std::vector<Tqn::Property> properties;
        const Tqn::Result<void> read
            = QuoteModule::readQuoteFile(archived(file.readAll().toStdString()), &quote, &customer, &properties);
        EXPECT_TRUE(read) << read.message().toStdString();
        // A seed without items would read well but leave the item parsing out of the fuzzer's
        // reach at the start.
        EXPECT_FALSE(quote.items.empty());
    }
}

} // namespace

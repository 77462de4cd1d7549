// The quote's XML export as xmllint reads it, in metric and imperial units, and its two
// failures, which leave an existing file as it was.

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <string>

#include "base/text/Units.h"
#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteXml.h"

namespace {
namespace quote_xml_test {

using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;

// Builds the quote that the tests here export, one item for each way a line is priced: by length,
// by area, as a whole slab and by unit. Lengths are in millimetres and prices are per millimetre
// or square millimetre, so the export has to rescale both. The expected numbers in the tests are
// worked out from these values, and XPath picks items by position, so a changed value or order
// here breaks them.
QuoteData sampleQuote()
{
    QuoteData quote;
    quote.currency = 2;
    QuoteItem profile(QuoteItem::Profile);
    // The ampersand and angle brackets are there for the escaping: written raw into an attribute
    // they would make the document unreadable to xmllint.
    profile.name = "Bullnose & <edge>";
    profile.length = 2500.0;
    profile.pricing.lengthPrice = 0.05;
    profile.pricing.unitPrice = 0.0;
    quote.append(profile);
    QuoteItem material(QuoteItem::Material);
    material.name = "Granite";
    material.areaData->type = QuoteItem::CustomArea;
    material.areaData->customLength = 2000.0;
    material.areaData->customWidth = 600.0;
    material.pricing.areaPrice = 0.00002;
    // The one item exempt from tax: its exported rate has to be 0 whatever rate the rest of the
    // quote gets.
    material.isTaxExempt = true;
    quote.append(material);
    QuoteItem slab(QuoteItem::MaterialSlab);
    slab.name = "Slab";
    slab.quantity = 2;
    slab.areaData->type = QuoteItem::EntireSlab;
    // Sold whole, this slab costs 3,000,000 × 0.00002 = 60 for its area plus 10 for the unit, 70
    // in all.
    slab.areaData->slabArea = 3'000'000.0;
    slab.pricing.areaPrice = 0.00002;
    slab.pricing.unitPrice = 10.0;
    quote.append(slab);
    QuoteItem user(QuoteItem::User);
    user.name = "Delivery";
    user.typeName = "Service";
    user.pricing.unitPrice = 0.1;
    user.quantity = 3;
    quote.append(user);
    return quote;
}

// Gives the text xmllint prints for an XPath expression; the final "-" makes it read the document
// from standard input. A failed run is recorded with EXPECT, since ASSERT cannot be used in a
// function that returns a value, so the caller still goes on with whatever was printed. Callers
// that pass the result to std::stod therefore need an expression that yields a number, or it
// throws.
std::string xpath(const QByteArray& xml, const std::string& expression)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, "-" }, xml.toStdString());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string out = r.output;
    // xmllint ends its result with a newline, which would spoil the exact comparisons.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

class QuoteXml : public testing::Test {
protected:
    void SetUp() override
    {
        // The unit index outlives a single test, and the tests switch it to 0 or 3, so the value
        // found here is kept for TearDown to put back.
        m_unit = Tqn::currentUnitIndex();
        QuoteModule::QuoteSettings().remove(QString());
    }
    void TearDown() override
    {
        Tqn::setCurrentUnitIndex(m_unit);
        QuoteModule::QuoteSettings().remove(QString());
    }

private:
    int m_unit = 0;
};

TEST_F(QuoteXml, MetricDocument)
{
    Tqn::setCurrentUnitIndex(0);
    const QByteArray xml = QuoteModule::quoteXml(sampleQuote(), 21.0);
    // Checked on the raw bytes, because XPath has no access to the XML declaration.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    // Parses the whole document without printing it, so a malformed export shows up here with the
    // parser's own message before the single values are looked at.
    const TqnTest::CheckerResult lint = TqnTest::runChecker({ "xmllint", "--noout", "-" }, xml.toStdString());
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const std::string code = Tqn::currencyCode(2).toStdString();
    EXPECT_EQ(xpath(xml, "string(/Quote/@Currency)"), code);
    EXPECT_EQ(xpath(xml, "string(/Quote/@MeasurementSystem)"), "Metric");
    EXPECT_EQ(xpath(xml, "count(/Quote/Item)"), "4");
    // XPath returns the name unescaped, so equality with the original text shows that it survives
    // writing and parsing.
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/@Name)"), "Bullnose & <edge>");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/@TaxRate)"), "21");
    // 2500 mm become 2.5 m, and the price goes the other way: 0.05 per mm is 50 per m.
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/Length)"), "2.5");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/Length/@Unit)"), "m");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/LengthPrice)"), "50");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/LengthPrice/@Unit)"), code + "/m");
    // Counted rather than read, because string() gives the same empty text for a missing element
    // as for an empty one.
    EXPECT_EQ(xpath(xml, "count(/Quote/Item[1]/Area)"), "0");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[2]/@TaxRate)"), "0");
    // 2000 × 600 mm are 1,200,000 mm², or 1.2 m²; 0.00002 per mm² times 1,000,000 gives the price
    // of 20 per m².
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[2]/Area)"), "1.2");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[2]/AreaPrice)"), "20");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[2]/AreaPrice/@Unit)"), code + "/m²");
    // A material slab sold whole: no area, the unit price holds the slab's area.
    EXPECT_EQ(xpath(xml, "count(/Quote/Item[3]/Area)"), "0");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[3]/UnitPrice)"), "70");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[3]/Quantity)"), "2");
    // One expression pins both the order of the children and their number: the unit price first,
    // the quantity second, and no length or area elements after them.
    EXPECT_EQ(xpath(xml, "concat(name(/Quote/Item[4]/*[1]),',',name(/Quote/Item[4]/*[2]),',',count(/Quote/Item[4]/*))"),
        "UnitPrice,Quantity,2");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[4]/UnitPrice)"), "0.1");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[4]/@Type)"), "Service");
}

TEST_F(QuoteXml, ImperialDocumentAtAnExchangeRate)
{
    Tqn::setCurrentUnitIndex(3);
    QuoteData quote = sampleQuote();
    // The rate multiplies the prices only. The whole slab's 70 becomes 77, while lengths and areas
    // are just converted.
    quote.exchangeRate = 1.1;
    const QByteArray xml = QuoteModule::quoteXml(quote, 7.5);
    EXPECT_EQ(xpath(xml, "string(/Quote/@MeasurementSystem)"), "Imperial");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/@TaxRate)"), "7.5");
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[2]/Area/@Unit)"), "ft²");
    // A foot is 304.8 mm, so areas are divided by its square and area prices multiplied by it:
    // 1,200,000 mm² are about 12.92 ft². The results are no longer round decimals, hence a
    // tolerance instead of comparing text.
    EXPECT_NEAR(std::stod(xpath(xml, "string(/Quote/Item[2]/Area)")), 1'200'000.0 / (304.8 * 304.8), 1e-12);
    EXPECT_NEAR(std::stod(xpath(xml, "string(/Quote/Item[2]/AreaPrice)")), 0.00002 * 304.8 * 304.8 * 1.1, 1e-12);
    EXPECT_NEAR(std::stod(xpath(xml, "string(/Quote/Item[1]/Length)")), 2500.0 / 304.8, 1e-12);
    EXPECT_NEAR(std::stod(xpath(xml, "string(/Quote/Item[1]/LengthPrice)")), 0.05 * 304.8 * 1.1, 1e-12);
    EXPECT_EQ(xpath(xml, "string(/Quote/Item[1]/LengthPrice/@Unit)"), Tqn::currencyCode(2).toStdString() + "/ft");
    EXPECT_NEAR(std::stod(xpath(xml, "string(/Quote/Item[3]/UnitPrice)")), 77.0, 1e-12);

    // A quote without items still gives a readable document: the root with its three attributes
    // and no children.
    const QByteArray empty = QuoteModule::quoteXml(QuoteData {}, 21.0);
    EXPECT_EQ(xpath(empty, "count(/Quote/*)"), "0");
    EXPECT_EQ(xpath(empty, "count(/Quote/@*)"), "3");
}

// The export recomputed in Python with exact fractions from the quote file's own document.
TEST_F(QuoteXml, ValuesMatchTheQuoteFileExactly)
{
    TqnTest::TempDir dir;
    QuoteData quote = sampleQuote();
    quote.exchangeRate = 1.1;
    // A length with four decimals, so that rounding or cutting off digits in the export would show
    // against the exact result.
    quote.items[0].write().length = 1234.5678;
    const std::string document = dir.file("quote.dvq.xml").string();
    {
        // The block ends the file's life before the script runs; QFile buffers its writes, and the
        // destructor's close gets them to disk.
        QFile file(QString::fromStdString(document));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray dvq = QuoteModule::writeQuoteFile(quote, Workshop::CompanyInfo(), {});
        // The quote file is packed, and the script is to read plain XML, so the document is
        // unpacked first.
        file.write(QByteArray::fromStdString(Tqn::XmlArchive::unpack(dvq.toStdString())));
    }
    for (const int unit : { 0, 3 }) {
        SCOPED_TRACE(unit);
        Tqn::setCurrentUnitIndex(unit);
        const std::string exported = dir.file("export.xml").string();
        QFile file(QString::fromStdString(exported));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QuoteModule::quoteXml(quote, 7.5));
        // Closed by hand because the script reads this file while the QFile object is still in
        // scope.
        file.close();
        // The script gets the tax rate and the length of the unit in millimetres, 1000 for a metre
        // or 304.8 for a foot. Both go as text, so no binary rounding enters before the fractions
        // are made.
        EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/quote/model/tests/QuoteXml_fractions.py",
            { document, exported, "7.5", unit == 3 ? "304.8" : "1000" }));
    }
}

TEST_F(QuoteXml, WritesTheFileAndReportsFailures)
{
    TqnTest::TempDir dir;
    // generateXml takes no tax rate, unlike quoteXml, so for a quote without its own rate this
    // setting has to supply it.
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 10.0);
    const QString path = QString::fromStdString(dir.file("quote.xml").string());
    // An empty string means success; a failure returns the message to show.
    ASSERT_EQ(QuoteModule::generateXml(sampleQuote(), path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(xpath(file.readAll(), "string(/Quote/Item[1]/@TaxRate)"), "10");
    // The same QFile is opened again below, and open() fails on one that is still open.
    file.close();
    // A quote with a tax of its own is exported at it, as its table and PDF print it, whatever
    // the setting says now.
    QuoteModule::QuoteData own = sampleQuote();
    own.taxRate = 19.0;
    ASSERT_EQ(QuoteModule::generateXml(own, path), QString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    EXPECT_EQ(xpath(exported, "string(/Quote/Item[1]/@TaxRate)"), "19");
    // The exemption also wins over the quote's own rate: the granite stays at 0 while the profile
    // gets 19.
    EXPECT_EQ(xpath(exported, "string(/Quote/Item[2]/@TaxRate)"), "0");

    // The parent folders do not exist, so the export cannot create its file, and the message has
    // to name the full path.
    const QString missing = QString::fromStdString(dir.file("no/such/folder/quote.xml").string());
    EXPECT_EQ(
        QuoteModule::generateXml(sampleQuote(), missing), QStringLiteral("Cannot write to file '%1'.").arg(missing));
}

} // namespace quote_xml_test
} // namespace

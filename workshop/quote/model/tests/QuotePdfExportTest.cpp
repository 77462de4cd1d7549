// The quote printed through a template read from XML: the header, rows, sums and conditions
// as pdftotext reads them, page breaks with the header and the page's items repeated, paper
// sizes and orientations, pictures beside the table (a damaged one left out), and the cases
// that print nothing.

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/text/ValueFormatter.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "testsupport/TestSupport.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteModelKeys.h"
#include "workshop/quote/model/QuotePdfExport.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace {
namespace quote_pdf_export_test {

using namespace QuoteModule;
using Tqn::PdfTemplate;

std::string run(const std::vector<std::string>& argv)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

std::unique_ptr<PdfTemplate> fixtureTemplate()
{
    auto tmpl = std::make_unique<PdfTemplate>();
    Tqn::PdfTemplateXml importer;
    const QString path = QString::fromStdString((TqnTest::testData() / "QuoteTemplate.xml").string());
    EXPECT_TRUE(importer.importFile(path, *tmpl)) << importer.errorText().toStdString();
    return tmpl;
}

Tqn::LibraryId idOf(int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(0x42);
    id.item = item;
    return id;
}

QuoteItem userItem(int32_t n, double price, bool exempt = false)
{
    QuoteItem item(QuoteItem::User);
    item.id = idOf(n);
    item.name = "Worktop " + std::to_string(n);
    item.pricing.unitPrice = price;
    item.isTaxExempt = exempt;
    item.quantity = 1;
    return item;
}

QImage solid(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Material pictures and slab thumbnails by item number; a profile table with shapes.
class PictureSource : public PriceSource {
public:
    std::map<int32_t, QByteArray> stored; // encoded as a database keeps them
    bool shapes = false;

    bool hasTable(PriceTable) const override { return false; }
    PriceField field(PriceTable, const QByteArray&, int32_t) override { return {}; }
    std::optional<SlabCounts> slabStatusCounts(const QByteArray&) override { return std::nullopt; }
    QImage materialPicture(const Tqn::LibraryId& id) override { return picture(id); }
    QImage slabThumbnail(const Tqn::LibraryId& id) override { return picture(id); }
    bool hasProfileShapes() const override { return shapes; }
    Tqn::Profile profileRecord(const Tqn::LibraryId& id) override
    {
        Tqn::Profile profile;
        const auto named = profileNames.find(id.item);
        profile.name = named == profileNames.end() ? "Bullnose " + std::to_string(id.item) : named->second;
        return profile;
    }
    std::map<int32_t, std::string> profileNames; // the library's own name of a profile

private:
    QImage picture(const Tqn::LibraryId& id)
    {
        const auto found = stored.find(id.item);
        return found == stored.end() ? QImage() : decodeStoredPicture(found->second);
    }
};

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A BMP header that claims 30000 x 30000 pixels and carries none.
QByteArray hugeBmpHeader()
{
    QByteArray b(54, '\0');
    const auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    b[26] = 1;
    b[28] = 32;
    return b;
}

class QuotePdf : public testing::Test {
protected:
    void SetUp() override
    {
        QuoteSettings().remove(QString());
        company.properties[0].value = Tqn::Value::fromText("Stone Works Ltd");
        company.properties[1].value = Tqn::Value::fromText("Quarry Road 5");
        customer.properties[0].value = Tqn::Value::fromText("Ada Client");
        customer.properties[3].value = Tqn::Value::fromText("Granite City");
        Tqn::Property field;
        field.fieldId = 1001;
        field.name = "Reference";
        field.type = Tqn::PropertyType::Text;
        field.value = Tqn::Value::fromText("KX-77");
        properties.push_back(field);
    }
    void TearDown() override { QuoteSettings().remove(QString()); }

    bool print(const PdfTemplate& tmpl, const QString& file, PriceSource* source = nullptr)
    {
        QuotePdfExport pdf(
            nullptr, tmpl, quote, customer, properties, QStringLiteral("kitchen-42"), company, logo, file, source);
        const bool ok = pdf.exportPdf();
        error = pdf.errorString();
        if (const char* keep = std::getenv("TQN_KEEP_PDF"); ok && keep && *keep)
            QFile::copy(file,
                QString::fromLocal8Bit(keep) + u'/'
                    + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name())
                          .replace(u'/', u'_')
                    + QStringLiteral(".pdf"));
        return ok;
    }
    bool print(const PdfTemplate& tmpl, PriceSource* source = nullptr)
    {
        return print(tmpl, QString::fromStdString(path), source);
    }
    int pageCount() { return std::stoi(run({ "qpdf", "--show-npages", path })); }
    std::string pageText(int page)
    {
        return run({ "pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page), path, "-" });
    }

    TqnTest::TempDir dir;
    std::string path = dir.file("quote.pdf").string();
    QuoteData quote;
    Workshop::CompanyInfo customer;
    Workshop::CompanyInfo company;
    std::vector<Tqn::Property> properties;
    QPixmap logo;
    QString error;
};

TEST_F(QuotePdf, HeaderRowsSumsAndConditions)
{
    quote.append(userItem(1, 100.0));
    quote.append(userItem(2, 50.0, true));
    {
        QuoteSettings settings;
        settings.setValue(QString::fromLatin1(Workshop::Keys::Quote::kGenTermsAndConditions), true);
        settings.setValue(QString::fromLatin1(Workshop::Keys::Quote::kGenPaymentConditions), true);
        settings.setValue(QStringLiteral("Terms"), QStringLiteral("Prices hold for thirty days."));
        settings.setValue(QStringLiteral("Payment"), QStringLiteral("Half on order, half on fitting.\n"));
        settings.setValue(QString::fromLatin1(Workshop::Keys::Quote::kPdfHeader), QStringLiteral("Our Offer"));
    }
    const auto tmpl = fixtureTemplate();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    run({ "qpdf", "--check", path });
    ASSERT_EQ(pageCount(), 1);
    const std::string t = pageText(1);
    for (const char* expected : { "Our Offer", "kitchen-42", "Stone Works Ltd", "Quarry Road 5", "Ada Client",
             "Granite City", "Worktop 1", "Worktop 2", "Terms and Conditions", "Prices hold for thirty days.",
             "Payment Conditions", "Half on order, half on fitting.", "Customer", "Company", "Signature", "Items" })
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
    // The ten printed columns, and none of the frame's own.
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Name\s+Type\s+Length price\s+Length \(m\)\s+Area price)"))) << t;
    EXPECT_EQ(t.find("Remarks"), std::string::npos);
    EXPECT_EQ(t.find("Library total"), std::string::npos);
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Reference\s+KX-77)"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Subtotal \(without taxes\)[^\n]*100\.00)"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Taxes at 21%[^\n]*21\.00)"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Subtotal \(with taxes\)[^\n]*121\.00)"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(TOTAL[^\n]*171\.00)"))) << t;
    // Rows in the table's order: the exempt item after the subtotal with taxes.
    EXPECT_LT(t.find("Worktop 1"), t.find("Subtotal (with taxes)"));
    EXPECT_LT(t.find("Subtotal (with taxes)"), t.find("Worktop 2"));
    EXPECT_LT(t.find("TOTAL"), t.find("Terms and Conditions"));
    // The switches' defaults: signatures on, conditions off.
    QuoteSettings().remove(QString());
    ASSERT_TRUE(print(*tmpl));
    const std::string plain = pageText(1);
    EXPECT_EQ(plain.find("Terms and Conditions"), std::string::npos);
    EXPECT_NE(plain.find("Signature"), std::string::npos);
    EXPECT_NE(plain.find("Estimate Proposal"), std::string::npos);
}

// The last amount with two decimals on a line of the printed table (its Total column).
std::optional<double> lastAmount(const std::string& line)
{
    static const std::regex amount(R"((-?[0-9]+\.[0-9]{2})(?![0-9]))");
    std::optional<double> last;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), amount); it != std::sregex_iterator(); ++it)
        last = std::stod((*it)[1].str());
    return last;
}

// The printed rows and sums of a one-page quote as pdftotext reads them: each item row's total
// by its name, each summary row's by its label.
std::map<std::string, double> printedFigures(const std::string& text)
{
    std::map<std::string, double> figures;
    static const std::regex labels(
        R"((Worktop [0-9]+|Subtotal \(without taxes\)|Taxes at [0-9.]+%|Subtotal \(with taxes\)|TOTAL))");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, labels))
            continue;
        if (const std::optional<double> amount = lastAmount(line.substr(static_cast<size_t>(m.position(0)))))
            figures[m[1].str()] = *amount;
    }
    return figures;
}

// What is printed adds up: in CHF at 0.935, with a half-cent row below zero and two tax-exempt
// rows, the subtotal is the sum of the printed taxable rows, the taxes the subtotal's in cents
// and the total their sum with the exempt rows, as a customer adds them on the paper.
TEST_F(QuotePdf, PrintedRowsAndSumsAddUp)
{
    quote.currency = 4; // CHF
    ASSERT_EQ(Tqn::currencyCode(quote.currency), QStringLiteral("CHF"));
    quote.exchangeRate = 0.935;
    quote.taxRate = 19.0;
    struct Row {
        double price;
        int quantity;
        bool exempt;
        double printed;
    };
    const Row rows[] = {
        { -75.0, 1, false, -70.13 }, // -70.125
        { 48.33, 1, false, 45.19 }, // 45.18855
        { 2.202795, 220, false, 453.11 }, // 453.1149
        { 12.345, 1, true, 11.54 }, // 11.542575
        { 5.35, 1, true, 5.0 }, // 5.00225
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QuoteItem item = userItem(static_cast<int32_t>(i + 1), rows[i].price, rows[i].exempt);
        item.quantity = rows[i].quantity;
        quote.append(item);
    }
    const auto tmpl = fixtureTemplate();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    ASSERT_EQ(pageCount(), 1);
    const std::string t = pageText(1);
    const std::map<std::string, double> figures = printedFigures(t);
    double taxable = 0.0;
    double exempt = 0.0;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::string name = "Worktop " + std::to_string(i + 1);
        ASSERT_EQ(figures.count(name), 1u) << name << "\n" << t;
        EXPECT_DOUBLE_EQ(figures.at(name), rows[i].printed) << name;
        (rows[i].exempt ? exempt : taxable) += figures.at(name);
    }
    ASSERT_EQ(figures.count("Subtotal (without taxes)"), 1u) << t;
    ASSERT_EQ(figures.count("Taxes at 19%"), 1u) << t;
    ASSERT_EQ(figures.count("Subtotal (with taxes)"), 1u) << t;
    ASSERT_EQ(figures.count("TOTAL"), 1u) << t;
    const double subtotal = figures.at("Subtotal (without taxes)");
    EXPECT_NEAR(subtotal, taxable, 1e-9);
    EXPECT_DOUBLE_EQ(subtotal, 428.17);
    EXPECT_NEAR(figures.at("Taxes at 19%"), std::round(subtotal * 19.0) / 100.0, 1e-9);
    EXPECT_NEAR(figures.at("Subtotal (with taxes)"), subtotal + figures.at("Taxes at 19%"), 1e-9);
    EXPECT_NEAR(figures.at("TOTAL"), figures.at("Subtotal (with taxes)") + exempt, 1e-9);
    EXPECT_DOUBLE_EQ(figures.at("TOTAL"), 526.06);
    EXPECT_NE(t.find("CHF"), std::string::npos);
}

// The numbers of a printed row after its name, as pdftotext lays the row out.
std::vector<double> rowNumbers(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A row begins with its name.
        if (line.rfind(name + ' ', 0) != 0)
            continue;
        const std::string rest = line.substr(name.size());
        static const std::regex numberToken(R"((^|\s)(-?[0-9]+(\.[0-9]+)?)(?=\s|$))");
        std::vector<double> numbers;
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), numberToken); it != std::sregex_iterator(); ++it)
            numbers.push_back(std::stod((*it)[2].str()));
        return numbers;
    }
    return {};
}

// A CHF quote at 0.935 of nine rows, read back with pdftotext: each printed price times its
// printed amount gives the printed row, where four of them missed by a cent at 2 decimals
// (the hob's 2 x 89.29, the edges' 4.2 m x 42.54 and 1.2 m x 17.06, the sealant's 3 x 47.83);
// the slab sold by an area printed rounded (1.868525 m² as 1.8685) cannot be, and the page
// says under the table that rows are worked out from the exact figures.
TEST_F(QuotePdf, EveryPrintedRowIsItsPriceTimesItsAmount)
{
    // A fresh install's metric units.
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    quote.currency = 4; // CHF
    quote.exchangeRate = 0.935;
    quote.taxRate = 19.0;
    struct Row {
        const char* name;
        QuoteItem::Source source;
        double price; // EUR per piece, per m or per m²
        double amount; // pieces, mm or mm²
        bool made;
    };
    const Row rows[] = {
        { "Sink", QuoteItem::Cutout, 180.0, 1, true },
        { "Hob", QuoteItem::Cutout, 95.50, 2, true },
        { "Bullnose", QuoteItem::Profile, 45.50, 4200, true },
        { "Polished", QuoteItem::Profile, 18.25, 1200, true },
        { "Granite", QuoteItem::Material, 250.0, 2'688'000, true },
        { "Montage", QuoteItem::User, 149.90, 1, true },
        { "Silikonfuge", QuoteItem::User, 51.15, 3, true },
        { "Rabatt", QuoteItem::User, -80.0, 1, true },
        { "Nero slab", QuoteItem::InventorySlab, 250.0, 1'868'525, false },
    };
    for (const Row& row : rows) {
        QuoteItem item(row.source);
        item.name = row.name;
        if (row.source == QuoteItem::Profile) {
            item.pricing.lengthPrice = row.price / 1000.0;
            item.length = row.amount;
        }
        else if (row.source == QuoteItem::Material || row.source == QuoteItem::InventorySlab) {
            item.pricing.areaPrice = row.price / 1e6;
            item.areaData->type = QuoteItem::ShapeArea;
            item.areaData->shapeArea = row.amount;
        }
        else {
            item.pricing.unitPrice = row.price;
            item.quantity = static_cast<int32_t>(row.amount);
        }
        quote.append(item);
    }
    const auto tmpl = fixtureTemplate();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    ASSERT_EQ(pageCount(), 1);
    const std::string t = pageText(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> n = rowNumbers(t, row.name);
        // price, amount[, item price], total
        ASSERT_GE(n.size(), 3u) << t;
        const double byHand
            = n[0] * n[1] + (row.source == QuoteItem::Profile || row.source == QuoteItem::Material ? n[2] : 0.0);
        EXPECT_EQ(
            std::abs(std::round(byHand * 100.0 + std::copysign(1e-6, byHand)) / 100.0 - n.back()) < 0.005, row.made)
            << n[0] << " x " << n[1] << " against " << n.back();
    }
    EXPECT_NE(t.find("Row totals are worked out from the exact prices"), std::string::npos) << t;
    // Rows that all add up say nothing of it.
    quote.items.erase(quote.items.begin() + static_cast<std::ptrdiff_t>(quote.items.size() - 1));
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    EXPECT_EQ(pageText(1).find("Row totals are worked out"), std::string::npos);
}

// A quote printed again is printed at the tax it was saved with, whatever the setting of the
// PC says now; one saved before quotes kept their tax is printed at the setting.
TEST_F(QuotePdf, TheTaxTheQuoteWasSavedWith)
{
    quote.append(userItem(1, 100.0));
    quote.taxRate = 19.0;
    QuoteSettings().setValue(QStringLiteral("Tax"), 20.0);
    QuoteData read;
    ASSERT_TRUE(readQuoteFile(writeQuoteFile(quote, {}, {}), &read, nullptr, nullptr));
    quote = read;
    const auto tmpl = fixtureTemplate();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    std::string t = pageText(1);
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Taxes at 19%[^\n]*19\.00)"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(TOTAL[^\n]*119\.00)"))) << t;
    quote.taxRate.reset();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    t = pageText(1);
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(TOTAL[^\n]*120\.00)"))) << t;
}

TEST_F(QuotePdf, ManyItemsBreakPagesWithTheHeaderRepeated)
{
    for (int n = 1; n <= 120; ++n)
        quote.append(userItem(n, 10.0 + n));
    const auto tmpl = fixtureTemplate();
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    run({ "qpdf", "--check", path });
    const int pages = pageCount();
    ASSERT_GE(pages, 3);
    std::string all;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const std::string t = pageText(p);
        // The header row and the page's general items on every page.
        EXPECT_TRUE(std::regex_search(t, std::regex(R"(Name\s+Type\s+Length price)"))) << t;
        EXPECT_NE(t.find("kitchen-42"), std::string::npos);
        EXPECT_NE(t.find("Stone Works Ltd"), std::string::npos);
        // The table item's own title only on its first page.
        EXPECT_EQ(t.find("Items") != std::string::npos, p == 1);
        all += t;
    }
    // Every row once, in order, the total and the signatures at the end.
    size_t at = 0;
    for (int n = 1; n <= 120; ++n) {
        const std::regex row("Worktop " + std::to_string(n) + R"(\s)");
        std::smatch m;
        const std::string rest = all.substr(at);
        ASSERT_TRUE(std::regex_search(rest, m, row)) << n;
        at += static_cast<size_t>(m.position(0)) + 1;
    }
    const std::string last = pageText(pages);
    EXPECT_NE(last.find("TOTAL"), std::string::npos);
    EXPECT_NE(last.find("Signature"), std::string::npos);
    EXPECT_EQ(pageText(1).find("TOTAL"), std::string::npos);
}

struct PaperCase {
    const char* name;
    int32_t paper;
    int32_t orientation;
    double widthPt;
    double heightPt;
};

class QuotePdfPaper : public QuotePdf, public testing::WithParamInterface<PaperCase> { };

TEST_P(QuotePdfPaper, PaperAndOrientationFollowTheTemplate)
{
    const PaperCase& c = GetParam();
    for (int n = 1; n <= 30; ++n)
        quote.append(userItem(n, 5.0));
    auto tmpl = fixtureTemplate();
    tmpl->setPaperSize(c.paper);
    tmpl->setPaperOrientation(c.orientation);
    ASSERT_TRUE(print(*tmpl)) << error.toStdString();
    const std::string info = run({ "pdfinfo", path });
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) << info;
    EXPECT_NEAR(std::stod(m[1]), c.widthPt, 1.0);
    EXPECT_NEAR(std::stod(m[2]), c.heightPt, 1.0);
    const std::string t = pageText(1);
    EXPECT_NE(t.find("Worktop 1"), std::string::npos) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Name\s+Type\s+Length price)"))) << t;
    EXPECT_NE(pageText(pageCount()).find("TOTAL"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Papers, QuotePdfPaper,
    testing::Values(PaperCase { "A4Portrait", PdfTemplate::A4, PdfTemplate::Portrait, 595.3, 841.9 },
        PaperCase { "LetterPortrait", PdfTemplate::Letter, PdfTemplate::Portrait, 612.0, 792.0 },
        PaperCase { "A3Portrait", PdfTemplate::A3, PdfTemplate::Portrait, 841.9, 1190.6 },
        PaperCase { "A4Landscape", PdfTemplate::A4, PdfTemplate::Landscape, 841.9, 595.3 },
        PaperCase { "LetterLandscape", PdfTemplate::Letter, PdfTemplate::Landscape, 792.0, 612.0 }),
    [](const testing::TestParamInfo<PaperCase>& c) { return std::string(c.param.name); });

TEST_F(QuotePdf, PageScaleFollowsThePaper)
{
    // Letter upright: 1200 x 8.5 / 9917; A3 upright about 1.41.
    const std::pair<int32_t, double> cases[]
        = { { PdfTemplate::Letter, 1200 * 8.5 / 9917 }, { PdfTemplate::A3, 297.0 / 210.0 }, { PdfTemplate::A4, 1.0 } };
    for (const auto& [paper, expected] : cases) {
        auto tmpl = fixtureTemplate();
        tmpl->setPaperSize(paper);
        QuotePdfExport pdf(nullptr, *tmpl, quote, customer, properties, QString(), company, logo, QString());
        QPdfWriter writer(QString::fromStdString(dir.file("scale.pdf").string()));
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(Tqn::TemplatePages::paperSize(paper), QPageLayout::Portrait,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        EXPECT_NEAR(pdf.pages().pageScale(writer), expected, 0.01) << paper;
    }
}

TEST_F(QuotePdf, NothingPrintedWithoutAQuotePage)
{
    quote.append(userItem(1, 1.0));
    PdfTemplate tmpl;
    tmpl.pages().add(Tqn::PdfPage(Tqn::PdfPage::Overview));
    EXPECT_FALSE(print(tmpl));
    // The caller can say why nothing was written.
    EXPECT_EQ(error, QStringLiteral("The template does not contain a Quote Page."));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

TEST_F(QuotePdf, UnwritableTargetFailsAndLeavesNothing)
{
    const auto tmpl = fixtureTemplate();
    const QString target = QString::fromStdString(dir.file("missing/quote.pdf").string());
    EXPECT_FALSE(print(*tmpl, target));
    EXPECT_EQ(error, QStringLiteral("Cannot write file '%1'.").arg(target));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(QuotePdf, NoDeviceThrowsWithTheExportsName)
{
    const auto tmpl = fixtureTemplate();
    QuotePdfExport pdf(nullptr, *tmpl, quote, customer, properties, QString(), company, logo, QString());
    QPainter idle;
    try {
        (void)pdf.createTemplate(idle);
        FAIL() << "no exception";
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "QuotePdfExport::createTemplate");
    }
    try {
        (void)pdf.pages().calcDrawRect(Tqn::PdfBorder(), nullptr);
        FAIL() << "no exception";
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "QuotePdfExport::calcDrawRect");
    }
}

TEST_F(QuotePdf, TableTooSmallForOneRowPrintsOneRowPerPage)
{
    for (int n = 1; n <= 3; ++n)
        quote.append(userItem(n, 10.0 * n));
    PdfTemplate tmpl;
    Tqn::PdfPage page(Tqn::PdfPage::Quote);
    Tqn::PdfQuoteTable table;
    table.setPosX(0);
    table.setPosY(10);
    table.setWidth(100);
    table.setHeight(1);
    page.items().add(table);
    tmpl.pages().add(page);
    ASSERT_TRUE(print(tmpl));
    // Three items, the subtotal, the taxes and the total (no exempt items: no subtotal with taxes).
    ASSERT_EQ(pageCount(), 6);
    const char* rows[] = { "Worktop 1", "Worktop 2", "Worktop 3", "Subtotal (without taxes)", "Taxes at 21%", "TOTAL" };
    for (int p = 1; p <= 6; ++p) {
        const std::string t = pageText(p);
        EXPECT_NE(t.find(rows[p - 1]), std::string::npos) << p << "\n" << t;
        EXPECT_TRUE(std::regex_search(t, std::regex(R"(Name\s+Type)"))) << t;
    }
}

TEST_F(QuotePdf, SignaturesAloneAtTheBottomWithoutATable)
{
    // A quote page without a table item: the block ends at the signature item's bottom.
    PdfTemplate tmpl;
    Tqn::PdfPage page(Tqn::PdfPage::Quote);
    Tqn::PdfSignature signature;
    signature.setPosX(0);
    signature.setPosY(70);
    signature.setWidth(100);
    signature.setHeight(30);
    page.items().add(signature);
    tmpl.pages().add(page);
    ASSERT_TRUE(print(tmpl));
    EXPECT_EQ(pageCount(), 1);
    const std::string t = pageText(1);
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Customer[\s\S]*Company)"))) << t;
    EXPECT_NE(t.find("Date"), std::string::npos);
    // Near the bottom of the page: the word's box as pdftotext places it, in points from the top.
    const std::string boxes = run({ "pdftotext", "-bbox", path, "-" });
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boxes, m, std::regex(R"re(yMin="([0-9.]+)"[^>]*>Customer<)re"))) << boxes;
    EXPECT_GT(std::stod(m[1]), 0.85 * 841.9) << boxes;
}

TEST_F(QuotePdf, PicturesOfMaterialsAndSlabsADamagedOneLeftOut)
{
    QuoteItem marble(QuoteItem::Material);
    marble.id = idOf(1);
    marble.name = "Carrara";
    QuoteItem slab(QuoteItem::InventorySlab);
    slab.id = idOf(2);
    slab.name = "Slab 0042";
    QuoteItem broken(QuoteItem::Material);
    broken.id = idOf(3);
    broken.name = "Broken picture";
    QuoteItem huge(QuoteItem::Material);
    huge.id = idOf(4);
    huge.name = "Huge picture";
    QuoteItem edge(QuoteItem::Profile);
    edge.id = idOf(5);
    edge.name = "Edge";
    for (const QuoteItem& item : { marble, slab, broken, huge, edge })
        quote.append(item);
    PictureSource source;
    source.stored[1] = png(solid(60, 40));
    source.stored[2] = png(solid(30, 50));
    source.stored[3] = png(solid(60, 40)).left(40);
    source.stored[4] = hugeBmpHeader();
    EXPECT_TRUE(decodeStoredPicture(source.stored[3]).isNull());
    EXPECT_TRUE(decodeStoredPicture(source.stored[4]).isNull());
    EXPECT_FALSE(decodeStoredPicture(source.stored[1]).isNull());

    PdfTemplate tmpl;
    Tqn::PdfPage page(Tqn::PdfPage::Quote);
    Tqn::PdfInfo pictures;
    pictures.setPosX(0);
    pictures.setPosY(0);
    pictures.setWidth(100);
    pictures.setHeight(40);
    pictures.setTitle(u"Materials");
    pictures.setFieldMask(Tqn::PdfInfo::CTInfo);
    page.items().add(pictures);
    tmpl.pages().add(page);
    for (const bool shapes : { false, true }) {
        source.shapes = shapes;
        ASSERT_TRUE(print(tmpl, &source));
        const std::string t = pageText(1);
        EXPECT_NE(t.find("Materials"), std::string::npos) << t;
        EXPECT_TRUE(std::regex_search(t, std::regex(R"(Material and Slab)"))) << t;
        EXPECT_NE(t.find("Carrara"), std::string::npos) << t;
        EXPECT_NE(t.find("Slab 0042"), std::string::npos) << t;
        EXPECT_EQ(t.find("Broken picture"), std::string::npos) << t;
        EXPECT_EQ(t.find("Huge picture"), std::string::npos) << t;
        EXPECT_NE(t.find("Profile"), std::string::npos) << t;
        // With shapes the library's record names the cell, without them the item's own name.
        EXPECT_EQ(std::regex_search(t, std::regex(R"(Bullnose\s+5)")), shapes) << t;
        EXPECT_EQ(t.find("Edge") != std::string::npos, !shapes) << t;
        const std::string images = run({ "pdfimages", "-list", path });
        EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 2) << images;
    }
    // Without a source the item shows no pictures.
    ASSERT_TRUE(print(tmpl));
    const std::string none = pageText(1);
    EXPECT_NE(none.find("Materials"), std::string::npos);
    EXPECT_EQ(none.find("Carrara"), std::string::npos);
}

// Without a price source (no library open) only the pictures are missing: the profiles are
// still named, one line each.
TEST_F(QuotePdf, ProfilesAreNamedWithoutAPriceSource)
{
    QuoteItem marble(QuoteItem::Material);
    marble.name = "Carrara";
    QuoteItem bullnose(QuoteItem::Profile);
    bullnose.name = "Full bullnose";
    QuoteItem ogee(QuoteItem::Profile);
    ogee.name = "Ogee edge";
    for (const QuoteItem& item : { marble, bullnose, ogee })
        quote.append(item);
    PdfTemplate tmpl;
    Tqn::PdfPage page(Tqn::PdfPage::Quote);
    Tqn::PdfInfo pictures;
    pictures.setWidth(100);
    pictures.setHeight(40);
    pictures.setFieldMask(Tqn::PdfInfo::CTInfo);
    page.items().add(pictures);
    tmpl.pages().add(page);
    ASSERT_TRUE(print(tmpl));
    const std::string t = pageText(1);
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(Profile\s+Full bullnose\s+Ogee edge)"))) << t;
    EXPECT_EQ(t.find("Carrara"), std::string::npos) << t;
    const std::string images = run({ "pdfimages", "-list", path });
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// The top of a word's first box as pdftotext -bbox places it, in points from the page's top;
// -1 when the word is not there.
double wordTop(const std::string& boxes, const std::string& word)
{
    std::smatch m;
    if (!std::regex_search(boxes, m, std::regex(R"re(yMin="([0-9.]+)"[^>]*>)re" + word + "<")))
        return -1.0;
    return std::stod(m[1]);
}

struct PictureBlockRow {
    const char* name;
    QuoteItem::Source source; // of the quote's one item besides a service
    bool picture; // the price source keeps a picture for it
    bool shown; // the block of pictures has something to show
};

void PrintTo(const PictureBlockRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuotePdfPictureBlock : public QuotePdf, public testing::WithParamInterface<PictureBlockRow> { };

// A block of pictures with nothing to show takes no room: the table below it moves up to where
// the block began and keeps its bottom, the conditions stay at the foot of the page, and an item
// beside the block stays where it is.
TEST_P(QuotePdfPictureBlock, TakesRoomOnlyWithSomethingToShow)
{
    const PictureBlockRow& row = GetParam();
    quote.append(userItem(1, 10.0));
    QuoteItem item(row.source);
    item.id = idOf(7);
    item.name = "Carrara";
    quote.append(item);
    PictureSource source;
    if (row.picture)
        source.stored[7] = png(solid(60, 40));
    PdfTemplate tmpl;
    Tqn::PdfPage page(Tqn::PdfPage::Quote);
    const auto place = [](Tqn::PdfItem& i, double x, double y, double w, double h) {
        i.setPosX(x), i.setPosY(y), i.setWidth(w), i.setHeight(h);
    };
    Tqn::PdfTitle title;
    place(title, 0, 0, 100, 10);
    page.items().add(title);
    Tqn::PdfInfo pictures;
    place(pictures, 0, 12, 60, 28);
    pictures.setTitle(u"Materials");
    pictures.setFieldMask(Tqn::PdfInfo::CTInfo);
    page.items().add(pictures);
    Tqn::PdfInfo from;
    place(from, 65, 12, 35, 28);
    from.setFieldMask(Tqn::PdfInfo::CompanyInfo);
    page.items().add(from);
    Tqn::PdfQuoteTable table;
    place(table, 0, 42, 100, 57);
    page.items().add(table);
    Tqn::PdfSignature signature;
    place(signature, 0, 42, 100, 57);
    page.items().add(signature);
    tmpl.pages().add(page);
    ASSERT_TRUE(print(tmpl, &source));
    ASSERT_EQ(pageCount(), 1);

    const std::string boxes = run({ "pdftotext", "-bbox", path, "-" });
    constexpr double kPage = 841.9, kMargin = 72.0 * 5.0 / 25.4, kPrintable = kPage - 2.0 * kMargin;
    const double blockTop = kMargin + 0.12 * kPrintable;
    const double tableTop = kMargin + 0.42 * kPrintable;
    EXPECT_EQ(wordTop(boxes, "Materials") >= 0.0, row.shown) << boxes;
    const double header = wordTop(boxes, "Name");
    ASSERT_GE(header, 0.0) << boxes;
    if (row.shown) {
        EXPECT_GE(header, tableTop - 1.0) << boxes;
    }
    else {
        EXPECT_GE(header, blockTop - 1.0) << boxes;
        EXPECT_LT(header, blockTop + 0.05 * kPrintable) << boxes;
    }
    // Beside the block, the company stays at its own top.
    EXPECT_NEAR(wordTop(boxes, "Stone"), blockTop, 0.03 * kPrintable) << boxes;
    EXPECT_GT(wordTop(boxes, "Customer"), 0.85 * kPage) << boxes;
}

INSTANTIATE_TEST_SUITE_P(Rows, QuotePdfPictureBlock,
    testing::Values(PictureBlockRow { "NothingToShow", QuoteItem::Material, false, false },
        PictureBlockRow { "MaterialPicture", QuoteItem::Material, true, true },
        PictureBlockRow { "SlabThumbnail", QuoteItem::InventorySlab, true, true },
        PictureBlockRow { "Profile", QuoteItem::Profile, false, true }),
    [](const auto& row) { return std::string(row.param.name); });

// The quote template the program ships, which publishing prints with unless the user chose one.
std::unique_ptr<PdfTemplate> builtInTemplate()
{
    auto tmpl = std::make_unique<PdfTemplate>();
    Tqn::PdfTemplateXml importer;
    const QString path
        = QString::fromStdString((TqnTest::sourceRoot() / "workshop/publish/templates/QuoteTemplate.xml").string());
    EXPECT_TRUE(importer.importFile(path, *tmpl)) << importer.errorText().toStdString();
    return tmpl;
}

// Clause n of the terms, one line of the settings' text; every seventh runs over several lines
// of the page.
std::string clause(int n)
{
    std::string number = std::to_string(n);
    number.insert(0, 3 - number.size(), '0');
    std::string text = "Clause " + number + ": the stone is cut to the template measured on site.";
    if (n % 7 == 0)
        text += " Natural stone varies in colour, veining and pores from the sample shown; such variation is no"
                " defect, and the customer accepts it when the slab is chosen at the yard before it is cut.";
    return text;
}

struct CrowdedRow {
    const char* name;
    int termsLines; // lines of terms and conditions printed; 0: none
    bool fullCustomer; // a customer of seven lines, the street 60 characters long
    int profileNameLength; // a profile whose library name is this long; 0: none
    int pictures; // materials with a picture
};

void PrintTo(const CrowdedRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuotePdfCrowded : public QuotePdf, public testing::WithParamInterface<CrowdedRow> { };

// Long conditions, a full customer record, a long profile name and many pictures on the
// built-in template: every text is printed once where it belongs, the conditions go on over
// further pages below the blocks at the head of the page, and no word, rule or picture meets
// another.
TEST_P(QuotePdfCrowded, NothingRunsIntoAnythingElse)
{
    const CrowdedRow& row = GetParam();
    std::vector<std::string> args { path };
    for (int n = 1; n <= 3; ++n)
        quote.append(userItem(n, 10.0 * n));
    PictureSource source;
    source.shapes = true;
    if (row.fullCustomer) {
        const std::string street = "Long Meadow Lane, Old Quarry Business Park, Unit 14 Building";
        ASSERT_EQ(street.size(), 60u);
        const std::vector<std::string> fields { "Ada Client", street, "4711", "Granite City", "Upper Stoneshire",
            "Marbleland", "+44 1234 567890", "ada.client@example.com" };
        for (size_t i = 0; i < fields.size(); ++i)
            customer.properties[i].value = Tqn::Value::fromText(fields[i]);
        ASSERT_EQ(customer.addressLines().size(), 7);
        for (const std::string& line :
            { fields[0], fields[1], fields[2] + " " + fields[3], fields[4], fields[5], fields[6], fields[7] })
            args.push_back("=" + line);
    }
    for (int n = 1; n <= row.pictures; ++n) {
        QuoteItem material(QuoteItem::Material);
        material.id = idOf(100 + n);
        material.name = "Granite " + std::string(n < 10 ? "0" : "") + std::to_string(n);
        quote.append(material);
        source.stored[100 + n] = png(solid(60, 40));
        args.push_back(material.name);
    }
    if (row.profileNameLength > 0) {
        std::string name = "Half bullnose with a polished drip groove and arris";
        name.resize(static_cast<size_t>(row.profileNameLength));
        QuoteItem profile(QuoteItem::Profile);
        profile.id = idOf(50);
        profile.name = name;
        profile.length = 2400.0;
        quote.append(profile);
        source.profileNames[50] = name;
        args.push_back(name);
    }
    args.push_back("TOTAL");
    if (row.termsLines > 0) {
        std::string terms;
        for (int n = 1; n <= row.termsLines; ++n)
            terms += clause(n) + "\n";
        QuoteSettings settings;
        settings.setValue(QString::fromLatin1(Workshop::Keys::Quote::kGenTermsAndConditions), true);
        settings.setValue(QStringLiteral("Terms"), QString::fromStdString(terms));
        args.push_back("=Terms and Conditions");
        for (int n = 1; n <= row.termsLines; ++n)
            args.push_back("=" + clause(n));
    }
    for (const char* signature : { "Customer", "Signature", "Company", "Signature" })
        args.push_back(signature);

    const auto tmpl = builtInTemplate();
    ASSERT_TRUE(print(*tmpl, &source)) << error.toStdString();
    run({ "qpdf", "--check", path });
    if (row.termsLines > 0) {
        EXPECT_GE(pageCount(), 2);
    }
    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/quote/model/tests/QuotePdfExport_layout.py", args));
}

INSTANTIATE_TEST_SUITE_P(Rows, QuotePdfCrowded,
    testing::Values(CrowdedRow { "Plain", 0, false, 0, 0 }, CrowdedRow { "TwoHundredLinesOfTerms", 200, false, 0, 0 },
        CrowdedRow { "SevenLineCustomerWithLongStreet", 0, true, 0, 0 },
        CrowdedRow { "FortyCharacterProfileName", 0, false, 40, 1 }, CrowdedRow { "TwelvePictures", 0, false, 8, 12 },
        CrowdedRow { "AllAtOnce", 200, true, 40, 12 },
        // More than the block may grow for: the pictures that do not fit are left out whole.
        CrowdedRow { "SixtyPictures", 0, false, 8, 60 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace quote_pdf_export_test
} // namespace

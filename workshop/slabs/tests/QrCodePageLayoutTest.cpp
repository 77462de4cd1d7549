// Label page layouts: the stored set read back field for field, every way a damaged value
// keeps what came before it, and the sticker arithmetic the edit dialog and the print job
// share.

#include "workshop/slabs/QrCodePageLayout.h"

#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace qr_code_page_layout_test {

using namespace SlabInventoryModule;

// Sets the fields to telling values, so a field that is not stored, or is swapped with its
// neighbour, shows up when a set is compared. The four paper margins differ from each other, and
// 0.1 and 1.0 / 3.0 have no exact binary form, so they come back equal only if enough digits are
// written. The golden file is compared with a set built from this layout, so changing a value here
// means renewing that file too.
QrCodePageLayout richLayout()
{
    QrCodePageLayout l;
    l.paperSize = QrPaper::kCustom;
    l.customPaperWidth = 100.25;
    l.customPaperHeight = 150.5;
    l.orientation = 1;
    l.paperMargins = { 1.5, 2.25, 3.125, 4.0625 };
    l.nRows = 8;
    l.nColumns = 3;
    l.rowSpacing = 0.1;
    l.columnSpacing = 1.0 / 3.0;
    l.stickerMargins = { 0.5, 0.25, 0.75, 1.0 };
    l.qrCodePosition = QrPosition::kBottomRight;
    l.qrCodeWidth = 27.75;
    // The two escaped bytes are one character in UTF-8, so the font name also checks that text
    // beyond ASCII survives storing.
    l.fontName = "Liberation Sans \xc3\xa9";
    l.fontSize = 9;
    l.fieldIds = { 1, 10, 1001 };
    l.mustPrintFieldHeaders = false;
    return l;
}

// Gives the names in the map's own order, so comparing the result checks the sorting as well as
// the content.
std::vector<std::string> namesOf(const QrCodePageLayoutMap& layouts)
{
    std::vector<std::string> names;
    for (const auto& [name, layout] : layouts)
        names.push_back(name.toStdString());
    return names;
}

TEST(QrCodePageLayouts, ARichSetReadsBackAsItWasWrittenSortedWithoutCase)
{
    // The names go in as shelf, Bench, Äpfel and must come out as Bench, shelf, Äpfel. The lookup
    // by SHELF finds the entry stored as shelf, which is what shows that the map read back ignores
    // case too.
    QrCodePageLayoutMap layouts;
    layouts.emplace(QStringLiteral("shelf"), richLayout());
    layouts.emplace(QStringLiteral("Bench"), newQrCodePageLayout());
    layouts.emplace(QStringLiteral("Äpfel"), QrCodePageLayout());
    const QrCodePageLayoutMap read = readStoredQrCodePageLayouts(storedQrCodePageLayouts(layouts));
    EXPECT_EQ(namesOf(read), (std::vector<std::string> { "Bench", "shelf", "Äpfel" }));
    EXPECT_EQ(read, layouts);
    EXPECT_EQ(read.count(QStringLiteral("SHELF")), 1u) << "names compare without case";
}

TEST(QrCodePageLayouts, TheStoredFormIsTheDocumentOfItsElements)
{
    QrCodePageLayoutMap layouts;
    layouts.emplace(QStringLiteral("A"), richLayout());
    // The text searched below is the unpacked XML, while the golden comparison takes the stored
    // value as it is, still packed.
    const std::string text = Tqn::XmlArchive::unpack(storedQrCodePageLayouts(layouts).toStdString());
    // The seed of the fuzz corpus is the same value: the fuzzer starts from a readable set.
    EXPECT_TRUE(TqnTest::matchesGolden(storedQrCodePageLayouts(layouts).toStdString(),
        TqnTest::sourceRoot() / "workshop/slabs/fuzz/corpus/PageLayouts/rich-layout"));
    // One third is expected with 17 significant digits, the number that lets every double read
    // back to exactly the same value. The paper code 30 and the position 3 pin the numbers behind
    // kCustom and kBottomRight: renumbering either would change the meaning of sets already
    // stored.
    for (const char* part : { "<pageLayouts size=\"1\">", "<key>A</key>", "<paperSize>30</paperSize>",
             "<customPaperSize>", "<x>100.25</x>", "<orientation>1</orientation>", "<nRows>8</nRows>",
             "<columnSpacing>0.33333333333333331</columnSpacing>", "<qrCodePosition>3</qrCodePosition>",
             "<fieldIds size=\"3\">", "<elem>1001</elem>", "<mustPrintFieldHeaders>0</mustPrintFieldHeaders>" })
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    // The whole text is searched, so a layout name or font name holding this word would fail here
    // as well.
    EXPECT_EQ(text.find("version"), std::string::npos) << "no version attributes are written";

    QrCodePageLayoutMap empty;
    const std::string none = Tqn::XmlArchive::unpack(storedQrCodePageLayouts(empty).toStdString());
    // The closing bracket is left out of the pattern, so both an empty pair of tags and a
    // self-closing element match.
    EXPECT_NE(none.find("<pageLayouts size=\"0\""), std::string::npos) << none;
    EXPECT_TRUE(readStoredQrCodePageLayouts(storedQrCodePageLayouts(empty)).empty());
}

// A value element of the default layout, with one child replaced, removed or moved.
std::string valueXml(const std::string& replace = {}, const std::string& by = {})
{
    std::string v = "<paperSize>0</paperSize><customPaperSize><x>0</x><y>0</y></customPaperSize>"
                    "<orientation>0</orientation>"
                    "<paperMargins><left>25.4</left><top>25.4</top><right>25.4</right><bottom>25.4</bottom>"
                    "</paperMargins><nRows>2</nRows><nColumns>3</nColumns><rowSpacing>0</rowSpacing>"
                    "<columnSpacing>0</columnSpacing>"
                    "<stickerMargins><left>0</left><top>0</top><right>0</right><bottom>0</bottom></stickerMargins>"
                    "<qrCodePosition>0</qrCodePosition><qrCodeWidth>50</qrCodeWidth>"
                    "<fontName>Times New Roman</fontName><fontSize>12</fontSize>"
                    "<fieldIds size=\"1\"><elem>1</elem></fieldIds>"
                    "<mustPrintFieldHeaders>1</mustPrintFieldHeaders>";
    // Only the first match is replaced, so the text must be long enough to single out its element:
    // <nRows>2< is unique where 2 alone is not. An empty second argument removes the text. A text
    // that does not occur in the default is reported instead of quietly leaving the value good.
    if (!replace.empty()) {
        const size_t at = v.find(replace);
        EXPECT_NE(at, std::string::npos) << replace;
        v.replace(at, replace.size(), by);
    }
    return "<value>" + v + "</value>";
}

// Name and value are pasted in without escaping, so both must already be valid XML text.
std::string elem(const std::string& name, const std::string& value)
{
    return "<elem><key>" + name + "</key>" + value + "</elem>";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the suite. The kept names are listed in map order.
struct ReadCase {
    const char* name;
    std::string xml;
    std::vector<std::string> kept;
};

class StoredLayouts : public ::testing::TestWithParam<ReadCase> { };

TEST_P(StoredLayouts, KeepWhatReadBeforeTheDamage)
{
    // The text is packed properly first, so the damage lies in the XML and not in the archive
    // around it.
    const std::string archived = Tqn::XmlArchive::save(GetParam().xml);
    const QrCodePageLayoutMap read = readStoredQrCodePageLayouts(QByteArray::fromStdString(archived));
    EXPECT_EQ(namesOf(read), GetParam().kept);
}

// Starts with <value>, which is 7 characters long. Two cases below count on that: one inserts
// children at position 7, right after the tag, and one cuts the tag off with substr(7) to put
// another with a minVersion attribute in its place.
const std::string kGood = valueXml();

// Reading stops at the first element that fails, so what counts is where the damage stands: with b
// broken in a, b, c only a is kept, although c is good. A name equal to an earlier one but for
// case counts as damage too, which loses x after SHELF. Unknown children beside the elements are
// passed over, and the size attribute may be absent. 1e999 is beyond the range of a double, and
// 4294967295 is the largest unsigned 32-bit number.
INSTANTIATE_TEST_SUITE_P(Cases, StoredLayouts,
    ::testing::Values(
        ReadCase { "ThreeGood",
            "<pageLayouts size=\"3\">" + elem("a", kGood) + elem("b", kGood) + elem("c", kGood) + "</pageLayouts>",
            { "a", "b", "c" } },
        ReadCase { "MissingFontSizeLosesItAndEveryLaterOne",
            "<pageLayouts size=\"3\">" + elem("a", kGood) + elem("b", valueXml("<fontSize>12</fontSize>", ""))
                + elem("c", kGood) + "</pageLayouts>",
            { "a" } },
        ReadCase { "NamesDifferingInCaseStopAtTheSecond",
            "<pageLayouts size=\"3\">" + elem("Shelf", kGood) + elem("SHELF", kGood) + elem("x", kGood)
                + "</pageLayouts>",
            { "Shelf" } },
        ReadCase { "ChildrenInAnotherOrderReadTheSame",
            "<pageLayouts>"
                + elem("a",
                    valueXml("<paperSize>0</paperSize>", "")
                        .insert(7, "<mustPrintFieldHeaders>0</mustPrintFieldHeaders><paperSize>2</paperSize>"))
                + "</pageLayouts>",
            { "a" } },
        ReadCase {
            "OtherChildNamesAreSkipped", "<pageLayouts><note>x</note>" + elem("a", kGood) + "</pageLayouts>", { "a" } },
        ReadCase { "BoolOtherThanZeroOrOne",
            "<pageLayouts>" + elem("a", kGood)
                + elem("b", valueXml("<mustPrintFieldHeaders>1<", "<mustPrintFieldHeaders>yes<")) + "</pageLayouts>",
            { "a" } },
        ReadCase { "NumberThatDoesNotRead",
            "<pageLayouts>" + elem("a", kGood) + elem("b", valueXml("<qrCodeWidth>50<", "<qrCodeWidth>wide<"))
                + "</pageLayouts>",
            { "a" } },
        ReadCase { "InfiniteLength",
            "<pageLayouts>" + elem("b", valueXml("<rowSpacing>0<", "<rowSpacing>1e999<")) + "</pageLayouts>", {} },
        ReadCase { "ZeroRowsWouldDivideByZero",
            "<pageLayouts>" + elem("a", kGood) + elem("b", valueXml("<nRows>2<", "<nRows>0<")) + "</pageLayouts>",
            { "a" } },
        ReadCase { "HugeColumnCountWouldOverflowThePageCount",
            "<pageLayouts>" + elem("b", valueXml("<nColumns>3<", "<nColumns>4294967295<")) + "</pageLayouts>", {} },
        ReadCase { "NewerVersionOfAValue",
            "<pageLayouts>" + elem("a", kGood) + elem("b", "<value minVersion=\"1\">" + kGood.substr(7))
                + "</pageLayouts>",
            { "a" } },
        ReadCase { "NoRootElement", "<layouts>" + elem("a", kGood) + "</layouts>", {} },
        ReadCase { "MissingKey", "<pageLayouts><elem>" + kGood + "</elem></pageLayouts>", {} }),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

TEST(QrCodePageLayouts, BytesThatAreNoArchiveGiveNoLayouts)
{
    // Covers nothing at all, too few bytes, a longer run of bytes that are no archive, and a
    // proper archive whose XML breaks off. The last gets past the unpacking and has to be turned
    // down by the XML reading.
    for (const QByteArray& bytes : { QByteArray(), QByteArray("abc"), QByteArray(64, '\xff'),
             QByteArray::fromStdString(Tqn::XmlArchive::save("<pageLayouts><elem>")) })
        EXPECT_TRUE(readStoredQrCodePageLayouts(bytes).empty()) << bytes.toHex().toStdString();
}

// Lengths are in millimetres. A sticker width of 0 means that no sticker size is expected, because
// the page itself already fails.
struct FitCase {
    const char* name;
    int orientation;
    int columns;
    QrCodeMargins margins;
    double qrSize;
    QrFit fit;
    double stickerWidth;
    double stickerHeight;
};

class StickerFit : public ::testing::TestWithParam<FitCase> { };

TEST_P(StickerFit, OnA4)
{
    const FitCase& c = GetParam();
    // Rows, spacings and sticker margins stay at their defaults, which here mean one row and no
    // gaps, so the sticker takes the full height between the page margins.
    QrCodePageLayout l;
    l.orientation = c.orientation;
    l.nColumns = c.columns;
    l.paperMargins = c.margins;
    l.qrCodeWidth = c.qrSize;
    const QrStickerGeometry g = qrStickerGeometry(l);
    EXPECT_EQ(g.fit, c.fit);
    if (c.stickerWidth > 0) {
        // The expected sizes are rounded to two decimals: 159.2 / 3 is 53.0667 and the table says
        // 53.07, which the tolerance of 0.005 allows for.
        TQN_EXPECT_NEAR(g.stickerWidth, c.stickerWidth, 0.005);
        TQN_EXPECT_NEAR(g.stickerHeight, c.stickerHeight, 0.005);
    }
}

const QrCodeMargins kInch { 25.4, 25.4, 25.4, 25.4 };

// A4 is 210 x 297, so inch margins leave 210 - 50.8 = 159.2 by 297 - 50.8 = 246.2. A code of
// exactly 159.2 still fits and 159.201 does not. Margins run left, top, right, bottom: 105 + 105
// uses up the width and 150 + 147 the height. Turned to landscape, three columns get 246.2 / 3 =
// 82.07 each, enough for a code of 60, against 53.07 in portrait. A code of size 0 is refused with
// the same answer as one that is too large.
INSTANTIATE_TEST_SUITE_P(Cases, StickerFit,
    ::testing::Values(FitCase { "OneByOneWithInchMargins", 0, 1, kInch, 159.2, QrFit::Fits, 159.2, 246.2 },
        FitCase { "CodeJustOverTheSmallerSide", 0, 1, kInch, 159.201, QrFit::CodeTooLarge, 159.2, 246.2 },
        FitCase { "MarginsUsingTheWholeWidth", 0, 1, { 105, 25.4, 105, 25.4 }, 10, QrFit::PageMarginsTooWide, 0, 0 },
        FitCase { "MarginsUsingTheWholeHeight", 0, 1, { 0, 150, 0, 147 }, 10, QrFit::PageMarginsTooHigh, 0, 0 },
        FitCase { "ThreeColumnsPortraitAreTooNarrow", 0, 3, kInch, 60, QrFit::CodeTooLarge, 53.07, 246.2 },
        FitCase { "ThreeColumnsLandscapeFit", 1, 3, kInch, 60, QrFit::Fits, 82.07, 159.2 },
        FitCase { "NoCode", 0, 1, kInch, 0, QrFit::CodeTooLarge, 159.2, 246.2 }),
    [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

TEST(QrCodePageLayouts, SpacingAndStickerMarginsAreCheckedInTheirOrder)
{
    QrCodePageLayout l;
    l.nColumns = 2;
    // Two columns have one gap, and 159.2 is the whole width between the default margins, so
    // nothing is left for stickers. The spacing goes back to 0 before the rows are tried, to leave
    // a single cause for each answer.
    l.columnSpacing = 159.2;
    EXPECT_EQ(qrStickerGeometry(l).fit, QrFit::ColumnSpacingTooWide);
    l.columnSpacing = 0;
    l.nRows = 3;
    // Three rows have two gaps: 2 x 123.2 = 246.4, just more than the 246.2 available.
    l.rowSpacing = 123.2;
    EXPECT_EQ(qrStickerGeometry(l).fit, QrFit::RowSpacingTooHigh);
    l.rowSpacing = 0;
    // Each of the two columns is 159.2 / 2 = 79.6 wide, and 40 + 39.6 uses all of it.
    l.stickerMargins = { 40, 0, 39.6, 0 };
    EXPECT_EQ(qrStickerGeometry(l).fit, QrFit::StickerMarginsTooWide);
    // Each of the three rows is 246.2 / 3 = 82.067 high, and 40 + 42.07 = 82.07 is just above it.
    l.stickerMargins = { 0, 40, 0, 42.07 };
    EXPECT_EQ(qrStickerGeometry(l).fit, QrFit::StickerMarginsTooHigh);
    // The sticker margins are still too high from the step before, yet the answer is about the
    // page: the paper is checked first.
    l.paperSize = 7;
    EXPECT_EQ(qrStickerGeometry(l).fit, QrFit::PageMarginsTooWide) << "a paper code without a size";
}

} // namespace qr_code_page_layout_test
} // namespace

// QR labels of slabs in a real slab folder: the PDF rasterised at 300 dpi and every sticker
// decoded by zbarimg, the grid filled page after page (pdfinfo counts the pages), one sticker
// per piece, and the runs that must leave an earlier file as it was.

#include "workshop/slabs/QrLabelRendering.h"
#include "workshop/slabs/SlabOutputJobs.h"

#include "testsupport/TestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace qr_label_test {

using namespace SlabInventoryModule;
using SlabDatabaseTesting::namedSlab;

// The symbol carries the text in upper case, so expected texts pass through here before they are
// compared with decoded ones. The parameter is an unsigned char because toupper is undefined for
// negative values.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// Every code zbarimg finds in the PDF, page by page rendered at 300 dpi.
std::vector<std::string> decodedCodes(const std::filesystem::path& pdf)
{
    // The page images land beside the PDF and are found again by their prefix, so no other file in
    // that folder may have a name starting with "page".
    const std::filesystem::path prefix = pdf.parent_path() / "page";
    const TqnTest::CheckerResult raster
        = TqnTest::runChecker({ "pdftoppm", "-r", "300", "-png", pdf.string(), prefix.string() });
    EXPECT_EQ(raster.exitCode, 0) << raster.output;
    std::vector<std::string> codes;
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(pdf.parent_path()))
        if (entry.path().filename().string().rfind("page", 0) == 0)
            pages.push_back(entry.path());
    // pdftoppm pads page numbers with zeros to equal width, so sorting by name gives page order
    // even from ten pages on.
    std::sort(pages.begin(), pages.end());
    // The path reaches sh as $0 and not inside the command text, so no character in it is taken as
    // shell syntax. The exit code is not checked, since zbarimg also reports failure for a page
    // without any code, and such a page simply adds nothing.
    for (const std::filesystem::path& page : pages) {
        // Only what zbarimg decodes: its complaints (no session bus here) go elsewhere.
        const TqnTest::CheckerResult scan
            = TqnTest::runChecker({ "sh", "-c", "zbarimg -q --raw \"$0\" 2>/dev/null", page.string() });
        std::string line;
        for (char c : scan.output) {
            // With --raw each code ends with a newline; empty lines are dropped.
            if (c == '\n') {
                if (!line.empty())
                    codes.push_back(line);
                line.clear();
            }
            else
                line += c;
        }
        // Removing the images lets a test call this again for a new PDF in the same folder without
        // counting old pages.
        std::filesystem::remove(page);
    }
    return codes;
}

// Returns -1 if pdfinfo prints no page count, for instance because the file cannot be read, so the
// caller's comparison fails with a telling number.
int pageCount(const std::filesystem::path& pdf)
{
    const TqnTest::CheckerResult info = TqnTest::runChecker({ "pdfinfo", pdf.string() });
    std::smatch match;
    const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(info.output, match, pages) ? std::stoi(match[1]) : -1;
}

TEST(QrLabels, TheTextOfASlabAndItsSymbol)
{
    // The 40 hex digits are 20 bytes: 16 of the library and 4 of the item number.
    EXPECT_EQ(slabQrCodeText(Tqn::LibraryId()), "Slab " + std::string(40, '0'));
    Tqn::LibraryId id;
    for (uint8_t i = 0; i < 16; ++i)
        id.library[i] = uint8_t(0xA0 + i);
    // Four different bytes make the byte order visible: 0x01020304 has to appear as 04030201.
    id.item = 0x01020304;
    EXPECT_EQ(slabQrCodeText(id), "Slab a0a1a2a3a4a5a6a7a8a9aaabacadaeaf04030201") << "the number little-endian";
    const QrCodeMatrix zero = makeQrCodeMatrix(slabQrCodeText(Tqn::LibraryId()));
    // A symbol of version v is 17 + 4v modules wide, so version 3 gives 29. The mixed encoding is
    // what makes it fit: the text has 45 characters, while version 3 at level H holds only 35 when
    // all of them are alphanumeric.
    EXPECT_EQ(zero.width, 29) << "upper-cased, the digits numeric: version 3 at level H";
    EXPECT_DOUBLE_EQ(recommendedMinimumQrSize(), 27.75);
    EXPECT_TRUE(zero.dark(0, 0)) << "a finder pattern's corner";
    // A finder pattern covers modules 0 to 6 in both directions, so (7, 7) is the first one
    // diagonally outside it and must be light.
    EXPECT_FALSE(zero.dark(7, 7)) << "the separator beside it";
}

// Each entry of stickersPerSlab is one call for one slab. The expected places are page, row and
// column, all counted from 0.
struct GridCase {
    const char* name;
    int columns;
    int rows;
    int skip;
    std::vector<int> stickersPerSlab;
    std::vector<QrStickerPlace> expected;
};

class StickerGrid : public ::testing::TestWithParam<GridCase> { };

TEST_P(StickerGrid, PlacesLeftToRightThenDownAndPagesOnlyWhenAStickerFollows)
{
    const GridCase& c = GetParam();
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.nColumns = c.columns;
    layout.nRows = c.rows;
    // Opening a job fails for a layout that does not fit, so the code is kept small enough for all
    // the grids listed.
    layout.qrCodeWidth = 20;
    QByteArray bytes;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    Tqn::Result<std::unique_ptr<QrLabelPrintJob>> job
        = QrLabelPrintJob::open(device, QStringLiteral("grid"), layout, c.skip);
    ASSERT_TRUE(job) << job.message().toStdString();
    for (int count : c.stickersPerSlab)
        ASSERT_TRUE((*job)->printSlabQrLabels(slabQrCodeText(Tqn::LibraryId()), { QStringLiteral("x") }, {}, count));
    // The bytes are looked at only after finish, when the document is complete.
    ASSERT_TRUE((*job)->finish());
    const std::vector<QrStickerPlace>& placed = (*job)->placed();
    // Must stop the test when the counts differ, since the loop indexes both lists by the same
    // number.
    ASSERT_EQ(placed.size(), c.expected.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].page, c.expected[i].page) << i;
        EXPECT_EQ(placed[i].row, c.expected[i].row) << i;
        EXPECT_EQ(placed[i].column, c.expected[i].column) << i;
    }
    EXPECT_TRUE(bytes.startsWith("%PDF"));
}

// On two columns by three rows, four blanks put the first sticker in cell 4, which is row 2,
// column 0; the second fills the page and the third opens page 1. A slab with 0 stickers after a
// full page opens no new one. Skipping 9 on a page of 4 cells is cut to 3, which leaves the last
// cell, row 1, column 1.
INSTANTIATE_TEST_SUITE_P(Cases, StickerGrid,
    ::testing::Values(
        GridCase { "FourLeftBlankOnTwoByThree", 2, 3, 4, { 3 }, { { 0, 2, 0 }, { 0, 2, 1 }, { 1, 0, 0 } } },
        GridCase { "ConsecutiveSlabsShareAPage", 2, 1, 0, { 1, 1 }, { { 0, 0, 0 }, { 0, 0, 1 } } },
        GridCase { "AFullPageGetsNoEmptyOneAfterIt", 2, 1, 0, { 2, 0, 1 }, { { 0, 0, 0 }, { 0, 0, 1 }, { 1, 0, 0 } } },
        GridCase { "NoStickersNoPage", 1, 1, 0, { 0 }, {} },
        GridCase { "SkipBeyondThePageKeepsOneSticker", 2, 2, 9, { 1 }, { { 0, 1, 1 } } }),
    [](const ::testing::TestParamInfo<GridCase>& row) { return std::string(row.param.name); });

TEST(QrLabels, APainterThatCannotBeginEndsTheJobAsFailed)
{
    // Never opened, so nothing can be written to it.
    QBuffer closed;
    Tqn::Result<std::unique_ptr<QrLabelPrintJob>> job
        = QrLabelPrintJob::open(closed, QStringLiteral("x"), newQrCodePageLayout(), 0);
    ASSERT_FALSE(job);
    EXPECT_EQ(job.message(), QStringLiteral("Cannot generate the PDF."));
    QrCodePageLayout tooLarge = newQrCodePageLayout();
    // Wider than the 210 and higher than the 297 of an A4 page.
    tooLarge.qrCodeWidth = 500;
    QByteArray bytes;
    QBuffer open(&bytes);
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    EXPECT_FALSE(QrLabelPrintJob::open(open, QStringLiteral("x"), tooLarge, 0)) << "a layout that does not fit";
}

class QrLabelsOfSlabs : public SlabListTesting::FolderWithDatabase {
protected:
    // By default a slab has one piece, and so gets one sticker when labels are printed per piece.
    Tqn::LibraryId add(const std::string& name, SlabStatusCounts counts = { 1, 0, 0 })
    {
        return database->createSlab(namedSlab(name), counts, QByteArray());
    }
    // Leaves the selection, the blanks and the choice of stickers per piece at their defaults; a
    // test changes just what it is about.
    QrPrintRequest request(const QrCodePageLayout& layout)
    {
        QrPrintRequest r;
        r.cachePath = database->cachePath();
        r.target = QString::fromStdString(pdf().string());
        r.layout = layout;
        return r;
    }
    std::filesystem::path pdf() const { return out.path() / "labels.pdf"; }
    // A folder for the output alone, so that listing it shows exactly what a run left behind.
    TqnTest::TempDir out;
};

TEST_F(QrLabelsOfSlabs, EveryStickerDecodesToItsSlabsText)
{
    // Counting per text makes the comparison independent of the printing order while still
    // catching a sticker that is missing or printed twice.
    std::map<std::string, int> expected;
    for (const char* name : { "alpha", "beta", "gamma" })
        ++expected[upper(slabQrCodeText(add(name)))];
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.nColumns = 2;
    layout.nRows = 2;
    layout.fieldIds = { 1, 10 };
    // The job reports its outcome through this variable, so each run needs a fresh one set to
    // Running.
    std::atomic<JobState> state { JobState::Running };
    printSlabQrCodes(request(layout), state);
    ASSERT_EQ(state.load(), JobState::Finished);
    std::map<std::string, int> decoded;
    for (const std::string& code : decodedCodes(pdf()))
        ++decoded[code];
    EXPECT_EQ(decoded, expected);
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", pdf().string(), "-" });
    for (const char* part : { "Name:", "beta", "Status:", "Available" })
        EXPECT_NE(text.output.find(part), std::string::npos) << part << " in\n" << text.output;
    EXPECT_EQ(pageCount(pdf()), 1);
}

TEST_F(QrLabelsOfSlabs, OneStickerPerPieceOfTheSelectedSlabAndNoneForNoPieces)
{
    const Tqn::LibraryId three = add("three", { 2, 1, 0 });
    const Tqn::LibraryId none = add("none", { 0, 0, 0 });
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.nColumns = 2;
    layout.nRows = 3;
    // Both runs write the same target, so the second also shows that a result without stickers
    // replaces the three from before. The job still ends as Finished, and pdftoppm must be able to
    // read the file.
    for (const auto& [id, count] : { std::pair { three, 3 }, std::pair { none, 0 } }) {
        QrPrintRequest r = request(layout);
        r.slabs.scope = SlabSelection::Scope::Selected;
        r.slabs.selected = id;
        std::atomic<JobState> state { JobState::Running };
        printSlabQrCodes(r, state);
        ASSERT_EQ(state.load(), JobState::Finished);
        const std::vector<std::string> codes = decodedCodes(pdf());
        EXPECT_EQ(codes, std::vector<std::string>(size_t(count), upper(slabQrCodeText(id))));
    }
}

TEST_F(QrLabelsOfSlabs, FiftySlabsOnTwoByFiveWithThreeLeftBlankFillSixPages)
{
    for (int i = 0; i < 50; ++i)
        add("slab " + std::to_string(i));
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.nColumns = 2;
    layout.nRows = 5;
    layout.qrCodeWidth = 30;
    QrPrintRequest r = request(layout);
    // Three blanks and 50 stickers take 53 cells; at 10 to a page that makes 6 pages. Without the
    // blanks it would be 5, so the page count shows that they were honoured.
    r.stickersToSkip = 3;
    r.perSlabInstance = false;
    std::atomic<JobState> state { JobState::Running };
    printSlabQrCodes(r, state);
    ASSERT_EQ(state.load(), JobState::Finished);
    EXPECT_EQ(pageCount(pdf()), 6);
}

TEST_F(QrLabelsOfSlabs, FailedAndCancelledRunsKeepTheOldFile)
{
    add("alpha");
    const QByteArray old("an earlier PDF");
    // The file closes when the lambda returns, so its content is on disk before a job starts.
    const auto writeOld = [&] {
        QFile file(QString::fromStdString(pdf().string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    };
    // An unreadable or missing file gives an empty array, which differs from the old content and
    // so fails the comparison.
    const auto content = [&] {
        QFile file(QString::fromStdString(pdf().string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Written once for all three runs: each of them must leave the same bytes for the next.
    writeOld();
    // The state is Cancelled before the job starts, and the job must neither overwrite it nor
    // touch the target.
    std::atomic<JobState> cancelled { JobState::Cancelled };
    printSlabQrCodes(request(newQrCodePageLayout()), cancelled);
    EXPECT_EQ(cancelled.load(), JobState::Cancelled);
    EXPECT_EQ(content(), old);

    QrCodePageLayout tooLarge = newQrCodePageLayout();
    tooLarge.qrCodeWidth = 400;
    std::atomic<JobState> failed { JobState::Running };
    printSlabQrCodes(request(tooLarge), failed);
    EXPECT_EQ(failed.load(), JobState::Failed);
    EXPECT_EQ(content(), old);

    QrPrintRequest noCache = request(newQrCodePageLayout());
    noCache.cachePath = QString::fromStdString((out.path() / "missing.db").string());
    std::atomic<JobState> unreadable { JobState::Running };
    printSlabQrCodes(noCache, unreadable);
    EXPECT_EQ(unreadable.load(), JobState::Failed);
    EXPECT_EQ(content(), old);
    // Hidden files are listed too, so a temporary with a leading dot would be noticed. The list
    // also shows that the attempt to read missing.db did not create it.
    const QStringList left = QDir(QString::fromStdString(out.path().string())).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList { QStringLiteral("labels.pdf") }) << "no temporary stays beside the target";
}

} // namespace qr_label_test
} // namespace

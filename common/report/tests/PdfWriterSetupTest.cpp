// The output of the template exports: a document written whole and read back by pdfinfo with
// its title, creator, paper and pages; a file that exists stays as it was when the folder
// cannot be written or the document is never finished.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include "report/PdfWriterSetup.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_writer_setup_test {

std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pdfinfo(const std::filesystem::path& path)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "pdfinfo", path.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// The value of one pdfinfo line ("Title:", "Pages:", ...).
std::string field(const std::string& info, const std::string& name)
{
    const size_t at = info.find(name + ":");
    if (at == std::string::npos)
        return {};
    size_t b = at + name.size() + 1;
    while (b < info.size() && info[b] == ' ')
        ++b;
    return info.substr(b, info.find('\n', b) - b);
}

TEST(TemplatePdfOutput, TheWholeDocumentReplacesTheFile)
{
    const TqnTest::TempDir dir;
    const std::filesystem::path file = dir.path() / "quote.pdf";
    std::ofstream(file) << "older";
    {
        Tqn::TemplatePdfOutput output(QString::fromStdString(file.string()));
        ASSERT_TRUE(output.open());
        QPainter painter;
        ASSERT_TRUE(output.begin(painter, QStringLiteral("Kitchen"), QPageSize(QPageSize::A4), QPageLayout::Landscape));
        EXPECT_EQ(output.writer().resolution(), Tqn::TemplatePdfOutput::kResolution);
        EXPECT_EQ(painter.font().family(), QStringLiteral("Arial"));
        painter.drawText(100, 100, QStringLiteral("first"));
        ASSERT_TRUE(output.writer().newPage());
        painter.drawText(100, 100, QStringLiteral("second"));
        // Until it is finished, the older file is there.
        EXPECT_EQ(contents(file), "older");
        ASSERT_TRUE(output.finish(painter));
    }
    const std::string info = pdfinfo(file);
    EXPECT_EQ(field(info, "Title"), "Kitchen");
    EXPECT_EQ(field(info, "Creator"), "Tracelon");
    EXPECT_EQ(field(info, "Pages"), "2");
    // A4 turned, without margins: 842 x 595 points.
    EXPECT_EQ(field(info, "Page size").substr(0, 3), "842") << field(info, "Page size");
    // No temporaries are left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "quote.pdf" });
}

TEST(TemplatePdfOutput, AnUnfinishedDocumentLeavesTheFileAsItWas)
{
    const TqnTest::TempDir dir;
    const std::filesystem::path file = dir.path() / "quote.pdf";
    std::ofstream(file) << "older";
    {
        Tqn::TemplatePdfOutput output(QString::fromStdString(file.string()));
        ASSERT_TRUE(output.open());
        QPainter painter;
        ASSERT_TRUE(output.begin(painter, QStringLiteral("Kitchen"), QPageSize(QPageSize::A4), QPageLayout::Portrait));
        painter.drawText(100, 100, QStringLiteral("dropped"));
        painter.end();
    }
    EXPECT_EQ(contents(file), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    // A folder that is not there cannot take the temporary: the failure comes before drawing.
    Tqn::TemplatePdfOutput missing(QString::fromStdString((dir.path() / "gone" / "quote.pdf").string()));
    EXPECT_FALSE(missing.open());
}

} // namespace pdf_writer_setup_test
} // namespace

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"

namespace {
namespace pdf_template_file_test {

using namespace Tqn;

QByteArray storedTemplate()
{
    PdfTemplate tmpl;
    tmpl.setPaperSize(PdfTemplate::A3);
    tmpl.setEuFormat(false);
    tmpl.pages().add(PdfPage(PdfPage::Overview));
    QByteArray bytes;
    EXPECT_TRUE(tmpl.toBytes(bytes));
    return bytes;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(PdfTemplateFile, LoadsAStoredTemplate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report é.pdfTmpl"));
    write(path, storedTemplate());
    std::string error;
    const std::unique_ptr<PdfTemplate> loaded = loadPdfTemplateFile(QFileInfo(path), &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(loaded->paperSize(), PdfTemplate::A3);
    EXPECT_FALSE(loaded->euFormat());
    EXPECT_EQ(loaded->pageCount(), 1);
}

struct BadRow {
    const char* name;
    // What the file holds; null: no file, "/": a folder of that name.
    const char* content;
    int truncateTo; // keep the first bytes of a stored template; -1 for content as given
};

class PdfTemplateFileBad : public ::testing::TestWithParam<BadRow> { };

// Missing, unreadable, foreign and damaged files all give nothing, never an exception.
TEST_P(PdfTemplateFileBad, GivesNothing)
{
    const BadRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.pdfTmpl"));
    if (row.truncateTo >= 0)
        write(path, storedTemplate().left(row.truncateTo));
    else if (row.content != nullptr && std::string(row.content) == "/")
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("t.pdfTmpl")));
    else if (row.content != nullptr)
        write(path, QByteArray(row.content));
    std::string error;
    std::unique_ptr<PdfTemplate> loaded;
    EXPECT_NO_THROW(loaded = loadPdfTemplateFile(QFileInfo(path), &error));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfTemplateFileBad,
    ::testing::Values(BadRow { "Missing", nullptr, -1 }, BadRow { "Folder", "/", -1 }, BadRow { "Empty", "", -1 },
        BadRow { "Text", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\"/>", -1 },
        BadRow { "HeaderOnly", nullptr, 12 }, BadRow { "Truncated", nullptr, 40 }),
    [](const auto& row) { return std::string(row.param.name); });

// A template followed by more bytes than any template has is refused before it is read, not
// read whole into memory.
TEST(PdfTemplateFile, OversizedFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pdfTmpl"));
    write(path, storedTemplate());
    {
        QFile file(path);
        // Sparse where the file system allows it: no disk is spent on the padding.
        ASSERT_TRUE(file.resize(PdfTemplate::kMaxFileBytes + 1));
    }
    std::string error;
    EXPECT_EQ(loadPdfTemplateFile(QFileInfo(path), &error), nullptr);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(PdfTemplateFile, EmptyFileInfoGivesNothing)
{
    EXPECT_EQ(loadPdfTemplateFile(QFileInfo()), nullptr);
}

} // namespace pdf_template_file_test
} // namespace

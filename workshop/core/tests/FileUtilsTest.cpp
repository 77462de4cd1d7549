#include "workshop/core/FileUtils.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace file_utils_test {

struct SuffixRow {
    const char* name;
    const char* path;
    const char* expected;
};

class EnsureSuffix : public testing::TestWithParam<SuffixRow> { };

TEST_P(EnsureSuffix, Dxf)
{
    EXPECT_EQ(Host::ensureSuffix(QString::fromUtf8(GetParam().path), QStringLiteral(".dxf")).toStdString(),
        GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, EnsureSuffix,
    testing::Values(SuffixRow { "CapitalsKept", "plan.DXF", "plan.DXF" },
        SuffixRow { "DotsAndBlanksDropped", "plan. .", "plan.dxf" },
        SuffixRow { "SuffixThenDotBlank", "plan.dxf. ", "plan.dxf" }, SuffixRow { "Appended", "plan", "plan.dxf" },
        SuffixRow { "OnlyDots", "..", ".dxf" }),
    [](const testing::TestParamInfo<SuffixRow>& row) { return std::string(row.param.name); });

TEST(RemoveFileInteractive, MissingFileIsDoneAtOnce)
{
    TqnTest::TempDir dir;
    int asked = 0;
    EXPECT_TRUE(Host::removeFileInteractive(
        QString::fromStdString(dir.file("none").string()), nullptr, [&](const QString&) { return ++asked, false; }));
    EXPECT_EQ(asked, 0);
}

TEST(RemoveFileInteractive, AsksAgainUntilRemovedOrCancelled)
{
    TqnTest::TempDir dir;
    // A non-empty folder in place of the file cannot be removed as a file.
    const std::filesystem::path locked = dir.file("locked");
    std::filesystem::create_directories(locked / "inside");
    const QString path = QString::fromStdString(locked.string());
    int asked = 0;
    QString message;
    EXPECT_FALSE(Host::removeFileInteractive(path, nullptr, [&](const QString& text) {
        message = text;
        return ++asked < 3;
    }));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot remove file '") + path + QStringLiteral("'.")));

    // The holder lets go during the second question.
    asked = 0;
    EXPECT_TRUE(Host::removeFileInteractive(QString::fromStdString(locked.string()), nullptr, [&](const QString&) {
        if (++asked == 2)
            std::filesystem::remove_all(locked);
        return true;
    }));
    EXPECT_EQ(asked, 2);
}

} // namespace file_utils_test
} // namespace

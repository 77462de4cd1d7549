#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/EditData.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
namespace measure_names_test {

using namespace TracelonModule;

struct NameRow {
    const char16_t* name;
    bool accepted;
};

class ReturnedName : public testing::TestWithParam<NameRow> { };

TEST_P(ReturnedName, IsCheckedBeforeItBecomesAPath)
{
    EXPECT_EQ(isAcceptableReturnedName(QString::fromUtf16(GetParam().name)), GetParam().accepted)
        << QString::fromUtf16(GetParam().name).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, ReturnedName,
    testing::Values(NameRow { u"kitchen", true }, NameRow { u"Küche 2", true }, NameRow { u"a.b", true },
        NameRow { u"", false }, NameRow { u".", false }, NameRow { u"..", false }, NameRow { u"../x", false },
        NameRow { u"a/b", false }, NameRow { u"a\\b", false }, NameRow { u"a\nb", false },
        NameRow { u"a\u007fb", false }, NameRow { u"a:b", false }, NameRow { u"x?", false }));

TEST(ReturnedName, OversizedNameIsRefused)
{
    EXPECT_TRUE(isAcceptableReturnedName(QString(kMaxReturnedNameLength, QLatin1Char('a'))));
    EXPECT_FALSE(isAcceptableReturnedName(QString(kMaxReturnedNameLength + 1, QLatin1Char('a'))));
}

TEST(EditPaths, ProjectNameAndReturnedPathFollowTheFolder)
{
    EditData edit;
    edit.folderPath = QStringLiteral("Root/Smith/");
    EXPECT_EQ(edit.projectName(), QStringLiteral("Smith"));
    EXPECT_EQ(edit.returnedPath(QStringLiteral("kitchen")), QStringLiteral("Root/Smith/kitchen.tqn8"));
    EXPECT_TRUE(edit.hasProjectFolder());
    edit.folderPath = QStringLiteral("Root/");
    EXPECT_EQ(edit.projectName(), QStringLiteral("Root"));
    EXPECT_FALSE(edit.hasProjectFolder());
    edit.folderPath.clear();
    EXPECT_TRUE(edit.projectName().isEmpty());
    EXPECT_FALSE(edit.hasProjectFolder());
}

TEST(ApplicationKinds, NamesMapToKindsAndBack)
{
    EXPECT_EQ(applicationKind(QStringLiteral("Manager")), kKindManager);
    EXPECT_EQ(applicationKind(QStringLiteral("Tracelon")), kKindTracelon);
    EXPECT_EQ(applicationKind(QStringLiteral("TracelonDoor")), kKindDoor);
    EXPECT_EQ(applicationKind(QStringLiteral("tracelon")), kKindNone);
    EXPECT_EQ(applicationKind(QStringLiteral("Tracelon.exe")), kKindNone);
    EXPECT_EQ(applicationName(kKindTracelon), QStringLiteral("Tracelon"));
    EXPECT_TRUE(applicationName(kKindNone).isEmpty());
}

TEST(ConfigurationTable, UnknownIndexUsesStandardFolderAndLogo)
{
    EXPECT_STREQ(configuration(1).key, "StoneCT");
    EXPECT_EQ(configurationDisplayName(2), QStringLiteral("Zevev OR"));
    EXPECT_STREQ(configuration(7).key, "Standard");
    EXPECT_STREQ(configuration(7).logo, configuration(0).logo);
    EXPECT_EQ(configurationDisplayName(-1), QStringLiteral("Unknown"));
}

TEST(RunningProcess, OnlyNumericFoldersOfThisUserWithTheExactNameCount)
{
    TqnTest::TempDir dir;
    const auto process = [&](const char* folder, const char* comm) {
        std::filesystem::create_directories(dir.path() / folder);
        std::ofstream(dir.path() / folder / "comm") << comm;
    };
    const QString root = QString::fromStdString(dir.path().string());
    process("self", "Tracelon\n");
    process("12", "TracelonConfig\n");
    process("13", "Tracelo\n");
    EXPECT_FALSE(isProcessOfUserRunning(QStringLiteral("Tracelon"), root));
    process("14", "Tracelon\n");
    EXPECT_TRUE(isProcessOfUserRunning(QStringLiteral("Tracelon"), root));
    EXPECT_TRUE(isProcessOfUserRunning(QStringLiteral("TracelonConfig"), root));
    EXPECT_FALSE(
        isProcessOfUserRunning(QStringLiteral("Tracelon"), QString::fromStdString((dir.path() / "none").string())));
}

} // namespace measure_names_test
} // namespace

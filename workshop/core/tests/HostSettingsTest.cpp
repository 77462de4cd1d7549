/*
 * Checks the defaults of the host settings, how unusual stored values are read, and how lists of
 * numbers travel through the store as text. Separate HostSettings objects work on the same stored
 * data, so a value written through one temporary is read through the next. The fixture therefore
 * empties the store around each of its tests.
 */
#include "workshop/core/settings/HostSettings.h"

#include "workshop/core/settings/Keys.h"
#include "workshop/core/settings/Translation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTranslator>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <string>

namespace {
namespace host_settings_test {

using namespace Workshop;

class HostSettingsTest : public testing::Test {
protected:
    void SetUp() override { HostSettings().clear(); }
    void TearDown() override { HostSettings().clear(); }
};

TEST_F(HostSettingsTest, DefaultsOfAnEmptyStore)
{
    EXPECT_EQ(hostLanguage().toStdString(), "English");
    // Defaults that depend on the machine's locale are compared with the locale functions, so the
    // test does not rely on one region.
    EXPECT_EQ(hostCurrencyIndex(), localeCurrencyIndex());
    EXPECT_EQ(hostUnitMm(), localeIsMetric());
    EXPECT_EQ(hostEuDateFormat(), localeIsMetric());
    EXPECT_EQ(hostDimensionColor().name().toStdString(), "#c00000");
    EXPECT_EQ(hostDimensionFontSize(), 12);
    EXPECT_EQ(hostDimensionLengthDecimals(), -1);
    EXPECT_EQ(hostDimensionAngleDecimals(), -1);
    EXPECT_TRUE(hostCheckForUpdatesOnStartup());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(hostDataFolder(), QDir(documents).absoluteFilePath(QStringLiteral("Dravik Corvane")));
}

TEST_F(HostSettingsTest, EmptyLanguageReadsAsEnglish)
{
    // An empty text is a stored value and not a missing key, so the default for missing keys alone
    // would not give English here.
    setHostLanguage(QString());
    EXPECT_EQ(hostLanguage().toStdString(), "English");
    setHostLanguage(QStringLiteral("German"));
    EXPECT_EQ(hostLanguage().toStdString(), "German");
}

TEST_F(HostSettingsTest, StoredCurrencyIsReturnedUnchecked)
{
    // The number comes back as stored, so a caller must check it before using it as an index. Text
    // that is not a number reads as 0.
    HostSettings().setValue(Keys::kCurrency, 40);
    EXPECT_EQ(hostCurrencyIndex(), 40);
    HostSettings().setValue(Keys::kCurrency, QStringLiteral("abc"));
    EXPECT_EQ(hostCurrencyIndex(), 0);
}

TEST_F(HostSettingsTest, LocaleCurrencyDecidesTheDefault)
{
    // A default-built QLocale takes the current default, which is put back at the end. The checks
    // in between are EXPECT, which do not leave the test early, so that last step is reached.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(localeCurrencyIndex(), 2); // EUR
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    EXPECT_EQ(localeCurrencyIndex(), 5);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(localeIsMetric());
    // Follows the locale only because the store holds no unit of its own.
    EXPECT_FALSE(hostUnitMm());
    QLocale::setDefault(previous);
}

TEST_F(HostSettingsTest, DimensionColourDropsAlpha)
{
    // The alpha of 0x78 is not stored: the text has the form #RRGGBB, and the colour read back is
    // opaque.
    setHostDimensionColor(QColor(0x12, 0x34, 0x56, 0x78));
    EXPECT_EQ(HostSettings().value(Keys::kDimensionColor).toString().toStdString(), "#123456");
    EXPECT_EQ(hostDimensionColor(), QColor(0x12, 0x34, 0x56));
}

TEST_F(HostSettingsTest, GroupedFormLivesUnderHost)
{
    // The temporary is gone at the end of the statement. The plain object then needs the full key,
    // which shows that it does not itself start inside the Host group.
    HostSettings(QStringLiteral("HelpDialog")).setValue("x", 3);
    HostSettings plain;
    EXPECT_EQ(plain.value("Host/HelpDialog/x").toInt(), 3);
}

TEST_F(HostSettingsTest, EnglishLoadsNoTranslationAndAMissingOneFallsBack)
{
    QTranslator translator;
    // English needs no translation, so an empty translator still counts as success. An unknown
    // language returns false and leaves it empty too.
    EXPECT_TRUE(loadTranslation(translator));
    EXPECT_TRUE(translator.isEmpty());
    setHostLanguage(QStringLiteral("Klingon"));
    EXPECT_FALSE(loadTranslation(translator));
    EXPECT_TRUE(translator.isEmpty());
    EXPECT_EQ(translationFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/language"));
}

TEST(IntLists, ToString)
{
    EXPECT_EQ(intListToString({ 250, 545 }).toStdString(), "250,545");
    EXPECT_EQ(intListToString({}).toStdString(), "");
    EXPECT_EQ(intListToString({ -3 }).toStdString(), "-3");
}

struct ListRow {
    const char* name;
    QVariant value;
    QList<int> expected;
};

void PrintTo(const ListRow& row, std::ostream* os)
{
    *os << row.name;
}

class IntListFromVariant : public testing::TestWithParam<ListRow> { };

TEST_P(IntListFromVariant, SplitsAtEveryComma)
{
    EXPECT_EQ(intListFromVariant(GetParam().value), GetParam().expected);
}

// Empty parts are kept and read as 0: "10,,20" gives 10, 0, 20, and an empty text is one empty
// part, so it gives { 0 } and not an empty list. A string list is accepted as well, since
// QSettings reads unquoted commas in an ini file as a list.
const ListRow kListRows[] = {
    { "two", QVariant(QStringLiteral("250,545")), { 250, 545 } },
    { "empty_text_gives_one_zero", QVariant(QString()), { 0 } },
    { "empty_part_gives_zero", QVariant(QStringLiteral("10,,20")), { 10, 0, 20 } },
    { "not_a_number_gives_zero", QVariant(QStringLiteral("a,5")), { 0, 5 } },
    { "list_as_the_ini_store_reads_it", QVariant(QStringList { QStringLiteral("250"), QStringLiteral("545") }),
        { 250, 545 } },
};

INSTANTIATE_TEST_SUITE_P(Table, IntListFromVariant, testing::ValuesIn(kListRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(HostSettingsTest, IntListSurvivesTheStore)
{
    HostSettings().setValue("splitter", intListToString({ 250, 545 }));
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(intListFromVariant(HostSettings().value("splitter")), (QList<int> { 250, 545 }));
}

} // namespace host_settings_test
} // namespace

/*
 * Checks what start-up does with its arguments, stored settings and first-run questions. The child
 * tests run the program in a fresh ChildHome, steer it with TQN_CHILD_ variables, and judge it by
 * exit code, output lines and the files left behind. The parser tests call the argument functions
 * directly. The display tests write preferences to HostSettings, call applyDisplaySettings and
 * read the resulting process-wide formatter state, so each has to apply its settings before it
 * looks at a result.
 */
#include "ChildProcess.h"

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "sketch/Dimension.h"
#include "workshop/core/display/DisplayConstants.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/Startup.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
namespace startup_test {

using ShellTest::Child;
using ShellTest::ChildHome;

// A file that cannot be opened reads as an empty string, so a log that was not written fails the
// text comparisons instead of stopping the test here.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct LogLevelRow {
    const char* name;
    QStringList arguments;
    int exitCode;
    // False means that the run opened no log, not that the file is absent: the test plants one
    // beforehand, and it must then keep its old text.
    bool logExists;
    const char* stderrText;
};

// GoogleTest finds this overload through the row's namespace and prints the row name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LogLevelRow& row, std::ostream* os)
{
    *os << row.name;
}

class LogLevelArguments : public testing::TestWithParam<LogLevelRow> { };

// Plants an old log, runs the child to its end and compares the file. A refused level, level 0 and
// an unreadable level must all leave it untouched, while a valid level above 0 must replace it.
TEST_P(LogLevelArguments, ExitAndLogAsTheArgumentsSay)
{
    const LogLevelRow& row = GetParam();
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    // Left by an earlier run: a new log replaces it.
    QDir().mkpath(home.dataFolder());
    const QString log = home.dataFolder() + QStringLiteral("/log.txt");
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old line\n");
    // Closing flushes the line to disk before the child can open the same file.
    old.close();

    Child child(home, row.arguments);
    EXPECT_EQ(child.finish(), row.exitCode) << child.err().toStdString();
    EXPECT_TRUE(child.err().contains(QString::fromLatin1(row.stderrText))) << child.err().toStdString();
    const QString text = readAll(log);
    if (row.logExists) {
        EXPECT_FALSE(text.contains(QStringLiteral("old line")));
        EXPECT_TRUE(text.contains(QStringLiteral("\tchild started\n"))) << text.toStdString();
    }
    else {
        EXPECT_EQ(text.toStdString(), "old line\n");
    }
}

// The valid first level in later_bad_level_refused does not rescue the start, so checking has to
// go on past the first match. Text that is no number is treated as if the argument were not given:
// exit code 0 and no log.
const LogLevelRow kLogLevelRows[] = {
    { "level_7_refused", { QStringLiteral("-loglevel=7") }, 1, false, "Invalid log level.\n" },
    { "level_minus_1_refused", { QStringLiteral("-loglevel=-1") }, 1, false, "Invalid log level.\n" },
    { "later_bad_level_refused", { QStringLiteral("-loglevel=3"), QStringLiteral("-loglevel=9") }, 1, false,
        "Invalid log level.\n" },
    { "not_a_number_ignored", { QStringLiteral("-loglevel=abc") }, 0, false, "" },
    { "level_0_opens_nothing", { QStringLiteral("-loglevel=0") }, 0, false, "" },
    { "level_3_twice", { QStringLiteral("-loglevel=3"), QStringLiteral("-loglevel=3") }, 0, true, "" },
};

// The row name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Child, LogLevelArguments, testing::ValuesIn(kLogLevelRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StartupChild, FreshUserGetsADataFolderForTheLog)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    // Makes sure that the folder is really absent, so that a log found later proves the program
    // created the path itself.
    ASSERT_FALSE(QDir(home.root() + QStringLiteral("/data")).exists());
    Child child(home, { QStringLiteral("-loglevel=5") });
    EXPECT_EQ(child.finish(), 0) << child.err().toStdString();
    const QString text = readAll(home.dataFolder() + QStringLiteral("/log.txt"));
    // The pattern is anchored at both ends: the log must consist of exactly one line, stamped to
    // the millisecond and with a tab before the message.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\tchild started\n$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}

TEST(StartupChild, DemoNameOf99BytesNamesTheApplication)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    const QString name(99, QLatin1Char('n'));
    // The value ends at the first blank, so " trailing" is dropped and the remaining 99 bytes just
    // fit the limit.
    Child child(home, { QStringLiteral("-demoName=") + name + QStringLiteral(" trailing") });
    ASSERT_TRUE(child.waitForLine(QStringLiteral("READY ")));
    EXPECT_EQ(child.lineAfter(QStringLiteral("READY ")), QStringLiteral("Dravik Corvane ") + name);
    EXPECT_EQ(child.finish(), 0);
    // Its own settings store.
    EXPECT_TRUE(
        QFile::exists(home.root() + QStringLiteral("/config/Dravik/Dravik Corvane ") + name + QStringLiteral(".conf")));
}

TEST(StartupChild, WindowIconComesFromTheIconFile)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    Child child(home, {});
    ASSERT_TRUE(child.waitForLine(QStringLiteral("READY ")));
    // Text that is not a number converts to 0, so it fails this check as well.
    EXPECT_GE(child.lineAfter(QStringLiteral("ICON ")).toInt(), 1);
    EXPECT_EQ(child.finish(), 0);
}

// One byte over the limit discards the whole name instead of cutting it to 99, and the program
// runs under its normal name with its normal settings.
TEST(StartupChild, DemoNameOf100BytesIsIgnored)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    Child child(home, { QStringLiteral("-demoName=") + QString(100, QLatin1Char('n')) });
    ASSERT_TRUE(child.waitForLine(QStringLiteral("READY ")));
    EXPECT_EQ(child.lineAfter(QStringLiteral("READY ")), QStringLiteral("Dravik Corvane"));
    EXPECT_EQ(child.finish(), 0);
}

TEST(StartupChild, EscapedExceptionEndsWithCodeOneAndItsText)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_THROW"), QStringLiteral("1"));
    Child child(home, {});
    EXPECT_EQ(child.finish(), 1);
    // The wording after "Exception: " is left open here; the thrown text is checked separately
    // through its own Detail line.
    EXPECT_TRUE(child.err().contains(QStringLiteral("ERROR Dravik Corvane: Dravik Corvane has experienced an "
                                                    "unexpected error:\n\nException: ")))
        << child.err().toStdString();
    EXPECT_TRUE(child.err().contains(QStringLiteral("\nDetail: boom\n"))) << child.err().toStdString();
}

TEST(StartupChild, CancelledWizardEndsWithZeroAndRunsAgain)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_WIZARD"), QStringLiteral("cancel"));
    Child first(home, {});
    // TQN_CHILD_QUIT is not set for this run, so it is the cancelled wizard that ends the program,
    // and it counts as a normal exit.
    EXPECT_EQ(first.finish(), 0);
    EXPECT_FALSE(first.out().contains(QStringLiteral("READY")));
    home.set(QStringLiteral("TQN_CHILD_WIZARD"), QStringLiteral("accept"));
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    // The same home is used again, so this start sees whatever the cancelled one stored. Reaching
    // READY shows that cancelling did not block later starts.
    Child second(home, {});
    EXPECT_EQ(second.finish(), 0);
    EXPECT_TRUE(second.out().contains(QStringLiteral("READY")));
    // Read after the child has exited, when its settings have been written out.
    QSettings settings(home.root() + QStringLiteral("/config/Dravik/Dravik Corvane.conf"), QSettings::IniFormat);
    EXPECT_TRUE(settings.value(Workshop::Keys::Shell::kInitBasicSettings).toBool());
    // No language dialog yet: the flag waits for it.
    EXPECT_FALSE(settings.value(Workshop::Keys::Shell::kInitLanguage, false).toBool());
}

TEST(StartupChild, LanguageIsAskedOnceAndStored)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_QUIT"), QStringLiteral("1"));
    home.set(QStringLiteral("TQN_CHILD_LANGUAGE"), QStringLiteral("German"));
    // The same home serves both starts, because the second has to find the language and the flag
    // that the first one stored.
    Child first(home, {});
    EXPECT_EQ(first.finish(), 0);
    const QString store = home.root() + QStringLiteral("/config/Dravik/Dravik Corvane.conf");
    {
        QSettings settings(store, QSettings::IniFormat);
        EXPECT_EQ(settings.value(Workshop::Keys::kLanguage).toString().toStdString(), "German");
        EXPECT_TRUE(settings.value(Workshop::Keys::Shell::kInitLanguage).toBool());
    }
    // Asked once: a second start keeps the stored choice.
    home.set(QStringLiteral("TQN_CHILD_LANGUAGE"), QString());
    Child second(home, {});
    EXPECT_EQ(second.finish(), 0);
    QSettings settings(store, QSettings::IniFormat);
    EXPECT_EQ(settings.value(Workshop::Keys::kLanguage).toString().toStdString(), "German");
}

TEST(StartupChild, WelcomeComesOverTheWindowOnceTheSplashIsGone)
{
    ChildHome home;
    home.set(QStringLiteral("TQN_CHILD_WELCOME"), QStringLiteral("1"));
    // No TQN_CHILD_QUIT here either: the run is expected to end by itself after the welcome.
    Child child(home, {});
    ASSERT_TRUE(child.waitForLine(QStringLiteral("WELCOME "))) << child.err().toStdString();
    EXPECT_EQ(child.lineAfter(QStringLiteral("WELCOME ")), QStringLiteral("window on screen, splash gone"));
    EXPECT_EQ(child.finish(), 0) << child.err().toStdString();
    // The window was made and shown before the welcome ran.
    EXPECT_LT(child.out().indexOf(QStringLiteral("READY ")), child.out().indexOf(QStringLiteral("WELCOME ")));
}

struct ParseRow {
    const char* name;
    const char* argument;
    // No value means that the argument is ignored. A number is passed on even when it is out of
    // range, and start-up then refuses it.
    std::optional<long long> level;
};

void PrintTo(const ParseRow& row, std::ostream* os)
{
    *os << row.name;
}

class ParseLogLevel : public testing::TestWithParam<ParseRow> { };

TEST_P(ParseLogLevel, ReadsAsScanfWould)
{
    EXPECT_EQ(Workshop::parseLogLevelArgument(GetParam().argument), GetParam().level);
}

// Reading skips leading blanks and stops at the first character that is no digit, so "4x" gives 4.
// The prefix is case-sensitive. A number too large to hold becomes 7, a level that start-up
// refuses, so it ends the program instead of being silently ignored.
const ParseRow kParseRows[] = {
    { "plain", "-loglevel=3", 3 },
    { "negative", "-loglevel=-1", -1 },
    { "trailing_text_ignored", "-loglevel=4x", 4 },
    { "leading_blank", "-loglevel= 2", 2 },
    { "not_a_number", "-loglevel=abc", std::nullopt },
    { "empty", "-loglevel=", std::nullopt },
    { "other_argument", "-logLevel=3", std::nullopt },
    { "huge_is_out_of_range", "-loglevel=99999999999999999999999", 7 },
};

INSTANTIATE_TEST_SUITE_P(
    Table, ParseLogLevel, testing::ValuesIn(kParseRows), [](const auto& row) { return std::string(row.param.name); });

TEST(ParseDemoName, UpToTheFirstBlankAndAtMost99Bytes)
{
    EXPECT_EQ(Workshop::parseDemoNameArgument("-demoName=Shop"), QStringLiteral("Shop"));
    EXPECT_EQ(Workshop::parseDemoNameArgument("-demoName=Shop floor"), QStringLiteral("Shop"));
    // The literal is split because a hex escape takes in every hex digit that follows: the c of
    // "che" would otherwise be read as part of \xbc.
    EXPECT_EQ(Workshop::parseDemoNameArgument("-demoName=K\xc3\xbc"
                                              "che"),
        QStringLiteral("K\u00fcche"));
    EXPECT_FALSE(Workshop::parseDemoNameArgument("-demoName="));
    EXPECT_FALSE(Workshop::parseDemoNameArgument("-demoname=Shop"));
    // The 99 and 100 cases fix both sides of the limit. An argument over it yields no name at all,
    // not a shortened one.
    EXPECT_TRUE(Workshop::parseDemoNameArgument("-demoName=" + std::string(99, 'x')));
    EXPECT_FALSE(Workshop::parseDemoNameArgument("-demoName=" + std::string(100, 'x')));
}

// Clears the stored preferences before and after each test, so that no value leaks into the next
// one. The formatter state already applied is not reset, which is why each test applies its
// settings again.
class DisplaySettings : public testing::Test {
protected:
    void SetUp() override { Workshop::HostSettings().clear(); }
    void TearDown() override { Workshop::HostSettings().clear(); }
};

TEST_F(DisplaySettings, CurrencyOutsideTheTableBecomesFive)
{
    // 38 is already outside, so the valid indexes end below it. Negative values take the same
    // fallback.
    for (int stored : { 40, -1, 38 }) {
        Workshop::HostSettings().setValue(Workshop::Keys::kCurrency, stored);
        Workshop::applyDisplaySettings();
        EXPECT_EQ(Tqn::currentCurrencyIndex(), 5) << stored;
    }
    Workshop::HostSettings().setValue(Workshop::Keys::kCurrency, 2);
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::currentCurrencyIndex(), 2);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "EUR");
}

// The value -2 asks for fractions. With inches it switches the dimension formatter to unit system
// 2 while the general formatter stays at 1. With millimetres the stored -2 remains, yet the
// dimension formatter goes to 0.
TEST_F(DisplaySettings, FractionalInchesOnlyForInches)
{
    Workshop::HostSettings settings;
    settings.setValue(Workshop::Keys::kDimensionLengthDecimals, -2);
    settings.setValue(Workshop::Keys::kUnitMm, false);
    // applyDisplaySettings is given no settings object and reads the store itself, so the values
    // are written out first.
    settings.sync();
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::currentUnitIndex(), 3);
    EXPECT_EQ(Tqn::dimensionFormatter().unitSystem, 2);
    EXPECT_EQ(Tqn::ValueFormatter::current().unitSystem, 1);

    settings.setValue(Workshop::Keys::kUnitMm, true);
    settings.sync();
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::currentUnitIndex(), 0);
    EXPECT_EQ(Tqn::dimensionFormatter().unitSystem, 0);
}

TEST_F(DisplaySettings, DimensionStyleFromThePreferences)
{
    Workshop::HostSettings settings;
    settings.setValue(Workshop::Keys::kDimensionLengthDecimals, 2);
    settings.setValue(Workshop::Keys::kDimensionAngleDecimals, 0);
    settings.setValue(Workshop::Keys::kDimensionFontSize, 17);
    settings.setValue(Workshop::Keys::kDimensionColor, QStringLiteral("#102030"));
    settings.setValue(Workshop::Keys::kEuDateFormat, true);
    settings.sync();
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::dimensionFormatter().lengthDecimals, 2);
    EXPECT_EQ(Tqn::dimensionFormatter().angleDecimals, 0);
    EXPECT_EQ(Tqn::ValueFormatter::current().dateFormat, 0);
    // The stored colour has no alpha; the applied one gets 0xFF in the top byte, so #102030
    // becomes the opaque 0xFF102030.
    EXPECT_EQ(Tqn::hostDimensionColor(), 0xFF102030u);
    const Tqn::FontSpec font = Tqn::dimensionFont();
    // Family and weight were not stored by this test, only the size was, so Calibri and bold are
    // what start-up supplies.
    EXPECT_EQ(font.family.toStdString(), "Calibri");
    EXPECT_EQ(font.pointSize, 17);
    EXPECT_EQ(font.weight, Tqn::kBoldFontWeight);
    EXPECT_FALSE(font.italic);
    const QFont qfont = Workshop::dimensionFont();
    // QFont reports the requested family here, so the check holds on a machine without that font.
    EXPECT_EQ(qfont.family().toStdString(), "Calibri");
    EXPECT_EQ(qfont.pointSize(), 17);
    EXPECT_TRUE(qfont.bold());
}

// What a fresh install shows and what each "Length display" choice gives, in the texts every
// dimension is written with: a 761.985 mm (29.9994 in) edge.
struct DimensionTextRow {
    const char* name;
    bool unitMm;
    std::optional<int> lengthDecimals; // none: never chosen
    const char* text;
};

void PrintTo(const DimensionTextRow& row, std::ostream* os)
{
    *os << row.name;
}

// Takes the clearing from DisplaySettings and adds only the parameter interface. Deriving from
// TestWithParam as well would bring in testing::Test a second time.
class DimensionTexts : public DisplaySettings, public testing::WithParamInterface<DimensionTextRow> { };

TEST_P(DimensionTexts, FollowTheLengthDisplayChoice)
{
    const DimensionTextRow& row = GetParam();
    Workshop::HostSettings settings;
    settings.setValue(Workshop::Keys::kUnitMm, row.unitMm);
    // The key is left out instead of being set to a default, so the fresh-install rows exercise
    // the fallback for a preference that was never stored.
    if (row.lengthDecimals)
        settings.setValue(Workshop::Keys::kDimensionLengthDecimals, *row.lengthDecimals);
    settings.sync();
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::dimensionLengthText(761.985), row.text);
    // Lays out a dimension between points 761.985 apart along the x axis. Its text must agree with
    // the direct call above, so both routes follow the same preference.
    const Tqn::LinearDimension edge = Tqn::layoutLinearDimension({ 380, -50 }, {}, { 0, 0 }, { 761.985, 0 }, { 1, 0 });
    EXPECT_EQ(edge.text(), row.text);
}

// 761.985 / 25.4 is 29.999409 inches: three decimals give 29.999, one gives 30.0, and the nearest
// fraction is a whole 30". Without a stored choice, millimetres get one decimal and inches three.
INSTANTIATE_TEST_SUITE_P(Table, DimensionTexts,
    testing::Values(DimensionTextRow { "freshMetricInstall", true, std::nullopt, "762.0" },
        DimensionTextRow { "freshInchInstall", false, std::nullopt, "29.999" },
        DimensionTextRow { "fractional", false, -2, "30\"" }, DimensionTextRow { "oneDecimal", false, 1, "30.0" },
        DimensionTextRow { "sixDecimals", false, 6, "29.999409" },
        DimensionTextRow { "noDecimalsInMillimetres", true, 0, "762" }),
    [](const auto& row) { return std::string(row.param.name); });

// Numbers are typed as the program's language writes them: English, which has no translation,
// with a point; German with a comma. The sign is the one of the translation start-up loaded,
// which is not read again from the folder.
TEST_F(DisplaySettings, TheLanguageGivesTheDecimalSignOfTypedNumbers)
{
    Workshop::applyDisplaySettings();
    EXPECT_EQ(Tqn::typedDecimalSign(), '.');
    const QTranslator english;
    EXPECT_EQ(Workshop::decimalSignOf(english), '.');
    QTranslator german;
    // The load has to succeed, because a translator with nothing loaded counts as English and
    // would give a point.
    ASSERT_TRUE(
        german.load(QStringLiteral("Deutsch"), QStringLiteral(TQN_LANGUAGE_DIR), QString(), QStringLiteral(".qm")));
    EXPECT_EQ(Workshop::decimalSignOf(german), ',');
    Workshop::applyDisplaySettings(german);
    EXPECT_EQ(Tqn::typedDecimalSign(), ',');
    // Applying English again shows that the sign can change back, and it also leaves the point in
    // place for tests that run later in this process.
    Workshop::applyDisplaySettings(english);
    EXPECT_EQ(Tqn::typedDecimalSign(), '.');
}

} // namespace startup_test
} // namespace

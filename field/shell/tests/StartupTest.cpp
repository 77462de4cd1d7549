// The start-up: its argument and unit rules, the registration run recorded at a host in this
// process, a run without a host, and whole runs of the program under the real device host on
// its simulated arm.

#include "shell/Startup.h"

#include "base/text/DisplayState.h"
#include "base/text/FieldAppKeys.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/tests/RecordingHost.h"
#include "devicehost/tests/HostTestSupport.h"
#include "ipc/PayloadCodec.h"
#include "library/Library.h"
#include "measurement/calibration/MsrCalib.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace startup_test {

using namespace std::chrono_literals;
using Tqn::Ipc::PayloadWriter;
using namespace ClientTest::Messages;

// Rows of this type drive two suites. StartupArguments reads all the fields, while RegistrationRun
// takes only the name and the arguments, so the last two fields have no effect in its rows.
struct ArgumentRow {
    const char* name;
    std::vector<const char*> args; // after the program name
    bool registration;
    const char* applicationName;
};

class StartupArguments : public testing::TestWithParam<ArgumentRow> { };

TEST_P(StartupArguments, ChooseTheRunAndTheApplicationName)
{
    // The program name takes index 0, as in main, so the row's arguments begin at index 1. Unlike
    // a real argv the vector has no null after its last element, so the functions called here must
    // stop at argc. The row AppNameLast depends on this: with "-appname" at index 2 and argc 3
    // there is no value to read.
    std::vector<const char*> argv { "Tracelon" };
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const int argc = int(argv.size());
    EXPECT_EQ(FieldShell::isRegistrationRun(argc, argv.data()), GetParam().registration);
    EXPECT_EQ(FieldShell::applicationNameFrom(argc, argv.data()).toStdString(), GetParam().applicationName);
}

// The registration flag counts at any position, even as the value of another option: "-appname
// -tqncfg" is a registration run and also names the application "-tqncfg". The flag is matched
// whole and by case. For the name the last usable value wins: in "-appname -appname C" the first
// option yields "-appname" and the second replaces it with "C". An empty or absent value leaves
// the default.
INSTANTIATE_TEST_SUITE_P(Rows, StartupArguments,
    testing::Values(ArgumentRow { "Nothing", {}, false, "Tracelon" },
        ArgumentRow { "ConfigurationAlone", { "-tqncfg" }, true, "Tracelon" },
        ArgumentRow { "ConfigurationAnywhere", { "-style", "fusion", "-tqncfg", "x" }, true, "Tracelon" },
        ArgumentRow { "ConfigurationInCapitals", { "-TQNCFG" }, false, "Tracelon" },
        ArgumentRow { "ConfigurationWithMore", { "-tqncfgx" }, false, "Tracelon" },
        ArgumentRow { "ConfigurationNamedAfterAppName", { "-appname", "-tqncfg" }, true, "-tqncfg" },
        ArgumentRow { "AppNameLast", { "x", "-appname" }, false, "Tracelon" },
        ArgumentRow { "AppNameEmpty", { "-appname", "" }, false, "Tracelon" },
        ArgumentRow { "AppNameGiven", { "-appname", "Bench" }, false, "Bench" },
        ArgumentRow { "AppNameTwiceTheLastWins", { "-appname", "A", "-appname", "B" }, false, "B" },
        ArgumentRow { "AppNameAfterAppName", { "-appname", "-appname", "C" }, false, "C" }),
    [](const testing::TestParamInfo<ArgumentRow>& row) { return std::string(row.param.name); });

// The answer is the raw 32-bit number as it comes in, and the unit is the index the program has to
// use for it.
struct UnitRow {
    const char* name;
    int32_t answer;
    int unit;
};

class StartupUnits : public testing::TestWithParam<UnitRow> { };

TEST_P(StartupUnits, OutsideTheTableGiveMillimetresAndInchAndFootAreImperial)
{
    const int unit = FieldShell::lengthUnitFromAnswer(GetParam().answer);
    EXPECT_EQ(unit, GetParam().unit);
    // Applying a unit changes state that the whole process shares: the current index and both
    // formatters. The three checks below read it back from each of these places.
    FieldShell::applyLengthUnit(unit);
    EXPECT_EQ(Tqn::currentUnitIndex(), GetParam().unit);
    // Indices from 3 up are the imperial ones, so the expectation follows from the row's unit. An
    // answer of 8 has already become 0 by then and must read as metric.
    EXPECT_EQ(Tqn::ValueFormatter::current().isImperial(), GetParam().unit >= 3);
    EXPECT_EQ(Tqn::dimensionFormatter().isImperial(), GetParam().unit >= 3);
    // Puts the shared state back to index 0, so that a test run later in this process does not
    // start with the unit of this row.
    FieldShell::applyLengthUnit(0);
}

// The rows stand at the edges of the table: 7 is the last index accepted and 8 the first that
// falls back to 0. The negative rows catch a check that tests the upper bound alone, since -1 and
// INT32_MIN are also below 8.
INSTANTIATE_TEST_SUITE_P(Rows, StartupUnits,
    testing::Values(UnitRow { "Millimetres", 0, 0 }, UnitRow { "Inch", 3, 3 }, UnitRow { "LastFoot", 7, 7 },
        UnitRow { "Metres", 2, 2 }, UnitRow { "Eight", 8, 0 }, UnitRow { "ByteMaximum", 255, 0 },
        UnitRow { "Negative", -1, 0 }, UnitRow { "Lowest", INT32_MIN, 0 }),
    [](const testing::TestParamInfo<UnitRow>& row) { return std::string(row.param.name); });

// The date flag and the expected format run opposite ways: a European date gives format 0, month
// first gives 1. A currency left empty is shown as "?", so the row keeps the given and the shown
// text apart.
struct FormatterRow {
    const char* name;
    int unit;
    bool euDate;
    const char* currency;
    int dateFormat;
    const char* shownCurrency;
};

class StartupFormatter : public testing::TestWithParam<FormatterRow> { };

TEST_P(StartupFormatter, TakesTheDateOrderAndTheCurrencyForBothFormatters)
{
    const FormatterRow& row = GetParam();
    FieldShell::applyLengthUnit(row.unit, row.euDate, QString::fromLatin1(row.currency));
    // One call has to set both formatters alike, so the same three checks run on each. The braces
    // hold copies taken after the call, which is enough for reading.
    for (const Tqn::ValueFormatter& f : { Tqn::ValueFormatter::current(), Tqn::dimensionFormatter() }) {
        EXPECT_EQ(f.dateFormat, row.dateFormat);
        EXPECT_EQ(f.currency, row.shownCurrency);
        EXPECT_EQ(f.isImperial(), row.unit >= 3);
    }
    // Given the unit alone, the call leaves the date order and the currency to its defaults, so
    // neither "CHF" nor the European order of a row stays behind in the shared formatters.
    FieldShell::applyLengthUnit(0);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartupFormatter,
    testing::Values(FormatterRow { "MonthFirstWithoutCurrency", 0, false, "", 1, "?" },
        FormatterRow { "EuropeanDate", 2, true, "", 0, "?" },
        FormatterRow { "CurrencyGivenImperial", 4, false, "CHF", 1, "CHF" }),
    [](const testing::TestParamInfo<FormatterRow>& row) { return std::string(row.param.name); });

std::string program()
{
    // The real program, used for the registration runs and the runs without a host. The tests
    // under the device host start this test executable in its place.
    return HostTest::binary("Tracelon");
}

// Turns a message into a line of text, the decimal id, a colon and the payload in hex, so that a
// failed comparison prints something readable. Id 104 with the single byte 03 becomes "104:03".
std::string wire(uint16_t id, const QByteArray& payload)
{
    return std::to_string(id) + ":" + payload.toHex().toStdString();
}

// Expected line for a message whose payload is two strings one after the other. They are encoded
// by the project's own payload writer, so the expectation follows its string format without
// spelling out the bytes here.
std::string strings(uint16_t id, const char* first, const char* second)
{
    return wire(
        id, PayloadWriter().writeString(QString::fromUtf8(first)).writeString(QString::fromUtf8(second)).take());
}

class RegistrationRun : public ClientTest::ChannelFixture, public testing::WithParamInterface<ArgumentRow> { };

TEST_P(RegistrationRun, SendsVersionLanguagesAndUnitsUnderTheProgramsOwnName)
{
    ClientTest::RecordingHost host(ClientTest::fastOptions());
    host.recordAll();
    // The answers are set before the child is started further down, so each of the four requests
    // finds its reply ready from the first one on.
    for (ProgramListMsg id : { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage,
             ProgramListMsg::RegisterVersion, ProgramListMsg::RegisterUnit })
        host.setAnswer(id, QByteArray::fromHex("01"));
    std::vector<std::string> args { program() };
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::unique_ptr<HostTest::Process> child;
    // The child is started from inside accept, and the pointer outside the lambda keeps the
    // process object alive after the call, so that its exit can be awaited.
    host.accept([&] { child = std::make_unique<HostTest::Process>(args); });
    // The exit is awaited before the recording is read: by then the child can send nothing more,
    // and the list compared below is final.
    ASSERT_EQ(child->waitExit(30s), 0);
    std::vector<std::string> sent;
    for (const ClientTest::Sent& s : host.sent()) {
        // Everything is recorded, so messages outside the registration group are dropped here. The
        // range test works because the four ids lie side by side, 101 for the finish up to 104 for
        // a unit; an id added between them would join the comparison.
        if (s.id >= Tqn::Ipc::wireId(ProgramListMsg::FinishRegistration)
            && s.id <= Tqn::Ipc::wireId(ProgramListMsg::RegisterUnit))
            sent.push_back(wire(s.id, s.payload));
    }
    // The built-in translations, sorted without regard to case, after English.
    const std::vector<std::string> expected {
        strings(103, "4.2.4-3", "(2021-04-14)"),
        strings(102, "English", "Tracelon"),
        strings(102, "Greek", "Tracelon"),
        strings(102, "Russian", "Tracelon"),
        wire(104, QByteArray::fromHex("00")),
        wire(104, QByteArray::fromHex("03")),
        wire(101, QByteArray::fromHex("00")),
    };
    // The whole list is compared, so order and number count as well as content: the version first,
    // then the languages, the two units, and the finish last. A language added to the built-in
    // translations makes this fail until the expected list has it too.
    EXPECT_EQ(sent, expected);
}

// All rows share one expected list. In the second row "Other" must therefore appear nowhere in
// what is sent: the name given on the command line does not reach the registration.
INSTANTIATE_TEST_SUITE_P(Rows, RegistrationRun,
    testing::Values(ArgumentRow { "Alone", { "-tqncfg" }, true, "Tracelon" },
        ArgumentRow { "WithAnotherAppName", { "-appname", "Other", "-tqncfg" }, true, "Tracelon" },
        ArgumentRow { "AmongOthers", { "first", "-tqncfg", "last" }, true, "Tracelon" }),
    [](const testing::TestParamInfo<ArgumentRow>& row) { return std::string(row.param.name); });

class NoHost : public HostTest::HostFixture { };

TEST_F(NoHost, EndsWithTwoWithinThreeSecondsAndTouchesNoSettings)
{
    // The two arguments cover both kinds of run. "-tqncfg" asks for registration, while "-appname"
    // without a value is an ordinary run under the default name.
    for (const char* arg : { "-tqncfg", "-appname" }) {
        HostTest::Process child({ program(), arg });
        const auto before = std::chrono::steady_clock::now();
        // The wait allows 10 seconds although 3 is the limit, so a run that is merely slow still
        // delivers its exit code and fails on the time alone.
        EXPECT_EQ(child.waitExit(10s), FieldShell::kNoHostExitCode) << arg;
        EXPECT_LT(std::chrono::steady_clock::now() - before, 3s) << arg;
    }
    // Looked at after both runs have ended, so neither the registration nor the ordinary run may
    // have left the folder.
    EXPECT_FALSE(std::filesystem::exists(file("config") / "Dravik")) << "no settings store made";
}

// A whole run of the test executable standing in for the program, as the device host's client.
class UnderTheHost : public HostTest::HostFixture {
protected:
    // The host is started with this executable as its client, and the mode after "--field-child"
    // selects what the client does. The output path goes into the environment first, because the
    // client inherits it through the host. The result is the exit code of the host process, in
    // which the tests expect the client's own 0 or 1. It is optional, and an empty one equals no
    // number, so it fails those comparisons.
    std::optional<int> run(const std::string& mode, const std::vector<std::string>& args = {})
    {
        ::setenv("FIELD_CHILD_OUT", file("out.txt").c_str(), 1);
        // The order matters: the mode directly follows "--field-child", and the arguments for the
        // program are appended after it.
        std::vector<std::string> command { HostTest::binary("devicehost"), "--armsim", "--client",
            QCoreApplication::applicationFilePath().toStdString(), "--field-child", mode };
        command.insert(command.end(), args.begin(), args.end());
        HostTest::Process host(command);
        return host.waitExit(120s);
    }
    // Matches the beginning of a line only, for notes whose rest varies or is of no interest, such
    // as "box " for any message box. Searching backwards from position 0 can succeed only at the
    // start of the line.
    bool noted(const std::string& start) const
    {
        for (const std::string& line : lines("out.txt")) {
            if (line.rfind(start, 0) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(UnderTheHost, ARunSetsItsIdentityStyleAndUnitAndEndsWithItsAcceptedClose)
{
    // The measuring head's calibration on the device names its serial number.
    TqnSD::MsrCalib calibration;
    // The calibration is written before the run, since the program has to find it at its start.
    // The serial number returns in the "about" line checked below.
    calibration.setSerialNr(u"TQ-4711");
    std::filesystem::create_directories(dataFile(""));
    ASSERT_TRUE(TqnSD::MsrCalib::save(calibration, QString::fromStdString(dataFile("Tracelon.tqn8Cal").string())));
    ASSERT_EQ(run("report", { "-appname", "Bench" }), 0) << dump("out.txt");
    // The "about" line names the program after its executable file, not after "-appname". The
    // expected name is therefore taken from this test executable, while the application name of
    // the same run is "Bench".
    const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toStdString();
    EXPECT_TRUE(hasLine("out.txt", "about Serial Nr: TQ-4711 | " + program + " Version: 4.2.4-3 (2021-04-14)"))
        << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "appname Bench")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "organisation Dravik"));
    EXPECT_TRUE(hasLine("out.txt", "version 4.2.4-3 (2021-04-14)"));
    EXPECT_TRUE(hasLine("out.txt", "unit 0"));
    EXPECT_TRUE(hasLine("out.txt", "minimise 0"));
    EXPECT_TRUE(hasLine("out.txt", "close 1"));
    // With this Qt setting off, closing the last window does not by itself end the event loop, so
    // the program has to end the run itself once its close is accepted.
    EXPECT_TRUE(hasLine("out.txt", "quitOnLastWindowClosed 0"));
    EXPECT_TRUE(hasLine("out.txt", "style Kit::TracelonStyle"));
    EXPECT_TRUE(hasLine("out.txt", "page 0"));
    EXPECT_TRUE(hasLine("out.txt", "closed 1"));
    EXPECT_FALSE(hasLine("out.txt", "alive after close"));
    // The name chosen gives the run a settings store of its own.
    EXPECT_TRUE(std::filesystem::exists(file("config") / "Dravik" / "Bench.conf")) << dump("out.txt");
    // A setting stored before the chosen name took effect would have gone to the store of the
    // default name, so that file must not exist either.
    EXPECT_FALSE(std::filesystem::exists(file("config") / "Dravik" / "Tracelon.conf"));
    EXPECT_FALSE(noted("box ")) << dump("out.txt");
}

// The device's own library, in the "libs" folder of the settings folder the host names, gives the
// run its currency from the start.
TEST_F(UnderTheHost, TheRunStartsWithTheCurrencyOfTheDevicesLibrary)
{
    const std::filesystem::path libs = file("settings") / "libs";
    std::filesystem::create_directories(libs);
    const std::string library = (libs / "Dravik Zurich.tqnctlib").string();
    {
        // Made and destroyed within its own block: the object is there to create the library file,
        // and it must have let go of the database before the sqlite3 command writes to the same
        // file.
        Tqn::Library made(QString::fromStdString(library), QString(), {});
    }
    const TqnTest::CheckerResult set = TqnTest::runChecker(
        { "sqlite3", library }, "INSERT OR REPLACE INTO metaData (key, value) VALUES ('currency', 'CHF');");
    // Checked before the run, because a failed insert would otherwise show up only as a wrong
    // currency in the program's notes.
    ASSERT_EQ(set.exitCode, 0) << set.output;
    std::filesystem::create_directories(file("config") / "Dravik");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the host starts. "[General]" is the group in which QSettings keeps keys
    // without a group of their own in an INI file.
    std::ofstream(file("config") / "Dravik" / "Dravik Corvane.conf")
        << "[General]\nSettingsDir=" << file("settings").string() << "\n";
    ASSERT_EQ(run("report"), 0) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "currency CHF")) << dump("out.txt");
}

// A fresh home and the program started on its own, without the workshop program that installs a
// configuration for it: its first start installs the Standard configuration built beside the
// programs, so the first transfer writes its report with the default template.
TEST_F(UnderTheHost, AFirstStartOnItsOwnTransfersTheReportWithTheStandardTemplate)
{
    const std::filesystem::path usb = file("usb");
    // The target folder and the two variables below must be in place before run, because the
    // client takes its environment from this process when it is started.
    std::filesystem::create_directories(usb);
    ::setenv("FIELD_CHILD_CONFIGURATIONS", HostTest::binary("Settings").c_str(), 1);
    ::setenv("FIELD_CHILD_TARGET", usb.c_str(), 1);
    ASSERT_EQ(run("first-transfer"), 0) << dump("out.txt");
    // The host names no settings folder: the program keeps them where the workshop program would.
    const std::filesystem::path settings = file("data") / "Dravik" / "Tracelon";
    EXPECT_TRUE(hasLine("out.txt", "settings folder " + settings.string())) << dump("out.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(settings / "pdfDef" / "Standard.pdfTmpl"));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings / "attrDef" / "StandardPrj.tqad"));
    EXPECT_TRUE(hasLine("out.txt", "default report Standard")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "stored 1")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "selected 1")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "result Transfer Complete")) << dump("out.txt");
    EXPECT_FALSE(noted("box ")) << dump("out.txt");
    // The report lies under the target in a folder for the program, then one for the project, and
    // is named after the measurement: project "Villa Rosa" and measurement "Kitchen" give "Villa
    // Rosa/Kitchen.pdf".
    const std::filesystem::path report = usb / "Tracelon" / "Villa Rosa" / "Kitchen.pdf";
    ASSERT_TRUE(std::filesystem::is_regular_file(report)) << dump("out.txt");
    // An existing file could still be an empty page, so the text is extracted to standard output
    // and searched for both names.
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", report.string(), "-" });
    ASSERT_EQ(text.exitCode, 0) << text.output;
    EXPECT_NE(text.output.find("Villa Rosa"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Kitchen"), std::string::npos) << text.output;
}

// The first start's install, at this process's settings: a device that has a configuration
// keeps it; one without gets Standard's files and its names; a failure changes nothing of the
// device's.
struct FirstConfigurationRow {
    const char* name;
    bool standardBeside; // the folder "Settings/Standard" beside the programs
    const char* installedKey; // a definition a configuration installed before names; "" none
    const char* onDevice; // the content of pdfDef/Standard.pdfTmpl on the device; "" none
    FieldShell::FirstConfiguration result;
    const char* pdfDefinition; // named afterwards; "" none
    const char* deviceTemplate; // pdfDef/Standard.pdfTmpl afterwards; "" none
};

class FirstStartInstall : public testing::TestWithParam<FirstConfigurationRow> {
protected:
    // Makes the folders on the way to the file. The stream closes before the function returns, so
    // the code under test sees the complete content.
    static void write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that is absent reads as an empty string, which fits the rows, where "" stands for no
    // file. An empty file would look the same.
    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    }
    // Must stay declared before the settings: their initialiser needs this path, and members are
    // destroyed in reverse order, so the settings can still write to the folder when they go.
    TqnTest::TempDir m_dir;
    // The program's settings of the test's own.
    QSettings settings { QString::fromStdString((m_dir.path() / "Tracelon.conf").string()), QSettings::IniFormat };
};

TEST_P(FirstStartInstall, InstallsStandardOnlyOnADeviceWithoutOne)
{
    const FirstConfigurationRow& row = GetParam();
    const std::filesystem::path beside = m_dir.path() / "Settings";
    const std::filesystem::path device = m_dir.path() / "device";
    if (row.standardBeside) {
        write(beside / "Standard" / "attrDef" / "StandardPrj.tqad", "project fields");
        write(beside / "Standard" / "attrDef" / "StandardMsr.tqad", "measurement fields");
        write(beside / "Standard" / "pdfDef" / "Standard.pdfTmpl", "report");
    }
    // The test looks at the first character, so "" skips the step. The value "Glass" differs from
    // "Standard", which lets the check below tell a kept definition from one newly installed.
    if (*row.installedKey)
        settings.setValue(QLatin1String(row.installedKey), QStringLiteral("Glass"));
    if (*row.onDevice)
        write(device / "pdfDef" / "Standard.pdfTmpl", row.onDevice);
    EXPECT_EQ(FieldShell::installFirstConfiguration(
                  QString::fromStdString(beside.string()), QString::fromStdString(device.string()), settings),
        row.result);
    // Under AnyDefinitionCounts only the project fields are named beforehand. The install then
    // reports Present, and the report definition has to stay empty, not be filled in with
    // "Standard".
    EXPECT_EQ(
        settings.value(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions)).toString().toStdString(), row.pdfDefinition);
    // Checked for every result, so a row that ends in Failed or Present also proves that the
    // template on the device is as it was, or still absent.
    EXPECT_EQ(read(device / "pdfDef" / "Standard.pdfTmpl"), row.deviceTemplate);
    // The other file and the two other names are expected only after an install. The report alone
    // would not show that the attribute definitions came along with it.
    if (row.result == FieldShell::FirstConfiguration::Installed) {
        EXPECT_EQ(read(device / "attrDef" / "StandardMsr.tqad"), "measurement fields");
        EXPECT_EQ(settings.value(QLatin1String(Tqn::FieldAppKeys::kPrjAttrDefinitions)).toString(),
            QStringLiteral("StandardPrj"));
        EXPECT_EQ(settings.value(QLatin1String(Tqn::FieldAppKeys::kMsrAttrDefinitions)).toString(),
            QStringLiteral("StandardMsr"));
    }
}

using FirstResult = FieldShell::FirstConfiguration;
// Two rows start with a template on the device and differ only in its content. "report" equals the
// shipped file, so the install goes through and names "Standard"; "my report" differs, so the
// result is Failed, the text stays and no definition is named.
INSTANTIATE_TEST_SUITE_P(Rows, FirstStartInstall,
    testing::Values(FirstConfigurationRow { "FreshDevice", true, "", "", FirstResult::Installed, "Standard", "report" },
        // What an earlier install of the same files left is taken as shipped.
        FirstConfigurationRow {
            "ShippedFilesLeftBefore", true, "", "report", FirstResult::Installed, "Standard", "report" },
        FirstConfigurationRow { "TheWorkshopInstalledOne", true, Tqn::FieldAppKeys::kPdfDefinitions, "",
            FirstResult::Present, "Glass", "" },
        FirstConfigurationRow {
            "AnyDefinitionCounts", true, Tqn::FieldAppKeys::kPrjAttrDefinitions, "", FirstResult::Present, "", "" },
        FirstConfigurationRow { "NothingBesideTheProgram", false, "", "", FirstResult::Failed, "", "" },
        // A template the user changed is never replaced; nothing is named until it can be.
        FirstConfigurationRow {
            "ChangedTemplateOnTheDevice", true, "", "my report", FirstResult::Failed, "", "my report" }),
    [](const testing::TestParamInfo<FirstConfigurationRow>& row) { return std::string(row.param.name); });

TEST_F(UnderTheHost, ADeclinedAgreementEndsTheRunWithZeroAtOnce)
{
    ASSERT_EQ(run("decline"), 0) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "agreement asked: 1")) << dump("out.txt");
    // An exit code of 0 would also fit a run that went on and closed in the usual way. The absence
    // of this note is what tells the early end from that.
    EXPECT_FALSE(noted("still running")) << dump("out.txt");
}

TEST_F(UnderTheHost, AnExceptionInAnEventHandlerEndsTheRunWithOneAfterShowingIt)
{
    ASSERT_EQ(run("throw-in-handler"), 1) << dump("out.txt");
    // A box is noted as its title, a bar and its text. Only the beginning is compared here; the
    // message of the exception is looked for separately below.
    EXPECT_TRUE(noted("box Tracelon Error | Tracelon has experienced an unexpected error.")) << dump("out.txt");
    bool named = false;
    // The message may stand anywhere in a line, and a box's text can run over several lines, so
    // each line is searched in full, not just at its start.
    for (const std::string& line : lines("out.txt"))
        named = named || line.find("handler fault") != std::string::npos;
    EXPECT_TRUE(named) << dump("out.txt");
}

TEST_F(UnderTheHost, AnExceptionInAWindowSlotStopsAtTheSlotAndEndsTheRunWithOne)
{
    ASSERT_EQ(run("throw-in-slot"), 1) << dump("out.txt");
    // The click returned normally: the exception never crossed the toolkit's frames.
    EXPECT_TRUE(hasLine("out.txt", "after click")) << dump("out.txt");
    // The box's title and wording are left open here; it is enough that the exception's own
    // message appears somewhere in the notes.
    bool named = false;
    for (const std::string& line : lines("out.txt"))
        named = named || line.find("slot fault") != std::string::npos;
    EXPECT_TRUE(named) << dump("out.txt");
}

// The device host ends under the running program (a crash, a kill) while a changed measurement
// is open: the program says once that the host stopped and what of the measurement was saved, and
// ends, where it showed the channel's "unexpected error" twice.
class HostStops : public UnderTheHost, public testing::WithParamInterface<const char*> { };

TEST_P(HostStops, IsSaidOnceWithWhatWasSavedAndTheRunEnds)
{
    (void)run(GetParam());
    // The result of run is dropped because the host itself is what stops in this test. The client
    // outlives it, so the return of run does not mean that the notes are complete; the "ended "
    // note is awaited before anything is read.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return noted("ended "); }, 60s)) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "stored 1")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "opened 1")) << dump("out.txt");
    // A box's text runs over several lines of the notes.
    int boxes = 0;
    std::string all;
    for (const std::string& line : lines("out.txt")) {
        // Only lines that begin with "box " are counted, so further lines of the same box do not
        // add to the number. All lines are also joined again with line breaks, because the text
        // expected below spans several of them.
        boxes += line.rfind("box ", 0) == 0 ? 1 : 0;
        all += line + '\n';
    }
    // Exactly one: none would mean that the user was not told, and two that the same stop was
    // reported twice.
    EXPECT_EQ(boxes, 1) << dump("out.txt");
    EXPECT_NE(all.find("box Device Host Stopped | The device host has stopped: the arm can no longer be read.\nThe "
                       "measurement \"Job/top\" was saved with everything measured.\nThe program ends now; start it "
                       "again once the device has restarted.\n"),
        std::string::npos)
        << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "ended 1")) << dump("out.txt");
}

// Left alone, and with a tap that asks the host at once (its time-out comes before the watch).
INSTANTIATE_TEST_SUITE_P(Rows, HostStops, testing::Values("host-stops", "host-stops-tap"),
    [](const testing::TestParamInfo<const char*>& row) {
        // The parameter is a plain character pointer, so the contents are compared with strcmp; ==
        // would compare addresses. The modes cannot serve as test names themselves, since
        // GoogleTest allows no hyphens there.
        return std::string(std::strcmp(row.param, "host-stops") == 0 ? "LeftAlone" : "WithATapAtOnce");
    });

} // namespace startup_test
} // namespace

// The manager's start-up: its argument and unit rules and default settings, the registration
// run read back from the device host's program list, the reset of the settings, a run without a
// host, and whole runs of the window under the real host on its simulated arm.

#include "manager/Startup.h"
#include "manager/AppTable.h"
#include "manager/DefaultSettings.h"

#include "devicehost/config/AppConfig.h"
#include "devicehost/tests/HostTestSupport.h"
#include "ipc/PayloadCodec.h"
#include "kit/StartupRules.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace startup_test {

using namespace std::chrono_literals;

// --- Command line and unit rules ----------------------------------------------------------------

struct ArgumentRow {
    const char* name;
    std::vector<const char*> args; // after the program name
    // Expected result of Kit::isRegistrationRun().
    bool registration;
    // Expected result of Manager::isResetRun().
    bool reset;
};

class Arguments : public testing::TestWithParam<ArgumentRow> { };

TEST_P(Arguments, ChooseTheRun)
{
    // Both functions take the whole command line, so the program name stands first and is counted
    // in argc.
    std::vector<const char*> argv { "TracelonConfig" };
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const int argc = int(argv.size());
    EXPECT_EQ(Kit::isRegistrationRun(argc, argv.data()), GetParam().registration);
    EXPECT_EQ(Manager::isResetRun(argc, argv.data()), GetParam().reset);
}

// The registration flag is found at any position but only in its exact case. The reset flag
// ignores case and may have a tail, yet must be the sole argument: "-Reset_Registry=now" counts,
// while a second argument or a missing last letter does not. With both flags given there are two
// arguments, so only the registration applies.
INSTANTIATE_TEST_SUITE_P(Rows, Arguments,
    testing::Values(ArgumentRow { "Nothing", {}, false, false },
        ArgumentRow { "RegistrationAmongOthers", { "-style", "fusion", "-tqncfg", "x" }, true, false },
        ArgumentRow { "RegistrationInCapitalsIsNone", { "-TQNCFG" }, false, false },
        ArgumentRow { "RegistrationWinsOverReset", { "-reset_registry", "-tqncfg" }, true, false },
        ArgumentRow { "ResetAlone", { "-reset_registry" }, false, true },
        ArgumentRow { "ResetInCapitals", { "-RESET_REGISTRY" }, false, true },
        ArgumentRow { "ResetWithATail", { "-Reset_Registry=now" }, false, true },
        ArgumentRow { "ResetCutShort", { "-reset_registr" }, false, false },
        ArgumentRow { "ResetWithASecondArgument", { "-reset_registry", "x" }, false, false }),
    [](const testing::TestParamInfo<ArgumentRow>& row) { return std::string(row.param.name); });

struct UnitRow {
    const char* name;
    int32_t answer;
    int unit;
};

class Units : public testing::TestWithParam<UnitRow> { };

TEST_P(Units, OutsideTheTableGiveMillimetres)
{
    EXPECT_EQ(Kit::lengthUnitFromAnswer(GetParam().answer), GetParam().unit);
}

// 0 to 7 are kept as they are. 8 lies just past the end and -1 just before the start, so both fall
// back to 0, millimetres.
INSTANTIATE_TEST_SUITE_P(Rows, Units,
    testing::Values(UnitRow { "Millimetres", 0, 0 }, UnitRow { "Inch", 3, 3 }, UnitRow { "LastFoot", 7, 7 },
        UnitRow { "Eight", 8, 0 }, UnitRow { "MinusOne", -1, 0 }, UnitRow { "Lowest", INT32_MIN, 0 }),
    [](const testing::TestParamInfo<UnitRow>& row) { return std::string(row.param.name); });

// The whole list is compared, so adding, removing or moving a default setting means changing the
// expected keys too.
TEST(DefaultSettings, FifteenKeysInTheirOrder)
{
    std::vector<std::string> keys;
    for (const Manager::DefaultSetting& s : Manager::defaultSettings())
        keys.push_back(s.key);
    const std::vector<std::string> expected { "MustLogin", "SfwSupplier", "MinRadNominal", "DrumCircumNominal",
        "SaveAsFactoryToo", "NewPenOffset", "NewPenHorOffset", "NewPenVerOffset", "NewPenDiameter", "NewPenLength",
        "NewPenSpherical", "MinRadNominalTestDist", "NewPenIptMaxError", "NewPenIptMinSpread", "NewPenIptMinSpread2" };
    EXPECT_EQ(keys, expected);
}

// --- Runs of the real program and of the test executable standing in for it ---------------------

class ManagerRuns : public HostTest::HostFixture {
protected:
    std::string manager() const { return HostTest::binary("TracelonConfig"); }
    // QSettings keeps its native file on Unix under organisation and application name, which gives
    // this path below the test's own config directory.
    std::filesystem::path settingsFile() const { return file("config") / "Dravik" / "TracelonConfig.conf"; }
    // The host on the simulated arm with these clients after it; its exit code is the last one's.
    std::optional<int> host(std::vector<std::string> args)
    {
        // The host's program and option go in front, so what the caller passes ends up as further
        // host arguments.
        args.insert(args.begin(), { HostTest::binary("devicehost"), "--armsim" });
        HostTest::Process process(args);
        // The result is optional, and an empty one is unequal to 0, so a run without an exit code
        // fails the callers' checks as well.
        return process.waitExit(120s);
    }
    // The test executable as the host's client in a child mode.
    std::optional<int> child(const std::string& mode, const std::vector<std::string>& args = {})
    {
        ::setenv("MANAGER_CHILD_OUT", file("out.txt").c_str(), 1);
        // The client is this same test executable, started again in a child mode. It learns its
        // output file from the variable set above, which it inherits through the host.
        std::vector<std::string> command { "--client", QCoreApplication::applicationFilePath().toStdString(),
            "--manager-child", mode };
        command.insert(command.end(), args.begin(), args.end());
        return host(command);
    }
    void presetSettings(const std::string& text) const
    {
        // The directories come first because a stream does not create missing parents. The
        // temporary stream below is closed at the end of its statement, so the text is on file
        // before a program starts.
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile()) << text;
    }
};

TEST_F(ManagerRuns, RegistrationAmongOtherArgumentsListsTheManagerWithItsLanguages)
{
    // The supervisor's configuration pass starts the program with "-tqncfg": here between others.
    const std::filesystem::path programs = file("programs");
    std::filesystem::create_directories(programs);
    const std::filesystem::path wrapper = programs / "TracelonConfig";
    // The wrapper puts "first" and "last" around the arguments it receives, so "-tqncfg" arrives
    // in the middle. With exec the manager replaces the shell and keeps its process id.
    std::ofstream(wrapper) << "#!/bin/sh\nexec '" << manager() << "' first \"$@\" last\n";
    // The script needs the execute permission to be started as a program.
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    ASSERT_EQ(host({ "--programs", programs.string(), "--scan", "--client", HostTest::binary("hostprobe"),
                  file("probe.txt").string(), "req:111" }),
        0)
        << dump("probe.txt");
    // The probe records the answer as hex text. this-> is needed because the local variable of the
    // same name already hides the method here.
    const QByteArray answer = QByteArray::fromHex(QByteArray::fromStdString(this->answer("probe.txt", 111)));
    Tqn::Ipc::PayloadReader reader(answer);
    bool ok = false;
    QByteArray bytes;
    // The reads follow the order of the payload: first the success flag, then the bytes of the
    // program list.
    ASSERT_TRUE(reader.readBool(ok) && reader.readByteArray(bytes)) << dump("probe.txt");
    ASSERT_TRUE(ok);
    const std::unique_ptr<TqnSD::AppConfigList> list = TqnSD::AppConfigList::loadFromBytes(bytes);
    ASSERT_TRUE(list);
    const int32_t entry = list->indexOf(u"Manager");
    // The index is checked before it is used, so a list without the manager ends the test here.
    ASSERT_GE(entry, 0);
    const TqnSD::AppConfig& config = (*list)[entry];
    EXPECT_EQ(QString::fromUtf16(config.version()), QStringLiteral("4.2.4-3 (2021-04-14)"));
    EXPECT_EQ(Manager::AppTableModel::languageNames(config), QStringList({ "English", "Greek", "Russian" }));
    EXPECT_EQ(config.unitCount(), 0) << "the manager offers no units of its own";
    // The manager must be listed and also be the entry the list names as its configuration
    // program.
    EXPECT_EQ(list->configApp(), entry);
}

TEST_F(ManagerRuns, ResetAloneWritesTheDefaultsAndKeepsOtherKeys)
{
    // Two keys from the default table hold other values and one key is foreign to it, so
    // overwriting and keeping are both tested.
    presetSettings("[General]\nMinRadNominal=5\nOwnKey=kept\nSfwSupplier=Other\n");
    ASSERT_EQ(host({ "--client", manager(), "-RESET_REGISTRY" }), 0);
    QSettings settings(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
    // Values are compared as strings because an INI file holds text, whatever type the default
    // has.
    for (const Manager::DefaultSetting& s : Manager::defaultSettings())
        EXPECT_EQ(settings.value(QString::fromLatin1(s.key)).toString(), s.value.toString()) << s.key;
    // The loop compares with the program's own table and would accept a wrong value in it. These
    // literals pin two of the defaults down.
    EXPECT_EQ(settings.value(QStringLiteral("MinRadNominal")).toInt(), 1000);
    EXPECT_EQ(settings.value(QStringLiteral("SfwSupplier")).toString(), QStringLiteral("Dravik"));
    EXPECT_EQ(settings.value(QStringLiteral("OwnKey")).toString(), QStringLiteral("kept"));
}

TEST_F(ManagerRuns, ResetWithASecondArgumentStartsTheProgram)
{
    // A reset would turn this 5 into 1000. Reading 5 at the end therefore proves that the second
    // argument prevented it.
    presetSettings("[General]\nMinRadNominal=5\n");
    ASSERT_EQ(child("report", { "-reset_registry", "second" }), 0) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "window 800x600")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "style Manager::ManagerStyle"));
    EXPECT_TRUE(hasLine("out.txt", "version 4.2.4-3 (2021-04-14)"));
    EXPECT_TRUE(hasLine("out.txt", "MinRadNominal 5")) << dump("out.txt");
}

struct ExitRow {
    const char* name;
    // "none" stays on the main page. Any other name goes into the child mode, for example
    // "exit-from:setupButton".
    const char* button; // opens the page first
    const char* page;
};

class ExitFromAnyPage : public ManagerRuns, public testing::WithParamInterface<ExitRow> { };

TEST_P(ExitFromAnyPage, EndsTheProgramWithZero)
{
    ASSERT_EQ(child(std::string("exit-from:") + GetParam().button), 0) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", std::string("page ") + GetParam().page)) << dump("out.txt");
}

INSTANTIATE_TEST_SUITE_P(Pages, ExitFromAnyPage,
    testing::Values(ExitRow { "Main", "none", "mainPage" }, ExitRow { "Setup", "setupButton", "setupPage" },
        ExitRow { "About", "aboutButton", "aboutPage" }, ExitRow { "BlueTooth", "blueToothButton", "blueToothPage" }),
    [](const testing::TestParamInfo<ExitRow>& row) { return std::string(row.param.name); });

// Started while no device host answers (another program holds it): the reason goes to standard
// error, a box tells the templater on the screen, and the run ends with two; the supervisor's
// registration pass gets no box.
TEST_F(ManagerRuns, WithoutAHostItSaysSoInABoxAndEndsWithTwo)
{
    const std::filesystem::path err = file("stderr.txt");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    // This run is started directly and not through host(), so no device host is there. The shell
    // is only needed to redirect standard error, and exec makes the exit code the program's own.
    HostTest::Process run({ "/bin/sh", "-c", "exec '" + self + "' --manager-child report 2>'" + err.string() + "'" },
        { "MANAGER_CHILD_OUT=" + file("out.txt").string() });
    EXPECT_EQ(run.waitExit(20s), Manager::kNoHostExitCode);
    EXPECT_TRUE(hasLine("stderr.txt", "Cannot connect to server")) << dump("stderr.txt");
    EXPECT_TRUE(hasLine("out.txt", "box No Device Host")) << dump("out.txt");
    // The run ends before any settings are written.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    // The second run gets its own output file, so the box line of the first cannot be mistaken for
    // its own. It overwrites stderr.txt, which is why that file is checked before this point.
    HostTest::Process registration(
        { "/bin/sh", "-c", "exec '" + self + "' --manager-child report -tqncfg 2>'" + err.string() + "'" },
        { "MANAGER_CHILD_OUT=" + file("registration.txt").string() });
    EXPECT_EQ(registration.waitExit(20s), Manager::kNoHostExitCode);
    // The exit code is the same, but no output file exists, so no box was reported.
    EXPECT_FALSE(std::filesystem::exists(file("registration.txt"))) << dump("registration.txt");
}

} // namespace startup_test
} // namespace

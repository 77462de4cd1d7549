// The supervisor without child programs: registration texts and refusals, a damaged program
// list, the remote-control log. The test process is the host.

#include "devicehost/tests/HostTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devicehost/MessageHandler.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"

namespace {
namespace supervisor_test {

using namespace std::chrono_literals;
using Tqn::Host::TracelonSupervisor;

class SupervisorFixture : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        HostTest::HostFixture::SetUp();
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
    }
    void TearDown() override
    {
        m_supervisor.reset();
        // The endpoint runs handlers that belong to m_handler, so it is shut down before that
        // object goes; the base's own clean-up comes last.
        Tqn::Ipc::MessageQueue::shutdown();
        m_handler.reset();
        HostTest::HostFixture::TearDown();
    }

    // The supervisor, its handlers and the host endpoint of this test.
    TracelonSupervisor& start()
    {
        // makeTable also creates m_supervisor and m_handler. A test that needs a program list on
        // disk writes it before this call, because the supervisor made here loads it.
        Tqn::Ipc::MessageQueue::startHost(makeTable());
        return *m_supervisor;
    }
    // The supervisor and the table of every handler of the host.
    Tqn::Ipc::HandlerTable makeTable()
    {
        Tqn::Host::SupervisorOptions o;
        o.programFolder = QString::fromStdString(file("programs").string());
        o.listFile = QString::fromStdString(file("TracelonSupervisor.conf").string());
        m_supervisor = std::make_unique<TracelonSupervisor>(o);
        Tqn::Host::HostPaths paths;
        paths.calibrationFile = QString::fromStdString(file("c.tqn8Cal").string());
        paths.factoryCalibrationFile = QString::fromStdString(file("f.tqn8Cal").string());
        paths.logFile = QString::fromStdString(file("Tracelon.log").string());
        m_handler = std::make_unique<Tqn::Host::MessageHandler>(m_link, nullptr, paths);
        Tqn::Ipc::HandlerTable table;
        m_handler->registerHandlers(*m_supervisor, table);
        return table;
    }
    Tqn::Enc::EncoderLink m_link { [](uint16_t, const QByteArray&) { return false; } };
    std::unique_ptr<Tqn::Host::MessageHandler> m_handler;
    std::unique_ptr<TracelonSupervisor> m_supervisor;
};

// Compares the message registry with the handler table in both directions, so an id missing on
// either side fails with its number or name. The table alone is enough for this; no endpoint is
// started.
TEST_F(SupervisorFixture, TheHostHandlesEveryRequestAndPostOfItsServicesAndNothingElse)
{
    // The hand-over's are the Measure module's, the channel's the endpoint's own.
    std::set<uint16_t> expected;
    for (const Tqn::Ipc::MessageEntry& entry : Tqn::Ipc::kMessageRegistry) {
        if (entry.kind != Tqn::Ipc::MessageKind::Event && entry.service != Tqn::Ipc::MessageService::Channel
            && entry.service != Tqn::Ipc::MessageService::HandOver)
            expected.insert(entry.id);
    }
    std::set<uint16_t> handled;
    for (const auto& [id, handler] : makeTable())
        handled.insert(id);
    for (uint16_t id : handled)
        EXPECT_TRUE(expected.count(id)) << id << " is handled but not registered as a request or post of the host";
    for (uint16_t id : expected)
        EXPECT_TRUE(handled.count(id)) << Tqn::Ipc::findMessage(id)->name << " has no handler";
}

TEST_F(SupervisorFixture, RegistrationOutsideAConfigurationRunIsRefused)
{
    // No configuration run is begun in this test, so even plain values such as unit 0 are refused
    // by all four calls.
    TracelonSupervisor& supervisor = start();
    EXPECT_FALSE(supervisor.registerVersion(QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(supervisor.registerLanguage(QStringLiteral("English"), QStringLiteral("x")));
    EXPECT_FALSE(supervisor.registerUnit(0));
    EXPECT_FALSE(supervisor.finishRegistration(0));
}

struct TextRow {
    const char* name;
    QString text;
    bool accepted;
};

class RegistrationText : public ::testing::TestWithParam<TextRow> { };

TEST_P(RegistrationText, IsBoundedAndFreeOfControlCharacters)
{
    // The rows all pass false as the second argument, so the refusal of the empty text is shown
    // for that setting only.
    EXPECT_EQ(Tqn::Host::isAcceptableRegistrationText(GetParam().text, false), GetParam().accepted);
}

// The limit itself is still accepted and one character more is refused. U+202E is refused although
// it is a format character and not a control code, and 0xD800 because half a surrogate pair is no
// valid character by itself.
INSTANTIATE_TEST_SUITE_P(Texts, RegistrationText,
    ::testing::Values(TextRow { "Plain", QStringLiteral("Deutsch"), true },
        TextRow { "Accented", QStringLiteral("Fran\u00e7ais"), true },
        TextRow { "AtTheLimit", QString(Tqn::Host::kMaxRegistrationText, QLatin1Char('a')), true },
        TextRow { "OverTheLimit", QString(Tqn::Host::kMaxRegistrationText + 1, QLatin1Char('a')), false },
        TextRow { "NewLine", QStringLiteral("Eng\nlish"), false },
        TextRow { "Nul", QString(QChar(0)) + QStringLiteral("x"), false },
        TextRow { "RightToLeftOverride", QStringLiteral("a\u202Eb"), false },
        TextRow { "LoneSurrogate", QString(QChar(0xD800)), false }, TextRow { "Empty", QString(), false }),
    [](const ::testing::TestParamInfo<TextRow>& row) { return std::string(row.param.name); });

TEST_F(SupervisorFixture, ADamagedListIsKeptAsBadAndTheHostStartsEmpty)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // start() reads it. The damaged file is kept under its name with .bad added, and the
    // supervisor goes on with an empty list and English as the language.
    std::ofstream(file("TracelonSupervisor.conf")) << "not a program list";
    TracelonSupervisor& supervisor = start();
    EXPECT_EQ(supervisor.listLoad(), Tqn::Host::ListLoad::Damaged);
    EXPECT_TRUE(std::filesystem::exists(file("TracelonSupervisor.conf.bad")));
    EXPECT_EQ(supervisor.list()->count(), 0);
    EXPECT_EQ(supervisor.currentLanguage(), QStringLiteral("English"));
}

TEST_F(SupervisorFixture, RemoteButtonsAreLoggedOnlyWhileTheLogIsOn)
{
    TracelonSupervisor& supervisor = start();
    supervisor.setSettingsDir(QString::fromStdString(m_dir.path().string()));
    EXPECT_EQ(supervisor.logFilePath().toStdString(), file("log.csv").string());
    supervisor.onRemoteControlButtonAction(1, false);
    EXPECT_FALSE(std::filesystem::exists(file("log.csv")));
    {
        // The inner block ends the QSettings object before the next press, and its destructor
        // writes the change out. The same supervisor handles the presses that follow, so the
        // setting takes effect without a restart.
        QSettings settings;
        settings.setValue(QStringLiteral("DeviceHost/RemoteControlLog"), true);
    }
    // The counter is shared by the process and supplies the first column: a short press of button
    // 1 becomes 41;1;0 and a long one of button 3 becomes 41;3;1. The header line appears once,
    // ahead of both.
    Tqn::HostConstants::encoderFrameCounter().store(41);
    supervisor.onRemoteControlButtonAction(1, false);
    supervisor.onRemoteControlButtonAction(3, true);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("DeviceHost/RemoteControlLog"), false);
    }
    supervisor.onRemoteControlButtonAction(2, false);
    EXPECT_EQ(lines("log.csv"), (std::vector<std::string> { "Counter;Button;Long", "41;1;0", "41;3;1" }));
}

TEST_F(SupervisorFixture, AnEntryWithoutUnitsStoresTheChosenOneAndChoicesOutsideTheEntryAreRefused)
{
    {
        // The device manager registers no units.
        TqnSD::AppConfigList list;
        auto manager = std::make_unique<TqnSD::AppConfig>(u"Manager", u"2.0");
        // A language without a name still takes a place, so index 0 is accepted below and index 1
        // refused; currentLanguage gives English for it.
        manager->addLanguage(nullptr);
        list.append(std::move(manager));
        list.setDefaultApp(0);
        const QByteArray bytes = list.toBytes();
        std::ofstream(file("TracelonSupervisor.conf"), std::ios::binary)
            .write(bytes.constData(), std::streamsize(bytes.size()));
    }
    TracelonSupervisor& supervisor = start();
    ASSERT_EQ(supervisor.listLoad(), Tqn::Host::ListLoad::Loaded);
    // With no units registered the entry still takes unit 2, while kUnitCount itself is refused.
    // Entries 1 and -1 lie outside a list of one, and none of the refused calls may change what is
    // stored.
    EXPECT_TRUE(supervisor.setAppUnit(0, 2));
    EXPECT_FALSE(supervisor.setAppUnit(0, Tqn::Host::kUnitCount));
    EXPECT_FALSE(supervisor.setAppUnit(1, 2));
    EXPECT_FALSE(supervisor.setAppLanguage(0, 1));
    EXPECT_FALSE(supervisor.setAppLanguage(-1, 0));
    EXPECT_TRUE(supervisor.setAppLanguage(0, 0));
    // No client runs: the default entry answers for the calling program.
    EXPECT_EQ(supervisor.currentEntry(), 0);
    EXPECT_EQ(supervisor.managerEntry(), 0);
    EXPECT_EQ(supervisor.currentUnit(), 2);
    EXPECT_EQ(supervisor.currentLanguage(), QStringLiteral("English"));
    // Stored at once.
    QFile in(QString::fromStdString(file("TracelonSupervisor.conf").string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The file is decoded into a fresh list instead of asking the supervisor, so a choice held
    // only in memory would fail here.
    const std::unique_ptr<TqnSD::AppConfigList> stored = TqnSD::AppConfigList::loadFromBytes(in.readAll());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[0].curUnit(), 2);
    EXPECT_EQ((*stored)[0].runLangIdx(), 0);
}

// Requests 105 and 106 store the list through the shared atomic save: after each, the list's
// folder holds the list alone (no temporary, and a killed save's temporary is cleared) and the
// list reads back with the choice.
struct ChoiceRow {
    const char* name;
    bool language; // 105, else 106
    int32_t value;
};

// SupervisorFixture is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class StoredChoice : public SupervisorFixture, public ::testing::WithParamInterface<ChoiceRow> { };

TEST_P(StoredChoice, LeavesOnlyTheListInItsFolderAndReadsBack)
{
    // The list gets a folder of its own, since the whole folder is compared below and other files
    // of the test would count as leftovers.
    const std::filesystem::path folder = file("store");
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "TracelonSupervisor.conf";
    {
        TqnSD::AppConfigList list;
        auto entry = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.1");
        entry->addLanguage(u"English");
        entry->addLanguage(u"Deutsch");
        // The unit choice is a unit number, not a position: value 2 is the second unit added here.
        // The language choice is a position, so value 1 means Deutsch.
        entry->addUnit(0);
        entry->addUnit(2);
        list.append(std::move(entry));
        const QByteArray bytes = list.toBytes();
        std::ofstream(path, std::ios::binary).write(bytes.constData(), std::streamsize(bytes.size()));
    }
    // Comes before the supervisor is made, so that the leftover of a killed save is already there
    // when the list is loaded and first stored.
    HostTest::plantKilledSave(path);
    Tqn::Host::SupervisorOptions o;
    o.programFolder = QString::fromStdString(file("programs").string());
    o.listFile = QString::fromStdString(path.string());
    TracelonSupervisor supervisor(o);
    ASSERT_EQ(supervisor.listLoad(), Tqn::Host::ListLoad::Loaded);

    const ChoiceRow& row = GetParam();
    // The second round chooses the value that is already set: the call must still report success,
    // and the folder must again hold the list alone.
    for (int round = 0; round < 2; ++round) {
        const bool stored = row.language ? supervisor.setAppLanguage(0, row.value)
                                         : supervisor.setAppUnit(0, static_cast<uint8_t>(row.value));
        ASSERT_TRUE(stored);
        EXPECT_EQ(HostTest::folderEntries(folder), std::vector<std::string> { "TracelonSupervisor.conf" });
        const std::vector<unsigned char> bytes = TqnTest::readFileBytes(path);
        const std::unique_ptr<TqnSD::AppConfigList> back = TqnSD::AppConfigList::loadFromBytes(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        ASSERT_TRUE(back);
        if (row.language)
            EXPECT_EQ((*back)[0].runLangIdx(), row.value);
        else
            EXPECT_EQ((*back)[0].curUnit(), row.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, StoredChoice,
    ::testing::Values(ChoiceRow { "Language105", true, 1 }, ChoiceRow { "Unit106", false, 2 }),
    [](const ::testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.name); });

} // namespace supervisor_test
} // namespace

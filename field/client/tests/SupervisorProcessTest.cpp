// The supervisor with real child programs in a program folder of the test, tracelonprobe among
// them: the configuration pass, launching and watching. The test process is the host.

#include "devicehost/tests/HostTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QSettings>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devicehost/MessageHandler.h"
#include "devicehost/config/AppConfig.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/MessageQueue.h"

namespace {
namespace supervisor_process_test {

using namespace std::chrono_literals;
using Tqn::Host::TracelonSupervisor;

std::string utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

class SupervisorFixture : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        HostTest::HostFixture::SetUp();
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
        std::filesystem::create_directories(programs());
    }
    void TearDown() override
    {
        m_supervisor.reset();
        Tqn::Ipc::MessageQueue::shutdown();
        m_handler.reset();
        HostTest::HostFixture::TearDown();
    }

    std::filesystem::path programs() const { return file("programs"); }
    // A program of the folder: a shell script.
    void script(const std::string& name, const std::string& body) const
    {
        const std::filesystem::path path = programs() / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string probe() const { return HostTest::binary("tracelonprobe"); }

    // The supervisor, its handlers and the host endpoint of this test.
    TracelonSupervisor& start(std::chrono::milliseconds configWait = 10s)
    {
        Tqn::Host::SupervisorOptions o;
        o.programFolder = QString::fromStdString(programs().string());
        o.listFile = QString::fromStdString(file("TracelonSupervisor.conf").string());
        o.configWait = configWait;
        m_supervisor = std::make_unique<TracelonSupervisor>(o);
        m_supervisor->setSound(&m_sound);
        Tqn::Host::HostPaths paths;
        paths.calibrationFile = QString::fromStdString(file("c.tqn8Cal").string());
        paths.factoryCalibrationFile = QString::fromStdString(file("f.tqn8Cal").string());
        paths.logFile = QString::fromStdString(file("Tracelon.log").string());
        m_handler = std::make_unique<Tqn::Host::MessageHandler>(m_link, nullptr, paths);
        m_handler->setSound(&m_sound);
        Tqn::Ipc::HandlerTable table;
        m_handler->registerHandlers(*m_supervisor, table);
        // Counts the program list requests on their way to the supervisor's handler.
        const uint16_t configList = Tqn::Ipc::wireId(Tqn::Ipc::ProgramListMsg::ConfigList);
        table[configList] = [this, list = table[configList]](const Tqn::Ipc::Message& m, std::size_t length) {
            ++m_listRequests;
            list(m, length);
        };
        Tqn::Ipc::MessageQueue::startHost(std::move(table));
        return *m_supervisor;
    }
    std::unique_ptr<TqnSD::AppConfigList> storedList() const
    {
        QFile in(QString::fromStdString(file("TracelonSupervisor.conf").string()));
        if (!in.open(QIODevice::ReadOnly))
            return nullptr;
        return TqnSD::AppConfigList::loadFromBytes(in.readAll());
    }
    static bool pump(const std::function<bool()>& condition, std::chrono::milliseconds wait = 30s)
    {
        return TqnTest::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            wait);
    }

    Tqn::Enc::EncoderLink m_link { [](uint16_t, const QByteArray&) { return false; } };
    Tqn::Host::RecordingBoardPort* m_board = new Tqn::Host::RecordingBoardPort;
    Tqn::Host::ExtensionBoardController m_controller { std::unique_ptr<Tqn::Host::BoardPort>(m_board) };
    Tqn::Host::SoundExtensionBoard m_sound { m_controller };
    std::unique_ptr<Tqn::Host::MessageHandler> m_handler;
    std::unique_ptr<TracelonSupervisor> m_supervisor;
    std::atomic<int> m_listRequests { 0 };
};

// The field program of the folder: the probe answering for it, or the real program.
struct FieldProgramRow {
    const char* name;
    bool realProgram;
    const char* version;
    std::vector<std::string> languages;
};

class ConfigurationPass : public SupervisorFixture, public testing::WithParamInterface<FieldProgramRow> { };

TEST_P(ConfigurationPass, KeepsWhatACleanRunRegisteredAndKillsAHangingOne)
{
    const FieldProgramRow& row = GetParam();
    if (row.realProgram)
        script("Tracelon", "exec '" + HostTest::binary("Tracelon") + "' \"$@\"");
    else
        script("Tracelon", "exec '" + probe() + "' \"$1:Deutsch\"");
    // Registers completely, then never ends: killed at the wait, its registration dropped.
    script("TracelonConfig", "exec '" + probe() + "' -tqncfg wait:60000");
    TracelonSupervisor& supervisor = start(4s);
    const auto before = std::chrono::steady_clock::now();
    supervisor.scanForClientPrograms();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_GE(took, 4s);
    EXPECT_LT(took, 9s);

    const std::unique_ptr<TqnSD::AppConfigList> list = storedList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 1);
    const TqnSD::AppConfig& entry = (*list)[0];
    EXPECT_EQ(utf8(entry.execName()), "Tracelon");
    EXPECT_EQ(utf8(entry.version()), row.version);
    ASSERT_EQ(entry.languageCount(), int(row.languages.size()));
    for (std::size_t i = 0; i < row.languages.size(); ++i)
        EXPECT_EQ(utf8(entry.language(int(i))), row.languages[i]) << i;
    ASSERT_EQ(entry.unitCount(), 2);
    EXPECT_EQ(entry.unit(0), 0);
    EXPECT_EQ(entry.unit(1), 3);
    EXPECT_EQ(list->indexOf(u"Manager"), -1);
    // Nothing of the killed run is left running.
    EXPECT_FALSE(supervisor.isClientRunning());
}

INSTANTIATE_TEST_SUITE_P(FieldPrograms, ConfigurationPass,
    testing::Values(FieldProgramRow { "Probe", false, "8.3 (2026-12-17)", { "English", "Deutsch" } },
        FieldProgramRow { "Tracelon", true, "4.2.4-3 (2021-04-14)", { "English", "Greek", "Russian" } }),
    [](const testing::TestParamInfo<FieldProgramRow>& row) { return std::string(row.param.name); });

TEST_F(SupervisorFixture, ACrashingProgramLeavesTheListAsItWasAndAMissingOneIsDropped)
{
    script("Tracelon", "exec '" + probe() + "' \"$1\"");
    script("TracelonConfig", "exec '" + probe() + "' \"$1\"");
    TracelonSupervisor& supervisor = start();
    supervisor.scanForClientPrograms();
    ASSERT_EQ(storedList()->count(), 2);
    ASSERT_TRUE(supervisor.setAppLanguage(0, 0));

    // The manager now crashes in its run: its entry stays as it was. The field program is gone.
    script("TracelonConfig", "kill -SEGV $$");
    std::filesystem::remove(programs() / "Tracelon");
    supervisor.scanForClientPrograms();
    const std::unique_ptr<TqnSD::AppConfigList> list = storedList();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(utf8((*list)[0].execName()), "Manager");
    EXPECT_EQ((*list)[0].unitCount(), 2);
    EXPECT_EQ(supervisor.startClient(1), 1);
    EXPECT_EQ(supervisor.startClient(0), 0);
    int closed = -2;
    QObject::connect(&supervisor, &TracelonSupervisor::clientClosed, QCoreApplication::instance(),
        [&](int index) { closed = index; });
    ASSERT_TRUE(pump([&] { return closed != -2; }));
    EXPECT_EQ(closed, 0);
}

TEST_F(SupervisorFixture, ALaunchedClientReadsItsEntryAndClosesWithItsIndex)
{
    const std::string out = file("out.txt").string();
    script("Tracelon",
        "if [ \"$1\" = -tqncfg ]; then exec '" + probe() + "' -tqncfg:Deutsch; fi\nexec '" + probe()
            + "' 108 1103 1110 > '" + out + "'");
    TracelonSupervisor& supervisor = start();
    supervisor.scanForClientPrograms();
    ASSERT_TRUE(supervisor.setAppLanguage(0, 1));
    ASSERT_TRUE(supervisor.setAppUnit(0, 3));
    EXPECT_FALSE(supervisor.setAppUnit(0, 5)); // not offered
    std::vector<int> closed;
    QObject::connect(&supervisor, &TracelonSupervisor::clientClosed, QCoreApplication::instance(),
        [&](int index) { closed.push_back(index); });
    ASSERT_EQ(supervisor.startClient(0), 0);
    EXPECT_EQ(supervisor.startClient(0), 1); // one client at a time
    ASSERT_TRUE(pump([&] { return !closed.empty(); }));
    EXPECT_EQ(closed, std::vector<int> { 0 });
    EXPECT_TRUE(hasLine("out.txt", "108 0")) << dump("out.txt"); // its own entry
    EXPECT_TRUE(hasLine("out.txt", "1103 Deutsch")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "1110 3")) << dump("out.txt");
    EXPECT_FALSE(supervisor.isClientRunning());
}

TEST_F(SupervisorFixture, TheClientChoosesItsLanguageAndUnitThroughTheProxies)
{
    const std::string out = file("out.txt").string();
    script("Tracelon",
        "if [ \"$1\" = -tqncfg ]; then exec '" + probe() + "' -tqncfg:Deutsch; fi\nexec '" + probe()
            + "' 111 111 lang:0:klingon lang:0:deutsch 111 unit:0:3 1103 1110 > '" + out + "'");
    TracelonSupervisor& supervisor = start();
    supervisor.scanForClientPrograms();
    m_listRequests = 0;
    bool closed = false;
    QObject::connect(
        &supervisor, &TracelonSupervisor::clientClosed, QCoreApplication::instance(), [&](int) { closed = true; });
    ASSERT_EQ(supervisor.startClient(0), 0);
    ASSERT_TRUE(pump([&] { return closed; }));
    // The cached list serves the second read; choosing the language drops it.
    EXPECT_EQ(m_listRequests.load(), 2);
    EXPECT_TRUE(hasLine("out.txt", "lang true")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "unit true")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "1103 Deutsch")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "1110 3")) << dump("out.txt");
    EXPECT_TRUE(hasLine("out.txt", "lang false")) << dump("out.txt"); // a language the entry lacks
    const std::unique_ptr<TqnSD::AppConfigList> list = storedList();
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0].runLangIdx(), 1);
    EXPECT_EQ((*list)[0].curUnit(), 3);
}

TEST_F(SupervisorFixture, AProcessTheSupervisorDidNotLaunchIsNotGreeted)
{
    start();
    HostTest::Process stray({ HostTest::binary("tracelonprobe"), "1301" });
    EXPECT_EQ(stray.waitExit(), 3);
}

TEST_F(SupervisorFixture, AContinuousSoundStopsWhenItsClientIsKilled)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("DeviceHost/SoundEnabled"), true);
    }
    script("Tracelon",
        "if [ \"$1\" = -tqncfg ]; then exec '" + probe() + "' -tqncfg; fi\nexec '" + probe()
            + "' post:1504 wait:60000");
    TracelonSupervisor& supervisor = start();
    supervisor.scanForClientPrograms();
    int closed = -2;
    QObject::connect(&supervisor, &TracelonSupervisor::clientClosed, QCoreApplication::instance(),
        [&](int index) { closed = index; });
    ASSERT_EQ(supervisor.startClient(0), 0);
    ASSERT_TRUE(m_board->waitForCommands(1, 30s));
    EXPECT_EQ(m_board->commands().back(), (std::vector<uint8_t> { 89, 0xA0, 0x55, 0xAF }));
    const pid_t pid = supervisor.clientProcessId();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(pump([&] { return closed != -2; }));
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(m_controller.flush(5s));
    EXPECT_EQ(m_board->commands().back(), std::vector<uint8_t> { 33 });
}

} // namespace supervisor_process_test
} // namespace

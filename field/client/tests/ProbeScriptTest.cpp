// tracelonprobe's scripted runs against the recording host: the registration run and the
// hand-over, the way a workshop host would see them.

#include "RecordingHost.h"

#include "ipc/PayloadCodec.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace probe_script_test {

using namespace ClientTest;
using Tqn::Ipc::PayloadWriter;

// tracelonprobe with its output in a file; waited for with a bounded time-out.
class Probe {
public:
    Probe(const std::vector<std::string>& commands, const std::string& out)
    {
        std::vector<std::string> args { std::string(TQN_BIN_DIR) + "/tracelonprobe" };
        args.insert(args.end(), commands.begin(), commands.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Probe()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    int waitExit()
    {
        // Without a child, waitpid would reap any other child of the test process.
        if (m_pid <= 0)
            return -1;
        int status = 0;
        if (!TqnTest::waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, 60s))
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProbeScript : public ChannelFixture {
protected:
    TqnTest::TempDir m_dir;
};

// The registration run as the host sees it: every step sent in order with its payload, even after
// a refusal, and the probe's verdict true only when the host accepted them all.
struct RegistrationCase {
    const char* name;
    std::optional<ProgramListMsg> refused;
    const char* verdict;
};

class ProbeRegistration : public ProbeScript, public ::testing::WithParamInterface<RegistrationCase> { };

TEST_P(ProbeRegistration, SendsEveryStepInOrder)
{
    RecordingHost host(fastOptions());
    host.recordAll();
    for (ProgramListMsg id : { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage,
             ProgramListMsg::RegisterVersion, ProgramListMsg::RegisterUnit })
        host.setAnswer(id, QByteArray(1, id == GetParam().refused ? '\0' : '\1'));
    const std::string out = m_dir.file("out").string();
    std::unique_ptr<Probe> probe;
    host.accept([&] { probe = std::make_unique<Probe>(std::vector<std::string> { "-tqncfg" }, out); });
    ASSERT_EQ(probe->waitExit(), 0) << readAll(out);
    const std::vector<Sent> sent = host.sent();
    const std::vector<std::pair<uint16_t, QByteArray>> expected {
        { 103, PayloadWriter().writeString(QStringLiteral("8.3")).writeString(QStringLiteral("(2026-12-17)")).take() },
        { 102,
            PayloadWriter()
                .writeString(QStringLiteral("English"))
                .writeString(QStringLiteral("tracelonprobe"))
                .take() },
        { 104, QByteArray(1, '\0') },
        { 104, QByteArray(1, '\3') },
        { 101, QByteArray(1, '\0') },
    };
    ASSERT_EQ(sent.size(), expected.size()) << readAll(out);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].id, expected[i].first) << i;
        EXPECT_EQ(sent[i].payload.toHex(), expected[i].second.toHex()) << i;
    }
    EXPECT_NE(readAll(out).find(GetParam().verdict), std::string::npos) << readAll(out);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProbeRegistration,
    ::testing::Values(RegistrationCase { "AllAccepted", std::nullopt, "tqncfg true" },
        RegistrationCase { "LanguageRefused", ProgramListMsg::RegisterLanguage, "tqncfg false" },
        RegistrationCase { "LastStepRefused", ProgramListMsg::FinishRegistration, "tqncfg false" }),
    [](const ::testing::TestParamInfo<RegistrationCase>& row) { return std::string(row.param.name); });

TEST_F(ProbeScript, HandOverSendsTheMeasurementBackAndWaitsForTheAnswer)
{
    RecordingHost host(fastOptions());
    host.recordAll();
    host.setAnswer(HandOverMsg::SetMeasurement, QByteArray(1, '\1'));
    const QByteArray contents(300, char(0x33));
    std::atomic<int> readies { 0 };
    std::atomic<int> saves { 0 };
    // 705: the settings, then the measurement, as a workshop host answers while an edit runs.
    host.endpoint().handlers()[Tqn::Ipc::wireId(HandOverMsg::Ready)]
        = [&host, &readies, contents](const Tqn::Ipc::Message&, std::size_t) {
              ++readies;
              host.endpoint().postEvent(Tqn::Ipc::wireId(HandOverMsg::LoadSettings),
                  PayloadWriter()
                      .writeI32(0)
                      .writeI32(2)
                      .writeBool(true)
                      .writeI32(0)
                      .writeI32(10)
                      .writeI32(1)
                      .writeI32(2)
                      .writeBool(true)
                      .writeByteArray({})
                      .writeByteArray({})
                      .writeString({})
                      .writeByteArray({})
                      .take());
              host.endpoint().postEvent(Tqn::Ipc::wireId(HandOverMsg::LoadMeasurement),
                  PayloadWriter()
                      .writeString(QStringLiteral("Kitchen"))
                      .writeString(QStringLiteral("top.tqm"))
                      .writeByteArray(contents)
                      .writeByteArray({})
                      .take());
          };
    host.endpoint().handlers()[Tqn::Ipc::wireId(HandOverMsg::SaveMeasurement)]
        = [&host, &saves](const Tqn::Ipc::Message& m, std::size_t length) {
              ++saves;
              QString name;
              uint8_t overwrite = 9;
              if (Tqn::Ipc::decodeMessage(m, length, name, overwrite) && name == QStringLiteral("top.tqm")
                  && overwrite == 0)
                  host.endpoint().postEvent(Tqn::Ipc::wireId(HandOverMsg::SaveResponse),
                      PayloadWriter().writeBool(false).writeString({}).take());
          };
    const std::string out = m_dir.file("out").string();
    std::unique_ptr<Probe> probe;
    host.accept([&] { probe = std::make_unique<Probe>(std::vector<std::string> { "handover" }, out); });
    ASSERT_EQ(probe->waitExit(), 0) << readAll(out);
    const Sent back = host.last(HandOverMsg::SetMeasurement);
    EXPECT_EQ(back.payload.mid(4), contents);
    EXPECT_EQ(host.count(HandOverMsg::SetMeasurement), 1u);
    EXPECT_EQ(readies.load(), 1);
    EXPECT_EQ(saves.load(), 1);
    const std::string text = readAll(out);
    EXPECT_NE(text.find("722 Kitchen top.tqm 300 0"), std::string::npos) << text;
    EXPECT_NE(text.find("721 false "), std::string::npos) << text;
    EXPECT_NE(text.find("handover done"), std::string::npos) << text;
}

} // namespace probe_script_test
} // namespace

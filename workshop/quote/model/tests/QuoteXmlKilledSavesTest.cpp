// The XML export survives a killed process: a saver program writes two versions of a quote in
// turn, and the test kills it with SIGKILL at moments spread over a save (fixed seed). After
// every kill the file equals one of the two versions exactly, the folder holds at most the one
// temporary of the killed save, and the next save clears it.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "saver/SaverQuotes.h"
#include "testsupport/TestSupport.h"
#include "workshop/quote/model/QuoteXml.h"

extern char** environ;

namespace {
namespace quote_xml_killed_saves_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int entriesIn(const std::filesystem::path& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

// The saver with its output read line by line.
class Saver {
public:
    explicit Saver(const std::filesystem::path& target)
    {
        int out[2] = { -1, -1 };
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = TQN_QUOTE_XML_SAVER;
        const std::string path = target.string();
        char* argv[] = { const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr };
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_output = out[0];
    }
    ~Saver()
    {
        kill();
        if (m_output >= 0)
            ::close(m_output);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    bool running() const { return m_pid > 0; }
    // Blocks until the saver reports a save (false when it ended instead).
    bool waitForSave()
    {
        char c = 0;
        while (::read(m_output, &c, 1) == 1)
            if (c == '\n')
                return true;
        return false;
    }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

TEST(QuoteXmlKilledSaves, FileIsAlwaysOneWholeVersion)
{
    TqnTest::TempDir dir;
    // The two versions as a save writes them.
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
        const std::filesystem::path file = dir.file("version" + std::to_string(v) + ".xml");
        ASSERT_EQ(QuoteModule::generateXml(QuoteSaver::version(v), QString::fromStdString(file.string())), QString());
        versions[v] = contentOf(file);
    }
    ASSERT_NE(versions[0], versions[1]);
    const std::filesystem::path folder = dir.file("target");
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "quote.xml";

    // How long a save takes here, from the saver's own reports.
    Clock::duration save {};
    {
        Saver saver(target);
        ASSERT_TRUE(saver.running());
        ASSERT_TRUE(saver.waitForSave());
        const auto start = Clock::now();
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(saver.waitForSave());
        save = (Clock::now() - start) / 4;
    }
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(save).count() * 2);
    constexpr int kKills = 40;
    int torn = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE(k);
        Saver saver(target);
        ASSERT_TRUE(saver.running());
        // After the first save the target exists; the kill lands somewhere in the next ones.
        ASSERT_TRUE(saver.waitForSave());
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        saver.kill();
        const std::string content = contentOf(target);
        if (content != versions[0] && content != versions[1])
            ++torn;
        // The target and at most the killed save's temporary.
        EXPECT_LE(entriesIn(folder), 2);
    }
    EXPECT_EQ(torn, 0);
    // The next save clears what a killed one left.
    Saver last(target);
    ASSERT_TRUE(last.waitForSave());
    ASSERT_TRUE(last.waitForSave());
    last.kill();
    EXPECT_LE(entriesIn(folder), 2);
}

} // namespace quote_xml_killed_saves_test
} // namespace

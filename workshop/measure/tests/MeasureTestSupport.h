#pragma once
// Fixtures of the Measure module's tests: channel names, data and settings folders of each
// test's own, a program folder whose "Tracelon" is the console client of the device programs
// (run through a small script that hands it the test's commands and keeps its output), and the
// module made over them.

#include "ipc/PrivateChannelNames.h"
#include "testsupport/TestSupport.h"
#include "workshop/measure/TracelonModule.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace MeasureTest {

inline QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Runs the event loop until the condition holds or the time-out passes.
inline bool processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct ShownMessage {
    QString title;
    QString text;
};

class MeasureFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_names.emplace("tqnm");
        ::setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_dir.path().c_str(), 1);
        std::filesystem::create_directories(m_dir.path() / "programs");
        std::filesystem::create_directories(m_dir.path() / "bin");
        // The kernel names a process after the file it runs: the link makes the client "Tracelon".
        std::filesystem::create_symlink(std::string(TQN_BIN_DIR) + "/tracelonprobe", m_dir.path() / "bin" / "Tracelon");
    }
    void TearDown() override
    {
        m_module.reset();
        m_names.reset();
    }

    // The program "Tracelon" of the program folder: the client under its own name with the
    // commands given (one word each), its output in "out.txt". byItsOwnName false runs the client
    // under its file name instead, so that no process is called "Tracelon".
    void installFieldProgram(const std::vector<std::string>& commands, bool byItsOwnName = true)
    {
        const std::string client
            = byItsOwnName ? (m_dir.path() / "bin" / "Tracelon").string() : std::string(TQN_BIN_DIR) + "/tracelonprobe";
        std::string words;
        for (const std::string& c : commands)
            words += " '" + c + "'";
        const std::filesystem::path script = m_dir.path() / "programs" / "Tracelon";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "if [ \"$1\" = \"-tqncfg\" ]; then exec '" << client << "' -tqncfg:Deutsch; fi\n"
                              << "exec '" << client << "'" << words << " > '" << file("out.txt").string() << "' 2>&1\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // The program "Tracelon" of the program folder: the field program's real main window, as its
    // test stand-in, doing what the scenario says with the measurement it is handed (its lines
    // start with "field " in "out.txt"). Its registration run is the real one.
    void installFieldWindow(const std::string& scenario)
    {
        std::filesystem::create_directories(m_dir.path() / "window");
        const std::filesystem::path client = m_dir.path() / "window" / "Tracelon";
        if (!std::filesystem::exists(client))
            std::filesystem::create_symlink(std::string(TQN_BIN_DIR) + "/fieldwindowchild", client);
        const std::filesystem::path script = m_dir.path() / "programs" / "Tracelon";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "if [ \"$1\" = \"-tqncfg\" ]; then exec '" << client.string() << "' -tqncfg; fi\n"
                              << "exec '" << client.string() << "' '" << scenario << "' > '" << file("out.txt").string()
                              << "' 2>&1\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    TracelonModule::Module::Options options()
    {
        TracelonModule::Module::Options o;
        o.daemon.supervisor.programFolder = qpath(m_dir.path() / "programs");
        o.daemon.supervisor.listFile = qpath(file("TracelonSupervisor.conf"));
        o.daemon.supervisor.profilesFile = qpath(file("TracelonProfiles.conf"));
        o.daemon.supervisor.secretKeyFile = qpath(file("secret.key"));
        o.daemon.scanDelayMs = -1;
        o.daemon.showError = [this](QWidget*, const QString& title, const QString& text) {
            shown.push_back({ title, text });
        };
        o.dialog.showError = o.daemon.showError;
        return o;
    }

    // The module, with the configuration pass over the program folder already run.
    TracelonModule::Module& makeModule(TracelonModule::Module::Options o)
    {
        m_module = std::make_unique<TracelonModule::Module>(std::move(o));
        m_module->daemonThread()->scanApps();
        return *m_module;
    }

    std::filesystem::path file(const std::string& name) const { return m_dir.file(name); }

    std::vector<std::string> lines(const std::string& name = "out.txt") const
    {
        std::ifstream in(file(name));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    std::string dump(const std::string& name = "out.txt") const
    {
        std::string all;
        for (const std::string& l : lines(name))
            all += l + "\n";
        return all;
    }
    int count(const std::string& line, const std::string& name = "out.txt") const
    {
        int n = 0;
        for (const std::string& l : lines(name))
            n += l == line ? 1 : 0;
        return n;
    }
    bool hasLineStarting(const std::string& head) const
    {
        for (const std::string& l : lines())
            if (l.rfind(head, 0) == 0)
                return true;
        return false;
    }
    std::string lineStarting(const std::string& head) const
    {
        for (const std::string& l : lines())
            if (l.rfind(head, 0) == 0)
                return l;
        return "(none)";
    }

    TqnTest::TempDir m_dir;
    std::optional<Tqn::Ipc::PrivateChannelNames> m_names;
    std::unique_ptr<TracelonModule::Module> m_module;
    std::vector<ShownMessage> shown;
};

} // namespace MeasureTest

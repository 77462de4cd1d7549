// Two processes of one test executable, side by side as CTest runs the shards of one: each gets
// settings, data, cache and config folders of its own inside its own temporary folder,
// none below the home folder's shared test folder, and each folder goes when its process ends.

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#if defined(TQN_FOLDER_PROBE)

namespace {
namespace process_folders_test {

// What one probe printed before "ready": name to path.
using Folders = std::map<std::string, std::string>;

// Reads the probe's lines until "ready" (or the time-out); the probe then waits for its input
// to close.
Folders readFolders(QProcess& probe)
{
    Folders folders;
    QByteArray pending;
    const bool ready = TqnTest::waitUntil(
        [&] {
            probe.waitForReadyRead(20);
            pending += probe.readAllStandardOutput();
            return pending.contains("ready\n");
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(ready) << pending.toStdString();
    for (const QByteArray& line : pending.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            folders[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
    }
    return folders;
}

TEST(ProcessFolders, TwoProcessesOfOneExecutableWriteToPlacesOfTheirOwn)
{
    QProcess first;
    QProcess second;
    for (QProcess* probe : { &first, &second }) {
        probe->start(QStringLiteral(TQN_FOLDER_PROBE), {});
        ASSERT_TRUE(probe->waitForStarted(10000));
    }
    const Folders one = readFolders(first);
    const Folders two = readFolders(second);
    for (const char* name : { "AppData", "GenericData", "Cache", "Config", "Settings", "Folder" }) {
        ASSERT_TRUE(one.count(name) && two.count(name)) << name;
        EXPECT_NE(one.at(name), two.at(name)) << name;
        for (const Folders* folders : { &one, &two }) {
            const std::string& path = folders->at(name);
            EXPECT_EQ(path.rfind(folders->at("Folder"), 0), 0u) << name << ": " << path;
            EXPECT_EQ(path.find("/.qttest/"), std::string::npos) << name << ": " << path;
        }
    }
    // Qt makes a writable data folder on first use; the process's folder is there while it runs.
    EXPECT_TRUE(std::filesystem::is_directory(one.at("Folder")));
    EXPECT_TRUE(std::filesystem::is_directory(two.at("Folder")));
    for (QProcess* probe : { &first, &second }) {
        probe->closeWriteChannel();
        ASSERT_TRUE(probe->waitForFinished(30000));
        EXPECT_EQ(probe->exitCode(), 0) << probe->readAllStandardError().toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(one.at("Folder"))) << "removed with its process";
    EXPECT_FALSE(std::filesystem::exists(two.at("Folder"))) << "removed with its process";
}

} // namespace process_folders_test
} // namespace

#endif

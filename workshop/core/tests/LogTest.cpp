/*
 * Writes log files in temporary folders and reads them back to fix the line format, the level
 * rules, truncation and whole lines from several threads. The log is shared state without a
 * handle: openLogFile sets the file and level that writeLogLine and logLevel then use, so tests
 * that read the file close the log first. The last two tests cover defaultDataPath, which creates
 * the folder it names.
 */
#include "workshop/core/files/Log.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
namespace log_test {

using namespace Workshop;

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Empty parts are skipped, so the newline after the last line adds no entry; an empty line in
    // the log would go unnoticed as well.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(Log, LineCarriesTheLocalTimeAndATab)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("log.txt"));
    ASSERT_TRUE(openLogFile(path, 3));
    EXPECT_EQ(logLevel(), 3);
    writeLogLine(std::string_view("first"));
    writeLogLine(QStringLiteral("zweite Zeile \u00e4"));
    closeLogFile();
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 2);
    // Checks the shape of the time stamp, down to three digits of milliseconds, but not its value.
    // The text after the tab is captured; the second line also shows that the file is written as
    // UTF-8.
    const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\t(.*)$"));
    const auto first = pattern.match(lines[0]);
    ASSERT_TRUE(first.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(first.captured(1).toStdString(), "first");
    EXPECT_EQ(pattern.match(lines[1]).captured(1), QStringLiteral("zweite Zeile \u00e4"));
}

TEST(Log, LevelZeroOpensNothingAndWritesNothing)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("log.txt"));
    // Level 0 is a success and not an error, yet no file is created, and writing afterwards is
    // allowed and does nothing.
    ASSERT_TRUE(openLogFile(path, 0));
    writeLogLine(std::string_view("lost"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(logLevel(), 0);
}

TEST(Log, ReopeningTruncates)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("log.txt"));
    ASSERT_TRUE(openLogFile(path, 3));
    writeLogLine(std::string_view("before"));
    // Opened again without a close in between: the second call starts the file anew, so "before"
    // is gone.
    ASSERT_TRUE(openLogFile(path, 3));
    writeLogLine(std::string_view("after"));
    closeLogFile();
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tafter")));
}

TEST(Log, UnopenableFileFailsAndResetsTheLevel)
{
    TqnTest::TempDir dir;
    // The missing parent folders are not created, and the requested level 4 is not kept after the
    // failure.
    EXPECT_FALSE(openLogFile(qpath(dir.file("missing/folder/log.txt")), 4));
    EXPECT_EQ(logLevel(), 0);
}

TEST(Log, ThreadsWriteWholeLines)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("log.txt"));
    ASSERT_TRUE(openLogFile(path, 5));
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value, because the loop changes t while the threads already
        // run.
        threads.emplace_back([t] {
            const std::string text = "thread " + std::to_string(t) + " " + std::string(100, char('a' + t));
            for (int i = 0; i < kLines; ++i)
                writeLogLine(text);
        });
    }
    // Joining comes before closing, so that no thread writes to a log that is already closed.
    for (auto& thread : threads)
        thread.join();
    closeLogFile();
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), kThreads * kLines);
    // The class of 23 characters covers the time stamp: 10 for the date, a blank and 12 for the
    // time.
    const QRegularExpression pattern(QStringLiteral("^[-0-9 :.]{23}\tthread (\\d) ([a-d]{100})$"));
    for (const QString& line : lines) {
        const auto match = pattern.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        // Ties the letter to the thread number: thread 2 writes 100 times "c". A line mixed from
        // two threads fails here or in the pattern, and the count of 4 * 200 = 800 lines shows
        // that none was lost.
        EXPECT_EQ(match.captured(2), QString(100, QChar(u'a' + match.captured(1).toInt())));
    }
}

TEST(DefaultDataPath, CreatesNamedFolders)
{
    const QString base = defaultDataPath();
    EXPECT_EQ(base, QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    // Both levels, Quotes and Templates, are made in one call.
    const QString quotes = defaultDataPath(QStringLiteral("Quotes/Templates"));
    EXPECT_EQ(quotes, base + QStringLiteral("/Quotes/Templates"));
    EXPECT_TRUE(QDir(quotes).exists());
}

TEST(DefaultDataPath, EmptyWhenTheFolderCannotBeMade)
{
    const QString base = defaultDataPath();
    // The base folder has to exist before the blocking file can be created in it.
    ASSERT_TRUE(QDir().mkpath(base));
    QFile blocker(base + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the folder "blocked" would have to be, so "inner" cannot be
    // created below it, and the failure is reported as an empty path.
    EXPECT_TRUE(defaultDataPath(QStringLiteral("blocked/inner")).isEmpty());
}

} // namespace log_test
} // namespace

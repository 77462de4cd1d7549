// Saves that fail or die half-way. A save into a full file system must fail and leave the
// old file as it was; temporaries of saves that died are cleared by the next save and those
// of live saves kept. (The kill loop on real processes is saver/KilledSavesTest.cpp, built
// apart and optimised.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "base/files/AtomicFile.h"
#include "base/files/FileHelpers.h"
#include "saver/CrashVersions.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"

namespace {
namespace crash_save_test {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// The entries of the folder other than the target, by name.
std::vector<std::string> otherEntries(const std::filesystem::path& folder, const std::string& target)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != target)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(FullDisk, SaveReportsFailureAndKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    TqnTest::SmallDisk disk(dir.file("small"), "64m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    std::vector<std::unique_ptr<CrashSave::Versions>> versions;
    std::vector<QByteArray> before;
    for (CrashSave::Kind kind : CrashSave::kKinds) {
        versions.push_back(std::make_unique<CrashSave::Versions>(kind));
        const QString path = q(dir.file("small") / CrashSave::fileName(kind).toStdString());
        QString error;
        ASSERT_TRUE(versions.back()->save(0, path, &error)) << CrashSave::kindName(kind) << ": " << error.toStdString();
        before.push_back(CrashSave::loadedDigest(kind, path, &error));
        ASSERT_FALSE(before.back().isEmpty()) << error.toStdString();
    }
    ASSERT_TRUE(disk.fill());
    for (size_t i = 0; i < std::size(CrashSave::kKinds); ++i) {
        const CrashSave::Kind kind = CrashSave::kKinds[i];
        const std::string name = CrashSave::fileName(kind).toStdString();
        const QString path = q(dir.file("small") / name);
        QString error;
        EXPECT_FALSE(versions[i]->save(1, path, &error)) << CrashSave::kindName(kind) << " saved into a full disk";
        EXPECT_EQ(CrashSave::loadedDigest(kind, path, &error), before[i])
            << CrashSave::kindName(kind) << ": the old file changed: " << error.toStdString();
    }
    // No failed save left its temporary behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("small")))
        EXPECT_FALSE(Tqn::isSaveTemporary(QString::fromStdString(entry.path().filename().string())))
            << entry.path().filename();
}

// Temporaries of saves that died are removed; one a live save still holds is not, and a
// save never takes another file for one.
TEST(SaveTemporaries, StaleOnesAreRemovedLiveOnesKept)
{
    TqnTest::TempDir dir;
    const QString target = q(dir.file("a.tqn8"));
    // A live save, holding its temporary open and locked.
    Tqn::AtomicFile live(target);
    ASSERT_TRUE(live.open()) << live.errorString().toStdString();
    const std::string liveName = std::filesystem::path(live.temporaryPath().toStdString()).filename().string();
    // Names of dead saves of this target, and look-alikes that are not temporaries of it.
    const char* dead[] = { ".a.tqn8.0123456789abcdef.saving", ".a.tqn8.fedcba9876543210.saving" };
    const char* kept[] = { ".b.tqn8.0123456789abcdef.saving", ".a.tqn8.0123456789ABCDEF.saving", ".a.tqn8.0123.saving",
        "a.tqn8.0123456789abcdef.saving", ".a.tqn8.0123456789abcdef.saving.bak" };
    for (const char* n : dead)
        TqnTest::writeFileBytes(dir.file(n), "torn", 4);
    for (const char* n : kept)
        TqnTest::writeFileBytes(dir.file(n), "mine", 4);

    EXPECT_EQ(Tqn::removeStaleSaveTemporaries(target), 2);
    for (const char* n : dead)
        EXPECT_FALSE(std::filesystem::exists(dir.file(n))) << n;
    for (const char* n : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
    EXPECT_TRUE(std::filesystem::exists(dir.file(liveName))) << "a live save's temporary was removed";

    ASSERT_TRUE(live.write("new", 3));
    ASSERT_TRUE(live.commit()) << live.errorString().toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.file(liveName)));
    const std::vector<unsigned char> bytes = TqnTest::readFileBytes(dir.file("a.tqn8"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

TEST(SaveTemporaries, ReplacementKeepsTheAccessRightsAndADiscardKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    const std::filesystem::path path = dir.file("r.cal");
    TqnTest::writeFileBytes(path, "old", 3);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        Tqn::AtomicFile file(q(path));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half", 4));
        // Dropped without a commit, as when an export fails half-way.
    }
    std::vector<unsigned char> bytes = TqnTest::readFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    Tqn::AtomicFile file(q(path), Tqn::SaveDurability::Plain);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("brand new", 9));
    ASSERT_TRUE(file.commit());
    bytes = TqnTest::readFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "brand new");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(otherEntries(dir.path(), "r.cal").size(), 0u);
}

// A save stopped in its flush (a kill, the power) left every byte under a name that says so; a
// start puts it in place, where a save of the same name would have taken it for a dead save's.
TEST(StoppedSaves, AStopInTheFlushLeavesAWholeFileThatIsPutInPlace)
{
    TqnTest::TempDir dir;
    const QString target = q(dir.file("a.tqn8"));
    const QByteArray bytes("a measurement, every byte of it");
    QString stoppedAt;
    Tqn::setSaveFlushHook([&](const QString& temporary) {
        stoppedAt = temporary;
        return Tqn::FlushStep::Stop;
    });
    QString error;
    const bool saved = Tqn::writeWholeFile(target, bytes, &error);
    Tqn::setSaveFlushHook({});
    ASSERT_FALSE(saved);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.tqn8")));
    const std::vector<std::string> left = otherEntries(dir.path(), "a.tqn8");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(QString::fromStdString(left[0]), QFileInfo(stoppedAt).fileName());
    EXPECT_TRUE(left[0].ends_with("." + std::to_string(bytes.size()) + ".saved")) << left[0];
    EXPECT_TRUE(Tqn::isSaveTemporaryOf(QString::fromStdString(left[0]), QStringLiteral("a.tqn8")));
    EXPECT_TRUE(Tqn::isSaveTemporary(QString::fromStdString(left[0])));

    // A second save of that name does not take it for the remains of a dead one.
    EXPECT_EQ(Tqn::removeStaleSaveTemporaries(target), 0);
    const std::vector<Tqn::StoppedSave> stopped = Tqn::stoppedSavesIn(q(dir.path()));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].target, target);
    EXPECT_TRUE(stopped[0].whole);
    EXPECT_EQ(stopped[0].size, bytes.size());
    const Tqn::Result<void> restored = Tqn::restoreStoppedSave(stopped[0]);
    ASSERT_TRUE(restored.ok()) << restored.message().toStdString();
    const std::vector<unsigned char> back = TqnTest::readFileBytes(dir.file("a.tqn8"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back.data()), qsizetype(back.size())), bytes);
    EXPECT_TRUE(otherEntries(dir.path(), "a.tqn8").empty());
    EXPECT_TRUE(Tqn::stoppedSavesIn(q(dir.path())).empty());
    EXPECT_FALSE(Tqn::restoreStoppedSave(stopped[0]).ok());
}

// One that broke off in its write is named and kept aside; a live save's temporary, one whose
// file stands and one whose name claims more bytes than it holds are told apart.
TEST(StoppedSaves, OneThatBrokeOffIsKeptAsideAndLiveOrReplacedOnesAreLeft)
{
    TqnTest::TempDir dir;
    TqnTest::writeFileBytes(dir.file(".a.tqn8.0123456789abcdef.saving"), "torn", 4);
    TqnTest::writeFileBytes(dir.file(".a.tqn8.1111111111111111.saving"), "torn again", 10);
    TqnTest::writeFileBytes(dir.file(".d.tqpa.2222222222222222.99.saved"), "cut", 3);
    TqnTest::writeFileBytes(dir.file("b.tqn8"), "old", 3);
    TqnTest::writeFileBytes(dir.file(".b.tqn8.fedcba9876543210.5.saved"), "newer", 5);
    Tqn::AtomicFile live(q(dir.file("c.tqn8")));
    ASSERT_TRUE(live.open()) << live.errorString().toStdString();
    ASSERT_TRUE(live.write("live", 4));

    const std::vector<Tqn::StoppedSave> stopped = Tqn::stoppedSavesIn(q(dir.path()));
    ASSERT_EQ(stopped.size(), 3u);
    EXPECT_EQ(stopped[0].target, q(dir.file("a.tqn8")));
    EXPECT_EQ(stopped[1].target, q(dir.file("a.tqn8")));
    EXPECT_EQ(stopped[2].target, q(dir.file("d.tqpa")));
    for (const Tqn::StoppedSave& save : stopped)
        EXPECT_FALSE(save.whole) << save.temporary.toStdString();

    QStringList aside;
    for (const Tqn::StoppedSave& save : stopped) {
        const Tqn::Result<QString> kept = Tqn::keepStoppedSaveAside(save, q(dir.file("aside")));
        ASSERT_TRUE(kept.ok()) << kept.message().toStdString();
        aside << QFileInfo(*kept).fileName();
    }
    aside.sort();
    EXPECT_EQ(aside.join(u'|').toStdString(), "a.tqn8 (2).incomplete|a.tqn8.incomplete|d.tqpa.incomplete");
    EXPECT_TRUE(std::filesystem::exists(dir.file(".b.tqn8.fedcba9876543210.5.saved")));
    EXPECT_TRUE(std::filesystem::exists(live.temporaryPath().toStdString()));
    EXPECT_TRUE(Tqn::stoppedSavesIn(q(dir.path())).empty());
    ASSERT_TRUE(live.commit()) << live.errorString().toStdString();
}

} // namespace crash_save_test
} // namespace

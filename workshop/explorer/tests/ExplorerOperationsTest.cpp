/*
 * Runs the explorer's file operations against a real temporary folder and compares both the
 * reported result and what is left on disk. A shared fixture builds one root with two projects, a
 * folder beside it that must stay untouched, and an operation context whose question and trash are
 * scripted by flags. The tests cover saving a returned measurement, imports, renaming, deleting
 * and creating, many of them as tables of rows. Refusals are checked by what did not change as
 * much as by the error. The last table needs no files and maps file names to the module that opens
 * them.
 */
#include "workshop/explorer/ExplorerOperations.h"

#include "ExplorerTestSupport.h"
#include "base/files/FileHelpers.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrProject.h"
#include "testsupport/PermissionsBind.h"
#include "workshop/explorer/ExplorerRoots.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <filesystem>
#include <ostream>

#include <unistd.h>

using namespace ExplorerModule;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace explorer_operations_test {

// Builds a valid measurement in memory that differs between callers only by its name. If storing
// fails, the test is marked as failed but goes on with an empty array.
QByteArray measurementBytes(const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(name);
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(model);
    EXPECT_TRUE(bytesStored) << bytesStored.message().toStdString();
    QByteArray bytes = std::move(bytesStored).valueOr({});
    return bytes;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparisons are
// only telling when the expected content is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, hidden ones included, relative to it.
QStringList treeOf(const QString& folder)
{
    QStringList names;
    // Folders are listed as well as files. Links appear by name but are not entered, since the
    // iterator is not told to follow them; a link to the outside folder therefore adds a single
    // line.
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and callers compare whole lists, so the names are sorted
    // here.
    names.sort();
    return names;
}

enum class Command { Rename, Delete };

// Gives each test a fresh root called Jobs with the projects Smith and Jones, plus a neighbouring
// folder outside the root. Tests steer the scripted prompt and trash through the two flags and
// read back what was asked and trashed.
class OperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = qpath(dir.path() / "Jobs");
        outside = qpath(dir.path() / "outside");
        QDir().mkpath(outside);
        writeText(root + QStringLiteral("/Smith/kitchen.tqn8"), measurementBytes(u"kitchen"));
        writeText(root + QStringLiteral("/Smith/plan.dxf"), "0\nEOF\n");
        QDir().mkpath(root + QStringLiteral("/Jones"));
        // Watching is off, so what the tests find listed after an operation must not depend on a
        // file watcher having run. The cache lies in the temporary folder too, but outside the
        // root, where it cannot show up in a listing of the tree.
        roots = std::make_unique<ExplorerRoots>(
            QStringList { root }, ExplorerDatabase::Watching::Off, qpath(dir.path() / "cache"));
        context.prompts.ask = [this](QWidget*, const QString& text) {
            questions << text;
            return answer;
        };
        context.prompts.warn = [](QWidget*, const QString&) {};
        // Moves the entry beside the root under a prefixed name, so Jobs/Brown ends up as
        // trash-Brown. Without a trash it returns false before recording anything, so the list
        // holds only paths that a working trash was handed. Two entries with the same file name
        // would collide, as the rename does not overwrite.
        context.trash = [this](const QString& path) {
            if (!hasTrash)
                return false;
            trashed << path;
            return QDir().rename(path, qpath(dir.path() / "trash") + QLatin1Char('-') + QFileInfo(path).fileName());
        };
    }

    // The fixture opens exactly one root, so the first database is the one for Jobs.
    ExplorerDatabase& database() { return *roots->databases().front(); }

    bool listed(const Workshop::ExplorerPath& path) { return database().readFileProperties(path).has_value(); }

    // The script receives the archive's path first and then one description per entry, such as
    // "file:kitchen.txt=plan" for a file with its content. This lets a test ask for entry names
    // that an ordinary packing tool would avoid.
    QString makeZip(const std::string& name, const std::vector<std::string>& entries)
    {
        const std::filesystem::path archive = dir.path() / name;
        std::vector<std::string> args { archive.string() };
        args.insert(args.end(), entries.begin(), entries.end());
        EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/widgets/tests/make_zip.py", args));
        return qpath(archive);
    }

    // Declared first and so destroyed last: the databases in the roots are gone before the folder
    // they work on is removed.
    TqnTest::TempDir dir;
    QString root;
    QString outside;
    std::unique_ptr<ExplorerRoots> roots;
    OperationContext context;
    QStringList questions;
    QStringList trashed;
    // What the scripted prompt replies. It starts as a refusal, so a test that expects a question
    // to be accepted has to say so.
    bool answer = false;
    bool hasTrash = true;
};

// ---- the measurement the field application saves back

enum class Expect { Written, Exists, Refused };

struct SaveRow {
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits or underscores.
    const char* name;
    // Written as the explorer shows it, starting with the root's name instead of a place on disk.
    const char* path;
    bool overwrite;
    bool measurement; // the bytes hold a measurement
    Expect expect;
};

class SaveReturnedMeasurementTest : public OperationsTest, public testing::WithParamInterface<SaveRow> { };

// Each row gets the same surroundings, including the two obstacles that only some rows run into,
// and is then judged by one of three outcomes.
TEST_P(SaveReturnedMeasurementTest, WritesOnlyIntoAnExistingProjectOfARoot)
{
    const SaveRow& row = GetParam();
    QDir().mkdir(root + QStringLiteral("/Smith/blocked.tqn8")); // a folder where the file would go
    QFile::link(outside, root + QStringLiteral("/Smith/away")); // a link out of the root
    // Taken before the save, so that the refused and already existing cases can prove the old
    // measurement kept its exact bytes.
    const QByteArray before = fileBytes(root + QStringLiteral("/Smith/kitchen.tqn8"));
    const QByteArray bytes = row.measurement ? measurementBytes(u"returned") : QByteArray("not a measurement");

    const SaveMeasurementOutcome outcome
        = saveReturnedMeasurement(*roots, QString::fromUtf8(row.path), bytes, row.overwrite);

    // Rebuilds the place on disk from the explorer path: Jobs/Smith/bath.tqn8 has to arrive as
    // Smith/bath.tqn8 below the root. Only the Written case uses it, so it does not matter what it
    // yields for the malformed paths.
    const QString target = root + QLatin1Char('/') + Workshop::pathMiddle(QString::fromUtf8(row.path)).toString()
        + QLatin1Char('/') + QFileInfo(QString::fromUtf8(row.path)).fileName();
    switch (row.expect) {
    case Expect::Written:
        EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        EXPECT_FALSE(outcome.fileExists);
        EXPECT_EQ(fileBytes(target), bytes);
        EXPECT_TRUE(listed(QString::fromUtf8(row.path)));
        break;
    case Expect::Exists:
        // An existing file is not an error. The error stays empty and the separate flag tells the
        // caller that it may ask and try again with overwriting allowed.
        EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.fileExists);
        EXPECT_EQ(fileBytes(root + QStringLiteral("/Smith/kitchen.tqn8")), before);
        break;
    case Expect::Refused:
        // A refusal must not raise the exists flag, or the caller would take it for a question
        // that can be answered with yes.
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_FALSE(outcome.fileExists);
        EXPECT_EQ(fileBytes(root + QStringLiteral("/Smith/kitchen.tqn8")), before);
        // Nothing new anywhere: not in the root, not beside it, not behind the link.
        EXPECT_TRUE(treeOf(outside).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/x.tqn8")));
        EXPECT_FALSE(QFileInfo::exists(qpath(dir.path() / "x.tqn8")));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Smith/a")));
        break;
    }
}

// Most refused rows allow overwriting, so an existing file cannot be the reason for the refusal.
// The two climbing rows aim at places the test looks at: Jobs/Smith/../x.tqn8 would land in the
// root itself, and with one more step up it would land beside the root. The row with capitals
// shows that the suffix is matched in any case while the name keeps its spelling.
INSTANTIATE_TEST_SUITE_P(Rows, SaveReturnedMeasurementTest,
    testing::Values(SaveRow { "New", "Jobs/Smith/bath.tqn8", false, true, Expect::Written },
        SaveRow { "ExistsNotOverwritten", "Jobs/Smith/kitchen.tqn8", false, true, Expect::Exists },
        SaveRow { "Overwrite", "Jobs/Smith/kitchen.tqn8", true, true, Expect::Written },
        SaveRow { "SuffixInCapitals", "Jobs/Smith/BATH.TQN8", false, true, Expect::Written },
        SaveRow { "ClimbsOutOfTheProject", "Jobs/Smith/../x.tqn8", false, true, Expect::Refused },
        SaveRow { "ClimbsOutOfTheRoot", "Jobs/Smith/../../x.tqn8", true, true, Expect::Refused },
        SaveRow { "SeparatorInTheName", "Jobs/Smith/a/b.tqn8", false, true, Expect::Refused },
        SaveRow { "RootLevelWithoutSeparator", "Jobskitchen.tqn8", true, true, Expect::Refused },
        SaveRow { "RootLevelFile", "Jobs/kitchen.tqn8", true, true, Expect::Refused },
        SaveRow { "UnknownRoot", "Other/Smith/kitchen.tqn8", true, true, Expect::Refused },
        SaveRow { "ThroughALinkOutOfTheRoot", "Jobs/Smith/away/x.tqn8", true, true, Expect::Refused },
        SaveRow { "FolderInTheWay", "Jobs/Smith/blocked.tqn8", true, true, Expect::Refused },
        SaveRow { "ControlCharacter", "Jobs/Smith/a\nb.tqn8", false, true, Expect::Refused },
        SaveRow { "NotAMeasurementName", "Jobs/Smith/kitchen.dxf", true, true, Expect::Refused },
        SaveRow { "NotAMeasurement", "Jobs/Smith/bath.tqn8", false, false, Expect::Refused },
        SaveRow { "Empty", "", false, true, Expect::Refused }),
    [](const testing::TestParamInfo<SaveRow>& row) { return std::string(row.param.name); });

// The last argument names the project being edited. The subfolder exists here, unlike in the
// table's row with the same path, so a missing folder cannot explain the refusal: the file lies
// one level below the project and does not count as being in it.
TEST_F(OperationsTest, SaveReturnedMeasurementStaysInTheEditedProject)
{
    QDir().mkpath(root + QStringLiteral("/Smith/a"));
    const SaveMeasurementOutcome outcome = saveReturnedMeasurement(
        *roots, QStringLiteral("Jobs/Smith/a/b.tqn8"), measurementBytes(u"b"), true, QStringLiteral("Jobs/Smith/"));
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Smith/a/b.tqn8")));
}

TEST_F(OperationsTest, SaveReturnedMeasurementIntoAnUnwritableFolderReportsIt)
{
    // Permission bits would not stop the superuser from writing, and the save would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString folder = root + QStringLiteral("/Jones");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const SaveMeasurementOutcome outcome
        = saveReturnedMeasurement(*roots, QStringLiteral("Jobs/Jones/x.tqn8"), measurementBytes(u"x"), true);
    // The write permission comes back before the checks, so the folder is an ordinary one again
    // whatever they find.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x.tqn8")));
}

// ---- imports

TEST_F(OperationsTest, ZippedProjectBecomesANewProject)
{
    // The import is started from inside Smith, yet the result is expected as a project of its own
    // at the root's top level, named after the archive without its suffix.
    const QString archive = makeZip("Brown.tqnprj", { "file:kitchen.txt=plan", "file:sub/notes.txt=n" });
    const OperationResult result = importFile(database(), QStringLiteral("Jobs/Smith/"), archive, context);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.path, QStringLiteral("Jobs/Brown/"));
    EXPECT_EQ(fileBytes(root + QStringLiteral("/Brown/kitchen.txt")), QByteArray("plan"));
    EXPECT_TRUE(listed(QStringLiteral("Jobs/Brown/kitchen.txt")));
    EXPECT_TRUE(listed(QStringLiteral("Jobs/Brown/sub/notes.txt")));
    // The tree includes hidden entries, so a working folder left behind with this piece in its
    // name would be found here.
    EXPECT_TRUE(treeOf(root).filter(QStringLiteral(".import")).isEmpty());
}

struct BadArchiveRow {
    const char* name;
    std::vector<std::string> entries;
};

// Uses the same fixture as the plain tests, so every bad archive meets an untouched root with the
// two starting projects.
class BadArchiveTest : public OperationsTest, public testing::WithParamInterface<BadArchiveRow> { };

TEST_P(BadArchiveTest, WritesNothingAndNamesTheFile)
{
    const QString archive = makeZip("Evil.tqnprj", GetParam().entries);
    const OperationResult result = importZippedProject(database(), archive, context);
    EXPECT_EQ(result.status, OperationResult::Status::Failed);
    // The message has to name the archive, since the user sees a text and not the path that was
    // passed in.
    EXPECT_TRUE(result.error.contains(QStringLiteral("Evil.tqnprj"))) << result.error.toStdString();
    // Nothing new in the root, beside it or above it; no half-built project left.
    EXPECT_EQ(treeOf(root), (QStringList { "Jones", "Smith", "Smith/kitchen.tqn8", "Smith/plan.dxf" }));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Evil")));
    EXPECT_TRUE(treeOf(root).filter(QStringLiteral(".import")).isEmpty());
    // An entry that climbs could end in different places depending on the folder it is unpacked
    // in. The comparison of the tree above covers the root, and these checks cover the folder
    // beside it and the top of the file system.
    EXPECT_FALSE(QFileInfo::exists(qpath(dir.path() / "evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs-explorer-test")));
    EXPECT_TRUE(treeOf(outside).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, BadArchiveTest,
    testing::Values(BadArchiveRow { "ParentEntry", { "file:ok.txt=ok", "file:../evil.txt=evil" } },
        BadArchiveRow { "DeepParentEntry", { "file:a/../../evil.txt=evil" } },
        BadArchiveRow { "AbsoluteEntry", { "file:ok.txt=ok", "file:/abs-explorer-test=evil" } },
        BadArchiveRow { "LinkEntry", { "link:away=/etc", "file:ok.txt=ok" } },
        BadArchiveRow { "Truncated", { "big:a.bin=20000", "truncate:300" } },
        BadArchiveRow { "NotAnArchive", { "truncate:0" } }),
    [](const testing::TestParamInfo<BadArchiveRow>& row) { return std::string(row.param.name); });

// The same import runs twice against an existing project. Declined, it reports a cancellation
// after one question and leaves the old file. Accepted, it replaces the project as a whole instead
// of merging: the old file is gone and the old folder went to the trash.
TEST_F(OperationsTest, ReplacingAProjectAsksFirst)
{
    writeText(root + QStringLiteral("/Brown/old.txt"), "old");
    const QString archive = makeZip("Brown.tqnprj", { "file:new.txt=new" });
    answer = false;
    EXPECT_EQ(importZippedProject(database(), archive, context).status, OperationResult::Status::Cancelled);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Brown/old.txt")));
    answer = true;
    ASSERT_TRUE(importZippedProject(database(), archive, context).ok());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Brown/old.txt")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Brown/new.txt")));
    // The trash receives the path with links resolved, so the expected root is resolved too.
    // Otherwise the test would fail wherever the temporary folder itself is reached through a
    // link.
    EXPECT_EQ(trashed, QStringList { QFileInfo(root).canonicalFilePath() + QStringLiteral("/Brown") });
    EXPECT_FALSE(listed(QStringLiteral("Jobs/Brown/old.txt")));
}

// Four measurements test how file names are made. First is used as it is, the repeated Second gets
// a number, and ../evil cannot be a file name, so the fourth becomes "Measurement 4" after its
// position.
TEST_F(OperationsTest, ProjectFileBecomesAFolderOfItsMeasurements)
{
    TqnSD::MsrDataProject project(u"Job", u"SN", 100);
    for (const char16_t* name : { u"First", u"Second", u"Second", u"../evil" }) {
        auto* model = new TqnSD::MsrDataModel(u"SN", 100, false);
        model->setName(name);
        project.append(model);
    }
    TqnSD::MsrAttrDefList definitions;
    // One attribute with a value is enough for the project to have attributes to carry over; the
    // import is expected to put a Green.tqnattr beside the measurements.
    definitions.append(TqnSD::MsrAttrDefString(u"Customer", false));
    TqnSD::MsrAttrList attributes(definitions);
    attributes.set(0, u"Smith");
    project.setAttrList(attributes);
    const QString file = qpath(dir.path() / "Green.tqnp");
    QString error;
    const auto stored1 = TqnSD::MsrDataProject::store(project, file, 200);
    error = stored1.message();
    ASSERT_TRUE(stored1) << error.toStdString();

    // No current folder is given, and the project still goes to the top level of the root under
    // the file's own name.
    const OperationResult result = importFile(database(), QString(), file, context);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(treeOf(root + QStringLiteral("/Green")),
        (QStringList { "First.tqn8", "Green.tqnattr", "Measurement 4.tqn8", "Second (2).tqn8", "Second.tqn8" }));
    // Only the file name is made unique. The measurement stored in "Second (2).tqn8" must still be
    // called Second inside, so the number does not leak into the data.
    for (const auto& [fileName, name] : { std::pair { "First.tqn8", u"First" }, { "Second (2).tqn8", u"Second" } }) {
        auto modelRead = TqnSD::loadMeasurementFile(
            QFileInfo(root + QStringLiteral("/Green/") + QString::fromLatin1(fileName)), QString(), QString());
        ASSERT_TRUE(modelRead) << modelRead.message().toStdString();
        const auto model = std::move(modelRead).valueOr({});
        EXPECT_EQ(QString::fromUtf16(model->name()), QString::fromUtf16(name));
    }
    EXPECT_TRUE(listed(QStringLiteral("Jobs/Green/First.tqn8")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/evil.tqn8")));
}

TEST_F(OperationsTest, DamagedProjectFileLeavesNothing)
{
    const QString file = qpath(dir.path() / "Broken.tqnp");
    // The first 40 bytes of a measurement under a project's suffix: the name promises a project,
    // so the failure can only show when the content is read.
    writeText(file, measurementBytes(u"x").left(40));
    const OperationResult result = importProjectFile(database(), file, context);
    EXPECT_EQ(result.status, OperationResult::Status::Failed);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Broken.tqnp"))) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Broken")));
    EXPECT_TRUE(treeOf(root).filter(QStringLiteral(".import")).isEmpty());
}

TEST_F(OperationsTest, PlainFilesAreCopiedInAndDamagedImagesRefused)
{
    const QString plan = qpath(dir.path() / "drawing.dxf");
    writeText(plan, "0\nEOF\n");
    const QString image = qpath(dir.path() / "photo.png");
    // Starts like a PNG image but holds no picture, so a check of the suffix or the first bytes
    // alone would let it through.
    writeText(image, "\x89PNG not really");
    ASSERT_TRUE(importFile(database(), QStringLiteral("Jobs/Jones/"), plan, context).ok());
    EXPECT_TRUE(listed(QStringLiteral("Jobs/Jones/drawing.dxf")));
    const OperationResult refused = importFile(database(), QStringLiteral("Jobs/Jones/"), image, context);
    EXPECT_EQ(refused.status, OperationResult::Status::Failed);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("photo.png")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Jones/photo.png")));
    // Importing it again asks before replacing.
    writeText(plan, "0\nSECTION\n0\nEOF\n");
    answer = false;
    // The source was changed since the first import. The copy still holding the old text therefore
    // proves that declining left it alone, which equal contents could not show.
    EXPECT_EQ(importFile(database(), QStringLiteral("Jobs/Jones/"), plan, context).status,
        OperationResult::Status::Cancelled);
    EXPECT_EQ(fileBytes(root + QStringLiteral("/Jones/drawing.dxf")), QByteArray("0\nEOF\n"));
}

// ---- rename and delete

TEST_F(OperationsTest, RenameKeepsTheSuffixAndRefusesBadOrTakenNames)
{
    // The last one is taken: the file itself.
    for (const char* bad : { "", "..", "a/b", "a:b", "a|b", "a\tb", ".hidden", "kitchen" })
        EXPECT_FALSE(renameEntry(database(), QStringLiteral("Jobs/Smith/kitchen.tqn8"), QString::fromLatin1(bad)).ok())
            << bad;
    // The new name is given without a suffix and the result has it: "galley #2" becomes "galley
    // #2.tqn8". The database must know the new path and have dropped the old one.
    const OperationResult result = renameEntry(database(), QStringLiteral("Jobs/Smith/kitchen.tqn8"), "galley #2");
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.path, QStringLiteral("Jobs/Smith/galley #2.tqn8"));
    EXPECT_TRUE(listed(result.path));
    EXPECT_FALSE(listed(QStringLiteral("Jobs/Smith/kitchen.tqn8")));
    // Folders collide as files do; here the user must be told that the name is taken, not just
    // that renaming failed.
    const OperationResult taken = renameEntry(database(), QStringLiteral("Jobs/Smith/"), "Jones");
    EXPECT_TRUE(taken.error.contains(QStringLiteral("already exists"))) << taken.error.toStdString();
    // A root is named by its place in the settings and is not an entry inside a project, so it
    // cannot be renamed here.
    EXPECT_FALSE(renameEntry(database(), QStringLiteral("Jobs"), "Other").ok());
    ASSERT_TRUE(renameEntry(database(), QStringLiteral("Jobs/Smith/"), "Smith senior").ok());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Smith senior/plan.dxf")).isFile());
}

TEST_F(OperationsTest, DeleteUsesTheTrashAndAsksWithoutOne)
{
    // The prompt would refuse at this point, and the deletion still succeeds, so moving something
    // to the trash is done without asking.
    ASSERT_TRUE(deleteEntry(database(), QStringLiteral("Jobs/Smith/plan.dxf"), context).ok());
    EXPECT_EQ(trashed.size(), 1);
    EXPECT_FALSE(listed(QStringLiteral("Jobs/Smith/plan.dxf")));

    hasTrash = false;
    answer = false;
    EXPECT_EQ(deleteEntry(database(), QStringLiteral("Jobs/Smith/kitchen.tqn8"), context).status,
        OperationResult::Status::Cancelled);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Smith/kitchen.tqn8")));
    answer = true;
    ASSERT_TRUE(deleteEntry(database(), QStringLiteral("Jobs/Smith/"), context).ok());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Smith")));
    // One question for the declined file and one for the accepted project. A third would mean that
    // the deletion through the trash had asked as well.
    EXPECT_EQ(questions.size(), 2);
}

// One attempt to change something in a tree where a single folder has lost its write permission,
// with the exact sentence the user is to read.
struct ReadOnlyRow {
    const char* name;
    Command command;
    const char* path; // what is renamed or deleted
    const char* readOnly; // the folder without write permission, below the root ("" the root)
    bool trash; // the desktop has a trash
    const char* refusal;
    // Known before the trash is tried: the frame says so before its question. A folder deep in
    // a project binds only a delete for good, which is never offered.
    bool atOnce = true;
};

// GoogleTest finds this function by its name and signature and uses it when it prints a row.
// Without it the row would appear as raw bytes.
void PrintTo(const ReadOnlyRow& row, std::ostream* os)
{
    *os << row.name;
}

class ReadOnlyFolder : public OperationsTest, public testing::WithParamInterface<ReadOnlyRow> { };

// A share mounted read-only, or a folder the user may not write: Rename and Delete say why, in
// the explorer's names, before they ask anything or touch the trash; Delete never offers to
// delete for good what cannot be deleted either.
TEST_P(ReadOnlyFolder, RenameAndDeleteSayWhyAtOnce)
{
    const ReadOnlyRow& row = GetParam();
    QDir().mkpath(root + QStringLiteral("/Smith/annex"));
    writeText(root + QStringLiteral("/Smith/annex/stairs.tqn8"), "s");
    // An empty name stands for the root itself; "Smith/annex" gives the folder of that name two
    // levels below it.
    const QString folder = root + (*row.readOnly ? QStringLiteral("/") + QString::fromUtf8(row.readOnly) : QString());
    const QStringList before = treeOf(root);
    hasTrash = row.trash;
    // Any question would be answered with yes, so an operation that wrongly asked would go ahead
    // and show up in the tree as well as in the list of questions.
    answer = true;
    const auto path = QString::fromUtf8(row.path);
    // Takes away the write bits of owner, group and others and leaves the rest, so the folder can
    // still be listed and the later comparison of the tree still works.
    std::filesystem::permissions(folder.toStdString(),
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write
            | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
    OperationResult result;
    QString refusal;
    {
        const TqnTest::PermissionsBind bind;
        // The rows mean nothing if the process may ignore permission bits, so the test stops here
        // unless the guard reports that they apply.
        ASSERT_TRUE(bind.held());
        const ChangeKind change = row.command == Command::Rename ? ChangeKind::Rename : ChangeKind::Delete;
        // Asks for the early refusal first, on the untouched tree, and then runs the operation
        // itself. Both have to give the same sentence unless the row says that the early check
        // cannot know.
        refusal = readOnlyRefusal(database(), path, change).message();
        result = row.command == Command::Rename ? renameEntry(database(), path, QStringLiteral("renamed"))
                                                : deleteEntry(database(), path, context);
    }
    // Done after the guard's scope has ended and before the checks, so the temporary tree can be
    // removed even if they fail.
    std::filesystem::permissions(
        folder.toStdString(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(result.status, OperationResult::Status::Failed);
    EXPECT_EQ(result.error.toStdString(), row.refusal);
    EXPECT_EQ(refusal.toStdString(), row.atOnce ? row.refusal : "") << "the frame says so before it asks";
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_EQ(treeOf(root), before);
    EXPECT_TRUE(listed(QStringLiteral("Jobs/Smith/kitchen.tqn8")));
}

// Renaming needs a writable parent, so the message names the parent: "Jobs/Smith" for a file and
// "Jobs" for a project. Deleting a project is also refused when the project folder itself is
// read-only. In the last row only the annex deep inside is read-only, which matters just because
// there is no trash and the content would have to be removed piece by piece; hence the early check
// stays silent and the deletion itself reports it.
INSTANTIATE_TEST_SUITE_P(Rows, ReadOnlyFolder,
    testing::Values(ReadOnlyRow { "RenameAFile", Command::Rename, "Jobs/Smith/kitchen.tqn8", "Smith", true,
                        "\"Jobs/Smith/kitchen.tqn8\" cannot be renamed: the folder \"Jobs/Smith\" is read-only." },
        ReadOnlyRow { "RenameAProject", Command::Rename, "Jobs/Smith/", "", true,
            "\"Jobs/Smith\" cannot be renamed: the folder \"Jobs\" is read-only." },
        ReadOnlyRow { "DeleteAFile", Command::Delete, "Jobs/Smith/kitchen.tqn8", "Smith", true,
            "\"Jobs/Smith/kitchen.tqn8\" cannot be deleted: the folder \"Jobs/Smith\" is read-only." },
        ReadOnlyRow { "DeleteAFileWithoutTrash", Command::Delete, "Jobs/Smith/kitchen.tqn8", "Smith", false,
            "\"Jobs/Smith/kitchen.tqn8\" cannot be deleted: the folder \"Jobs/Smith\" is read-only." },
        ReadOnlyRow { "DeleteAProjectOfAReadOnlyRoot", Command::Delete, "Jobs/Smith/", "", true,
            "\"Jobs/Smith\" cannot be deleted: the folder \"Jobs\" is read-only." },
        ReadOnlyRow { "DeleteAReadOnlyProject", Command::Delete, "Jobs/Smith/", "Smith", true,
            "\"Jobs/Smith\" cannot be deleted: the folder \"Jobs/Smith\" is read-only." },
        ReadOnlyRow { "DeleteAProjectWithAReadOnlyFolderWithoutTrash", Command::Delete, "Jobs/Smith/", "Smith/annex",
            false, "\"Jobs/Smith\" cannot be deleted: the folder \"Jobs/Smith/annex\" is read-only.", false }),
    [](const testing::TestParamInfo<ReadOnlyRow>& row) { return std::string(row.param.name); });

// A rename the system refuses in a folder that may be written (here a shared folder whose sticky
// bit keeps another user's file; on a share, a fallback of the rename that a folder refuses)
// never blames the folder as read-only.
TEST_F(OperationsTest, RenameRefusedInAWritableFolderDoesNotSayReadOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user is made by the superuser";
    // Any user will do as long as it is not the one that runs the operation.
    constexpr uid_t kOtherUser = 4242;
    const QString folder = root + QStringLiteral("/Smith");
    const QString file = folder + QStringLiteral("/kitchen.tqn8");
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kOtherUser, kOtherUser), 0);
    // In a folder with the sticky bit an entry can be renamed only by its owner, the folder's
    // owner or a privileged user. That is why both the folder and the file were given away above.
    // All this has to happen before the guard is taken, because changing owners needs the
    // superuser.
    std::filesystem::permissions(
        folder.toStdString(), std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    const QStringList before = treeOf(root);
    const auto path = QStringLiteral("Jobs/Smith/kitchen.tqn8");
    OperationResult result;
    QString refusal;
    {
        const TqnTest::PermissionsBind bind;
        ASSERT_TRUE(bind.held());
        refusal = readOnlyRefusal(database(), path, ChangeKind::Rename).message();
        result = renameEntry(database(), path, QStringLiteral("renamed"));
    }
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, 0), 0);
    // The folder may be written, so the early check has nothing to report. The operation then
    // fails at the system call and must blame the system, not the folder.
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(result.status, OperationResult::Status::Failed);
    EXPECT_EQ(result.error.toStdString(), "\"Jobs/Smith/kitchen.tqn8\" cannot be renamed: the system refused it.");
    EXPECT_EQ(treeOf(root), before);
    EXPECT_TRUE(listed(path));
}

// Covers the root in two spellings, a path that climbs out through the root, and links seen from
// three sides: a file behind one, the link itself, and a project that contains one.
TEST_F(OperationsTest, DeleteNeverTakesARootOrFollowsALink)
{
    EXPECT_EQ(deleteEntry(database(), QStringLiteral("Jobs"), context).status, OperationResult::Status::Failed);
    EXPECT_EQ(deleteEntry(database(), QStringLiteral("Jobs/"), context).status, OperationResult::Status::Failed);
    EXPECT_EQ(
        deleteEntry(database(), QStringLiteral("Jobs/../outside/"), context).status, OperationResult::Status::Failed);
    EXPECT_TRUE(QFileInfo(root).isDir());

    writeText(outside + QStringLiteral("/precious.txt"), "keep");
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Smith/away")));
    // The path looks like an ordinary file of the project but leads outside through the link, so
    // it is refused even though a trash is available.
    EXPECT_EQ(deleteEntry(database(), QStringLiteral("Jobs/Smith/away/precious.txt"), context).status,
        OperationResult::Status::Failed);
    hasTrash = false;
    answer = true;
    // Here the link itself is the entry. Without a trash it is deleted for good, and despite the
    // closing slash only the link may go, not the folder it points to.
    ASSERT_TRUE(deleteEntry(database(), QStringLiteral("Jobs/Smith/away/"), context).ok());
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/Smith/away")).isSymLink());
    EXPECT_EQ(fileBytes(outside + QStringLiteral("/precious.txt")), QByteArray("keep"));
    // A project that holds a link: the link goes with it, what it points to stays.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Jones/away")));
    // Still without a trash, so the project's content is removed recursively. Following the link
    // on the way would delete the file outside, which the next line rules out.
    ASSERT_TRUE(deleteEntry(database(), QStringLiteral("Jobs/Jones/"), context).ok());
    EXPECT_EQ(fileBytes(outside + QStringLiteral("/precious.txt")), QByteArray("keep"));
}

TEST_F(OperationsTest, NewProjectAndMeasurement)
{
    ASSERT_TRUE(createProject(database(), QString(), "Brown").ok());
    // The second attempt meets the folder made by the first: an existing project is an error and
    // is not quietly reused.
    EXPECT_FALSE(createProject(database(), QString(), "Brown").ok());
    EXPECT_FALSE(createProject(database(), QString(), "../up").ok());
    EXPECT_FALSE(QFileInfo::exists(qpath(dir.path() / "up")));
    QByteArray bytes;
    const OperationResult result = createMeasurement(database(), QStringLiteral("Jobs/Brown/"), "survey", true, &bytes);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The bytes handed back must be the ones on disk, so a caller can go on with them without
    // reading the file again.
    EXPECT_EQ(fileBytes(root + QStringLiteral("/Brown/survey.tqn8")), bytes);
    auto modelRead = TqnSD::measurementFromBytes(bytes, QString(), QString());
    ASSERT_TRUE(modelRead) << modelRead.message().toStdString();
    const auto model = std::move(modelRead).valueOr({});
    EXPECT_EQ(QString::fromUtf16(model->name()), QStringLiteral("survey"));
    // The project name inside the measurement comes from the folder it was created in, and the
    // measurement's own name from the file name without its suffix.
    EXPECT_EQ(QString::fromUtf16(model->project()), QStringLiteral("Brown"));
    EXPECT_NE(model->tubeCheckData(), nullptr);
    // A taken name and a name with a separator both fail, and these calls also leave out the
    // pointer for the bytes, which is optional.
    EXPECT_FALSE(createMeasurement(database(), QStringLiteral("Jobs/Brown/"), "survey", false).ok());
    EXPECT_FALSE(createMeasurement(database(), QStringLiteral("Jobs/Brown/"), "a/b", false).ok());
}

// ---- where a double click goes

struct TargetRow {
    const char* file;
    OpenTarget target;
};

// Needs none of the folders above: the decision rests on the name alone, and none of the files in
// the rows exist.
class OpenTargetTest : public testing::TestWithParam<TargetRow> { };

TEST_P(OpenTargetTest, BySuffixInAnyCase)
{
    EXPECT_EQ(openTargetFor(QString::fromLatin1(GetParam().file)), GetParam().target) << GetParam().file;
}

// Only the last suffix counts, so x.dvq.txt goes to the desktop, and so does a file simply called
// dvq, which has no suffix at all. Not every picture is opened as an image either: PNG and JPEG
// are, while GIF is left to the desktop.
INSTANTIATE_TEST_SUITE_P(Rows, OpenTargetTest,
    testing::Values(TargetRow { "a.tqnsketch", OpenTarget::Draw }, TargetRow { "A.TQNSKETCH", OpenTarget::Draw },
        TargetRow { "m.tqn8", OpenTarget::Draw }, TargetRow { "M.TQN8", OpenTarget::Draw },
        TargetRow { "o.TqnO", OpenTarget::Draw }, TargetRow { "d.DXF", OpenTarget::Draw },
        TargetRow { "n.dvnx", OpenTarget::Nest }, TargetRow { "N.DVNX", OpenTarget::Nest },
        TargetRow { "q.Dvq", OpenTarget::Quote }, TargetRow { "i.JPEG", OpenTarget::Image },
        TargetRow { "i.png", OpenTarget::Image }, TargetRow { "i.gif", OpenTarget::Desktop },
        TargetRow { "r.pdf", OpenTarget::Desktop }, TargetRow { "dvq", OpenTarget::Desktop },
        TargetRow { "x.dvq.txt", OpenTarget::Desktop }));

} // namespace explorer_operations_test
} // namespace

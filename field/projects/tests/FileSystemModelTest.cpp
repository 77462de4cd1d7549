// The project folders of a temporary device: which folders and files the free functions find and
// remove (case, suffix, links), the project and folder-tree modes of the open page's model, and
// the folders its selection hands to the file list.

#include "projects/FileSystemModel.h"
#include "projects/ProjectFolders.h"

#include "ProjectsTestSupport.h"

#include <QtCore/QItemSelection>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <unistd.h>

namespace {
namespace file_system_model_test {

using FieldProjects::FileSystemModel;
using ProjectsTest::DeviceFolders;

// Reduces paths to sorted file names, so a comparison does not depend on the order in which a
// folder is listed. The sort is by code unit, which puts "M1.tqn8" before "m1.DXF"; expected lists
// must be written in that order.
QStringList fileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    names.sort();
    return names;
}

// Keeps the order of the folders as given, unlike fileNames(), because the tests check that the
// "new" folder comes before the "inTransfer" one.
QStringList folderPaths(const QList<QDir>& folders)
{
    QStringList paths;
    for (const QDir& folder : folders)
        paths << folder.absolutePath();
    return paths;
}

// The name ends up in the test's name and so may hold only letters, digits and underscores. The
// files are created in new/P, and found must be sorted the way fileNames() sorts.
struct FilesRow {
    const char* name;
    QStringList files;
    QString baseName;
    QStringList found;
};

class ProjectFilesByBaseName : public DeviceFolders, public testing::WithParamInterface<FilesRow> { };

TEST_P(ProjectFilesByBaseName, FindsRegularFilesOfThatCompleteBaseName)
{
    const FilesRow& row = GetParam();
    for (const QString& file : row.files)
        touch(QStringLiteral("new/P/") + file);
    EXPECT_EQ(fileNames(FieldProjects::projectFiles(QDir(path(QStringLiteral("new/P"))), row.baseName)), row.found);
    // The existence check takes the project's name instead of a folder, yet has to agree with the
    // list: it is true exactly when the list is not empty.
    EXPECT_EQ(FieldProjects::projectFileExists(QStringLiteral("P"), row.baseName), !row.found.isEmpty());
}

// The complete base name runs up to the last dot, so "M1.bak.tqn8" has the base "M1.bak" and does
// not belong to "M1". As a wildcard, "M[1]" would match M1.tqn8 and miss the file really called
// M[1].tqn8. The last two rows would reach other folders if the name were joined to a path
// unchecked.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectFilesByBaseName,
    testing::Values(
        FilesRow { "AnySuffixAnyCase", { "M1.tqn8", "m1.DXF", "M1.pdf" }, "M1", { "M1.pdf", "M1.tqn8", "m1.DXF" } },
        FilesRow { "LongerCompleteBaseNameIsAnotherFile", { "M1.bak.tqn8", "M10.tqn8" }, "M1", {} },
        FilesRow { "NameWithoutSuffixIsNoMatch", { "M1" }, "M1", {} },
        FilesRow { "MixedCaseBase", { "Site 10.dxf" }, "site 10", { "Site 10.dxf" } },
        FilesRow { "WildcardCharactersAreLiteral", { "M1.tqn8", "M[1].tqn8" }, "M[1]", { "M[1].tqn8" } },
        FilesRow { "ParentNameFindsNothing", { "M1.tqn8" }, "..", {} },
        FilesRow { "PathInNameFindsNothing", { "M1.tqn8" }, "x/../M1", {} }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DeviceFolders, ProjectFoldersComeNewFirstAndOnlyWhenTheyExist)
{
    makeFolder(QStringLiteral("new/Both"));
    makeFolder(QStringLiteral("inTransfer/Both"));
    makeFolder(QStringLiteral("inTransfer/Sent"));
    EXPECT_EQ(folderPaths(FieldProjects::projectFolders(QStringLiteral("Both"))),
        QStringList({ path(QStringLiteral("new/Both")), path(QStringLiteral("inTransfer/Both")) }));
    EXPECT_EQ(folderPaths(FieldProjects::projectFolders(QStringLiteral("Sent"))),
        QStringList({ path(QStringLiteral("inTransfer/Sent")) }));
    EXPECT_TRUE(FieldProjects::projectFolders(QStringLiteral("None")).isEmpty());
    EXPECT_FALSE(FieldProjects::projectFileExists(QStringLiteral("None"), QStringLiteral("M1")));
    // The path new/.. does exist as a folder, so a plain existence test would accept it; the name
    // itself has to be refused.
    EXPECT_TRUE(FieldProjects::projectFolders(QStringLiteral("..")).isEmpty());
}

TEST_F(DeviceFolders, ExistingFileInEitherFolderBlocksTheName)
{
    // Only the transferred folder holds the file, while new/P exists and is empty. A search that
    // stopped at the first folder found would miss it.
    touch(QStringLiteral("inTransfer/P/Site 10.dxf"));
    makeFolder(QStringLiteral("new/P"));
    EXPECT_TRUE(FieldProjects::projectFileExists(QStringLiteral("P"), QStringLiteral("Site 10")));
    EXPECT_FALSE(FieldProjects::projectFileExists(QStringLiteral("P"), QStringLiteral("Site 11")));
}

TEST_F(DeviceFolders, RemoveProjectFilesTakesCompanionsInBothFoldersAndNothingElse)
{
    touch(QStringLiteral("new/P/M1.tqn8"));
    touch(QStringLiteral("new/P/M1.dxf"));
    // Differs from the given "M1" in case, suffix and folder, and still counts as a companion that
    // must go.
    touch(QStringLiteral("inTransfer/P/m1.pdf"));
    touch(QStringLiteral("new/P/M1.bak.tqn8"));
    touch(QStringLiteral("new/P/M2.tqn8"));
    ASSERT_TRUE(FieldProjects::removeProjectFiles(QStringLiteral("P"), QStringLiteral("M1")));
    EXPECT_FALSE(exists(QStringLiteral("new/P/M1.tqn8")));
    EXPECT_FALSE(exists(QStringLiteral("new/P/M1.dxf")));
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/P/m1.pdf")));
    EXPECT_TRUE(exists(QStringLiteral("new/P/M1.bak.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("new/P/M2.tqn8")));
}

// A link named like a measurement may point anywhere; removing by base name must not reach
// through it, and a linked project folder is not the project's.
TEST_F(DeviceFolders, LinksAreNeitherFollowedNorRemoved)
{
    // The link targets lie outside both project folders. They carry the very base name that is
    // removed below, so following a link would delete them.
    touch(QStringLiteral("outside/M1.tqn8"));
    touch(QStringLiteral("outside/Other/M1.tqn8"));
    makeFolder(QStringLiteral("new/P"));
    link(path(QStringLiteral("outside/M1.tqn8")), QStringLiteral("new/P/M1.tqn8"));
    link(path(QStringLiteral("outside/Other")), QStringLiteral("new/Linked"));

    EXPECT_TRUE(FieldProjects::projectFiles(QDir(path(QStringLiteral("new/P"))), QStringLiteral("M1")).isEmpty());
    EXPECT_TRUE(FieldProjects::projectFolders(QStringLiteral("Linked")).isEmpty());
    // Both removals report success although they remove nothing: a link is passed over, not
    // counted as a failure.
    EXPECT_TRUE(FieldProjects::removeProjectFiles(QStringLiteral("P"), QStringLiteral("M1")));
    EXPECT_TRUE(FieldProjects::removeProjectFolders(QStringLiteral("Linked")));
    // Asks about the link itself, since an existence check follows the link and would only tell
    // whether its target is there.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("new/P/M1.tqn8"))).isSymLink());
    EXPECT_TRUE(exists(QStringLiteral("outside/M1.tqn8")));
    EXPECT_TRUE(exists(QStringLiteral("outside/Other/M1.tqn8")));
    EXPECT_FALSE(FieldProjects::projectNames().contains(QStringLiteral("Linked")));
}

TEST_F(DeviceFolders, RemoveProjectFoldersDeletesBothFolders)
{
    touch(QStringLiteral("new/P/M1.tqn8"));
    touch(QStringLiteral("inTransfer/P/sub/M2.tqn8"));
    touch(QStringLiteral("new/Q/M1.tqn8"));
    ASSERT_TRUE(FieldProjects::removeProjectFolders(QStringLiteral("P")));
    EXPECT_FALSE(exists(QStringLiteral("new/P")));
    EXPECT_FALSE(exists(QStringLiteral("inTransfer/P")));
    EXPECT_TRUE(exists(QStringLiteral("new/Q/M1.tqn8")));
    // Removing a project that has no folder counts as success, so callers need not check for it
    // first.
    EXPECT_TRUE(FieldProjects::removeProjectFolders(QStringLiteral("Missing")));
}

TEST_F(DeviceFolders, ProjectNamesAreSortedByCodeUnitWithExactRepeatsOnce)
{
    // "Alpha" lies in both folders and is listed once, while "alpha" differs in case and stays a
    // name of its own. Capitals sort before small letters by code unit, hence "Zed" before
    // "alpha".
    for (const char* folder : { "new/beta", "new/Alpha", "inTransfer/Alpha", "inTransfer/alpha", "inTransfer/Zed" })
        makeFolder(QLatin1String(folder));
    touch(QStringLiteral("new/file.tqn8"));
    makeFolder(QStringLiteral("new/.hidden"));
    EXPECT_EQ(FieldProjects::projectNames(), QStringList({ "Alpha", "Zed", "alpha", "beta" }));
    // The lookup ignores case but returns the spelling on the disk, so "ZED" gives "Zed"; without
    // a match the result is empty.
    EXPECT_EQ(FieldProjects::existingProjectName(QStringLiteral("ZED")), QStringLiteral("Zed"));
    EXPECT_EQ(FieldProjects::existingProjectName(QStringLiteral("Gamma")), QString());
}

// The project rows as (name, new-files mark).
QList<std::pair<QString, bool>> projectRows(const FileSystemModel& model)
{
    QList<std::pair<QString, bool>> rows;
    const QAbstractItemModel* view = model.viewModel();
    for (int row = 0; row < view->rowCount(); ++row) {
        const QModelIndex index = view->index(row, 0);
        rows.append({ index.data().toString(), index.data(FileSystemModel::kNewFilesRole).toBool() });
    }
    return rows;
}

// Searches only the direct children of the parent and returns an invalid index when no row has the
// name. In tree mode the parent must be the model's root index, in project mode the default one.
QModelIndex rowNamed(const QAbstractItemModel& view, const QString& name, const QModelIndex& parent = {})
{
    for (int row = 0; row < view.rowCount(parent); ++row) {
        const QModelIndex index = view.index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// A selection of one cell, in the form a view hands to selectionChanged().
QItemSelection selectionOf(const QModelIndex& index)
{
    return QItemSelection(index, index);
}

TEST_F(DeviceFolders, ProjectModeListsEachProjectOnceMarkedByItsNewFolder)
{
    makeFolder(QStringLiteral("new/Both"));
    makeFolder(QStringLiteral("inTransfer/Both"));
    makeFolder(QStringLiteral("new/OnlyNew"));
    makeFolder(QStringLiteral("inTransfer/OnlySent"));
    // Differs from new/Both only in case, so it is a separate project and must not take over the
    // other one's new-files mark.
    makeFolder(QStringLiteral("inTransfer/both"));
    FileSystemModel model;
    model.loadProjectList();
    QList<std::pair<QString, bool>> rows = projectRows(model);
    // Sorted here because this check is about the content only; the order of the groups is checked
    // below on an unsorted copy.
    std::sort(rows.begin(), rows.end());
    const QList<std::pair<QString, bool>> expected
        = { { "Both", true }, { "OnlyNew", true }, { "OnlySent", false }, { "both", false } };
    EXPECT_EQ(rows, expected);
    // The projects with new files come before those only transferred.
    const QList<std::pair<QString, bool>> listed = projectRows(model);
    ASSERT_EQ(listed.size(), 4);
    // Exactly two of the four rows are marked, so both being first proves that the other two
    // follow them.
    EXPECT_TRUE(listed[0].second && listed[1].second);
    EXPECT_FALSE(model.isTreeMode());
    EXPECT_FALSE(model.rootIndex().isValid());
    EXPECT_TRUE(model.selectedFolders().isEmpty());
}

TEST_F(DeviceFolders, ProjectSelectionListsItsFoldersNewFirstAndDeselectionTakesThemAway)
{
    makeFolder(QStringLiteral("new/Both"));
    makeFolder(QStringLiteral("inTransfer/Both"));
    makeFolder(QStringLiteral("inTransfer/Sent"));
    FileSystemModel model;
    model.loadProjectList();
    // Created after loading, so that it counts only the signals that the selection changes cause.
    QSignalSpy updates(&model, &FileSystemModel::updateFiles);
    const QModelIndex both = rowNamed(*model.viewModel(), QStringLiteral("Both"));
    const QModelIndex sent = rowNamed(*model.viewModel(), QStringLiteral("Sent"));

    model.selectionChanged(selectionOf(both), {});
    EXPECT_EQ(folderPaths(model.selectedFolders()),
        QStringList({ path(QStringLiteral("new/Both")), path(QStringLiteral("inTransfer/Both")) }));
    // One call both selects and deselects, as a view does when the user moves to another row. Both
    // folders of "Both" must go and the one of "Sent" must come.
    model.selectionChanged(selectionOf(sent), selectionOf(both));
    EXPECT_EQ(folderPaths(model.selectedFolders()), QStringList({ path(QStringLiteral("inTransfer/Sent")) }));
    // Deselecting what is not listed is no fault.
    model.selectionChanged({}, selectionOf(both));
    EXPECT_EQ(folderPaths(model.selectedFolders()), QStringList({ path(QStringLiteral("inTransfer/Sent")) }));
    // Three calls give three signals; the call that changed nothing is reported as well.
    EXPECT_EQ(updates.count(), 3);
}

// Folder-tree mode: the folder names under each row, depth first.
void collect(const QAbstractItemModel& view, const QModelIndex& parent, const QString& prefix, QStringList& out)
{
    // Writes a row before its children and passes the path so far as the prefix, giving "a" and
    // then "a/b". It ends only because the model's tree is finite, which the link and depth tests
    // rely on.
    for (int row = 0; row < view.rowCount(parent); ++row) {
        const QModelIndex index = view.index(row, 0, parent);
        const QString name = prefix + index.data().toString();
        out << name;
        collect(view, index, name + QLatin1Char('/'), out);
    }
}

TEST_F(DeviceFolders, FolderTreeListsFoldersOnceThroughLinkLoops)
{
    makeFolder(QStringLiteral("usb/a/b"));
    makeFolder(QStringLiteral("usb/c"));
    touch(QStringLiteral("usb/a/file.tqn8"));
    // This link leads back to the top, so following it would give a/b/up/a/b/up without end. The
    // next one points at this link, a loop entered from another branch. Neither may appear as a
    // row.
    link(path(QStringLiteral("usb")), QStringLiteral("usb/a/b/up"));
    link(path(QStringLiteral("usb/a/b/up")), QStringLiteral("usb/c/round"));
    FileSystemModel model;
    model.setRootPath(path(QStringLiteral("usb")));
    ASSERT_TRUE(model.isTreeMode());
    QStringList names;
    collect(*model.viewModel(), model.rootIndex(), QString(), names);
    EXPECT_EQ(names, QStringList({ "a", "a/b", "c" }));
    // With nothing selected the root stands in, so the file list has a folder to show from the
    // start.
    EXPECT_EQ(folderPaths(model.selectedFolders()), QStringList({ path(QStringLiteral("usb")) }));
}

TEST_F(DeviceFolders, FolderTreeStopsAtItsDepthLimit)
{
    QString deep = QStringLiteral("usb");
    // Makes three levels more than the limit below "usb". The chain has one folder per level, so
    // the number of rows equals the depth reached, and the root itself is not counted.
    for (int level = 0; level < FileSystemModel::kMaxTreeDepth + 3; ++level)
        deep += QStringLiteral("/d");
    makeFolder(deep);
    FileSystemModel model;
    model.setRootPath(path(QStringLiteral("usb")));
    QStringList names;
    collect(*model.viewModel(), model.rootIndex(), QString(), names);
    EXPECT_EQ(names.size(), FileSystemModel::kMaxTreeDepth);
}

TEST_F(DeviceFolders, UnreadableFolderShowsEmpty)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    makeFolder(QStringLiteral("usb/locked/inner"));
    // Without read and search rights the folder still has a row, but "inner" cannot be listed. The
    // rights are given back at the end so that the temporary folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("usb/locked")), QFileDevice::WriteOwner));
    FileSystemModel model;
    model.setRootPath(path(QStringLiteral("usb")));
    QStringList names;
    collect(*model.viewModel(), model.rootIndex(), QString(), names);
    EXPECT_EQ(names, QStringList({ "locked" }));
    (void)QFile::setPermissions(
        path(QStringLiteral("usb/locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DeviceFolders, FolderTreeSelectionFallsBackToTheRoot)
{
    makeFolder(QStringLiteral("usb/a"));
    makeFolder(QStringLiteral("usb/b"));
    FileSystemModel model;
    model.setRootPath(path(QStringLiteral("usb")));
    QSignalSpy updates(&model, &FileSystemModel::updateFiles);
    const QModelIndex a = rowNamed(*model.viewModel(), QStringLiteral("a"), model.rootIndex());
    const QModelIndex b = rowNamed(*model.viewModel(), QStringLiteral("b"), model.rootIndex());
    ASSERT_TRUE(a.isValid() && b.isValid());

    model.selectionChanged(selectionOf(a), {});
    EXPECT_EQ(folderPaths(model.selectedFolders()), QStringList({ path(QStringLiteral("usb/a")) }));
    // Nothing is deselected here, so "b" is added to "a" rather than replacing it; the list
    // follows the order of selection.
    model.selectionChanged(selectionOf(b), {});
    EXPECT_EQ(folderPaths(model.selectedFolders()),
        QStringList({ path(QStringLiteral("usb/a")), path(QStringLiteral("usb/b")) }));
    // A range from a to b covers both rows, which works because they are neighbours under the same
    // parent. With the last folder gone the root takes over again.
    model.selectionChanged({}, QItemSelection(a, b));
    EXPECT_EQ(folderPaths(model.selectedFolders()), QStringList({ path(QStringLiteral("usb")) }));
    EXPECT_EQ(updates.count(), 3);

    // Back in project mode the tree is gone and nothing is selected.
    model.clearTree();
    // Loading follows clearTree(), which leaves tree mode. In project mode there is no root to
    // fall back to, so an empty selection gives no folders.
    model.loadProjectList();
    EXPECT_FALSE(model.isTreeMode());
    EXPECT_TRUE(model.selectedFolders().isEmpty());
}

} // namespace file_system_model_test
} // namespace

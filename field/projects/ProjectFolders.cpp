/*
 * Maps a project name to its folders under the two working folders and does the listing, testing
 * and deleting on what it finds. Lookups and removals by project name go through one gate that
 * turns a name into a folder only after checking the name and the entry on disk; the file
 * functions then filter by base name inside those folders. Nothing is cached, so each call sees
 * the disk as it is at that moment.
 */
#include "projects/ProjectFolders.h"

#include "core/DeviceFolders.h"
#include "kit/BrowseDlg.h"

#include "base/files/FileTypes.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace FieldProjects {

namespace {
namespace project_folders {

// The folder of the project inside a working folder, when it is a real folder there.
bool realFolderInside(const QDir& workingFolder, const QString& project, QDir& folder)
{
    // This has to come before the path is built: absoluteFilePath would let ".." climb out of the
    // working folder and would return an absolute path unchanged.
    if (!Tqn::isValidFileName(project))
        return false;
    const QFileInfo info(workingFolder.absoluteFilePath(project));
    // isDir follows links, so a link to a directory would pass that test alone; the link test
    // rejects it.
    if (info.isSymLink() || !info.isDir())
        return false;
    folder = QDir(info.absoluteFilePath());
    return true;
}

} // namespace project_folders
} // namespace

QStringList subfolderNames(const QDir& dir)
{
    QStringList names;
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // QDir::Dirs also lists links to directories, hence the extra test.
        if (!entry.isSymLink())
            names << entry.fileName();
    }
    return names;
}

QList<QDir> projectFolders(const QString& project)
{
    return projectFolders(project, FieldCore::newProjectsDir(), FieldCore::inTransferDir());
}

QList<QDir> projectFolders(const QString& project, const QDir& made, const QDir& transferred)
{
    QList<QDir> folders;
    for (const QDir* working : { &made, &transferred }) {
        QDir folder;
        if (project_folders::realFolderInside(*working, project, folder))
            folders << folder;
    }
    return folders;
}

QStringList projectFiles(const QDir& folder, const QString& baseName)
{
    QStringList files;
    if (!Tqn::isValidFileName(baseName))
        return files;
    // Hidden entries are asked for too, so that a removal also reaches files such as ones with a
    // leading dot. System adds entries that are no regular files, which the loop drops again.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString name = entry.fileName();
        // The wildcard "<base>.*" of the working folders: a dot must follow the base name.
        if (name.size() <= baseName.size() || name.at(baseName.size()) != QLatin1Char('.'))
            continue;
        // The complete base name ends at the last dot. For base "M1", "M1.old.tqn8" has its dot at
        // index 2 and passes the test above, but its complete base name "M1.old" differs.
        if (entry.completeBaseName().compare(baseName, Qt::CaseInsensitive) == 0)
            files << entry.absoluteFilePath();
    }
    return files;
}

bool projectFileExists(const QString& project, const QString& baseName)
{
    const QList<QDir> folders = projectFolders(project);
    return std::any_of(
        folders.begin(), folders.end(), [&](const QDir& folder) { return !projectFiles(folder, baseName).isEmpty(); });
}

bool removeProjectFolders(const QString& project)
{
    // A failure leaves the folders deleted before it gone, so "new" may be missing while
    // "inTransfer" remains. A project without folders counts as removed.
    for (const QDir& folder : projectFolders(project)) {
        if (!Kit::FileOperations::removeDirectoryTree(folder.absolutePath()))
            return false;
    }
    return true;
}

bool removeProjectFiles(const QString& project, const QString& baseName)
{
    for (const QDir& folder : projectFolders(project)) {
        for (const QString& file : projectFiles(folder, baseName)) {
            if (!QFile::remove(file))
                return false;
        }
    }
    return true;
}

QStringList projectNames()
{
    QStringList names = subfolderNames(FieldCore::newProjectsDir());
    names << subfolderNames(FieldCore::inTransferDir());
    // std::unique drops only neighbouring repeats, so the sort must come first. The comparison is
    // exact: "Demo" and "demo" both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString existingProjectName(const QString& name)
{
    for (const QDir& working : { FieldCore::newProjectsDir(), FieldCore::inTransferDir() }) {
        for (const QString& existing : subfolderNames(working)) {
            if (existing.compare(name, Qt::CaseInsensitive) == 0)
                return existing;
        }
    }
    return {};
}

} // namespace FieldProjects

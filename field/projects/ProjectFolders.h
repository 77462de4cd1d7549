#pragma once
// A project is a folder name under the device's two working folders, "new" (made or changed on
// the device) and "inTransfer" (transferred); the same name under both is one project. These
// find, test and remove a project's folders and its files by base name. They only ever touch
// real folders and regular files inside the two working folders: a name that is no file name
// ("..", "a/b") finds nothing, and a symbolic link is neither entered nor removed.

#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace FieldProjects {

// The project's existing folders: the one in "new" first, then the one in "inTransfer".
QList<QDir> projectFolders(const QString& project);
// The same below working folders the caller looked up once, for many projects in a row.
QList<QDir> projectFolders(const QString& project, const QDir& made, const QDir& transferred);
// The regular files directly in folder whose complete base name is baseName ignoring case and
// that have a suffix: "M1" finds M1.tqn8 and m1.DXF, not M1.old.tqn8 nor a file named M1.
QStringList projectFiles(const QDir& folder, const QString& baseName);
// True once one of the project's folders holds such a file.
bool projectFileExists(const QString& project, const QString& baseName);
// Deletes each of the project's folders with its contents; false at the first that stays.
bool removeProjectFolders(const QString& project);
// Removes the project's files of that base name, whatever their suffix; false at the first
// that stays.
bool removeProjectFiles(const QString& project, const QString& baseName);

// The project names of both working folders, sorted by code unit with exact repeats dropped.
QStringList projectNames();
// The project's name as it is spelled on disk when a folder of that name, ignoring case, is in
// "new" or else in "inTransfer"; empty when there is none.
QString existingProjectName(const QString& name);
// The folder names directly in dir (real folders only, no hidden ones), in the order the file
// system gives them.
QStringList subfolderNames(const QDir& dir);

} // namespace FieldProjects

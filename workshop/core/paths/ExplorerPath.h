#pragma once

// The text of an explorer path, as the workshop modules pass it between them: empty (none),
// "root", "root/project/" (a project or a folder in it, always closed by '/') or
// "root/project/name.suffix" (a file). Pure text operations; nothing here touches the disk.

#include <QtCore/QString>
#include <QtCore/QStringView>

class QVariant;

namespace Workshop {

using ExplorerPath = QString;

enum class ExplorerPathKind { Root = 0, Project = 1, File = 2 };

ExplorerPath joinPath3(const QString& root, const QString& project, const QString& baseName, const QString& suffix);
ExplorerPath explorerPathFromVariant(const QVariant& value);
bool isRootPath(const ExplorerPath& path);
bool hasFileNamePart(const ExplorerPath& path);
QString fileBaseName(const ExplorerPath& path);
// From the last '.' on; the whole path when it has no '.'.
QString fileSuffix(const ExplorerPath& path);
ExplorerPath parentFolderPath(const ExplorerPath& path);
ExplorerPath joinPath(const ExplorerPath& folder, const QString& baseName, const QString& suffix);
ExplorerPath childFolderPath(const ExplorerPath& folder, const QString& name);
QStringView pathMiddle(const ExplorerPath& path);
// One trailing '/' removed and '/' turned into the platform's separator ("root/project" here).
QString toNativePath(const ExplorerPath& path);
// The text a user typed, checked as a path of the kind: slashes for backslashes (and, for a
// project, a closing '/'), or empty when it is not such a path. A segment "." or ".." is
// refused, so a checked path never climbs out of its root.
ExplorerPath checkExplorerPath(ExplorerPathKind kind, const QString& text);

} // namespace Workshop

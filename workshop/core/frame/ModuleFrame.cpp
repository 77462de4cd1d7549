/*
 * Keeps the recent-file list of a file module and holds the path rules around it. The list is read
 * from the module's settings group on construction, changed in memory while the module lives, and
 * written back by the destructor. Reading may convert a legacy list of absolute paths first, which
 * needs the explorer's root folders from another group. The functions on plain lists and paths
 * touch no settings.
 */
#include "workshop/core/frame/ModuleFrame.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace Workshop {

FileModuleFrame::FileModuleFrame(const QString& settingsGroup, QWidget* parent)
    : ModuleFrame(parent)
    , m_settingsGroup(settingsGroup)
    , m_recentFiles(loadRecentFiles(settingsGroup))
{
}

FileModuleFrame::~FileModuleFrame()
{
    saveRecentFiles(m_settingsGroup, m_recentFiles);
}

void FileModuleFrame::setRecentFiles(const QStringList& files)
{
    m_recentFiles = files.mid(0, kMaxRecentFiles);
}

void FileModuleFrame::addRecentFile(const QString& path)
{
    addRecentFileTo(m_recentFiles, path);
}

void addRecentFileTo(QStringList& list, const QString& path)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        // An entry found again moves to the front in its old spelling, even where the new path
        // differs in case.
        if (list[i].compare(path, Qt::CaseInsensitive) == 0) {
            if (i > 0)
                list.move(i, 0);
            return;
        }
    }
    list.prepend(path);
    if (list.size() > kMaxRecentFiles)
        list.resize(kMaxRecentFiles);
}

std::optional<ExplorerPath> renamedPath(const ExplorerPath& path, const ExplorerPath& from, const ExplorerPath& to)
{
    // An empty path means no document or no rename, so there is nothing to move.
    if (path.isEmpty() || from.isEmpty() || to.isEmpty())
        return std::nullopt;
    if (path == from)
        return to;
    // Below the folder means past its closing '/': "r/kitchen/" does not hold "r/kitchen2/".
    if (from.endsWith(QLatin1Char('/')) && to.endsWith(QLatin1Char('/')) && path.startsWith(from))
        return to + path.mid(from.size());
    return std::nullopt;
}

QStringList convertLegacyRecentFiles(const QStringList& legacy, const QStringList& rootFolders)
{
    QStringList result;
    result.reserve(legacy.size());
    for (const QString& entry : legacy) {
        // Lists written on Windows: '\' separates there.
        const QString file = QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString converted = entry;
        for (QString root : rootFolders) {
            root.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // Closing separators go, so that "D:/Shop/" and "D:/Shop" behave alike. A root of
            // nothing but separators ends up empty and is skipped below, as it would match any
            // absolute path.
            while (root.endsWith(QLatin1Char('/')))
                root.chop(1);
            // Below the root means past a separator: "/data/Shop" does not hold "/data/Shopping".
            if (root.isEmpty() || !file.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive))
                continue;
            const QFileInfo info(file);
            // The folder below the root as the entry spells it (the root may differ in case).
            const QString below = file.mid(root.size() + 1);
            const qsizetype slash = below.lastIndexOf(QLatin1Char('/'));
            const QString relativeFolder = slash < 0 ? QString() : below.left(slash);
            // For root "D:/Shop" and file "d:/shop/Smith/top.dat" the parts are "Shop", "Smith",
            // "top" and ".dat": the root's last folder name, in the root's spelling, stands in for
            // its full path.
            converted = joinPath3(root.mid(root.lastIndexOf(QLatin1Char('/')) + 1), relativeFolder,
                info.completeBaseName(), QLatin1Char('.') + info.suffix());
            break;
        }
        result.append(converted);
    }
    return result;
}

QStringList loadRecentFiles(const QString& settingsGroup)
{
    HostSettings settings;
    settings.beginGroup(settingsGroup);
    // The new key wins even when its list is empty, so a cleared list does not bring the legacy
    // one back.
    if (settings.contains(Keys::kRecentFiles))
        return settings.value(Keys::kRecentFiles).toStringList();
    if (!settings.contains(Keys::kRecentFilesLegacy))
        return {};
    const QStringList legacy = settings.value(Keys::kRecentFilesLegacy).toStringList();
    // Groups nest, so this one must be closed before the explorer's is opened, and opened again
    // for storing.
    settings.endGroup();
    settings.beginGroup(QString::fromLatin1(Keys::kGroupExplorer));
    settings.beginGroup(QString::fromLatin1(Keys::kShared));
    const QStringList roots = settings.value(Keys::kRootFolders).toStringList();
    settings.endGroup();
    settings.endGroup();
    const QStringList converted = convertLegacyRecentFiles(legacy, roots);
    settings.beginGroup(settingsGroup);
    settings.setValue(Keys::kRecentFiles, converted);
    return converted;
}

void saveRecentFiles(const QString& settingsGroup, const QStringList& list)
{
    HostSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(Keys::kRecentFiles, list);
}

QString saveChangesQuestion(const QString& documentTitle)
{
    QString title = documentTitle;
    // One closing '*' is the mark of a change and does not belong in the question.
    if (title.endsWith(QLatin1Char('*')))
        title.chop(1);
    return QCoreApplication::translate(
        "Workshop::FileModuleFrame", "Would you like to save the changes you have made to \"%1\"?")
        .arg(title);
}

} // namespace Workshop

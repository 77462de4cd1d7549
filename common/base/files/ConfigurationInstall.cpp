/*
 * Swaps one shipped folder tree for another inside a destination folder, then stores in the
 * settings which definition files the new tree brought. The old tree is taken out first, by
 * comparing it with its source, because the copy refuses to overwrite. A failed step ends the run,
 * and the settings come last, so a failed copy leaves them as they were.
 */
#include "base/files/ConfigurationInstall.h"

#include "base/text/FieldAppKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <array>

namespace Tqn {

namespace {
namespace configuration_install {

struct DefinitionRow {
    const char* key;
    const char* folder;
    const char* pattern;
    bool removeExtension;
};

constexpr std::array<DefinitionRow, 5> kDefinitionRows { {
    { FieldAppKeys::kPrjAttrDefinitions, "attrDef", "*Prj.tqad", true },
    { FieldAppKeys::kMsrAttrDefinitions, "attrDef", "*Msr.tqad", true },
    { FieldAppKeys::kPdfDefinitions, "pdfDef", "*.pdfTmpl", true },
    { FieldAppKeys::kPdfExpLogo, "images", "*.*", false },
    { FieldAppKeys::kZUviLibLast, "libs", "*.ctptbl", true },
} };

constexpr qint64 kCompareChunk = 64 * 1024;

QFileInfoList entries(const QString& folder)
{
    // Sorted by name, so that every run walks and chooses the same way.
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
}

// A file that cannot be opened counts as different, so removeInstalled keeps it. Sizes are
// compared before any content; two files of 150 KiB then take three reads each, of 64, 64 and 22
// KiB.
bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(kCompareChunk) != second.read(kCompareChunk))
            return false;
    }
    return true;
}

// Walks the source, not the destination, so a file the user added under a name of his own is never
// looked at. Folders stay, even when emptied. relative grows with the depth, so kept lists
// "attrDef/aPrj.tqad" and not the bare name.
bool removeInstalled(const QString& source, const QString& destination, const QString& relative, QStringList* kept)
{
    bool ok = true;
    for (const QFileInfo& entry : entries(source)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        const QFileInfo installed(target);
        const QString relativeName = relative + entry.fileName();
        if (entry.isSymLink() || installed.isSymLink())
            continue;
        if (entry.isDir()) {
            if (installed.isDir() && !removeInstalled(entry.filePath(), target, relativeName + QLatin1Char('/'), kept))
                ok = false;
            continue;
        }
        if (!installed.isFile())
            continue;
        // A changed file is reported but is no failure; only a removal that fails makes the result
        // false.
        if (!sameContents(entry.filePath(), target)) {
            if (kept)
                kept->append(relativeName);
            continue;
        }
        if (!QFile::remove(target))
            ok = false;
    }
    return ok;
}

// Cuts at the last dot only: "a.b.tqad" becomes "a.b".
QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace configuration_install
} // namespace

using namespace configuration_install;

bool removeInstalledFiles(const QString& source, const QString& destination, QStringList* kept)
{
    if (!QFileInfo(source).isDir() || !QFileInfo(destination).isDir())
        return false;
    return removeInstalled(source, destination, QString(), kept);
}

bool copyConfigurationTree(const QString& source, const QString& destination)
{
    bool ok = true;
    for (const QFileInfo& entry : entries(source)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            // A folder that cannot be made costs its whole subtree; its siblings are still copied.
            if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
                ok = false;
                continue;
            }
            if (!copyConfigurationTree(entry.filePath(), target))
                ok = false;
            continue;
        }
        if (!QFile::copy(entry.filePath(), target))
            ok = false;
    }
    return ok;
}

ConfigurationInstallResult installConfigurationFolder(
    const QString& oldSource, const QString& newSource, const QString& destination, QSettings& field)
{
    ConfigurationInstallResult result;
    if (destination.isEmpty())
        return result;
    if (QFileInfo(destination).isDir()) {
        // Without the old source nothing tells shipped files from the user's, so an existing
        // destination is then left untouched.
        if (!QFileInfo(oldSource).isDir() || !removeInstalledFiles(oldSource, destination, &result.kept))
            return result;
    }
    else if (!QDir().mkpath(destination)) {
        return result;
    }
    // A kept file whose path the new tree also has makes the copy fail, and the settings are not
    // reached.
    if (!QFileInfo(newSource).isDir() || !copyConfigurationTree(newSource, destination))
        return result;

    for (const DefinitionRow& row : kDefinitionRows) {
        const QDir folder(QDir(newSource).filePath(QLatin1String(row.folder)));
        if (!folder.exists())
            continue;
        const QStringList found
            = folder.entryList({ QLatin1String(row.pattern) }, QDir::Files | QDir::Hidden, QDir::Name);
        // Without a match the key keeps its earlier value; with several, the first by name is
        // taken.
        if (found.isEmpty())
            continue;
        field.setValue(QLatin1String(row.key), row.removeExtension ? withoutExtension(found.first()) : found.first());
    }
    field.sync();
    result.ok = field.status() == QSettings::NoError;
    return result;
}

} // namespace Tqn

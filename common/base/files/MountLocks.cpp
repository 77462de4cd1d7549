/*
 * Decides from the kernel's mount table whether file locks in a folder stay on this machine.
 * folderKeepsLocksLocal resolves the folder and reads the table; mountKeepsLocksLocal finds the
 * mount holding the path and checks its options. The answer is false when the table cannot be read
 * or no mount matches.
 */
#include "base/files/MountLocks.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Tqn {

namespace {

QString unescapeMountPath(QStringView text)
{
    // The kernel writes blanks, tabs, line breaks and backslashes as three octal digits.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "\040" is octal for 32, a blank. Digits that are not octal convert to 0, and the
        // backslash is then kept as it is.
        if (text[i] == u'\\' && i + 3 < text.size() && text.mid(i + 1, 3).toString().toInt(nullptr, 8) > 0) {
            out += QChar(text.mid(i + 1, 3).toString().toInt(nullptr, 8));
            i += 3;
        }
        else
            out += text[i];
    }
    return out;
}

bool optionsKeepLocksLocal(QStringView options)
{
    for (QStringView option : options.split(u',')) {
        if (option == u"nolock" || option == u"nobrl")
            return true;
        // "local_lock=flock" counts as local, "local_lock=none" does not.
        if (option.startsWith(u"local_lock") && option != u"local_lock=none")
            return true;
    }
    return false;
}

bool isUnder(const QString& path, const QString& mountPoint)
{
    // The root needs its own case, since adding the slash would give "//". For other mounts that
    // slash keeps /mnt/ab from counting as under /mnt/a.
    if (mountPoint == QStringLiteral("/"))
        return true;
    return path == mountPoint || path.startsWith(mountPoint + u'/');
}

} // namespace

bool mountKeepsLocksLocal(QStringView mountInfo, const QString& absolutePath)
{
    qsizetype bestLength = -1;
    bool bestLocal = false;
    for (QStringView line : mountInfo.split(u'\n')) {
        const auto fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 6)
            continue;
        const QString mountPoint = unescapeMountPath(fields[4]);
        // The longest mount point wins: for /mnt/a/x, /mnt/a beats /mnt and /.
        if (!isUnder(absolutePath, mountPoint) || mountPoint.size() < bestLength)
            continue;
        bool local = optionsKeepLocksLocal(fields[5]);
        // The number of optional fields varies, so "-" is searched for; file system type, source
        // and superblock options follow it, hence i + 3.
        for (qsizetype i = 6; i < fields.size(); ++i) {
            if (fields[i] == u"-") {
                if (i + 3 < fields.size())
                    local = local || optionsKeepLocksLocal(fields[i + 3]);
                break;
            }
        }
        // A later line of the same mount point is mounted over the earlier one.
        bestLength = mountPoint.size();
        bestLocal = local;
    }
    return bestLocal;
}

bool folderKeepsLocksLocal(const QString& folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // Resolving symbolic links finds the mount of the real target. The result is empty for a
    // folder that does not exist, and the absolute path is used instead.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    return mounts.open(QIODevice::ReadOnly)
        && mountKeepsLocksLocal(QString::fromUtf8(mounts.readAll()), canonical.isEmpty() ? absolute : canonical);
}

} // namespace Tqn

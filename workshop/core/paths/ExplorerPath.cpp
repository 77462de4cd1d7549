#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QVariant>

namespace Workshop {

namespace {

// The position of the last '/' searching backwards from the second-to-last character when
// the path ends with '/', else from the last; -1 when there is none.
qsizetype lastSeparatorBeforeEnd(const QString& path, bool endsWithSlash)
{
    const qsizetype from = endsWithSlash ? path.size() - 2 : path.size() - 1;
    if (from < 0)
        return -1;
    return path.lastIndexOf(QLatin1Char('/'), from);
}

const QRegularExpression& explorerPattern(ExplorerPathKind kind)
{
    // A segment: anything but \ / : * ? " < > | tab, carriage return and line feed.
    static const QString segment = QStringLiteral("[^\\\\/:*?\"<>|\t\r\n]+");
    static const QString separator = QStringLiteral("[\\\\/]");
    static const QString suffixWord = QStringLiteral("[a-zA-Z0-9_-]+");
    static const QRegularExpression root(QRegularExpression::anchoredPattern(segment));
    static const QRegularExpression project(
        QRegularExpression::anchoredPattern(QStringLiteral("(") + segment + separator + QStringLiteral("){2,}")));
    static const QRegularExpression file(QRegularExpression::anchoredPattern(QStringLiteral("(") + segment + separator
        + QStringLiteral("){2,}") + segment + QStringLiteral("\\.") + suffixWord));
    switch (kind) {
    case ExplorerPathKind::Root:
        return root;
    case ExplorerPathKind::Project:
        return project;
    case ExplorerPathKind::File:
        break;
    }
    return file;
}

bool hasDotSegment(const QString& text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('/') && text[i] != QLatin1Char('\\'))
            continue;
        const QStringView part = QStringView(text).mid(start, i - start);
        if (part == u"." || part == u"..")
            return true;
        start = i + 1;
    }
    return false;
}

} // namespace

ExplorerPath joinPath3(const QString& root, const QString& project, const QString& baseName, const QString& suffix)
{
    if (root.isEmpty())
        return {};
    if (project.isEmpty())
        return root;
    if (baseName.isEmpty())
        return root + QLatin1Char('/') + project + QLatin1Char('/');
    return root + QLatin1Char('/') + project + QLatin1Char('/') + baseName + suffix;
}

ExplorerPath explorerPathFromVariant(const QVariant& value)
{
    return value.toString();
}

bool isRootPath(const ExplorerPath& path)
{
    return !path.isEmpty() && !path.contains(QLatin1Char('/'));
}

bool hasFileNamePart(const ExplorerPath& path)
{
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    return last >= 0 && last != path.size() - 1;
}

QString fileBaseName(const ExplorerPath& path)
{
    if (path.isEmpty())
        return {};
    const bool endsWithSlash = path.endsWith(QLatin1Char('/'));
    const qsizetype i = lastSeparatorBeforeEnd(path, endsWithSlash);
    qsizetype end = 0;
    if (i < 0)
        end = path.size();
    else if (endsWithSlash)
        end = path.size() - 1;
    else
        end = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = end - i - 1;
    return length < 0 ? path.mid(i + 1) : path.mid(i + 1, length);
}

QString fileSuffix(const ExplorerPath& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot);
}

ExplorerPath parentFolderPath(const ExplorerPath& path)
{
    const bool endsWithSlash = path.endsWith(QLatin1Char('/'));
    const qsizetype i = lastSeparatorBeforeEnd(path, endsWithSlash);
    const qsizetype first = path.indexOf(QLatin1Char('/'));
    const qsizetype length = i != first ? i + 1 : i;
    return length <= 0 ? QString() : path.left(length);
}

ExplorerPath joinPath(const ExplorerPath& folder, const QString& baseName, const QString& suffix)
{
    return folder + baseName + suffix;
}

ExplorerPath childFolderPath(const ExplorerPath& folder, const QString& name)
{
    QString result = folder;
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result + name + QLatin1Char('/');
}

QStringView pathMiddle(const ExplorerPath& path)
{
    const qsizetype first = path.indexOf(QLatin1Char('/'));
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype length = last - first - 1;
    if (first < 0 || length <= 0)
        return {};
    return QStringView(path).mid(first + 1, length);
}

QString toNativePath(const ExplorerPath& path)
{
    QString result = path;
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return QDir::toNativeSeparators(result);
}

ExplorerPath checkExplorerPath(ExplorerPathKind kind, const QString& text)
{
    QString tested = text;
    // A closing backslash closes a project as well as a slash does.
    if (kind == ExplorerPathKind::Project && !tested.endsWith(QLatin1Char('/')) && !tested.endsWith(QLatin1Char('\\')))
        tested += QLatin1Char('/');
    if (!explorerPattern(kind).match(tested).hasMatch() || hasDotSegment(tested))
        return {};
    if (kind == ExplorerPathKind::Root)
        return tested;
    tested.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return tested;
}

} // namespace Workshop

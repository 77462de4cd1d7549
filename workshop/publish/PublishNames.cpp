/*
 * Turns names that come from users and layouts into file names and paths for the outputs of a run.
 * The functions share no state and can be used alone: one cleans a single name part, one compares
 * a path with a folder, one names a whole list of layouts. OutputNames does keep state, the set of
 * paths it has given out, so one object has to serve the whole run for its numbering to work.
 */
#include "workshop/publish/PublishNames.h"

#include <map>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ExplorerModule {

QString sanitizeNamePart(const QString& part)
{
    QString out;
    out.reserve(part.size());
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        // Replacement is one for one, so the length stays the same: "a/b:c" becomes "a_b_c".
        const bool forbidden = u < 0x20 || u == 0x7f || u == u'\\' || u == u'/' || u == u':' || u == u'*' || u == u'?'
            || u == u'"' || u == u'<' || u == u'>' || u == u'|';
        out += forbidden ? QChar(u'_') : c;
    }
    bool onlyDots = true;
    for (const QChar c : out)
        onlyDots = onlyDots && c == QLatin1Char('.');
    // An empty part also counts as only dots, since the loop has nothing to clear the flag. Only
    // the first character is replaced: ".." gives "_." and "" gives "_".
    if (onlyDots)
        return QStringLiteral("_") + out.mid(1);
    return out;
}

namespace {

// The canonical form of the deepest part that exists, the rest appended as written.
QString canonicalAsFarAsExists(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty()) {
        // canonicalFilePath is empty for a path that does not exist, so the loop moves one step up
        // and collects what it cut off. With only "/out" present, "/out/new/a.pdf" ends with
        // "/out" and rest "new/a.pdf".
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        const QString last = existing.mid(slash + 1);
        rest = rest.isEmpty() ? last : last + QLatin1Char('/') + rest;
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
        // The root has no parent to try next; without this exit the loop would not end.
        if (existing == QLatin1String("/") && QFileInfo(existing).canonicalFilePath().isEmpty())
            break;
    }
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool isInsideFolder(const QString& folder, const QString& path)
{
    const QString base = canonicalAsFarAsExists(folder);
    const QString target = canonicalAsFarAsExists(path);
    if (target.compare(base, Qt::CaseInsensitive) == 0)
        return true;
    // A root folder already ends in a slash; a second one would match nothing.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.startsWith(prefix, Qt::CaseInsensitive);
}

std::vector<QString> sawLayoutFileNames(const Tqn::SketchList& layouts)
{
    std::vector<QString> names;
    names.reserve(layouts.elements.size());
    std::map<QString, int> uses;
    for (const Tqn::SketchList::Element& layout : layouts.elements) {
        QString name = QString::fromStdString(layout.name);
        for (QChar& c : name) {
            if (QStringView(u"\\/:*?\"<>|").contains(c))
                c = QLatin1Char('_');
        }
        names.push_back(name);
        if (!name.isEmpty())
            ++uses[name];
    }
    // Numbering waits until all names are counted, so the first of a shared name gets its position
    // too: "A", "B", "A" become "A_1", "B", "A_3".
    for (size_t i = 0; i < names.size(); ++i) {
        const QString position = QString::number(i + 1);
        if (names[i].isEmpty())
            names[i] = QCoreApplication::translate("Publisher", "Slab_%1").arg(position);
        else if (uses[names[i]] > 1)
            names[i] += QLatin1Char('_') + position;
    }
    return names;
}

QString OutputNames::take(const QString& folder, const QString& baseName, const QString& suffix)
{
    const QDir dir(folder);
    QString path = dir.absoluteFilePath(baseName + suffix);
    for (int n = 2; m_taken.contains(path.toCaseFolded()); ++n)
        path = dir.absoluteFilePath(baseName + QStringLiteral("_%1").arg(n) + suffix);
    // Only names given out by this object count; files already on disk are not looked at.
    m_taken.insert(path.toCaseFolded());
    return path;
}

} // namespace ExplorerModule

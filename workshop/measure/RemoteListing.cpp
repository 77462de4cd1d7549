#include "workshop/measure/RemoteListing.h"

#include <QtCore/QList>

namespace TracelonModule {

namespace {

// Lines end in CR LF; a name may hold a lone LF (a server that lists it as it is), so only a
// listing without any CR LF is split at LF.
QList<QByteArray> listingLines(const QByteArray& data)
{
    const QByteArray separator = data.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype end = data.indexOf(separator, from);
        if (end < 0)
            end = data.size();
        if (end > from)
            lines.append(data.mid(from, end - from));
        from = end + separator.size();
    }
    return lines;
}

enum class LineKind { Entry, Skipped, Ignored, Malformed };

QString nameText(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

// "type=file;size=12;modify=20240101120000; name": facts, one space, the name.
LineKind readMlsdLine(const QByteArray& line, RemoteListing& listing)
{
    const qsizetype space = line.indexOf(' ');
    if (space <= 0)
        return LineKind::Malformed;
    RemoteEntry entry;
    entry.name = nameText(line.mid(space + 1));
    QByteArray type;
    bool sizeOk = true;
    for (const QByteArray& fact : line.left(space).split(';')) {
        if (fact.isEmpty())
            continue;
        const qsizetype equals = fact.indexOf('=');
        if (equals <= 0)
            return LineKind::Malformed;
        const QByteArray key = fact.left(equals).toLower();
        const QByteArray value = fact.mid(equals + 1);
        if (key == "type")
            type = value.toLower();
        else if (key == "size")
            entry.size = value.toLongLong(&sizeOk);
    }
    if (!sizeOk || entry.size < -1)
        return LineKind::Malformed;
    if (type == "cdir" || type == "pdir" || type.startsWith("os.unix=sl"))
        return LineKind::Ignored;
    if (type == "dir")
        entry.isDir = true;
    else if (type == "file")
        entry.isFile = true;
    else
        return type.isEmpty() ? LineKind::Malformed : LineKind::Ignored; // a link: known, not wanted
    if (!isAcceptableRemoteName(entry.name)) {
        listing.skipped.append(entry.name);
        return LineKind::Skipped;
    }
    listing.entries.push_back(entry);
    return LineKind::Entry;
}

// Splits off the first n fields separated by blanks; the rest (the name) keeps its own blanks
// but loses the one run of blanks that separates it.
bool splitFields(const QByteArray& line, int n, QList<QByteArray>& fields, QByteArray& rest)
{
    qsizetype at = 0;
    for (int i = 0; i < n; ++i) {
        while (at < line.size() && line.at(at) == ' ')
            ++at;
        const qsizetype start = at;
        while (at < line.size() && line.at(at) != ' ')
            ++at;
        if (at == start)
            return false;
        fields.append(line.mid(start, at - start));
    }
    while (at < line.size() && line.at(at) == ' ')
        ++at;
    rest = line.mid(at);
    return !rest.isEmpty();
}

// "drwxr-xr-x 2 user group 4096 Jan  1 12:00 name" or "01-01-24  12:00PM  <DIR>  name".
LineKind readListLine(const QByteArray& line, RemoteListing& listing)
{
    if (line.startsWith("total "))
        return LineKind::Ignored;
    QList<QByteArray> fields;
    QByteArray rest;
    RemoteEntry entry;
    const char kind = line.isEmpty() ? '\0' : line.at(0);
    if (kind == 'd' || kind == '-' || kind == 'l' || kind == 'c' || kind == 'b' || kind == 'p' || kind == 's') {
        if (line.size() < 10 || !splitFields(line, 8, fields, rest))
            return LineKind::Malformed;
        if (kind != 'd' && kind != '-')
            return LineKind::Ignored;
        bool ok = true;
        entry.size = fields.at(4).toLongLong(&ok);
        if (!ok || entry.size < 0)
            return LineKind::Malformed;
        entry.isDir = kind == 'd';
        entry.isFile = kind == '-';
    }
    else if (kind >= '0' && kind <= '9') {
        if (!splitFields(line, 3, fields, rest))
            return LineKind::Malformed;
        if (fields.at(2) == "<DIR>") {
            entry.isDir = true;
        }
        else {
            bool ok = true;
            entry.size = fields.at(2).toLongLong(&ok);
            if (!ok || entry.size < 0)
                return LineKind::Malformed;
            entry.isFile = true;
        }
    }
    else {
        return LineKind::Malformed;
    }
    entry.name = nameText(rest);
    if (entry.name == QLatin1String(".") || entry.name == QLatin1String(".."))
        return LineKind::Ignored;
    if (!isAcceptableRemoteName(entry.name)) {
        listing.skipped.append(entry.name);
        return LineKind::Skipped;
    }
    listing.entries.push_back(entry);
    return LineKind::Entry;
}

} // namespace

bool isAcceptableRemoteName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxRemoteNameLength || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

RemoteListing parseRemoteListing(const QByteArray& data, bool mlsd)
{
    RemoteListing listing;
    LineKind last = LineKind::Ignored;
    for (const QByteArray& line : listingLines(data)) {
        const LineKind kind = mlsd ? readMlsdLine(line, listing) : readListLine(line, listing);
        if (kind != LineKind::Malformed) {
            last = kind;
            continue;
        }
        // A server that ends lines in a bare LF splits a name holding one: what follows an entry
        // and is no entry itself is the rest of that name, which is then refused as a whole.
        if (last == LineKind::Entry) {
            listing.skipped.append(listing.entries.back().name + QLatin1Char('\n') + nameText(line));
            listing.entries.pop_back();
            last = LineKind::Skipped;
        }
        else if (last == LineKind::Skipped) {
            listing.skipped.last() += QLatin1Char('\n') + nameText(line);
        }
        else {
            ++listing.malformedLines;
        }
    }
    return listing;
}

} // namespace TracelonModule

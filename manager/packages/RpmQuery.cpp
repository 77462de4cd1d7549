#include "packages/RpmQuery.h"

#include <QtCore/QList>

#include <algorithm>
#include <array>
#include <optional>

namespace UlvRpm {

namespace {

constexpr char kSeparator = '\x1f';

// The row kinds in the order the format prints them, with the fields each row holds.
struct RowKind {
    char tag;
    int fields;
};
constexpr std::array<RowKind, 5> kRowKinds { { { 'P', 4 }, { 'R', 4 }, { 'C', 4 }, { 'O', 4 }, { 'F', 2 } } };
// The header: its tag, name, version, group and the five counts.
constexpr int kHeaderFields = 4 + int(kRowKinds.size());

Tqn::Failure queryFailure(const char* what, int line)
{
    return Tqn::Failure(QStringLiteral("Unreadable package data (%1), line %2.").arg(QLatin1String(what)).arg(line),
        QString(), -1, line);
}

Text field(const QList<QByteArrayView>& fields, int index)
{
    const QByteArrayView value = fields[index];
    return packageText(std::string_view(value.data(), std::size_t(value.size())));
}

QList<QByteArrayView> splitFields(QByteArrayView line)
{
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    // One more than any row holds is enough to tell a row with too many.
    for (qsizetype at; (at = line.indexOf(kSeparator, from)) >= 0 && parts.size() <= kHeaderFields; from = at + 1)
        parts.append(line.sliced(from, at - from));
    parts.append(line.sliced(from));
    return parts;
}

// A count of the header: rpm prints "(none)" for an array the package does not hold.
std::optional<qsizetype> rowCount(QByteArrayView text)
{
    if (text == "(none)")
        return 0;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || n < 0 || n > kMaxQueryBytes)
        return std::nullopt;
    return qsizetype(n);
}

} // namespace

QString rpmQueryFormat()
{
    const QString s = QString(QLatin1Char(kSeparator));
    const auto list = [&](const char* tag, const char* name, const char* version, const char* flags) {
        return QLatin1String("[") + QLatin1String(tag) + s + QLatin1String("%{") + QLatin1String(name)
            + QLatin1String("}") + s + QLatin1String("%{") + QLatin1String(version) + QLatin1String("}") + s
            + QLatin1String("%{") + QLatin1String(flags) + QLatin1String("}\n]");
    };
    // The epoch as rpm writes it, only where a package has one: it is what rpm compares first.
    QString header = QLatin1String("H") + s + QLatin1String("%{NAME}") + s
        + QLatin1String("%|EPOCH?{%{EPOCH}:}|%{VERSION}-%{RELEASE}") + s + QLatin1String("%{GROUP}");
    for (const char* counted : { "PROVIDENAME", "REQUIRENAME", "CONFLICTNAME", "OBSOLETENAME", "FILENAMES" })
        header += s + QLatin1String("%{#") + QLatin1String(counted) + QLatin1String("}");
    return header + QLatin1String("\n") + list("P", "PROVIDENAME", "PROVIDEVERSION", "PROVIDEFLAGS")
        + list("R", "REQUIRENAME", "REQUIREVERSION", "REQUIREFLAGS")
        + list("C", "CONFLICTNAME", "CONFLICTVERSION", "CONFLICTFLAGS")
        + list("O", "OBSOLETENAME", "OBSOLETEVERSION", "OBSOLETEFLAGS") + QLatin1String("[F") + s
        + QLatin1String("%{FILENAMES}\n]");
}

Tqn::Result<PackageList> parseRpmQuery(QByteArrayView output)
{
    if (output.size() > kMaxQueryBytes)
        return queryFailure("too long", 0);
    PackageList list;
    Package current;
    bool open = false;
    int packages = 0;
    int lineNumber = 0;
    // The rows the open package still owes, by kind; the kind now due.
    std::array<qsizetype, kRowKinds.size()> owed {};
    std::size_t due = 0;
    const auto allRowsIn = [&] {
        for (; due < kRowKinds.size() && owed[due] == 0; ++due) { }
        return due == kRowKinds.size();
    };
    qsizetype start = 0;
    while (start < output.size()) {
        qsizetype end = output.indexOf('\n', start);
        if (end < 0)
            end = output.size();
        const QByteArrayView line = output.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        const bool between = !open || allRowsIn();
        if (line.isEmpty()) {
            if (between)
                continue;
            return queryFailure("rows do not match the counts", lineNumber);
        }
        const QList<QByteArrayView> fields = splitFields(line);
        if (fields[0] == "H") {
            if (!between)
                return queryFailure("rows do not match the counts", lineNumber);
            if (open)
                list.add(current);
            current = Package();
            if (++packages > kMaxQueryPackages)
                return queryFailure("too many packages", lineNumber);
            if (fields.size() != kHeaderFields)
                return queryFailure("bad header", lineNumber);
            for (std::size_t k = 0; k < kRowKinds.size(); ++k) {
                const std::optional<qsizetype> n = rowCount(fields[4 + int(k)]);
                if (!n)
                    return queryFailure("bad header", lineNumber);
                owed[k] = *n;
            }
            due = 0;
            open = true;
            current.nameVersion.name = field(fields, 1);
            current.nameVersion.version = field(fields, 2);
            current.group = field(fields, 3);
            continue;
        }
        if (!open)
            return queryFailure("no package", lineNumber);
        const auto kind = std::find_if(kRowKinds.begin(), kRowKinds.end(),
            [&](const RowKind& k) { return fields[0].size() == 1 && fields[0][0] == k.tag; });
        if (kind == kRowKinds.end())
            return queryFailure("unknown field", lineNumber);
        // A row of a kind that is not due, one more than counted, or a row cut or joined by a
        // separator: the package's texts have made rows of their own.
        if (allRowsIn() || std::size_t(kind - kRowKinds.begin()) != due || fields.size() != kind->fields)
            return queryFailure("rows do not match the counts", lineNumber);
        --owed[due];
        if (kind->tag == 'F') {
            current.files.items.push_back(QString::fromUtf8(fields[1]).toStdU16String());
            continue;
        }
        CapabilityList* target = kind->tag == 'P' ? &current.provides
            : kind->tag == 'R'                    ? &current.requirements
            : kind->tag == 'C'                    ? &current.conflicts
                                                  : &current.obsoletes;
        bool numeric = false;
        const int32_t flags = fields[3].toInt(&numeric);
        target->items.push_back({ nullptr, field(fields, 1), field(fields, 2), numeric ? flags : 0 });
    }
    if (open && !allRowsIn())
        return queryFailure("rows do not match the counts", lineNumber);
    if (open)
        list.add(current);
    return list;
}

} // namespace UlvRpm

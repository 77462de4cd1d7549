#include "packages/RpmQuery.h"

#include <QtCore/QList>

namespace UlvRpm {

namespace {

constexpr char kSeparator = '\x1f';

Tqn::Failure queryFailure(const char* what, int line)
{
    return Tqn::Failure(QStringLiteral("Unreadable package data (%1), line %2.").arg(QLatin1String(what)).arg(line),
        QString(), -1, line);
}

Text field(const QList<QByteArrayView>& fields, int index)
{
    if (index >= fields.size())
        return std::string();
    const QByteArrayView value = fields[index];
    return packageText(std::string_view(value.data(), std::size_t(value.size())));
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
    return QLatin1String("H") + s + QLatin1String("%{NAME}") + s + QLatin1String("%{VERSION}-%{RELEASE}") + s
        + QLatin1String("%{GROUP}\n") + list("P", "PROVIDENAME", "PROVIDEVERSION", "PROVIDEFLAGS")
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
    const auto close = [&] {
        if (open)
            list.add(current);
        current = Package();
        open = false;
    };
    qsizetype start = 0;
    while (start < output.size()) {
        qsizetype end = output.indexOf('\n', start);
        if (end < 0)
            end = output.size();
        const QByteArrayView line = output.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.isEmpty())
            continue;
        const QList<QByteArrayView> fields = [&] {
            QList<QByteArrayView> parts;
            qsizetype from = 0;
            for (qsizetype at; (at = line.indexOf(kSeparator, from)) >= 0 && parts.size() < 8; from = at + 1)
                parts.append(line.sliced(from, at - from));
            parts.append(line.sliced(from));
            return parts;
        }();
        const QByteArrayView tag = fields[0];
        if (tag == "H") {
            close();
            if (++packages > kMaxQueryPackages)
                return queryFailure("too many packages", lineNumber);
            open = true;
            current.nameVersion.name = field(fields, 1);
            current.nameVersion.version = field(fields, 2);
            current.group = field(fields, 3);
            continue;
        }
        if (!open)
            return queryFailure("no package", lineNumber);
        if (tag == "F") {
            const QByteArrayView path = fields.size() > 1 ? fields[1] : QByteArrayView();
            current.files.items.push_back(QString::fromUtf8(path).toStdU16String());
            continue;
        }
        CapabilityList* target = tag == "P" ? &current.provides
            : tag == "R"                    ? &current.requirements
            : tag == "C"                    ? &current.conflicts
            : tag == "O"                    ? &current.obsoletes
                                            : nullptr;
        if (target == nullptr)
            return queryFailure("unknown field", lineNumber);
        bool numeric = false;
        const int32_t flags = fields.size() > 3 ? fields[3].toInt(&numeric) : 0;
        target->items.push_back({ nullptr, field(fields, 1), field(fields, 2), numeric ? flags : 0 });
    }
    close();
    return list;
}

} // namespace UlvRpm

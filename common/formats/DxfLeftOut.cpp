/*
 * Builds the message line by line, left-out kinds first, then unreadable entities and their first
 * reason, and joins the lines, so nothing to report gives an empty string.
 */
#include "formats/DxfLeftOut.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace Tqn {

namespace {
namespace dxf_left_out {

QString tr(const char* text)
{
    return QCoreApplication::translate("DxfImport", text);
}

} // namespace dxf_left_out
} // namespace

QString dxfLeftOutMessage(
    const std::vector<std::pair<std::string, int64_t>>& skipped, int64_t unreadable, const std::string& firstReason)
{
    using dxf_left_out::tr;
    int64_t total = 0;
    QStringList kinds;
    for (const auto& [kind, count] : skipped) {
        // Such entries add neither to the total nor to the names.
        if (count <= 0)
            continue;
        total += count;
        const QString name = QString::fromStdString(kind);
        kinds << (count == 1 ? name : QString::number(count) + QLatin1Char(' ') + name);
    }
    // A total of 1 means a single kind met once, so its name carries no number. Both values go
    // into one arg call, so a %1 inside a kind's name is not replaced.
    QStringList lines;
    if (total == 1)
        lines << tr("1 entity was left out: %1.").arg(kinds.join(QStringLiteral(", ")));
    else if (total > 1)
        lines << tr("%1 entities were left out: %2.").arg(QString::number(total), kinds.join(QStringLiteral(", ")));
    if (unreadable == 1)
        lines << tr("1 entity could not be read and was left out.");
    else if (unreadable > 1)
        lines << tr("%1 entities could not be read and were left out.").arg(QString::number(unreadable));
    if (unreadable > 0 && !firstReason.empty())
        lines << QString::fromStdString(firstReason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace Tqn

#include "workshop/library/DashPattern.h"

#include <cmath>

#include <QtCore/QLocale>
#include <QtCore/QStringList>

namespace LibraryModule {

std::optional<std::vector<double>> parseDashPattern(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() % 2 != 0)
        return std::nullopt;
    const QLocale c = QLocale::c();
    std::vector<double> pattern;
    pattern.reserve(static_cast<size_t>(parts.size()));
    for (const QString& part : parts) {
        bool ok = false;
        const double value = c.toDouble(part.trimmed(), &ok);
        // Stored styles with such entries read back as the default, and a pen would
        // loop forever on a pattern of zeros.
        if (!ok || !std::isfinite(value) || !(value > 0.0))
            return std::nullopt;
        pattern.push_back(value);
    }
    return pattern;
}

QString dashPatternText(const std::vector<double>& pattern)
{
    QStringList parts;
    for (double value : pattern)
        parts << QString::number(value, 'g', 6);
    return parts.join(QStringLiteral(", "));
}

} // namespace LibraryModule

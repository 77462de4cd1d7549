#include "commands/NumberInput.h"

#include <QtCore/QLocale>

#include <cmath>

namespace FieldCommands {

std::optional<double> parseTypedNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kMaxTypedMagnitude)
        return std::nullopt;
    return value;
}

} // namespace FieldCommands

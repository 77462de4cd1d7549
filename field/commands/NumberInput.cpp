#include "commands/NumberInput.h"

#include <QtCore/QLocale>

#include <cmath>

namespace FieldCommands {

std::optional<double> parseTypedNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // "1,000" is no thousand here: a comma typed by mistake must not move the decimal point.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kMaxTypedMagnitude)
        return std::nullopt;
    return value;
}

} // namespace FieldCommands

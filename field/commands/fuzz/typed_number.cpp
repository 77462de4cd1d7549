// Whatever is typed into a value field, the parser answers a finite number within the bounds, or
// nothing; and a number it answers, written back in the C locale, reads as the same number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QString>

#include "commands/NumberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<double> value = FieldCommands::parseTypedNumber(text);
    if (!value)
        return 0;
    if (!std::isfinite(*value) || std::fabs(*value) > FieldCommands::kMaxTypedMagnitude)
        std::abort();
    const std::optional<double> again = FieldCommands::parseTypedNumber(QString::number(*value, 'g', 17));
    if (!again || std::fabs(*again - *value) > 0.0)
        std::abort();
    return 0;
}

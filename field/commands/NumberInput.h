#pragma once
// Numbers the templater types into the prompt panel and the command dialogs. Every command reads
// them through this one parser, so that a field that says "1,5", "inf" or "1e400" means the same
// everywhere: not a number.

#include <QtCore/QString>

#include <optional>

namespace FieldCommands {

// The largest magnitude a typed value may have; beyond it the text counts as no number.
inline constexpr double kMaxTypedMagnitude = 1e7;

// The text read in the C locale (surrounding blanks allowed); nothing for text that is no number,
// for a value that is not finite and for one whose magnitude exceeds kMaxTypedMagnitude.
std::optional<double> parseTypedNumber(const QString& text);

} // namespace FieldCommands

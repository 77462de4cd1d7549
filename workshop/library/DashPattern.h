#pragma once
// The text form of a profile style's dash pattern: line and gap lengths in units of the
// line width, separated by commas ("2, 3, 0.5, 1.5"), read and written without the
// user's locale.

#include <optional>
#include <vector>

#include <QtCore/QString>

namespace LibraryModule {

// Empty parts are skipped, so doubled and trailing commas pass and an empty text is a
// solid line (an empty pattern). No value: an odd number of parts, a part that is not a
// number, or a pattern a pen cannot draw (an entry that is not finite or not above zero;
// the stored style would read back as the default).
std::optional<std::vector<double>> parseDashPattern(const QString& text);

// Each entry with six significant digits, joined by ", "; the empty pattern is empty.
QString dashPatternText(const std::vector<double>& pattern);

} // namespace LibraryModule

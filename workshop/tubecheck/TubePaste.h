#pragma once

// The reading of pasted spreadsheet text: the clipboard is outside input, so its size is
// bounded and its numbers are read in the C locale, never in the user's.

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace TubeCheck {

// The most text a paste reads, in UTF-16 units (1 MiB of plain numbers): a master tube of tens
// of thousands of rows fits many times.
inline constexpr qsizetype kMaxPasteLength = 1024 * 1024;

using PasteLine = std::vector<std::optional<double>>;

// At most kMaxPasteLength of the text, cut after the last line feed inside them when the text is
// longer; split at line feeds and every line at tabs, empty parts kept. A part is a number when
// it reads as a finite double in the C locale (blanks around it allowed); else nothing.
std::vector<PasteLine> parsePastedText(const QString& text);

} // namespace TubeCheck

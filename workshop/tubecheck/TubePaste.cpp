/*
 * Splits pasted text into rows of optional numbers, leaving an empty slot for what is not a number
 * so that later columns keep their place.
 */
#include "workshop/tubecheck/TubePaste.h"

#include <QtCore/QLocale>
#include <QtCore/QStringView>

#include <cmath>

namespace TubeCheck {

std::vector<PasteLine> parsePastedText(const QString& text)
{
    QStringView view(text);
    if (view.size() > kMaxPasteLength) {
        view = view.first(kMaxPasteLength);
        // The cut can fall inside a number, so the unfinished last line is dropped; without a line
        // feed nothing remains.
        const qsizetype lastBreak = view.lastIndexOf(u'\n');
        view = lastBreak >= 0 ? view.first(lastBreak + 1) : QStringView();
    }
    const QLocale c = QLocale::c();
    std::vector<PasteLine> lines;
    for (QStringView line : view.split(u'\n')) {
        PasteLine parts;
        for (QStringView part : line.split(u'\t')) {
            bool ok = false;
            const double value = c.toDouble(part.trimmed(), &ok);
            if (ok && std::isfinite(value))
                parts.emplace_back(value);
            else
                parts.emplace_back(std::nullopt);
        }
        lines.push_back(std::move(parts));
    }
    return lines;
}

} // namespace TubeCheck

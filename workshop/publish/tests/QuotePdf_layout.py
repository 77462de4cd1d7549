"""Checks a published quote PDF as poppler reads it.

    python3 QuotePdf_layout.py QUOTE.pdf PHRASE...

Every PHRASE must occur in the text pdftotext reads, in the order given (blanks and line
breaks count as one blank), and on every page no word's box (pdftotext -bbox) may overlap
another's or leave the page."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "common", "report", "tests"))
from pdf_pages import words_by_page  # noqa: E402

# Boxes that touch within this much (points) do not count as overlapping: the boxes of one
# line's words may share their edges.
SLACK = 0.5


def main():
    pdf, phrases = sys.argv[1], sys.argv[2:]
    text = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True, text=True).stdout
    flat = " ".join(text.split())
    at = 0
    for phrase in phrases:
        found = flat.find(phrase, at)
        if found < 0:
            sys.exit("%r missing after position %d of: %s" % (phrase, at, flat))
        at = found + len(phrase)
    problems = []
    for number, (width, height, words) in enumerate(words_by_page(pdf), 1):
        for i, (x1, y1, x2, y2, word) in enumerate(words):
            if x1 < -SLACK or y1 < -SLACK or x2 > width + SLACK or y2 > height + SLACK:
                problems.append("page %d: %r leaves the page" % (number, word))
            for (u1, v1, u2, v2, other) in words[i + 1:]:
                if min(x2, u2) - max(x1, u1) > SLACK and min(y2, v2) - max(y1, v1) > SLACK:
                    problems.append("page %d: %r (%.1f %.1f %.1f %.1f) overlaps %r (%.1f %.1f %.1f %.1f)"
                                    % (number, word, x1, y1, x2, y2, other, u1, v1, u2, v2))
    if problems:
        sys.exit("\n".join(problems[:20]))
    print("ok")


main()

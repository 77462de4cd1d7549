"""Dimension labels of a drawing report, as pdftotext -bbox reads them: every label lies on the
page and is of the drawing's text height.

Arguments: the PDF, the text height in millimetres, then the labels as text and the y of its
centre in the drawing (millimetres, y up), at least two of them at different heights: the
page's scale is read from how far apart their centres are drawn.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "common",
                                "report", "tests"))
import pdf_pages  # noqa: E402

# A word's box is the font's ascent and descent: between 0.9 and 1.45 times its size for the
# sans fonts a report is drawn in.
LOW, HIGH = 0.9, 1.45


def main():
    pdf = sys.argv[1]
    height_mm = float(sys.argv[2])
    labels = [(sys.argv[i], float(sys.argv[i + 1])) for i in range(3, len(sys.argv), 2)]
    pages = pdf_pages.words_by_page(pdf)
    if not pages:
        sys.exit("no page")
    width, height, words = pages[0]
    found = []
    for text, y_mm in labels:
        boxes = [w for w in words if w[4] == text]
        if len(boxes) != 1:
            sys.exit("label %r found %d times in %r" % (text, len(boxes), [w[4] for w in words]))
        found.append((text, y_mm, boxes[0]))
    failures = []
    for text, _, (x0, y0, x1, y1, _) in found:
        if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
            failures.append("%r runs off the %.0f x %.0f page: %.1f %.1f %.1f %.1f" % (text, width, height, x0, y0,
                                                                                   x1, y1))
    (ta, ya, a), (tb, yb, b) = sorted(found, key=lambda f: f[1])[0], sorted(found, key=lambda f: f[1])[-1]
    if abs(yb - ya) < 1:
        sys.exit("the labels need two heights")
    # The page's y grows downwards, the drawing's upwards.
    scale = ((a[1] + a[3]) / 2 - (b[1] + b[3]) / 2) / (yb - ya)
    if not scale > 0:
        failures.append("%r is not drawn above %r" % (tb, ta))
    else:
        expected = height_mm * scale
        for text, _, (x0, y0, x1, y1, _) in found:
            if not LOW * expected <= y1 - y0 <= HIGH * expected:
                failures.append("%r is %.2f pt high, the text height is %.2f pt (%.4f pt a millimetre)"
                                % (text, y1 - y0, expected, scale))
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()

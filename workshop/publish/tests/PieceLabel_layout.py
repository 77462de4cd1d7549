"""Checks where a drawing report's overview (page 1) prints a piece's name, as poppler draws it.

    python3 PieceLabel_layout.py REPORT.pdf NAME WIDTH HEIGHT X1 Y1 X2 Y2

The drawing holds one rectangular piece WIDTH x HEIGHT (millimetres, from the origin, y up) with
a rectangular cutout from (X1, Y1) to (X2, Y2), and no dimensions. The piece is found as the ink
of the rendered page (pdftoppm) between the header and the details, leaving out the name's own
box; the name's box is read with pdftotext -bbox. The name must lie on the piece, clear of the
cutout (no ink inside the cutout either), be at most a fifth of the piece's smaller side high and
at least 6 points."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "common", "report", "tests"))
from pdf_pages import gray_page, words_by_page  # noqa: E402

DPI = 100
DARK = 128
# The part of the page that holds the drawing (the overview's item), in fractions of the page.
BAND = (0.025, 0.14, 0.975, 0.74)


def name_box(pdf, name):
    words = words_by_page(pdf, 1, 1)[0][2]
    parts = name.split()
    for i in range(len(words) - len(parts) + 1):
        run = words[i:i + len(parts)]
        if [w[4] for w in run] == parts:
            return tuple(v * DPI / 72.0 for v in (min(w[0] for w in run), min(w[1] for w in run),
                                                  max(w[2] for w in run), max(w[3] for w in run)))
    sys.exit("%r is not on page 1: %s" % (name, " ".join(w[4] for w in words)))


def main():
    pdf, name = sys.argv[1], sys.argv[2]
    width_mm, height_mm, x1, y1, x2, y2 = (float(v) for v in sys.argv[3:9])
    w, h, pixels = gray_page(pdf, DPI)
    lx1, ly1, lx2, ly2 = name_box(pdf, name)

    def dark(x, y):
        return pixels[y * w + x] < DARK

    def in_name(x, y):
        return lx1 - 2 <= x <= lx2 + 2 and ly1 - 2 <= y <= ly2 + 2

    left, top, right, bottom = w, h, -1, -1
    for y in range(int(BAND[1] * h), int(BAND[3] * h)):
        for x in range(int(BAND[0] * w), int(BAND[2] * w)):
            if dark(x, y) and not in_name(x, y):
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    if right < 0:
        sys.exit("no drawing on page 1")
    sx = (right - left) / width_mm
    sy = (bottom - top) / height_mm
    if abs(sx - sy) > 0.05 * max(sx, sy):
        sys.exit("the piece's ink (%d %d %d %d) is not %g x %g mm at one scale" % (left, top, right, bottom,
                                                                                  width_mm, height_mm))
    s = (sx + sy) / 2
    cut = (left + x1 * s, bottom - y2 * s, left + x2 * s, bottom - y1 * s)
    problems = []
    if not (left + 1 < lx1 and lx2 < right - 1 and top + 1 < ly1 and ly2 < bottom - 1):
        problems.append("the name (%.0f %.0f %.0f %.0f) leaves the piece (%d %d %d %d)"
                        % (lx1, ly1, lx2, ly2, left, top, right, bottom))
    if min(lx2, cut[2]) > max(lx1, cut[0]) and min(ly2, cut[3]) > max(ly1, cut[1]):
        problems.append("the name (%.0f %.0f %.0f %.0f) runs over the cutout (%.0f %.0f %.0f %.0f)"
                        % ((lx1, ly1, lx2, ly2) + cut))
    inset = max(3, int(0.02 * min(cut[2] - cut[0], cut[3] - cut[1])))
    ink = sum(1 for y in range(int(cut[1]) + inset, int(cut[3]) - inset)
              for x in range(int(cut[0]) + inset, int(cut[2]) - inset) if dark(x, y))
    if ink:
        problems.append("%d dark pixels inside the cutout" % ink)
    smaller = min(right - left, bottom - top)
    if ly2 - ly1 > smaller / 5:
        problems.append("the name is %.0f px high on a piece %d px across" % (ly2 - ly1, smaller))
    if (ly2 - ly1) * 72.0 / DPI < 6:
        problems.append("the name is %.1f pt high" % ((ly2 - ly1) * 72.0 / DPI))
    if problems:
        sys.exit("\n".join(problems))
    print("ok")


main()

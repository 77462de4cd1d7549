"""The rows of an information block, as pdftotext -bbox reads a report's page: every word given is
on the page inside the block, and the words' boxes are as high as the sizes given allow.

Arguments: the PDF, the page (from 1), the block as fractions of the page (left, top, right,
bottom), the lowest and highest box height of a word in points, then the words; after "--absent"
the words that must not be on the page at all.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pdf_pages  # noqa: E402


def main():
    pdf, page = sys.argv[1], int(sys.argv[2])
    left, top, right, bottom = (float(v) for v in sys.argv[3:7])
    low, high = float(sys.argv[7]), float(sys.argv[8])
    expected = sys.argv[9:]
    absent = []
    if "--absent" in expected:
        at = expected.index("--absent")
        expected, absent = expected[:at], expected[at + 1:]
    pages = pdf_pages.words_by_page(pdf, page, page)
    if not pages:
        sys.exit("no page %d" % page)
    width, height, words = pages[0]
    # A point of slack: the block's edge is the item's, the text's box the font's.
    x0, y0, x1, y1 = left * width - 1, top * height - 1, right * width + 1, bottom * height + 1
    failures = []
    for text in expected:
        boxes = [w for w in words if w[4] == text]
        if not boxes:
            failures.append("%r is not on the page" % text)
            continue
        inside = [b for b in boxes if b[0] >= x0 and b[1] >= y0 and b[2] <= x1 and b[3] <= y1]
        if not inside:
            failures.append("%r lies outside the block %.1f %.1f %.1f %.1f: %r" % (text, x0, y0, x1, y1,
                                                                                  [b[:4] for b in boxes]))
            continue
        h = inside[0][3] - inside[0][1]
        if h < low or h > high:
            failures.append("%r is %.2f pt high, not within %.2f to %.2f" % (text, h, low, high))
    for text in absent:
        found = [w[:4] for w in words if w[4] == text]
        if found:
            failures.append("%r is on the page at %r" % (text, found))
    if failures:
        sys.exit("\n".join(failures))
    print("%d words inside the block, %d not on the page" % (len(expected), len(absent)))


if __name__ == "__main__":
    main()

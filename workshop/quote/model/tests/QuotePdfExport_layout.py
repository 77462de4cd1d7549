"""Checks that nothing on a printed quote's pages runs into anything else, as poppler and qpdf
read the file.

    python3 QuotePdfExport_layout.py QUOTE.pdf PHRASE...

Every PHRASE must occur in the text pdftotext reads, in the order given (blanks and line
breaks count as one blank); one written "=TEXT" must hold TEXT exactly once in the whole text.
The items every page repeats at its head are read once: the words all pages begin with are
dropped from the second page on, so that a text going on over a page break reads as one. On every page no word's
box (pdftotext -bbox) may overlap another's or leave the page, and no rule (a filled bar, a
stroked straight line or frame edge of the page content, as qpdf uncompresses it) and no image
may meet a word's box; no image may meet a rule."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "common", "report", "tests"))
from pdf_pages import words_by_page  # noqa: E402

# Boxes that touch within this much (points) do not count: the boxes of one line's words may
# share their edges, and a rule may lie on the edge of the box of the row below it.
SLACK = 0.5
# A filled rectangle at least this thick both ways is an area (a background), not a rule.
AREA = 20.0


TOKEN = re.compile(rb"""
    (?P<space>\s+|%[^\r\n]*)
  | (?P<literal>\()
  | (?P<hex><[0-9A-Fa-f\s]*>)
  | (?P<dict><<|>>)
  | (?P<array>[\[\]])
  | (?P<name>/[^\s/\[\]()<>{}%]*)
  | (?P<number>[+-]?(?:\d+\.?\d*|\.\d+))
  | (?P<op>[A-Za-z'"*]+)
""", re.X)


def tokens(content):
    """Operands and operators of a content stream; strings are skipped as one operand."""
    at = 0
    while at < len(content):
        m = TOKEN.match(content, at)
        if not m:
            at += 1
            continue
        kind = m.lastgroup
        if kind == "literal":
            depth, at = 1, m.end()
            while at < len(content) and depth:
                c = content[at:at + 1]
                if c == b"\\":
                    at += 1
                elif c == b"(":
                    depth += 1
                elif c == b")":
                    depth -= 1
                at += 1
            yield ("string", None)
            continue
        at = m.end()
        if kind == "space":
            continue
        if kind == "number":
            yield ("number", float(m.group()))
        elif kind == "op":
            yield ("op", m.group().decode())
        else:
            yield (kind, m.group())


def multiply(a, b):
    """The matrix a then b, both [a b c d e f] as PDF writes them."""
    return [a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
            a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
            a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def box_of(points, grow=0.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)


def drawn_marks(content, height):
    """Rules and images of one page content, as boxes in points from the page's top left."""
    rules, images = [], []
    ctm, stack = [1, 0, 0, 1, 0, 0], []
    width = 1.0
    operands, path, current = [], [], None
    in_text = False
    for kind, value in tokens(content):
        if kind != "op":
            operands.append(value)
            continue
        op, args = value, operands
        operands = []
        if op == "BT":
            in_text = True
        elif op == "ET":
            in_text = False
        if in_text:
            continue
        if op == "q":
            stack.append((ctm, width))
        elif op == "Q" and stack:
            ctm, width = stack.pop()
        elif op == "cm" and len(args) == 6:
            ctm = multiply(args, ctm)
        elif op == "w" and args:
            width = args[0]
        elif op == "re" and len(args) == 4:
            x, y, w, h = args
            corners = [apply(ctm, x, y), apply(ctm, x + w, y), apply(ctm, x + w, y + h), apply(ctm, x, y + h)]
            path.append(("rect", corners))
            current = None
        elif op == "m" and len(args) == 2:
            current = apply(ctm, *args)
            path.append(("move", current))
        elif op == "l" and len(args) == 2 and current is not None:
            end = apply(ctm, *args)
            path.append(("line", (current, end)))
            current = end
        elif op in ("c", "v", "y") and len(args) >= 4:
            current = apply(ctm, *args[-2:])
        elif op in ("f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "n"):
            scale = (abs(ctm[0] * ctm[3] - ctm[1] * ctm[2])) ** 0.5
            half = width * scale / 2.0
            for part, geometry in path:
                if op in ("f", "F", "f*") and part == "rect":
                    box = box_of(geometry)
                    if min(box[2] - box[0], box[3] - box[1]) < AREA:
                        rules.append(box)
                elif op in ("S", "s", "B", "B*", "b", "b*"):
                    if part == "rect":
                        for i in range(4):
                            rules.append(box_of([geometry[i], geometry[(i + 1) % 4]], half))
                    elif part == "line":
                        rules.append(box_of(geometry, half))
            path, current = [], None
        elif op == "Do":
            corners = [apply(ctm, 0, 0), apply(ctm, 1, 0), apply(ctm, 1, 1), apply(ctm, 0, 1)]
            images.append(box_of(corners))
    flip = lambda b: (b[0], height - b[3], b[2], height - b[1])
    return [flip(b) for b in rules], [flip(b) for b in images]


def page_contents(pdf):
    """The uncompressed content of every page, in page order."""
    with tempfile.TemporaryDirectory() as folder:
        plain = os.path.join(folder, "plain.pdf")
        subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, plain], check=True)
        data = open(plain, "rb").read()
    pages = {}
    for m in re.finditer(rb"%% Contents for page (\d+)\n.*?stream\r?\n(.*?)endstream", data, re.S):
        pages.setdefault(int(m.group(1)), b"")
        pages[int(m.group(1))] += m.group(2) + b"\n"
    return [pages[n] for n in sorted(pages)]


def read_once(pdf):
    """The words of every page in reading order, the head that every page repeats read once."""
    count = len(re.findall(r"<page ", subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                                                       capture_output=True, text=True).stdout))
    pages = [subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), pdf, "-"], check=True, capture_output=True,
                            text=True).stdout.split() for n in range(1, count + 1)]
    head = 0
    if len(pages) > 1:
        while all(head < len(words) and words[head] == pages[0][head] for words in pages):
            head += 1
    return pages[0] + [word for words in pages[1:] for word in words[head:]]


def meets(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > SLACK and min(a[3], b[3]) - max(a[1], b[1]) > SLACK


def main():
    pdf, phrases = sys.argv[1], sys.argv[2:]
    flat = " ".join(read_once(pdf))
    problems = []
    at = 0
    for phrase in phrases:
        once = phrase.startswith("=")
        phrase = phrase[1:] if once else phrase
        found = flat.find(phrase, at)
        if found < 0:
            sys.exit("%r missing after position %d of: %s" % (phrase, at, flat))
        if once and flat.count(phrase) != 1:
            problems.append("%r occurs %d times" % (phrase, flat.count(phrase)))
        at = found + len(phrase)
    contents = page_contents(pdf)
    pages = words_by_page(pdf)
    if len(contents) != len(pages):
        sys.exit("qpdf finds %d page contents, pdftotext %d pages" % (len(contents), len(pages)))
    for number, ((width, height, words), content) in enumerate(zip(pages, contents), 1):
        rules, images = drawn_marks(content, height)
        for i, (x1, y1, x2, y2, word) in enumerate(words):
            box = (x1, y1, x2, y2)
            if x1 < -SLACK or y1 < -SLACK or x2 > width + SLACK or y2 > height + SLACK:
                problems.append("page %d: %r leaves the page" % (number, word))
            for (u1, v1, u2, v2, other) in words[i + 1:]:
                if meets(box, (u1, v1, u2, v2)):
                    problems.append("page %d: %r (%.1f %.1f %.1f %.1f) overlaps %r (%.1f %.1f %.1f %.1f)"
                                    % (number, word, x1, y1, x2, y2, other, u1, v1, u2, v2))
            for rule in rules:
                if meets(box, rule):
                    problems.append("page %d: a rule (%.1f %.1f %.1f %.1f) crosses %r (%.1f %.1f %.1f %.1f)"
                                    % ((number,) + rule + (word,) + box))
            for image in images:
                if meets(box, image):
                    problems.append("page %d: an image (%.1f %.1f %.1f %.1f) covers %r (%.1f %.1f %.1f %.1f)"
                                    % ((number,) + image + (word,) + box))
        for image in images:
            for rule in rules:
                if meets(image, rule):
                    problems.append("page %d: a rule (%.1f %.1f %.1f %.1f) crosses an image (%.1f %.1f %.1f %.1f)"
                                    % ((number,) + rule + image))
    if problems:
        sys.exit("%d problems:\n%s" % (len(problems), "\n".join(problems[:25])))
    print("ok")


main()

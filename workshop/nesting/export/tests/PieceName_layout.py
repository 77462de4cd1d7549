"""Checks where page 1 of a nesting PDF writes a piece's name, as poppler draws and reads it.

    python3 PieceName_layout.py REPORT.pdf FRAME W H YAXIS  REF X1 Y1 X2 Y2  NAME X1 Y1 X2 Y2 EXPECT [LENGTH*N ...]

The page shows one frame W x H (a slab outline in millimetres with y up, YAXIS "up"; or a
picture W x H pixels on a light grey ground with y down, YAXIS "down"), found as the ink of the
rendered page (pdftoppm) outside every word that pdftotext -bbox reads; a picture wider than
tall may stand turned a quarter clockwise. REF is the name of a roomy rectangular piece and its
corners in the frame's units; NAME the piece under test. Both names must lie inside their
pieces and overlap no edge length (a word that is a number). The reference name is at full size;
NAME is EXPECT:

    full     at the reference's size
    smaller  smaller than it, at least 5/9 of it (5 points of 9)
    turned   running up the page
    listed   not on its piece, but after "Pieces too small for their names:" outside the frame

Each LENGTH*N that follows (a length as the page writes it, and how many edges of NAME have it)
must be there N times: written at NAME's piece (within three lines of its outline) and on no
part of REF's outline, or listed after "Lengths not on the drawing:" outside the frame, after
NAME and a colon.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "common", "report", "tests"))
from pdf_pages import gray_page, words_by_page  # noqa: E402

DPI = 150
INK = 160      # darker than this is ink of a line or a text
GROUND = 250   # a picture's ground is darker than this, paper is not
NAME_LEAST = 5.0 / 9.0


def page_words(pdf):
    """The first page's words, their boxes in pixels of the rendered page."""
    scale = DPI / 72.0
    return [(a * scale, b * scale, c * scale, d * scale, text) for a, b, c, d, text in words_by_page(pdf, 1, 1)[0][2]]


def words_box(words, name):
    """The box of the run of words that spells the name; None when the page has no such run."""
    parts = name.split()
    for i in range(len(words) - len(parts) + 1):
        run = words[i:i + len(parts)]
        if [w[4] for w in run] == parts:
            return (min(w[0] for w in run), min(w[1] for w in run), max(w[2] for w in run), max(w[3] for w in run))
    return None


def overlap(a, b):
    return min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])


def inside(inner, outer, slack=0.5):
    return (outer[0] - slack <= inner[0] and inner[2] <= outer[2] + slack and outer[1] - slack <= inner[1]
            and inner[3] <= outer[3] + slack)


def main():
    pdf = sys.argv[1]
    frame_w, frame_h = float(sys.argv[2]), float(sys.argv[3])
    y_up = sys.argv[4] == "up"
    ref = (sys.argv[5],) + tuple(float(v) for v in sys.argv[6:10])
    piece = (sys.argv[10],) + tuple(float(v) for v in sys.argv[11:15])
    expect = sys.argv[15]
    wanted_lengths = [(a.rsplit("*", 1)[0], int(a.rsplit("*", 1)[1])) for a in sys.argv[16:]]

    w, h, pixels = gray_page(pdf, DPI)
    words = page_words(pdf)
    limit = GROUND if not y_up else INK

    # The words' boxes, grown by two pixels, are no ink of the frame.
    texts = bytearray(w * h)
    for b in words:
        x0, x1 = max(0, int(b[0]) - 2), min(w, int(b[2]) + 3)
        for y in range(max(0, int(b[1]) - 2), min(h, int(b[3]) + 3)):
            texts[y * w + x0:y * w + x1] = b"\x01" * (x1 - x0)
    left, top, right, bottom = w, h, -1, -1
    for y in range(h):
        row = pixels[y * w:(y + 1) * w]
        if min(row) >= limit:
            continue
        for x in range(w):
            if row[x] < limit and not texts[y * w + x]:
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    if right < 0:
        sys.exit("no frame on page 1")
    turned = frame_w > frame_h and (bottom - top) > (right - left)
    span_x, span_y = (frame_h, frame_w) if turned else (frame_w, frame_h)
    sx, sy = (right - left) / span_x, (bottom - top) / span_y
    if abs(sx - sy) > 0.02 * max(sx, sy):
        sys.exit("the frame's ink (%d %d %d %d) is not %g x %g at one scale" % (left, top, right, bottom,
                                                                               span_x, span_y))
    s = (sx + sy) / 2

    def to_page(u, v):
        if y_up:
            return left + u * s, bottom - v * s
        if turned:
            return left + (frame_h - v) * s, top + u * s
        return left + u * s, top + v * s

    def piece_box(p):
        a, b = to_page(p[1], p[2]), to_page(p[3], p[4])
        return (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))

    lengths = [b for b in words if re.fullmatch(r"[0-9]+([.,][0-9]+)?", b[4])]
    problems = []

    def check_on_piece(p):
        box = words_box(words, p[0])
        if box is None:
            problems.append("%r is not on page 1: %s" % (p[0], " ".join(b[4] for b in words)))
            return None
        outline = piece_box(p)
        if not inside(box, outline):
            problems.append("the name %r (%.0f %.0f %.0f %.0f) leaves its piece (%.0f %.0f %.0f %.0f)"
                            % ((p[0],) + box + outline))
        for b in lengths:
            if overlap(box, b):
                problems.append("the name %r (%.0f %.0f %.0f %.0f) covers the length %s (%.0f %.0f %.0f %.0f)"
                                % ((p[0],) + box + (b[4],) + b[:4]))
        return box

    ref_box = check_on_piece(ref)
    if ref_box is None:
        sys.exit("\n".join(problems))
    full = min(ref_box[2] - ref_box[0], ref_box[3] - ref_box[1])
    if expect == "listed":
        box = words_box(words, piece[0])
        heading = words_box(words, "Pieces too small for their names:")
        if box is None or heading is None:
            problems.append("%r is not listed: %s" % (piece[0], " ".join(b[4] for b in words)))
        else:
            frame = (left, top, right, bottom)
            if overlap(box, piece_box(piece)) or overlap(box, frame) or overlap(heading, frame):
                problems.append("the list (%.0f %.0f %.0f %.0f) is not beside the frame (%d %d %d %d)"
                                % (box + frame))
            if heading[1] > box[1] + 1:
                problems.append("%r stands above the list's heading" % piece[0])
    else:
        box = check_on_piece(piece)
        if box is not None:
            across = box[3] - box[1]
            along = box[2] - box[0]
            height = min(across, along)
            if expect == "turned" and not across > along:
                problems.append("the name %r (%.0f x %.0f) does not run up the page" % (piece[0], along, across))
            if expect != "turned" and not along > across:
                problems.append("the name %r (%.0f x %.0f) is not upright" % (piece[0], along, across))
            if expect in ("full", "turned") and abs(height - full) > 0.05 * full:
                problems.append("the name %r is %.1f px high, the reference %.1f" % (piece[0], height, full))
            if expect == "smaller" and not (NAME_LEAST * full * 0.95 <= height < 0.95 * full):
                problems.append("the name %r is %.1f px high, not smaller than the reference's %.1f and at least"
                                " %.1f" % (piece[0], height, full, NAME_LEAST * full))
    if wanted_lengths:
        check_lengths(words, (left, top, right, bottom), piece_box(ref), piece_box(piece), piece[0], wanted_lengths,
                      problems)
    if problems:
        sys.exit("\n".join(problems))
    print("ok")


LENGTHS_HEADING = "Lengths not on the drawing:"


def listed_lengths(words, frame, name, problems):
    """The words of NAME's entry in the list of lengths not on the drawing, their separators
    taken off, and the indices of every word of that list; nothing when the page has no list."""
    parts = LENGTHS_HEADING.split()
    start = None
    for i in range(len(words) - len(parts) + 1):
        if [w[4] for w in words[i:i + len(parts)]] == parts:
            start = i
            break
    if start is None:
        return [], set()
    heading = words[start]
    if overlap(heading, frame):
        problems.append("the list of lengths (%.0f %.0f) is not beside the frame" % heading[:2])
    listed = set(i for i in range(start, len(words)) if words[i][1] >= heading[1] - 1)
    key = (name + ":").split()
    entry = []
    for i in sorted(listed):
        if [words[j][4] for j in range(i, min(i + len(key), len(words)))] == key:
            for j in range(i + len(key), len(words)):
                text = words[j][4]
                value = text.rstrip(",;")
                if j not in listed or not re.fullmatch(r"[0-9]+([.,][0-9]+)?", value):
                    break
                entry.append(value)
                if text.endswith(";"):
                    break
            break
    return entry, listed


def check_lengths(words, frame, ref_outline, outline, name, wanted, problems):
    entry, listed = listed_lengths(words, frame, name, problems)
    line = max((w[3] - w[1] for w in words), default=0.0)
    near = (outline[0] - 3 * line, outline[1] - 3 * line, outline[2] + 3 * line, outline[3] + 3 * line)
    for text, count in wanted:
        drawn = [w for i, w in enumerate(words) if w[4] == text and i not in listed]
        for w in drawn:
            if overlap(w, ref_outline):
                problems.append("the length %s (%.0f %.0f %.0f %.0f) stands on %s's outline"
                                % ((text,) + w[:4] + ("the reference piece",)))
            if not overlap(w, near):
                problems.append("the length %s (%.0f %.0f %.0f %.0f) is not at %r (%.0f %.0f %.0f %.0f)"
                                % ((text,) + w[:4] + (name,) + outline))
        found = len(drawn) + entry.count(text)
        if found != count:
            problems.append("%r has the length %s %d times (%d drawn, %d listed), not %d: %s"
                            % (name, text, found, len(drawn), entry.count(text), count,
                               " ".join(w[4] for w in words)))


main()

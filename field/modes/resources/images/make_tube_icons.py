#!/usr/bin/env python3
"""Draws the tube mode's icons as small PNGs: the pass and fail marks of the tube check (16 x 16)
and the three tube tools of the tube popup menu with their grey disabled forms (32 x 32).

Run when an icon is added; the PNGs are kept beside this script, and one that exists is left as
it is (delete it to draw it again)."""
import math
import os
import struct
import zlib


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y][x] for x in range(w)), ())) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def seg_dist(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    n = dx * dx + dy * dy
    t = 0.0 if n == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / n))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def draw(size, strokes):
    """strokes: (colour, width, [points]) polylines; a later stroke covers an earlier one."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for colour, width, pts in strokes:
        segs = list(zip(pts, pts[1:]))
        for y in range(size):
            for x in range(size):
                n = 0
                for i in range(4):
                    for j in range(4):
                        px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
                        if any(seg_dist(px, py, a, b) <= width / 2 for a, b in segs):
                            n += 1
                if n:
                    a = n * 255 // 16
                    if a >= pixels[y][x][3]:
                        pixels[y][x] = colour + (a,)
    return pixels


def arc(cx, cy, r, a0, a1, steps=16):
    return [(cx + r * math.cos(a0 + (a1 - a0) * k / steps), cy + r * math.sin(a0 + (a1 - a0) * k / steps))
            for k in range(steps + 1)]


GREEN = (20, 150, 40)
RED = (200, 30, 30)
TUBE = (60, 60, 60)
AXIS = (30, 80, 200)
GREY = (150, 150, 150)

MARKS = {
    "Yes": [(GREEN, 2.5, [(3, 8.5), (6.5, 12), (13, 4)])],
    "No": [(RED, 2.5, [(4, 4), (12, 12)]), (RED, 2.5, [(12, 4), (4, 12)])],
}

TOOLS = {
    # A straight tube, its two walls and the centre line through it.
    "TubeCenterLine": [(TUBE, 2, [(4, 10), (28, 10)]), (TUBE, 2, [(4, 22), (28, 22)]),
                       (AXIS, 2, [(2, 16), (30, 16)])],
    # Two straights joined by a bend.
    "ConnectTube": [(TUBE, 2.5, [(3, 26), (12, 26)] + arc(12, 16, 10, math.pi / 2, 0)[1:] + [(22, 4)]),
                    (AXIS, 2, [(3, 26), (12, 26)]), (AXIS, 2, [(22, 16), (22, 4)])],
    # A 3D line and its extension.
    "Extend3dLine": [(TUBE, 2.5, [(4, 28), (16, 16)]), (AXIS, 2, [(16, 16), (28, 4)]),
                     (AXIS, 2, [(22, 4), (28, 4), (28, 10)])],
}


def grey(strokes):
    return [(GREY, w, pts) for _, w, pts in strokes]


here = os.path.dirname(os.path.abspath(__file__))
for name, strokes in MARKS.items():
    path = os.path.join(here, name + ".png")
    if not os.path.exists(path):
        png(path, 16, 16, draw(16, strokes))
for name, strokes in TOOLS.items():
    for suffix, s in (("", strokes), ("Grey", grey(strokes))):
        path = os.path.join(here, name + suffix + ".png")
        if not os.path.exists(path):
            png(path, 32, 32, draw(32, s))

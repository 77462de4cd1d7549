#!/usr/bin/env python3
"""Draws the seam-type and selection icons of the drawing view as small PNGs (thick strokes
filled by scan lines, 4 x 4 supersampled).

Run when an icon is added; the PNGs are kept beside this script, and one that exists is left
as it is (delete it to draw it again)."""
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
                    old = pixels[y][x]
                    if a >= old[3]:
                        pixels[y][x] = colour + (a,)
    return pixels


def arc(cx, cy, r, a0, a1, steps=16):
    return [(cx + r * math.cos(a0 + (a1 - a0) * k / steps), cy + r * math.sin(a0 + (a1 - a0) * k / steps))
            for k in range(steps + 1)]


STONE = (60, 60, 60)
SEAM = (200, 30, 30)
GREY = (150, 150, 150)
BLUE = (30, 80, 200)

# Seam types, 48 x 48: two countertop edges and the seam line between them.
SEAMS = {
    "ExtendSeam": [(STONE, 3, [(4, 10), (44, 10)]), (STONE, 3, [(4, 40), (30, 40), (44, 30)]),
                   (SEAM, 3, [(20, 10), (20, 40)])],
    "PerpendicularSeam": [(STONE, 3, [(4, 10), (44, 10)]), (STONE, 3, [(4, 40), (44, 40)]),
                          (SEAM, 3, [(24, 10), (24, 40)]), (STONE, 1.5, [(24, 16), (30, 16), (30, 10)])],
    "EuroMiterSeam": [(STONE, 3, [(4, 10), (44, 10)]), (STONE, 3, [(4, 40), (44, 40)]),
                      (SEAM, 3, [(14, 10), (22, 18)] + arc(30, 26, 8 * math.sqrt(2) / 1.0, -2.356, -3.1416)[1:]
                       + [(22, 40)])],
    "PointToPointSeam": [(STONE, 3, [(4, 10), (44, 10)]), (STONE, 3, [(4, 40), (44, 40)]),
                         (SEAM, 3, [(16, 10), (32, 40)]), (BLUE, 5, [(16, 10), (16.5, 10)]),
                         (BLUE, 5, [(32, 40), (32.5, 40)])],
}


def select_shapes(ink, accent):
    return {
        "SelectElement": [(ink, 2, [(4, 26), (12, 8), (28, 8)]), (accent, 4, [(12, 8), (28, 8)])],
        "SelectContour": [(accent, 3, [(5, 6), (27, 6), (27, 26), (5, 26), (5, 6)])],
        "SelectLayer": [(ink, 2, [(8, 4), (28, 4), (24, 14), (4, 14), (8, 4)]),
                        (accent, 3, [(8, 18), (28, 18), (24, 28), (4, 28), (8, 18)])],
        "SelectFree": [(ink, 2, [(4, 4), (28, 4)]), (ink, 2, [(28, 4), (28, 28)]), (ink, 2, [(28, 28), (4, 28)]),
                       (ink, 2, [(4, 28), (4, 4)]), (accent, 3, [(9, 20), (16, 10), (23, 20)])],
        "SelectAll": [(accent, 3, [(4, 4), (14, 4), (14, 14), (4, 14), (4, 4)]),
                      (accent, 3, [(18, 18), (28, 18), (28, 28), (18, 28), (18, 18)]),
                      (accent, 3, [(18, 4), (28, 14)]), (accent, 3, [(4, 28), (14, 18)])],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    jobs = [(name, 48, strokes) for name, strokes in SEAMS.items()]
    jobs += [(name, 32, s) for name, s in select_shapes(STONE, SEAM).items()]
    jobs += [(name + "Grey", 32, s) for name, s in select_shapes(GREY, GREY).items()]
    for name, size, strokes in jobs:
        path = os.path.join(here, name + ".png")
        if not os.path.exists(path):
            png(path, size, size, draw(size, strokes))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the stairs screen's pictures as PNGs: the side view of a step in section for each
riser position and margin mode, the plan of a staircase, the two offset arrows and the tick and
cross of the check tables. Plain strokes on white; the edits of the views sit over the blank
places left for them.

Run when a picture changes; the PNGs are kept beside this script."""
import math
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


def draw(w, h, background, strokes, fills=()):
    pixels = [[background] * w for _ in range(h)]
    for colour, (x0, y0, x1, y1) in fills:
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                pixels[y][x] = colour
    for colour, width, pts in strokes:
        segs = list(zip(pts, pts[1:]))
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        r = width / 2.0 + 1
        for y in range(max(0, int(min(ys) - r)), min(h, int(max(ys) + r) + 1)):
            for x in range(max(0, int(min(xs) - r)), min(w, int(max(xs) + r) + 1)):
                d = min(seg_dist(x + 0.5, y + 0.5, a, b) for a, b in segs)
                if d <= width / 2.0:
                    pixels[y][x] = colour
    return pixels


WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
CONCRETE = (150, 150, 150, 255)
STONE = (60, 60, 160, 255)
DIM = (200, 0, 0, 255)
GREEN = (0, 160, 0, 255)
RED = (200, 0, 0, 255)


def side_view(riser_on_tread, fixed):
    # Two concrete steps in section, the stone tread over the lower one and the riser before the
    # upper one; dimension lines run to the places of the edits.
    concrete = [(20, 330), (20, 270), (200, 270), (200, 150), (380, 150), (380, 60), (500, 60)]
    strokes = [(CONCRETE, 5, concrete)]
    # tread of the lower step, under the upper riser when it stands on the tread
    back = 200 if riser_on_tread else 185
    strokes.append((STONE, 3, [(30, 262), (back, 262), (back, 240), (30, 240), (30, 262)]))
    # riser in front of the upper step
    riser_bottom = 240 if riser_on_tread else 268
    strokes.append((STONE, 3, [(185, riser_bottom), (185, 150), (195, 150), (195, riser_bottom), (185, riser_bottom)]))
    strokes.append((STONE, 3, [(170, 142), (380, 142), (380, 120), (170, 120), (170, 142)]))
    # going, rise, nosing, thickness marks
    strokes.append((DIM, 1, [(170, 100), (360, 100)]))
    if not fixed:
        strokes.append((DIM, 1, [(470, 150), (470, 240)]))
    strokes.append((DIM, 1, [(170, 128), (170, 110), (185, 110), (185, 128)]))
    strokes.append((DIM, 1, [(180, 200), (200, 200)]))
    strokes.append((DIM, 1, [(180, 262), (205, 262)]))
    strokes.append((DIM, 1, [(460, 240), (460, 262)]))
    strokes.append((DIM, 1, [(130, 262), (130, 270)]))
    strokes.append((DIM, 1, [(140, 52), (140, 85), (185, 85)]))
    return draw(512, 360, WHITE, strokes)


def top_view():
    strokes = [(CONCRETE, 4, [(150, 40), (150, 300)]), (CONCRETE, 4, [(365, 40), (365, 300)])]
    for y in (95, 150, 225, 280):
        strokes.append((STONE, 2, [(150, y), (365, y)]))
    strokes.append((STONE, 3, [(140, 90), (375, 90), (375, 100), (140, 100), (140, 90)]))
    strokes.append((STONE, 3, [(140, 220), (375, 220), (375, 285), (140, 285), (140, 220)]))
    return draw(515, 312, WHITE, strokes)


def arrow(right, w=46, h=20):
    y = h / 2
    if right:
        pts = [(3, y), (w - 4, y)]
        head = [(w - 12, 3), (w - 4, y), (w - 12, h - 3)]
    else:
        pts = [(w - 4, y), (3, y)]
        head = [(11, 3), (3, y), (11, h - 3)]
    return draw(w, h, CLEAR, [(DIM, 3, pts), (DIM, 3, head)])


def tick():
    return draw(16, 16, CLEAR, [(GREEN, 3, [(2, 8), (6, 13), (14, 3)])])


def cross():
    return draw(16, 16, CLEAR, [(RED, 3, [(3, 3), (13, 13)]), (RED, 3, [(13, 3), (3, 13)])])


if __name__ == "__main__":
    for name, on_tread, fixed in (("B", True, False), ("C", False, False), ("D", True, True), ("E", False, True)):
        png("StairsSideView%s.png" % name, 512, 360, side_view(on_tread, fixed))
    png("StairsTopView.png", 515, 312, top_view())
    png("StairsOffsetLeft.png", 46, 20, arrow(False))
    png("StairsOffsetRight.png", 46, 20, arrow(True))
    png("Yes.png", 16, 16, tick())
    png("No.png", 16, 16, cross())

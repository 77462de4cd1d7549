#!/usr/bin/env python3
"""Draws the button pictures of the field program's main window as small PNGs (polygons filled
by scan lines, 4 x 4 supersampled), each with its grey variant for the disabled mode.

Run when a picture is added; the PNGs are kept beside this script, and one that exists is left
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


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def draw(w, h, shapes):
    pixels = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for colour, poly in shapes:
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        for y in range(max(0, int(min(ys)) - 1), min(h, int(max(ys)) + 2)):
            for x in range(max(0, int(min(xs)) - 1), min(w, int(max(xs)) + 2)):
                n = sum(inside(poly, x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                if n:
                    r, g, b = colour
                    a = n * 255 // 16
                    r0, g0, b0, a0 = pixels[y][x]
                    # Later shapes lie over earlier ones.
                    k = a / 255
                    pixels[y][x] = (int(r * k + r0 * (1 - k)), int(g * k + g0 * (1 - k)), int(b * k + b0 * (1 - k)),
                                    max(a0, a))
    return pixels


INK = (35, 38, 41)
ACCENT = (29, 120, 200)
RED = (200, 40, 40)
GREY = (150, 150, 150)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def circle(cx, cy, r, n=32, a0=0.0, a1=2 * math.pi):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def ring(cx, cy, r0, r1, a0=0.0, a1=2 * math.pi):
    outer = circle(cx, cy, r1, 32, a0, a1)
    inner = circle(cx, cy, r0, 32, a0, a1)
    return outer + inner[::-1]


def bar(x0, y0, x1, y1, width=2.5):
    # A thick segment.
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def head(x, y, angle, size=7):
    # An arrowhead pointing along angle with its tip at (x, y).
    back = angle + math.pi
    return [(x, y), (x + size * math.cos(back + 0.5), y + size * math.sin(back + 0.5)),
            (x + size * math.cos(back - 0.5), y + size * math.sin(back - 0.5))]


def arrow(x0, y0, x1, y1, colour=INK, width=3):
    angle = math.atan2(y1 - y0, x1 - x0)
    return [(colour, bar(x0, y0, x1 - 4 * math.cos(angle), y1 - 4 * math.sin(angle), width)), (colour, head(x1, y1, angle))]


def page(x0=7, y0=3, x1=25, y1=29):
    return [(INK, [(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)]),
            ((255, 255, 255), [(x0 + 2, y0 + 2), (x1 - 7, y0 + 2), (x1 - 2, y0 + 7), (x1 - 2, y1 - 2), (x0 + 2, y1 - 2)])]


pictures = {
    "Pan": sum([arrow(16, 16, 16, 3), arrow(16, 16, 16, 29), arrow(16, 16, 3, 16), arrow(16, 16, 29, 16)], []),
    "Zoom": [(INK, ring(13, 13, 7, 10)), (INK, bar(20, 20, 29, 29, 4))],
    "ZoomFit": [(INK, p) for p in ([(3, 3), (12, 3), (12, 6), (6, 6), (6, 12), (3, 12)],
                                   [(29, 3), (20, 3), (20, 6), (26, 6), (26, 12), (29, 12)],
                                   [(3, 29), (12, 29), (12, 26), (6, 26), (6, 20), (3, 20)],
                                   [(29, 29), (20, 29), (20, 26), (26, 26), (26, 20), (29, 20)])]
               + [(ACCENT, rect(11, 11, 21, 21))],
    "Rotate": [(INK, ring(16, 16, 8, 11, 0.3, 5.6)), (INK, head(26, 7, -1.2, 9))],
    "Display": [(INK, rect(3, 5, 29, 23)), ((255, 255, 255), rect(5, 7, 27, 21)), (INK, rect(13, 23, 19, 26)),
                (INK, rect(9, 26, 23, 28))],
    "CoordSys": arrow(6, 26, 6, 3) + arrow(6, 26, 29, 26) + [(ACCENT, bar(6, 26, 19, 13, 3))],
    "Network": [(INK, bar(16, 8, 7, 24)), (INK, bar(16, 8, 25, 24)), (INK, bar(7, 24, 25, 24)),
                (ACCENT, circle(16, 8, 4)), (ACCENT, circle(7, 24, 4)), (ACCENT, circle(25, 24, 4))],
    "USBStick": [(INK, rect(6, 12, 24, 22)), (GREY, rect(24, 14, 30, 20)), (ACCENT, rect(9, 15, 15, 19))],
    "HDDCard": [(INK, [(8, 3), (20, 3), (25, 8), (25, 29), (8, 29)]), (ACCENT, rect(11, 6, 13, 12)),
                (ACCENT, rect(15, 6, 17, 12)), (ACCENT, rect(19, 6, 21, 12))],
    "File": page(),
    "SelectPoint": [(INK, bar(16, 2, 16, 12)), (INK, bar(16, 20, 16, 30)), (INK, bar(2, 16, 12, 16)),
                    (INK, bar(20, 16, 30, 16)), (ACCENT, circle(16, 16, 3.5))],
    "Calculator": [(INK, rect(6, 2, 26, 30)), (ACCENT, rect(9, 5, 23, 11))]
                  + [((255, 255, 255), rect(9 + 5 * c, 14 + 5 * r, 12 + 5 * c, 17 + 5 * r)) for r in range(3) for c in range(3)],
    "Info": [(ACCENT, circle(16, 16, 13)), ((255, 255, 255), rect(14, 13, 18, 25)), ((255, 255, 255), circle(16, 8.5, 2.2))],
    "MsrAligned": [(INK, bar(5, 25, 25, 5)), (ACCENT, bar(2, 22, 8, 28)), (ACCENT, bar(22, 2, 28, 8))]
                  + arrow(12, 18, 6, 24, ACCENT, 2) + arrow(18, 12, 24, 6, ACCENT, 2),
    "QcFlatness": [(INK, rect(3, 19, 29, 24)), (ACCENT, rect(3, 12, 29, 13.5)), (ACCENT, rect(3, 28, 29, 29.5))],
    "Trim": [(INK, bar(4, 28, 28, 4)), (INK, bar(4, 4, 16, 16)), (RED, bar(16, 16, 28, 28))],
    "GenArc": [(INK, ring(16, 24, 11, 14, math.pi, 2 * math.pi)), (ACCENT, circle(3.5, 24, 3)), (ACCENT, circle(28.5, 24, 3))],
    "Import": arrow(16, 2, 16, 20) + [(INK, [(4, 18), (8, 18), (8, 25), (24, 25), (24, 18), (28, 18), (28, 29), (4, 29)])],
    "TransformLayer": [(GREY, [(4, 22), (20, 22), (28, 28), (12, 28)]), (INK, [(4, 12), (20, 12), (28, 18), (12, 18)])]
                      + arrow(24, 4, 24, 12, ACCENT, 2),
    "Extend": [(INK, bar(3, 27, 17, 13, 3))] + arrow(17, 13, 29, 1, ACCENT, 3),
    "Undo": [(INK, ring(17, 18, 7, 10, -math.pi / 2, math.pi * 0.9)), (INK, head(3, 11, math.pi * 1.05, 10))],
    "Redo": [(INK, ring(15, 18, 7, 10, math.pi * 0.1, math.pi * 1.5)), (INK, head(29, 11, -math.pi * 0.05, 10))],
    "Delete": [(RED, bar(6, 6, 26, 26, 5)), (RED, bar(26, 6, 6, 26, 5))],
    "CaptureSketch": [(INK, rect(3, 9, 29, 27)), (INK, rect(11, 5, 21, 9)), ((255, 255, 255), circle(16, 18, 6)),
                      (ACCENT, circle(16, 18, 4))],
    "FileSave": [(ACCENT, rect(4, 4, 28, 28)), ((255, 255, 255), rect(9, 4, 23, 13)), (INK, rect(18, 6, 21, 11)),
                 ((255, 255, 255), rect(8, 18, 24, 28))],
    "Continue": [(INK, [(9, 4), (27, 16), (9, 28)])],
    "Back": [(INK, [(23, 4), (5, 16), (23, 28)])],
    "FileFillWidth": page(4, 4, 28, 28) + arrow(16, 18, 7, 18, ACCENT, 2) + arrow(16, 18, 25, 18, ACCENT, 2),
    "FileFillScreen": page(4, 4, 28, 28) + arrow(16, 17, 16, 8, ACCENT, 2) + arrow(16, 17, 16, 26, ACCENT, 2)
                      + arrow(16, 17, 7, 17, ACCENT, 2) + arrow(16, 17, 25, 17, ACCENT, 2),
    "Select": [(INK, [(8, 3), (24, 19), (17, 19), (21, 28), (18, 29), (14, 21), (8, 26)])],
    "SketchDraw": [(INK, [(6, 22), (22, 6), (26, 10), (10, 26)]), (ACCENT, [(6, 22), (10, 26), (4, 28)])],
}

GREYED = (170, 170, 170)
own_size = {
    "BlueTooth": (24, 24, [(ACCENT, circle(12, 12, 11)), ((255, 255, 255), bar(11, 4, 11, 20, 2)),
                           ((255, 255, 255), bar(11, 4, 16, 8, 2)), ((255, 255, 255), bar(16, 8, 7, 16, 2)),
                           ((255, 255, 255), bar(11, 20, 16, 16, 2)), ((255, 255, 255), bar(16, 16, 7, 8, 2))]),
    "Wrench": (54, 18, [(INK, ring(9, 9, 3, 7, 0.6, 5.7)), (INK, rect(14, 6, 50, 12)), (INK, circle(50, 9, 3))]),
}

# The pictures that no button shows greyed.
NO_GREY = {"Extend", "File", "GenArc", "HDDCard", "Network", "Trim", "USBStick"}

for name, shapes in pictures.items():
    variants = [("", shapes)]
    if name not in NO_GREY:
        variants.append(("Grey", [(GREYED, poly) for _, poly in shapes]))
    for suffix, mapped in variants:
        path = name + suffix + ".png"
        if not os.path.exists(path):
            png(path, 32, 32, draw(32, 32, mapped))
for name, (w, h, shapes) in own_size.items():
    path = name + ".png"
    if not os.path.exists(path):
        png(path, w, h, draw(w, h, shapes))

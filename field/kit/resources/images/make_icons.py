#!/usr/bin/env python3
"""Draws the key icons of the touch kit as small PNGs (polygons filled by scan lines).

Run when an icon is added; the PNGs are kept beside this script, and one that exists is left
as it is (delete it to draw it again)."""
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
        for y in range(h):
            for x in range(w):
                # 4 x 4 supersampling for smooth edges
                n = sum(inside(poly, x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                if n:
                    r, g, b = colour
                    a0 = pixels[y][x][3]
                    a = max(a0, n * 255 // 16)
                    pixels[y][x] = (r, g, b, a)
    return pixels


INK = (40, 40, 40)
LEFT = [(4, 16), (16, 5), (16, 12), (28, 12), (28, 20), (16, 20), (16, 27)]


def mirror(poly):
    return [(32 - x, y) for x, y in poly]


def rotate(poly):
    return [(y, x) for x, y in poly]


icons = {
    "ArrowLeft.png": (32, 32, [(INK, LEFT)]),
    "ArrowRight.png": (32, 32, [(INK, mirror(LEFT))]),
    "ArrowUp.png": (32, 32, [(INK, rotate(LEFT))]),
    "ArrowDown.png": (32, 32, [(INK, [(x, 32 - y) for x, y in rotate(LEFT)])]),
    "ArrowLeftBar.png": (32, 32, [(INK, [(x + 4, y) for x, y in LEFT]), (INK, [(3, 5), (6, 5), (6, 27), (3, 27)])]),
    "ArrowRightBar.png": (32, 32, [(INK, mirror([(x + 4, y) for x, y in LEFT])), (INK, [(26, 5), (29, 5), (29, 27), (26, 27)])]),
    "ArrowEnter.png": (26, 44, [(INK, [(2, 30), (11, 21), (11, 27), (19, 27), (19, 6), (24, 6), (24, 32), (11, 32), (11, 39)])]),
    "Flag.png": (32, 32, [((90, 60, 30), [(5, 3), (8, 3), (8, 30), (5, 30)]),
                          ((30, 90, 200), [(8, 4), (28, 4), (22, 10), (28, 16), (8, 16)])]),
    "SelectText.png": (32, 32, [((60, 120, 220), [(3, 9), (29, 9), (29, 23), (3, 23)]),
                                ((255, 255, 255), [(7, 14), (25, 14), (25, 18), (7, 18)])]),
    "Question.png": (32, 32, [((40, 110, 210), [(16 + 14 * __import__("math").cos(a / 16 * 6.2832),
                                                  16 + 14 * __import__("math").sin(a / 16 * 6.2832)) for a in range(16)]),
                              ((255, 255, 255), [(11, 11), (13, 7), (19, 7), (22, 11), (20, 15), (17, 17), (17, 20), (14, 20),
                                                 (14, 16), (18, 13), (18, 10), (14, 10), (14, 12)]),
                              ((255, 255, 255), [(14, 22), (17, 22), (17, 25), (14, 25)])]),
}


def scaled(poly, k, dx=0, dy=0):
    return [(x * k + dx, y * k + dy) for x, y in poly]


GREEN = (30, 150, 60)
GREY = (150, 150, 150)
BLUE = (30, 90, 200)
# The index search: a horizontal double arrow for the azimuth, a vertical one for the elevation,
# grey once that axis has found its mark; a level for the inclinometer.
HOR = [(2, 16), (10, 8), (10, 13), (22, 13), (22, 8), (30, 16), (22, 24), (22, 19), (10, 19), (10, 24)]
VER = rotate(HOR)
LEVEL = [(4, 26), (28, 26), (28, 30), (4, 30)]
BUBBLE = [(16 + 4 * __import__("math").cos(a / 12 * 6.2832), 20 + 3 * __import__("math").sin(a / 12 * 6.2832))
          for a in range(12)]
icons.update({
    "Close.png": (32, 32, [(INK, [(6, 9), (9, 6), (16, 13), (23, 6), (26, 9), (19, 16), (26, 23), (23, 26), (16, 19),
                                  (9, 26), (6, 23), (13, 16)])]),
    "ArrowIn.png": (32, 32, [(INK, scaled(LEFT, 0.75, 8, 4)), (BLUE, [(2, 4), (5, 4), (5, 28), (2, 28)])]),
    "ArrowOut.png": (32, 32, [(INK, mirror(scaled(LEFT, 0.75, 8, 4))), (BLUE, [(2, 4), (5, 4), (5, 28), (2, 28)])]),
    "IndexHorVer.png": (64, 64, [(GREEN, scaled(HOR, 1.5, 8, 0)), (GREEN, scaled(VER, 1.5, 8, 16))]),
    "IndexHor.png": (64, 64, [(GREEN, scaled(HOR, 1.5, 8, 0)), (GREY, scaled(VER, 1.5, 8, 16))]),
    "IndexVer.png": (64, 64, [(GREY, scaled(HOR, 1.5, 8, 0)), (GREEN, scaled(VER, 1.5, 8, 16))]),
    "IndexAccel.png": (64, 64, [(GREY, scaled(LEVEL, 2)), (BLUE, scaled(BUBBLE, 2))]),
    "USBLogo.png": (48, 48, [(INK, [(22, 4), (26, 4), (26, 40), (22, 40)]), (INK, [(18, 8), (24, 2), (30, 8)]),
                             (INK, [(10, 16), (14, 16), (14, 24), (22, 30), (22, 34), (10, 24)]),
                             (INK, [(34, 14), (38, 14), (38, 22), (26, 32), (26, 28), (34, 20)]),
                             (INK, [(18, 40), (30, 40), (30, 46), (18, 46)])]),
})


import os

for name, (w, h, shapes) in icons.items():
    if os.path.exists(name):
        continue
    png(name, w, h, draw(w, h, shapes))

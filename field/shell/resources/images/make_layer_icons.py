#!/usr/bin/env python3
"""Draws the two pictures of the layer list beside the drawing: a shown layer (two stacked sheets
in blue) and a hidden one (the same sheets in grey, struck through). Run when they change; the
PNGs are kept beside this script."""
import math
import os
import struct
import zlib

SIZE = 32
SAMPLES = 4


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y][x] for x in range(SIZE)), ())) for y in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    n = dx * dx + dy * dy
    t = 0.0 if n == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / n))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def draw(strokes):
    """strokes: (colour, width, closed polyline); a later stroke covers an earlier one."""
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            colour, cover = None, 0
            for c, width, pts in strokes:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        px = x + (sx + 0.5) / SAMPLES
                        py = y + (sy + 0.5) / SAMPLES
                        if any(distance(px, py, a, b) <= width / 2 for a, b in zip(pts, pts[1:])):
                            hits += 1
                if hits:
                    colour, cover = c, max(cover, hits) if colour == c else hits
            if colour:
                pixels[y][x] = colour + (round(255 * cover / SAMPLES**2),)
    return pixels


def sheet(dy):
    return [(16, 6 + dy), (29, 12 + dy), (16, 18 + dy), (3, 12 + dy), (16, 6 + dy)]


BLUE = (32, 96, 176)
GREY = (150, 150, 150)
RED = (200, 40, 40)
here = os.path.dirname(os.path.abspath(__file__))
png(os.path.join(here, "LayerActive.png"), draw([(BLUE, 2.2, sheet(8)), (BLUE, 2.2, sheet(0))]))
png(os.path.join(here, "LayerInvisible.png"),
    draw([(GREY, 2.2, sheet(8)), (GREY, 2.2, sheet(0)), (RED, 2.6, [(5, 28), (27, 4)])]))

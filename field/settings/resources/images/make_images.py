#!/usr/bin/env python3
"""Draws the door settings page's handing examples as PNGs beside this script: a single door in
its opening seen from above, the wall in grey, the leaf and its hinge in the accent colour, the
swing as a dashed arc. "Out" swings towards the viewer (up), "In" away from it (down); the hinge
sits on the left or the right jamb.

    python3 field/settings/resources/images/make_images.py

Every file is written again; edit the drawing here, not the PNGs."""
import math
import os
import struct
import zlib

W, H = 200, 150
SUB = 4  # samples per pixel along each axis

INK = (40, 40, 40)
WALL = (150, 150, 150)
ACCENT = (29, 120, 200)


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def coverage(polygons):
    """Fraction of each pixel inside the union of the polygons (non-zero winding)."""
    edges = []
    for poly in polygons:
        for i, (x0, y0) in enumerate(poly):
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    cover = [[0] * W for _ in range(H)]
    for sy in range(H * SUB):
        y = (sy + 0.5) / SUB
        crossings = []
        for x0, y0, x1, y1 in edges:
            if (y0 <= y < y1) or (y1 <= y < y0):
                crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
        if not crossings:
            continue
        crossings.sort()
        winding = 0
        row = cover[sy // SUB]
        for (x, step), nxt in zip(crossings, crossings[1:] + [(None, 0)]):
            winding += step
            if winding == 0 or nxt[0] is None:
                continue
            first = max(0, math.ceil(x * SUB - 0.5))
            last = min(W * SUB - 1, math.floor(nxt[0] * SUB - 0.5))
            for sx in range(first, last + 1):
                row[sx // SUB] += 1
    return [[c / (SUB * SUB) for c in row] for row in cover]


def paint(pixels, colour, polygons):
    for y, row in enumerate(coverage(polygons)):
        for x, a in enumerate(row):
            if a <= 0:
                continue
            r0, g0, b0, a0 = pixels[y][x]
            a0 /= 255.0
            out = a + a0 * (1 - a)
            mix = [(c * a + c0 * a0 * (1 - a)) / out for c, c0 in zip(colour, (r0, g0, b0))]
            pixels[y][x] = (*[round(v) for v in mix], round(out * 255))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def segment(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return [(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)]


def dashed_arc(cx, cy, r, a0, a1, width, dash_degrees=6):
    parts = []
    steps = int(abs(a1 - a0) / dash_degrees)
    for i in range(0, steps, 2):
        t0 = math.radians(a0 + (a1 - a0) * i / steps)
        t1 = math.radians(a0 + (a1 - a0) * (i + 1) / steps)
        parts.append(segment(cx + r * math.cos(t0), cy - r * math.sin(t0), cx + r * math.cos(t1), cy - r * math.sin(t1), width))
    return parts


def circle(cx, cy, r, n=24):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def door(outwards, hinge_left):
    """The drawing for a left hinge swinging out, mirrored as asked."""
    wall_top, wall_bottom = 96, 116
    left_jamb, right_jamb = 52, 148
    width = right_jamb - left_jamb
    hinge = (left_jamb + 3, wall_top)
    walls = [rect(8, wall_top, left_jamb, wall_bottom), rect(right_jamb, wall_top, 192, wall_bottom)]
    frame = [rect(left_jamb - 4, wall_top - 2, left_jamb, wall_bottom + 2),
             rect(right_jamb, wall_top - 2, right_jamb + 4, wall_bottom + 2)]
    leaf = [rect(hinge[0] - 3, hinge[1] - width + 4, hinge[0] + 3, hinge[1])]
    swing = dashed_arc(hinge[0], hinge[1], width - 6, 0, 90, 1.6)
    hinge_dot = [circle(hinge[0], hinge[1], 4.5)]

    def place(polys):
        out = []
        for poly in polys:
            p = [((x if hinge_left else W - x), (y if outwards else H - y)) for x, y in poly]
            out.append(p)
        return out

    pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]
    paint(pixels, WALL, place(walls))
    paint(pixels, INK, place(frame))
    paint(pixels, INK, place(swing))
    paint(pixels, ACCENT, place(leaf))
    paint(pixels, ACCENT, place(hinge_dot))
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, outwards, hinge_left in (("SitSinglePosOutHngLeft", True, True), ("SitSinglePosOutHngRight", True, False),
                                       ("SitSinglePosInHngLeft", False, True)):
        write_png(os.path.join(here, name + ".png"), door(outwards, hinge_left))


if __name__ == "__main__":
    main()

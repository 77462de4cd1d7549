#!/usr/bin/env python3
"""Draws the direction cursors of the Draw tools as 32 x 32 PNGs: white arrows with a black
rim, so that they read on light and dark drawings alike.

- opposite_arrow_cursor<k>: a two-headed arrow along 45 * k degrees (k = 0..3), for lines and
  arcs that stretch either way;
- perpendicular_arrow_cursor<k>: an arrow along 45 * k degrees (k = 0..7) pushing a corner,
  for a vertex between two elements;
- single_arrow_cursor<k>: an arrow along 45 * k degrees leaving a bar, for an open end.

Angles run counter-clockwise from +x with y up on the screen. Each picture is centred on its
hot spot, which the C++ table repeats. Run once when the artwork changes; the PNGs are kept
beside this script."""
import math
import struct
import zlib

SIZE = 32
SUB = 4  # supersamples per pixel and axis
RIM = 4  # rim width in supersamples (one pixel)

# Hot spots by entry, as the cursor table in DirectionCursors.cpp holds them.
HOT_OPPOSITE = [(15, 15), (16, 15), (15, 15), (15, 15)]
HOT_PERPENDICULAR = [(16, 16), (16, 15), (15, 15), (15, 15), (15, 16), (15, 16), (15, 16), (16, 16)]
HOT_SINGLE = [(16, 16), (16, 16), (16, 15), (15, 16), (15, 16), (15, 15), (16, 16), (16, 15)]


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(sum(row, ())) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def in_polygon(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def near_segment(a, b, half, x, y):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx - x, ay + t * dy - y
    return px * px + py * py <= half * half


def arrow(tail, tip, head=5.0, half_head=5.0, half_shaft=1.5, both=False):
    """An arrow along the u axis from tail to tip, as a polygon in (u, v)."""
    neck = tip - head
    if both:
        back = tail + head
        return [(tip, 0), (neck, half_head), (neck, half_shaft), (back, half_shaft), (back, half_head), (tail, 0),
                (back, -half_head), (back, -half_shaft), (neck, -half_shaft), (neck, -half_head)]
    return [(tip, 0), (neck, half_head), (neck, half_shaft), (tail, half_shaft), (tail, -half_shaft),
            (neck, -half_shaft), (neck, -half_head)]


def render(hot, angle_deg, polygons, segments):
    """Polygons and thick segments given in (u, v) around the hot spot, u along the angle."""
    a = math.radians(angle_deg)
    # Screen y grows downwards: u = (cos, -sin), v = (sin, cos) keeps the shapes unmirrored.
    ux, uy = math.cos(a), -math.sin(a)
    vx, vy = math.sin(a), math.cos(a)
    cx, cy = hot[0] + 0.5, hot[1] + 0.5

    def place(p):
        u, v = p
        return (cx + u * ux + v * vx, cy + u * uy + v * vy)

    polys = [[place(p) for p in poly] for poly in polygons]
    segs = [(place(s), place(e), half) for s, e, half in segments]
    n = SIZE * SUB
    inside = [[False] * n for _ in range(n)]
    for j in range(n):
        y = (j + 0.5) / SUB
        for i in range(n):
            x = (i + 0.5) / SUB
            inside[j][i] = any(in_polygon(p, x, y) for p in polys) or any(near_segment(s, e, h, x, y) for s, e, h in segs)
    disc = [(di, dj) for di in range(-RIM, RIM + 1) for dj in range(-RIM, RIM + 1) if di * di + dj * dj <= RIM * RIM]
    rim = [[False] * n for _ in range(n)]
    for j in range(n):
        for i in range(n):
            if inside[j][i]:
                for di, dj in disc:
                    ii, jj = i + di, j + dj
                    if 0 <= ii < n and 0 <= jj < n and not inside[jj][ii]:
                        rim[jj][ii] = True
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            white = black = 0
            for j in range(y * SUB, (y + 1) * SUB):
                for i in range(x * SUB, (x + 1) * SUB):
                    if inside[j][i]:
                        white += 1
                    elif rim[j][i]:
                        black += 1
            covered = white + black
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                grey = 255 * white // covered
                row.append((grey, grey, grey, 255 * covered // (SUB * SUB)))
        pixels.append(row)
    return pixels


for k in range(4):
    png(f"opposite_arrow_cursor{k}.png", render(HOT_OPPOSITE[k], 45 * k, [arrow(-11, 11, both=True)], []))

for k in range(8):
    # A corner pushed outwards along its bisector.
    legs = [((-3, 0), (-10, 7), 1.2), ((-3, 0), (-10, -7), 1.2)]
    png(f"perpendicular_arrow_cursor{k}.png", render(HOT_PERPENDICULAR[k], 45 * k, [arrow(-3, 12)], legs))

for k in range(8):
    # An open end drawn longer: the bar is where the contour ends now.
    bar = [((-9, -6), (-9, 6), 1.2)]
    png(f"single_arrow_cursor{k}.png", render(HOT_SINGLE[k], 45 * k, [arrow(-9, 12)], bar))

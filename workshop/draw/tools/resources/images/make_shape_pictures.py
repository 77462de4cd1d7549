#!/usr/bin/env python3
"""Draws the pictures of the shape dialogs: the outline of each standard shape, sized to the
place the dialog gives it, with the number fields laid over it by the dialog. Dark lines on a
transparent ground, so they read on any window colour. Run once when the artwork changes; the
PNGs are kept beside this script."""
import math
import struct
import zlib

INK = (60, 60, 60)
HALF_WIDTH = 1.5  # half the line width in pixels
SUB = 3  # supersamples per pixel and axis


def png(path, width, height, alpha):
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            row += bytes(INK) + bytes((alpha[y][x],))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def arc_points(centre, radius, start_degrees, end_degrees, pieces=48):
    cx, cy = centre
    out = []
    for k in range(pieces + 1):
        a = math.radians(start_degrees + (end_degrees - start_degrees) * k / pieces)
        out.append((cx + radius * math.cos(a), cy - radius * math.sin(a)))
    return out


def draw(width, height, outline):
    segments = list(zip(outline, outline[1:] + outline[:1]))
    alpha = []
    for y in range(height):
        row = []
        for x in range(width):
            near = [s for s in segments if segment_distance(x + 0.5, y + 0.5, *s) < HALF_WIDTH + 1.0]
            hits = 0
            if near:
                for sy in range(SUB):
                    for sx in range(SUB):
                        px = x + (sx + 0.5) / SUB
                        py = y + (sy + 0.5) / SUB
                        if any(segment_distance(px, py, *s) <= HALF_WIDTH for s in near):
                            hits += 1
            row.append(round(255 * hits / (SUB * SUB)))
        alpha.append(row)
    return alpha


if __name__ == "__main__":
    png("rectangle_big.png", 302, 123, draw(302, 123, [(20, 15), (282, 15), (282, 108), (20, 108)]))
    png("L-shape_big.png", 302, 302,
        draw(302, 302, [(30, 30), (272, 30), (272, 100), (100, 100), (100, 272), (30, 272)]))
    png("U-shape_big.png", 362, 302,
        draw(362, 302, [(30, 30), (332, 30), (332, 272), (262, 272), (262, 100), (100, 100), (100, 272),
                        (30, 272)]))
    ring = arc_points((280, 280), 250, 180, 90) + arc_points((280, 280), 125, 90, 180)
    png("double_arc_big.png", 307, 302, draw(307, 302, ring))
    png("triangle_big.png", 402, 302, draw(402, 302, [(40, 270), (200, 30), (362, 270)]))

#!/usr/bin/env python3
"""Draws the shell's small images (tool-button masks, logo, splash, window icon) as PNG.

Run once when an image changes; the PNGs are kept in the tree. Pure Python, no imaging library."""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SS = 3  # supersampling per axis


def png_bytes(width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    r, g, b, a = pixel(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if acc[3] > 0:
                rgb = [int(round(c / acc[3])) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [int(round(alpha * 255))])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def save(name, width, height, pixel):
    data = png_bytes(width, height, pixel)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    return data


def gear(x, y):
    cx, cy = 32, 32
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    tooth = 0.5 + 0.5 * math.cos(8 * angle)
    outer = 22 + 6 * (1 if tooth > 0.45 else 0)
    inside = r <= outer and r >= 9
    return (0, 0, 0, 1.0 if inside else 0.0)


def question(x, y):
    # An arc, a short stem and a dot.
    cx, cy, radius, width = 32, 22, 12, 6
    d = math.hypot(x - cx, y - cy)
    angle = math.degrees(math.atan2(y - cy, x - cx))
    on_arc = abs(d - radius) <= width / 2 and not (angle > 95 or angle < -165)
    on_stem = abs(x - 32) <= width / 2 and 33 <= y <= 44
    on_dot = math.hypot(x - 32, y - 53) <= 4.5
    return (0, 0, 0, 1.0 if (on_arc or on_stem or on_dot) else 0.0)


def stone_mark(x, y, cx, cy, size, colour, facet):
    # A cut stone seen from above: a hexagon with one lighter facet.
    dx, dy = (x - cx) / size, (y - cy) / size
    inside = abs(dy) <= 0.866 and abs(dx) + abs(dy) * 0.577 <= 1.0
    if not inside:
        return None
    if dx < 0 and dy < 0:
        return facet
    return colour


def logo(x, y, dark=False):
    mark = stone_mark(x, y, 28, 28, 22, (255, 255, 255), (253, 236, 169) if not dark else (255, 211, 0))
    if mark:
        return mark + (1.0,)
    # Three bars that stand for the name.
    for i, length in enumerate((58, 46, 52)):
        top = 14 + i * 11
        if 56 <= x <= 56 + length and top <= y <= top + 6:
            return (255, 255, 255, 1.0)
    return (0, 0, 0, 0.0)


def splash(x, y, width, height, top, bottom, facet):
    t = y / height
    base = tuple(int(top[i] * (1 - t) + bottom[i] * t) for i in range(3))
    mark = stone_mark(x, y, width / 2, height * 0.42, 70, (255, 255, 255), facet)
    if mark:
        return mark + (1.0,)
    return base + (1.0,)


def main():
    os.makedirs(HERE, exist_ok=True)
    save("mask_gear.png", 64, 64, gear)
    save("mask_question.png", 64, 64, question)
    save("DravikSmall.png", 130, 56, lambda x, y: logo(x, y))
    save("logo_morvek.png", 130, 56, lambda x, y: logo(x, y, dark=True))
    save("splashscreen.png", 480, 280,
         lambda x, y: splash(x, y, 480, 280, (0, 100, 167), (0, 50, 84), (253, 236, 169)))
    save("splashscreen_morvek.png", 480, 280,
         lambda x, y: splash(x, y, 480, 280, (51, 51, 51), (0, 0, 0), (255, 211, 0)))
    icon = png_bytes(64, 64, lambda x, y: (stone_mark(x, y, 32, 32, 28, (0, 100, 167), (65, 140, 191)) or (0, 0, 0))
                     + ((1.0,) if stone_mark(x, y, 32, 32, 28, (0, 0, 0), (0, 0, 0)) else (0.0,)))
    # An icon file with one PNG image.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 64, 64, 0, 0, 1, 32, len(icon), 6 + 16)
    with open(os.path.join(HERE, "dravik_corvane.ico"), "wb") as f:
        f.write(header + entry + icon)


if __name__ == "__main__":
    main()

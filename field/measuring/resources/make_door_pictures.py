#!/usr/bin/env python3
"""Writes the door module's pictures under images/: the four situations of a single and of a
double door (seen from outside or inside, hinges on the left or right) and the door pictures the
measuring widget places its value fields around. Plain drawings in the icons' ink and accent
colours, written as PNG without any imaging library.

    python3 field/measuring/resources/make_door_pictures.py
"""
import pathlib
import struct
import zlib

INK = (0x23, 0x26, 0x29)
ACCENT = (0x1D, 0x78, 0xC8)
WALL = (0xC8, 0xC8, 0xC8)
LEAF = (0xF2, 0xE6, 0xD2)
LEAF_INSIDE = (0xE0, 0xD0, 0xB4)
PAPER = (0xFF, 0xFF, 0xFF)
HINGE = (0x70, 0x70, 0x70)

OUT = pathlib.Path(__file__).resolve().parent / "images"


class Canvas:
    def __init__(self, w, h, colour=PAPER):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour, t=2):
        self.rect(x0, y0, x1, y0 + t, colour)
        self.rect(x0, y1 - t, x1, y1, colour)
        self.rect(x0, y0, x0 + t, y1, colour)
        self.rect(x1 - t, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, t=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            self.rect(x - t // 2, y - t // 2, x - t // 2 + t, y - t // 2 + t, colour)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        path.write_bytes(data)


def leaf(c, x0, y0, x1, y1, hinges_left, inside, hinge_size, knob):
    c.rect(x0, y0, x1, y1, LEAF_INSIDE if inside else LEAF)
    c.frame(x0, y0, x1, y1, INK)
    if inside:
        # Seen from inside: the leaf's frame panels, so that the two faces differ at a glance.
        m = max(4, (x1 - x0) // 6)
        c.frame(x0 + m, y0 + m, x1 - m, (y0 + y1) // 2 - m // 2, INK, 1)
        c.frame(x0 + m, (y0 + y1) // 2 + m // 2, x1 - m, y1 - m, INK, 1)
    hx = x0 - hinge_size // 2 if hinges_left else x1 - hinge_size // 2
    for f in (0.12, 0.82):
        hy = int(y0 + (y1 - y0) * f)
        c.rect(hx, hy, hx + hinge_size, hy + hinge_size * 3, ACCENT)
    if knob:
        kx = x1 - max(6, (x1 - x0) // 8) if hinges_left else x0 + max(6, (x1 - x0) // 8)
        c.disc(kx, (y0 + y1) // 2, max(2, (x1 - x0) // 20), INK)


def situation(double, inside, right):
    c = Canvas(90, 90)
    c.rect(8, 6, 82, 84, WALL)
    x0, y0, x1, y1 = 16, 12, 74, 84
    c.rect(x0, y0, x1, y1, PAPER)
    if double:
        mid = (x0 + x1) // 2
        # The active leaf carries the knob and hinges on the named side.
        leaf(c, x0 + 2, y0 + 2, mid, y1, True, inside, 3, not right)
        leaf(c, mid, y0 + 2, x1 - 2, y1, False, inside, 3, right)
    else:
        leaf(c, x0 + 2, y0 + 2, x1 - 2, y1, not right, inside, 3, True)
    c.rect(0, 84, 90, 90, INK)
    # The eye's side: a mark above the door, filled when seen from inside.
    if inside:
        c.disc(45, 4, 3, ACCENT)
    else:
        c.frame(41, 0, 50, 7, ACCENT, 2)
    return c


def door(double, left):
    c = Canvas(260, 330)
    c.frame(0, 0, 260, 330, INK, 3)
    x0, y0, x1, y1 = 10, 10, 250, 330
    if double:
        mid = (x0 + x1) // 2
        leaf(c, x0, y0, mid, y1, True, False, 8, left)
        leaf(c, mid, y0, x1, y1, False, False, 8, not left)
    else:
        leaf(c, x0, y0, x1, y1, left, False, 8, True)
    return c


def main():
    OUT.mkdir(exist_ok=True)
    for kind, double in (("Single", False), ("Double", True)):
        for where, inside in (("Out", False), ("In", True)):
            for side, right in (("Left", False), ("Right", True)):
                situation(double, inside, right).png(OUT / f"Sit{kind}Pos{where}Hng{side}.png")
    door(False, True).png(OUT / "DoorSingleHngLeft.png")
    door(False, False).png(OUT / "DoorSingleHngRight.png")
    door(True, True).png(OUT / "DoorDoubleActiveLeft.png")
    door(True, False).png(OUT / "DoorDoubleActiveRight.png")


if __name__ == "__main__":
    main()

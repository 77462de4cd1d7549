#!/usr/bin/env python3
"""Draws the icons of the text label editors as 24 x 24 PNGs:

- text_align_<vertical>_<horizontal>: a frame with three short text lines set to the top,
  middle or bottom and to the left, centre or right, one per text alignment;
- text_edit: three dots, the button that opens the text dialog.

Run once when the artwork changes; the PNGs are kept beside this script."""
import struct
import zlib

SIZE = 24
FRAME = (128, 128, 128, 255)
INK = (32, 32, 32, 255)
CLEAR = (0, 0, 0, 0)


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(sum(row, ())) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def alignment_icon(vertical, horizontal):
    p = blank()
    for i in range(2, 22):
        p[2][i] = p[21][i] = p[i][2] = p[i][21] = FRAME
    widths = [12, 8, 10]
    top = {"top": 5, "middle": 8, "bottom": 12}[vertical]
    for row, width in enumerate(widths):
        y = top + 3 * row
        if horizontal == "left":
            x0 = 5
        elif horizontal == "center":
            x0 = 12 - width // 2
        else:
            x0 = 19 - width
        for x in range(x0, x0 + width):
            p[y][x] = INK
            p[y + 1][x] = INK
    return p


def edit_icon():
    p = blank()
    for cx in (5, 11, 17):
        for y in range(15, 18):
            for x in range(cx, cx + 3):
                p[y][x] = INK
    return p


if __name__ == "__main__":
    for vertical in ("top", "middle", "bottom"):
        for horizontal in ("left", "center", "right"):
            png(f"text_align_{vertical}_{horizontal}.png", alignment_icon(vertical, horizontal))
    png("text_edit.png", edit_icon())

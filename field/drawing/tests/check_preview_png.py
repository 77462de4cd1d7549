"""Reads a preview image with the standard library alone: the PNG signature, every chunk's CRC,
the header (300 x 300, 8-bit, no interlace), the image data inflating to the size the header
gives, and the first row's filter byte. Prints what is wrong and exits 1."""
import struct
import sys
import zlib


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        print("not a PNG signature")
        return 1
    pos = 8
    header = None
    idat = b""
    seen_end = False
    while pos < len(data):
        if pos + 8 > len(data):
            print("truncated chunk header at", pos)
            return 1
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            print("bad CRC in chunk", kind)
            return 1
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            seen_end = True
        pos += 12 + length
    if not header or not seen_end:
        print("missing IHDR or IEND")
        return 1
    width, height, depth, colour, _, _, interlace = header
    if (width, height) != (300, 300) or depth != 8 or interlace != 0:
        print("unexpected header", header)
        return 1
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    if len(raw) != height * (1 + width * channels):
        print("image data of", len(raw), "bytes for", header)
        return 1
    if raw[0] > 4:
        print("bad filter byte", raw[0])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

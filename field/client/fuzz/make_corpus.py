#!/usr/bin/env python3
"""Writes the seed corpus of proxy_decoders: a selector byte, then an inline payload."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "proxy_decoders")
os.makedirs(here, exist_ok=True)


def string(text):
    units = text.encode("utf-16-le")
    return struct.pack("<i", len(units) // 2) + units


seeds = {
    "point.bin": b"\x05" + struct.pack("<ddd", 1.5, -2.0, 0.25),
    "short_point.bin": b"\x05" + struct.pack("<d", 1.5) + b"\x01",
    "mount.bin": b"\x00" + string("share") + struct.pack("<iii", 2, 0, -13),
    "overlong_string.bin": b"\x00" + struct.pack("<iii", 1000, 2, 3),
    "battery.bin": b"\x0e" + struct.pack("<HHH", 2, 80, 7900),
    "settings.bin": b"\x0b" + struct.pack("<iiBiiiiB", 3, 2, 1, 0xFF00, 12, 1, 2, 0) + struct.pack("<ii", 0, 0)
    + string("") + struct.pack("<i", 0),
    "negative_count.bin": b"\x02" + struct.pack("<i", -5) + b"\x00" * 8,
    "version_answer.bin": b"\x03\x01" + string("4.2.4-3") + string("(r)"),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)

#!/usr/bin/env python3
"""Writes the seed corpus of the message decoder fuzz target (binary files)."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "message_decoder")
os.makedirs(here, exist_ok=True)


def string(s):
    units = s.encode("utf-16-le")
    return struct.pack("<i", len(units) // 2) + units


def message(msg_id, payload=b""):
    return struct.pack("<HH", msg_id, 0) + payload


seeds = {
    "greeting.bin": message(1, struct.pack("<i", 0x4E515431)),
    "host_answer.bin": message(1, struct.pack("<i", 0x4E514831)),
    "string.bin": message(718, string("kitchen")),
    "int_pair.bin": message(715, struct.pack("<ii", 100, 200)),
    "byte_array.bin": message(719, struct.pack("<i", 5) + b"\x01\x02\x03\x04\x05"),
    "version_answer.bin": message(1301, b"\x01" + string("4.2.4-3") + string("(2021-04-14)")),
    "ops_string_list.bin": bytes([8] * 12) + struct.pack("<i", 2) + string("English") + string("Deutsch"),
    "negative_count.bin": message(718, struct.pack("<i", -5) + b"ab"),
    "stop.bin": b"\x00\x00",
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)

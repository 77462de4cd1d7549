#!/usr/bin/env python3
"""Python's own encoding of UTF-16 code units as modified UTF-8: each unit on its own
(surrogate halves with 'surrogatepass'), U+0000 as C0 80.
Usage: persist_mutf8.py HEXUNIT... ; prints the bytes as hex."""
import sys

out = bytearray()
for arg in sys.argv[1:]:
    u = int(arg, 16)
    out += b"\xc0\x80" if u == 0 else chr(u).encode("utf-8", "surrogatepass")
print(out.hex())

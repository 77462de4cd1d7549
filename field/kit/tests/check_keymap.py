#!/usr/bin/env python3
"""Independent check of the key map's letters: the shifted text of every layer key is Python's
str.upper() of the unshifted one, except the Greek Q and W keys (the same sign either way).

Input lines: layer, key code, unshifted and shifted code points in hex."""
import sys

EXEMPT = {(1, ord("Q")), (1, ord("W"))}
bad = 0
count = 0
for line in sys.stdin:
    if not line.strip():
        continue
    layer, code, plain, shifted = line.split()
    layer, code = int(layer), int(code)
    plain, shifted = chr(int(plain, 16)), chr(int(shifted, 16))
    count += 1
    if (layer, code) in EXEMPT:
        continue
    if plain.upper() != shifted:
        print(f"layer {layer} key {code}: {plain!r} upper {plain.upper()!r} but table has {shifted!r}")
        bad += 1
if count != 2 * (26 + 26 + 32):
    print(f"expected {2 * (26 + 26 + 32)} entries, got {count}")
    bad += 1
sys.exit(1 if bad else 0)

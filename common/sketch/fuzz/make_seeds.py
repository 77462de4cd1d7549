#!/usr/bin/env python3
"""Writes the seed inputs of the kernel fuzz target: little-endian doubles."""
import math
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "kernel")


def write(name, values):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"".join(struct.pack("<d", v) for v in values))


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    write("arc_and_line", [1, 0, 0, 0, math.pi / 2, 0, 1, 1, 1, 8.0, 1, 0, 0, 0, 1, 0, 0.001, 0.5, 2.0])
    write("degenerate", [0, 0, 0, 0, 0.0, 0, 0, 0, 0, 8.0, 0, 0, 0, 0, 0, 0])
    write("special_values", [float("nan"), 1, 0, 0, float("inf"), 1e308, -1e308, 5e-324, 0, 8.0,
                             1, 0, 0, 0, 1, 0, -1.0])
    write("square", [0, 0, 10, 0, 8.0, 10, 0, 10, 10, 8.0, 10, 10, 0, 10, 8.0, 0, 10, 0, 0, 8.0,
                     2, 0, 0, 0, 2, 0])

#!/usr/bin/env python3
"""Checks points that were taken from a layer's plane into the reference plane.

Reads JSON from standard input: the reference and layer plane transforms (3x4,
row by row, measurement coordinates into plane coordinates) and pairs of a
layer point (x, y, z) and the converted sketch point (x, y). The sketch point
must be the layer point taken back into measurement coordinates and then into
the reference plane, with z dropped.
"""
import json
import sys

import numpy as np


def affine(rows):
    m = np.eye(4)
    m[:3, :] = np.array(rows, dtype=float).reshape(3, 4)
    return m


def main():
    data = json.load(sys.stdin)
    ref = affine(data["reference"])
    failures = 0
    for case in data["cases"]:
        rel = ref @ np.linalg.inv(affine(case["layer"]))
        for src, got in case["pairs"]:
            want = rel @ np.array([src[0], src[1], src[2], 1.0])
            if not np.allclose(want[:2], got, atol=1e-9, rtol=0):
                print(f"layer point {src}: expected {want[:2].tolist()}, got {got}")
                failures += 1
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()

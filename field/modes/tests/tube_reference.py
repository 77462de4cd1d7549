"""The expected values of a synthetic bent tube, worked out with numpy from the generator's
description alone: the centre line is a polyline of corners with circular bends of radius R.
Reads JSON on standard input: {"corners": [[x, y, z], ...], "radius": R, "measured": {...}} where
measured holds what the program computed; exits 1 naming the first value that differs.

Per section i: the tangent points (the corners set back by R tan(A/2) at interior corners),
the intersection points (the corners), length, intersection length; per bend: the angle A
between the straights, and the rotation of its plane against the previous bend's plane about
the straight between them (counter-clockwise seen along the straight towards its start)."""
import json
import sys

import numpy as np

d = json.load(sys.stdin)
c = np.array(d["corners"], dtype=float)
r = float(d["radius"])
m = d["measured"]
n = len(c) - 1

dirs = [(c[i + 1] - c[i]) / np.linalg.norm(c[i + 1] - c[i]) for i in range(n)]
angles = [float(np.arccos(np.clip(np.dot(dirs[i], dirs[i + 1]), -1, 1))) for i in range(n - 1)]
back = [0.0] + [r * np.tan(a / 2) for a in angles] + [0.0]
tangent = [(c[i] + dirs[i] * back[i], c[i + 1] - dirs[i] * back[i + 1]) for i in range(n)]
# Bend normals (T2 - C) x (T1 - C) point along dirs[i] x dirs[i+1] up to scale.
normals = [np.cross(dirs[i + 1], -dirs[i]) for i in range(n - 1)]


def rotation(k):
    # Bend k's normal seen in the frame whose z runs back along straight k and whose x is the
    # previous bend's normal.
    z = -dirs[k]
    x = normals[k - 1] - z * np.dot(normals[k - 1], z)
    x /= np.linalg.norm(x)
    y = np.cross(z, x)
    v = normals[k]
    return float(np.arctan2(np.dot(v, y), np.dot(v, x)))


def check(name, got, want, tol):
    got = np.asarray(got, dtype=float)
    want = np.asarray(want, dtype=float)
    if got.shape != want.shape or np.max(np.abs(got - want)) > tol:
        sys.exit(f"{name}: got {got.tolist()}, expected {want.tolist()}")


for i in range(n):
    check(f"tangent start {i}", m["tangentStart"][i], tangent[i][0], 2e-3)
    check(f"tangent end {i}", m["tangentEnd"][i], tangent[i][1], 2e-3)
    check(f"length {i}", m["length"][i], np.linalg.norm(tangent[i][1] - tangent[i][0]), 2e-3)
    check(f"intersection length {i}", m["intersectionLength"][i], np.linalg.norm(c[i + 1] - c[i]), 2e-3)
for i in range(n - 1):
    check(f"intersection {i}", m["intersectionEnd"][i], c[i + 1], 2e-3)
    check(f"angle {i}", m["angle"][i], angles[i], 1e-5)
    check(f"radius {i}", m["radius"][i], r, 1e-6)
    check(f"rotation {i}", m["rotation"][i], 0.0 if i == 0 else rotation(i), 1e-4)
total = sum(np.linalg.norm(t1 - t0) for t0, t1 in tangent) + r * sum(angles)
check("total length", m["totalLength"], total, 1e-2)
print("ok", n, "sections")

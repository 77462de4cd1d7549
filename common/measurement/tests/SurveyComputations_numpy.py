#!/usr/bin/python3
"""Survey point computations checked by numpy, solved another way.

Standard input, one case a line:
  circle  a(3) b(3) c(3) centre(3)      -- centre from a linear system of the
                                           two bisector planes and the plane
  offset  p1(3) p2(3) p3(3) t(3) r out(3)
  target  m(3) r R(12) point(3) normal(3) deviation(3)
Exits 1 on the first line whose value differs by more than 1e-7 (relative to
the coordinates' size).
"""
import sys

import numpy as np


def close(a, b, scale):
    return np.max(np.abs(np.asarray(a) - np.asarray(b))) <= 1e-7 * max(1.0, scale)


def main():
    count = 0
    for line in sys.stdin:
        toks = line.split()
        if not toks:
            continue
        kind, v = toks[0], np.array([float(t) for t in toks[1:]])
        if kind == "circle":
            a, b, c, got = v[0:3], v[3:6], v[6:9], v[9:12]
            u, w = b - a, c - a
            n = np.cross(u, w)
            m = np.array([u, w, n])
            rhs = np.array([u @ u / 2.0, w @ w / 2.0, 0.0])
            want = a + np.linalg.solve(m, rhs)
            scale = np.max(np.abs(v))
        elif kind == "offset":
            p1, p2, p3, t, r, got = v[0:3], v[3:6], v[6:9], v[9:12], v[12], v[13:16]
            n = np.cross(p2 - p1, p3 - p1)
            n = n / np.linalg.norm(n)
            # away from the device origin: the side where t + s n lies farther
            plus, minus = t + r * n, t - r * n
            want = plus if np.linalg.norm(plus) >= np.linalg.norm(minus) else minus
            scale = np.max(np.abs(v))
        elif kind == "target":
            m, r = v[0:3], v[3]
            trf = v[4:16].reshape(3, 4)
            point, normal, got = v[16:19], v[19:22], v[22:25]
            d = trf[:, :3] @ m + trf[:, 3] - point
            if normal @ normal > 1e-6:
                want = (normal @ d - r) * normal
            else:
                want = d
            scale = np.max(np.abs(v))
        else:
            print("unknown line:", line)
            return 1
        if not close(got, want, scale):
            print(kind, "got", got, "numpy", want)
            return 1
        count += 1
    if count == 0:
        print("no cases")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

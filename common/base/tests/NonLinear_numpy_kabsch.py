#!/usr/bin/python3
"""Closed-form (Kabsch) rigid fit of point sets, compared with a fitted transform.

Input file (argument 1): 'n', then n lines 'px py pz qx qy qz', then 12 values of
the fitted 3x4 transform row by row. Exits 1 when the fitted transform differs
from the Kabsch solution by more than 1e-7.
"""
import sys

import numpy as np


def main():
    toks = open(sys.argv[1]).read().split()
    n = int(toks[0])
    vals = np.array([float(t) for t in toks[1:1 + 6 * n]]).reshape(n, 6)
    fitted = np.array([float(t) for t in toks[1 + 6 * n:1 + 6 * n + 12]]).reshape(3, 4)
    p, q = vals[:, :3], vals[:, 3:]
    pc, qc = p.mean(axis=0), q.mean(axis=0)
    h = (p - pc).T @ (q - qc)
    u, _, vt = np.linalg.svd(h)
    d = np.sign(np.linalg.det(vt.T @ u.T))
    r = vt.T @ np.diag([1.0, 1.0, d]) @ u.T
    t = qc - r @ pc
    ref = np.hstack([r, t.reshape(3, 1)])
    diff = np.max(np.abs(ref - fitted))
    print(f"max difference {diff:.3e}")
    return 0 if diff < 1e-7 else 1


if __name__ == "__main__":
    sys.exit(main())

"""Checks frame-check deviations against numpy's least-squares plane.

argv[1]: points "x,y,z;..."; argv[2]: deviations "d;...". The plane through
the centroid that minimises the squared distances has the right singular vector
of the smallest singular value as its normal; its sign is free, so the
deviations are compared up to one common sign.
"""
import sys

import numpy as np

pts = np.array([[float(v) for v in p.split(",")] for p in sys.argv[1].split(";") if p])
dev = np.array([float(v) for v in sys.argv[2].split(";") if v])
c = pts.mean(axis=0)
_, s, vt = np.linalg.svd(pts - c)
normal = vt[np.argmin(s)]
ref = (pts - c) @ normal
scale = max(1.0, float(np.abs(pts - c).max()))
tol = 1e-9 * scale
if np.abs(ref - dev).max() > tol and np.abs(ref + dev).max() > tol:
    print("numpy:", ref.tolist())
    print("ours: ", dev.tolist())
    sys.exit(1)
print("ok", float(np.abs(ref).max()))

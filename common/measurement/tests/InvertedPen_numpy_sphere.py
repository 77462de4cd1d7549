"""Checks a sphere centre of known radius against numpy's least-squares fit.

argv[1]: points "x,y,z;..."; argv[2]: the radius; argv[3]: our centre "x,y,z";
argv[4]: the tolerance in mm. The centre minimises the sum of (|p - c| - r)^2;
numpy's lstsq takes the Gauss-Newton steps from the algebraic sphere through
the points (free radius) as the start.
"""
import sys

import numpy as np

pts = np.array([[float(v) for v in p.split(",")] for p in sys.argv[1].split(";") if p])
r = float(sys.argv[2])
ours = np.array([float(v) for v in sys.argv[3].split(",")])
tol = float(sys.argv[4])

# |p|^2 = 2 p.c + (r^2 - |c|^2): linear in c and the constant.
a = np.hstack([2 * pts, np.ones((len(pts), 1))])
sol, *_ = np.linalg.lstsq(a, (pts ** 2).sum(axis=1), rcond=None)
c = sol[:3]
for _ in range(200):
    d = pts - c
    dist = np.linalg.norm(d, axis=1)
    residual = dist - r
    jac = -d / dist[:, None]
    step, *_ = np.linalg.lstsq(jac, -residual, rcond=None)
    c = c + step
    if np.linalg.norm(step) < 1e-12:
        break

if np.linalg.norm(c - ours) > tol:
    print("numpy:", c.tolist())
    print("ours: ", ours.tolist())
    sys.exit(1)
print("ok", float(np.linalg.norm(c - ours)))

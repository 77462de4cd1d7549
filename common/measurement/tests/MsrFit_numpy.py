"""Checks the measurement fits against numpy.

argv[1]: "plane", "circle" or "kasa"; argv[2]: points "x,y,z;..." (for plane
several polylines split by "|", each "c:" closed or "o:" open); argv[3]: our
result "a,b,c[,...]".

plane: the normal of the length-weighted scatter of the polylines about their
length-weighted centroid (integral of (p - c)(p - c)^T along the segments),
compared up to sign.
kasa: the algebraic circle (least squares on x^2 + y^2 = 2ux + 2vy - w).
circle: the geometric circle, minimised by numpy Gauss-Newton from the kasa
circle.
"""
import sys

import numpy as np


def polylines(text):
    out = []
    for part in text.split("|"):
        closed = part.startswith("c:")
        pts = np.array([[float(v) for v in p.split(",")] for p in part[2:].split(";") if p])
        out.append((closed, pts))
    return out


def plane(polys):
    segs = []
    for closed, pts in polys:
        k = len(pts)
        n = k if closed else k - 1
        for i in range(n):
            segs.append((pts[i], pts[(i + 1) % k]))
    lengths = np.array([np.linalg.norm(q - p) for p, q in segs])
    c = sum(l * (p + q) / 2 for l, (p, q) in zip(lengths, segs)) / lengths.sum()
    m = np.zeros((3, 3))
    for l, (p, q) in zip(lengths, segs):
        a, b = p - c, q - c
        # exact integral of the outer product along the segment
        m += l * (np.outer(a, a) + np.outer(b, b) + 0.5 * (np.outer(a, b) + np.outer(b, a))) / 3
    w, v = np.linalg.eigh(m)
    return v[:, 0]


def kasa(pts):
    x, y = pts[:, 0], pts[:, 1]
    a = np.column_stack([2 * x, 2 * y, -np.ones_like(x)])
    u, v, w = np.linalg.lstsq(a, x * x + y * y, rcond=None)[0]
    return np.array([u, v, np.sqrt(abs(u * u + v * v - w))])


def geometric(pts):
    cx, cy, r = kasa(pts)
    for _ in range(200):
        dx, dy = pts[:, 0] - cx, pts[:, 1] - cy
        d = np.hypot(dx, dy)
        j = np.column_stack([-dx / d, -dy / d, -np.ones_like(d)])
        step = np.linalg.lstsq(j, -(d - r), rcond=None)[0]
        cx, cy, r = cx + step[0], cy + step[1], r + step[2]
        if np.linalg.norm(step) < 1e-13 * max(1.0, abs(r)):
            break
    return np.array([cx, cy, r])


kind, data, ours = sys.argv[1], sys.argv[2], np.array([float(v) for v in sys.argv[3].split(",")])
if kind == "plane":
    ref = plane(polylines(data))
    ok = min(np.abs(ref - ours).max(), np.abs(ref + ours).max()) < 1e-9
else:
    pts = polylines(data)[0][1]
    ref = kasa(pts) if kind == "kasa" else geometric(pts)
    ok = np.abs(ref - ours).max() < 1e-7 * max(1.0, np.abs(ref).max())
if not ok:
    print("numpy:", ref.tolist())
    print("ours: ", ours.tolist())
    sys.exit(1)
print("ok")

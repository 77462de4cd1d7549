"""Checks the measurement fits against numpy.

argv[1]: "plane", "circle", "kasa", "line" or "arc"; argv[2]: points "x,y,z;..." (for plane
several polylines split by "|", each "c:" closed or "o:" open); argv[3]: our
result "a,b,c[,...]".

plane: the normal of the length-weighted scatter of the polylines about their
length-weighted centroid (integral of (p - c)(p - c)^T along the segments),
compared up to sign.
kasa: the algebraic circle (least squares on x^2 + y^2 = 2ux + 2vy - w).
circle: the geometric circle, minimised by numpy Gauss-Newton from the kasa
circle.
line: argv[4] "nx,ny,nz,cx,cy,cz": the in-plane direction across the first
polyline, the in-plane eigenvector of the smaller eigenvalue of the
scatter about the given centre c in the plane of normal n (each segment
weighted by its measured 3D length), compared up to sign.
arc: argv[4] the twelve values of the plane transformation (model to plane,
rows of rotation and translation): the circle through the first and last point
(in the plane's x, y) that minimises the squared radial deviations of the
points between them, found by numpy Gauss-Newton on the centre's offset along
the chord's bisector; ours is "cx,cy,r".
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


def scatter_about(pts, closed, c, weights_from):
    """The scatter of pts about c along the segments, each weighted by the
    length of the same segment of weights_from (the measured 3D polyline)."""
    k = len(pts)
    n = k if closed else k - 1
    m = np.zeros((pts.shape[1], pts.shape[1]))
    for i in range(n):
        a, b = pts[i] - c, pts[(i + 1) % k] - c
        length = np.linalg.norm(weights_from[(i + 1) % k] - weights_from[i])
        m += length * (np.outer(a, a) + np.outer(b, b) + 0.5 * (np.outer(a, b) + np.outer(b, a))) / 3
    return m


def line(closed, pts, extra):
    n = extra[:3] / np.linalg.norm(extra[:3])
    c = extra[3:6]
    # Any orthonormal frame of the plane: the answer does not depend on it.
    u = np.linalg.svd(np.eye(3) - np.outer(n, n))[0][:, 0]
    v = np.cross(n, u)
    frame = np.column_stack([u, v])
    flat = (pts - c) @ frame
    # The segments weigh by their measured length, the scatter is taken in the plane.
    w, e = np.linalg.eigh(scatter_about(flat, closed, np.zeros(2), pts))
    return frame @ e[:, 0]


def arc(pts, extra):
    t = extra.reshape(3, 4)
    q = (pts @ t[:, :3].T + t[:, 3])[:, :2]
    a, b = q[0], q[-1]
    mid = (a + b) / 2
    chord = b - a
    nrm = np.array([-chord[1], chord[0]]) / np.linalg.norm(chord)
    inner = q[1:-1]

    def residuals(d):
        centre = mid + d * nrm
        return np.linalg.norm(inner - centre, axis=1) - np.linalg.norm(a - centre)

    # Start from the algebraic circle through all points, moved onto the bisector.
    cx, cy, _ = kasa(q)
    d = float(np.dot(np.array([cx, cy]) - mid, nrm))
    for _ in range(200):
        h = 1e-6 * max(1.0, abs(d))
        r0 = residuals(d)
        jac = (residuals(d + h) - residuals(d - h)) / (2 * h)
        step = float(np.dot(jac, r0) / np.dot(jac, jac))
        d -= step
        if abs(step) < 1e-14 * max(1.0, abs(d)):
            break
    centre = mid + d * nrm
    return np.array([centre[0], centre[1], np.linalg.norm(a - centre)])


kind, data, ours = sys.argv[1], sys.argv[2], np.array([float(v) for v in sys.argv[3].split(",")])
extra = np.array([float(v) for v in sys.argv[4].split(",")]) if len(sys.argv) > 4 else None
if kind == "plane":
    ref = plane(polylines(data))
    ok = min(np.abs(ref - ours).max(), np.abs(ref + ours).max()) < 1e-9
elif kind == "line":
    closed, pts = polylines(data)[0]
    ref = line(closed, pts, extra)
    ok = min(np.abs(ref - ours).max(), np.abs(ref + ours).max()) < 1e-9
elif kind == "arc":
    ref = arc(polylines(data)[0][1], extra)
    ok = np.abs(ref - ours).max() < 1e-7 * max(1.0, np.abs(ref).max())
else:
    pts = polylines(data)[0][1]
    ref = kasa(pts) if kind == "kasa" else geometric(pts)
    ok = np.abs(ref - ours).max() < 1e-7 * max(1.0, np.abs(ref).max())
if not ok:
    print("numpy:", ref.tolist())
    print("ours: ", ours.tolist())
    sys.exit(1)
print("ok")

"""Checks tube bends against numpy.

argv[1]: "radius" or "fit"; argv[2]: the four axis points "x,y,z;x,y,z;x,y,z;x,y,z"
(first leg, then second leg); argv[3]: the bend radius (for "fit": the tube
radius); argv[4]: bend points "x,y,z;..." or "-"; argv[5]: ours, "corner;centre;
tangent1;tangent2" as x,y,z each.

The plane is the least-squares plane of the four axis points (numpy SVD), the
corner the crossing of the projected legs (numpy lstsq), the bisector the mean
of the unit vectors towards the legs' far ends.
radius: the centre lies r / sin(theta / 2) along the bisector, theta the angle
at the corner towards the legs' first points; tangent points are the feet of
the centre on the projected legs.
fit: the centre along the bisector that minimises the mean squared distance of
the bend points from the tube surface (inner or outer side), found by a dense
scan and a refinement; compared within the solver's search step.
"""
import sys

import numpy as np


def pts(text):
    return np.array([[float(v) for v in p.split(",")] for p in text.split(";") if p])


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


legs = pts(sys.argv[2])
radius = float(sys.argv[3])
bend = pts(sys.argv[4]) if sys.argv[4] != "-" else np.zeros((0, 3))
ours = pts(sys.argv[5])

origin = legs.mean(axis=0)
normal = np.linalg.svd(legs - origin)[2][2]
proj = legs - np.outer((legs - origin) @ normal, normal)
p1, p2, q1, q2 = proj
d1, d2 = unit(p2 - p1), unit(q2 - q1)
s = np.linalg.lstsq(np.column_stack([d1, -d2]), q1 - p1, rcond=None)[0]
x = p1 + s[0] * d1
far1 = p2 if np.linalg.norm(p2 - x) > np.linalg.norm(p1 - x) else p1
far2 = q2 if np.linalg.norm(q2 - x) > np.linalg.norm(q1 - x) else q1
b = unit(unit(far1 - x) + unit(far2 - x))
theta = np.arccos(np.clip(unit(p1 - x) @ unit(q1 - x), -1.0, 1.0))
flat = bend - np.outer((bend - origin) @ normal, normal) if len(bend) else bend


def residual(t, half):
    c = x + t * b
    r = np.linalg.norm(np.cross(p1 - c, d1))
    u = np.linalg.norm(flat - c, axis=1)
    e = np.minimum(np.abs(u - half - r), np.abs(u + half - r))
    return np.mean(e * e)


if sys.argv[1] == "radius":
    centre = x + radius / np.sin(theta / 2) * b
    tol = 1e-7
else:
    h2 = np.sum((bend - flat) ** 2, axis=1)
    half = np.where(radius * radius > h2, np.sqrt(np.maximum(radius * radius - h2, 0.0)), 0.0)
    c = np.cos(theta / 2)
    spots = [np.linalg.norm(x - e) / c for e in proj] + list((flat - x) @ b)
    grid = np.linspace(min(spots) - 10 * radius, max(spots) + 10 * radius, 40001)
    values = np.array([residual(t, half) for t in grid])
    i = int(np.argmin(values))
    lo, hi = grid[max(i - 1, 0)], grid[min(i + 1, len(grid) - 1)]
    for _ in range(200):
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if residual(m1, half) > residual(m2, half):
            lo = m1
        else:
            hi = m2
    centre = x + (lo + hi) / 2 * b
    tol = 2e-3
t1 = p1 + ((centre - p1) @ d1) * d1
t2 = q1 + ((centre - q1) @ d2) * d2
ref = np.array([x, centre, t1, t2])
# The fitted centre is searched to 0.001 along the bisector: an absolute bound.
limit = tol * max(1.0, np.abs(ref).max()) if sys.argv[1] == "radius" else tol
if np.abs(ref - ours).max() > limit:
    print("numpy:", ref.tolist())
    print("ours: ", ours.tolist())
    sys.exit(1)
print("ok")

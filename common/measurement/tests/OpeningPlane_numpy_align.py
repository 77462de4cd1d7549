"""Checks an opening's plane transform against numpy.

argv[1]: the measured outline "x,y,z;..." (model coordinates); argv[2]: the
transform, 12 numbers row by row; argv[3], argv[4]: first and end index of
the alignment points; argv[5]: the pen radius r. The transform must be a
rotation (no mirror) whose z axis is the normal of numpy's least-squares
plane through the outline, that puts the least-squares line through the
alignment points upright at x = r with point 0 at y = r, and leaves the
outline running clockwise.
"""
import sys

import numpy as np

pts = np.array([[float(v) for v in p.split(",")] for p in sys.argv[1].split(";") if p])
t = np.array([float(v) for v in sys.argv[2].split(";") if v]).reshape(3, 4)
first, end, r = int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
rot = t[:, :3]
problems = []
if np.abs(rot @ rot.T - np.eye(3)).max() > 1e-9 or np.linalg.det(rot) < 0:
    problems.append("not a rotation: %s" % rot.tolist())
c = pts.mean(axis=0)
_, s, vt = np.linalg.svd(pts - c)
normal = vt[np.argmin(s)]
if abs(abs(normal @ rot[2]) - 1.0) > 1e-6:
    problems.append("z axis %s is not the plane normal %s" % (rot[2].tolist(), normal.tolist()))
mapped = pts @ rot.T + t[:, 3]
a = mapped[first:end, :2]
_, s2, vt2 = np.linalg.svd(a - a.mean(axis=0))
direction = vt2[np.argmax(s2)]
if abs(direction[0]) > 1e-7:
    problems.append("alignment line not upright: %s" % direction.tolist())
if abs(a[:, 0].mean() - r) > 1e-6:
    problems.append("alignment line at x %r, not %r" % (a[:, 0].mean(), r))
if abs(mapped[0, 1] - r) > 1e-6:
    problems.append("point 0 at y %r, not %r" % (mapped[0, 1], r))
x, y = mapped[:, 0], mapped[:, 1]
area = 0.5 * np.sum(x * np.roll(y, -1) - np.roll(x, -1) * y)
if not area < 0:
    problems.append("outline not clockwise (area %r)" % area)
if problems:
    print("\n".join(problems))
    sys.exit(1)
print("ok", area)

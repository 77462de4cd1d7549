"""Checks tangent fillets against their corners with numpy.

stdin: one corner per line, fields separated by blanks:
  delta rlim | e1 | e2 | cx cy r ccw p1x p1y p2x p2y
where an element is "L x1 y1 x2 y2" or "A x1 y1 x2 y2 cx cy ccw". The fillet circle must touch
the carrier of each element at its tangent point (the point on both, the centre distance from
the carrier equal to r, or the centres' distance R + r or |R - r|), the tangent points must lie
on their elements, the arc must pass within delta of the corner and the radius stay within
(0.01, rlim].
"""
import sys

import numpy as np

TOL = 1e-6


def parse_elem(tokens):
    kind = tokens[0]
    v = [float(t) for t in tokens[1 : (5 if kind == "L" else 8)]]
    if kind == "L":
        return ("L", np.array(v[0:2]), np.array(v[2:4]), None, None), tokens[5:]
    return ("A", np.array(v[0:2]), np.array(v[2:4]), np.array(v[4:6]), v[6] > 0.5), tokens[8:]


def along(e, p):
    kind, s, t, c, ccw = e
    if kind == "L":
        d = t - s
        return float(np.dot(p - s, d) / np.dot(d, d))
    a0 = np.arctan2(*(s - c)[::-1])
    a1 = np.arctan2(*(t - c)[::-1])
    ap = np.arctan2(*(p - c)[::-1])
    sign = 1.0 if ccw else -1.0
    total = (sign * (a1 - a0)) % (2 * np.pi)
    part = (sign * (ap - a0)) % (2 * np.pi)
    if part > total and 2 * np.pi - part < 1e-9:
        part = 0.0
    return part / total


def touches(e, m, r, p):
    kind, s, t, c, _ = e
    if abs(np.linalg.norm(p - m) - r) > TOL * max(1.0, r):
        return "tangent point off the fillet"
    if kind == "L":
        d = (t - s) / np.linalg.norm(t - s)
        off = abs(d[0] * (m - s)[1] - d[1] * (m - s)[0])
        if abs(off - r) > TOL * max(1.0, r):
            return "centre %.12g from the line, radius %.12g" % (off, r)
        return None
    R = np.linalg.norm(s - c)
    if abs(np.linalg.norm(p - c) - R) > TOL * max(1.0, R):
        return "tangent point off the arc"
    dist = np.linalg.norm(m - c)
    if min(abs(dist - (R + r)), abs(dist - abs(R - r))) > TOL * max(1.0, R):
        return "circles do not touch"
    return None


failures = 0
count = 0
for line in sys.stdin:
    tokens = line.split()
    if not tokens:
        continue
    count += 1
    delta, rlim = float(tokens[0]), float(tokens[1])
    e1, rest = parse_elem(tokens[2:])
    e2, rest = parse_elem(rest)
    cx, cy, r, _ccw, p1x, p1y, p2x, p2y = [float(t) for t in rest]
    m, p1, p2 = np.array([cx, cy]), np.array([p1x, p1y]), np.array([p2x, p2y])
    corner = e1[2]
    problems = []
    for e, p in ((e1, p1), (e2, p2)):
        why = touches(e, m, r, p)
        if why:
            problems.append(why)
        f = along(e, p)
        if not (-1e-9 <= f <= 1 + 1e-9):
            problems.append("tangent point outside its element (%g)" % f)
    if np.linalg.norm(corner - m) - r > delta + TOL:
        problems.append("deviation %.9g above %.9g" % (np.linalg.norm(corner - m) - r, delta))
    if not (0.01 < r <= rlim + 1e-9):
        problems.append("radius %.9g outside (0.01, %g]" % (r, rlim))
    if problems:
        failures += 1
        print(line.strip(), "->", "; ".join(problems))
if failures or count == 0:
    print(failures, "of", count, "fillets fail")
    sys.exit(1)
print("ok", count)

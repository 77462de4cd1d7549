"""Checks the drawing commands' geometry against numpy.

argv[1] "circle": argv[2] three points "x,y;x,y;x,y", argv[3] ours "cx,cy,r": the circle through
the points, from numpy's linear solve of the perpendicular bisectors.
argv[1] "level": argv[2] the gravity direction in the layer's plane coordinates "gx,gy,gz",
argv[3] the line's direction "dx,dy": the line is at right angles to the gravity's part in the
plane.
argv[1] "angle": argv[2] degrees, argv[3] the reference direction "rx,ry", argv[4] the line's
direction "dx,dy": the line runs at that angle to the reference (up to its sense).
argv[1] "dimension": argv[2] two points "x,y;x,y", argv[3] the measuring direction "dx,dy",
argv[4] ours: the distance of the points along the direction.
argv[1] "extent": argv[2] points "x,y;x,y;...", argv[3] the offset, argv[4] ours "x0,y0,x1,y1":
the points' extent grown by the offset on every side.
"""
import sys

import numpy as np


def numbers(text):
    return np.array([float(v) for v in text.split(",")])


def main():
    kind = sys.argv[1]
    if kind == "circle":
        p = np.array([numbers(t) for t in sys.argv[2].split(";")])
        ours = numbers(sys.argv[3])
        a = 2.0 * np.array([p[1] - p[0], p[2] - p[0]])
        b = np.array([p[1] @ p[1] - p[0] @ p[0], p[2] @ p[2] - p[0] @ p[0]])
        centre = np.linalg.solve(a, b)
        radius = np.linalg.norm(p[0] - centre)
        if np.max(np.abs(centre - ours[:2])) > 1e-6 or abs(radius - ours[2]) > 1e-6:
            print("circle: numpy %s r %.12g, ours %s" % (centre, radius, ours))
            return 1
        return 0
    if kind == "level":
        g = numbers(sys.argv[2])[:2]
        d = numbers(sys.argv[3])
        cosine = abs(g @ d) / (np.linalg.norm(g) * np.linalg.norm(d))
        if cosine > 1e-9:
            print("level: the line is not at right angles to gravity, cos %.3g" % cosine)
            return 1
        return 0
    if kind == "angle":
        angle = np.radians(float(sys.argv[2]))
        r = numbers(sys.argv[3])
        r = r / np.linalg.norm(r)
        u = np.array([r[0] * np.cos(angle) - r[1] * np.sin(angle), r[0] * np.sin(angle) + r[1] * np.cos(angle)])
        d = numbers(sys.argv[4])
        d = d / np.linalg.norm(d)
        cross = abs(u[0] * d[1] - u[1] * d[0])
        if cross > 1e-9:
            print("angle: the line is off the typed angle, sin %.3g" % cross)
            return 1
        return 0
    if kind == "dimension":
        p = np.array([numbers(t) for t in sys.argv[2].split(";")])
        d = numbers(sys.argv[3])
        d = d / np.linalg.norm(d)
        expected = abs((p[1] - p[0]) @ d)
        ours = float(sys.argv[4])
        if abs(expected - ours) > 1e-9:
            print("dimension: numpy %.12g, ours %.12g" % (expected, ours))
            return 1
        return 0
    if kind == "extent":
        p = np.array([numbers(t) for t in sys.argv[2].split(";")])
        offset = float(sys.argv[3])
        expected = np.concatenate([p.min(axis=0) - offset, p.max(axis=0) + offset])
        ours = numbers(sys.argv[4])
        if np.max(np.abs(expected - ours)) > 1e-9:
            print("extent: numpy %s, ours %s" % (expected, ours))
            return 1
        return 0
    print("unknown kind", kind)
    return 2


if __name__ == "__main__":
    sys.exit(main())

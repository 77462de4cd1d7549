"""Checks the measuring commands' values against numpy.

argv[1] "distance": argv[2] the mode (0 horizontal, 1 vertical, 2 aligned), argv[3] and argv[4]
the two points "x,y,z" in the plan's coordinates, argv[5] ours in millimetres.
argv[1] "area": argv[2] a closed outline of lines and arcs "x,y,bulge;..." (bulge: the tangent of
a quarter of the arc's signed sweep to the next vertex, 0 for a line), argv[3] ours: the exact area
from the shoelace sum plus the circular segments.
argv[1] "planes": argv[2] and argv[3] the two plane normals "x,y,z", argv[4] ours in degrees: the
acute angle between the normals.
argv[1] "rays": argv[2] and argv[3] the first and second ray "x,y", argv[4] ours in degrees: the
angle counter-clockwise from the first ray to the second, 0 to 360.
argv[1] "frame": argv[2] the origin, X and Y points "x,y,z;x,y,z;x,y,z", argv[3] ours: the twelve
values of the transformation row by row; X along the X point, Z = X x Y, Y = Z x X, the origin to 0.
argv[1] "kabsch": argv[2] the points to move and argv[3] the points they belong on, each
"x,y,z;...", argv[4] ours: the twelve values of the rigid transformation; numpy fits every order of
the second points (Kabsch, no mirror) and takes the best.
argv[1] "export": argv[2] a flatness export file, argv[3] the expected heights "h,h,...": read
with the csv module (tab-separated), every line ended by CR LF, numbered from 1.
"""
import csv
import itertools
import sys

import numpy as np


def numbers(text):
    return np.array([float(v) for v in text.split(",")])


def close(kind, numpy_value, ours, tolerance):
    if abs(numpy_value - ours) > tolerance:
        print("%s: numpy %.12g, ours %.12g" % (kind, numpy_value, ours))
        return 1
    return 0


def main():
    kind = sys.argv[1]
    if kind == "distance":
        mode = int(sys.argv[2])
        a = numbers(sys.argv[3])
        b = numbers(sys.argv[4])
        d = b - a
        value = abs(d[0]) if mode == 0 else abs(d[1]) if mode == 1 else np.linalg.norm(d)
        return close(kind, value, float(sys.argv[5]), 1e-9)
    if kind == "area":
        v = np.array([numbers(t) for t in sys.argv[2].split(";")])
        p = v[:, :2]
        q = np.roll(p, -1, axis=0)
        shoelace = 0.5 * np.sum(p[:, 0] * q[:, 1] - q[:, 0] * p[:, 1])
        segments = 0.0
        for i, bulge in enumerate(v[:, 2]):
            if bulge == 0.0:
                continue
            sweep = 4.0 * np.arctan(bulge)
            chord = np.linalg.norm(q[i] - p[i])
            radius = chord / (2.0 * abs(np.sin(sweep / 2.0)))
            # The segment between chord and arc, signed with the sweep.
            segments += 0.5 * radius * radius * (sweep - np.sin(sweep))
        return close(kind, abs(shoelace + segments), float(sys.argv[3]), 1e-6)
    if kind == "planes":
        a = numbers(sys.argv[2])
        b = numbers(sys.argv[3])
        c = abs(a @ b) / (np.linalg.norm(a) * np.linalg.norm(b))
        return close(kind, np.degrees(np.arccos(min(1.0, c))), float(sys.argv[4]), 1e-9)
    if kind == "rays":
        a = numbers(sys.argv[2])
        b = numbers(sys.argv[3])
        value = np.degrees(np.arctan2(a[0] * b[1] - a[1] * b[0], a @ b)) % 360.0
        return close(kind, value, float(sys.argv[4]), 1e-9)
    if kind == "frame":
        o, x, y = [numbers(t) for t in sys.argv[2].split(";")]
        ours = numbers(sys.argv[3]).reshape(3, 4)
        ex = (x - o) / np.linalg.norm(x - o)
        ez = np.cross(ex, (y - o) / np.linalg.norm(y - o))
        ez /= np.linalg.norm(ez)
        ey = np.cross(ez, ex)
        r = np.array([ex, ey, ez])
        expected = np.hstack([r, (-r @ o).reshape(3, 1)])
        if np.max(np.abs(expected - ours)) > 1e-9 or np.linalg.det(ours[:, :3]) < 0.999999999:
            print("frame: numpy\n%s\nours\n%s" % (expected, ours))
            return 1
        return 0
    if kind == "kabsch":
        a = np.array([numbers(t) for t in sys.argv[2].split(";")])
        b0 = np.array([numbers(t) for t in sys.argv[3].split(";")])
        ours = numbers(sys.argv[4]).reshape(3, 4)
        best = None
        for order in itertools.permutations(range(len(b0))):
            b = b0[list(order)]
            ca = a.mean(axis=0)
            cb = b.mean(axis=0)
            h = (a - ca).T @ (b - cb)
            u, _, vt = np.linalg.svd(h)
            d = np.sign(np.linalg.det(vt.T @ u.T))
            r = vt.T @ np.diag([1.0, 1.0, d]) @ u.T
            t = cb - r @ ca
            residual = np.max(np.linalg.norm((a @ r.T + t) - b, axis=1))
            if best is None or residual < best[0]:
                best = (residual, np.hstack([r, t.reshape(3, 1)]))
        if np.max(np.abs(best[1] - ours)) > 1e-6:
            print("kabsch: numpy %s ours %s" % (best[1].tolist(), ours.tolist()))
            return 1
        return 0
    if kind == "export":
        with open(sys.argv[2], "rb") as f:
            data = f.read()
        expected = numbers(sys.argv[3])
        lines = data.split(b"\r\n")
        if lines[-1] != b"" or any(b"\n" in l or b"\r" in l for l in lines[:-1]):
            print("export: the lines do not all end in CR LF: %r" % data)
            return 1
        rows = list(csv.reader(data.decode("latin-1").splitlines(), delimiter="\t"))
        if len(rows) != len(expected):
            print("export: %d rows, %d expected" % (len(rows), len(expected)))
            return 1
        for i, row in enumerate(rows):
            if len(row) != 2 or int(row[0]) != i + 1 or abs(float(row[1]) - expected[i]) > 1e-12:
                print("export: row %d is %r" % (i + 1, row))
                return 1
        return 0
    print("unknown kind", kind)
    return 2


if __name__ == "__main__":
    sys.exit(main())

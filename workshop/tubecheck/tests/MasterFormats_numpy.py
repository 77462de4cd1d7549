"""The master-data rows of one known bent tube in the four formats, computed with numpy.

The tube is given by its corners (the crossings of the straight axes) and the radius of each
bend; it starts at the origin along +y and its first bend turns towards +x, as a tube built from
lengths, rotations and angles does. For each corner the deflection A = arccos(u.w) of the
incoming unit direction u and the outgoing w gives the set-back R tan(A/2) and so the tangent
points; the centre lies R from the incoming tangent point towards the turn; the bend normal is
(T2 - C) x (T1 - C). A rotation is the turn of a bend's normal against the previous bend's
normal about the straight between them, seen along the straight's backward direction; with the
clockwise bit it is negated, with the absolute bit the relative turns are summed.

argv[1]: the rotation bits (0 to 3). Prints one line per row: the format, then the values
(-9999 where a value is not set).
"""
import sys

import numpy as np

UNSET = -9999.0

corners = np.array([[0.0, 0.0, 0.0], [0.0, 100.0, 0.0], [80.0, 180.0, 0.0], [80.0, 260.0, 70.0]])
radii = [30.0, 45.0]


def unit(v):
    return v / np.linalg.norm(v)


def main():
    bits = int(sys.argv[1])
    clockwise = bits & 1
    absolute = bits & 2
    n_sections = len(corners) - 1
    starts = [corners[0]]
    ends = []
    normals = []
    angles = []
    for k in range(1, n_sections):
        u = unit(corners[k] - corners[k - 1])
        w = unit(corners[k + 1] - corners[k])
        a = np.arccos(np.clip(u @ w, -1.0, 1.0))
        r = radii[k - 1]
        back = r * np.tan(a / 2.0)
        t1 = corners[k] - u * back
        t2 = corners[k] + w * back
        toward = unit(w - u * (u @ w))
        c = t1 + toward * r
        normals.append(np.cross(t2 - c, t1 - c))
        angles.append(a)
        ends.append(t1)
        starts.append(t2)
    ends.append(corners[-1])

    relative = [0.0]
    for k in range(1, n_sections - 1):
        z = unit(starts[k] - ends[k])
        y = unit(np.cross(z, normals[k - 1]))
        x = np.cross(y, z)
        n = normals[k]
        relative.append(np.arctan2(n @ y, n @ x))
    rotations = []
    for k in range(n_sections - 1):
        value = sum(relative[:k + 1]) if absolute else relative[k]
        rotations.append(-value if clockwise else value)

    def radius(k):
        return radii[k] if 0 <= k < n_sections - 1 else UNSET

    out = []
    for i in range(n_sections):
        out.append((0, *starts[i]))
        out.append((0, *ends[i]))
    for i in range(n_sections):
        out.append((1, *starts[i], radius(i - 1)))
        out.append((1, *ends[i], radius(i)))
    for fmt in (2, 3):
        for i in range(n_sections):
            if fmt == 2:
                length = np.linalg.norm(ends[i] - starts[i])
            else:
                length = np.linalg.norm(corners[i + 1] - corners[i])
            if i < n_sections - 1:
                out.append((fmt, length, rotations[i], angles[i], radii[i]))
            else:
                out.append((fmt, length, UNSET, UNSET, UNSET))
    for row in out:
        print(" ".join([str(row[0])] + [repr(float(v)) for v in row[1:]]))


main()

"""Checks two-point reference moves with numpy, computed another way: the rotation from the
angle between the two directions (atan2), the source origin sent to the target origin plus
the offset. Also checks that the move is rigid and not mirrored.

Input on stdin: lines "m sx0 sy0 sx1 sy1 tx0 ty0 tx1 ty1 ox oy m00 m01 m02 m10 m11 m12"."""
import sys

import numpy as np


def expected(s0, s1, t0, t1, offset):
    u = s1 - s0
    v = t1 - t0
    angle = np.arctan2(v[1], v[0]) - np.arctan2(u[1], u[0])
    c, s = np.cos(angle), np.sin(angle)
    rotation = np.array([[c, -s], [s, c]])
    translation = t0 + offset - rotation @ s0
    return np.hstack([rotation, translation[:, None]])


def main():
    count = 0
    for number, line in enumerate(sys.stdin, 1):
        parts = line.split()
        if not parts or parts[0] != "m":
            continue
        values = np.array([float(p) for p in parts[1:]])
        if values.size != 16:
            print(f"line {number}: {values.size} numbers, 16 wanted")
            return 1
        s0, s1, t0, t1, offset = values[0:2], values[2:4], values[4:6], values[6:8], values[8:10]
        got = values[10:16].reshape(2, 3)
        want = expected(s0, s1, t0, t1, offset)
        worst = float(np.max(np.abs(got - want)))
        if worst > 1e-9:
            print(f"line {number}: off by {worst}\n got {got}\n want {want}")
            return 1
        linear = got[:, 0:2]
        if not np.allclose(linear.T @ linear, np.eye(2), atol=1e-12) or np.linalg.det(linear) < 0:
            print(f"line {number}: not a rigid move: {linear}")
            return 1
        count += 1
    if count == 0:
        print("no moves")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

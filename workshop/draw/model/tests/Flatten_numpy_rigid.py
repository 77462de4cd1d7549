"""Checks an unfolding with numpy: each drawing's vertices keep their pairwise distances
between space and the flattened plane (a rigid unfolding), and the flattened points are
planar in 2D by construction.

Input on stdin: lines "d i x y z u v" (drawing i, world point, flattened point)."""
import sys

import numpy as np


def main():
    rows = {}
    for line in sys.stdin:
        parts = line.split()
        if not parts or parts[0] != "d":
            continue
        rows.setdefault(int(parts[1]), []).append([float(v) for v in parts[2:7]])
    if not rows:
        print("no points")
        return 1
    for index, points in rows.items():
        a = np.array(points)
        world, flat = a[:, 0:3], a[:, 3:5]
        dw = np.linalg.norm(world[:, None, :] - world[None, :, :], axis=2)
        df = np.linalg.norm(flat[:, None, :] - flat[None, :, :], axis=2)
        worst = float(np.max(np.abs(dw - df)))
        if worst > 1e-6:
            print(f"drawing {index}: distances change by {worst}")
            return 1
        # The world points of one drawing lie in one plane (smallest singular value ~ 0).
        centred = world - world.mean(axis=0)
        if np.linalg.svd(centred, compute_uv=False)[-1] > 1e-6:
            print(f"drawing {index}: world points not planar")
            return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Closed-form (Kabsch) rigid fit compared with a transform fitted by simplex search.

Input file (argument 1): 'n', then n lines 'sx sy sz tx ty tz' (source, target),
then the 12 values of the fitted 3x4 transform row by row, then the fitted
residual. Argument 2: the largest allowed difference of rotation entries,
argument 3: of translation entries. Exits 1 when the fitted transform is farther
from the Kabsch solution, or when its residual is not within 1e-6 (relative,
at least 1e-6 absolute) of the least-squares optimum.
"""
import sys

import numpy as np


def main():
    toks = open(sys.argv[1]).read().split()
    rot_tol = float(sys.argv[2])
    trans_tol = float(sys.argv[3])
    n = int(toks[0])
    vals = np.array([float(t) for t in toks[1:1 + 6 * n]]).reshape(n, 6)
    fitted = np.array([float(t) for t in toks[1 + 6 * n:13 + 6 * n]]).reshape(3, 4)
    fitted_residual = float(toks[13 + 6 * n])
    p, q = vals[:, :3], vals[:, 3:]
    pc, qc = p.mean(axis=0), q.mean(axis=0)
    h = (p - pc).T @ (q - qc)
    u, _, vt = np.linalg.svd(h)
    d = np.sign(np.linalg.det(vt.T @ u.T))
    r = vt.T @ np.diag([1.0, 1.0, d]) @ u.T
    t = qc - r @ pc
    residual = np.sqrt(np.sum((p @ r.T + t - q) ** 2))
    drot = np.max(np.abs(r - fitted[:, :3]))
    dtrans = np.max(np.abs(t - fitted[:, 3]))
    dres = abs(residual - fitted_residual)
    print(f"rotation {drot:.3e} translation {dtrans:.3e} residual {residual:.9g} vs {fitted_residual:.9g}")
    ok = drot <= rot_tol and dtrans <= trans_tol and dres <= max(1e-6, 1e-6 * residual)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

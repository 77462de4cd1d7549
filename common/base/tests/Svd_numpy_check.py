#!/usr/bin/python3
"""Checks least-squares solutions and singular values written by the SVD tests
against numpy.

Input file (argument 1): blocks of
    case <name> <m> <n> <k> <rcond>
    <m rows of A, n values each>
    <m rows of B, k values each>
    rank <r>
    sigma <n values>
    <n rows of X, k values each>
Exit status 0 when every case agrees, 1 otherwise (the differences are printed).
"""
import sys

import numpy as np


def main():
    toks = open(sys.argv[1]).read().split()
    pos = 0
    failures = []
    cases = 0

    def take(count):
        nonlocal pos
        vals = [float(t) for t in toks[pos:pos + count]]
        pos += count
        return vals

    while pos < len(toks):
        assert toks[pos] == "case", toks[pos]
        name = toks[pos + 1]
        m, n, k = int(toks[pos + 2]), int(toks[pos + 3]), int(toks[pos + 4])
        rcond = float(toks[pos + 5])
        pos += 6
        a = np.array(take(m * n)).reshape(m, n)
        b = np.array(take(m * k)).reshape(m, k)
        assert toks[pos] == "rank"
        rank = int(toks[pos + 1])
        pos += 2
        assert toks[pos] == "sigma"
        pos += 1
        sigma = np.array(take(n))
        x = np.array(take(n * k)).reshape(n, k)
        cases += 1

        ref_sigma = np.linalg.svd(a, compute_uv=False)
        scale = max(ref_sigma[0], 1e-300)
        ours = np.sort(np.abs(sigma))[::-1]
        # Singular values the solver has cut to zero are compared as zero.
        ref_cut = np.where(ref_sigma < scale * max(abs(rcond), 2.0 ** -51), 0.0, ref_sigma)
        if np.max(np.abs(ours - ref_cut)) > 1e-10 * scale:
            failures.append(f"{name}: singular values {ours} != {ref_cut}")
        ref_x, _, ref_rank, _ = np.linalg.lstsq(a, b, rcond=max(abs(rcond), 2.0 ** -51))
        if ref_rank != rank:
            failures.append(f"{name}: rank {rank} != numpy {ref_rank}")
        xs = max(np.max(np.abs(ref_x)), 1.0)
        if np.max(np.abs(x - ref_x)) > 1e-8 * xs:
            failures.append(f"{name}: solution {x.ravel()} != numpy {ref_x.ravel()}")
    print(f"{cases} cases checked")
    for f in failures:
        print(f)
    return 1 if failures or cases == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

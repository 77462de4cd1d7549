#!/usr/bin/python3
"""The arm's kinematic model, written as a chain of homogeneous 4x4 transforms.

Input file (argument 1): one case per line:
  radRes drumCirc drumPitch drumSweep drumWidth strainCorr aziRes aziAmp aziPhase
  eleRes eleAmp elePhase eleIdxPos eleRollRad eleAlign armAlign penOffset
  radial azimuth elevation fromIndex  x y z
Argument 2: the largest allowed difference (mm). Exits 1 when a point differs more.
"""
import sys

import numpy as np


def rot(axis, t):
    c, s = np.cos(t), np.sin(t)
    m = np.eye(4)
    i, j = {"x": (1, 2), "y": (2, 0), "z": (0, 1)}[axis]
    m[i, i], m[i, j], m[j, i], m[j, j] = c, -s, s, c
    return m


def shift(x, y, z):
    m = np.eye(4)
    m[:3, 3] = (x, y, z)
    return m


def model(v):
    (rad_res, circ, pitch, sweep, width, strain, azi_res, azi_amp, azi_phase, ele_res, ele_amp, ele_phase,
     idx, roll, ele_align, arm_align, offset, radial, azimuth, elevation, from_index) = v
    a = azimuth * 2 * np.pi / azi_res
    a = a + np.cos(a - azi_phase) * azi_amp * 2 * np.pi / azi_res
    raw = elevation + idx if from_index else elevation
    e = raw * 2 * np.pi / ele_res
    e = e + np.cos(e - ele_phase) * ele_amp * 2 * np.pi / ele_res
    e = e - idx * 2 * np.pi / ele_res
    m = radial / rad_res
    length = m * circ - (np.sqrt(sweep ** 2 + (width - m * pitch) ** 2) - sweep) + roll * e + offset + strain * m * m
    # Lifting the wire by e is a rotation by -e about y.
    chain = rot("z", a) @ shift(7.0, 0, 0) @ rot("x", arm_align) @ rot("y", -e) @ rot("z", ele_align)
    return (chain @ np.array([length, 0.0, roll, 1.0]))[:3]


def main():
    tol = float(sys.argv[2])
    worst = 0.0
    count = 0
    for line in open(sys.argv[1]):
        toks = line.split()
        if not toks:
            continue
        vals = [float(t) for t in toks]
        expected = model(vals[:21])
        got = np.array(vals[21:24])
        worst = max(worst, float(np.max(np.abs(expected - got))))
        count += 1
    print(f"{count} points, largest difference {worst:.3e} mm")
    return 0 if count > 0 and worst <= tol else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Aligning pieces, derived independently of the tool: the turn by the angle between the two
lines (the target's direction reversed when the two point apart) about the closest pair of end
points, then the shift by the offsets along and across the target line.

Input file (argument 1): one gesture a line, 16 numbers: the first line (p0x p0y p1x p1y), the
target line (q0x q0y q1x q1y), the offsets along and across, and the motion the pieces made
(m00 m01 m02 m10 m11 m12). Exits 1 when a motion differs from the derived one by more than 1e-9
or when the first line does not end up on the target line, end on end.
"""
import sys

import numpy as np


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def expected(p0, p1, q0, q1, along, across):
    pairs = [(p0, q0), (p0, q1), (p1, q0), (p1, q1)]
    best = 0
    for i in range(1, 4):
        if np.sum((pairs[i][0] - pairs[i][1]) ** 2) < np.sum((pairs[best][0] - pairs[best][1]) ** 2):
            best = i
    c, anchor = pairs[best]
    d = unit(q1 - q0)
    a = unit(p1 - p0)
    if a @ d < 0:
        d = -d
    angle = np.arctan2(a[0] * d[1] - a[1] * d[0], a @ d)
    r = np.array([[np.cos(angle), -np.sin(angle)], [np.sin(angle), np.cos(angle)]])
    shift = along * d + across * np.array([-d[1], d[0]])
    t = anchor - r @ c + shift
    return np.hstack([r, t.reshape(2, 1)]), angle, c, anchor + shift, d


def main():
    rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
    if not rows:
        print("no gestures")
        return 1
    worst = 0.0
    for row in rows:
        p0, p1, q0, q1 = (np.array(row[i:i + 2]) for i in (0, 2, 4, 6))
        along, across = row[8], row[9]
        moved = np.array(row[10:16]).reshape(2, 3)
        ref, angle, c, landing, d = expected(p0, p1, q0, q1, along, across)
        worst = max(worst, np.max(np.abs(ref - moved)))
        if abs(angle) > np.pi / 2 + 1e-12:
            print(f"turned by {angle} for {row}")
            return 1
        # End on end: the chosen end lands on the (shifted) anchor, the other on the line.
        ends = [moved[:, :2] @ p + moved[:, 2] for p in (p0, p1)]
        if min(np.linalg.norm(e - landing) for e in ends) > 1e-9:
            print(f"no end on the anchor for {row}")
            return 1
        for e in ends:
            if abs((e - landing) @ np.array([-d[1], d[0]])) > 1e-9:
                print(f"an end off the target line for {row}")
                return 1
    print(f"{len(rows)} gestures, max difference {worst:.3e}")
    return 0 if worst < 1e-9 else 1


if __name__ == "__main__":
    sys.exit(main())

"""Reads the DXF of a measurement with ezdxf, the independent reader, joins the lines of one layer
end to end, and compares the closed loops and open chains they make with the expectation given as
JSON on standard input:

{"layer": "0", "tolerance": 0.01,
 "loops": [{"lengths": [990, 990, 990, 990], "area": 980100}],
 "chains": [{"lengths": [500, 500]}],
 "points": 1}

Lengths are compared as a set per loop or chain (in any order), areas in the plane z = constant of
the loop. "points" counts the POINT entities (the contours of a single press). A layer that holds
other entities than lines and points, a line of no length, or more loops or chains than expected,
fails.

Usage: outline_loops_dxf.py FILE
"""
import json
import sys

import ezdxf
from ezdxf.math import Vec3


def near(a, b, tolerance):
    return (Vec3(a) - Vec3(b)).magnitude <= tolerance


def chains_of(segments, tolerance):
    """Joins segments (pairs of points) into paths; returns (loops, chains), each a list of paths,
    a path being the list of its points in order."""
    left = list(segments)
    loops, chains = [], []
    while left:
        a, b = left.pop(0)
        path = [a, b]
        grown = True
        while grown:
            grown = False
            for i, (p, q) in enumerate(left):
                if near(p, path[-1], tolerance):
                    path.append(q)
                elif near(q, path[-1], tolerance):
                    path.append(p)
                elif near(q, path[0], tolerance):
                    path.insert(0, p)
                elif near(p, path[0], tolerance):
                    path.insert(0, q)
                else:
                    continue
                left.pop(i)
                grown = True
                break
        if len(path) > 3 and near(path[0], path[-1], tolerance):
            loops.append(path[:-1])
        else:
            chains.append(path)
    return loops, chains


def lengths_of(path, closed):
    pairs = list(zip(path, path[1:]))
    if closed:
        pairs.append((path[-1], path[0]))
    return sorted((Vec3(q) - Vec3(p)).magnitude for p, q in pairs)


def area_of(path):
    twice = 0.0
    for p, q in zip(path, path[1:] + path[:1]):
        twice += p[0] * q[1] - q[0] * p[1]
    return abs(twice) / 2.0


def same_lengths(got, want, tolerance):
    return len(got) == len(want) and all(abs(g - w) <= tolerance for g, w in zip(got, sorted(want)))


def main():
    expected = json.load(sys.stdin)
    tolerance = expected.get("tolerance", 0.01)
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    if auditor.errors:
        print("audit errors:", [str(e) for e in auditor.errors])
        return 1
    layer = expected["layer"]
    entities = [e for e in doc.modelspace() if e.dxf.layer == layer]
    others = sorted({e.dxftype() for e in entities if e.dxftype() not in ("LINE", "POINT")})
    if others:
        print("layer", layer, "holds", others, "besides lines and points")
        return 1
    segments, points = [], 0
    for e in entities:
        if e.dxftype() == "POINT":
            points += 1
        elif near(e.dxf.start, e.dxf.end, 1e-9):
            print("layer", layer, "holds a line of no length at", tuple(e.dxf.start))
            return 1
        else:
            segments.append((tuple(e.dxf.start), tuple(e.dxf.end)))
    loops, chains = chains_of(segments, tolerance)
    found = {
        "loops": [{"lengths": lengths_of(p, True), "area": area_of(p)} for p in loops],
        "chains": [{"lengths": lengths_of(p, False)} for p in chains],
        "points": points,
    }
    ok = points == expected.get("points", 0)
    want_loops = list(expected.get("loops", []))
    if len(loops) != len(want_loops):
        ok = False
    for want in want_loops:
        hit = [f for f in found["loops"] if same_lengths(f["lengths"], want["lengths"], tolerance)
               and abs(f["area"] - want["area"]) <= tolerance * max(1.0, sum(want["lengths"]))]
        ok = ok and bool(hit)
    want_chains = list(expected.get("chains", []))
    if len(chains) != len(want_chains):
        ok = False
    for want in want_chains:
        ok = ok and any(same_lengths(f["lengths"], want["lengths"], tolerance) for f in found["chains"])
    if not ok:
        print("layer", layer, "expected", json.dumps(expected), "found", json.dumps(found))
        print("layers:", sorted({e.dxf.layer for e in doc.modelspace()}))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

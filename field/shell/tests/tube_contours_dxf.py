"""Reads the DXF of a tube measurement with ezdxf, the independent reader, and compares the lines
and arcs on the tube's layers with the expectation given as JSON on standard input:

{"tolerance": 0.01,
 "layers": {"Straight_1": {"lines": [[[x, y, z], [x, y, z]]], "arcs": []},
            "Bend_1": {"lines": [], "arcs": [{"centre": [x, y, z], "radius": 60,
                                               "ends": [[x, y, z], [x, y, z]]}]}}}

Every layer named holds exactly the entities given (in any order, a line either way round), in
world coordinates; arcs are compared by centre, radius and their two end points. With
"noZeroLength": true no layer may hold a line of no length.

Usage: tube_contours_dxf.py FILE
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import OCS, Vec3


def near(a, b, tolerance):
    return (Vec3(a) - Vec3(b)).magnitude <= tolerance


def arc_in_world(e):
    ocs = OCS(e.dxf.extrusion)
    centre = ocs.to_wcs(Vec3(e.dxf.center))
    r = e.dxf.radius
    ends = []
    for angle in (e.dxf.start_angle, e.dxf.end_angle):
        a = math.radians(angle)
        local = Vec3(e.dxf.center) + Vec3(math.cos(a) * r, math.sin(a) * r, 0)
        ends.append(ocs.to_wcs(local))
    return centre, r, ends


def main():
    expected = json.load(sys.stdin)
    tolerance = expected.get("tolerance", 0.01)
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    if auditor.errors:
        print("audit errors:", [str(e) for e in auditor.errors])
        return 1
    found = {}
    for e in doc.modelspace():
        found.setdefault(e.dxf.layer, []).append(e)
    ok = True
    if expected.get("noZeroLength", False):
        for e in doc.modelspace():
            if e.dxftype() == "LINE" and near(e.dxf.start, e.dxf.end, 1e-9):
                print("layer", e.dxf.layer, "holds a line of no length at", tuple(e.dxf.start))
                ok = False
    for layer, want in expected["layers"].items():
        entities = found.get(layer, [])
        kinds = sorted(e.dxftype() for e in entities)
        want_kinds = sorted(["LINE"] * len(want.get("lines", [])) + ["ARC"] * len(want.get("arcs", [])))
        if kinds != want_kinds:
            print("layer", layer, "holds", kinds, "expected", want_kinds)
            ok = False
            continue
        lines = [e for e in entities if e.dxftype() == "LINE"]
        for a, b in want.get("lines", []):
            hit = [e for e in lines
                   if (near(e.dxf.start, a, tolerance) and near(e.dxf.end, b, tolerance))
                   or (near(e.dxf.start, b, tolerance) and near(e.dxf.end, a, tolerance))]
            if not hit:
                print("layer", layer, "has no line", a, b, "but",
                      [(tuple(e.dxf.start), tuple(e.dxf.end)) for e in lines])
                ok = False
        arcs = [arc_in_world(e) for e in entities if e.dxftype() == "ARC"]
        for arc in want.get("arcs", []):
            hit = False
            for centre, r, ends in arcs:
                if not near(centre, arc["centre"], tolerance) or abs(r - arc["radius"]) > tolerance:
                    continue
                a, b = arc["ends"]
                if (near(ends[0], a, tolerance) and near(ends[1], b, tolerance)) or (
                        near(ends[0], b, tolerance) and near(ends[1], a, tolerance)):
                    hit = True
            if not hit:
                print("layer", layer, "has no arc", arc, "but",
                      [(tuple(c), r, [tuple(p) for p in ends]) for c, r, ends in arcs])
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

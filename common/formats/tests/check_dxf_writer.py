"""Checks a DXF written by DxfWriter3D with ezdxf, the independent reader.

Usage: check_dxf_writer.py FILE < expectations.json

The file must load strictly, the auditor must find neither errors nor things
to fix, and the model space must hold exactly the expected entities in order.
Coordinates are compared with a tolerance, arcs also by their world points.
"""
import json
import math
import sys

import ezdxf

TOL = 1e-6


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def near(a, b, tol=TOL):
    return abs(a - b) <= tol


def vec_near(a, b, tol=TOL):
    a = list(a)
    b = list(b)
    return len(a) == len(b) and all(near(x, y, tol) for x, y in zip(a, b))


def angle_near(a, b, tol=1e-6):
    d = (a - b) % 360.0
    return d < tol or 360.0 - d < tol


def check_entity(i, ent, exp):
    where = f"entity {i} ({exp['type']})"
    if ent.dxftype() != exp["type"]:
        fail(f"{where}: type is {ent.dxftype()}")
    if ent.dxf.layer != exp.get("layer", "0"):
        fail(f"{where}: layer is {ent.dxf.layer!r}")
    if ent.dxf.color != exp.get("color", 256):
        fail(f"{where}: colour is {ent.dxf.color}")
    t = exp["type"]
    if t == "LINE":
        if not vec_near(ent.dxf.start, exp["start"]) or not vec_near(ent.dxf.end, exp["end"]):
            fail(f"{where}: {ent.dxf.start} {ent.dxf.end}")
    elif t == "POINT":
        if not vec_near(ent.dxf.location, exp["location"]):
            fail(f"{where}: {ent.dxf.location}")
    elif t in ("ARC", "CIRCLE"):
        if not near(ent.dxf.radius, exp["radius"]):
            fail(f"{where}: radius {ent.dxf.radius}")
        if "extrusion" in exp and not vec_near(ent.dxf.extrusion, exp["extrusion"]):
            fail(f"{where}: extrusion {ent.dxf.extrusion}")
        if "has_extrusion" in exp and ent.dxf.hasattr("extrusion") != exp["has_extrusion"]:
            fail(f"{where}: extrusion present is {ent.dxf.hasattr('extrusion')}")
        if "center" in exp and not vec_near(ent.dxf.center, exp["center"]):
            fail(f"{where}: OCS centre {ent.dxf.center}")
        if "wcs_center" in exp:
            c = ent.ocs().to_wcs(ent.dxf.center)
            if not vec_near(c, exp["wcs_center"]):
                fail(f"{where}: world centre {c}")
        if t == "ARC":
            if "start_angle" in exp and not angle_near(ent.dxf.start_angle, exp["start_angle"]):
                fail(f"{where}: start angle {ent.dxf.start_angle}")
            if "end_angle" in exp and not angle_near(ent.dxf.end_angle, exp["end_angle"]):
                fail(f"{where}: end angle {ent.dxf.end_angle}")
            if "wcs_start" in exp and not vec_near(ent.start_point, exp["wcs_start"]):
                fail(f"{where}: world start {ent.start_point}")
            if "wcs_end" in exp and not vec_near(ent.end_point, exp["wcs_end"]):
                fail(f"{where}: world end {ent.end_point}")
            if "wcs_mid" in exp:
                s = ent.dxf.start_angle
                span = (ent.dxf.end_angle - s) % 360.0
                mid = list(ent.vertices([s + span / 2.0]))[0]
                if not vec_near(mid, exp["wcs_mid"]):
                    fail(f"{where}: world middle {mid}")
    elif t == "LWPOLYLINE":
        pts = list(ent.get_points("xyb"))
        want = exp["points"]
        if len(pts) != len(want):
            fail(f"{where}: {len(pts)} vertices")
        for k, (p, w) in enumerate(zip(pts, want)):
            if not vec_near(p, w):
                fail(f"{where}: vertex {k} is {p}, expected {w}")
        if ent.closed != exp.get("closed", False):
            fail(f"{where}: closed is {ent.closed}")
    elif t == "MTEXT":
        if not vec_near(ent.dxf.insert, exp["insert"]):
            fail(f"{where}: insert {ent.dxf.insert}")
        if not near(ent.dxf.char_height, exp["height"]):
            fail(f"{where}: height {ent.dxf.char_height}")
        if ent.dxf.attachment_point != exp["attachment"]:
            fail(f"{where}: attachment {ent.dxf.attachment_point}")
        text = ent.plain_text(split=False, fast=False)
        if text != exp["text"]:
            fail(f"{where}: text {text!r}, expected {exp['text']!r}")
        if "direction" in exp and not vec_near(ent.dxf.text_direction, exp["direction"]):
            fail(f"{where}: direction {ent.dxf.text_direction}")


def main():
    path = sys.argv[1]
    exp = json.load(sys.stdin)
    try:
        doc = ezdxf.readfile(path)
    except Exception as ex:  # any load failure is the finding
        fail(f"ezdxf cannot load the file: {ex}")
    if doc.dxfversion != "AC1015":
        fail(f"version {doc.dxfversion}")
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        for e in auditor.errors + auditor.fixes:
            print("audit:", e.message)
        fail("the auditor found problems")
    for key in ("$INSUNITS", "$MEASUREMENT"):
        if key in exp and doc.header.get(key) != exp[key]:
            fail(f"{key} is {doc.header.get(key)}")
    for layer in exp.get("layers", []):
        if layer["name"] not in doc.layers:
            fail(f"layer {layer['name']!r} missing")
        got = doc.layers.get(layer["name"])
        if got.dxf.color != layer["color"]:
            fail(f"layer {layer['name']!r} colour {got.dxf.color}")
    msp = list(doc.modelspace())
    want = exp.get("entities", [])
    if len(msp) != len(want):
        fail(f"{len(msp)} entities, expected {len(want)}: {[e.dxftype() for e in msp]}")
    for i, (ent, w) in enumerate(zip(msp, want)):
        check_entity(i, ent, w)
    print("ok", len(msp), "entities")


if __name__ == "__main__":
    main()

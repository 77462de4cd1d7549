"""Reads a sketch DXF of a transfer with ezdxf, the independent reader, and checks the label of
one dimension against the expectation given as JSON on standard input:

{"layer": "Dimensions", "text": "2400.0", "height": 30.0, "shortestArrow": 15.0, "longestArrow": 15.7}

The layer holds exactly one MTEXT of that text at that character height, and its arrow strokes
(the slanted segments: dimension and extension lines run along the axes) are between
shortestArrow and longestArrow long. Lines and the segments of polylines count alike.

Usage: sketch_label_dxf.py FILE
"""
import json
import math
import sys

import ezdxf


def segments(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        yield (entity.dxf.start.x, entity.dxf.start.y), (entity.dxf.end.x, entity.dxf.end.y)
    elif kind == "LWPOLYLINE":
        points = [(p[0], p[1]) for p in entity.get_points("xy")]
        if entity.closed and points:
            points.append(points[0])
        yield from zip(points, points[1:])
    elif kind == "POLYLINE":
        points = [(v.dxf.location.x, v.dxf.location.y) for v in entity.vertices]
        if entity.is_closed and points:
            points.append(points[0])
        yield from zip(points, points[1:])


def main():
    expected = json.load(sys.stdin)
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    if auditor.errors:
        print("audit errors:", [str(e) for e in auditor.errors])
        return 1
    texts = []
    arrows = []
    for e in doc.modelspace():
        if e.dxf.layer != expected["layer"]:
            continue
        if e.dxftype() == "MTEXT":
            texts.append((e.plain_text(), e.dxf.char_height))
            continue
        for (ax, ay), (bx, by) in segments(e):
            if abs(ax - bx) > 1e-6 and abs(ay - by) > 1e-6:
                arrows.append(math.hypot(bx - ax, by - ay))
    ok = True
    heights = [h for text, h in texts if text == expected["text"]]
    if len(heights) != 1 or abs(heights[0] - expected["height"]) > 1e-6:
        print("texts", texts, "expected one", expected["text"], "of height", expected["height"])
        ok = False
    if not arrows:
        print("no arrow strokes on", expected["layer"])
        ok = False
    elif min(arrows) < expected["shortestArrow"] or max(arrows) > expected["longestArrow"]:
        print("arrow strokes from", min(arrows), "to", max(arrows), "expected from", expected["shortestArrow"],
              "to", expected["longestArrow"])
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

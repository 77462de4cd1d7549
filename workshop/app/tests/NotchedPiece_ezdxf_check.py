"""Reads a machine DXF with ezdxf, the independent reader, and checks that what it cuts is
closed contours that cross nowhere: every LINE and ARC end meets exactly one other end, and
no two entities cross or overlap anywhere else. Prints, as JSON, the contours it chained with
their areas (square drawing units, positive) and the number of entities.

Usage: NotchedPiece_ezdxf_check.py FILE
Exits 1 when the file does not load, the auditor reports errors, an end is left open, or two
entities cross.
"""
import json
import math
import sys

import ezdxf

TOLERANCE = 1e-3


def flattened(e):
    """The entity as points: a line's ends, an arc within a sagitta of 0.01."""
    if e.dxftype() == "LINE":
        return [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
    return [(p.x, p.y) for p in e.flattening(0.01)]


def segment_cross(p, q, r, s):
    """Whether segments p-q and r-s meet anywhere but at shared ends."""
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    def near(a, b):
        return math.dist(a, b) <= TOLERANCE

    d1, d2, d3, d4 = orient(r, s, p), orient(r, s, q), orient(p, q, r), orient(p, q, s)
    if ((d1 > 1e-9 and d2 < -1e-9) or (d1 < -1e-9 and d2 > 1e-9)) and \
            ((d3 > 1e-9 and d4 < -1e-9) or (d3 < -1e-9 and d4 > 1e-9)):
        return True
    # Collinear and overlapping along a stretch: a cut made twice.
    lp = math.dist(p, q)
    if lp > TOLERANCE and abs(d1) <= TOLERANCE * lp and abs(d2) <= TOLERANCE * lp:
        ux, uy = (q[0] - p[0]) / lp, (q[1] - p[1]) / lp
        t0 = (r[0] - p[0]) * ux + (r[1] - p[1]) * uy
        t1 = (s[0] - p[0]) * ux + (s[1] - p[1]) * uy
        lo, hi = max(0.0, min(t0, t1)), min(lp, max(t0, t1))
        if hi - lo > TOLERANCE:
            return True
    return False


def area(points):
    twice = 0.0
    for i in range(len(points)):
        x0, y0 = points[i - 1]
        x1, y1 = points[i]
        twice += x0 * y1 - x1 * y0
    return abs(twice) / 2.0


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    entities = [e for e in doc.modelspace() if e.dxftype() in ("LINE", "ARC")]
    circles = [e for e in doc.modelspace() if e.dxftype() == "CIRCLE"]
    polylines = [flattened(e) for e in entities]
    problems = []
    if auditor.errors:
        problems.append("auditor: %d errors" % len(auditor.errors))
    # Ends: each meets exactly one other.
    ends = []
    for i, pts in enumerate(polylines):
        ends.append((i, 0, pts[0]))
        ends.append((i, 1, pts[-1]))
    partner = {}
    for a in range(len(ends)):
        meeting = [b for b in range(len(ends)) if b != a and ends[b][0] != ends[a][0]
                   and math.dist(ends[a][2], ends[b][2]) <= TOLERANCE]
        if len(meeting) != 1:
            problems.append("end %s of entity %d meets %d others" % (ends[a][2], ends[a][0], len(meeting)))
        else:
            partner[a] = meeting[0]
    # Crossings between different entities.
    for i in range(len(polylines)):
        for j in range(i + 1, len(polylines)):
            for k in range(len(polylines[i]) - 1):
                for m in range(len(polylines[j]) - 1):
                    p, q = polylines[i][k], polylines[i][k + 1]
                    r, s = polylines[j][m], polylines[j][m + 1]
                    if segment_cross(p, q, r, s):
                        problems.append("entities %d and %d cross near %s" % (i, j, p))
    # Chains: follow each entity to the one whose end meets its other end.
    contours = []
    used = set()
    if not problems:
        for start in range(len(polylines)):
            if start in used:
                continue
            points = []
            entity, forward = start, True
            while entity not in used:
                used.add(entity)
                pts = polylines[entity] if forward else list(reversed(polylines[entity]))
                points.extend(pts[:-1])
                far = 2 * entity + (1 if forward else 0)
                other = ends[partner[far]]
                entity, forward = other[0], other[1] == 0
            contours.append({"area": area(points), "points": len(points)})
    for c in circles:
        contours.append({"area": math.pi * c.dxf.radius ** 2, "points": 0})
    print(json.dumps({"problems": problems, "entities": len(entities) + len(circles), "contours": contours}))
    sys.exit(1 if problems else 0)


main()

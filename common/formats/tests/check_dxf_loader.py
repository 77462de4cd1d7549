"""Checks what the DXF loader collected from a file against ezdxf's reading of the same file.

Usage: check_dxf_loader.py FILE.dxf DUMP.txt

The dump holds a line "layer NAME" before the elements of each layer, then one line per element:
  L x1 y1 z1 x2 y2 z2
  A sx sy sz ex ey ez cx cy ccw
  C cx cy cz sx sy sz ccw
The plan geometry is compared with the points ezdxf maps from object to world coordinates,
within 1e-9. Block references are expanded as ezdxf places their entities (an entity of a block
on layer "0" takes the layer of the reference). A spline or an ellipse (and an arc that a block
scaled unevenly made one) is the run of arcs and lines whose ends and middles lie within 0.01 of
ezdxf's flattening of it, from its start to its end (a spline given by fit points only as
ezdxf's CAD-like interpolation draws it).
"""
import math
import sys

import ezdxf
from ezdxf.math import OCS, Vec3, bulge_center

TOL = 1e-9
CURVE_TOL = 0.0105


def wcs(ocs, p):
    return Vec3(ocs.to_wcs(Vec3(p)))


def mirrored(ocs):
    ux, uy = Vec3(ocs.ux), Vec3(ocs.uy)
    return ux.x * uy.y - ux.y * uy.x < 0


def plan_arc(ocs, start, end, centre, ccw):
    s, e, c = wcs(ocs, start), wcs(ocs, end), wcs(ocs, centre)
    return ("A", [s.x, s.y, 0.0, e.x, e.y, 0.0, c.x, c.y], ccw != mirrored(ocs))


def polyline_segments(ocs, points, closed, flat):
    """points: list of (Vec3 in OCS or WCS, bulge)."""
    out = []
    count = len(points)
    for i in range(count if closed else count - 1):
        (p0, b), (p1, _) = points[i], points[(i + 1) % count]
        if b == 0 or flat:
            a, z = (wcs(ocs, p0), wcs(ocs, p1)) if not flat else (p0, p1)
            out.append(("L", [a.x, a.y, a.z, z.x, z.y, z.z], None))
        else:
            c = bulge_center(p0.vec2, p1.vec2, b)
            out.append(plan_arc(ocs, p0, p1, Vec3(c.x, c.y, p0.z), b > 0))
    return out


def model_entities(entities, layer=None, depth=0):
    """The entities as drawn: block references expanded, layer "0" taking the reference's."""
    for e in entities:
        if layer is not None and e.dxf.layer == "0":
            e.dxf.layer = layer
        if e.dxftype() == "INSERT":
            if depth < 32:
                yield from model_entities(e.virtual_entities(), e.dxf.layer, depth + 1)
            continue
        yield e


def curve_row(e):
    kind = e.dxftype()
    if kind == "SPLINE":
        tool = e.construction_tool()
        points = [Vec3(p) for p in tool.flattening(0.001, segments=16)]
    else:
        points = [Vec3(p) for p in e.construction_tool().vertices(
            e.construction_tool().params(4096))]
    return ("CURVE", points, CURVE_TOL)


def distance_to_polyline(p, points):
    best = math.inf
    for a, b in zip(points, points[1:]):
        ab = b - a
        n = ab.magnitude_square
        t = 0.0 if n == 0 else max(0.0, min(1.0, (p - a).dot(ab) / n))
        q = a + ab * t
        best = min(best, math.hypot(p.x - q.x, p.y - q.y))
    return best


def arc_middle(values, ccw):
    sx, sy, _, ex, ey, _, cx, cy = values
    a0 = math.atan2(sy - cy, sx - cx)
    a1 = math.atan2(ey - cy, ex - cx)
    sweep = (a1 - a0) % (2 * math.pi) if ccw else -((a0 - a1) % (2 * math.pi))
    r = math.hypot(sx - cx, sy - cy)
    m = a0 + sweep / 2
    return Vec3(cx + r * math.cos(m), cy + r * math.sin(m), 0)


def consume_curve(row, got, i, name):
    """Index after the run of got from i that follows the curve, or an error text."""
    _, points, tol = row
    end = points[-1]
    j = i
    while j < len(got):
        kind, values, ccw = got[j]
        if kind == "L":
            checks = [Vec3(values[0:3]), Vec3(values[3:6])]
        elif kind == "A":
            checks = [Vec3(values[0], values[1], 0), Vec3(values[3], values[4], 0), arc_middle(values, ccw)]
        else:
            return None, f"layer {name!r} element {j}: a {kind} where a curve was expected"
        for p in checks:
            d = distance_to_polyline(p, points)
            if d > tol:
                return None, f"layer {name!r} element {j}: {d:.6f} away from the curve"
        j += 1
        last = checks[1]
        if math.hypot(last.x - end.x, last.y - end.y) < 1e-6:
            return j, None
    return None, f"layer {name!r}: the curve from element {i} does not reach its end"


def expected(doc):
    layers = {}
    for e in model_entities(doc.modelspace()):
        kind = e.dxftype()
        rows = layers.setdefault(e.dxf.layer, [])
        if kind in ("SPLINE", "ELLIPSE"):
            rows.append(curve_row(e))
        elif kind == "LINE":
            a, b = Vec3(e.dxf.start), Vec3(e.dxf.end)
            rows.append(("L", [a.x, a.y, a.z, b.x, b.y, b.z], None))
        elif kind == "POINT":
            p = Vec3(e.dxf.location)
            rows.append(("L", [p.x, p.y, p.z, p.x, p.y, p.z], None))
        elif kind == "ARC":
            ocs, c, r = e.ocs(), Vec3(e.dxf.center), e.dxf.radius
            a0, a1 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
            s = Vec3(c.x + r * math.cos(a0), c.y + r * math.sin(a0), c.z)
            t = Vec3(c.x + r * math.cos(a1), c.y + r * math.sin(a1), c.z)
            rows.append(plan_arc(ocs, s, t, c, True))
        elif kind == "CIRCLE":
            c = wcs(e.ocs(), e.dxf.center)
            r = e.dxf.radius
            rows.append(("C", [c.x, c.y, c.z, c.x + r, c.y, c.z], True))
        elif kind == "LWPOLYLINE":
            ocs, z = e.ocs(), e.dxf.elevation
            pts = [(Vec3(x, y, z), b) for x, y, b in e.get_points("xyb")]
            rows.extend(polyline_segments(ocs, pts, e.closed, False))
        elif kind == "POLYLINE":
            flat = e.is_3d_polyline
            ocs = OCS() if flat else e.ocs()
            z = 0.0 if flat else Vec3(e.dxf.elevation).z
            pts = []
            for v in e.vertices:
                p = Vec3(v.dxf.location)
                pts.append((p if flat else Vec3(p.x, p.y, z), v.dxf.bulge))
            rows.extend(polyline_segments(ocs, pts, e.is_closed, flat))
    return layers


def read_dump(path):
    layers, current = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ")
            if parts[0] == "layer":
                current = layers.setdefault(" ".join(parts[1:]), [])
                continue
            kind = parts[0]
            if kind == "L":
                current.append((kind, [float(v) for v in parts[1:7]], None))
            elif kind == "A":
                current.append((kind, [float(v) for v in parts[1:9]], parts[9] == "1"))
            elif kind == "C":
                current.append((kind, [float(v) for v in parts[1:7]], parts[7] == "1"))
    return layers


def main():
    doc = ezdxf.readfile(sys.argv[1])
    want, got = expected(doc), read_dump(sys.argv[2])
    failures = []
    for name in sorted(set(want) | set(got)):
        w, g = want.get(name, []), got.get(name, [])
        j = 0
        for a in w:
            if a[0] == "CURVE":
                j, error = consume_curve(a, g, j, name)
                if error:
                    failures.append(error)
                    break
                continue
            if j >= len(g):
                failures.append(f"layer {name!r}: {len(g)} elements, ezdxf has more")
                break
            b = g[j]
            if a[0] != b[0] or a[2] != b[2] or any(abs(x - y) > TOL for x, y in zip(a[1], b[1])):
                failures.append(f"layer {name!r} element {j}: loader {b}, ezdxf {a}")
            j += 1
        else:
            if j != len(g):
                failures.append(f"layer {name!r}: {len(g)} elements, ezdxf has {j}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("ok", sum(len(v) for v in got.values()), "elements")


if __name__ == "__main__":
    main()

"""Prints the points of an SVG file's shapes as our loader should give them, computed with
svgelements (an independent parser): curves flattened at the density, transforms applied,
y turned upwards, a closed subpath ending on its first point again.

Usage: Svg_svgelements_points.py FILE DENSITY
Output: "path" per shape, "sub" per subpath, "x y" per point."""
import math
import sys

from svgelements import SVG, Close, CubicBezier, Line, Move, Path, QuadraticBezier, Shape


def dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def main():
    density = float(sys.argv[2])
    svg = SVG.parse(sys.argv[1], reify=True)
    out = []
    for element in svg.elements():
        if not isinstance(element, Shape) or isinstance(element, SVG):
            continue
        path = Path(element)
        path.reify()
        out.append("path")
        for seg in path:
            if isinstance(seg, Move):
                out.append("sub")
                out.append("%.9f %.9f" % (seg.end.x, -seg.end.y))
            elif isinstance(seg, Close):
                # The closing edge is written out unless the subpath is back at its start.
                if seg.start is not None and seg.end is not None and dist(seg.start, seg.end) > 0.0:
                    out.append("%.9f %.9f" % (seg.end.x, -seg.end.y))
                continue
            elif isinstance(seg, Line):
                out.append("%.9f %.9f" % (seg.end.x, -seg.end.y))
            elif isinstance(seg, (CubicBezier, QuadraticBezier)):
                if isinstance(seg, CubicBezier):
                    poly = [seg.start, seg.control1, seg.control2, seg.end]
                else:
                    poly = [seg.start, seg.control, seg.end]
                length = sum(dist(poly[i], poly[i + 1]) for i in range(len(poly) - 1))
                n = int(length * density)
                for i in range(1, n):
                    p = seg.point(i / n)
                    out.append("%.9f %.9f" % (p.x, -p.y))
                out.append("%.9f %.9f" % (seg.end.x, -seg.end.y))
            else:
                print("unexpected segment %s" % type(seg).__name__, file=sys.stderr)
                return 1
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

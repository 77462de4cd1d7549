"""Independent check of a pattern fill: reads the area, the placement of the pattern lattice
and the filled curves (as point lists) as JSON from standard input; every filled curve must lie
inside the area, and their total length must equal the length of the square copies of the
lattice (positions by the copy grid's rule) clipped to the area."""
import json
import sys

from shapely.geometry import LineString, Polygon


def main():
    data = json.load(sys.stdin)
    area = Polygon(data["outer"], data["holes"])
    grown = area.buffer(0.01)
    curves = data["curves"]
    if not curves:
        print("no filled curves")
        return 1
    ours = 0.0
    for points in curves:
        line = LineString(points)
        if not grown.contains(line):
            print("curve outside the area:", points[:3])
            return 1
        ours += line.length
    m00, m01, m02, m10, m11, m12 = data["placement"]
    side, step, first = data["side"], data["step"], data["first"]

    def place(x, y):
        return (m00 * x + m01 * y + m02, m10 * x + m11 * y + m12)

    expected = 0.0
    reach = data["reach"]
    for i in range(-reach, reach + 1):
        for j in range(-reach, reach + 1):
            x0 = first + i * step
            y0 = first + j * step
            square = [place(x0, y0), place(x0 + side, y0), place(x0 + side, y0 + side),
                      place(x0, y0 + side), place(x0, y0)]
            expected += LineString(square).intersection(area).length
    if abs(expected - ours) > data["tolerance"]:
        print(f"filled length {ours} differs from the clipped lattice's {expected}")
        return 1
    print(f"ok {len(curves)} curves, length {ours:.6f} against {expected:.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

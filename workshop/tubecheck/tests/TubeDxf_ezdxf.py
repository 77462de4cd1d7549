"""Writes the centre line of a bent tube lying in the xy-plane as DXF with ezdxf.

The tube runs through the corners (0,0) (0,100) (80,180) (160,180) with bend radii 30 and 45.
argv[1]: output file; argv[2]: "centre" (the straights and bends: a LINE, an ARC, a
LWPOLYLINE, and a block holding a bulged LWPOLYLINE and a LINE, inserted at the origin) or
"corners" (one LWPOLYLINE through the corners); argv[3]: the $INSUNITS code (0: no units stated, $MEASUREMENT left out too).
Prints the tangent points of the tube in order (start, end of each straight), "x y z" a line.
"""
import math
import sys

import ezdxf
import numpy as np

corners = np.array([[0.0, 0.0], [0.0, 100.0], [80.0, 180.0], [160.0, 180.0]])
radii = [30.0, 45.0]


def unit(v):
    return v / np.linalg.norm(v)


def main():
    path, kind, units = sys.argv[1], sys.argv[2], int(sys.argv[3])
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = units
    if units == 0 and "$MEASUREMENT" in doc.header:
        # A file that states no units at all: neither a unit nor a measurement system.
        del doc.header["$MEASUREMENT"]
    msp = doc.modelspace()
    tangents = [corners[0]]
    bends = []
    for k in (1, 2):
        u = unit(corners[k] - corners[k - 1])
        w = unit(corners[k + 1] - corners[k])
        a = math.acos(float(np.clip(u @ w, -1, 1)))
        r = radii[k - 1]
        back = r * math.tan(a / 2)
        t1, t2 = corners[k] - u * back, corners[k] + w * back
        turn = u[0] * w[1] - u[1] * w[0]  # > 0 counter-clockwise
        normal = np.array([-u[1], u[0]]) if turn > 0 else np.array([u[1], -u[0]])
        c = t1 + normal * r
        bends.append((t1, t2, c, r, a, turn > 0))
        tangents += [t1, t2]
    tangents.append(corners[3])
    if kind == "corners":
        msp.add_lwpolyline([tuple(p) for p in corners])
    else:
        t1, t2, c, r, a, ccw = bends[0]
        msp.add_line(tuple(tangents[0]), tuple(t1))
        a1 = math.degrees(math.atan2(*(t1 - c)[::-1]))
        a2 = math.degrees(math.atan2(*(t2 - c)[::-1]))
        msp.add_arc(tuple(c), r, a1 if ccw else a2, a2 if ccw else a1)
        msp.add_lwpolyline([tuple(t2), tuple(bends[1][0])])
        t1, t2, c, r, a, ccw = bends[1]
        block = doc.blocks.new(name="BEND2")
        bulge = math.tan(a / 4) * (1 if ccw else -1)
        block.add_lwpolyline([(t1[0], t1[1], 0, 0, bulge), (t2[0], t2[1], 0, 0, 0)], format="xyseb")
        block.add_line(tuple(t2), tuple(corners[3]))
        msp.add_blockref("BEND2", (0, 0))
    doc.saveas(path)
    for p in tangents:
        print(repr(float(p[0])), repr(float(p[1])), "0.0")


main()

"""Writes the DXF files the pattern editor's tests load, with ezdxf as an independent writer.

usage: make_pattern_dxf.py shape|empty <output path>
shape: a closed 100 x 50 rectangle from (1000, 500), an open line inside it and a circle of
radius 5 at (1050, 525), in millimetres; empty: a valid drawing without entities.
"""
import sys

import ezdxf


def main():
    kind, path = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres: no units question
    msp = doc.modelspace()
    if kind == "shape":
        msp.add_lwpolyline([(1000, 500), (1100, 500), (1100, 550), (1000, 550)], close=True)
        msp.add_line((1010, 510), (1020, 510), dxfattribs={"layer": "Inner"})
        msp.add_circle((1050, 525), 5)
    elif kind != "empty":
        raise SystemExit("unknown kind " + kind)
    doc.saveas(path)


if __name__ == "__main__":
    main()

"""Writes the slab creator's DXF: layers in the file out of name order, a layer with two
contours, an open contour and a triangle. Usage: creator_dxf.py <output.dxf>"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    msp = doc.modelspace()
    for name in ("Zeta", "alpha", "Beta"):
        doc.layers.add(name)
    msp.add_lwpolyline([(0, 0), (1000, 0), (1000, 500), (0, 500)], close=True, dxfattribs={"layer": "Zeta"})
    msp.add_lwpolyline([(100, 100), (200, 100), (200, 200), (100, 200)], close=True, dxfattribs={"layer": "Beta"})
    msp.add_lwpolyline([(300, 100), (350, 100), (350, 150)], close=False, dxfattribs={"layer": "Beta"})
    msp.add_lwpolyline([(600, 100), (700, 100), (650, 200)], close=True, dxfattribs={"layer": "alpha"})
    doc.saveas(sys.argv[1])


if __name__ == "__main__":
    main()

"""Writes the DXF file of the library shape tests with ezdxf, an independent writer.

usage: make_shape_dxf.py <output path>
Layer "Rim" (red): closed rectangles (0, 0)-(500, 400) and (600, 0)-(700, 100); layer "Bowl"
(blue): the closed rectangle (50, 50)-(450, 350). In millimetres, so no units question.
"""
import sys

import ezdxf


def rectangle(msp, x0, y0, x1, y1, layer):
    msp.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True, dxfattribs={"layer": layer})


def main():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    doc.layers.add("Rim", color=1)
    doc.layers.add("Bowl", color=5)
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 500, 400, "Rim")
    rectangle(msp, 600, 0, 700, 100, "Rim")
    rectangle(msp, 50, 50, 450, 350, "Bowl")
    doc.saveas(sys.argv[1])


if __name__ == "__main__":
    main()

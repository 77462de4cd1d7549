"""Writes the DXF files of the import tests with ezdxf, an independent writer.

Usage: Import_ezdxf_make.py OUTPUT_FOLDER
  colours.dxf  layer "Red" (two closed squares, red), layer "RedToo" (red line),
               layer "Black" (black line), layer "Blue" (open chain of a line and an arc)
"""
import os
import sys

import ezdxf


def main():
    folder = sys.argv[1]
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.layers.add("Red", color=1)
    doc.layers.add("RedToo", color=1)
    doc.layers.add("Black", true_color=0x000000)
    doc.layers.add("Blue", color=5)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True, dxfattribs={"layer": "Red"})
    msp.add_lwpolyline([(200, 0), (300, 0), (300, 100), (200, 100)], close=True, dxfattribs={"layer": "Red"})
    msp.add_line((0, 200), (100, 200), dxfattribs={"layer": "RedToo"})
    msp.add_line((0, 300), (100, 300), dxfattribs={"layer": "Black"})
    msp.add_line((0, 400), (100, 400), dxfattribs={"layer": "Blue"})
    msp.add_arc((100, 450), 50, -90, 90, dxfattribs={"layer": "Blue"})
    doc.saveas(os.path.join(folder, "colours.dxf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Writes the DXF of the seamed-top tests with ezdxf, an independent writer.

Usage: SeamedTop_ezdxf_make.py OUTPUT_FILE
  layer "Top": a closed 4200 x 640 outline from (0, 0), and a closed 800 x 450 sink at
  x 600 .. 1400, y 95 .. 545 (millimetres)
"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.layers.add("Top", color=7)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (4200, 0), (4200, 640), (0, 640)], close=True, dxfattribs={"layer": "Top"})
    msp.add_lwpolyline([(600, 95), (1400, 95), (1400, 545), (600, 545)], close=True, dxfattribs={"layer": "Top"})
    doc.saveas(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())

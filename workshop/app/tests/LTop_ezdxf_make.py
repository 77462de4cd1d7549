"""Writes the DXF of the L-shaped top of the cutout-across-the-edge tests with ezdxf, an
independent writer.

Usage: LTop_ezdxf_make.py OUTPUT_FILE
  layer "Top": a closed L of a 3000 x 600 front run and a 600 x 1600 leg on its left end,
  (0, 0) - (3000, 0) - (3000, 600) - (600, 600) - (600, 2200) - (0, 2200), millimetres:
  2.7600 m²
"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.layers.add("Top", color=7)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (3000, 0), (3000, 600), (600, 600), (600, 2200), (0, 2200)], close=True,
                       dxfattribs={"layer": "Top"})
    doc.saveas(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())

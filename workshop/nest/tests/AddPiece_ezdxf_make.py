"""Writes the DXF files of the add-piece tests with ezdxf, an independent writer.

Usage: AddPiece_ezdxf_make.py OUTPUT_FOLDER
  kitchen.dxf  layer "Top" (a closed 600 x 400 rectangle, red), layer "Splash" (a closed
               600 x 100 rectangle above it, red), layer "Island" (a closed 300 x 300
               rectangle, blue), layer "Notes" (only a text, no curve)
  notes.dxf    layer "Notes" only, holding a text and no curve
"""
import os
import sys

import ezdxf


def rectangle(msp, x, y, w, h, layer):
    msp.add_lwpolyline([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], close=True, dxfattribs={"layer": layer})


def main():
    folder = sys.argv[1]
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.layers.add("Top", color=1)
    doc.layers.add("Splash", color=1)
    doc.layers.add("Island", color=5)
    doc.layers.add("Notes", color=3)
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 600, 400, "Top")
    rectangle(msp, 0, 500, 600, 100, "Splash")
    rectangle(msp, 1000, 0, 300, 300, "Island")
    msp.add_text("sink here", dxfattribs={"layer": "Notes", "height": 20}).set_placement((100, 100))
    doc.saveas(os.path.join(folder, "kitchen.dxf"))

    notes = ezdxf.new("R2010")
    notes.header["$INSUNITS"] = 4
    notes.layers.add("Notes", color=3)
    notes.modelspace().add_text("nothing to cut", dxfattribs={"layer": "Notes", "height": 20})
    notes.saveas(os.path.join(folder, "notes.dxf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Writes the reader fixtures of this folder with ezdxf (Debian python3-ezdxf).

Run with /usr/bin/python3 from this folder; the files are checked in, so this
is only needed to change them. Each file holds the least that shows one case.
"""
import math

import ezdxf


def new(version="R2000"):
    doc = ezdxf.new(version, setup=False)
    return doc, doc.modelspace()


def save(doc, name):
    doc.saveas(name)


def entities_r2000():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    doc.layers.add("Walls", color=1)
    doc.layers.add("Küche", color=3)      # a code-page character: one byte in the file
    doc.layers.add("石材", color=5)        # no code-page byte: written as \U+ escapes
    msp.add_line((1, 2, 3), (4, 5, 6), dxfattribs={"layer": "Walls"})
    msp.add_point((7, 8, 9), dxfattribs={"layer": "Walls"})
    msp.add_arc((10, 10), 5, 30, 120, dxfattribs={"layer": "Küche"})
    msp.add_arc((0, 0), 2, 350, 10, dxfattribs={"layer": "Küche"})  # across 0 degrees
    msp.add_circle((20, 0), 3, dxfattribs={"layer": "石材"})
    msp.add_lwpolyline([(0, 0, 0), (10, 0, 1), (10, 10, 0)], format="xyb", dxfattribs={"layer": "Walls"})
    msp.add_text("ignored", dxfattribs={"layer": "Walls"})
    save(doc, "r2000_entities.dxf")


def entities_r12():
    doc, msp = new("R12")  # R12 names no units: the reader asks
    doc.layers.add("Walls", color=1)
    doc.layers.add("Holes", color=5).off()  # switched off: colour negated in the file
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls"})
    msp.add_point((1, 1), dxfattribs={"layer": "Walls"})
    msp.add_arc((0, 0), 1, 0, 90, dxfattribs={"layer": "Holes"})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "Holes"})
    msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], dxfattribs={"layer": "Walls"})
    save(doc, "r12_entities.dxf")


def utf8_r2010():
    doc, msp = new("R2010")
    doc.header["$INSUNITS"] = 4
    for i, name in enumerate(["Küche", "石材", "Ελληνικά"]):
        doc.layers.add(name, color=i + 1)
        msp.add_line((0, i), (1, i), dxfattribs={"layer": name})
    save(doc, "r2010_utf8.dxf")


def units(code, name, drop_insunits=False, measurement=None):
    doc, msp = new()
    doc.header["$INSUNITS"] = code
    if measurement is not None:
        doc.header["$MEASUREMENT"] = measurement
    if drop_insunits:
        del doc.header["$INSUNITS"]
    if measurement is None and "$MEASUREMENT" in doc.header:
        del doc.header["$MEASUREMENT"]
    msp.add_line((0, 0, 0), (1, 2, 3))
    save(doc, name)


def lwpolyline_closed():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    pl = msp.add_lwpolyline([(0, 0, -0.5), (10, 0, 0), (10, 10, -1), (0, 10, 0)], format="xyb", close=True)
    pl.dxf.elevation = 2
    save(doc, "lwpolyline_closed_negative_bulge.dxf")


def polylines():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    p2 = msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
    p2.vertices[1].dxf.bulge = 0.5
    p2.dxf.elevation = (0, 0, 3)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    save(doc, "polyline_2d_3d.dxf")


def extrusion():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_arc((2, 3, 5), 4, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((2, 3, 5), 4, dxfattribs={"extrusion": (0, 0, -1)})
    save(doc, "arc_circle_extrusion.dxf")


def insert_block():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    blk = doc.blocks.new("Part")
    blk.add_line((0, 0), (1, 0))
    blk.add_circle((0, 0), 0.5)
    msp.add_blockref("Part", (10, 20), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 90})
    save(doc, "insert_block.dxf")


def self_insert():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    a = doc.blocks.new("A")
    a.add_line((0, 0), (1, 0))
    a.add_blockref("A", (1, 1))         # directly
    b = doc.blocks.new("B")
    c = doc.blocks.new("C")
    b.add_blockref("C", (0, 0))
    c.add_blockref("B", (0, 0))         # through another block
    msp.add_blockref("A", (0, 0))
    msp.add_blockref("B", (0, 0))
    save(doc, "self_insert.dxf")


def undeclared_layer():
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "Ghost"})
    msp.add_line((0, 0), (2, 0), dxfattribs={"layer": "GHOST"})  # the same layer
    save(doc, "undeclared_layer.dxf")


def truncated():
    with open("r2000_entities.dxf", "rb") as f:
        data = f.read()
    cut = data.index(b"AcDbArc")  # inside the first ARC
    with open("truncated.dxf", "wb") as f:
        f.write(data[:cut])


def not_dxf():
    with open("not_dxf.dxf", "wb") as f:
        f.write(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n")


if __name__ == "__main__":
    entities_r2000()
    entities_r12()
    utf8_r2010()
    units(1, "units_insunits_1.dxf")
    units(4, "units_insunits_4.dxf")
    units(5, "units_insunits_5.dxf")
    units(0, "units_measurement_only.dxf", drop_insunits=True, measurement=0)
    units(0, "units_none.dxf", drop_insunits=True)
    lwpolyline_closed()
    polylines()
    extrusion()
    insert_block()
    self_insert()
    undeclared_layer()
    truncated()
    not_dxf()

"""Writes the DXF loader's fixtures of this folder with ezdxf (Debian python3-ezdxf).

Run with /usr/bin/python3 from this folder; the files are checked in, so this is only needed to
change them. Each file holds the least that shows one case.
"""
import ezdxf


def new(version="R2000", units=4):
    doc = ezdxf.new(version, setup=False)
    if units is not None:
        doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def entities():
    doc, msp = new()
    doc.layers.add("Edges", color=1)
    doc.layers.add("Holes", color=3)
    msp.add_line((1, 2, 3), (4, 5, 6), dxfattribs={"layer": "Edges"})
    msp.add_point((7, 8, 9), dxfattribs={"layer": "Edges"})
    msp.add_arc((10, 10), 5, 30, 120, dxfattribs={"layer": "Edges"})
    msp.add_circle((20, 0), 3, dxfattribs={"layer": "Holes"})
    # bulges of both signs; the polyline is closed, so its last vertex joins the first
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, -1), (10, 10, 0, 0, 0), (0, 10)],
                       format="xyseb", close=True, dxfattribs={"layer": "Edges"})
    p2 = msp.add_polyline2d([(30, 0), (40, 0), (40, 10)], dxfattribs={"layer": "Edges"})
    p2.vertices[1].dxf.bulge = 0.25
    msp.add_polyline3d([(50, 0, 1), (60, 0, 2), (60, 10, 3)], dxfattribs={"layer": "Edges"})
    # after a polyline an ordinary line is not transformed
    msp.add_line((0, 0, 0), (1, 1, 0), dxfattribs={"layer": "Holes"})
    # kinds the loader does not take
    msp.add_text("note", dxfattribs={"layer": "Holes"})
    msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)], dxfattribs={"layer": "Holes"})
    msp.add_ellipse((0, 0), (3, 0), 0.5, dxfattribs={"layer": "Holes"})
    doc.saveas("entities.dxf")


def mirrored():
    doc, msp = new()
    down = {"extrusion": (0, 0, -1)}
    msp.add_arc((2, 3), 4, 10, 100, dxfattribs=dict(down, layer="0"))
    msp.add_circle((2, 3, 5), 1.5, dxfattribs=dict(down, layer="0"))
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, -0.3), (10, 10)], format="xyseb",
                       dxfattribs=dict(down, layer="0", elevation=2))
    doc.saveas("mirrored.dxf")


def elevation():
    doc, msp = new()
    tilted = {"extrusion": (0, 0, 1)}
    msp.add_arc((5, 5, 7), 2, 0, 90, dxfattribs=dict(tilted, layer="0"))
    msp.add_circle((5, 5, 7), 2, dxfattribs=dict(tilted, layer="0"))
    # a tilted object plane: the plan takes the projection of the points
    msp.add_arc((1, 2, 3), 2, 20, 200, dxfattribs={"extrusion": (0.3, 0.4, 0.866), "layer": "0"})
    doc.saveas("elevation.dxf")


def blocks_only():
    doc, msp = new()
    doc.layers.add("Parts")
    block = doc.blocks.new("SINK")
    block.add_line((0, 0), (10, 0), dxfattribs={"layer": "Parts"})
    block.add_circle((5, 5), 2, dxfattribs={"layer": "Parts"})
    msp.add_blockref("SINK", (100, 100), dxfattribs={"layer": "Parts"})
    doc.saveas("blocks_only.dxf")


def unitless():
    # R12 as ezdxf writes it names neither $INSUNITS nor $MEASUREMENT
    doc = ezdxf.new("R12", setup=False)
    doc.modelspace().add_line((0, 0), (1, 0))
    doc.saveas("unitless.dxf")


def rectangle():
    # four sides in shuffled order and direction, and one line that touches nothing
    doc, msp = new()
    msp.add_line((10, 0), (10, 5))
    msp.add_line((0, 5), (0, 0))
    msp.add_line((100, 100), (120, 100))
    msp.add_line((0, 0), (10, 0))
    msp.add_line((0, 5), (10, 5))
    doc.saveas("rectangle.dxf")


if __name__ == "__main__":
    entities()
    mirrored()
    elevation()
    blocks_only()
    unitless()
    rectangle()

"""Writes, with ezdxf, DXF files of countertops as kitchen-design programs hand them to a shop,
and prints what ezdxf's own geometry says of each: the closed outlines and their lengths and
areas. The import tests of Draw and of the field program read the files through their own
paths and compare.

Usage: kitchen_dxf.py OUTPUT_FOLDER

Every top is the rounded L: 3000 by 1800 mm, 600 mm deep, the outer corner at the origin rounded
with 200 mm, 9514.159 mm round. Files:
  block_scaled.dxf    the top in a block drawn at a tenth, inserted scaled 10x and turned 90 degrees
  block_mirrored.dxf  the top in a block inserted mirrored (x scale -1), on layer "0" in the block
  block_nested.dxf    a cabinet block holding the top block (scaled 2, turned 90), the cabinet
                      inserted scaled 5 and mirrored
  spline_edge.dxf     the top's front edge a SPLINE (control points and knots), the rest lines
  fit_spline_edge.dxf the same edge as a SPLINE given by fit points only
  closed_spline.dxf   a top drawn as one closed SPLINE
  ellipse_sink.dxf    a 3000 by 600 top with an oval sink drawn as an ELLIPSE
  gaps.dxf            the top of LINEs and ARCs, three of its joints 0.01 mm apart
  no_units.dxf        the top in an R12 file that names no units
  left_out.dxf        the top with what no import draws: a TEXT, two MTEXTs and a HATCH

Output, one line per closed outline ezdxf finds (joints within 0.02 mm, so the gaps close), the
longest first:
  FILE LENGTH AREA
"""
import os
import sys

import ezdxf
from ezdxf.math import Vec3, area

R = 200.0


def rounded_l(add_line, add_arc, scale=1.0, gap_at=()):
    """The outline as lines and one arc, counter-clockwise from the end of the rounded corner.
    Joints listed in gap_at start 0.01 mm further along (another program's rounding)."""
    s = scale
    pts = [(R, 0), (3000, 0), (3000, 600), (600, 600), (600, 1800), (0, 1800), (0, R)]
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        if i in gap_at:
            a = (a[0] + 0.01, a[1]) if a[1] == b[1] else (a[0], a[1] + (0.01 if b[1] > a[1] else -0.01))
        add_line((a[0] * s, a[1] * s), (b[0] * s, b[1] * s))
    add_arc((R * s, R * s), R * s, 180, 270)


def new(version="R2010", units=4):
    doc = ezdxf.new(version)
    if units is not None:
        doc.header["$INSUNITS"] = units
    doc.layers.add("Top", color=2)
    doc.layers.add("Sink", color=5)
    return doc


def in_block(doc, name, scale=1.0, layer="0"):
    block = doc.blocks.new(name)
    rounded_l(lambda a, b: block.add_line(a, b, dxfattribs={"layer": layer}),
              lambda c, r, a0, a1: block.add_arc(c, r, a0, a1, dxfattribs={"layer": layer}), scale)
    return block


def block_scaled(folder):
    doc = new()
    in_block(doc, "TOP", 0.1, layer="Top")
    doc.modelspace().add_blockref("TOP", (5000, 1000), dxfattribs={
        "layer": "Top", "xscale": 10, "yscale": 10, "zscale": 10, "rotation": 90})
    doc.saveas(os.path.join(folder, "block_scaled.dxf"))


def block_mirrored(folder):
    doc = new()
    in_block(doc, "TOP")
    doc.modelspace().add_blockref("TOP", (4000, 0), dxfattribs={"layer": "Top", "xscale": -1})
    doc.saveas(os.path.join(folder, "block_mirrored.dxf"))


def block_nested(folder):
    doc = new()
    in_block(doc, "TOP", 0.1)
    cabinet = doc.blocks.new("CABINET", base_point=(100, 100))
    cabinet.add_blockref("TOP", (100, 100), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    doc.modelspace().add_blockref("CABINET", (0, 0), dxfattribs={
        "layer": "Top", "xscale": -5, "yscale": 5})
    doc.saveas(os.path.join(folder, "block_nested.dxf"))


def wavy_front():
    # From (R, 0) to (3000, 0), bowing out towards -y and back.
    return [(R, 0), (900, -40), (1600, 30), (2300, -60), (3000, 0)]


def spline_outline(msp, spline_adder):
    pts = [(3000, 0), (3000, 600), (600, 600), (600, 1800), (0, 1800), (0, R)]
    for a, b in zip(pts, pts[1:]):
        msp.add_line(a, b, dxfattribs={"layer": "Top"})
    msp.add_arc((R, R), R, 180, 270, dxfattribs={"layer": "Top"})
    spline_adder(msp)


def spline_edge(folder):
    doc = new()
    spline_outline(doc.modelspace(),
                   lambda msp: msp.add_open_spline(wavy_front(), degree=3, dxfattribs={"layer": "Top"}))
    doc.saveas(os.path.join(folder, "spline_edge.dxf"))


def fit_spline_edge(folder):
    doc = new()
    spline_outline(doc.modelspace(),
                   lambda msp: msp.add_spline(wavy_front(), dxfattribs={"layer": "Top"}))
    doc.saveas(os.path.join(folder, "fit_spline_edge.dxf"))


def closed_spline(folder):
    doc = new()
    cvs = [(0, 0), (1500, -100), (3000, 0), (3100, 300), (3000, 600), (1500, 700), (0, 600), (-100, 300)]
    # Periodic, as drawing programs store a closed spline: the first three control points
    # repeated at the end and evenly spaced knots that are not clamped.
    wrapped = cvs + cvs[:3]
    spline = doc.modelspace().add_spline(dxfattribs={"layer": "Top", "degree": 3})
    spline.control_points = wrapped
    spline.knots = [float(k) for k in range(len(wrapped) + 4)]
    spline.closed = True
    doc.saveas(os.path.join(folder, "closed_spline.dxf"))


def ellipse_sink(folder):
    doc = new()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (3000, 0), (3000, 600), (0, 600)], close=True, dxfattribs={"layer": "Top"})
    msp.add_ellipse((1200, 300), major_axis=(250, 0), ratio=0.7, dxfattribs={"layer": "Sink"})
    doc.saveas(os.path.join(folder, "ellipse_sink.dxf"))


def gaps(folder):
    doc = new()
    msp = doc.modelspace()
    rounded_l(lambda a, b: msp.add_line(a, b, dxfattribs={"layer": "Top"}),
              lambda c, r, a0, a1: msp.add_arc(c, r, a0, a1, dxfattribs={"layer": "Top"}), gap_at=(1, 3, 5))
    doc.saveas(os.path.join(folder, "gaps.dxf"))


def no_units(folder):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    rounded_l(lambda a, b: msp.add_line(a, b), lambda c, r, a0, a1: msp.add_arc(c, r, a0, a1))
    doc.saveas(os.path.join(folder, "no_units.dxf"))


def left_out(folder):
    doc = new()
    msp = doc.modelspace()
    rounded_l(lambda a, b: msp.add_line(a, b, dxfattribs={"layer": "Top"}),
              lambda c, r, a0, a1: msp.add_arc(c, r, a0, a1, dxfattribs={"layer": "Top"}))
    msp.add_text("Granit Nero Impala", dxfattribs={"layer": "Top", "insert": (1000, 300)})
    msp.add_mtext("20 mm", dxfattribs={"layer": "Top", "insert": (300, 1000)})
    msp.add_mtext("Edge polished", dxfattribs={"layer": "Top", "insert": (1500, 100)})
    hatch = msp.add_hatch(color=3, dxfattribs={"layer": "Top"})
    hatch.paths.add_polyline_path([(2000, 100), (2500, 100), (2500, 500), (2000, 500)], is_closed=True)
    doc.saveas(os.path.join(folder, "left_out.dxf"))


def drawn(entities, layer=None, depth=0):
    """The model space as drawn: block references expanded by ezdxf."""
    for e in entities:
        if layer is not None and e.dxf.layer == "0":
            e.dxf.layer = layer
        if e.dxftype() == "INSERT":
            yield from drawn(e.virtual_entities(), e.dxf.layer, depth + 1)
            continue
        yield e


def flattened(e):
    """Point runs of an entity by ezdxf's own curve of it, within a micrometre."""
    kind = e.dxftype()
    if kind == "LINE":
        return [[Vec3(e.dxf.start), Vec3(e.dxf.end)]]
    if kind in ("LWPOLYLINE", "POLYLINE"):
        return [run for part in e.virtual_entities() for run in flattened(part)]
    return [[Vec3(v) for v in e.flattening(0.0001)]]


def outlines(doc):
    """Closed outlines: the flattened entities chained where their ends meet within 0.02."""
    runs = []
    for e in drawn(doc.modelspace()):
        if e.dxftype() in ("TEXT", "MTEXT", "HATCH"):
            continue
        runs.extend(flattened(e))
    closed = []
    while runs:
        chain = runs.pop(0)
        grown = True
        while grown and chain[0].distance(chain[-1]) > 0.02:
            grown = False
            for i, r in enumerate(runs):
                if chain[-1].distance(r[0]) <= 0.02:
                    chain += r[1:]
                elif chain[-1].distance(r[-1]) <= 0.02:
                    chain += list(reversed(r))[1:]
                else:
                    continue
                runs.pop(i)
                grown = True
                break
        if chain[0].distance(chain[-1]) <= 0.02:
            length = sum(a.distance(b) for a, b in zip(chain, chain[1:]))
            closed.append((length, area(chain)))
    return sorted(closed, reverse=True)


def main():
    folder = sys.argv[1]
    makers = [block_scaled, block_mirrored, block_nested, spline_edge, fit_spline_edge, closed_spline,
              ellipse_sink, gaps, no_units, left_out]
    for make in makers:
        make(folder)
    for make in makers:
        name = make.__name__ + ".dxf"
        doc = ezdxf.readfile(os.path.join(folder, name))
        for length, a in outlines(doc):
            print(f"{name} {length:.6f} {abs(a):.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the icon drawings under images/: the generic actions copied from the Breeze icon theme
(Debian package breeze-icon-theme, LGPL-3+, see README.md), and the CAD actions, file types and
the product's mark drawn here in one style.

The style: a 24 px grid, 2 px strokes on whole coordinates (sharp at 1x and 2x), round ends,
ink for what is already there and one accent colour for what the tool makes. Run it after
changing a drawing below; every file it names is written again.

    python3 common/icons/make_icons.py [--theme /usr/share/icons/breeze]
"""
import argparse
import math
import pathlib
import re
import struct
import sys

INK = "#232629"
ACCENT = "#1d78c8"
PAPER = "#ffffff"
GREEN = "#2e9d4a"
ORANGE = "#ef8c14"

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "images"

# The name the code uses -> the Breeze file it is copied from. Breeze draws on a 22 px grid; the
# copy keeps its pixels and gains a pixel of margin, so it stays sharp at 24 px.
THEME = {
    "add": "actions/22/list-add.svg",
    "Add": "actions/22/list-add.svg",
    "remove": "actions/22/list-remove.svg",
    "Remove": "actions/22/list-remove.svg",
    "arrow_up": "actions/22/arrow-up.svg",
    "arrow_down": "actions/22/arrow-down.svg",
    "arrow_left": "actions/22/arrow-left.svg",
    "arrow_right": "actions/22/arrow-right.svg",
    "copy": "actions/22/edit-copy.svg",
    "cut": "actions/22/edit-cut.svg",
    "paste": "actions/22/edit-paste.svg",
    "edit": "actions/22/document-edit.svg",
    "filter": "actions/22/view-filter.svg",
    "import": "actions/22/document-import.svg",
    "new": "actions/22/document-new.svg",
    "open": "actions/22/document-open.svg",
    "BrowseFile": "actions/22/document-open.svg",
    "save": "actions/22/document-save.svg",
    "publish": "actions/22/document-export.svg",
    "recycle_bin": "actions/22/edit-delete.svg",
    "undo": "actions/22/edit-undo.svg",
    "redo": "actions/22/edit-redo.svg",
    "search": "actions/22/edit-find.svg",
    "rotate": "actions/22/object-rotate-left.svg",
    "settings": "actions/22/configure.svg",
    "info": "status/22/dialog-information.svg",
    "warning": "status/22/dialog-warning.svg",
    "error": "status/22/dialog-error.svg",
    "file_pdf": "mimetypes/22/application-pdf.svg",
    "filetypes/pdf": "mimetypes/22/application-pdf.svg",
}


def themed(theme: pathlib.Path, source: str) -> str:
    text = (theme / source).read_text(encoding="utf-8")
    match = re.search(r'viewBox="0 0 (\d+) (\d+)"', text) or re.search(r'width="(\d+)".*?height="(\d+)"', text, re.S)
    if not match or match.group(1) != match.group(2):
        sys.exit(f"make_icons: {source} is not a square drawing")
    size = int(match.group(1))
    pad = (24 - size) // 2
    # The theme's colour class is resolved here: Qt's renderer takes currentColor from the
    # style sheet too, but a plain colour is one thing less to go wrong.
    text = text.replace("currentColor", INK)
    root = re.search(r"<svg[^>]*>", text).group(0)
    spaces = " ".join(re.findall(r'xmlns:\w+="[^"]*"', root))
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body.strip())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="{-pad} {-pad} 24 24"{" " + spaces if spaces else ""}>\n'
            f"<!-- Breeze icon theme: {source} (LGPL-3+) -->\n{body}\n</svg>\n")


# --- drawing helpers: each returns SVG elements ----------------------------------------------

def _stroke(colour, width=2, extra=""):
    return (f'fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}')


def path(d, colour=INK, width=2, dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<path d="{d}" {_stroke(colour, width, extra)}/>'


def line(x1, y1, x2, y2, colour=INK, width=2, dash=None):
    return path(f"M{x1} {y1} L{x2} {y2}", colour, width, dash)


def poly(points, colour=INK, closed=False, width=2, dash=None):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + (" Z" if closed else "")
    return path(d, colour, width, dash)


def area(d, colour, opacity=1.0, outline=None, width=2):
    stroke = f' stroke="{outline}" stroke-width="{width}" stroke-linejoin="round"' if outline else ""
    return f'<path d="{d}" fill="{colour}" fill-opacity="{opacity}"{stroke}/>'


def circle(cx, cy, r, colour=INK, width=2, dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {_stroke(colour, width, extra)}/>'


def dot(cx, cy, r=2, colour=INK):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour}"/>'


def node(cx, cy, colour=INK):
    """An end point the tool picks: a small filled square."""
    return f'<rect x="{cx - 1.5}" y="{cy - 1.5}" width="3" height="3" fill="{colour}"/>'


def head(x, y, angle, colour=ACCENT, size=4.5):
    """A filled arrow head with its tip at (x, y), pointing along angle (degrees, y down)."""
    a = math.radians(angle)
    back = (x - size * math.cos(a), y - size * math.sin(a))
    side = size * 0.55
    p1 = (back[0] + side * math.sin(a), back[1] - side * math.cos(a))
    p2 = (back[0] - side * math.sin(a), back[1] + side * math.cos(a))
    return (f'<path d="M{x:.2f} {y:.2f} L{p1[0]:.2f} {p1[1]:.2f} L{p2[0]:.2f} {p2[1]:.2f} Z" '
            f'fill="{colour}"/>')


def arrow(x1, y1, x2, y2, colour=ACCENT, both=False):
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
    parts = [line(x1, y1, x2, y2, colour), head(x2, y2, angle, colour)]
    if both:
        parts.append(head(x1, y1, angle + 180, colour))
    return "".join(parts)


def plus_badge(colour=ACCENT):
    return area("M15 15 h8 v8 h-8 Z", PAPER) + line(19, 16, 19, 22, colour) + line(16, 19, 22, 19, colour)


def cross_badge(colour=INK):
    return area("M14 14 h10 v10 h-10 Z", PAPER) + line(16, 16, 22, 22, colour) + line(22, 16, 16, 22, colour)


def page(fold=True):
    """A sheet with a folded corner, for the file types."""
    return (area("M5 2 H15 L20 7 V22 H5 Z", PAPER) + poly([(5, 2), (15, 2), (20, 7), (20, 22), (5, 22)], INK, True)
            + (poly([(15, 2), (15, 7), (20, 7)], INK) if fold else ""))


def plane(x, y, w, depth, colour=INK, fill=None):
    """A horizontal plane seen from above at an angle: a parallelogram."""
    d = f"M{x} {y} h{w} l{-depth} {depth} h{-w} Z"
    return (area(d, fill, 0.25) if fill else "") + path(d, colour)


def eye(colour=INK):
    return path("M2 12 C6 5 18 5 22 12 C18 19 6 19 2 12 Z", colour)


def saw_blade(cx, cy, teeth=10, outer=9.5, inner=7.5, colour=ACCENT):
    """A circular saw blade: each tooth rises from the inner circle to its tip and drops back."""
    points = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth - math.pi / 2
        a1 = a0 + 2 * math.pi / teeth * 0.7
        points.append((round(cx + inner * math.cos(a0), 2), round(cy + inner * math.sin(a0), 2)))
        points.append((round(cx + outer * math.cos(a1), 2), round(cy + outer * math.sin(a1), 2)))
    # on paper, so that it stands in front of what it cuts
    return area("M" + " L".join(f"{x} {y}" for x, y in points) + " Z", PAPER) + poly(points, colour, True)


def records(colour=INK):
    """Several records of the library, one on another."""
    return path("M8 2 H20 V13", colour) + area("M3 6 H16 V18 H3 Z", PAPER, 1, colour)


def check_rows(ticked):
    """Two rows with their check boxes, ticked or not."""
    body = path("M2 2 H10 V10 H2 Z") + path("M2 14 H10 V22 H2 Z") + line(14, 6, 22, 6) + line(14, 18, 22, 18)
    if ticked:
        body += poly([(4, 6), (6, 8), (9, 4)], ACCENT) + poly([(4, 18), (6, 20), (9, 16)], ACCENT)
    return body


# --- the drawings ----------------------------------------------------------------------------

L_SHAPE = "M4 4 H10 V14 H20 V20 H4 Z"

DRAWN = {
    # selecting and moving
    "arrow_cursor": area("M7 3 V19 L11 15.5 L14 21 L16.5 20 L13.5 14.5 H19 Z", PAPER, 1, INK),
    "move": (arrow(12, 12, 12, 3) + arrow(12, 12, 12, 21) + arrow(12, 12, 3, 12) + arrow(12, 12, 21, 12)
             + dot(12, 12, 2, INK)),
    "move_horizontal": arrow(3, 12, 21, 12, both=True),
    "move_vertical": arrow(12, 3, 12, 21, both=True),
    "reference_2points": (line(5, 18, 19, 6, ACCENT, dash="2 3") + circle(5, 18, 3) + circle(19, 6, 3)
                          + dot(5, 18, 1) + dot(19, 6, 1)),
    "origin": arrow(5, 19, 5, 3, INK) + arrow(5, 19, 21, 19, INK) + circle(5, 19, 3, ACCENT) + dot(5, 19, 1, ACCENT),
    # a preview shown over the whole screen
    "fullscreen": (path("M4 9 V4 H9 M15 4 H20 V9 M20 15 V20 H15 M9 20 H4 V15")
                   + area("M8 8 H16 V16 H8 Z", ACCENT, 0.35, ACCENT, 1.5)),
    # the origin of a cutout's profiles: the axes at a corner of the cut-out's rounded outline
    "cutout_origin": (path("M9 5 H19 A2 2 0 0 1 21 7 V13 A2 2 0 0 1 19 15 H9 A2 2 0 0 1 7 13 V7 A2 2 0 0 1 9 5 Z")
                      + arrow(5, 19, 5, 3, ACCENT) + arrow(5, 19, 21, 19, ACCENT) + dot(5, 19, 2, ACCENT)),
    # drawing elements
    "draw_line": line(5, 19, 19, 5, ACCENT) + node(5, 19) + node(19, 5),
    "draw_arc": path("M4 18 A8 8 0 0 1 20 18", ACCENT) + node(4, 18) + node(20, 18) + dot(12, 18, 1),
    "draw_circle": circle(12, 12, 8, ACCENT) + line(10, 12, 14, 12) + line(12, 10, 12, 14),
    "rectangle": path("M3 6 H21 V18 H3 Z", ACCENT),
    "L-shape": path(L_SHAPE, ACCENT),
    "U-shape": path("M3 5 H8 V14 H16 V5 H21 V20 H3 Z", ACCENT),
    "triangle": path("M3 20 L12 4 L21 20 Z", ACCENT),
    "double_arc": path("M3 20 V14 A4.5 4.5 0 0 1 12 14 A4.5 4.5 0 0 1 21 14 V20 Z", ACCENT),
    "cutout": path("M2 5 H22 V19 H2 Z") + path("M7 9 H17 A2 2 0 0 1 19 11 V13 A2 2 0 0 1 17 15 H7 A2 2 0 0 1 5 13 "
                                                 "V11 A2 2 0 0 1 7 9 Z", ACCENT),
    "graphics": (path("M3 4 H21 V20 H3 Z") + area("M5 18 L10 11 L13 15 L15 13 L19 18 Z", ACCENT)
                 + dot(16, 8, 2, ACCENT)),
    "text_curves": (path("M5 4 H19 V8 H14 V20 H10 V8 H5 Z", ACCENT) + node(5, 4) + node(19, 4) + node(10, 20)
                    + node(14, 20)),
    "text": path("M3 4 H21 V20 H3 Z") + line(8, 8, 16, 8, ACCENT) + line(12, 8, 12, 16, ACCENT),
    # dimensions: what is measured in ink, the dimension in the accent colour
    "dim_hor": (line(4, 21, 20, 21) + line(4, 18, 4, 7, INK, 1) + line(20, 18, 20, 7, INK, 1)
                + arrow(12, 11, 4, 11) + arrow(12, 11, 20, 11)),
    "dim_ver": (line(3, 4, 3, 20) + line(6, 4, 17, 4, INK, 1) + line(6, 20, 17, 20, INK, 1)
                + arrow(13, 12, 13, 4) + arrow(13, 12, 13, 20)),
    "dim_diag": (line(3, 15, 15, 3) + line(5, 17, 10, 22, INK, 1) + line(17, 5, 22, 10, INK, 1)
                 + arrow(14, 14, 8, 20) + arrow(14, 14, 20, 8)),
    "dim_arc_len": (path("M5 21 A7 7 0 0 1 19 21") + path("M2.47 15.5 A11 11 0 0 1 21.53 15.5", ACCENT)
                    + head(2.47, 15.5, 120, size=3.5) + head(21.53, 15.5, 60, size=3.5)),
    "dim_rad": path("M4 20 A16 16 0 0 1 20 4") + dot(20, 20, 2) + arrow(20, 20, 9.2, 9.2),
    "dim_angle": (line(3, 20, 21, 20) + line(3, 20, 15, 4) + path("M17 20 A14 14 0 0 1 11.4 8.8", ACCENT)
                  + head(17, 20, 90, size=3.5) + head(11.4, 8.8, 217, size=3.5)),
    # editing elements
    "split": (line(3, 12, 10, 12) + line(14, 12, 21, 12) + line(12, 5, 12, 19, ACCENT, dash="2 2.5")
              + node(10, 12, ACCENT) + node(14, 12, ACCENT)),
    "trim": (line(4, 20, 4, 4) + line(4, 12, 14, 12) + line(14, 12, 21, 12, ACCENT, dash="2 2.5")
             + line(12, 6, 16, 18, INK)),
    "fillet": (line(4, 21, 4, 12) + line(12, 4, 21, 4) + path("M4 12 A8 8 0 0 1 12 4", ACCENT)
               + poly([(4, 12), (4, 4), (12, 4)], INK, width=1, dash="1.5 2")),
    "perpendicular_fillet": (line(4, 21, 4, 13) + line(11, 4, 21, 4) + poly([(4, 13), (11, 13), (11, 4)], ACCENT)
                             + path("M11 10 H8 V13", INK, 1)),
    "bump": line(2, 18, 7, 18) + line(17, 18, 22, 18) + path("M7 18 V13 A5 5 0 0 1 17 13 V18", ACCENT),
    "mirror": (line(12, 2, 12, 22, INK, 1, dash="3 2") + path("M3 18 L10 18 L10 6 Z")
               + path("M21 18 L14 18 L14 6 Z", ACCENT)),
    "bounding_box": path("M3 5 H21 V19 H3 Z", ACCENT, dash="3 2") + path("M7 15 C5 9 11 7 13 10 S19 12 16 16 Z"),
    "pattern": (path("M3 3 H10 V10 H3 Z") + path("M14 3 H21 V10 H14 Z") + path("M3 14 H10 V21 H3 Z")
                + path("M14 14 H21 V21 H14 Z", ACCENT)),
    "offset": path("M3 20 C5 11 12 7 20 6") + path("M7 21 C9 15 14 12 21 11", ACCENT) + arrow(11, 11, 13, 15),
    "offset_angle": poly([(3, 20), (3, 4), (20, 4)]) + poly([(8, 21), (8, 9), (21, 9)], ACCENT),
    "offset_arc": poly([(3, 20), (3, 4), (20, 4)]) + path("M8 21 V13 A4 4 0 0 1 12 9 H21", ACCENT),
    "simplify": (poly([(3, 17), (6, 12), (8, 14), (10, 8), (13, 11), (15, 6), (18, 9), (21, 5)], INK, width=1)
                 + path("M3 17 C8 9 14 7 21 5", ACCENT)),
    # planes and 3D
    "3d_view": (area("M12 3 L21 8 L12 13 L3 8 Z", ACCENT, 0.35) + path("M12 3 L21 8 V17 L12 22 L3 17 V8 Z")
                + poly([(3, 8), (12, 13), (21, 8)]) + line(12, 13, 12, 22)),
    "3d_plane": plane(7, 16, 14, 5) + area("M9 18 V5 L15 2 V15 Z", ACCENT, 0.25) + path("M9 18 V5 L15 2 V15", ACCENT),
    "3d_project": (plane(7, 15, 14, 6) + path("M9 4 H15 L13 7 H7 Z", ACCENT) + arrow(11, 8, 11, 17)
                   + line(11, 17, 11, 18, ACCENT)),
    "3d_intersect": (path("M2 14 L12 10 L22 14 L12 18 Z") + area("M7 3 L17 7 V21 L7 17 Z", PAPER, 0.7)
                     + path("M7 3 L17 7 V21 L7 17 Z") + line(7, 12, 17, 16, ACCENT, 3)),
    "3d_plane_angle": (line(3, 20, 21, 20) + line(3, 20, 14, 5) + path("M12 20 A9 9 0 0 1 8.3 12.7", ACCENT)
                       + plane(14, 5, 6, 0, INK)),
    "align_to_plane": (plane(8, 14, 13, 6) + arrow(13, 3, 13, 13) + path("M3 7 V3 H7", INK, 1)
                       + path("M17 3 H21 V7", INK, 1)),
    "flatten_planes": (poly([(3, 10), (12, 4), (21, 10)], INK, dash="2 2") + arrow(12, 8, 12, 14)
                       + line(3, 18, 21, 18, ACCENT)),
    # pieces, slabs and documents
    "drawing": page() + path("M8 8 H11 V14 H17 V18 H8 Z", ACCENT),
    "cad": path(L_SHAPE) + circle(17, 8, 4, ACCENT) + line(17, 2, 17, 5, ACCENT) + line(21, 8, 23, 8, ACCENT)
    + dot(17, 8, 1, ACCENT),
    "slab": (area("M2 5 H22 V19 H2 Z", ACCENT, 0.25, INK) + path("M5 16 C9 12 12 15 16 9", INK, 1)
             + path("M11 18 C14 15 17 16 20 12", INK, 1)),
    "slab_leftover": (area("M2 5 H14 V11 H22 V19 H2 Z", ACCENT, 0.25, INK)
                      + path("M5 16 C9 12 12 15 13 10", INK, 1)),
    # a slab with the saw's lines across it
    "saw_layout": (area("M2 5 H22 V19 H2 Z", ACCENT, 0.25, INK) + line(9, 2, 9, 22, ACCENT, 1, "2 2")
                   + line(2, 12, 22, 12, ACCENT, 1, "2 2")),
    "add_drawing": page() + path("M8 8 H11 V14 H14", ACCENT) + plus_badge(),
    "add_file": page() + plus_badge(),
    "add_piece": area(L_SHAPE.replace("H20", "H16"), ACCENT, 0.25, INK) + plus_badge(),
    "production_pieces": (area("M7 3 H21 V14 H7 Z", PAPER, 1, INK) + area("M3 9 H17 V20 H3 Z", ACCENT, 0.25, INK)),
    "production_pieces_close": circle(12, 12, 9) + line(8, 8, 16, 16) + line(16, 8, 8, 16),
    "contour_closed": path("M4 18 L4 7 L10 4 L20 8 L18 19 Z", ACCENT),
    "contour_open": path("M4 18 L4 7 L10 4 L20 8 L18 19", ACCENT) + node(4, 18) + node(18, 19),
    "profile": area("M3 8 H15 A6 6 0 0 1 15 20 H3 Z", ACCENT, 0.25, INK),
    "remove_profile": area("M3 6 H13 A5 5 0 0 1 13 16 H3 Z", ACCENT, 0.25, INK) + cross_badge(),
    "remove_feature": path("M2 4 H20 V16 H2 Z") + circle(8, 10, 3, ACCENT) + cross_badge(),
    "select_material": (area("M2 3 H18 V15 H2 Z", ACCENT, 0.25, INK) + path("M4 12 C7 9 10 11 13 6", INK, 1)
                        + area("M13 10 V22 L16 19 L18 23 L20 22 L18 18 H22 Z", PAPER, 1, INK, 1.5)),
    "select_elements": (poly([(2, 16), (2, 4), (16, 4)]) + line(2, 16, 10, 16, ACCENT, 3)
                        + area("M13 10 V22 L16 19 L18 23 L20 22 L18 18 H22 Z", PAPER, 1, INK, 1.5)),
    "green_ball": f'<circle cx="12" cy="12" r="8" fill="{GREEN}"/>' + f'<circle cx="9.5" cy="9.5" r="2.5" fill="#ffffff" fill-opacity="0.5"/>',
    "orange_ball": f'<circle cx="12" cy="12" r="8" fill="{ORANGE}"/>' + f'<circle cx="9.5" cy="9.5" r="2.5" fill="#ffffff" fill-opacity="0.5"/>',
    # the measurement layers' visibility
    "visible": eye() + circle(12, 12, 3, ACCENT),
    "invisible": eye() + line(4, 20, 20, 4, ACCENT),
    "partially_visible": path("M2 12 C6 5 18 5 22 12", INK) + path("M22 12 C18 19 6 19 2 12", INK, dash="2 2")
    + area("M9 12 A3 3 0 0 1 15 12 Z", ACCENT),
    # the file types of the explorer
    "filetypes/measurement": page() + circle(12, 14, 4, ACCENT) + line(12, 8, 12, 10, ACCENT)
    + line(12, 18, 12, 20, ACCENT) + dot(12, 14, 1, ACCENT),
    "filetypes/drawing": page() + path("M8 8 H11 V14 H17 V18 H8 Z", ACCENT),
    "filetypes/nesting": page() + path("M8 6 H12 V11 H8 Z", ACCENT) + path("M8 14 H16 V19 H8 Z", ACCENT)
    + path("M14 9 L17 12 L14 12 Z", ACCENT),
    "filetypes/opening": page() + path("M8 20 V11 A4 4 0 0 1 16 11 V20", ACCENT),
    "filetypes/quote": page() + line(8, 9, 13, 9) + line(8, 13, 13, 13) + line(8, 17, 17, 17, ACCENT),
    "filetypes/note": page() + line(8, 10, 17, 10, ACCENT) + line(8, 14, 17, 14, ACCENT) + line(8, 18, 13, 18, ACCENT),
    "filetypes/dxf": page() + path("M8 18 C9 10 14 16 16 9", ACCENT) + node(8, 18) + node(16, 9),
    # the library's tables and the actions on their records
    "material": (area("M2 14 L7 4 H22 V9 L17 19 H2 Z", PAPER) + area("M2 14 L7 4 H22 L17 14 Z", ACCENT, 0.25)
                 + path("M2 14 L7 4 H22 V9 L17 19 H2 Z") + path("M2 14 H17 L22 4 M17 14 V19")
                 + path("M6 12 C9 9 11 11 14 6", INK, 1) + path("M12 13 C14 11 16 12 18 8", INK, 1)),
    "miscellaneous": (area("M3 3 H10 V10 H3 Z", ACCENT, 0.25, INK) + f'<circle cx="17" cy="6.5" r="3.5" '
                      f'fill="{ACCENT}" fill-opacity="0.25" stroke="{INK}" stroke-width="2"/>'
                      + area("M3 21 L6.5 14 L10 21 Z", ACCENT, 0.25, INK)
                      + area("M14 17.5 L15.75 14.5 H19.25 L21 17.5 L19.25 20.5 H15.75 Z", ACCENT, 0.25, INK)),
    # the blade sunk into the slab it cuts
    "cutting_operation": (area("M2 15 H22 V21 H2 Z", ACCENT, 0.25, INK) + saw_blade(12, 10, outer=9, inner=7)
                          + circle(12, 10, 2)),
    "add_multiple": records() + plus_badge(),
    "remove_multiple": records() + cross_badge(),
    # back to the saved file: the arrow turns the other way round than a refresh
    "revert": page() + path("M12 10 A4 4 0 1 0 16 14", ACCENT) + head(16, 10.5, -90, size=3.5),
    "select_all_visible": check_rows(True),
    "deselect_all": check_rows(False),
    "change_prices": (path("M2 12 L9 5 H22 V19 H9 Z") + dot(8, 12, 1.5) + line(13, 17, 19, 7, ACCENT)
                      + circle(13.5, 8.5, 1.5, ACCENT, 1.5) + circle(18.5, 15.5, 1.5, ACCENT, 1.5)),
    "update_profiles": (area("M2 11 H9 A5 5 0 0 1 9 21 H2 Z", ACCENT, 0.25, INK)
                        + path("M12 6 A5 5 0 0 1 21 5", ACCENT) + head(22, 7, 70, size=3.5)
                        + path("M22 10 A5 5 0 0 1 13 11", ACCENT) + head(12, 9, 250, size=3.5)),
    "enable_edit": (path("M2 3 H19 V15 H2 Z") + line(2, 9, 19, 9, INK, 1) + line(8, 3, 8, 15, INK, 1)
                    + area("M9 22 L10 18 L18 10 L21 13 L13 21 Z", PAPER, 1, ACCENT) + line(16, 12, 19, 15, ACCENT)),
    "import_csv": (page() + line(8, 11, 17, 11, INK, 1) + line(8, 14, 17, 14, INK, 1) + line(8, 17, 17, 17, INK, 1)
                   + line(12, 9, 12, 19, INK, 1) + area("M0 13 H10 V21 H0 Z", PAPER) + arrow(1, 17, 9, 17)),
}

# Slab creator: the tools of the working-area, mark-defects and reference-points pages (a
# dashed rectangle with its two picked corners, a closed free shape, an eraser rubbing out a
# line, a cross picked on a slab).
SLAB_CREATOR = {
    "draw_rectangle": path("M4 6 H20 V18 H4 Z", ACCENT, dash="3 2") + node(4, 18) + node(20, 6),
    "draw_polyline": (path("M4 17 L8 6 L14 9 L20 5 L18 17 Z", ACCENT) + node(4, 17) + node(8, 6) + node(14, 9)
                      + node(20, 5) + node(18, 17)),
    "eraser": (line(3, 21, 21, 21, INK, 1, dash="2 2") + area("M5 15 L13 7 L19 13 L13 19 H9 Z", PAPER, 1, INK)
               + area("M5 15 L9 11 L15 17 L13 19 H9 Z", ACCENT, 0.6, INK)),
    "pick_point": (area("M2 16 L8 4 H22 L16 16 Z", ACCENT, 0.2, INK) + line(12, 6, 12, 14, "#d62828")
                   + line(8, 10, 16, 10, "#d62828") + circle(12, 10, 1.5, "#d62828", 1.5)),
    # a camera over a slab, ticked: this setup takes the picture
    "select_setup": (area("M2 17 L5 12 H19 L22 17 Z", ACCENT, 0.25, INK) + path("M7 4 H17 V10 H7 Z")
                     + circle(12, 7, 1.8) + path("M13 20 L16 23 L22 16", "#2a9d3a")),
    # a tick: the picked corners are accepted
    "accept": path("M4 13 L10 19 L20 6", "#2a9d3a", 3),
}
DRAWN.update(SLAB_CREATOR)

# The Nest module's cutting operations (the tool of a cut in lists and the layer tree) and the
# cutting-area editor's return to the piece's own cuts.
DRAWN.update({
    # the saw blade from the side, its kerf below
    "saw_cut": saw_blade(12, 10, teeth=8, outer=8, inner=6) + circle(12, 10, 2) + line(3, 21, 21, 21, ACCENT),
    # the end mill from above: the cutter's circle with its two flutes, its path below
    "mill_cut": (circle(12, 10, 7) + path("M12 3 A7 7 0 0 1 12 17", INK, 1) + dot(12, 10, 1.5)
                 + line(3, 21, 21, 21, ACCENT)),
    # round to where it started: the arrow closes almost the whole circle
    "restart": path("M18 7 A7 7 0 1 0 19 14", ACCENT) + head(18.5, 6, -60, size=4.5),
})

# Larger pictures: the Draw module's button, and the product's mark (the programs' window icon
# and the top bar's picture).


def mark(scale):
    """The product's mark on a 48 grid: a worktop traced by the arm's probe, on a blue tile."""
    s = scale
    return (f'<rect x="{2 * s}" y="{2 * s}" width="{44 * s}" height="{44 * s}" rx="{9 * s}" fill="{ACCENT}"/>'
            f'<path d="M{11 * s} {11 * s} H{22 * s} V{27 * s} H{37 * s} V{37 * s} H{11 * s} Z" fill="#ffffff" '
            f'fill-opacity="0.25" stroke="#ffffff" stroke-width="{3 * s}" stroke-linejoin="round"/>'
            f'<path d="M{37 * s} {27 * s} L{37 * s} {18 * s}" stroke="#ffffff" stroke-width="{2 * s}" '
            f'stroke-linecap="round" stroke-dasharray="{2 * s} {3 * s}"/>'
            f'<circle cx="{37 * s}" cy="{12 * s}" r="{4 * s}" fill="#ffffff"/>'
            f'<circle cx="{37 * s}" cy="{12 * s}" r="{1.5 * s}" fill="{ACCENT}"/>')


def manager_mark():
    """The device manager's picture on a 48 grid: the measuring arm in white on the blue tile of
    the product's mark, with the gear of its settings."""
    white = 'stroke="#ffffff" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    gear = []
    for i in range(8):
        a0 = 2 * math.pi * i / 8
        for a, r in ((a0 - 0.22, 7.5), (a0 - 0.12, 9.5), (a0 + 0.12, 9.5), (a0 + 0.22, 7.5)):
            gear.append(f"{34 + r * math.cos(a):.2f} {34 + r * math.sin(a):.2f}")
    return (f'<rect x="2" y="2" width="44" height="44" rx="9" fill="{ACCENT}"/>'
            f'<rect x="7" y="35" width="14" height="5" rx="1" fill="#ffffff"/>'
            f'<path d="M14 35 V21 L25 11 L31 21" stroke-width="3" {white}/>'
            f'<circle cx="14" cy="21" r="3" fill="#ffffff"/><circle cx="25" cy="11" r="3" fill="#ffffff"/>'
            f'<path d="M31 21 V24" stroke-width="2" {white}/>'
            f'<path d="M{" L".join(gear)} Z" fill="#ffffff"/>'
            f'<circle cx="34" cy="34" r="3" fill="{ACCENT}"/>')


LARGE = {
    "DrawAdvanced": (32, 32, "0 0 24 24", path("M3 21 V9 H9 V15 H21 V21 Z") + path("M13 11 L19 5 L21 7 L15 13 Z", ACCENT)
                     + line(12, 14, 13, 11, ACCENT) + line(12, 14, 15, 13, ACCENT)),
    # the camera's set-ups over one slab: the slab with its four targets seen from two places
    "multiple_setups": (160, 160, "0 0 48 48", area("M6 34 L12 22 H36 L42 34 Z", ACCENT, 0.25, INK)
                        + circle(13, 24, 1.2, "#d62828") + circle(35, 24, 1.2, "#d62828")
                        + circle(9, 32, 1.2, "#d62828") + circle(39, 32, 1.2, "#d62828")
                        + path("M6 6 H16 V12 H6 Z") + circle(11, 9, 1.6) + path("M32 6 H42 V12 H32 Z")
                        + circle(37, 9, 1.6) + line(11, 12, 20, 26, INK, 1, "2 2")
                        + line(37, 12, 28, 26, INK, 1, "2 2")),
    "Tracelon": (48, 48, "0 0 48 48", mark(1)),
    "TracelonAppNormal": (48, 48, "0 0 48 48", mark(1)),
    # the device manager's button on the workshop's Measure page: the arm on the mark's blue
    # tile, a gear beside its base
    "ManagerAppNormal": (48, 48, "0 0 48 48", manager_mark()),
}


# The field program's pictures. Its buttons are touch buttons showing a 32 px icon, a few on
# the top bar other sizes; the drawings keep the 24 px grid (and so their stroke weight and
# sharpness) on a larger canvas. An entry is a Breeze file ("theme:"), another drawing of this
# script under a second name ("same:"), or a drawing of its own.
FIELD_CANVAS = 32
LINE_HOR = line(4, 12, 20, 12, ACCENT) + node(4, 12) + node(20, 12)
LAYERS = path("M3 12 L12 16 L21 12") + path("M3 16 L12 20 L21 16")
COUNTER = path("M2 3 H22 V21 H2 Z")
SINK = "M8 6 H16 A2 2 0 0 1 18 8 V11 A2 2 0 0 1 16 13 H8 A2 2 0 0 1 6 11 V8 A2 2 0 0 1 8 6 Z"
SCREEN = path("M2 4 H22 V20 H2 Z")

FIELD = {
    # creating elements
    "LineHor": LINE_HOR,
    "LineVer": line(12, 4, 12, 20, ACCENT) + node(12, 4) + node(12, 20),
    "LineDiag": "same:draw_line",
    "LineAngle": (line(3, 20, 21, 20) + line(3, 20, 17, 6, ACCENT) + node(17, 6)
                  + path("M11 20 A8 8 0 0 0 8.66 14.34", INK, 1)),
    "LinePerpendicular": (line(3, 19, 21, 19) + line(12, 19, 12, 4, ACCENT) + node(12, 4)
                          + path("M12 15 H16 V19", INK, 1)),
    # a level line: horizontal as gravity has it, shown by the plumb bob
    "LineGravHor": (line(3, 7, 21, 7, ACCENT) + node(3, 7) + node(21, 7) + line(12, 7, 12, 15, INK, 1)
                    + area("M9 15 H15 L12 21 Z", INK)),
    "GenArc": "same:draw_arc",
    "GenCircle": "same:draw_circle",
    "GenRadius": "same:bump",
    "Rect": "same:rectangle",
    "MinRect": (path("M8 10 L13 7 L16 12 L11 15 Z") + poly([(4, 9), (13.5, 3.5), (19, 13), (9.5, 18.5)], ACCENT, True)),
    "BackSplash": path("M3 11 H21 V20 H3 Z") + area("M3 4 H21 V8 H3 Z", ACCENT, 0.35, ACCENT),
    # editing elements
    "Trim": "same:trim",
    "ImperfectTrim": line(4, 21, 4, 9) + line(9, 4, 21, 4) + path("M4 9 V4 H9", ACCENT, dash="2 2.5"),
    "Extend": line(20, 3, 20, 21) + line(3, 12, 10, 12) + arrow(10, 12, 19, 12),
    "Fillet": "same:fillet",
    "FilletTangent": (line(4, 21, 4, 12) + line(12, 4, 21, 4) + circle(12, 12, 8, INK, 1, dash="1.5 2")
                      + path("M4 12 A8 8 0 0 1 12 4", ACCENT)),
    "Split": "same:split",
    "SplitPos": (line(3, 15, 10, 15) + line(14, 15, 21, 15) + node(10, 15, ACCENT) + node(14, 15, ACCENT)
                 + line(3, 5, 3, 12, INK, 1) + arrow(3, 8, 12, 8, both=True)),
    "BreakIntersect": (line(4, 4, 9.5, 9.5) + line(14.5, 14.5, 20, 20) + line(20, 4, 14.5, 9.5) + line(9.5, 14.5, 4, 20)
                       + node(9.5, 9.5, ACCENT) + node(14.5, 14.5, ACCENT) + node(14.5, 9.5, ACCENT)
                       + node(9.5, 14.5, ACCENT)),
    "Offset": "same:offset",
    "ChangeRadius": (dot(5, 19, 2) + path("M12 19 A7 7 0 0 0 5 12") + path("M19 19 A14 14 0 0 0 5 5", ACCENT)
                     + arrow(5, 19, 14.9, 9.1)),
    "Color": (path("M12 3 C6 3 3 7 3 12 C3 17 7 21 12 21 C14 21 14 19 13 18 C12 17 13 15 15 15 H18 "
                   "C20 15 21 13 21 11 C21 6 17 3 12 3 Z") + dot(8, 9, 2, ACCENT) + dot(13, 7, 2, GREEN)
              + dot(17, 10, 2, ORANGE) + dot(7.5, 14.5, 2, INK)),
    "Layer": area("M12 4 L21 8 L12 12 L3 8 Z", ACCENT, 0.35, ACCENT) + LAYERS,
    # the layer list beside the drawing: a shown layer, and a hidden one greyed and struck through
    "LayerActive": (area("M12 4 L21 8 L12 12 L3 8 Z", ACCENT, 0.35, ACCENT) + path("M3 12 L12 16 L21 12", ACCENT)
                    + path("M3 16 L12 20 L21 16", ACCENT)),
    "LayerInvisible": (area("M12 4 L21 8 L12 12 L3 8 Z", "#9a9a9a", 0.35, "#9a9a9a")
                       + path("M3 12 L12 16 L21 12", "#9a9a9a") + path("M3 16 L12 20 L21 16", "#9a9a9a")
                       + line(4, 21, 20, 3, "#c82828")),
    "TransformLayer": (area("M12 4 L21 8 L12 12 L3 8 Z", ACCENT, 0.35, ACCENT) + path("M3 12 L12 16 L21 12")
                       + arrow(3, 20, 10, 20) + arrow(21, 20, 14, 20)),
    "Profile": "same:profile",
    "Seam": (area("M2 6 H11 V18 H2 Z", ACCENT, 0.15, INK) + area("M13 6 H22 V18 H13 Z", ACCENT, 0.15, INK)
             + line(12, 3, 12, 21, ACCENT) + line(10, 9, 14, 9, ACCENT, 1) + line(10, 15, 14, 15, ACCENT, 1)),
    "InsertCutoutBaseline": COUNTER + path(SINK, ACCENT) + line(2, 21, 22, 21, ACCENT) + arrow(12, 14, 12, 20, both=True),
    "InsertCutoutCenterline": COUNTER + path(SINK, ACCENT) + line(12, 3, 12, 21, ACCENT, 1, dash="3 2"),
    "Import": "same:import",
    "Delete": "same:recycle_bin",
    "Rotate": "same:rotate",
    # the touch buttons want the 2 px strokes of the drawings here rather than the theme's 1 px lines
    "Undo": path("M4 9 H15 A5 5 0 0 1 15 19 H9") + path("M8 5 L4 9 L8 13"),
    "Redo": path("M20 9 H9 A5 5 0 0 0 9 19 H15") + path("M16 5 L20 9 L16 13"),
    # measuring
    "MsrHor": "same:dim_hor",
    "MsrVer": "same:dim_ver",
    "MsrAligned": "same:dim_diag",
    "MsrRadius": "same:dim_rad",
    "MsrLineAngle": "same:dim_angle",
    "MsrPlaneAngle": "same:3d_plane_angle",
    "MsrPartialOutline": (poly([(3, 20), (3, 9), (9, 4), (21, 4), (21, 20)]) + poly([(3, 9), (9, 4), (17, 4)], ACCENT, width=3)
                          + node(3, 9, ACCENT) + node(17, 4, ACCENT)),
    "MsrArea": area("M4 18 L4 8 L10 4 L20 7 L18 19 Z", ACCENT, 0.35, INK) + line(9, 12, 15, 12, ACCENT) + line(12, 9, 12, 15, ACCENT),
    "MsrZLine": path("M6 17 H20 L16 21 H2 Z") + dot(11, 19, 2, ACCENT) + arrow(11, 19, 11, 3),
    # quality checks: a straight edge over the surface, two marks against their places
    "QcFlatness": (line(3, 8, 21, 8) + line(7, 9, 7, 12, INK, 1) + line(17, 9, 17, 12, INK, 1)
                   + path("M3 15 C6 12 9 18 12 15 S18 12 21 15", ACCENT)),
    "QcRelativePosition": (circle(7, 7, 4) + dot(7, 7, 1) + circle(17, 17, 4, ACCENT) + dot(17, 17, 1, ACCENT)
                           + line(10, 10, 14, 14, INK, 1, dash="1.5 1.5")),
    # inserting
    "InsertCutoutLibrary": None,
    # the view and the selection
    "Zoom": circle(10, 10, 6) + line(14.5, 14.5, 20, 20) + line(7, 10, 13, 10, ACCENT) + line(10, 7, 10, 13, ACCENT),
    "ZoomFit": (path("M3 8 V3 H8") + path("M16 3 H21 V8") + path("M21 16 V21 H16") + path("M8 21 H3 V16")
                + path("M8 8 H16 V16 H8 Z", ACCENT)),
    "Pan": "same:move",
    "Select": "same:arrow_cursor",
    "SelectPoint": (line(12, 3, 12, 8) + line(12, 16, 12, 21) + line(3, 12, 8, 12) + line(16, 12, 21, 12)
                    + dot(12, 12, 2.5, ACCENT)),
    "CoordSys": "same:origin",
    "SketchDraw": "theme:actions/22/draw-freehand.svg",
    "CaptureSketch": "theme:devices/22/camera-photo.svg",
    "Display": path("M3 4 H21 V16 H3 Z") + line(12, 16, 12, 20) + line(8, 20, 16, 20),
    "Calculator": (path("M6 3 H18 V21 H6 Z") + area("M8 5 H16 V9 H8 Z", ACCENT)
                   + "".join(dot(x, y, 1.2) for x in (9, 12, 15) for y in (12.5, 15.5, 18.5))),
    # files and devices
    "File": page() + line(8, 11, 17, 11, INK, 1) + line(8, 14, 17, 14, INK, 1) + line(8, 17, 14, 17, INK, 1),
    "FileSave": "same:save",
    "FileSaveAs": "theme:actions/22/document-save-as.svg",
    # the selected contours only (accent, dashed) going down into the file
    "FileSaveSelection": (path("M4 3 H20 V11 H4 Z", ACCENT, 1.5, dash="2 2") + line(12, 8, 12, 17)
                          + head(12, 20, 90, INK) + line(4, 21, 20, 21)),
    # the open page: several files at once, a door project new or transferred, a project, a drawing
    "Files": poly([(2, 5), (2, 23), (17, 23)], INK, False, 1.5) + page(),
    "DoorNew": (area("M6 3 H17 V21 H6 Z", PAPER) + path("M6 3 H17 V21 H6 Z") + dot(14, 12, 1.2) + plus_badge()),
    "DoorOk": (area("M6 3 H17 V21 H6 Z", PAPER) + path("M6 3 H17 V21 H6 Z") + dot(14, 12, 1.2)
               + area("M15 15 h8 v8 h-8 Z", PAPER) + poly([(15.5, 19), (18, 21.5), (22.5, 16)], GREEN)),
    "Project": (area("M2 5 H9 L11 7 H22 V19 H2 Z", PAPER) + path("M2 5 H9 L11 7 H22 V19 H2 Z")
                + line(7, 12, 17, 12, ACCENT, 1.5) + line(7, 15, 14, 15, ACCENT, 1.5)),
    "FileDxf": page() + poly([(8, 18), (10.5, 12), (13, 16), (17, 10)], ACCENT),
    # the pen compensation of a measured contour: the contour (ink, in its direction) and the
    # line drawn (accent) on its left, on it, or on its right
    "CompLeft": line(3, 15, 19, 15) + head(22, 15, 0, INK) + line(3, 8, 19, 8, ACCENT) + circle(11, 11.5, 3.5, INK, 1),
    "CompNone": line(3, 15, 19, 15, ACCENT) + head(22, 15, 0, ACCENT) + circle(11, 15, 3.5, INK, 1),
    "CompRight": line(3, 9, 19, 9) + head(22, 9, 0, INK) + line(3, 16, 19, 16, ACCENT) + circle(11, 12.5, 3.5, INK, 1),
    # a layer's plane offset vertically to the measured points, or left where they are
    "VerticalOffset": (plane(8, 15, 13, 6) + plane(8, 3, 13, 6, ACCENT) + line(13, 17, 13, 12, ACCENT, 1.5)
                       + head(13, 10, 270, ACCENT, 3) + dot(9, 19, 1) + dot(16, 19, 1)),
    "VerticalOffsetNone": plane(8, 9, 13, 6) + dot(9, 13, 1) + dot(16, 13, 1) + dot(12.5, 11, 1),
    # the project lists: a file not transferred yet, one transferred, a folder; the update
    # page's software package
    "FileNew": page() + line(8, 11, 13, 11, INK, 1) + line(8, 14, 12, 14, INK, 1) + plus_badge(),
    "FileOk": (page() + line(8, 11, 13, 11, INK, 1) + line(8, 14, 12, 14, INK, 1)
               + area("M15 15 h8 v8 h-8 Z", PAPER) + poly([(15.5, 19), (18, 21.5), (22.5, 16)], GREEN)),
    "Directory": area("M2 5 H9 L11 7 H22 V19 H2 Z", PAPER) + path("M2 5 H9 L11 7 H22 V19 H2 Z") + line(2, 10, 22, 10, INK, 1),
    "Package": (path("M12 3 L21 7.5 V16.5 L12 21 L3 16.5 V7.5 Z") + path("M3 7.5 L12 12 L21 7.5")
                + line(12, 12, 12, 21) + line(7.5, 5.25, 16.5, 9.75, ACCENT)),
    "FileFillScreen": SCREEN + arrow(6, 12, 18, 12, both=True) + arrow(12, 7, 12, 17, both=True),
    "FileFillWidth": SCREEN + arrow(5, 12, 19, 12, both=True),
    "Info": "same:info",
    "Back": poly([(15, 4), (7, 12), (15, 20)]),
    "Continue": poly([(9, 4), (17, 12), (9, 20)]),
    "Network": "theme:devices/22/network-wired.svg",
    "HDDCard": "theme:devices/22/media-flash-sd-mmc.svg",
    "USBStick": "theme:devices/22/drive-removable-media-usb-pendrive.svg",
    # --- measuring run: the on-screen remote control and the measuring warnings ---
    # a point taken (accent) under the cross hairs
    "MsrPoint": (circle(12, 12, 6) + dot(12, 12, 2.5, ACCENT) + line(12, 2, 12, 6) + line(12, 18, 12, 22)
                 + line(2, 12, 6, 12) + line(18, 12, 22, 12)),
    # a measured contour with one more begun
    "NewContour": poly([(2, 19), (6, 9), (11, 14), (16, 4)]) + dot(16, 4, 1.5) + plus_badge(),
    # a layer above the measured one
    "NewLayer": plane(7, 13, 13, 6) + plane(7, 4, 13, 6, ACCENT) + plus_badge(),
    # the contour's last point taken back
    "DeletePoint": poly([(2, 19), (6, 9), (11, 14)]) + dot(11, 14, 1.5) + dot(16, 6, 2.5, ACCENT) + cross_badge(),
    # every point of the contour taken back
    "DeleteContour": poly([(2, 19), (6, 9), (11, 14), (16, 4)], ACCENT) + cross_badge(),
    "Warning": "same:warning",
    # --- report settings: the line types of the profile-end marks ---
    "SolidLine": line(2, 12, 22, 12, ACCENT, 3),
    "DashedLine": line(3, 12, 21, 12, ACCENT, 3, "5 5"),
    "DottedLine": line(3, 12, 21, 12, ACCENT, 3, "0.1 5"),
    # --- print preview: the column of page buttons moved up and down ---
    "ScrollUp": poly([(5, 15), (12, 8), (19, 15)]),
    "ScrollDown": poly([(5, 9), (12, 16), (19, 9)]),
}
del FIELD["InsertCutoutLibrary"]
# Top bar pictures shown at a size of their own.
FIELD_SIZES = {"BlueTooth": 24}
FIELD["BlueTooth"] = "theme:devices/22/network-bluetooth.svg"
# --- export medium dialog: the three media as the user knows them ---
FIELD["USBstick_color"] = "theme:devices/22/drive-removable-media-usb-pendrive.svg"
FIELD["Network_color"] = "theme:devices/22/network-wired.svg"
# The disabled look of a button is its picture in greys, written from the same drawing.
FIELD_GREYS = [name for name in FIELD if name not in FIELD_SIZES]


def on_canvas(text, size):
    """The same drawing centred on a larger square canvas; its pixels stay where they were."""
    def widen(match):
        x, y, w, h = (float(v) for v in match.group(1).split())
        pad = (size - w) / 2
        return f'width="{size}" height="{size}" viewBox="{x - pad:g} {y - pad:g} {size} {size}"'
    return re.sub(r'width="24" height="24" viewBox="([^"]*)"', widen, text, count=1)


def greyed(text):
    """Every colour of the drawing as a light grey of its own lightness: the disabled look."""
    def grey(match):
        value = match.group(1)
        if len(value) == 3:
            value = "".join(c * 2 for c in value)
        r, g, b = (int(value[i:i + 2], 16) for i in (0, 2, 4))
        level = round(255 - (255 - (0.3 * r + 0.59 * g + 0.11 * b)) * 0.45)
        return f"#{level:02x}{level:02x}{level:02x}"
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", grey, text)


def title(width, height, tile, font_size, gap, ink=INK):
    """The product's mark and its name beside it: the field program's title and start picture."""
    s = tile / 48
    top = (height - tile) / 2
    baseline = height / 2 + font_size * 0.36
    return (f'<g transform="translate(0 {top:g})">{mark(s)}</g>'
            f'<text x="{tile + gap:g}" y="{baseline:g}" font-family="Arial" font-weight="bold" '
            f'font-size="{font_size}" fill="{ink}">Tracelon</text>')


def badge(width, height, tile, font_size, gap, name="Tracelon"):
    """The mark with a name in white on the blue of its tile, one rounded badge: it reads on
    white paper (a report's header, the workshop's Measure page) as on the field program's dark
    start page, where the picture is shown alike."""
    s = tile / 48
    top = (height - tile) / 2
    baseline = height / 2 + font_size * 0.36
    return (f'<rect x="{2 * s:g}" y="{top + 2 * s:g}" width="{width - 4 * s:g}" height="{44 * s:g}" rx="{9 * s:g}" '
            f'fill="{ACCENT}"/><g transform="translate(0 {top:g})">{mark(s)}</g>'
            f'<text x="{tile + gap:g}" y="{baseline:g}" font-family="Arial" font-weight="bold" '
            f'font-size="{font_size}" fill="{PAPER}">{name}</text>')


# The dealer calibration's set-ups, seen from the side: the measuring head on its stand, the
# pen's wire to each point it touches, the points numbered in the order they are measured and
# the known distance between them as a dimension.
def arm_head(x, y):
    """The measuring head at (x, y) on a three-legged stand; the drum is the circle."""
    return (line(x, y + 8, x - 12, y + 40) + line(x, y + 8, x + 12, y + 40) + line(x, y + 8, x, y + 40)
            + area(f"M{x - 10} {y - 8} H{x + 10} V{y + 8} H{x - 10} Z", PAPER, 1.0, INK) + circle(x, y, 4, ACCENT))


def wire(x1, y1, x2, y2):
    return line(x1, y1, x2, y2, ACCENT, 1.5, "4 3")


def point_label(x, y, text, dy=-7):
    return (dot(x, y, 3, ACCENT)
            + f'<text x="{x:g}" y="{y + dy:g}" font-family="Arial" font-size="10" text-anchor="middle" '
            f'fill="{INK}">{text}</text>')


def dimension(x1, x2, y, text):
    return (line(x1, y - 4, x1, y + 4, INK, 1) + line(x2, y - 4, x2, y + 4, INK, 1)
            + line(x1, y, x2, y, INK, 1) + head(x1, y, 180, INK, 4) + head(x2, y, 0, INK, 4)
            + f'<text x="{(x1 + x2) / 2:g}" y="{y - 4:g}" font-family="Arial" font-size="10" '
            f'text-anchor="middle" fill="{INK}">{text}</text>')


def bar(x1, x2, y):
    """The reference bar the points lie on, seen edge on."""
    return area(f"M{x1} {y} H{x2} V{y + 5} H{x1} Z", "#c8ccd0", 1.0, INK, 1)


def setup_min_radius():
    # the head between the two points: they lie on either side of it
    return (bar(14, 186, 62) + wire(100, 92, 24, 62) + wire(100, 92, 176, 62) + arm_head(100, 92)
            + point_label(24, 62, "1") + point_label(176, 62, "2") + dimension(24, 176, 30, "D"))


def setup_drum():
    # the head on the line through both points
    return (bar(50, 192, 92) + wire(22, 92, 70, 92) + wire(22, 92, 182, 92) + arm_head(22, 92)
            + point_label(70, 92, "1") + point_label(182, 92, "2") + dimension(70, 182, 62, "D"))


def setup_elevation_zero():
    # the same distance measured twice: once low, once high above the head
    return (bar(100, 192, 100) + bar(100, 192, 28)
            + wire(30, 92, 110, 100) + wire(30, 92, 182, 100) + wire(30, 92, 110, 28) + wire(30, 92, 182, 28)
            + arm_head(30, 92)
            + point_label(110, 100, "1", 16) + point_label(182, 100, "2", 16)
            + point_label(110, 28, "3") + point_label(182, 28, "4")
            + dimension(110, 182, 64, "D"))


# The encoder corrections: one bar moved round the head, which stays where it stands. Each pair
# of points is measured back and forth three times (the label at the top) before the next.
def bar_across(x, y, angle, half):
    """The bar with its middle at (x, y), lying across the direction angle (degrees, y down)."""
    return f'<g transform="rotate({angle + 90:g} {x:g} {y:g})">{bar(x - half - 3, x + half + 3, y - 2.5)}</g>'


def repeat_label():
    text = f'font-family="Arial" font-weight="bold" font-size="14" fill="{INK}"'
    return (f'<text x="10" y="22" {text}>1</text>' + arrow(22, 17, 40, 17, INK, both=True)
            + f'<text x="45" y="22" {text}>2 \u00d73</text>')


def bar_positions(x, y, reach, half, angles, wired):
    """The bar at each angle (degrees, counter-clockwise) reach from the head at (x, y), in
    turn: its ends are the next pair of points, the first on the clockwise side. Gives the wires
    to the ends of the positions wired names, the bars and the numbered ends."""
    wires = bars = ends = ""
    for j, angle in enumerate(angles):
        t = math.radians(angle)
        cx, cy = x + reach * math.cos(t), y - reach * math.sin(t)
        bars += bar_across(cx, cy, -angle, half)
        for k, side in enumerate((1, -1)):
            ex, ey = cx + side * half * math.sin(t), cy + side * half * math.cos(t)
            if wired(j):
                wires += wire(x, y, ex, ey)
            ends += (dot(ex, ey, 3, ACCENT)
                     + f'<text x="{ex + 11 * math.cos(t):.1f}" y="{ey - 11 * math.sin(t) + 4:.1f}" '
                     f'font-family="Arial" font-size="10" text-anchor="middle" fill="{INK}">{2 * j + k + 1}</text>')
    return wires, bars, ends


def setup_vertical_correction():
    # seen from the side: the bar upright across the wire, from below the head to above it
    wires, bars, ends = bar_positions(34, 102, 118, 15, (-36, -12, 12, 36), lambda j: True)
    return wires + bars + arm_head(34, 102) + ends + repeat_label()


def arm_head_from_above(x, y):
    legs = "".join(line(x, y, x + 22 * math.cos(math.radians(a)), y + 22 * math.sin(math.radians(a)))
                   for a in (90, 210, 330))
    return legs + area(f"M{x - 10} {y - 8} H{x + 10} V{y + 8} H{x - 10} Z", PAPER, 1.0, INK) + circle(x, y, 4, ACCENT)


def setup_horizontal_correction():
    # seen from above: the bar level with the head, at eight places round it
    wires, bars, ends = bar_positions(100, 108, 68, 15, range(0, 360, 45), lambda j: j == 0)
    return wires + bars + arm_head_from_above(100, 108) + ends + repeat_label()


# The gravity sensors' procedures. The device box carries a mark for its own top side: an arrow
# in the drawing's plane, or the arrow's tip (a dot) or tail (a cross) where it points at the
# viewer or away.
def box_mark(cx, cy, way, size=14):
    if way == "toward":
        return circle(cx, cy, size * 0.6, ACCENT) + dot(cx, cy, 3, ACCENT)
    if way == "away":
        r = size * 0.6
        return (circle(cx, cy, r, ACCENT) + line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, ACCENT)
                + line(cx + r * 0.6, cy - r * 0.6, cx - r * 0.6, cy + r * 0.6, ACCENT))
    dx, dy = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}[way]
    return arrow(cx - dx * size, cy - dy * size, cx + dx * size, cy + dy * size)


def device_box(cx, cy, w, h, way):
    return (area(f"M{cx - w / 2} {cy - h / 2} h{w} v{h} h{-w} Z", PAPER, 1.0, INK)
            + box_mark(cx, cy, way, min(w, h) * 0.3))


def step_label(text):
    return (f'<text x="10" y="22" font-family="Arial" font-weight="bold" font-size="14" '
            f'fill="{INK}">{text}</text>')


# Phase 1: the box rests on each of its six sides in turn; the ground is the line under it.
ORIENTATIONS = ["up", "down", "left", "right", "toward", "away"]


def gravity_orientation(k):
    way = ORIENTATIONS[k - 1]
    wide = way in ("up", "down", "toward", "away")
    w, h = (80, 56) if wide else (56, 80)
    return (line(30, 120, 170, 120) + path("M40 120 l-6 6 M60 120 l-6 6 M80 120 l-6 6 M100 120 l-6 6 "
                                           "M120 120 l-6 6 M140 120 l-6 6 M160 120 l-6 6", INK, 1)
            + device_box(100, 120 - h / 2 - 1, w, h, way) + step_label(f"{k}/6"))


# Phase 2 and the check: the surface seen from above at an angle, the box on it in a pose, and
# the wire from the box to four points around it.
SURFACE_POINTS = [(52, 50), (164, 50), (148, 112), (36, 112)]


def surface_with_points(labels, marked=None, way="up"):
    body = area("M40 34 H188 L160 128 H12 Z", "#c8ccd0", 0.5, INK, 1)
    for x, y in SURFACE_POINTS:
        body += wire(100, 81, x, y)
    body += device_box(100, 81, 44, 32, way)
    for i, (x, y) in enumerate(SURFACE_POINTS):
        if marked == i:
            body += circle(x, y, 7, ACCENT)
        left = x < 100
        body += (dot(x, y, 3, ACCENT)
                 + f'<text x="{x + (-10 if left else 10):g}" y="{y + 4:g}" font-family="Arial" font-size="11" '
                 f'font-weight="bold" text-anchor="{"end" if left else "start"}" fill="{INK}">{labels[i]}</text>')
    return body


def gravity_plane(k):
    first = 4 * (k - 1) + 1
    return (surface_with_points([str(first + i) for i in range(4)], way=["up", "left", "toward"][k - 1])
            + step_label(f"{k}/3"))


def inclination_check(k):
    return surface_with_points(["1", "2", "3", "4"], marked=k - 1)


# The device manager's Setup page, pen dialogs and diagnostics dialog: the pen list's ticks, the
# result arrow, the remote's lamps, the remote with the button it asks for, and an IPT pen
# measuring one point with its front and with its back.
def tick_box(ticked):
    body = area("M4 4 H20 V20 H4 Z", PAPER, 1.0, INK)
    return body + (poly([(7, 12), (11, 16), (18, 7)], ACCENT) if ticked else "")


def lamp(lit):
    if not lit:
        return circle(16, 16, 9, INK, 2) + area("M16 8 A8 8 0 1 1 15.99 8 Z", "#c8ccd0")
    rays = "".join(line(16 + 11 * math.cos(a), 16 + 11 * math.sin(a), 16 + 14 * math.cos(a),
                        16 + 14 * math.sin(a), "#e0a000", 2) for a in (i * math.pi / 4 for i in range(8)))
    return rays + area("M16 7 A9 9 0 1 1 15.99 7 Z", "#ffd23c", 1.0, INK)


def remote(marked=None):
    """A hand remote with its four buttons, 1 and 2 above, 4 and 3 below; the marked one lit."""
    body = area("M30 10 H90 A12 12 0 0 1 102 22 V218 A12 12 0 0 1 90 230 H30 A12 12 0 0 1 18 218 V22 "
                "A12 12 0 0 1 30 10 Z", "#e8eaec", 1.0, INK)
    body += circle(60, 34, 5, INK, 2)
    for number, (x, y) in {1: (40, 80), 2: (80, 80), 4: (40, 130), 3: (80, 130)}.items():
        fill = ACCENT if number == marked else PAPER
        body += area(f"M{x} {y - 15} A15 15 0 1 1 {x - 0.01} {y - 15} Z", fill, 1.0, INK)
        ink = PAPER if number == marked else INK
        body += (f'<text x="{x}" y="{y + 6}" font-family="Arial" font-weight="bold" font-size="17" '
                 f'text-anchor="middle" fill="{ink}">{number}</text>')
    if marked:
        x, y = {1: (40, 80), 2: (80, 80), 4: (40, 130), 3: (80, 130)}[marked]
        body += circle(x, y, 20, ACCENT, 2, dash="3 3")
    return body


def pen_on_point(front):
    """The pen against the marked point of the bar: its ball end, or its flat back end."""
    body = bar(20, 180, 110) + dot(100, 108, 3, ACCENT)
    if front:
        body += (area("M96 20 H104 V96 L100 104 L96 96 Z", "#c8ccd0", 1.0, INK)
                 + area("M96 20 H104 V34 H96 Z", ACCENT))
    else:
        body += (area("M96 30 H104 V106 H96 Z", "#c8ccd0", 1.0, INK) + area("M96 92 H104 V106 H96 Z", ACCENT)
                 + area("M96 30 L100 22 L104 30 Z", INK))
    return body + step_label("1/2" if front else "2/2")


# Pictures of their own size: (width, height, view box, body), or an earlier one of them under a
# second name ("same:"), as it is.
FIELD_LARGE = {
    "TracelonTitle": (146, 30, "0 0 146 30", title(146, 30, 30, 21, 6)),
    # the field program's dark grey start page, and the logo of reports and of the workshop's
    # Measure page where the shop has none of its own: the mark and its name on one blue badge
    "DravikLarge": (240, 80, "0 0 240 80", badge(240, 80, 72, 34, 8)),
    # the workshop's Measure page for the other configurations of the field program: the same
    # badge with the configuration's name
    "DravikStone": (240, 80, "0 0 240 80", badge(240, 80, 72, 34, 8, "Ridid EV")),
    "DravikGlass": (240, 80, "0 0 240 80", badge(240, 80, 72, 30, 8, "Zevev OR")),
    "DravikTubeCheck": (240, 80, "0 0 240 80", badge(240, 80, 72, 27, 8, "TubeCheck")),
    # the logos of the wizards and touch dialogs, and of the about page
    "DravikSmall": (48, 24, "0 0 48 24", f'<g transform="translate(12 0)">{mark(0.5)}</g>'),
    "Logo": (96, 32, "0 0 96 32", title(96, 32, 26, 13, 4)),
    # the device manager names the maker's pictures after the supplier ("<supplier>Logo.png")
    "DravikLogo": "same:Logo",
    "DravikTitle": "same:TracelonTitle",
    # the workshop's splash screen and language question: the mark and name on the theme's blue
    "splashscreen": (480, 280, "0 0 480 280",
                     '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#0062a8"/><stop offset="1" stop-color="#00325a"/>'
                     '</linearGradient></defs><rect width="480" height="280" fill="url(#sky)"/>'
                     f'<g transform="translate(115 100)">{title(250, 80, 72, 40, 14, PAPER)}</g>'),
    # the procedure tabs of the dealer calibration
    "MinRad": (200, 134, "0 0 200 134", setup_min_radius()),
    "DrumRad": (200, 134, "0 0 200 134", setup_drum()),
    "EleZero": (200, 134, "0 0 200 134", setup_elevation_zero()),
    "VerCorrection": (200, 200, "0 0 200 200", setup_vertical_correction()),
    "HorCorrection": (200, 200, "0 0 200 200", setup_horizontal_correction()),
    # the gravity sensors' procedures: the six resting sides, the three poses, the check's points
    **{f"GravOrient{k}": (200, 134, "0 0 200 134", gravity_orientation(k)) for k in range(1, 7)},
    **{f"GravPlane{k}": (200, 134, "0 0 200 134", gravity_plane(k)) for k in range(1, 4)},
    **{f"InclinoCheck{k}": (200, 134, "0 0 200 134", inclination_check(k)) for k in range(1, 5)},
    # the device manager's Setup page, pen dialogs and diagnostics dialog
    "Checked": (24, 24, "0 0 24 24", tick_box(True)),
    "Unchecked": (24, 24, "0 0 24 24", tick_box(False)),
    "ArrowRight": (24, 24, "0 0 24 24", line(3, 12, 17, 12, ACCENT) + head(21, 12, 0, ACCENT, 6)),
    "LightOn": (32, 32, "0 0 32 32", lamp(True)),
    "LightOff": (32, 32, "0 0 32 32", lamp(False)),
    "Remote": (120, 240, "0 0 120 240", remote()),
    **{f"RemoteBut{k}": (120, 240, "0 0 120 240", remote(k)) for k in range(1, 5)},
    "PenLength1": (200, 134, "0 0 200 134", pen_on_point(True)),
    "PenLength2": (200, 134, "0 0 200 134", pen_on_point(False)),
    # the settings button of the top bar: a wrench lying along it
    "Wrench": (54, 18, "0 0 54 18", path("M5.46 5.46 A5 5 0 1 1 5.46 12.54", INK, 3) + line(14, 9, 48, 9, INK, 4)),
}


# Leap pages: the check mark of a measured and of an open reference point, and the connect
# page's picture: the arm on its old and its new set-up reaching the same four points.
def leap_connect():
    def arm(x, reach, colour):
        return (area(f"M{x - 10} 86 h20 v6 h-20 Z", colour) + poly([(x, 86), (x, 60), (x + reach, 42)], colour, width=3)
                + dot(x, 60, 2.5, colour) + dot(x + reach, 42, 2, colour))
    points = [(70, 20), (100, 14), (130, 22), (104, 34)]
    body = "".join(circle(px, py, 4, INK, 1.5) + dot(px, py, 1.2) for px, py in points)
    body += poly(points, INK, closed=True, width=1, dash="2 2")
    body += arm(40, 22, INK) + arm(160, -22, ACCENT)
    body += arrow(62, 96, 138, 96)
    return body


FIELD_LARGE.update({
    "CheckedBox": (24, 24, "0 0 24 24", area("M4 4 H20 V20 H4 Z", PAPER, outline=INK)
                   + poly([(7, 12.5), (10.5, 16), (17.5, 8)], GREEN, width=2.5)),
    "UncheckedBox": (24, 24, "0 0 24 24", area("M4 4 H20 V20 H4 Z", PAPER, outline=INK)),
    "LeapConnect": (200, 100, "0 0 200 100", leap_connect()),
})

# The workshop's module buttons. They sit on buttons of the theme's blue as well as on light ones:
# every shape is drawn on paper with an ink outline, so that none fades into the button. An entry
# "same:<name>" is an earlier drawing under a second name.
def on_paper(d, tint=0.0):
    return area(d, PAPER) + area(d, ACCENT, tint, INK)


MODULES = {
    "module_nest": (on_paper("M2 4 H22 V20 H2 Z") + area("M5 7 H10 V12 H15 V17 H5 Z", ACCENT, 0.5, ACCENT)
                    + area("M13 7 H19 V10 H13 Z", ACCENT, 0.5, ACCENT) + area("M17 13 H19 V17 H17 Z", ACCENT, 0.5, ACCENT)),
    "module_quote": (page() + line(8, 9, 14, 9, INK, 1) + line(8, 12, 14, 12, INK, 1)
                     + area("M11 14 H18 L22 18 L18 22 H11 Z", ACCENT) + dot(14, 18, 1.5, PAPER)),
    "module_library": (on_paper("M3 5 H7 V20 H3 Z") + on_paper("M9 3 H13 V20 H9 Z", 0.6)
                       + on_paper("M15 7.5 L18.8 6.2 L23.3 19 L19.5 20.3 Z") + line(2, 21, 22, 21)),
    "module_slab_stock": (on_paper("M6 16 H21 L18 20 H3 Z") + on_paper("M6 12 H21 L18 16 H3 Z")
                          + on_paper("M6 5 H21 L18 12 H3 Z", 0.3) + path("M8 10 C10 8 13 9 15 7", INK, 1)),
    "module_explorer": (on_paper("M2 3 H7 L9 5 H13 V10 H2 Z", 0.5) + path("M5 10 V19 H10")
                        + line(5, 14, 10, 14) + on_paper("M11 11 H14 L15 12 H21 V16 H11 Z")
                        + on_paper("M11 17 H14 L15 18 H21 V22 H11 Z")),
    # the Library module's own frame shows its module button's picture
    "library": "same:module_library",
    # the Quote module's own frame shows its module button's picture
    "Quote": "same:module_quote",
    # a quote's customer: a card with a head and shoulders beside two address lines
    "contact_info": (on_paper("M2 5 H22 V19 H2 Z", 0.15) + circle(8, 10, 2.5, ACCENT) + path("M4 17 C4 13 12 13 12 17", ACCENT)
                     + line(14, 9, 20, 9, INK, 1) + line(14, 12, 20, 12, INK, 1) + line(14, 15, 18, 15, INK, 1)),
    # a quote's currency: two coins, the front one with its rim and a stroke for the sign
    "currency": (circle(15, 9, 6, INK) + area("M3 15 A6 6 0 1 0 15 15 A6 6 0 1 0 3 15 Z", PAPER, 1.0, ACCENT)
                 + line(9, 11.5, 9, 18.5, ACCENT) + path("M11 13 H8 A1.2 1.2 0 0 0 8 15.4 H10 A1.2 1.2 0 0 1 10 17.8 H7", ACCENT, 1.5)),
    # the slab stock page: its frame's picture, and the three ways of showing the list
    "slab_inventory": "same:module_slab_stock",
    "list_view": (area("M3 3 H21 V21 H3 Z", PAPER, 1.0, INK) + line(3, 9, 21, 9, INK, 1) + line(3, 15, 21, 15, INK, 1)
                  + line(9, 3, 9, 21, INK, 1)),
    "small_image_view": "".join(on_paper(f"M{x} {y} h5 v5 h-5 Z", 0.35) for x in (3, 10, 17) for y in (3, 10, 17)),
    "large_image_view": "".join(on_paper(f"M{x} {y} h8.5 v8.5 h-8.5 Z", 0.35) for x in (3, 12.5) for y in (3, 12.5)),
}


# The slab stock page's outputs: QR labels, the phone's slab library and the slab pictures.
def _finder(x, y):
    return area(f"M{x} {y} h6 v6 h-6 Z", PAPER, 1.0, INK) + area(f"M{x + 2} {y + 2} h2 v2 h-2 Z", INK)


MODULES.update({
    "qrcode": (_finder(2, 2) + _finder(16, 2) + _finder(2, 16)
               + "".join(area(f"M{x} {y} h2 v2 h-2 Z", ACCENT) for x, y in
                         ((11, 3), (11, 7), (13, 11), (17, 11), (20, 14), (11, 14), (15, 17), (19, 19), (12, 20)))),
    "export_vantry_library": (area("M4 2 H14 V22 H4 Z", PAPER, 1.0, INK) + line(7, 19, 11, 19, INK, 1)
                              + area("M6 5 H12 V16 H6 Z", ACCENT, 0.25, INK) + arrow(14, 9, 22, 9)),
    "export_images": (area("M2 5 H16 V19 H2 Z", PAPER, 1.0, INK) + area("M2 19 L7 12 L11 16 L13 14 L16 19 Z", ACCENT, 0.5)
                      + dot(12, 9, 1.5, ORANGE) + arrow(15, 12, 23, 12)),
})

def spinner_gif(size=32, frames=8, delay=10):
    """The wait dialog's spinner: eight dots round a circle, the bright one stepping on a dot per
    frame. A GIF, because the dialog plays it as a movie; written by hand so that the script
    needs nothing beyond Python. Colour 0 is transparent; 1..8 fade from the accent to white."""
    accent = tuple(int(ACCENT[i:i + 2], 16) for i in (1, 3, 5))
    palette = [(255, 255, 255)]
    for level in range(8):
        keep = 1.0 - level / 9.0
        palette.append(tuple(round(c * keep + 255 * (1 - keep)) for c in accent))
    palette += [(0, 0, 0)] * (16 - len(palette))
    centre = size / 2
    dots = [(centre + 10 * math.cos(2 * math.pi * i / 8 - math.pi / 2),
             centre + 10 * math.sin(2 * math.pi * i / 8 - math.pi / 2)) for i in range(8)]

    def frame(step):
        pixels = []
        for y in range(size):
            for x in range(size):
                index = 0
                for i, (cx, cy) in enumerate(dots):
                    # A pixel belongs to a dot when most of it lies inside (no partial transparency in GIF).
                    inside = sum((x + (a + 0.5) / 4 - cx) ** 2 + (y + (b + 0.5) / 4 - cy) ** 2 <= 2.8 ** 2
                                 for a in range(4) for b in range(4))
                    if inside >= 8:
                        index = 1 + (step - i) % 8
                pixels.append(index)
        return pixels

    def lzw(pixels):
        # Codes of 5 bits with a clear code before the table would widen them: plain, and
        # every decoder reads it.
        clear, end = 16, 17
        codes = []
        for start in range(0, len(pixels), 12):
            codes.append(clear)
            codes.extend(pixels[start:start + 12])
        codes.append(end)
        bits, count, data = 0, 0, bytearray()
        for code in codes:
            bits |= code << count
            count += 5
            while count >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                count -= 8
        if count:
            data.append(bits & 0xFF)
        blocks = bytearray([4])
        for start in range(0, len(data), 255):
            chunk = data[start:start + 255]
            blocks += bytes([len(chunk)]) + chunk
        return bytes(blocks + b"\x00")

    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", size, size, 0xF3, 0, 0))
    out += b"".join(bytes(c) for c in palette)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for step in range(frames):
        out += b"\x21\xF9\x04\x09" + struct.pack("<H", delay) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0) + lzw(frame(step))
    return bytes(out + b"\x3B")


def drawn(body, width=24, height=24, view="0 0 24 24"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">\n'
            f"{body}\n</svg>\n")


# The Nest module's page: its frame's picture, the slab and piece actions of its action bar,
# the align tool and the row buttons of its designs and slabs panes.
_NEST_SLAB = area("M2 5 H20 V17 H2 Z", ACCENT, 0.25, INK) + path("M5 14 C9 10 12 13 16 8", INK, 1)
_NEST_PIECE = area("M3 3 H11 V11 H18 V18 H3 Z", ACCENT, 0.5, INK)
MODULES.update({
    "slabmatch": "same:module_nest",
    "add_slab": _NEST_SLAB + plus_badge(),
    "remove_slab": _NEST_SLAB + cross_badge(),
    # the new slab comes in where the old one goes out
    "replace_slab": _NEST_SLAB + area("M13 13 h11 v11 h-11 Z", PAPER) + arrow(14, 16, 22, 16) + arrow(22, 21, 14, 21),
    # the slab with its three counts, one ticked
    "edit_slab_status": (_NEST_SLAB + area("M13 12 h11 v12 h-11 Z", PAPER) + line(15, 15, 22, 15, INK, 1)
                         + line(15, 18, 22, 18, ACCENT) + line(15, 21, 22, 21, INK, 1)),
    "edit_status": "same:edit_slab_status",
    "add_item": _NEST_PIECE + plus_badge(),
    "remove_item": _NEST_PIECE + cross_badge(),
    # the piece with the kerf drawn around it
    "edit_cut_area": (area("M6 6 H12 V12 H18 V18 H6 Z", ACCENT, 0.5, INK)
                      + poly([(3, 3), (15, 3), (15, 9), (21, 9), (21, 21), (3, 21)], ACCENT, True, 1, "2 2")),
    # two pieces laid out on the sheet of their design
    "edit_design": (area("M2 3 H22 V21 H2 Z", PAPER, 1.0, INK) + area("M5 6 H11 V12 H5 Z", ACCENT, 0.5, INK)
                    + area("M13 10 H19 V18 H13 Z", ACCENT, 0.5, INK)),
    # two pieces brought to one edge
    "align_pieces": (line(4, 2, 4, 22, ACCENT) + area("M4 4 H14 V10 H4 Z", PAPER, 1.0, INK)
                     + area("M4 13 H20 V20 H4 Z", PAPER, 1.0, INK)),
    # a piece of the design showing the stone it is cut from
    "preview": (area("M2 3 H22 V21 H2 Z", PAPER, 1.0, INK) + area("M5 7 H19 V17 H5 Z", ACCENT, 0.35, INK)
                + path("M6 15 C10 11 13 14 18 9", INK, 1)),
    # the same piece standing as a solid
    "preview_3d": (area("M3 9 L12 5 L21 9 L12 13 Z", ACCENT, 0.35, INK) + path("M3 9 V14 L12 18 L21 14 V9")
                   + line(12, 13, 12, 18) + path("M6 9.5 C9 8 11 10 15 7.5", INK, 1)),
})


# The slab stock page's ways of making a slab, and the steps of its creation wizard. Each button
# is its step's picture with the plus badge; the arm is a glyph of our own: a base, two links and
# the probe touching the outline it traces.
def measuring_arm(x=0, y=0):
    def at(px, py):
        return px + x, py + y
    base = at(2, 19)
    return (area(f"M{base[0]} {base[1]} h8 v3 h-8 Z", INK) + poly([at(6, 19), at(6, 11), at(13, 5), at(17, 12)])
            + dot(*at(6, 11), 2) + dot(*at(13, 5), 2) + line(*at(17, 12), *at(17, 14), INK, 1.5)
            + dot(*at(17, 15), 1.5, ACCENT))


def camera(x=0, y=0, lens=ACCENT):
    return (area(f"M{x + 2} {y + 8} H{x + 6} L{x + 8} {y + 5} H{x + 14} L{x + 16} {y + 8} H{x + 20} V{y + 19} "
                 f"H{x + 2} Z", PAPER, 1.0, INK) + circle(x + 11, y + 13, 3.5, lens))


def dimensioned_slab():
    return (area("M8 8 H21 V21 H8 Z", ACCENT, 0.25, INK) + path("M10 18 C13 15 15 17 19 11", INK, 1)
            + line(8, 2, 8, 6, INK, 1) + line(21, 2, 21, 6, INK, 1) + arrow(14, 4, 8, 4, INK)
            + arrow(14, 4, 21, 4, INK) + line(2, 8, 6, 8, INK, 1) + line(2, 21, 6, 21, INK, 1)
            + arrow(4, 14, 4, 8, INK) + arrow(4, 14, 4, 21, INK))


def slab_under_camera(top=4):
    return (area("M2 20 L5 15 H19 L22 20 Z", ACCENT, 0.25, INK) + path(f"M7 {top} H17 V{top + 6} H7 Z")
            + circle(12, top + 3, 1.8) + line(9, top + 8, 6, 14, ACCENT, 1, "2 2")
            + line(15, top + 8, 18, 14, ACCENT, 1, "2 2"))


MODULES.update({
    # the frame's buttons
    "add_dimensions": (area("M2 8 H20 V19 H2 Z", ACCENT, 0.25, INK) + path("M5 16 C9 12 11 15 14 10", INK, 1)
                       + line(2, 2, 2, 6, INK, 1) + line(20, 2, 20, 6, INK, 1) + arrow(11, 4, 2, 4, INK)
                       + arrow(11, 4, 20, 4, INK) + plus_badge()),
    # what the saw layout left of the slab, its cut piece dashed
    "add_leftover": (area("M2 5 H13 V11 H20 V18 H2 Z", ACCENT, 0.25, INK) + path("M13 5 H20 V11", INK, 1, "2 2")
                     + path("M5 15 C8 11 10 13 12 9", INK, 1) + plus_badge()),
    "add_photo": camera(0, -1) + plus_badge(),
    "add_setup": slab_under_camera(2) + plus_badge(),
    "add_tracelon": measuring_arm(-1, 0) + line(9, 15, 15, 15, ACCENT) + plus_badge(),
    # the copy standing in front of its source
    "clone_slab": (area("M7 3 H21 V14 H7 Z", ACCENT, 0.1, INK) + path("M10 11 C13 8 15 10 18 6", INK, 1)
                   + area("M3 9 H17 V20 H3 Z", PAPER) + area("M3 9 H17 V20 H3 Z", ACCENT, 0.25, INK)
                   + path("M6 17 C9 14 11 16 14 12", INK, 1)),
    # the wizard's steps
    "dimensions": dimensioned_slab(),
    # a crack in the stone with the outline drawn round it
    "draw_defects": (area("M2 4 H22 V20 H2 Z", ACCENT, 0.25, INK)
                     + poly([(10, 8), (12, 10.5), (11, 12.5), (13, 14.5)], INK, width=1.5)
                     + path("M6 8 L11 5 L17 12 L16 17 L8 16 Z", ACCENT) + node(6, 8, ACCENT) + node(11, 5, ACCENT)
                     + node(17, 12, ACCENT) + node(16, 17, ACCENT) + node(8, 16, ACCENT)),
    # the step's state beside the green tick of a complete one
    "mandatory": (f'<circle cx="12" cy="12" r="9" fill="{ORANGE}"/>' + line(12, 7, 12, 13, PAPER, 2.5)
                  + dot(12, 17, 1.5, PAPER)),
    "optional": circle(12, 12, 8, "#9aa0a6", 2),
    "photo": camera(1, 0),
    "setup": slab_under_camera(),
    "tracelon": measuring_arm(1, 0) + line(11, 15, 22, 15, ACCENT),
    # the part of the slab the pieces may be laid on
    "working_area": (area("M2 6 L6 3 H21 V19 L17 21 H2 Z", ACCENT, 0.2, INK) + path("M6 7 H18 V17 H6 Z", ACCENT)
                     + node(6, 7, ACCENT) + node(18, 17, ACCENT)),
    # two points picked on the slab that place it under the pieces
    "select_reference_points": (area("M2 16 L8 4 H22 L16 16 Z", ACCENT, 0.2, INK)
                                + line(9, 10, 9, 14, "#d62828") + line(7, 12, 11, 12, "#d62828")
                                + line(15, 6, 15, 10, "#d62828") + line(13, 8, 17, 8, "#d62828")),
    "information": "same:info",
})

# The quote's ways of pricing a material: the area of the pieces themselves, of each piece's
# bounding box, of the whole slab, or an area typed in.
_QUOTE_PIECE = "M5 5 H12 V12 H19 V19 H5 Z"
MODULES.update({
    "shape_area": area(_QUOTE_PIECE, ACCENT, 0.5, INK),
    "boundingbox_area": (area("M5 5 H19 V19 H5 Z", ACCENT, 0.5, ACCENT) + area(_QUOTE_PIECE, PAPER)
                         + area(_QUOTE_PIECE, ACCENT, 0.15, INK)),
    "slab_area": (area("M2 4 H22 V20 H2 Z", ACCENT, 0.5, ACCENT) + area("M5 7 H10 V11 H14 V17 H5 Z", PAPER)
                  + area("M5 7 H10 V11 H14 V17 H5 Z", ACCENT, 0.15, INK)),
    "custom_area": (area("M4 9 H18 V20 H4 Z", ACCENT, 0.5, INK) + line(4, 3, 4, 7, INK, 1) + line(18, 3, 18, 7, INK, 1)
                    + arrow(11, 5, 4, 5, INK) + arrow(11, 5, 18, 5, INK) + line(20, 9, 23, 9, INK, 1)
                    + line(20, 20, 23, 20, INK, 1) + arrow(21.5, 14.5, 21.5, 9, INK) + arrow(21.5, 14.5, 21.5, 20, INK)),
})

def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--theme", default="/usr/share/icons/breeze", type=pathlib.Path)
    args = parser.parse_args()
    if not args.theme.is_dir():
        sys.exit(f"make_icons: no icon theme at {args.theme} (Debian package breeze-icon-theme)")
    files = {}
    for name, source in THEME.items():
        files[name] = themed(args.theme, source)
    for name, body in DRAWN.items():
        files[name] = drawn(body)
    for name, (width, height, view, body) in LARGE.items():
        files[name] = drawn(body, width, height, view)
    for name, body in MODULES.items():
        files[name] = files[body[len("same:"):]] if body.startswith("same:") else drawn(body)
    for name, entry in FIELD.items():
        if entry.startswith("theme:"):
            text = themed(args.theme, entry[len("theme:"):])
        elif entry.startswith("same:"):
            text = files[entry[len("same:"):]]
        else:
            text = drawn(entry)
        files[name] = on_canvas(text, FIELD_SIZES.get(name, FIELD_CANVAS))
    for name in FIELD_GREYS:
        files[name + "Grey"] = greyed(files[name])
    for name, entry in FIELD_LARGE.items():
        if isinstance(entry, str):
            files[name] = files[entry[len("same:"):]]
        else:
            width, height, view, body = entry
            files[name] = drawn(body, width, height, view)
    for name, text in files.items():
        target = OUT / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
    (OUT / "refresh.gif").write_bytes(spinner_gif())
    print(f"make_icons: wrote {len(files)} drawings and the spinner to {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

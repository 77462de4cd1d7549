#!/usr/bin/env python3
"""Draws the tube mode's icons as small PNGs: the pass and fail marks of the tube check (16 x 16)
and the three tube tools of the tube popup menu with their grey disabled forms (32 x 32).

Run when an icon is added; the PNGs are kept beside this script, and one that exists is left as
it is (delete it to draw it again). The stroke painter is the drawing view's (make_icons.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "drawing", "resources",
                                "images"))
from make_icons import arc, draw, png  # noqa: E402


GREEN = (20, 150, 40)
RED = (200, 30, 30)
TUBE = (60, 60, 60)
AXIS = (30, 80, 200)
GREY = (150, 150, 150)

MARKS = {
    "Yes": [(GREEN, 2.5, [(3, 8.5), (6.5, 12), (13, 4)])],
    "No": [(RED, 2.5, [(4, 4), (12, 12)]), (RED, 2.5, [(12, 4), (4, 12)])],
}

TOOLS = {
    # A straight tube, its two walls and the centre line through it.
    "TubeCenterLine": [(TUBE, 2, [(4, 10), (28, 10)]), (TUBE, 2, [(4, 22), (28, 22)]),
                       (AXIS, 2, [(2, 16), (30, 16)])],
    # Two straights joined by a bend.
    "ConnectTube": [(TUBE, 2.5, [(3, 26), (12, 26)] + arc(12, 16, 10, math.pi / 2, 0)[1:] + [(22, 4)]),
                    (AXIS, 2, [(3, 26), (12, 26)]), (AXIS, 2, [(22, 16), (22, 4)])],
    # A 3D line and its extension.
    "Extend3dLine": [(TUBE, 2.5, [(4, 28), (16, 16)]), (AXIS, 2, [(16, 16), (28, 4)]),
                     (AXIS, 2, [(22, 4), (28, 4), (28, 10)])],
}


def grey(strokes):
    return [(GREY, w, pts) for _, w, pts in strokes]


here = os.path.dirname(os.path.abspath(__file__))
for name, strokes in MARKS.items():
    path = os.path.join(here, name + ".png")
    if not os.path.exists(path):
        png(path, 16, 16, draw(16, strokes))
for name, strokes in TOOLS.items():
    for suffix, s in (("", strokes), ("Grey", grey(strokes))):
        path = os.path.join(here, name + suffix + ".png")
        if not os.path.exists(path):
            png(path, 32, 32, draw(32, s))

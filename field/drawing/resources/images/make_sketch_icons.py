#!/usr/bin/env python3
"""Draws the icons of the sketch screen's popups and dialogs (dimension tools, text tools,
text alignment, library choice) with the stroke painter of make_icons.py.

Run when an icon is added; one that exists is left as it is (delete it to draw it again)."""
import math
import os

from make_icons import GREY, SEAM, STONE, arc, draw, png

BLUE = (30, 80, 200)


def dimension_shapes(ink, accent):
    return {
        "DimHor": [(ink, 2, [(4, 22), (4, 30)]), (ink, 2, [(28, 22), (28, 30)]), (accent, 2, [(4, 14), (28, 14)]),
                   (accent, 2, [(4, 14), (9, 11)]), (accent, 2, [(4, 14), (9, 17)]), (accent, 2, [(28, 14), (23, 11)]),
                   (accent, 2, [(28, 14), (23, 17)])],
        "DimVer": [(ink, 2, [(22, 4), (30, 4)]), (ink, 2, [(22, 28), (30, 28)]), (accent, 2, [(14, 4), (14, 28)]),
                   (accent, 2, [(14, 4), (11, 9)]), (accent, 2, [(14, 4), (17, 9)]), (accent, 2, [(14, 28), (11, 23)]),
                   (accent, 2, [(14, 28), (17, 23)])],
        "DimAligned": [(ink, 2, [(10, 28), (28, 10)]), (accent, 2, [(4, 22), (22, 4)]),
                       (accent, 2, [(4, 22), (6, 16)]), (accent, 2, [(4, 22), (10, 20)]),
                       (accent, 2, [(22, 4), (16, 6)]), (accent, 2, [(22, 4), (20, 10)])],
        "DimRadius": [(ink, 2, arc(16, 16, 12, 0, 2 * math.pi, 24)), (accent, 2, [(16, 16), (24.5, 7.5)]),
                      (accent, 2, [(24.5, 7.5), (18, 9)]), (accent, 2, [(24.5, 7.5), (23, 14)])],
        "DimAngle": [(ink, 2, [(4, 28), (28, 28)]), (ink, 2, [(4, 28), (22, 6)]),
                     (accent, 2, arc(4, 28, 16, -0.886, 0, 12))],
    }


def text_shapes(ink, accent):
    return {
        "Text": [(ink, 3, [(6, 6), (26, 6)]), (ink, 3, [(16, 6), (16, 27)])],
        "TextAbbreviation": [(ink, 3, [(4, 26), (10, 6), (16, 26)]), (ink, 2, [(7, 18), (13, 18)]),
                             (accent, 3, [(20, 26), (28, 26)]), (accent, 2, [(24, 8), (24, 22)])],
    }


def alignment_shapes():
    shapes = {}
    for row, vname in enumerate(["Top", "Middle", "Bottom"]):
        for column, hname in enumerate(["Left", "Center", "Right"]):
            frame = [(GREY, 1.5, [(3, 3), (29, 3), (29, 29), (3, 29), (3, 3)])]
            y = 9 + row * 7
            x0 = [6, 10, 14][column]
            lines = [(BLUE, 3, [(x0, y), (x0 + 12, y)]), (BLUE, 3, [(x0, y + 5), (x0 + 12, y + 5)])]
            shapes["TextAlign" + vname + hname] = frame + lines
    return shapes


LIBRARY = {
    "ProfileLibrary": [(STONE, 3, [(4, 26), (4, 10), (18, 10)] + arc(18, 18, 8, -math.pi / 2, 0, 8)[1:]
                        + [(26, 26), (4, 26)])],
    "CutoutLibrary": [(STONE, 2, [(3, 5), (29, 5), (29, 27), (3, 27), (3, 5)]),
                      (SEAM, 3, [(9, 11), (23, 11), (23, 21), (9, 21), (9, 11)])],
    "DeleteBlack": [((0, 0, 0), 3, [(8, 8), (24, 24)]), ((0, 0, 0), 3, [(24, 8), (8, 24)])],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    jobs = [(name, s) for name, s in dimension_shapes(STONE, SEAM).items()]
    jobs += [(name + "Grey", s) for name, s in dimension_shapes(GREY, GREY).items()]
    jobs += [(name, s) for name, s in text_shapes(STONE, SEAM).items()]
    jobs += [(name + "Grey", s) for name, s in text_shapes(GREY, GREY).items()]
    jobs += list(alignment_shapes().items()) + list(LIBRARY.items())
    for name, strokes in jobs:
        path = os.path.join(here, name + ".png")
        if not os.path.exists(path):
            png(path, 32, 32, draw(32, strokes))


if __name__ == "__main__":
    main()

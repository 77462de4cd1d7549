"""The glyph outlines of a text as the font file holds them, read with fontTools.

Usage: InsertText_fonttools_glyphs.py FONT_FILE TEXT
Prints one line per character: the character's code point, its number of outline contours and
its outline box (xMin yMin xMax yMax in font units), then a line "total N" with the contours of
the whole text.
"""

import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont


def main():
    font = TTFont(sys.argv[1])
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    total = 0
    for ch in sys.argv[2]:
        name = cmap[ord(ch)]
        pen = RecordingPen()
        glyphs[name].draw(pen)
        contours = sum(1 for op, _ in pen.value if op in ("closePath", "endPath"))
        bounds = BoundsPen(glyphs)
        glyphs[name].draw(bounds)
        box = bounds.bounds or (0, 0, 0, 0)
        print(ord(ch), contours, *box)
        total += contours
    print("total", total)


if __name__ == "__main__":
    main()

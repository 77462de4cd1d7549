"""Writes a small copy of a font under another family name, so that a test can offer the
program a family it looks for (a CJK fallback) on a machine that has none.

    python3 renamed_font.py SOURCE.ttf "Family Name" OUT.ttf"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(source, family, out):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="Ab")
    subsetter.subset(font)
    names = font["name"]
    # Family, full name and the typographic family carry the name; the PostScript name has no spaces.
    names.names = [n for n in names.names if n.nameID not in (16, 17, 21, 22)]
    for record in names.names:
        if record.nameID in (1, 4):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " test copy"
    font.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))

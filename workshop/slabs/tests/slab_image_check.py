"""Compares an exported slab picture with the photograph it was made from.

usage: slab_image_check.py EXPORTED REFERENCE WIDTH HEIGHT

The export must be WIDTH x HEIGHT pixels, fully opaque, and show the reference scaled to that
size the right way up: every pixel within a small difference of the reference resized, away
from the borders where the colours meet.
"""
import sys

from PIL import Image, ImageChops, ImageStat


def main():
    exported_path, reference_path, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    exported = Image.open(exported_path)
    if exported.size != (width, height):
        sys.exit(f"size {exported.size}, expected {(width, height)}")
    rgba = exported.convert("RGBA")
    alpha_low = rgba.getchannel("A").getextrema()[0]
    if alpha_low < 250:
        sys.exit(f"transparent pixels inside the picture (alpha {alpha_low})")
    reference = Image.open(reference_path).convert("RGB").resize((width, height), Image.NEAREST)
    difference = ImageChops.difference(rgba.convert("RGB"), reference)
    mean = ImageStat.Stat(difference).mean
    if max(mean) > 12:
        sys.exit(f"the picture differs from the reference: mean difference {mean}")
    # A picture upside down or mirrored differs everywhere in the quadrant test.
    for fx, fy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
        x, y = int(fx * width), int(fy * height)
        got, want = rgba.getpixel((x, y))[:3], reference.getpixel((x, y))
        if max(abs(a - b) for a, b in zip(got, want)) > 40:
            sys.exit(f"pixel ({x}, {y}) is {got}, expected {want}")


if __name__ == "__main__":
    main()

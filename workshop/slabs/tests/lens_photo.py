"""Synthetic slab photographs for the lens correction tests.

usage: lens_photo.py make OUT.jpg K1 [--lens-keys-only]
       lens_photo.py straight CORRECTED.png

make: a checkerboard slab seen through a known homography, bent by lensfun's poly3 distortion
with coefficient K1 (normalised by half the shorter side, around the image centre), saved as a
JPEG whose EXIF block the exiv2 command writes (make, model, focal length; or only the lens
make and model).
straight: the inner corners of the checkerboard lie on straight lines within half a pixel.
"""
import subprocess
import sys

import cv2
import numpy as np

WIDTH, HEIGHT = 1200, 800
SQUARES_X, SQUARES_Y = 10, 7
SQUARE = 60.0


def homography():
    board = np.float32([[0, 0], [SQUARES_X * SQUARE, 0], [SQUARES_X * SQUARE, SQUARES_Y * SQUARE],
                        [0, SQUARES_Y * SQUARE]])
    image = np.float32([[170, 130], [1050, 100], [1080, 700], [140, 680]])
    return cv2.getPerspectiveTransform(board, image)


def make(path, k1, lens_keys_only):
    size = min(WIDTH, HEIGHT)
    scale = 2.0 / (size - 1)
    cx, cy = (WIDTH - 1) / 2.0, (HEIGHT - 1) / 2.0
    # 3 x 3 samples a pixel against jagged edges.
    offsets = (np.arange(3) + 0.5) / 3.0 - 0.5
    inverse = np.linalg.inv(homography())
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float64)
    total = np.zeros((HEIGHT, WIDTH))
    for oy in offsets:
        for ox in offsets:
            xd = (xs + ox - cx) * scale
            yd = (ys + oy - cy) * scale
            rd = np.hypot(xd, yd)
            ru = rd.copy()
            # r_d = r_u (1 - k1 + k1 r_u^2), solved for r_u by Newton.
            for _ in range(20):
                f = ru * (1 - k1 + k1 * ru * ru) - rd
                ru -= f / (1 - k1 + 3 * k1 * ru * ru)
            ratio = np.where(rd > 0, ru / np.maximum(rd, 1e-12), 1.0)
            xu = xd * ratio / scale + cx
            yu = yd * ratio / scale + cy
            w = inverse[2, 0] * xu + inverse[2, 1] * yu + inverse[2, 2]
            bx = (inverse[0, 0] * xu + inverse[0, 1] * yu + inverse[0, 2]) / w
            by = (inverse[1, 0] * xu + inverse[1, 1] * yu + inverse[1, 2]) / w
            inside = (bx >= 0) & (by >= 0) & (bx < SQUARES_X * SQUARE) & (by < SQUARES_Y * SQUARE)
            dark = ((np.floor(bx / SQUARE) + np.floor(by / SQUARE)) % 2 == 0) & inside
            total += np.where(dark, 20.0, np.where(inside, 235.0, 140.0))
    grey = (total / (len(offsets) ** 2)).astype(np.uint8)
    cv2.imwrite(path, cv2.merge([grey, grey, grey]), [cv2.IMWRITE_JPEG_QUALITY, 95])
    if lens_keys_only:
        sets = ["set Exif.Photo.LensMake Synthon", "set Exif.Photo.LensModel Wide"]
    else:
        sets = ["set Exif.Image.Make Synthon", "set Exif.Image.Model Bench One",
                "set Exif.Photo.FocalLength Rational 24/1", "set Exif.Photo.LensModel Wide"]
    subprocess.run(["exiv2"] + [arg for s in sets for arg in ("-M", s)] + ["mo", path], check=True)


def straight(path):
    grey = cv2.imread(path, cv2.IMREAD_GRAYSCALE)
    if grey is None:
        sys.exit(f"cannot read {path}")
    found, corners = cv2.findChessboardCorners(grey, (SQUARES_X - 1, SQUARES_Y - 1))
    if not found:
        sys.exit("no checkerboard found")
    corners = cv2.cornerSubPix(grey, corners, (5, 5), (-1, -1),
                               (cv2.TERM_CRITERIA_EPS + cv2.TERM_CRITERIA_MAX_ITER, 50, 0.001))
    grid = corners.reshape(SQUARES_Y - 1, SQUARES_X - 1, 2)
    worst = 0.0
    for line in list(grid) + list(grid.transpose(1, 0, 2)):
        centre = line.mean(axis=0)
        _, _, vt = np.linalg.svd(line - centre)
        normal = vt[1]
        worst = max(worst, float(np.abs((line - centre) @ normal).max()))
    print(f"largest distance from a fitted line: {worst:.3f} px")
    if worst > 0.5:
        sys.exit(f"corners off their lines by {worst:.3f} px")


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2], float(sys.argv[3]), "--lens-keys-only" in sys.argv)
    elif sys.argv[1] == "straight":
        straight(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

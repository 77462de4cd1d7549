"""Checks a triangulation against shapely: the faces cover the odd-winding area of the contours
exactly (no gap, no overlap) and each face lies inside it.

stdin: lines "c x1 y1 x2 y2 ..." (one contour polyline) and "f ax ay bx by cx cy" (one face).
"""
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union

contours = []
faces = []
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    values = [float(v) for v in parts[1:]]
    points = list(zip(values[0::2], values[1::2]))
    if parts[0] == "c":
        contours.append(Polygon(points).buffer(0))
    elif parts[0] == "f":
        faces.append(Polygon(points))

region = None
for c in contours:
    region = c if region is None else region.symmetric_difference(c)

errors = []
total = sum(f.area for f in faces)
union = unary_union([f for f in faces if f.area > 0])
tolerance = max(1e-6 * region.area, 1e-6)
if abs(total - region.area) > tolerance:
    errors.append(f"face areas sum to {total}, region is {region.area}")
if abs(union.area - region.area) > tolerance:
    errors.append(f"faces cover {union.area}, region is {region.area}")
grown = region.buffer(1e-6)
outside = [i for i, f in enumerate(faces) if not grown.contains(f)]
if outside:
    errors.append(f"{len(outside)} faces leave the region, first {outside[0]}: {faces[outside[0]].wkt}")
if errors:
    print("\n".join(errors))
    sys.exit(1)

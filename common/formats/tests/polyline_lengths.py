"""Prints each LWPOLYLINE of a DXF file as ezdxf, the independent reader, finds
it: its layer, whether it is closed, and the length of the lines and arcs it
stands for (bulges included), one polyline a line.

Usage: polyline_lengths.py FILE
"""
import math
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace().query('LWPOLYLINE'):
        total = 0.0
        for part in e.virtual_entities():
            if part.dxftype() == 'LINE':
                total += (part.dxf.end - part.dxf.start).magnitude
            else:
                sweep = (part.dxf.end_angle - part.dxf.start_angle) % 360.0
                total += math.radians(sweep) * part.dxf.radius
        print('%s closed=%s length=%.3f' % (e.dxf.layer, e.is_closed, total))


if __name__ == '__main__':
    main(sys.argv[1])

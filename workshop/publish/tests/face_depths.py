"""Prints, for the layers Top_front and Top_back of a 3D DXF file, the lowest
and highest z of their entities as ezdxf, the independent reader, finds them:
"layer zmin zmax", one layer a line.

Usage: face_depths.py FILE
"""
import sys

import ezdxf
from ezdxf import bbox


def main(path):
    doc = ezdxf.readfile(path)
    for layer in ('Top_front', 'Top_back'):
        box = bbox.extents(doc.modelspace().query('*[layer=="%s"]' % layer))
        print('%s %.3f %.3f' % (layer, box.extmin.z, box.extmax.z))


if __name__ == '__main__':
    main(sys.argv[1])

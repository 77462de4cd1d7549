"""Prints the layer names of a DXF file's model-space entities as ezdxf, the
independent reader, finds them: sorted, joined by "|", without a line break.

Usage: dxf_layers.py FILE
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    names = sorted({e.dxf.layer for e in doc.modelspace()})
    print('|'.join(names), end='')


if __name__ == '__main__':
    main(sys.argv[1])

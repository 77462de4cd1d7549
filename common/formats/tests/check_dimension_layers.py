"""Checks with ezdxf where a sketch's linear dimension lands: its two extension
lines on "Connector_lines", its dimension line and arrowheads (five lines) on
"Dimensions", all BYLAYER, the two layers in different colours, and its value
as one MTEXT.

Usage: check_dimension_layers.py FILE
"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
assert not a.errors and not a.fixes, (a.errors, a.fixes)
msp = doc.modelspace()
con = msp.query('LINE[layer=="Connector_lines"]')
dim = msp.query('LINE[layer=="Dimensions"]')
assert len(con) == 2 and len(dim) == 5, (len(con), len(dim))
assert all(e.dxf.color == 256 for e in list(con) + list(dim))
c, d = doc.layers.get('Connector_lines'), doc.layers.get('Dimensions')
assert c.dxf.color != d.dxf.color, (c.dxf.color, d.dxf.color)
ends = sorted((round(e.dxf.start.x), round(e.dxf.end.y)) for e in con)
assert ends == [(0, -70), (1000, -70)], ends
assert len(msp.query('MTEXT[layer=="Dimensions"]')) == 1

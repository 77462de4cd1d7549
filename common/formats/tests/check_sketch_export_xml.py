"""Checks the layout of the plain sketch XML with a reader that is not ours.

Usage: check_sketch_export_xml.py FILE
The root is "sketchExport" (version 1) holding the sketch, then its display
information and profile tables; the sample sketch has one contour.
"""
import sys
import xml.etree.ElementTree as E

r = E.parse(sys.argv[1]).getroot()
assert r.tag == 'sketchExport' and r.get('version') == '1', r.tag
assert [c.tag for c in r] == ['sketch', 'displayInfo', 'profiles'], [c.tag for c in r]
assert r.find('sketch/contours').get('size') == '1'

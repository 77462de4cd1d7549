"""Prints what ezdxf, the independent reader, finds in a DXF file: the
auditor's verdict, the units, the layer table and every model-space entity,
one line each with numbers rounded to six significant digits.

Usage: summarize_dxf.py FILE
Exits non-zero when the file does not load or the auditor reports errors.
"""
import sys

import ezdxf


def n(v):
    if abs(v) < 1e-9:
        return "0"  # rounding noise of the reader's own trigonometry
    s = "%.6g" % v
    return "0" if s == "-0" else s


def p(v, dims=3):
    return "(" + ",".join(n(c) for c in list(v)[:dims]) + ")"


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    print("audit errors=%d fixes=%d" % (len(auditor.errors), len(auditor.fixes)))
    print("header MEASUREMENT=%s INSUNITS=%s EXTMIN=%s EXTMAX=%s" % (
        doc.header.get("$MEASUREMENT"), doc.header.get("$INSUNITS"),
        p(doc.header.get("$EXTMIN", (0, 0, 0))), p(doc.header.get("$EXTMAX", (0, 0, 0)))))
    for layer in doc.layers:
        if layer.dxf.name == "Defpoints":
            continue  # ezdxf adds it to every document it loads
        print("layer %s color=%d" % (layer.dxf.name, layer.dxf.color))
    for e in doc.modelspace():
        t = e.dxftype()
        head = "%s layer=%s color=%d" % (t, e.dxf.layer, e.dxf.color)
        if t == "LINE":
            print(head, p(e.dxf.start), p(e.dxf.end))
        elif t == "POINT":
            print(head, p(e.dxf.location))
        elif t in ("ARC", "CIRCLE"):
            # World points, whatever the extrusion: the reader's own construction.
            ext = p(e.dxf.extrusion)
            if t == "ARC":
                c = e.construction_tool()
                print(head, "c=" + p(e.dxf.center), "r=" + n(e.dxf.radius), "a=%s..%s" % (
                    n(e.dxf.start_angle), n(e.dxf.end_angle)), "ext=" + ext,
                    "from=" + p(e.start_point), "to=" + p(e.end_point))
            else:
                print(head, "c=" + p(e.dxf.center), "r=" + n(e.dxf.radius), "ext=" + ext)
        elif t == "LWPOLYLINE":
            pts = ";".join("(%s,%s,%s)" % (n(x), n(y), n(b)) for x, y, _s, _e, b in e.get_points())
            print(head, "closed=%d" % e.closed, pts)
        elif t == "MTEXT":
            print(head, "ins=" + p(e.dxf.insert), "h=" + n(e.dxf.char_height), "att=%d" % e.dxf.attachment_point,
                  "rot=" + n(e.get_rotation()), "text=" + e.text)
        else:
            print(head)
    sys.exit(1 if auditor.errors else 0)


main()

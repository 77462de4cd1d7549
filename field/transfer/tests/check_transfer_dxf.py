"""Reads a DXF file of a transfer with ezdxf, the independent reader, and compares the model
space's entity counts per layer and kind, and the drawing units, with the expectation given
as JSON on standard input: {"units": 4, "layers": {"Wall": {"LINE": 1}}}.

Usage: check_transfer_dxf.py FILE
"""
import json
import sys

import ezdxf


def main():
    expected = json.load(sys.stdin)
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    if auditor.errors:
        print("audit errors:", [str(e) for e in auditor.errors])
        return 1
    found = {}
    for e in doc.modelspace():
        kinds = found.setdefault(e.dxf.layer, {})
        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
    units = doc.header.get("$INSUNITS")
    ok = True
    if "units" in expected and units != expected["units"]:
        print("units", units, "expected", expected["units"])
        ok = False
    for layer, kinds in expected.get("layers", {}).items():
        for kind, count in kinds.items():
            got = found.get(layer, {}).get(kind, 0)
            if got != count:
                print("layer", layer, kind, got, "expected", count, "all:", found)
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

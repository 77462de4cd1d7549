"""Walks a written door library with the base library's independent stream walker.

argv[1]: the stream file. Checks the header ids, that every library class is
defined with the fields of its kind (the double-door parts with "Astragal",
the single-door parts without), that the version text "0" is stored, that
the seven parts are all there and that each of the four door parts stores the
default blank offsets (no offset, no rounding).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "base", "tests"))
import persist_walk  # noqa: E402

P = "dravik.tracelon8."
PART = ["BlankDoor", "BlankDoorMatrix", "BlankDoorOffsets", "Hinge", "Lock", "Style", "Thickness", "Reveal",
        "TopReveal", "FloorReveal", "FloorRef", "Backset", "LockBackset"]

with open(sys.argv[1], "rb") as f:
    summary = persist_walk.walk(f.read(), keep_values=True)
classes = summary["classes"]
problems = []


def expect(cls, fields):
    got = classes.get(P + cls)
    if got is None:
        problems.append("class %s not defined" % cls)
    elif sorted(got) != sorted(fields):
        problems.append("class %s has %s, expected %s" % (cls, sorted(got), sorted(fields)))


expect("LibDefs", ["Version", "Prj", "Msr", "Interior", "InteriorDbl", "Exterior", "ExteriorDbl", "Prehung",
                   "Bifold", "Bypass"])
for single in ("LibDefInterior", "LibDefExterior"):
    expect(single, PART)
for double in ("LibDefInteriorDbl", "LibDefExteriorDbl"):
    expect(double, PART + ["Astragal"])
expect("LibDefPrehung", ["Style", "Thickness", "Width", "Height", "JambSize"])
expect("LibDefBifold", ["Style", "Thickness", "Width", "Height", "Track"])
expect("LibDefBypass", ["Style", "Thickness", "Height", "Track", "Pull", "BlankWidth"])
expect("LibDefBlankDoorOffsets", ["WidthOffset", "HeightOffset", "WidthRoundingThreshold",
                                  "HeightRoundingThreshold"])
NO_OFFSETS = {"WidthOffset": 0.0, "HeightOffset": 0.0, "WidthRoundingThreshold": -1.0,
              "HeightRoundingThreshold": -1.0}
offsets = summary["values"].get(P + "LibDefBlankDoorOffsets", [])
if len(offsets) != 4 or any(o != NO_OFFSETS for o in offsets):
    problems.append("blank offsets of the four door parts: %r, expected %r each" % (offsets, NO_OFFSETS))
if "0" not in summary.get("strings", []):
    problems.append("version text 0 not stored: %r" % summary.get("strings"))
if problems:
    print(summary)
    print("\n".join(problems))
    sys.exit(1)
print("ok")

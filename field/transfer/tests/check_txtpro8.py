"""Independent check of a stored text output profile: walks the stream with the base library's
stand-alone walker and holds it against the profile file as the format describes it, for the
profile the test stores (every number set, every code text present and told apart).

Usage: check_txtpro8.py FILE
Exits 1 with one line per difference."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "common", "base", "tests"))
import persist_walk  # noqa: E402

CLASS = "dravik.tracelon8.TxtOutProfile"
IDS = "232F4A3C 332D4AC7"
# The number fields with the Python type their basic type reads as and the stored value.
NUMBERS = [
    ("LineInc", int, -7),
    ("GenArcs", bool, True),
    ("SplitArcs", bool, False),
    ("GenCR", bool, True),
    ("RawData", bool, False),
    ("GenSummary", bool, True),
    ("AppendLF", bool, False),
    ("ArcTol", float, 0.25),
    ("MaxArcRad", float, 500.5),
]
# The text fields in their order; each holds its own name in lower case, so the stream's text
# pool, numbered as the fields are written, shows that order.
TEXTS = ["Header", "Footer", "Layer", "Contour", "Move", "Line", "ArcCcw", "ArcCw", "Circle", "Point", "SummaryFile"]


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        summary = persist_walk.walk(data, keep_values=True)
    except persist_walk.Bad as e:
        print("BAD STREAM:", e)
        return 1
    failed = []
    if summary.get("ids") != IDS:
        failed.append("identifiers %s, expected %s" % (summary.get("ids"), IDS))
    if summary["sections"] != 1 or summary["compressed"] != [1]:
        failed.append("expected one compressed section, got %r" % summary["compressed"])
    if list(summary["classes"]) != [CLASS]:
        failed.append("classes %s, expected only %s" % (sorted(summary["classes"]), CLASS))
    declared = summary["classes"].get(CLASS, [])
    want = [name for name, _, _ in NUMBERS] + TEXTS
    if sorted(declared) != sorted(want) or len(declared) != len(want):
        failed.append("declared fields %s, expected %s" % (sorted(declared), sorted(want)))
    bodies = summary["values"].get(CLASS, [])
    if len(bodies) != 1:
        failed.append("%d bodies of the profile, expected 1" % len(bodies))
    else:
        body = bodies[0]
        if sorted(body) != sorted(name for name, _, _ in NUMBERS):
            failed.append("number fields %s, expected %s" % (sorted(body), [n for n, _, _ in NUMBERS]))
        for name, kind, value in NUMBERS:
            got = body.get(name)
            if type(got) is not kind or got != value:
                failed.append("%s is %r (%s), expected %r (%s)" % (name, got, type(got).__name__, value, kind.__name__))
    texts = [name.lower() for name in TEXTS]
    if summary["strings"] != texts:
        failed.append("text pool %s, expected %s" % (summary["strings"], texts))
    for f in failed:
        print("FAILED:", f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

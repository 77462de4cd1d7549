"""Independent check of a report document (template or information
configuration) in the persistence format: walks every record with the base
library's stand-alone walker, then checks the stream ids, the classes with
their field names, the texts and the number of objects.

Usage: check_report_stream.py FILE [--ids=HEX,HEX] [--class=NAME:F1,F2,...]
                                    [--string=TEXT] [--objects=N]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "base", "tests"))
import persist_walk  # noqa: E402


def main():
    path, *checks = sys.argv[1:]
    with open(path, "rb") as f:
        data = f.read()
    try:
        summary = persist_walk.walk(data)
    except persist_walk.Bad as e:
        print("BAD STREAM:", e)
        return 1
    failed = []
    for check in checks:
        key, _, value = check.partition("=")
        if key == "--ids":
            want = " ".join(v.upper() for v in value.split(","))
            if summary.get("ids") != want:
                failed.append("ids %s, expected %s" % (summary.get("ids"), want))
        elif key == "--class":
            name, _, fields = value.partition(":")
            got = summary["classes"].get(name)
            want = sorted(f for f in fields.split(",") if f)
            if got is None:
                failed.append("class %s missing (have %s)" % (name, sorted(summary["classes"])))
            elif sorted(got) != want:
                failed.append("class %s has fields %s, expected %s" % (name, sorted(got), want))
        elif key == "--string":
            if value not in summary["strings"]:
                failed.append("text %r missing" % value)
        elif key == "--objects":
            if summary["objects"] != int(value):
                failed.append("%d objects, expected %s" % (summary["objects"], value))
        else:
            failed.append("unknown check %s" % check)
    if summary["sections"] != 1 or summary["compressed"] != [1]:
        failed.append("expected one compressed section, got %r" % summary["compressed"])
    for f in failed:
        print("FAILED:", f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

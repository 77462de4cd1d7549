#!/usr/bin/python3
"""Reads a deviations file from standard input with Python's csv module.

Arguments: the expected number of records, then the expected cells of record 1
(the first after the header), as many as given. Exits 1 when a record has not
eleven fields, the count differs, the lines do not end in CR LF, or a cell
differs.
"""
import csv
import io
import sys


def main():
    data = sys.stdin.buffer.read()
    if not data.endswith(b"\r\n"):
        print("last line does not end in CR LF")
        return 1
    records = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    if len(records) != int(sys.argv[1]):
        print("records:", len(records))
        return 1
    for r in records:
        if len(r) != 11:
            print("fields:", r)
            return 1
    want = sys.argv[2:]
    if want and records[1][: len(want)] != want:
        print("record 1:", records[1])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Reads a tube-check CSV file (standard input) with Python's csv module, independently of the
writer: semicolons, CR LF after every line, UTF-8, the same number of fields on every line of
a layout, and numbers that parse with a full stop. Arguments: the golden file (compared byte for
byte with the input) and the row name, which tells the layout."""
import csv
import io
import sys

data = sys.stdin.buffer.read()
golden_path, name = sys.argv[1], sys.argv[2]
with open(golden_path, "rb") as f:
    golden = f.read()
if data != golden:
    sys.exit("input differs from the golden file")
text = data.decode("utf-8")
if text and not text.endswith("\r\n"):
    sys.exit("last line without CR LF")
if "\n" in text.replace("\r\n", ""):
    sys.exit("a line ends without CR")
rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";", quotechar='"'))
widths = {"TangentXyz": 4, "IntersectionXyz": 5, "Lra": 5, "Overall": 5, "Points": 6, "Bends": 11}
width = next(w for key, w in widths.items() if key in name)
for i, row in enumerate(rows):
    if len(row) != width:
        sys.exit(f"line {i + 1}: {len(row)} fields, expected {width}")
for row in rows[1:]:
    for field in row[1:]:
        if field in ("", "Pass", "Fail"):
            continue
        float(field)  # raises on a comma or group separator
if "Lra" in name:
    for row in rows[1:]:
        if not row[0].startswith("s"):
            sys.exit("LRA row without s")
print("ok", len(rows))

#!/usr/bin/env python3
"""The README is the front door: every folder its layout table names must exist, and each row
stays one short line. Run by CTest as readme_layout; prints what is wrong and exits 1."""
import pathlib
import re
import sys

MAX_ROW = 120
# The front door stays short: more than this belongs in a folder's README or CONTRIBUTING.md.
MAX_LINES = 110


def check(root: pathlib.Path) -> list[str]:
    problems = []
    text = (root / "README.md").read_text(encoding="utf-8")
    if len(text.splitlines()) > MAX_LINES:
        problems.append(f"README.md: {len(text.splitlines())} lines (at most {MAX_LINES})")
    in_layout = False
    rows = 0
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("## "):
            in_layout = line.strip() == "## Layout"
            continue
        if not in_layout or not line.startswith("| `"):
            continue
        rows += 1
        if len(line) > MAX_ROW:
            problems.append(f"README.md:{number}: row of {len(line)} characters (at most {MAX_ROW})")
        first_cell = line.split(" | ", 1)[0]
        for folder in re.findall(r"`([^`]+)`", first_cell):
            if "*" in folder:
                matches = [p for p in root.glob(folder) if p.is_dir()]
                if not matches:
                    problems.append(f"README.md:{number}: no folder matches '{folder}'")
            elif not (root / folder).is_dir():
                problems.append(f"README.md:{number}: folder '{folder}' does not exist")
    if rows == 0:
        problems.append("README.md: no layout table under '## Layout'")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for p in problems:
        print(p)
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

"""Brings the workshop's translation sources (language/<Language>.ts) up to date with the
texts of the folders the workshop program shows, then translate what lupdate marks
unfinished (the shell's tests fail until every text is translated).

    python3 workshop/shell/language/update_translations.py [--lupdate PATH] [--root DIR] [TS...]

Without TS it updates every .ts beside this script. The shell's tests run it over a copy
of each shipped .ts and fail when the copy changes: a text added, changed or removed in
these folders without the translation following; and tests/check_marked_texts.py fails on a
text of these folders marked where lupdate cannot read it."""

import argparse
import glob
import os
import subprocess
import sys

# The folders whose texts the workshop program shows, relative to the source root.
# The field program gets its own later.
FOLDERS = [
    "workshop/shell",
    "workshop/core",
    "workshop/explorer",
    # The Draw module: its page, editor, tools, panels and dialogs.
    "workshop/draw",
    "workshop/library",
    "workshop/measure",
    "workshop/publish",
    "workshop/tubecheck",
    "workshop/slabs",
    "workshop/nest",
    # Below Nest: the slab field and status names that the slab stock and Nest show, the
    # nesting file's failures, and the DXF and PDF exports.
    "workshop/nesting/model",
    "workshop/nesting/export",
    # The Quote module: its page and dialogs, and below it the quote document's amount texts,
    # table headings and export texts.
    "workshop/quote",
    "workshop/widgets",
    "common/widgets",
    # Of the base library only the line a failure puts above the reason of a damaged file,
    # which every module shows when it opens one, the names of the file kinds, which the
    # quote's "Source files" field (and so its PDF) and the file dialogs' filters show, and
    # the currencies' names.
    "common/base/Result.cpp",
    "common/base/files/FileTypes.cpp",
    # The currency names that the settings page, the first-run wizard and the quote show.
    "common/base/text/Units.cpp",
    # Why a typed number or length is refused, which the slab stock's fields and the slab
    # wizard's size show.
    "common/base/text/TypedText.cpp",
    # The size of a library shape, which the shape panel and the cutout chooser show.
    "common/sketch/ShapeSize.cpp",
]

# Contexts lupdate names wrongly, as it names them -> as the program asks for them. Its
# parser loses the namespace of a class declared after an enum with an underlying type
# ("enum Status : int {"), yet tr() asks in the class's full name.
MISREAD_CONTEXTS = {
    "ValueEdit": "Tqn::ValueEdit",
}


def rename_contexts(path, renames):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for old, new in renames.items():
        text = text.replace("<name>%s</name>" % old, "<name>%s</name>" % new)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def update(lupdate, root, ts):
    # Back to lupdate's names first, so it keeps the translations instead of retiring them.
    rename_contexts(ts, {new: old for old, new in MISREAD_CONTEXTS.items()})
    command = [lupdate, "-silent", "-I", root, "-I", os.path.join(root, "common"), "-recursive"]
    command += [os.path.join(root, folder) for folder in FOLDERS]
    command += ["-extensions", "cpp,h", "-locations", "none", "-no-obsolete", "-ts", ts]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        return False
    rename_contexts(ts, MISREAD_CONTEXTS)
    return True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", default="/usr/lib/qt6/bin/lupdate")
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "../../..")))
    parser.add_argument("ts", nargs="*")
    args = parser.parse_args()
    files = args.ts or sorted(glob.glob(os.path.join(here, "*.ts")))
    ok = all([update(args.lupdate, os.path.abspath(args.root), ts) for ts in files])
    return 0 if ok and files else 1


if __name__ == "__main__":
    sys.exit(main())

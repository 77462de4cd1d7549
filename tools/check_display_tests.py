#!/usr/bin/env python3
"""The tests labelled display run on the X server of their run: each one's environment, as CTest
registered it, sets QT_QPA_PLATFORM=xcb (never offscreen, and not left to the caller, whose
platform dev.sh sets offscreen for every other test) and TQN_DISPLAY_RUN, by which a display
test fails where it would skip without an X server. Run by CTest as display_tests_on_x:
    check_display_tests.py <ctest> <build folder>
prints what is wrong and exits 1."""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def copy_test_files(build: pathlib.Path, into: pathlib.Path) -> None:
    """CTest's files of the tree, folder by folder as they name each other: ctest writes its log
    into the tree it reads, which the run this check is part of is writing."""
    folders = [pathlib.Path(".")]
    while folders:
        folder = folders.pop()
        source = build / folder / "CTestTestfile.cmake"
        if not source.is_file():
            continue
        (into / folder).mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, into / folder / "CTestTestfile.cmake")
        text = source.read_text(encoding="utf-8")
        folders.extend(folder / sub for sub in re.findall(r'^subdirs\("([^"]+)"\)', text, re.MULTILINE))


def registered_display_tests(ctest: str, build: pathlib.Path) -> list[dict]:
    with tempfile.TemporaryDirectory() as copy:
        copy_test_files(build, pathlib.Path(copy))
        shown = subprocess.run([ctest, "--test-dir", copy, "--show-only=json-v1", "-L", "display"],
                               capture_output=True, text=True, check=True)
    return json.loads(shown.stdout)["tests"]


def problems_of(tests: list[dict]) -> list[str]:
    if not tests:
        return ["no test is labelled display"]
    problems = []
    for test in tests:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = dict(entry.split("=", 1) for entry in properties.get("ENVIRONMENT", []) if "=" in entry)
        platform = environment.get("QT_QPA_PLATFORM")
        if platform != "xcb":
            problems.append(f"{test['name']}: QT_QPA_PLATFORM={platform} (the display tests run on xcb)"
                            if platform is not None else
                            f"{test['name']}: no QT_QPA_PLATFORM (the caller's platform, offscreen in dev.sh)")
        if "TQN_DISPLAY_RUN" not in environment:
            problems.append(f"{test['name']}: no TQN_DISPLAY_RUN (a test without its X server would skip)")
    return problems


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    problems = problems_of(registered_display_tests(sys.argv[1], pathlib.Path(sys.argv[2])))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

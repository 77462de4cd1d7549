#!/usr/bin/env python3
"""Names each GoogleTest case that skipped, with its shard and its reason, from the reports the
shards write (GTEST_OUTPUT, gtest-results/<shard>.xml of the test tree): CTest counts a shard as
passed whatever its cases skipped, and a skip is no pass.
    skipped_tests.py <results folder>
prints one line a case and exits 0."""
import pathlib
import sys
import xml.etree.ElementTree as ElementTree


def skipped_cases(results: pathlib.Path) -> list[tuple[str, str, str]]:
    cases = []
    for report in sorted(results.glob("*.xml")):
        shard = report.stem
        try:
            root = ElementTree.parse(report).getroot()
        except ElementTree.ParseError as error:
            cases.append((shard, "(report)", f"unreadable: {error}"))
            continue
        for case in root.iter("testcase"):
            skipped = case.find("skipped")
            if case.get("result") != "skipped" and skipped is None:
                continue
            message = skipped.get("message", "") if skipped is not None else ""
            # GoogleTest puts the place of the skip on the first line, the reason after it.
            reason = " ".join(line.strip() for line in message.splitlines()[1:] if line.strip())
            cases.append((shard, f"{case.get('classname')}.{case.get('name')}", reason or message or "no reason given"))
    return cases


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    cases = skipped_cases(pathlib.Path(sys.argv[1]))
    if cases:
        print(f"dev.sh: {len(cases)} test case(s) skipped; CTest counts their shards as passed:")
        width = max(len(shard) for shard, _, _ in cases)
        for shard, name, reason in cases:
            print(f"    {shard:<{width}}  {name}: {reason}")
    else:
        print("dev.sh: no test case skipped")
    return 0


if __name__ == "__main__":
    sys.exit(main())

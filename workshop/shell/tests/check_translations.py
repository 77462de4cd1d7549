"""Checks a Qt translation source (.ts): every message is translated (none left
unfinished or empty), keeps the source's place markers (%1, %2, ...) and line
breaks, and no context holds the same source text twice. Exit code 1 with one
line per fault."""

import re
import sys
import xml.etree.ElementTree as ET


def markers(text):
    return sorted(set(re.findall(r"%\d", text or "")))


def main(path):
    faults = []
    root = ET.parse(path).getroot()
    if root.tag != "TS" or not root.get("language"):
        faults.append("not a translation source with a language")
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        seen = set()
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            translation = message.find("translation")
            where = "%s: %r" % (name, source)
            if source in seen:
                faults.append("twice in its context: " + where)
            seen.add(source)
            if translation is None or not (translation.text or "").strip():
                faults.append("not translated: " + where)
                continue
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                faults.append("%s: %s" % (translation.get("type"), where))
            if markers(source) != markers(translation.text):
                faults.append("place markers differ: " + where)
            if (source or "").count("\n") != translation.text.count("\n"):
                faults.append("line breaks differ: " + where)
    if count == 0:
        faults.append("no messages")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

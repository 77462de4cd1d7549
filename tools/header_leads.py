#!/usr/bin/env python3
"""Writes the one-line sources of a library's header-alone checks, each headed by the precompiled
lead it may use.

A header's check may load a precompiled system header only when the header reaches that system
header anyway, through its own includes or those of the project headers it includes: then the
check sees nothing it would not see without it, and a header that leans on an include it does not
make still fails. Parsing the big Qt headers once per lead instead of once per check is what
makes the checks cheap.

Usage: header_leads.py MANIFEST STAMP DEPFILE

The manifest (written by tqn_check_headers) has one entry a line:
    lead <include name> <stub header> <dependency file of its precompiled header>   (preferred first)
    project <folder>        a folder whose files are the project's own (the sources, the build)
    quote <folder>          searched for "..." includes after the including file's folder
    include <folder>        searched for "..." and <...> includes
    check <header> <source> <name>
                            one check: the header, the source to write, the header's name
                            as the source includes it (its path from the source root)

Each source is written only when its text changes, so that an unchanged check is not run again.
The source names the lead's inputs by a digest of their sizes and times: the compiler cache keys
a check on the files the compiler lists, which leave out what the precompiled header holds.
The dependency file lists every project header read, so that a change of any of them looks again.
"""
import hashlib
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CONDITION_OPEN = re.compile(r"^\s*#\s*if")
CONDITION_CLOSE = re.compile(r"^\s*#\s*endif")


def read_manifest(path):
    leads, projects, quotes, includes, checks = [], [], [], [], []
    with open(path, encoding="utf-8") as manifest:
        for line in manifest:
            parts = line.split()
            if not parts:
                continue
            kind, rest = parts[0], parts[1:]
            if kind == "lead":
                leads.append(tuple(rest))
            elif kind == "project":
                projects.append(os.path.abspath(rest[0]))
            elif kind == "quote":
                quotes.append(rest[0])
            elif kind == "include":
                includes.append(rest[0])
            elif kind == "check":
                checks.append(tuple(rest))
    return leads, projects, quotes, includes, checks


def dependency_files(depfile):
    """The inputs a make-style dependency file names (its target left out)."""
    try:
        with open(depfile, encoding="utf-8") as f:
            text = f.read().replace("\\\n", " ")
    except OSError:
        return []
    _, _, inputs = text.partition(": ")
    return inputs.split()


def digest(files):
    h = hashlib.sha1()
    for name in files:
        try:
            st = os.stat(name)
            h.update(f"{name}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
        except OSError:
            h.update(f"{name}\0missing\n".encode())
    return h.hexdigest()[:16]


class Scanner:
    def __init__(self, projects, quotes, includes):
        self.projects = projects
        self.quotes = quotes
        self.includes = includes
        self.direct = {}  # header -> (project headers, system include names)
        self.read = set()

    def own(self, path):
        return any(path == p or path.startswith(p + os.sep) for p in self.projects)

    def find(self, name, folders):
        for folder in folders:
            candidate = os.path.join(folder, name)
            if os.path.isfile(candidate):
                return os.path.abspath(candidate)
        return None

    def scan(self, header):
        if header in self.direct:
            return self.direct[header]
        headers, names = [], []
        self.read.add(header)
        depth = 0
        try:
            with open(header, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError:
            lines = []
        for line in lines:
            # An include under a condition may not be made: it is left out, which only ever
            # offers a header fewer leads.
            if CONDITION_OPEN.match(line):
                depth += 1
                continue
            if CONDITION_CLOSE.match(line):
                depth = max(0, depth - 1)
                continue
            m = INCLUDE.match(line)
            if not m or depth:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            folders = ([os.path.dirname(header)] + self.quotes + self.includes) if quoted else self.includes
            found = self.find(name, folders)
            if found and self.own(found):
                headers.append(found)
            elif not quoted:
                names.append(name)
        self.direct[header] = (headers, names)
        return headers, names

    def reached(self, header):
        """Every system include name the header reaches through itself and the project's headers."""
        seen, names, todo = set(), set(), [os.path.abspath(header)]
        while todo:
            h = todo.pop()
            if h in seen:
                continue
            seen.add(h)
            headers, own_names = self.scan(h)
            names.update(own_names)
            todo.extend(headers)
        return names


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 4:
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 2
    manifest, stamp, depfile = argv[1:]
    leads, projects, quotes, includes, checks = read_manifest(manifest)
    scanner = Scanner(projects, quotes, includes)
    # The stub is rewritten by every configure, and the compiler cache writes the project's own
    # paths relative: what a lead holds that can change under it are the system headers.
    lead_digests = {name: digest([f for f in dependency_files(deps) if os.path.isabs(f) and not scanner.own(f)])
                    for name, _, deps in leads}
    for header, source, from_root in checks:
        names = scanner.reached(header)
        text = ""
        for name, stub, _ in leads:
            if name in names:
                text = f'// reaches <{name}>, inputs {lead_digests[name]}\n#include "{os.path.basename(stub)}"\n'
                break
        write_if_changed(source, text + f'#include "{from_root}"\n')
    with open(depfile, "w", encoding="utf-8") as f:
        f.write(stamp + ": " + " \\\n  ".join(sorted(p.replace(" ", "\\ ") for p in scanner.read)) + "\n")
    with open(stamp, "w", encoding="utf-8"):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

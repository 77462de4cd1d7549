#!/usr/bin/env python3
"""The header checks' leads: a check loads only a precompiled header its header reaches anyway, and
a header that leans on an include it does not make still fails with one.
Run by CTest as header_check_leads (argument: the compiler); exits 1 on a failure."""
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
GENERATOR = HERE / "header_leads.py"

FIXTURE = {
    "lib/a/Text.h": "#pragma once\n#include <QtCore/QString>\n",
    # Reaches QString only through a header of the project.
    "lib/a/UsesText.h": '#pragma once\n#include "a/Text.h"\nQString title();\n',
    # An include under a condition may not be made; the one that is made is the lead.
    "lib/a/Conditional.h": "#pragma once\n#if 0\n#include <QtCore/QString>\n#endif\n#include <memory>\n"
                           "std::unique_ptr<int> make();\n",
    # Leans on QString without any include that gives it.
    "lib/a/Leaning.h": "#pragma once\n#include <memory>\nQString name(std::unique_ptr<int>);\n",
    "lib/a/Plain.h": "#pragma once\nint plain();\n",
}
EXPECTED_LEAD = {
    "UsesText.h": "QtCore/QString",
    "Conditional.h": "memory",
    "Leaning.h": "memory",
    "Plain.h": None,
}


def main(argv):
    compiler = argv[1] if len(argv) > 1 else "c++"
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp) / "src"
        build = pathlib.Path(tmp) / "build"
        for rel, text in FIXTURE.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        leads = build / "leads"
        leads.mkdir(parents=True)
        (build / "checks").mkdir()
        # Only <memory> is precompiled: a Qt lead is chosen here, not compiled.
        (leads / "lead_memory.h").write_text("#include <memory>\n")
        flags = ["-std=c++20", "-fPIC", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]
        subprocess.run([compiler, *flags, "-x", "c++-header", "-MD", "-MF", str(leads / "lead_memory.h.d"),
                        str(leads / "lead_memory.h"), "-o", str(leads / "lead_memory.h.gch")], check=True)
        (leads / "lead_QtCore_QString.h").write_text("#include <QtCore/QString>\n")
        manifest = [f"lead QtCore/QString {leads / 'lead_QtCore_QString.h'} {leads / 'none.d'}",
                    f"lead memory {leads / 'lead_memory.h'} {leads / 'lead_memory.h.d'}",
                    f"project {root}", f"project {build}", f"quote {root}", f"include {root / 'lib'}"]
        sources = {}
        for rel in FIXTURE:
            name = pathlib.Path(rel).name
            if name in EXPECTED_LEAD:
                sources[name] = build / "checks" / (name + ".cpp")
                manifest.append(f"check {root / rel} {sources[name]} {rel}")
        (build / "manifest").write_text("\n".join(manifest) + "\n")

        def generate():
            subprocess.run([sys.executable, str(GENERATOR), str(build / "manifest"), str(build / "stamp"),
                            str(build / "stamp.d")], check=True)

        generate()
        for name, lead in EXPECTED_LEAD.items():
            text = sources[name].read_text()
            if lead is None:
                if "lead_" in text:
                    problems.append(f"{name}: takes a lead though it reaches none:\n{text}")
            elif f"reaches <{lead}>" not in text:
                problems.append(f"{name}: expected the lead <{lead}>, the source reads:\n{text}")
        depfile = (build / "stamp.d").read_text()
        if str(root / "lib/a/Text.h") not in depfile:
            problems.append("the dependency file leaves out a project header read on the way")

        def check(name):
            return subprocess.run([compiler, *flags, "-fsyntax-only", "-Winvalid-pch", "-iquote", str(leads),
                                   "-iquote", str(root), "-I", str(root / "lib"), str(sources[name])],
                                  capture_output=True, text=True)

        conditional = check("Conditional.h")
        if conditional.returncode != 0:
            problems.append(f"Conditional.h: a sound header fails its check:\n{conditional.stderr}")
        leaning = check("Leaning.h")
        if leaning.returncode == 0 or "QString" not in leaning.stderr:
            problems.append(f"Leaning.h: a header that leans on an include it does not make passes:\n{leaning.stderr}")

        # Unchanged headers leave the sources as they are, so their checks do not run again.
        before = {name: os.stat(path).st_mtime_ns for name, path in sources.items()}
        generate()
        if any(os.stat(path).st_mtime_ns != before[name] for name, path in sources.items()):
            problems.append("an unchanged header's source was written again")
        # A header that no longer reaches its lead loses it.
        (root / "lib/a/Text.h").write_text("#pragma once\n")
        generate()
        if "lead_" in sources["UsesText.h"].read_text():
            problems.append("UsesText.h keeps the QString lead after Text.h stopped including it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

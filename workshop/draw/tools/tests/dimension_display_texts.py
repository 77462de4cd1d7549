"""A dimension's text as outside readers find it: a word of each PDF (pdftotext) and the text
of a dimension entity of the DXF (ezdxf).

Arguments: the text, then PDFs and DXFs (by their suffix), each of which must hold it.
"""

import subprocess
import sys

import ezdxf


def pdf_words(path):
    text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True, text=True).stdout
    return text.split()


def dxf_texts(path):
    doc = ezdxf.readfile(path)
    texts = []
    for entity in doc.modelspace():
        if entity.dxftype() == "MTEXT":
            texts.append(entity.plain_text().strip())
        elif entity.dxftype() == "TEXT":
            texts.append(entity.dxf.text.strip())
        elif entity.dxftype() == "DIMENSION":
            texts.append(entity.dxf.get("text", "").strip())
    return texts


def main():
    expected = sys.argv[1]
    failures = []
    for path in sys.argv[2:]:
        found = dxf_texts(path) if path.lower().endswith(".dxf") else pdf_words(path)
        if expected not in found:
            failures.append("%s: %r not among %r" % (path, expected, found[:40]))
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()

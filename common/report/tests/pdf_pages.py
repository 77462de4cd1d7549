"""What the outside PDF readers see on a page, for the tests' layout checkers: the words with
their boxes as pdftotext -bbox reads them, and a page as pdftoppm renders it in grey.

Import it from a checker elsewhere in the tree with
    sys.path.insert(0, os.path.join(<the checker's folder>, <up to the root>, "common", "report", "tests"))
"""

import re
import subprocess
import tempfile

WORD = re.compile(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*?)</word>')
PAGE = re.compile(r'<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>', re.S)


def words_by_page(pdf, first=None, last=None):
    """One (width, height, words) a page, from page first to page last (all without them); a word
    is (x0, y0, x1, y1, text) in points from the page's top left corner."""
    command = ["pdftotext", "-bbox"]
    if first is not None:
        command += ["-f", str(first)]
    if last is not None:
        command += ["-l", str(last)]
    xhtml = subprocess.run(command + [pdf, "-"], check=True, capture_output=True, text=True).stdout
    pages = []
    for page in PAGE.finditer(xhtml):
        words = [(float(a), float(b), float(c), float(d), text) for a, b, c, d, text in WORD.findall(page.group(3))]
        pages.append((float(page.group(1)), float(page.group(2)), words))
    return pages


def gray_page(pdf, dpi, number=1):
    """(width, height, pixels) of the page rendered in grey at dpi: a byte a pixel (0 black, 255
    white), row by row from the top."""
    with tempfile.TemporaryDirectory() as folder:
        stem = folder + "/page"
        subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(number), "-l", str(number), "-singlefile",
                        pdf, stem], check=True)
        with open(stem + ".pgm", "rb") as f:
            data = f.read()
    fields = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    return int(fields.group(1)), int(fields.group(2)), data[fields.end():]

"""The signature a measurement file holds, read without the program: the persistence stream's
records inflated with zlib, the measurement's XML archive found among them and unscrambled with
its key, its "signature" element parsed with Python's own XML reader.

Usage: msr_signature.py FILE KEYHEX
Prints {"size": the element's size, "strokes": [the size of each stroke]} as JSON; exits 1 when the
file holds no readable archive."""
import json
import sys
import xml.etree.ElementTree as ET
import zlib

FIRST = b"<sketchList"


def archive_text(records, key):
    """The unscrambled archive: the first place whose bytes, unscrambled from there, begin the
    archive's first element, up to the zero byte that ends it."""
    n = len(key)
    for start in range(len(records) - len(FIRST)):
        if all(records[start + i] ^ key[i % n] == FIRST[i] for i in range(len(FIRST))):
            out = bytearray()
            for i in range(start, len(records)):
                b = records[i] ^ key[(i - start) % n]
                if b == 0:
                    return bytes(out)
                out.append(b)
    return None


def main():
    path, key_hex = sys.argv[1:3]
    key = bytes.fromhex(key_hex)
    data = open(path, "rb").read()
    if len(data) < 13 or data[8:12] != b"\x01\x00\x01\x00":
        print("not a persistence stream")
        return 1
    records = zlib.decompressobj().decompress(data[13:]) if data[12] == 1 else data[13:]
    text = archive_text(records, key)
    if text is None:
        print("no archive in the file")
        return 1
    root = ET.fromstring(b"<archive>" + text + b"</archive>")
    signature = root.find("signature")
    if signature is None:
        print("no signature element")
        return 1
    strokes = [int(e.get("size", "0")) for e in signature.findall("elem")]
    print(json.dumps({"size": int(signature.get("size", "-1")), "strokes": strokes}))
    return 0


if __name__ == "__main__":
    sys.exit(main())

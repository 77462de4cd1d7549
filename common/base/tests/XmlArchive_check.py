"""Independent check of an XML archive: key (hex), archive file, expected XML text file."""
import sys
import zlib

key = bytes.fromhex(sys.argv[1])
data = open(sys.argv[2], "rb").read()
expected = open(sys.argv[3], "rb").read()
raw = bytes(b ^ key[i % len(key)] for i, b in enumerate(data))
length = int.from_bytes(raw[:4], "little")
text = zlib.decompress(raw[4:])
if length != len(text):
    sys.exit(f"length field {length} != inflated {len(text)}")
if text != expected:
    sys.exit(f"inflated text differs: {text!r}")
print("ok")

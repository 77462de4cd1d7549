"""Independent look at a persistence stream: checks the 13-byte header,
inflates the record stream with zlib and looks for the given texts (type
names in ASCII, other texts also as the modified UTF-8 a string record holds)."""
import sys
import zlib

path, *wanted = sys.argv[1:]
data = open(path, "rb").read()
if len(data) < 13:
    sys.exit("short file")
if data[8:12] != bytes([1, 0, 1, 0]):
    sys.exit("bad header %r" % data[:13])
records = zlib.decompress(data[13:]) if data[12] == 1 else data[13:]
if records[-1] != 1:
    sys.exit("stream does not end with the closing record")
for text in wanted:
    if text.encode("utf-8") not in records:
        sys.exit("missing %r" % text)

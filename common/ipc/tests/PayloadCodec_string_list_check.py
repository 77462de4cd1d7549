#!/usr/bin/python3
"""Reads the string list form of the payload codec, written by the codec tests, the way
the other side of the channel reads it: an int32 count, then per string an int32 count
of UTF-16 units and the units, all little-endian.

Argument 1: the payload file. Standard input: the strings it must hold, in order, as a
JSON list (ASCII with escapes, so that no locale stands between the test and this check).
Exit status 0 when the file holds exactly those strings, 1 otherwise.
"""
import json
import struct
import sys


def main():
    data = open(sys.argv[1], 'rb').read()
    expected = json.loads(sys.stdin.read())
    count, = struct.unpack_from('<i', data, 0)
    pos = 4
    strings = []
    for _ in range(count):
        units, = struct.unpack_from('<i', data, pos)
        pos += 4
        strings.append(data[pos:pos + 2 * units].decode('utf-16-le'))
        pos += 2 * units
    if pos != len(data):
        print('read %d of %d bytes' % (pos, len(data)))
        return 1
    if strings != expected:
        print('read %r, expected %r' % (strings, expected))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())

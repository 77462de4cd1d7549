#!/usr/bin/env python3
"""Independent check of a persistence stream: inflates each section with zlib and
walks its records by the published record table, checking every number, size and
reference, without sharing any code with the C++ writer.

Usage: persist_walk.py FILE [--expect KEY=VALUE ...] [--dump]
Prints a JSON summary; exits non-zero on the first inconsistency or unmet expectation.
"""
import json
import struct
import sys
import zlib

BASIC_SIZE = {-1: 1, -2: 2, -3: 1, -4: 2, -5: 4, -6: 8, -7: 4, -8: 8, -10: 4}
# How walk(..., keep_values=True) reads the numbers of a body; string numbers stay uncounted.
BASIC_FORMAT = {-1: ">?", -2: ">H", -3: ">b", -4: ">h", -5: ">i", -6: ">q", -7: ">f", -8: ">d"}


class Bad(Exception):
    pass


def mutf8_decode(b):
    """Modified UTF-8 to a list of UTF-16 units (C0 80 is U+0000; surrogates one by one)."""
    units, i = [], 0
    while i < len(b):
        c = b[i]
        if c < 0x80:
            units.append(c)
            i += 1
        elif c >> 5 == 0b110:
            if i + 1 >= len(b) or b[i + 1] >> 6 != 2:
                raise Bad("bad 2-byte sequence")
            units.append(((c & 0x1F) << 6) | (b[i + 1] & 0x3F))
            i += 2
        elif c >> 4 == 0b1110:
            if i + 2 >= len(b) or b[i + 1] >> 6 != 2 or b[i + 2] >> 6 != 2:
                raise Bad("bad 3-byte sequence")
            units.append(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F))
            i += 3
        else:
            raise Bad("bad lead byte %02x" % c)
    return units


def units_to_text(units):
    return struct.pack(">%dH" % len(units), *units).decode("utf-16-be", "surrogatepass")


class Cursor:
    def __init__(self, data):
        self.d, self.p = data, 0

    def take(self, n):
        if self.p + n > len(self.d):
            raise Bad("premature end at %d" % self.p)
        v = self.d[self.p:self.p + n]
        self.p += n
        return v

    def u8(self):
        return self.take(1)[0]

    def i16(self):
        return struct.unpack(">h", self.take(2))[0]

    def i32(self):
        return struct.unpack(">i", self.take(4))[0]

    def size(self):
        s = self.i16()
        if s >= 0:
            return s
        lo = struct.unpack(">H", self.take(2))[0]
        v = struct.unpack(">i", struct.pack(">hH", s, lo))[0]
        return -v


def walk_records(records, summary, kept_values=None):
    c = Cursor(records)
    types = []          # ("basic", code) | ("class", name) | ("array", elem_id)
    defs = {}           # type id -> (value fields, ref fields, body size)
    objects = []        # type id per declared object
    arrays = []         # (type id, count)
    strings = []
    body_index = array_index = 0
    while True:
        rec = c.u8()
        if rec in (0, 1):
            if body_index != len(objects):
                raise Bad("%d objects declared, %d bodies" % (len(objects), body_index))
            if array_index != len(arrays):
                raise Bad("%d arrays declared, %d bodies" % (len(arrays), array_index))
            summary["records"].setdefault("end", 0)
            summary["records"]["end"] += 1
            break
        name = {2: "type", 3: "definition", 4: "object", 5: "array", 6: "string", 7: "body", 8: "arraybody"}.get(rec)
        if name is None:
            raise Bad("unknown record %d at %d" % (rec, c.p - 1))
        summary["records"][name] = summary["records"].get(name, 0) + 1
        if rec == 2:
            t = c.i16()
            if t == -128:
                e = c.i16()
                if not 0 <= e < len(types):
                    raise Bad("array of unknown type %d" % e)
                types.append(("array", e))
            elif -10 <= t <= -1:
                types.append(("basic", t))
            elif 1 <= t <= 511:
                types.append(("class", c.take(t).decode("ascii")))
            else:
                raise Bad("bad type record %d" % t)
        elif rec == 3:
            n = c.size()
            start = c.p
            tid = c.i16()
            if not 0 <= tid < len(types) or types[tid][0] != "class":
                raise Bad("definition of a non-class %d" % tid)
            if tid in defs:
                raise Bad("class defined twice")
            if (c.u8(), c.u8()) != (1, 0):
                raise Bad("definition version")
            lists = []
            for _ in range(2):
                fields = []
                for _ in range(c.i16()):
                    ft = c.i16()
                    if not 0 <= ft < len(types):
                        raise Bad("field of unknown type")
                    ln = c.u8()
                    if not 1 <= ln <= 127:
                        raise Bad("field name length")
                    fields.append((c.take(ln).decode("ascii"), ft))
                if [f[0].encode() for f in fields] != sorted(f[0].encode() for f in fields):
                    raise Bad("fields not in name order")
                lists.append(fields)
            for f in lists[0]:
                if types[f[1]][0] != "basic":
                    raise Bad("value field %s is not basic" % f[0])
            for f in lists[1]:
                if types[f[1]][0] == "basic":
                    raise Bad("reference field %s is basic" % f[0])
            size = sum(BASIC_SIZE[types[f[1]][1]] for f in lists[0]) + 4 * len(lists[1])
            defs[tid] = (lists[0], lists[1], size)
            if c.p - start != n:
                raise Bad("definition size %d, content %d" % (n, c.p - start))
            summary["classes"][types[tid][1]] = [f[0] for f in lists[0] + lists[1]]
        elif rec == 4:
            tid = c.i16()
            if not 0 <= tid < len(types) or types[tid][0] != "class":
                raise Bad("object of a non-class type")
            objects.append(tid)
        elif rec == 5:
            tid = c.i16()
            count = c.i32()
            if not 0 <= tid < len(types) or types[tid][0] != "array" or count < 0:
                raise Bad("bad array declaration")
            arrays.append((tid, count))
        elif rec == 6:
            n = c.size()
            strings.append(units_to_text(mutf8_decode(c.take(n))))
        elif rec == 7:
            n = c.size()
            if body_index >= len(objects):
                raise Bad("body without declaration")
            tid = objects[body_index]
            body_index += 1
            if tid not in defs:
                raise Bad("body before its class definition")
            values, refs, size = defs[tid]
            if n != size:
                raise Bad("body size %d, definition says %d" % (n, size))
            body = Cursor(c.take(n))
            kept = {} if kept_values is not None else None
            for fname, ft in values:
                code = types[ft][1]
                raw = body.take(BASIC_SIZE[code])
                if kept is not None and code in BASIC_FORMAT:
                    kept[fname] = struct.unpack(BASIC_FORMAT[code], raw)[0]
                if code == -10:
                    num = struct.unpack(">i", raw)[0]
                    if not 0 <= num <= len(strings):
                        raise Bad("string %d not yet given" % num)
                if code == -1 and raw[0] not in (0, 1):
                    raise Bad("boolean byte %d" % raw[0])
            for fname, ft in refs:
                num = body.i32()
                if types[ft][0] == "class" and not 0 <= num <= len(objects):
                    raise Bad("reference %s to undeclared object %d" % (fname, num))
                if types[ft][0] == "array" and not 0 <= num <= len(arrays):
                    raise Bad("array %s not declared: %d" % (fname, num))
            if kept is not None:
                kept_values.setdefault(types[tid][1], []).append(kept)
        elif rec == 8:
            n = c.size()
            if array_index >= len(arrays):
                raise Bad("array body without declaration")
            tid, count = arrays[array_index]
            array_index += 1
            kind, code = types[types[tid][1]]
            esize = BASIC_SIZE[code] if kind == "basic" else 4
            if n != esize * count:
                raise Bad("array body %d bytes for %d elements" % (n, count))
            data = Cursor(c.take(n))
            if kind == "class" or code == -10:
                limit = len(objects) if kind == "class" else len(strings)
                for _ in range(count):
                    num = data.i32()
                    if not 0 <= num <= limit:
                        raise Bad("array element %d out of range" % num)
    summary["objects"] += len(objects)
    summary["arrays"] += len(arrays)
    summary["strings"] += strings
    return c.p


def walk(data, keep_values=False):
    """The summary of a stream; with keep_values, also "values": per class name, the number
    fields of each of its bodies in stream order, by field name."""
    summary = {"sections": 0, "records": {}, "classes": {}, "objects": 0, "arrays": 0, "strings": [],
               "compressed": [], "payload": []}
    if keep_values:
        summary["values"] = {}
    pos = 0
    while pos < len(data):
        if len(data) - pos < 13:
            raise Bad("truncated header")
        head = data[pos:pos + 13]
        summary["ids"] = "%08X %08X" % struct.unpack(">II", head[:8])
        if head[8:12] != b"\x01\x00\x01\x00" or head[12] not in (0, 1):
            raise Bad("bad header bytes %s" % head.hex())
        pos += 13
        summary["compressed"].append(head[12])
        if head[12]:
            z = zlib.decompressobj()
            records = z.decompress(data[pos:])
            if not z.eof:
                raise Bad("zlib stream not finished")
            summary["payload"].append(records.hex())
            used = walk_records(records, summary, summary.get("values"))
            if used != len(records):
                raise Bad("%d bytes after the closing record inside the zlib stream" % (len(records) - used))
            pos = len(data) - len(z.unused_data)
        else:
            used = walk_records(data[pos:], summary, summary.get("values"))
            summary["payload"].append(data[pos:pos + used].hex())
            pos += used
        summary["sections"] += 1
    return summary


def main():
    args = sys.argv[1:]
    with open(args[0], "rb") as f:
        data = f.read()
    try:
        summary = walk(data)
    except Bad as e:
        print("BAD STREAM:", e)
        return 1
    out = json.dumps(summary, sort_keys=True, ensure_ascii=True)
    print(out)
    failed = False
    for a in args[1:]:
        if a.startswith("--expect="):
            key, _, value = a[len("--expect="):].partition("=")
            got = summary
            for part in key.split("."):
                got = got.get(part) if isinstance(got, dict) else None
            if isinstance(got, list) and not isinstance(value, list):
                ok = value in [str(x) for x in got]
            else:
                ok = str(got) == value
            if not ok:
                print("EXPECTED %s=%s, found %r" % (key, value, got))
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

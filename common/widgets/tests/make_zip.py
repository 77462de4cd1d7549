"""Builds the zip archives of the extraction tests with Python's own zipfile module.

usage: make_zip.py <archive> <entry>...
An entry is one of
  dir:<name>             a folder entry (the name ends with a slash)
  file:<name>=<text>     a file entry holding text
  stored:<name>=<text>   a file entry holding text, not compressed
  big:<name>=<bytes>     a file entry of that many bytes (deflated)
  link:<name>=<target>   a Unix symbolic link entry
  truncate:<bytes>       cut the finished archive to that length
  patch:<hex>=<hex>      replace every occurrence of the first bytes by the second (same
                         length) in the finished archive, for names zipfile refuses to store
"""
import stat
import sys
import zipfile


def main():
    out = sys.argv[1]
    truncate = None
    patches = []
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_DEFLATED) as z:
        for spec in sys.argv[2:]:
            kind, _, rest = spec.partition(":")
            name, _, value = rest.partition("=")
            if kind == "dir":
                z.writestr(zipfile.ZipInfo(name if name.endswith("/") else name + "/"), b"")
            elif kind == "file":
                z.writestr(name, value.encode())
            elif kind == "stored":
                z.writestr(name, value.encode(), compress_type=zipfile.ZIP_STORED)
            elif kind == "big":
                z.writestr(name, bytes(i % 251 for i in range(int(value))))
            elif kind == "link":
                info = zipfile.ZipInfo(name)
                info.create_system = 3
                info.external_attr = (stat.S_IFLNK | 0o777) << 16
                z.writestr(info, value.encode())
            elif kind == "patch":
                patches.append((bytes.fromhex(name), bytes.fromhex(value)))
            elif kind == "truncate":
                truncate = int(name)
            else:
                raise SystemExit("unknown entry kind " + kind)
    if patches:
        with open(out, "rb") as f:
            data = f.read()
        for old, new in patches:
            assert len(old) == len(new)
            data = data.replace(old, new)
        with open(out, "wb") as f:
            f.write(data)
    if truncate is not None:
        with open(out, "r+b") as f:
            f.truncate(truncate)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""An independent workstation for the lock tests: takes the edit lock of a slab folder file the
way the protocol fixes it (an open-file-description write lock on byte 2**40, never waiting),
with nothing of ours in between. Commands on stdin, one answer line each:
  lock <path>     -> locked | busy | failed <errno>   (the lock is held until release)
  release <path>  -> ok
"""
import errno
import fcntl
import os
import struct
import sys

EDIT_LOCK_BYTE = 1 << 40


def flock_struct(kind: int) -> bytes:
    # struct flock on Linux x86-64: l_type, l_whence, then l_start, l_len, l_pid (0 for OFD).
    return struct.pack("hh4xqqi4x", kind, os.SEEK_SET, EDIT_LOCK_BYTE, 1, 0)


def main() -> int:
    held = {}
    for line in sys.stdin:
        parts = line.split()
        if not parts:
            continue
        command, path = parts[0], parts[1] if len(parts) > 1 else ""
        if command == "lock":
            fd = os.open(path, os.O_RDWR)
            try:
                fcntl.fcntl(fd, fcntl.F_OFD_SETLK, flock_struct(fcntl.F_WRLCK))
                held[path] = fd
                answer = "locked"
            except OSError as e:
                os.close(fd)
                answer = "busy" if e.errno in (errno.EAGAIN, errno.EACCES) else f"failed {e.errno}"
        elif command == "release":
            fd = held.pop(path, None)
            if fd is not None:
                os.close(fd)
            answer = "ok"
        else:
            answer = "unknown " + command
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

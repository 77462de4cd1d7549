"""Derives PBKDF2-HMAC-SHA256 with Python's hashlib, an implementation of its own, to check the
administrator password hash the workshop stores.

    python3 check_pbkdf2.py ITERATIONS SALT_BASE64 HASH_BYTES < password (UTF-8)

Prints the derived key in base64."""

import base64
import hashlib
import sys


def main():
    iterations = int(sys.argv[1])
    salt = base64.b64decode(sys.argv[2], validate=True)
    length = int(sys.argv[3])
    password = sys.stdin.buffer.read()
    key = hashlib.pbkdf2_hmac("sha256", password, salt, iterations, dklen=length)
    sys.stdout.write(base64.b64encode(key).decode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

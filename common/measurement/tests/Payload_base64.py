"""Writes the standard base64 text of the bytes given as hex in the first argument.

The measurement's preview payload is checked against it, so that the encoder agrees
with a second implementation byte for byte.
"""

import base64
import sys


def main() -> int:
    sys.stdout.write(base64.b64encode(bytes.fromhex(sys.argv[1])).decode())
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Writes random valid Intel HEX files and the 16-bit words intelhex reads from them.

Usage: random_hex.py FOLDER COUNT. For each file i: FOLDER/i.hex and FOLDER/i.words, one
"word_address value" line per word (a word is two bytes at an even byte address, low byte
first). Runs start at even addresses and have even lengths, so every data record has an even
byte count; some lie beyond 64 KB (extended linear address records) and some files carry a
start address.
"""
import os
import random
import sys

from intelhex import IntelHex


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(1234)
    for n in range(count):
        ih = IntelHex()
        for _ in range(rng.randint(1, 12)):
            start = 2 * rng.randint(0, 0x60000)
            length = 2 * rng.randint(1, 300)
            for offset in range(length):
                ih[start + offset] = rng.randint(0, 255)
        if rng.random() < 0.3:
            ih.start_addr = {"EIP": rng.randint(0, 0xFFFFFFFF)}
        path = os.path.join(folder, "%d.hex" % n)
        ih.write_hex_file(path, byte_count=rng.choice([2, 16, 32, 64]))
        check = IntelHex(path)
        with open(os.path.join(folder, "%d.words" % n), "w") as out:
            addresses = sorted(a for a in check.addresses() if a % 2 == 0)
            for a in addresses:
                out.write("%d %d\n" % (a // 2, check[a] | check[a + 1] << 8))
    return 0


if __name__ == "__main__":
    sys.exit(main())

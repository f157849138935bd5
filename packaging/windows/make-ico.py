#!/usr/bin/env python3
"""Makes the program's Windows icon (.ico) from the window icon BMP and the desktop icon PNGs.

Usage: make-ico.py OUT.ico ICON.bmp [PNG...]
The BMP (24 bits, as data/images/icon.bmp) becomes a 32-bit entry whose see-through parts are the
pixels of the colour of its top-left pixel, as the game treats it. Each PNG (packaging/icons, already
transparent) goes in as it is, which Windows reads from Vista on. Standard library only.
"""

import struct
import sys


def bmp_entry(path):
    """(width, height, bytes) of a 32-bit icon image made from a 24-bit bottom-up BMP."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0 or width <= 0 or height == 0:
        sys.exit(f"{path}: not an uncompressed 24-bit BMP")
    bottom_up = height > 0
    height = abs(height)
    stride = (width * 3 + 3) & ~3

    def pixel(x, y):  # y counts from the top
        row = height - 1 - y if bottom_up else y
        at = offset + row * stride + x * 3
        return data[at : at + 3]

    key = pixel(0, 0)
    colour = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(height)):  # icon images are stored bottom-up
        mask_row = bytearray(mask_stride)
        for x in range(width):
            bgr = pixel(x, y)
            clear = bgr == key
            colour += bgr + (b"\x00" if clear else b"\xff")
            if clear:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return width, height, header + bytes(colour) + bytes(mask)


def png_entry(path):
    """(width, height, bytes) of a PNG taken as it is."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    width, height = struct.unpack_from(">II", data, 16)
    return width, height, data


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    entries = [bmp_entry(sys.argv[2])] + [png_entry(p) for p in sys.argv[3:]]
    entries.sort(key=lambda e: e[0])
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for width, height, data in entries:
        if width > 256 or height > 256:
            sys.exit("icon images are at most 256 pixels wide")
        # A side of 256 is written as 0.
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, _, data in entries)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()

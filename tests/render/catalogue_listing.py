"""Prints the art generator's sprite catalogue, one sprite a line:
sheet, sprite number, x, y, width, height, offsetX, offsetY.

usage: python3 catalogue_listing.py ARTGEN_DIRECTORY
"""
import sys

sys.path.insert(0, sys.argv[1])
import catalogue  # noqa: E402

for sheet, (_, _, _, table) in enumerate(catalogue.SHEETS):
    for n, (x, y, w, h, off_x, off_y) in sorted(table.items()):
        print(sheet, n, x, y, w, h, off_x, off_y)

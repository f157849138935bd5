"""The game's sprite catalogue, as the generator lays out the sheets: file, size and, per
sprite number, (x, y, w, h, offsetX, offsetY) on the sheet. The one record of it on the Python
side (the icon maker reads it too); it must agree entry by entry with the game's tables in
src/merva_image2, which the test data.catalogue_agreement checks.

A sprite is drawn with its top-left corner at its cell's anchor minus (offsetX, offsetY); the
cell's ground centre lies 16 pixels right of and 8 below the anchor, so inside the sprite it is
at (offsetX + 16, offsetY + 8).
"""

TABLE_A = {n: ((n - 1) % 4 * 96, (n - 1) // 4 * 96, 96, 96, 32, 56) for n in range(1, 17)}
# Sprite 16 (the pillar on sheet 0, a lone pier on sheet 1) ends at the pillar's standing line,
# the front corner of its plinth: when the pillar sinks, the renderer keeps its rectangle's bottom
# row as the ground line, so no row of it may lie below the ground it stands on.
PILLAR_HEIGHT = 75
TABLE_A[16] = (288, 288, 96, PILLAR_HEIGHT, 32, 56)

TABLE_B = {
    1: (0, 0, 64, 80, 16, 56),
    2: (64, 0, 64, 80, 16, 56),
    3: (128, 0, 64, 80, 16, 56),
    4: (192, 0, 64, 80, 16, 56),
    5: (0, 80, 64, 80, 16, 56),
    6: (64, 80, 64, 80, 16, 56),
    7: (0, 160, 64, 104, 16, 80),
    8: (64, 160, 64, 104, 16, 80),
    9: (128, 168, 64, 80, 16, 56),
    10: (192, 168, 64, 80, 16, 56),
}

TABLE_C = {
    1: (32, 0, 32, 16, 0, 0),
    2: (64, 0, 32, 16, 0, 0),
    3: (96, 0, 32, 16, 0, 0),
    4: (128, 0, 32, 16, 0, 0),
    5: (160, 0, 32, 16, 0, 0),
    6: (0, 16, 32, 16, 0, 0),
    7: (32, 16, 32, 16, 0, 0),
    8: (64, 16, 32, 16, 0, 0),
    9: (96, 16, 32, 16, 0, 0),
    10: (128, 16, 32, 16, 0, 0),
    11: (160, 16, 32, 16, 0, 0),
    12: (192, 64, 32, 16, 0, 0),
    13: (224, 64, 32, 16, 0, 0),
}

SHEETS = [
    ('Merva071006-1.png', 384, 384, TABLE_A),
    ('Merva071006-2.png', 384, 384, TABLE_A),
    ('Merva071006-5.png', 256, 264, TABLE_B),
    ('Merva071009-1.png', 256, 80, TABLE_C),
]


def ground_centre(entry):
    x, y, w, h, off_x, off_y = entry
    return off_x + 16, off_y + 8

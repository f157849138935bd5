"""Scene previews: lays the sheets out exactly as the game's renderer does, on a 12 x 12 ring.

The maps come from the game's own rules (floor tile frequencies, ring pieces, one arch), with
a seeded generator of ours; the drawing follows the renderer: view cell (p, q) anchors at canvas
pixel (16q, 8p + 80), a sprite's top-left at that anchor minus its offsets, floor first, then
pieces and the pillar row by row, left to right.
"""

import random

import numpy as np

import catalogue
import iso

FLOOR_ORDER = [1, 2, 7, 6, 8, 4, 3, 5, 9, 10, 11]


def floor_sprite(rng):
    if rng.getrandbits(32) % 2 == 0:
        return 1
    if rng.getrandbits(32) % 3 == 0:
        return 2
    if rng.getrandbits(32) % 4 == 0:
        return 7
    return FLOOR_ORDER[rng.getrandbits(32) % 11]


def generate_floor(size, rng):
    return [[None if y in (0, size - 1) or x in (0, size - 1) else (3, floor_sprite(rng))
             for x in range(size)] for y in range(size)]


def try_walls(size, rng):
    grid = [[None] * size for _ in range(size)]
    arch = False
    last = size - 1
    for y in range(size):
        for x in range(size):
            if 0 < x < last and 0 < y < last:
                continue
            sheet = rng.getrandbits(32) % 2
            corner = {(0, 0): 6, (last, 0): 8, (0, last): 7, (last, last): 5}.get((x, y))
            if corner:
                grid[y][x] = (sheet, corner)
                continue
            row_edge = y in (0, last)
            if rng.getrandbits(32) % 8 != 0:
                grid[y][x] = (sheet, 13 if row_edge else 14)
                continue
            k = rng.getrandbits(32) % 5
            plain = (1, 13 if row_edge else 14)
            if k < 3:
                piece = (2, (2 + 2 * k) if row_edge else (1 + 2 * k))
            elif k == 3:
                piece = plain if arch else (2, 7 if row_edge else 8)
                arch = True
            else:
                if row_edge:
                    piece = (2, 10) if y == 0 else plain
                else:
                    piece = (2, 9) if x == 0 else plain
            grid[y][x] = piece
    return grid if arch else None


def generate_walls(size, rng):
    while True:
        g = try_walls(size, rng)
        if g:
            return g


def view_of(grid):
    """The grid turned by 45 degrees: {(p, q): cell} for every filled cell."""
    h = len(grid)
    return {(r + c, c - r + h - 1): cell for r, row in enumerate(grid) for c, cell in enumerate(row)
            if cell is not None}


def expand_by_three(grid):
    out = [[None] * (3 * len(grid[0])) for _ in range(3 * len(grid))]
    for r, row in enumerate(grid):
        for c, cell in enumerate(row):
            out[3 * r + 1][3 * c + 1] = cell
    return out


def blit(canvas, sheets, sheet, n, ax, ay):
    x, y, w, h, ox, oy = catalogue.SHEETS[sheet][3][n]
    src = sheets[sheet][y:y + h, x:x + w]
    opaque = np.any(src != iso.KEY, axis=2)
    X0, Y0 = ax - ox, ay - oy
    H, W = canvas.shape[:2]
    for j in range(h):
        yy = Y0 + j
        if not 0 <= yy < H:
            continue
        xs = np.arange(w) + X0
        ok = opaque[j] & (xs >= 0) & (xs < W)
        canvas[yy, xs[ok]] = src[j, ok]


def compose(sheets, walls, floor, player):
    """The whole canvas (the game's off-screen view) with the pillar on map cell player."""
    n = len(floor) + len(floor[0]) - 1
    canvas = np.zeros((8 * (n + 1) + 80, 16 * (n + 1), 3), np.uint8)
    for (p, q), (sheet, s) in sorted(view_of(floor).items()):
        blit(canvas, sheets, sheet, s, 16 * q, 8 * p + 80)
    objects = view_of(expand_by_three(walls))
    px_, py_ = player
    rows = 3 * len(walls)
    vr, vc = (3 * px_ + 1) + (3 * py_ + 1), rows + (3 * px_ + 1) - 1 - (3 * py_ + 1)
    for p in range(n):
        for q in range(n):
            if (p, q) == (vr, vc):
                blit(canvas, sheets, 0, 16, 16 * q, 8 * p + 80)
            if (p, q) in objects:
                sheet, s = objects[(p, q)]
                blit(canvas, sheets, sheet, s, 16 * q, 8 * p + 80)
    return canvas, (vr, vc)


def screen(canvas, view_pos, width=320, height=240):
    """The 320 x 240 window the game shows around the pillar."""
    vr, vc = view_pos
    sx, sy = width // 2 - 16 * vc - 16, height // 2 - 8 * vr - 48
    out = np.zeros((height, width, 3), np.uint8)
    H, W = canvas.shape[:2]
    x0, y0 = max(0, -sx), max(0, -sy)
    x1, y1 = min(W, width - sx), min(H, height - sy)
    out[y0 + sy:y1 + sy, x0 + sx:x1 + sx] = canvas[y0:y1, x0:x1]
    return out


def showcase_maps(seed=1):
    """A floor and a ring holding every kind of ring piece, for the preview picture."""
    s = seed
    while True:
        rng = random.Random(s)
        floor = generate_floor(36, rng)
        walls = generate_walls(12, rng)
        kinds = {cell for row in walls for cell in row if cell and cell[0] == 2}
        kinds_by_type = {(c[1] + 1) // 2 for c in kinds if c[1] <= 6}
        if len(kinds_by_type) == 3 and (2, 9) in kinds and (2, 10) in kinds:
            return floor, walls, s
        s += 1

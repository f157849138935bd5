"""Preview pictures for people: each sheet scaled up with its sprite numbers and rectangles,
and the garden as the game draws it (whole view and four game-window shots)."""

import numpy as np
from PIL import Image

import catalogue
import iso
import scene

DIGITS = {
    '0': ['###', '#.#', '#.#', '#.#', '###'], '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'], '3': ['###', '..#', '###', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'], '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'], '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'], '9': ['###', '#.#', '###', '..#', '###'],
}
SCALES = [2, 2, 3, 4]


def label(img, text, x, y, size=2):
    """Writes a number in white on a dark box with its top-left at (x, y)."""
    w = (4 * len(text) + 1) * size
    h = 7 * size
    img[y:y + h, x:x + w] = (32, 32, 48)
    for k, ch in enumerate(text):
        for j, row in enumerate(DIGITS[ch]):
            for i, c in enumerate(row):
                if c == '#':
                    yy, xx = y + (j + 1) * size, x + (1 + 4 * k + i) * size
                    img[yy:yy + size, xx:xx + size] = (255, 255, 255)


def sheet_preview(sheet, pixels):
    """The sheet scaled up: see-through pixels as a checkerboard, sprite frames and numbers."""
    s = SCALES[sheet]
    big = np.repeat(np.repeat(pixels, s, axis=0), s, axis=1)
    key = np.all(big == iso.KEY, axis=2)
    ys, xs = np.mgrid[0:big.shape[0], 0:big.shape[1]]
    checker = np.where(((ys // 8 + xs // 8) % 2 == 0)[..., None], [214, 214, 220], [236, 236, 240])
    out = np.where(key[..., None], checker, big).astype(np.uint8)
    for n, (x, y, w, h, _, _) in catalogue.SHEETS[sheet][3].items():
        x0, y0, x1, y1 = x * s, y * s, (x + w) * s - 1, (y + h) * s - 1
        out[y0, x0:x1 + 1] = out[y1, x0:x1 + 1] = (120, 120, 150)
        out[y0:y1 + 1, x0] = out[y0:y1 + 1, x1] = (120, 120, 150)
        label(out, str(n), x0 + 2, y0 + 2)
    return Image.fromarray(out)


def scene_pictures(sheets):
    """(whole view, game-window shots): the showcase garden with the pillar at its start and
    four window-sized views of it, next to the arch, a doorway, the gate and a corner."""
    floor, walls, _ = scene.showcase_maps()
    canvas, view = scene.compose(sheets, walls, floor, (6, 6))
    shots = []
    for pos in window_spots(walls):
        c, v = scene.compose(sheets, walls, floor, pos)
        shots.append(scene.screen(c, v))
    grid = np.concatenate([np.concatenate(shots[:2], axis=1), np.concatenate(shots[2:], axis=1)], axis=0)
    return Image.fromarray(canvas), Image.fromarray(grid)


def window_spots(walls):
    """Cells just inside the ring next to the arch, a passage, the gate and the last corner."""
    last = len(walls) - 1

    def inside_of(x, y):
        return (min(max(x, 1), last - 1), min(max(y, 1), last - 1))
    found = {}
    for y, row in enumerate(walls):
        for x, cell in enumerate(row):
            if cell and cell[0] == 2:
                found.setdefault(cell[1], (x, y))
    spots = []
    for wanted in ((7, 8), (1, 2, 5, 6), (3, 4)):
        for n in wanted:
            if n in found:
                spots.append(inside_of(*found[n]))
                break
        else:
            spots.append((6, 6))
    spots.append((last - 1, last - 1))
    return spots

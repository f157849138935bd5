"""The thirteen 32 x 16 ground tiles: one meadow texture that tiles seamlessly, plus details.

The game lays floor diamonds on a staggered grid, 16 pixels apart across and 8 down, every
second cell filled; so a diamond meets its four diagonal neighbours at offsets (+-16, +-8).
The meadow is painted on a 32 x 16 torus that is also unchanged by a shift of (16, 8); any
diamond cut from it continues its neighbours exactly. Every tile keeps that meadow along its
rim (see rim()) and puts its own detail only inside, so any mix of tiles is seamless.
"""

import numpy as np

from iso import value_noise2, hash01

W, H = 32, 16
MARGIN = 1

GRASS = {
    'deep': (58, 112, 50),
    'dark': (72, 132, 56),
    'mid': (88, 152, 64),
    'light': (110, 172, 74),
    'tip': (140, 194, 92),
}


def diamond_mask():
    """Pixels of the 32 x 16 diamond: exactly those a staggered 16 x 8 layout gives this tile."""
    ys, xs = np.mgrid[0:H, 0:W]
    return (np.abs(xs + 0.5 - 16) / 16 + np.abs(ys + 0.5 - 8) / 8) < 1


def rim():
    """The shared rim: diamond pixels within MARGIN pixels (across, down or diagonally) of a
    pixel outside the diamond. Tiles differ only inside it."""
    inside = np.pad(diamond_mask(), MARGIN)
    near_edge = np.zeros((H, W), bool)
    for dy in range(-MARGIN, MARGIN + 1):
        for dx in range(-MARGIN, MARGIN + 1):
            near_edge |= ~inside[MARGIN + dy:MARGIN + dy + H, MARGIN + dx:MARGIN + dx + W]
    return diamond_mask() & near_edge


def wrap(x, y):
    """Reduces torus coordinates: period 32 across, 16 down, and the (16, 8) shift."""
    return x % W, y % H


def meadow(seed=5):
    """The shared grass: soft colour clouds, then blades, all on the symmetric torus."""
    ys, xs = np.mgrid[0:H, 0:W].astype(float)
    def periodic_noise(sx, sy, sd):
        n1 = value_noise2(xs / sx, ys / sy, sd, period=(W // sx, H // sy))
        n2 = value_noise2((xs + 16) / sx, (ys + 8) / sy, sd, period=(W // sx, H // sy))
        return (n1 + n2) / 2
    cloud = periodic_noise(8, 4, seed) * 0.35 + periodic_noise(4, 2, seed + 1) * 0.4 + \
        periodic_noise(2, 2, seed + 2) * 0.25
    img = np.zeros((H, W, 3))
    pal = [np.array(GRASS[k], float) for k in ('dark', 'mid', 'light')]
    t = np.clip((cloud - 0.5) * 3.0 + 0.5, 0, 1)
    img[:] = pal[1]
    img = np.where((t < 0.28)[..., None], pal[0], img)
    img = np.where((t > 0.78)[..., None], pal[2], img)
    rng = np.random.RandomState(seed)
    for _ in range(30):
        x, y = rng.randint(0, 16), rng.randint(0, 16)
        length = rng.randint(1, 3)
        tip = GRASS['tip'] if rng.rand() < 0.6 else GRASS['light']
        lean = [1 if rng.rand() < 0.2 else 0 for _ in range(length)]
        for ox, oy in ((0, 0), (16, 8)):
            # a blade: lit tip over a darker stem, the stem leaning a little
            tx, ty = wrap(x + ox, y + oy)
            img[ty, tx] = tip
            for k in range(1, length + 1):
                sx, sy = wrap(x + ox + lean[k - 1] * k, y + oy + k)
                img[sy, sx] = GRASS['dark']
    for _ in range(10):
        x, y = rng.randint(0, 16), rng.randint(0, 16)
        for ox, oy in ((0, 0), (16, 8)):
            tx, ty = wrap(x + ox, y + oy)
            img[ty, tx] = GRASS['deep']
    return img


# ---------------------------------------------------------------- details
# Little pixel pictures: one character per pixel, '.' leaves the ground showing.

DAISY = ['.w.', 'wyw', '.w.']
BUTTERCUP = ['yY', 'Yo']
POPPY = ['.r.', 'rRr', '.g.', '.g.']
MUSHROOM = ['.rRr.', 'rwrrR', '..c..', '..c..']
MUSHROOM_SMALL = ['rwR', '.c.']
PEBBLE = ['.hs', 'hsS', 'sSd']
PEBBLE_SMALL = ['hs', 'sd']
LADYBUG = ['kR', 'Rk']
CLOVER = ['.C.', 'CGC', '.g.']
LEAF = ['..oO', '.oOo', 'oOo.', 'b...']
COLOURS = {
    'w': (250, 250, 244), 'y': (244, 204, 60), 'Y': (252, 226, 90), 'o': (214, 140, 40),
    'r': (214, 52, 48), 'R': (168, 34, 40), 'g': (60, 110, 46), 'c': (232, 224, 200),
    'h': (204, 204, 196), 's': (160, 158, 152), 'S': (128, 126, 122), 'd': (72, 80, 58),
    'k': (30, 28, 32), 'C': (126, 196, 96), 'G': (104, 178, 80), 'O': (190, 96, 36), 'b': (110, 80, 50),
}


def stamp(img, picture, x, y):
    for j, row in enumerate(picture):
        for i, ch in enumerate(row):
            if ch != '.':
                img[y + j, x + i] = COLOURS[ch]


def shadow_under(img, picture, x, y):
    """Darkens the grass one pixel up-right of a picture: the sun is low at the front-left."""
    mask = np.zeros(img.shape[:2], bool)
    for j, row in enumerate(picture):
        for i, ch in enumerate(row):
            if ch != '.':
                mask[y + j, x + i] = True
    shifted = np.zeros_like(mask)
    shifted[:-1, 1:] = mask[1:, :-1]
    shade = shifted & ~mask
    img[shade] = img[shade] * 0.78


def place(img, picture, x, y, shadow=True):
    if shadow:
        shadow_under(img, picture, x, y)
    stamp(img, picture, x, y)


def ellipse(cx, cy, rx, ry):
    ys, xs = np.mgrid[0:H, 0:W]
    return ((xs + 0.5 - cx) / rx) ** 2 + ((ys + 0.5 - cy) / ry) ** 2


def tufts(img, seed, shade_key, count):
    """Extra clumps of blades in the middle of the tile."""
    rng = np.random.RandomState(seed)
    free = ~rim() & diamond_mask()
    for _ in range(count):
        while True:
            x, y = rng.randint(4, 28), rng.randint(3, 12)
            if free[y + 1, x - 1:x + 2].all() and free[y, x]:
                break
        img[y, x] = GRASS['tip']
        img[y + 1, x] = GRASS[shade_key]
        img[y + 1, x - 1] = GRASS['light']
        img[y + 1, x + 1] = GRASS[shade_key]


def tile_details(n, img):
    """Paints the detail of tile n (1..13) over the meadow, inside the rim."""
    if n == 1:
        return
    if n == 2:                      # thicker grass
        tufts(img, 2, 'deep', 7)
    elif n == 7:                    # a sunny patch of clover
        e = ellipse(16, 8, 7, 3.2)
        patch = (e < 1) & (hash01(*np.mgrid[0:H, 0:W], 7) < 0.45)
        img[patch] = np.array(GRASS['light'], float)
        place(img, CLOVER, 11, 6, shadow=False)
        place(img, CLOVER, 17, 7, shadow=False)
    elif n == 3:                    # daisies
        for x, y in ((9, 6), (15, 4), (19, 8)):
            place(img, DAISY, x, y)
    elif n == 4:                    # pebbles
        place(img, PEBBLE, 10, 6)
        place(img, PEBBLE, 17, 8)
        place(img, PEBBLE_SMALL, 16, 4)
        place(img, PEBBLE_SMALL, 21, 7)
    elif n == 5:                    # a puddle with the sky in it
        e = ellipse(16, 8, 6.5, 2.8)
        img[e < 1.3] = np.array((80, 100, 62), float)
        img[e < 1] = np.array((90, 128, 160), float)
        img[(e < 0.45)] = np.array((112, 150, 182), float)
        ys, xs = np.mgrid[0:H, 0:W]
        glint = (e < 1) & (ys == 7) & ((xs == 14) | (xs == 15) | (xs == 18))
        img[glint] = np.array((226, 240, 250), float)
    elif n == 6:                    # poppies
        place(img, POPPY, 11, 4)
        place(img, POPPY, 17, 6)
    elif n == 8:                    # a bare, cracked patch of earth
        e = ellipse(16, 8, 7.5, 3.2)
        img[e < 1] = np.array((150, 116, 76), float)
        img[e < 0.45] = np.array((164, 130, 88), float)
        for x, y in ((11, 7), (12, 7), (13, 8), (14, 8), (15, 8), (16, 9), (14, 7), (15, 6),
                     (18, 8), (19, 8), (20, 7), (19, 9)):
            img[y, x] = np.array((96, 70, 46), float)
        img[(e >= 1) & (e < 1.3)] = img[(e >= 1) & (e < 1.3)] * 0.88
    elif n == 9:                    # mushrooms
        place(img, MUSHROOM, 11, 5)
        place(img, MUSHROOM_SMALL, 18, 8)
    elif n == 10:                   # buttercups
        for x, y in ((9, 7), (14, 5), (16, 9), (20, 6)):
            place(img, BUTTERCUP, x, y)
    elif n == 11:                   # clover with a ladybird on it
        place(img, CLOVER, 11, 5, shadow=False)
        place(img, CLOVER, 17, 7, shadow=False)
        place(img, LADYBUG, 14, 7)
    elif n == 12:                   # a flat stepping stone
        e = ellipse(16, 8, 8.5, 3.6)
        img[e < 1.15] = img[e < 1.15] * 0.75
        img[e < 1] = np.array((168, 166, 158), float)
        img[(e < 1) & (hash01(*np.mgrid[0:H, 0:W], 12) < 0.2)] = np.array((150, 148, 142), float)
        top = ellipse(15, 7.4, 7, 2.6) < 1
        img[top & (e < 0.6)] = np.array((186, 184, 176), float)
    elif n == 13:                   # a fallen leaf
        place(img, LEAF, 13, 5)
        tufts(img, 13, 'dark', 3)


def tile(n):
    """Tile n as an RGB array, and the mask of its diamond (outside it: see-through)."""
    base = meadow()
    img = base.copy()
    tile_details(n, img)
    touched = np.any(np.abs(img - base) > 0.5, axis=2)
    if np.any(touched & ~(diamond_mask() & ~rim())):
        raise ValueError(f'floor tile {n}: its detail reaches into the shared rim')
    return np.clip(np.rint(img), 0, 255).astype(np.uint8), diamond_mask()

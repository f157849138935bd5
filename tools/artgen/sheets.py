"""Renders the four tile sheets: which piece each sprite number shows, laid out per catalogue."""

import numpy as np

import catalogue
import floor
import iso
import pieces

# Sprite number -> the arms of its wall (named by the neighbour they reach) and whether a pier
# stands in the middle. 5..8 are the ring's corners, 13 and 14 its straight runs; the rest
# complete the set (wall ends, junctions, a crossing).
WALLS = {
    1: (('+x',), True), 2: (('+y',), True), 3: (('-x',), True), 4: (('-y',), True),
    5: (('-x', '-y'), True), 6: (('+x', '+y'), True), 7: (('+x', '-y'), True), 8: (('-x', '+y'), True),
    9: (('-x', '+x', '+y'), True), 10: (('-y', '+y', '+x'), True),
    11: (('-x', '+x', '-y'), True), 12: (('-y', '+y', '-x'), True),
    13: (('-x', '+x'), False), 14: (('-y', '+y'), False), 15: (('-x', '+x', '-y', '+y'), True),
}

PASSAGES = {
    1: (pieces.door, 'y'), 2: (pieces.door, 'x'),
    3: (pieces.gate, 'y'), 4: (pieces.gate, 'x'),
    5: (pieces.opening, 'y'), 6: (pieces.opening, 'x'),
    7: (pieces.arch, 'x'), 8: (pieces.arch, 'y'),
    9: (pieces.fence, 'y'), 10: (pieces.fence, 'x'),
}


def standing_items(sheet, n):
    if sheet == 2:
        make, along = PASSAGES[n]
        return make(along)
    if n == 16:
        return pieces.pillar() if sheet == 0 else pieces.lone_pier()
    arms, pier = WALLS[n]
    return pieces.wall(arms, pier=pier)


def render_sprite(sheet, n):
    """One sprite as an RGB array (key colour where see-through) of its catalogue size."""
    table = catalogue.SHEETS[sheet][3]
    entry = table[n]
    w, h = entry[2], entry[3]
    cx, cy = catalogue.ground_centre(entry)
    materials = pieces.materials_for('stone' if sheet != 1 else 'brick')
    items = standing_items(sheet, n)
    # Rendered with a one-pixel border, which must stay empty: nothing may be cut off.
    img = iso.render(items, materials, w + 2, h + 2, cx + 1, cy + 1)
    border = np.ones((h + 2, w + 2), bool)
    border[1:-1, 1:-1] = False
    if np.any(np.any(img != iso.KEY, axis=2) & border):
        raise ValueError(f'sheet {sheet} sprite {n} does not fit its {w} x {h} rectangle')
    img = img[1:-1, 1:-1]
    if (sheet, n) == (0, 16) and not np.any(img[h - 1] != iso.KEY):
        raise ValueError('the pillar must stand on the bottom row of its rectangle: the sinking '
                         'keeps that row as its ground line')
    return img


def floor_tile(n):
    img, mask = floor.tile(n)
    out = np.empty_like(img)
    out[:] = iso.KEY
    out[mask] = img[mask]
    return out


def render_sheet(sheet):
    """The whole sheet as an RGB array: key colour everywhere no sprite is drawn."""
    _, width, height, table = catalogue.SHEETS[sheet]
    img = np.empty((height, width, 3), np.uint8)
    img[:] = iso.KEY
    for n, (x, y, w, h, _, _) in table.items():
        img[y:y + h, x:x + w] = floor_tile(n) if sheet == 3 else render_sprite(sheet, n)
    return img

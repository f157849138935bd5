"""The 32 x 32 window icon: the pillar, drawn four times larger and filtered down, so its
eyes and flutes survive at that size; see-through pixels are the key colour, hard-edged."""

import numpy as np

import iso
import pieces

SIZE = 32
FACTOR = 4


def icon():
    big = SIZE * FACTOR
    items = pieces.pillar(eye_radius=3.7, eye_spread=10.5)
    img = iso.render(items, pieces.materials_for('stone'), big, big, big / 2, 26.4 * FACTOR,
                     scale=0.41 * FACTOR, outline=False).astype(float)
    mask = np.any(img != iso.KEY, axis=2)
    blocks = (SIZE, FACTOR, SIZE, FACTOR)
    cover = mask.reshape(blocks).mean(axis=(1, 3))
    rgb_sum = (img * mask[..., None]).reshape(SIZE, FACTOR, SIZE, FACTOR, 3).sum(axis=(1, 3))
    solid = cover >= 0.5
    out = np.empty((SIZE, SIZE, 3))
    out[:] = iso.KEY
    out[solid] = rgb_sum[solid] / (cover[solid] * FACTOR * FACTOR)[:, None]
    edge = np.zeros_like(solid)
    padded = np.pad(solid, 1)
    for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        edge |= solid & ~padded[1 + dy:1 + dy + SIZE, 1 + dx:1 + dx + SIZE]
    out[edge] = out[edge] * 0.5
    out = np.clip(np.rint(out), 0, 255).astype(np.uint8)
    return iso.keep_off_key(out, solid)

"""Surface colours of the garden's materials: stone blocks, brick, coping, marble, wood, iron.

A material is a function (P, N, extra) -> colours, with P the hit points and N the normals
(arrays of shape (n, 3), world units of iso.py) and colours as floats 0..255 before lighting.
Patterns repeat a whole number of times per map cell, so neighbouring wall pieces continue one
another's courses and joints.
"""

import numpy as np

from iso import CELL, KZ, hash01, value_noise2

MORTAR_PX = np.sqrt(2.0)     # world length that covers one screen pixel along a row or column


def face_coords(P, N):
    """(along, height_px, is_top): position along a vertical face and its height in pixels."""
    X, Y, Z = P[:, 0], P[:, 1], P[:, 2]
    is_top = N[:, 2] > 0.7
    along = np.where(np.abs(N[:, 0]) > np.abs(N[:, 1]), Y, X)
    return along, Z * KZ, is_top


def mix(a, b, t):
    t = np.asarray(t)[..., None]
    return np.asarray(a, float) * (1 - t) + np.asarray(b, float) * t


def speckle(P, seed, amount):
    """Fine grain, a few shades either way, so flat faces are not dead flat."""
    g = hash01(np.floor(P[:, 0] * 1.3), np.floor(P[:, 1] * 1.3), np.floor(P[:, 2] * 1.6), seed)
    return (g - 0.5) * 2 * amount


def coursed(P, N, course_px, block_len, seed):
    """Running-bond coursing on vertical faces.

    Returns (course, block, u_in_block, v_in_block_px, mortar): indices of the unit, position
    inside it (world along, pixels up) and whether the point lies on a mortar joint.
    """
    along, h, _ = face_coords(P, N)
    course = np.floor(h / course_px)
    v_in = h - course * course_px
    shifted = along + np.where(course % 2 == 1, block_len / 2, 0.0) + CELL * 8
    block = np.floor(shifted / block_len)
    u_in = shifted - block * block_len
    mortar = (v_in >= course_px - 1.0) | (u_in < MORTAR_PX)
    return course, block, u_in, v_in, mortar


def stone_wall(seed=11, base=(150, 152, 150), cool=(128, 134, 146), warm=(160, 150, 136),
               mortar=(92, 90, 88), blocks_per_cell=4, mossy=True):
    """Ashlar: large blocks, each its own shade, lit top edges, moss near the ground."""
    base, blue, warm, mortar_c = (np.array(c, float) for c in (base, cool, warm, mortar))

    def mat(P, N, extra):
        course, block, u_in, v_in, mortar = coursed(P, N, 8.0, CELL / blocks_per_cell, seed)
        key = block % blocks_per_cell
        r1 = hash01(course, key, seed)
        r2 = hash01(course, key, seed + 7)
        c = mix(base, blue, np.clip(r1 * 1.6 - 0.5, 0, 1))
        c = mix(c, warm, np.clip(r2 * 1.8 - 1.1, 0, 1))
        c = c * (0.92 + 0.14 * r2)[:, None]
        top_edge = v_in >= 6.0
        bottom_edge = v_in < 1.0
        c = c + np.where(top_edge, 16, 0)[:, None] - np.where(bottom_edge, 10, 0)[:, None]
        c = c + speckle(P, seed, 5)[:, None]
        moss = value_noise2(P[:, 0] / 6 + P[:, 1] / 6, P[:, 2] / 3, seed + 3)
        if mossy:
            green = (P[:, 2] * KZ < 9) & (moss > 0.58 + P[:, 2] * KZ * 0.03)
            c = np.where(green[:, None], mix(c, [92, 128, 64], 0.7), c)
        c = np.where(mortar[:, None], mortar_c + speckle(P, seed + 1, 4)[:, None], c)
        return c
    return mat


def brick_wall(seed=23):
    """Red brick in running bond with pale mortar; every brick a slightly different fire."""
    reds = np.array([[176, 74, 52], [158, 62, 46], [190, 96, 64], [140, 58, 48], [182, 84, 58]])
    mortar_c = np.array([196, 186, 166])
    bricks_per_cell = 8

    def mat(P, N, extra):
        course, block, u_in, v_in, mortar = coursed(P, N, 4.0, CELL / bricks_per_cell, seed)
        key = block % bricks_per_cell
        r = hash01(course, key, seed)
        c = reds[np.minimum((r * len(reds)).astype(int), len(reds) - 1)].astype(float)
        c = c * (0.94 + 0.1 * hash01(course, key, seed + 5))[:, None]
        c = c + np.where(v_in >= 2.0, 12, 0)[:, None]
        c = c + speckle(P, seed, 6)[:, None]
        c = np.where(mortar[:, None], mortar_c + speckle(P, seed + 1, 4)[:, None], c)
        return c
    return mat


def coping(seed=31, base=(218, 204, 168)):
    """Pale sandstone slabs on top of the walls; joints every third of a cell."""
    base = np.array(base, float)

    def mat(P, N, extra):
        X, Y = P[:, 0], P[:, 1]
        third = CELL / 3
        jx = ((X + third / 2 + CELL * 4) % third) < MORTAR_PX
        jy = ((Y + third / 2 + CELL * 4) % third) < MORTAR_PX
        slab = np.floor((X + third / 2) / third) * 7 + np.floor((Y + third / 2) / third)
        tone = hash01(slab, seed)
        c = base * (0.93 + 0.1 * tone)[:, None]
        c = c + speckle(P, seed, 6)[:, None]
        top = N[:, 2] > 0.7
        inner_x = np.abs(Y) < third / 2 - 1
        inner_y = np.abs(X) < third / 2 - 1
        joint = top & ((jx & inner_x) | (jy & inner_y))
        side_joint = ~top & ((np.abs(N[:, 1]) > 0.7) & jx | (np.abs(N[:, 0]) > 0.7) & jy)
        c = np.where((joint | side_joint)[:, None], c * 0.72, c)
        return c
    return mat


def marble(seed=41):
    """Warm white marble with faint veins; darker grooves on fluted shafts."""
    base = np.array([238, 228, 206])
    vein = np.array([196, 184, 170])

    def mat(P, N, extra):
        X, Y, Z = P[:, 0], P[:, 1], P[:, 2]
        n = value_noise2(X / 5 + Z / 9, Y / 5 - Z / 7, seed)
        v = np.abs(n - 0.5) < 0.03
        c = np.where(v[:, None], mix(base, vein, 0.6), base) + speckle(P, seed, 3)[:, None]
        if 'flutes' in extra:
            cx, cy, count = extra['flutes']
            phi = np.arctan2(Y - cy, X - cx)
            groove = np.cos(phi * count) > 0.4
            c = np.where(groove[:, None], c * 0.86, c)
        return c
    return mat


def wood(base=(120, 78, 46), seed=51, planks_along=None):
    """Painted or plain timber with a lengthwise grain; planks of width planks_along (world)."""
    base = np.array(base, float)

    def mat(P, N, extra):
        X, Y, Z = P[:, 0], P[:, 1], P[:, 2]
        along, h, is_top = face_coords(P, N)
        grain_dir = extra.get('grain', 'z')
        if grain_dir == 'z':
            g = value_noise2(along * 1.2, h / 6, seed)
        else:
            g = value_noise2(along / 6, h * 1.5, seed)
        c = base * (0.9 + 0.2 * g)[:, None] + speckle(P, seed, 4)[:, None]
        if planks_along is not None:
            seam = ((along + CELL * 4) % planks_along) < 0.9 * MORTAR_PX
            c = np.where((seam & ~is_top)[:, None], c * 0.7, c)
        return c
    return mat


def flat(rgb, seed=61, grain=4):
    rgb = np.array(rgb, float)

    def mat(P, N, extra):
        return rgb + speckle(P, seed, grain)[:, None]
    return mat


def iron(seed=71):
    """Wrought iron, almost black with a cool sheen."""
    return flat((58, 62, 74), seed, 3)


def people_sign():
    """A white board showing a little person: this way is for people."""
    board = np.array([240, 238, 228])
    ink = np.array([46, 70, 140])

    def mat(P, N, extra):
        X, Y, Z = P[:, 0], P[:, 1], P[:, 2]
        a = (X if extra['along'] == 'x' else Y) * np.sqrt(0.5)   # screen pixels along the board
        h = Z * KZ
        head = a ** 2 + (h - 27.6) ** 2 <= 1.3 ** 2
        body = (h >= 22.4) & (h <= 26.0) & (np.abs(a) <= 1.1 + (h - 22.4) * 0.1)
        legs_gap = (h < 24.0) & (np.abs(a) < 0.45)
        person = head | (body & ~legs_gap)
        c = np.where(person[:, None], ink, board) + speckle(P, 5, 3)[:, None]
        front = np.abs(N[:, 2]) < 0.5
        return np.where(front[:, None], c, board * 0.9)
    return mat

"""Geometry of every standing sprite: garden walls, corner piers, passages, the arch, the fences
and the pillar, as lists of iso.Item solids around their cell's ground centre.

Orientation words: 'x' is a map row (down-right on screen), 'y' a map column (down-left).
Arms are named by the neighbour they reach: '+x' the next cell along the row, '-y' the previous
cell along the column, and so on. Every wall stays inside the middle third of its cell across,
so 64-pixel-wide passages and 96-pixel-wide walls join at the cell edges without gaps.
"""

import numpy as np

import materials as M
from iso import CELL, KZ, Item, box, capsule, cell_box, cu, cylinder_along, half_space, \
    intersect, lathe, px, sphere, subtract, union

BODY = 0.14        # half thickness of a wall body, cells
CAP = 1.0 / 6.0    # half thickness of the coping, cells: the wall's full third
WALL_H = 32        # wall body height, pixels
CAP_H = 4          # coping height, pixels
FOOT_H = 3         # footing course height, pixels: as thick as the coping, so the wall's
                   # foot covers the ground of its third of the cell
PIER = 0.2         # half side of a corner pier, cells
PIER_H = 40        # pier body height, pixels

ARMS = {'+x': (0, 0.5, 'x'), '-x': (-0.5, 0, 'x'), '+y': (0, 0.5, 'y'), '-y': (-0.5, 0, 'y')}


def materials_for(sheet_material):
    """The material table of one wall set: 'stone' (sheet 0) or 'brick' (sheet 1)."""
    body = M.stone_wall() if sheet_material == 'stone' else M.brick_wall()
    return {
        'body': body,
        'coping': M.coping(),
        'footing': M.coping(seed=33, base=(150, 146, 136)),
        'marble': M.marble(),
        'stone': M.stone_wall(),
        'sandstone': M.coping(seed=37),
        'wood': M.wood(),
        'door': M.wood(base=(62, 120, 88), seed=53, planks_along=CELL / 14),
        'roof': M.flat((150, 64, 52), grain=6),
        'iron': M.iron(),
        'brass': M.flat((224, 184, 72), grain=3),
        'paint': M.wood(base=(238, 236, 226), seed=57),
        'dark': M.flat((40, 36, 44), grain=2),
        'sign': M.people_sign(),
        'archstone': M.stone_wall(seed=13, base=(222, 204, 166), cool=(206, 194, 170),
                                  warm=(230, 200, 150), mortar=(156, 136, 106), mossy=False),
    }


def arm_span(arm, half):
    """(u0, u1, v0, v1) of an arm of given half thickness, from the centre to a cell edge."""
    lo, hi, axis = ARMS[arm]
    lo = lo if lo < 0 else -half
    hi = hi if hi > 0 else half
    if axis == 'x':
        return lo, hi, -half, half
    return -half, half, lo, hi


def wall(arms, pier=False):
    """A garden wall whose arms run from the cell centre to the named cell edges."""
    items = []
    for arm in arms:
        u0, u1, v0, v1 = arm_span(arm, BODY)
        items.append(Item(cell_box(u0, u1, v0, v1, 0, WALL_H), 'body'))
        u0, u1, v0, v1 = arm_span(arm, CAP)
        items.append(Item(cell_box(u0, u1, v0, v1, WALL_H, WALL_H + CAP_H), 'coping'))
        items.append(Item(cell_box(u0, u1, v0, v1, 0, FOOT_H), 'footing'))
    if pier:
        items += pier_items(0.0, 0.0)
    return items


def pier_items(u, v, height=PIER_H, half=PIER):
    """A square pier with a coping cap and a ball on top, centred on (u, v) cells."""
    cap = half + 0.03
    top = height + 4
    return [
        Item(cell_box(u - half, u + half, v - half, v + half, 0, height), 'body'),
        Item(cell_box(u - cap, u + cap, v - cap, v + cap, height, top), 'coping'),
        Item(lathe(cu(u), cu(v), [(0, px(top)), (cu(0.07), px(top)), (cu(0.07), px(top + 1.5)),
                                  (0, px(top + 1.5))]), 'coping'),
        Item(sphere(cu(u), cu(v), px(top + 1.5) + cu(0.085), cu(0.085)), 'sandstone'),
    ]


# ---------------------------------------------------------------- the pillar

def pillar(eye_radius=2.2, eye_spread=9.0, scale=1.0):
    """The hero: a white marble column with a square plinth, a torus, a fluted shaft, an
    echinus and a square abacus, standing on its cell's centre. Eye sizes in pixels at 1:1."""
    s = scale
    # Radii in world units (= half the on-screen width in pixels), heights in pixels.
    shaft_lo, shaft_hi = 13.5 * s, 12.3 * s         # the shaft tapers a little
    plinth, abacus = 16.0 * s, 15.6 * s             # half sides of the square slabs
    def h(pixels):
        return px(pixels * s)
    profile = [
        (0, h(3.5)), (14.0 * s, h(3.5)), (15.2 * s, h(4.5)), (15.6 * s, h(6.0)),   # torus
        (15.2 * s, h(7.5)), (14.2 * s, h(8.5)), (shaft_lo, h(9.5)),
        (shaft_hi, h(42.0)), (13.5 * s, h(42.5)), (13.5 * s, h(44.0)),             # necking
        (12.4 * s, h(44.5)), (13.4 * s, h(45.5)), (15.6 * s, h(47.0)),             # echinus
        (16.8 * s, h(48.5)), (0, h(48.5)),
    ]
    items = [
        Item(box(-plinth, plinth, -plinth, plinth, 0, h(4.0)), 'marble'),
        Item(lathe(0, 0, profile), 'marble', flutes=(0.0, 0.0, 16), bump=flute_bump(16, 0.0, 0.0, s),
             eyes=(0.0, 0.0, 33.0 * s, eye_spread * s, eye_radius * s)),
        Item(box(-abacus, abacus, -abacus, abacus, h(48.0), h(52.0)), 'marble'),
    ]
    return items


def flute_bump(count, cx, cy, s):
    """Turns shaft normals sideways across each flute so the grooves catch the light."""
    def bump(P, N):
        h = P[:, 2] * KZ / s
        on_shaft = (h > 10.0) & (h < 41.5) & (np.abs(N[:, 2]) < 0.5)
        phi = np.arctan2(P[:, 1] - cy, P[:, 0] - cx)
        tilt = 0.8 * np.sin(phi * count)
        a = phi + np.where(on_shaft, tilt, 0.0)
        out = N.copy()
        horiz = np.sqrt(N[:, 0] ** 2 + N[:, 1] ** 2)
        out[:, 0] = np.where(on_shaft, np.cos(a) * horiz, N[:, 0])
        out[:, 1] = np.where(on_shaft, np.sin(a) * horiz, N[:, 1])
        return out
    return bump


# ---------------------------------------------------------------- passages, arch and fences
# Written in the piece's own frame: a runs along the ring (-0.5 .. 0.5 cells), b across it
# (positive toward the viewer's side of a row piece), heights in pixels. along='x' lays a along
# the map row, along='y' along the map column.

class Frame:
    """Turns a piece's own (a, b, height) measures into world solids for one orientation."""

    def __init__(self, along):
        self.along = along

    def uv(self, a, b):
        return (a, b) if self.along == 'x' else (b, a)

    def box(self, a0, a1, b0, b1, h0, h1):
        if self.along == 'x':
            return cell_box(a0, a1, b0, b1, h0, h1)
        return cell_box(b0, b1, a0, a1, h0, h1)

    def point(self, a, b, h):
        u, v = self.uv(a, b)
        return cu(u), cu(v), px(h)

    def sphere(self, a, b, h, r_cells):
        x, y, z = self.point(a, b, h)
        return sphere(x, y, z, cu(r_cells))

    def rod(self, p0, p1, r_cells):
        return capsule(self.point(*p0), self.point(*p1), cu(r_cells))

    def across_cylinder(self, a, h, r_px, b0, b1):
        """A cylinder whose axis crosses the ring (along b) at position a, height h (pixels)."""
        axis = 'y' if self.along == 'x' else 'x'
        return cylinder_along(axis, cu(a), px(h), px(r_px), cu(b0), cu(b1))

    def peak(self, k, top_h, a0=0.0):
        """The solid under a ridge at height top_h (pixels) over a = a0, falling k pixels per
        cell of a on both sides: intersect it with a box to get a gable or a pointed top."""
        ax, ay = (1.0, 0.0) if self.along == 'x' else (0.0, 1.0)
        sides = [half_space(sign * ax * k / CELL, sign * ay * k / CELL, KZ, sign * k * a0 + top_h)
                 for sign in (1.0, -1.0)]
        return intersect(*sides)


def wall_run(f, a0, a1, body_h=WALL_H):
    """A stretch of plain wall with its coping between a0 and a1 along the ring."""
    return [Item(f.box(a0, a1, -BODY, BODY, 0, body_h), 'body'),
            Item(f.box(a0, a1, -CAP, CAP, body_h, body_h + CAP_H), 'coping'),
            Item(f.box(a0, a1, -CAP, CAP, 0, FOOT_H), 'footing')]


def door(along):
    """A green plank door with a brass knob under a little tiled gable, set into grey wall."""
    f = Frame(along)
    half, frame_w = 0.14, 0.045
    inner = half + frame_w
    gable = 0.25
    items = wall_run(f, -0.5, -gable) + wall_run(f, gable, 0.5)
    roof_body = subtract(f.box(-gable, gable, -BODY, BODY, 0, 38),
                         f.box(-half, half, -0.02, 1, -1, 28))
    proud = BODY + 0.015
    items += [
        Item(roof_body, 'body'),
        Item(f.box(-gable, -inner, -CAP, CAP, 0, FOOT_H), 'footing'),
        Item(f.box(inner, gable, -CAP, CAP, 0, FOOT_H), 'footing'),
        Item(f.box(-inner, -half, -proud, proud, 0, 28), 'sandstone'),
        Item(f.box(half, inner, -proud, proud, 0, 28), 'sandstone'),
        Item(f.box(-inner - 0.015, inner + 0.015, -proud, proud, 28, 32), 'sandstone'),
        Item(f.box(-half, half, -0.02, BODY - 0.035, 0, 28), 'door', grain='z'),
        Item(f.sphere(half - 0.05, BODY - 0.025, 14, 0.018), 'brass'),
        Item(intersect(f.box(-gable - 0.03, gable + 0.03, -CAP, CAP, 37, 48), f.peak(32.0, 47.5)),
             'roof'),
    ]
    return items


def gate(along):
    """A wrought-iron gate hung between two stone posts with ball finials."""
    f = Frame(along)
    post_in, post_top = 0.32, 38
    items = []
    for side in (-1, 1):
        lo, hi = sorted((side * post_in, side * 0.5))
        cap_lo, cap_hi = (lo - 0.015, hi) if side > 0 else (lo, hi + 0.015)   # overhangs the gate
        items += [
            Item(f.box(lo, hi, -0.15, 0.15, 0, post_top), 'stone'),
            Item(f.box(lo, hi, -CAP, CAP, 0, FOOT_H), 'footing'),
            Item(f.box(cap_lo, cap_hi, -CAP, CAP, post_top, post_top + 3), 'coping'),
            Item(f.sphere(side * (post_in + 0.5) / 2, 0, post_top + 3 + 5.0, 0.055), 'sandstone'),
        ]
    bars = []
    n = 11
    for i in range(n):
        a = -post_in + (i + 0.5) * (2 * post_in) / n
        top = 27 + 5 * np.cos(a / post_in * np.pi / 2)
        bars.append(f.rod((a, 0, 1.5), (a, 0, top), 0.011))
        bars.append(f.sphere(a, 0, top + 1.2, 0.018))
    rails = [f.box(-post_in, post_in, -0.012, 0.012, 4, 6),
             f.box(-post_in, post_in, -0.012, 0.012, 20, 22),
             f.box(-0.008, 0.008, -0.015, 0.015, 4, 22)]          # where the two leaves meet
    items.append(Item(union(*bars, *rails), 'iron', outline=False))
    return items


def opening(along):
    """A gap in the wall under a light timber beam, with a hanging sign: people only."""
    f = Frame(along)
    stub = 0.22
    items = wall_run(f, -0.5, -stub) + wall_run(f, stub, 0.5)
    post = 0.04
    sign_b = 0.06
    items += [
        Item(f.box(-stub, -stub + post, -0.05, 0.05, 0, 34), 'wood'),
        Item(f.box(stub - post, stub, -0.05, 0.05, 0, 34), 'wood'),
        Item(f.box(-stub - 0.04, stub + 0.04, -0.06, 0.06, 34, 37), 'wood', grain='a'),
        Item(f.box(-0.1, 0.1, sign_b - 0.01, sign_b + 0.01, 21, 30), 'sign', along=along,
             outline=False),
        Item(union(f.rod((-0.07, sign_b, 30), (-0.07, sign_b, 34), 0.005),
                   f.rod((0.07, sign_b, 30), (0.07, sign_b, 34), 0.005)), 'dark', outline=False),
    ]
    return items


def arch(along):
    """The arch: a tall, slender sandstone arch, far too narrow for a pillar, joined to the
    ring by two stretches of wall. It has a face: it is a character too."""
    f = Frame(along)
    half, pier, depth = 0.1, 0.09, 0.06     # half opening, pier width, half depth; cells
    outer = half + pier
    spring, top = 52, 72                    # springing line of the round top, cornice; pixels
    # The round top is a half circle as wide as the opening; across_cylinder takes its radius
    # as a screen height, hence * KZ.
    hole = union(f.box(-half, half, -1, 1, -1, spring),
                 f.across_cylinder(0.0, spring, cu(half) * KZ, -1, 1))
    rim, proud = 0.035, 0.015               # the moulding around the opening
    ring = subtract(union(f.box(-half - rim, half + rim, -depth - proud, depth + proud, 0, spring),
                          f.across_cylinder(0.0, spring, cu(half + rim) * KZ,
                                            -depth - proud, depth + proud)), hole)
    items = wall_run(f, -0.5, -outer) + wall_run(f, outer, 0.5)
    items += [
        Item(subtract(f.box(-outer, outer, -depth, depth, 0, top), hole), 'archstone',
             eyes=eyes_on_front(f, 0.0, spring + 12.5, 5.0, 1.6)),
        Item(ring, 'coping'),
        Item(f.box(-outer - 0.02, outer + 0.02, -depth - 0.025, depth + 0.025, top, top + 3),
             'coping'),
        Item(intersect(f.box(-outer, outer, -depth, depth, top + 3, top + 8), f.peak(28.0, top + 8)),
             'archstone'),
        Item(f.box(-outer - 0.015, outer + 0.015, -depth - 0.02, depth + 0.02, 0, 3), 'coping'),
    ]
    return items


def eyes_on_front(f, a, h, spread_px, radius_px):
    """The 'eyes' extra of iso.paint_eyes for a face centred over position a of a piece."""
    x, y, _ = f.point(a, 0.0, 0.0)
    return (x, y, h, spread_px, radius_px)


def fence(along):
    """A low white picket fence for the far edges: it hides nothing behind it."""
    f = Frame(along)
    parts = []
    n = 10
    for i in range(n):
        a = -0.5 + (i + 0.5) / n
        w = 0.022
        picket = intersect(f.box(a - w, a + w, -0.012, 0.012, 0, 15), f.peak(100.0, 16.0, a))
        parts.append(picket)
    rails = [f.box(-0.5, 0.5, -0.04, -0.012, 4, 6), f.box(-0.5, 0.5, -0.04, -0.012, 10, 12)]
    posts = [f.box(-0.5, -0.46, -0.04, 0.02, 0, 16), f.box(0.46, 0.5, -0.04, 0.02, 0, 16)]
    return [Item(union(*parts), 'paint', outline=False), Item(union(*rails, *posts), 'paint')]


def lone_pier():
    """A free-standing brick pier, a little taller than the wall, with its stone ball."""
    return pier_items(0.0, 0.0, height=PIER_H + 4, half=PIER + 0.02)

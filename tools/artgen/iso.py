"""Quarter-view ray caster: draws signed-distance solids as crisp, colour-keyed pixel sprites.

World frame of one map cell: X runs along the map row (down-right on screen), Y along the map
column (down-left), Z up. One map cell is CELL world units square; heights are given in screen
pixels through px(). The camera is the game's 2:1 quarter view (elevation 30 degrees), so world
point (X, Y, Z) lands on screen pixel
    x = cx + (X - Y) * 0.70711 * scale,   y = cy + (X + Y) * 0.35355 * scale - Z * 0.86603 * scale
where (cx, cy) is where the cell's ground centre falls in the sprite. At scale 1 a cell's ground
diamond is 96 x 48 pixels, exactly the one drawn by the game's renderer.

Every pixel is decided by one ray through its centre: no anti-aliasing, so silhouettes are hard
and the key colour never meets a blended fringe.
"""

import numpy as np

CELL = 48.0 * np.sqrt(2.0)          # world units per map cell side (96 screen pixels across)
KX = np.sqrt(0.5)                   # screen x per world unit along X - Y
KY = np.sqrt(0.5) / 2.0             # screen y per world unit along X + Y
KZ = np.sqrt(3.0) / 2.0             # screen y per world unit of height
TOWARD_EYE = np.array([KZ / KX * 0.5, KZ / KX * 0.5, 0.5])   # unit vector from scene to camera
LIGHT = np.array([0.1, 0.62, 0.85])
LIGHT = LIGHT / np.linalg.norm(LIGHT)                         # the one light: high, front-left

KEY = (255, 0, 255)


def px(h):
    """World height of a screen height given in pixels."""
    return h / KZ


def cu(u):
    """World length of a distance given in map cells."""
    return u * CELL


# ---------------------------------------------------------------- signed distance primitives
# Each primitive takes arrays X, Y, Z (world units) and returns the signed distance to its solid.

def box(x0, x1, y0, y1, z0, z1):
    cxv, cyv, czv = (x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2
    hx, hy, hz = abs(x1 - x0) / 2, abs(y1 - y0) / 2, abs(z1 - z0) / 2

    def sdf(X, Y, Z):
        qx = np.abs(X - cxv) - hx
        qy = np.abs(Y - cyv) - hy
        qz = np.abs(Z - czv) - hz
        outside = np.sqrt(np.maximum(qx, 0) ** 2 + np.maximum(qy, 0) ** 2 + np.maximum(qz, 0) ** 2)
        return outside + np.minimum(np.maximum(np.maximum(qx, qy), qz), 0)
    return sdf


def cell_box(u0, u1, v0, v1, h0, h1):
    """A box given in cell units (u along X, v along Y) and screen-pixel heights."""
    return box(cu(u0), cu(u1), cu(v0), cu(v1), px(h0), px(h1))


def sphere(x, y, z, r):
    def sdf(X, Y, Z):
        return np.sqrt((X - x) ** 2 + (Y - y) ** 2 + (Z - z) ** 2) - r
    return sdf


def capsule(a, b, r):
    """A round-ended rod from point a to point b (world coordinates)."""
    a = np.asarray(a, float)
    ab = np.asarray(b, float) - a
    ab2 = float(ab @ ab)

    def sdf(X, Y, Z):
        px_, py_, pz_ = X - a[0], Y - a[1], Z - a[2]
        t = np.clip((px_ * ab[0] + py_ * ab[1] + pz_ * ab[2]) / ab2, 0, 1)
        return np.sqrt((px_ - t * ab[0]) ** 2 + (py_ - t * ab[1]) ** 2 + (pz_ - t * ab[2]) ** 2) - r
    return sdf


def lathe(x, y, profile):
    """Solid of revolution about the vertical line through (x, y).

    profile: closed polygon [(radius, z), ...] in world units, listed around its outline; the
    solid is everything whose (distance from the axis, height) lies inside it.
    """
    pts = np.asarray(profile, float)

    def sdf(X, Y, Z):
        r = np.sqrt((X - x) ** 2 + (Y - y) ** 2)
        return polygon2d(pts, r, Z)
    return sdf


def polygon2d(pts, px_, py_):
    """Signed distance from points (px_, py_) to a closed 2-D polygon (negative inside)."""
    d = (px_ - pts[0, 0]) ** 2 + (py_ - pts[0, 1]) ** 2
    sign = np.ones_like(px_)
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i - 1]
        bx, by = pts[i]
        ex, ey = ax - bx, ay - by
        wx, wy = px_ - bx, py_ - by
        t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0, 1)
        dx, dy = wx - ex * t, wy - ey * t
        d = np.minimum(d, dx * dx + dy * dy)
        c1 = py_ >= by
        c2 = py_ < ay
        c3 = ex * wy > ey * wx
        flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
        sign = np.where(flip, -sign, sign)
    return sign * np.sqrt(d)


def cylinder_along(axis, c1, c2, r, lo, hi):
    """A horizontal cylinder whose axis runs along 'x' or 'y' from lo to hi; c1, c2 are the
    axis's other horizontal coordinate and its height (world units)."""
    def sdf(X, Y, Z):
        along, across = (X, Y) if axis == 'x' else (Y, X)
        radial = np.sqrt((across - c1) ** 2 + (Z - c2) ** 2) - r
        mid, half = (lo + hi) / 2, (hi - lo) / 2
        axial = np.abs(along - mid) - half
        outside = np.sqrt(np.maximum(radial, 0) ** 2 + np.maximum(axial, 0) ** 2)
        return outside + np.minimum(np.maximum(radial, axial), 0)
    return sdf


def union(*fs):
    def sdf(X, Y, Z):
        d = fs[0](X, Y, Z)
        for f in fs[1:]:
            d = np.minimum(d, f(X, Y, Z))
        return d
    return sdf


def subtract(f, *holes):
    def sdf(X, Y, Z):
        d = f(X, Y, Z)
        for h in holes:
            d = np.maximum(d, -h(X, Y, Z))
        return d
    return sdf


def intersect(*fs):
    def sdf(X, Y, Z):
        d = fs[0](X, Y, Z)
        for f in fs[1:]:
            d = np.maximum(d, f(X, Y, Z))
        return d
    return sdf


def half_space(nx, ny, nz, offset):
    """Everything with n . p <= offset (n need not be normalised)."""
    n = np.sqrt(nx * nx + ny * ny + nz * nz)

    def sdf(X, Y, Z):
        return (nx * X + ny * Y + nz * Z - offset) / n
    return sdf


# ---------------------------------------------------------------- hashing for textures

def hash01(*ints):
    """Deterministic pseudo-random value in [0, 1) for integer arrays (elementwise)."""
    h = np.uint64(0x9E3779B97F4A7C15)
    acc = np.zeros(np.broadcast(*[np.asarray(i) for i in ints]).shape, dtype=np.uint64)
    for k, i in enumerate(ints):
        v = np.asarray(i).astype(np.int64).astype(np.uint64)
        acc = acc ^ (v * np.uint64(0x100000001B3 + 2 * k + 1))
        acc = (acc ^ (acc >> np.uint64(29))) * h
        acc = acc ^ (acc >> np.uint64(32))
    return (acc & np.uint64(0xFFFFFF)).astype(np.float64) / float(0x1000000)


def value_noise2(x, y, seed, period=None):
    """Smooth value noise on a unit integer lattice, optionally periodic (px, py)."""
    x0, y0 = np.floor(x), np.floor(y)
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    xi, yi = x0.astype(np.int64), y0.astype(np.int64)

    def corner(dx, dy):
        cx_, cy_ = xi + dx, yi + dy
        if period is not None:
            cx_, cy_ = cx_ % period[0], cy_ % period[1]
        return hash01(cx_, cy_, seed)
    a = corner(0, 0) * (1 - fx) + corner(1, 0) * fx
    b = corner(0, 1) * (1 - fx) + corner(1, 1) * fx
    return a * (1 - fy) + b * fy


# ---------------------------------------------------------------- scenes and rendering

class Item:
    """One solid of a scene: its distance function, its material and optional extras."""

    def __init__(self, sdf, material, **extra):
        self.sdf = sdf
        self.material = material
        self.extra = extra


class Hits:
    """What the rays found: per hit ray its pixel, world point, normal and item index."""

    def __init__(self, pix_x, pix_y, P, N, item, depth):
        self.pix_x, self.pix_y, self.P, self.N, self.item, self.depth = pix_x, pix_y, P, N, item, depth
        self.outline = np.ones(len(item), bool)


def scene_sdf(items, X, Y, Z):
    """Distance to the nearest of all the items' solids."""
    d = items[0].sdf(X, Y, Z)
    for it in items[1:]:
        d = np.minimum(d, it.sdf(X, Y, Z))
    return d


def cast(items, width, height, cx, cy, scale=1.0, top=px(130), eps=0.01, max_steps=400):
    """Casts one ray per pixel centre; returns Hits for the rays that met a solid."""
    ys, xs = np.mgrid[0:height, 0:width]
    xs = xs.ravel().astype(float) + 0.5
    ys = ys.ravel().astype(float) + 0.5
    a = (xs - cx) / (KX * scale)                        # X - Y on the ray
    b = (ys - cy) / scale                               # (X + Y) * KY - Z * KZ on the ray
    Z0 = np.full_like(a, top)
    s = (b + Z0 * KZ) / KY
    P = np.stack([(s + a) / 2, (s - a) / 2, Z0], axis=1)
    t = np.zeros(len(a))
    alive = np.ones(len(a), bool)
    hit = np.zeros(len(a), bool)
    t_max = (top + 2.0) / TOWARD_EYE[2]                 # down to just below the ground
    for _ in range(max_steps):
        idx = np.nonzero(alive)[0]
        if len(idx) == 0:
            break
        Q = P[idx] - np.outer(t[idx], TOWARD_EYE)
        d = scene_sdf(items, Q[:, 0], Q[:, 1], Q[:, 2])
        done = d < eps
        hit[idx[done]] = True
        t[idx] += np.where(done, 0, np.maximum(d * 0.9, eps * 0.5))
        gone = done | (t[idx] > t_max)
        alive[idx[gone]] = False
    idx = np.nonzero(hit)[0]
    Q = P[idx] - np.outer(t[idx], TOWARD_EYE)
    N = normals(items, Q)
    item = nearest_item(items, Q)
    hits = Hits((xs[idx] - 0.5).astype(int), (ys[idx] - 0.5).astype(int), Q, N, item, -t[idx])
    for i, it in enumerate(items):
        if not it.extra.get('outline', True):
            hits.outline[item == i] = False
    return hits


def normals(items, Q, h=0.02):
    """Unit surface normals at points Q, from central differences of the scene's distance."""
    X, Y, Z = Q[:, 0], Q[:, 1], Q[:, 2]
    nx = scene_sdf(items, X + h, Y, Z) - scene_sdf(items, X - h, Y, Z)
    ny = scene_sdf(items, X, Y + h, Z) - scene_sdf(items, X, Y - h, Z)
    nz = scene_sdf(items, X, Y, Z + h) - scene_sdf(items, X, Y, Z - h)
    N = np.stack([nx, ny, nz], axis=1)
    return N / np.maximum(np.linalg.norm(N, axis=1, keepdims=True), 1e-9)


def nearest_item(items, Q):
    """Index of the item each point of Q lies on."""
    ds = np.stack([it.sdf(Q[:, 0], Q[:, 1], Q[:, 2]) for it in items], axis=1)
    return np.argmin(ds, axis=1)


def in_shadow(items, Q, N, max_dist=220.0, eps=0.01):
    """True where the way from a surface point toward the light is blocked."""
    start = Q + N * 0.08 + LIGHT * 0.15
    t = np.zeros(len(Q))
    alive = np.ones(len(Q), bool)
    blocked = np.zeros(len(Q), bool)
    for _ in range(200):
        idx = np.nonzero(alive)[0]
        if len(idx) == 0:
            break
        R = start[idx] + np.outer(t[idx], LIGHT)
        d = scene_sdf(items, R[:, 0], R[:, 1], R[:, 2])
        b = d < eps
        blocked[idx[b]] = True
        t[idx] += np.maximum(d, eps)
        gone = b | (t[idx] > max_dist) | (R[:, 2] > px(140))
        alive[idx[gone]] = False
    return blocked


def occlusion(items, Q, N, with_ground=True):
    """Ambient occlusion factor in [0, 1], 1 = open; the ground plane counts as an occluder."""
    occ = np.zeros(len(Q))
    for k, step in enumerate((1.5, 3.0, 6.0, 10.0)):
        R = Q + N * step
        d = scene_sdf(items, R[:, 0], R[:, 1], R[:, 2])
        if with_ground:
            d = np.minimum(d, R[:, 2])
        occ += (step - np.clip(d, 0, step)) / step * (0.5 ** k)
    return np.clip(1.0 - 0.55 * occ, 0.0, 1.0)


def paint_eyes(P, c, eyes):
    """Two round dark eyes with a white glint, painted where a surface faces the viewer.

    eyes: (x, y, height_px, spread_px, radius_px): the world point (x, y) below the middle of
    the face, the eyes' height, the screen distance between them and their radius in pixels.
    """
    ex, ey, eh, spread, rad = eyes
    across = (P[:, 0] - P[:, 1] - (ex - ey)) * KX      # screen pixels right of the middle
    up = P[:, 2] * KZ - eh
    for side in (-1, 1):
        dx = across - side * spread / 2
        inside = (dx / rad) ** 2 + (up / (rad * 1.35)) ** 2 <= 1.0
        glint = inside & (((dx + rad * 0.35) ** 2 + (up - rad * 0.5) ** 2) <= (rad * 0.45) ** 2)
        c = np.where(inside[:, None], np.array([34, 30, 40]), c)
        c = np.where(glint[:, None], np.array([250, 250, 250]), c)
    return c


def shade(hits, items, materials, ambient=0.50, diffuse=0.62):
    """Colours every hit: material colour lit by the one light, shadows and occlusion."""
    rgb = np.zeros((len(hits.P), 3))
    lit = np.clip(hits.N @ LIGHT, 0, 1)
    shadow = in_shadow(items, hits.P, hits.N)
    ao = occlusion(items, hits.P, hits.N)
    for i, it in enumerate(items):
        sel = hits.item == i
        if not np.any(sel):
            continue
        mat = materials[it.material]
        N = hits.N[sel]
        if 'bump' in it.extra:
            N = it.extra['bump'](hits.P[sel], N)
            lit[sel] = np.clip(N @ LIGHT, 0, 1)
        rgb[sel] = mat(hits.P[sel], N, it.extra)
        if 'eyes' in it.extra:
            rgb[sel] = paint_eyes(hits.P[sel], rgb[sel], it.extra['eyes'])
    light = ambient * ao + diffuse * lit * np.where(shadow, 0.0, 1.0) * (0.6 + 0.4 * ao)
    return rgb * light[:, None]


def shifted(a, dy, dx, fill):
    """a moved by (dy, dx) rows and columns, with fill coming in at the edges."""
    out = np.full_like(a, fill)
    h, w = a.shape
    out[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        a[max(-dy, 0):h + min(-dy, 0), max(-dx, 0):w + min(-dx, 0)]
    return out


def to_image(hits, rgb, width, height, outline=True):
    """Places shaded hits on a key-coloured canvas; outlines silhouettes and depth steps."""
    img = np.zeros((height, width, 3))
    img[:] = KEY
    mask = np.zeros((height, width), bool)
    depth = np.full((height, width), -1e9)
    img[hits.pix_y, hits.pix_x] = rgb
    mask[hits.pix_y, hits.pix_x] = True
    depth[hits.pix_y, hits.pix_x] = hits.depth
    may_outline = np.zeros((height, width), bool)
    may_outline[hits.pix_y, hits.pix_x] = hits.outline
    if outline:
        edge = np.zeros_like(mask)
        # silhouette: an opaque pixel next to a see-through one
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            edge |= mask & ~shifted(mask, dy, dx, False)
        # depth step: a pixel far behind its neighbour in front of it
        step = np.zeros_like(mask)
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            nbd = shifted(depth, dy, dx, -1e9)
            nbm = shifted(mask, dy, dx, False)
            step |= mask & nbm & (nbd - depth > 14.0)
        edge &= may_outline
        step &= may_outline
        img[edge] = img[edge] * 0.45 + np.array([30, 20, 40]) * 0.2
        img[step & ~edge] = img[step & ~edge] * 0.62
    out = np.clip(np.rint(img), 0, 255).astype(np.uint8)
    return keep_off_key(out, mask)


def keep_off_key(img, mask):
    """Nudges any visible colour that came close to the key colour away from it."""
    near = mask & (img[..., 0] > 190) & (img[..., 1] < 80) & (img[..., 2] > 190)
    img[near] = (img[near] * np.array([0.8, 1.0, 0.6])).astype(np.uint8)
    return img


def render(items, materials, width, height, cx, cy, scale=1.0, outline=True):
    """A width x height RGB sprite of the solids, the cell's ground centre at pixel (cx, cy)."""
    hits = cast(items, width, height, cx, cy, scale)
    rgb = shade(hits, items, materials)
    return to_image(hits, rgb, width, height, outline)

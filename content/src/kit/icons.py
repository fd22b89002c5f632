"""A tiny signed-distance drawing kit for the UI icons: shapes are distance fields on a
[-1, 1] square (y up), combined with min/max, filled with one anti-aliased edge."""
import math

import numpy as np


class Canvas:
    def __init__(self, size, aspect=1.0):
        self.size = size
        self.w = int(size * aspect)
        ys = (1.0 - (np.arange(size) + 0.5) / size * 2.0)
        xs = ((np.arange(self.w) + 0.5) / size * 2.0 - aspect)
        self.x, self.y = np.meshgrid(xs, ys)
        self.px = 2.0 / size
        self.rgba = np.zeros((size, self.w, 4))

    def fill(self, d, rgb, alpha=1.0):
        """Paints colour over everything inside the distance field d (< 0)."""
        a = np.clip(0.5 - d / self.px, 0, 1) * alpha
        rgb = np.broadcast_to(np.asarray(rgb, float), self.rgba[..., :3].shape) if np.ndim(rgb) == 1 else rgb
        out_a = a + self.rgba[..., 3] * (1 - a)
        safe = np.maximum(out_a, 1e-6)
        self.rgba[..., :3] = (rgb * a[..., None] + self.rgba[..., :3] * (self.rgba[..., 3] * (1 - a))[..., None]) / safe[..., None]
        self.rgba[..., 3] = out_a


# distance fields (c is the canvas, for its coordinate grid)
def circle(c, x, y, r):
    return np.hypot(c.x - x, c.y - y) - r


def ring(c, x, y, r, w):
    return np.abs(np.hypot(c.x - x, c.y - y) - r) - w


def box(c, x, y, hw, hh, r=0.0):
    qx = np.abs(c.x - x) - hw + r
    qy = np.abs(c.y - y) - hh + r
    return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r


def seg(c, x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    t = np.clip(((c.x - x0) * dx + (c.y - y0) * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(c.x - (x0 + t * dx), c.y - (y0 + t * dy)) - w


def poly(c, pts):
    """Convex polygon (counter-clockwise points)."""
    d = np.full(c.x.shape, -1e9)
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        L = math.hypot(ex, ey)
        d = np.maximum(d, ((c.x - x0) * ey - (c.y - y0) * ex) / L)
    return d


def sector(c, x, y, a0, a1):
    """Inside the angular range a0..a1 (radians, counter-clockwise) seen from (x, y)."""
    a = np.arctan2(c.y - y, c.x - x)
    mid = 0.5 * (a0 + a1)
    half = 0.5 * (a1 - a0)
    diff = np.abs((a - mid + math.pi) % (2 * math.pi) - math.pi)
    return (diff - half) * np.hypot(c.x - x, c.y - y)


def union(*ds):
    return np.minimum.reduce(ds)


def cut(a, b):
    return np.maximum(a, -b)


def star(c, x, y, r_out, r_in, n=5):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.pi / 2 + math.pi * k / n
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    # union of triangles from the centre keeps it exact enough for a glyph
    return union(*[poly(c, [(x, y), pts[k], pts[(k + 1) % (2 * n)]]) for k in range(2 * n)])

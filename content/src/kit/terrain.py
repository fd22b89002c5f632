"""Terrain from code: a height field on a fine grid (noise, carved channels, flattened roads),
sampled into a visual mesh and a simpler collision mesh, and a baked colour map."""
import math

import numpy as np

from . import common, images


def seg_distance(px, py, pts):
    """Distance from grid points to a polyline, and the polyline parameter (0..1) of the nearest point."""
    best = np.full(px.shape, 1e9)
    param = np.zeros(px.shape)
    lengths = [math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    total = sum(lengths)
    acc = 0.0
    for (ax, ay), (bx, by), seg in zip(pts[:-1], pts[1:], lengths):
        dx, dy = bx - ax, by - ay
        t = np.clip(((px - ax) * dx + (py - ay) * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
        d = np.hypot(px - (ax + t * dx), py - (ay + t * dy))
        closer = d < best
        best = np.where(closer, d, best)
        param = np.where(closer, (acc + t * seg) / total, param)
        acc += seg
    return best, param


def smooth_path(pts, samples=8):
    """Catmull-Rom through the control points, so roads and rivers bend smoothly."""
    out = []
    p = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out.append(tuple(pts[-1]))
    return out


def path_length(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def point_at(pts, s):
    """Point and unit direction at arc-length fraction s of a polyline."""
    total = path_length(pts)
    target = s * total
    acc = 0.0
    for a, b in zip(pts[:-1], pts[1:]):
        seg = math.dist(a, b)
        if acc + seg >= target or b is pts[-1]:
            t = 0 if seg == 0 else (target - acc) / seg
            d = ((b[0] - a[0]) / max(seg, 1e-9), (b[1] - a[1]) / max(seg, 1e-9))
            return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])), d
        acc += seg
    return pts[-1], (0.0, 1.0)


class Terrain:
    def __init__(self, size, fine=257, seed=1):
        self.size = size
        self.n = fine
        c = np.linspace(-size / 2, size / 2, fine)
        self.x, self.y = np.meshgrid(c, c)
        self.h = np.zeros((fine, fine))
        self.roads = []
        self.road_mask = np.zeros((fine, fine))
        self.seed = seed

    def noise(self, amp, cells, octaves=4, seed=0):
        self.h += amp * (images.fbm(self.n, self.n, cells, octaves, self.seed + seed) - 0.5) * 2

    def add(self, field):
        self.h += field

    def carve(self, pts, width, depth, bank=12.0):
        """A channel along a path: bed at -depth, sloping banks."""
        d, _ = seg_distance(self.x, self.y, pts)
        k = np.clip((d - width / 2) / bank, 0, 1)
        k = k * k * (3 - 2 * k)
        self.h = np.minimum(self.h, -depth * (1 - k) + self.h * k) if depth > 0 else self.h
        return d

    def road(self, pts, width, kind="dirt", min_height=None, smooth=9):
        """Flattens the ground along a road to a smoothed height profile (dipping through fords)."""
        d, param = seg_distance(self.x, self.y, pts)
        samples = 200
        prof = np.array([self.height(*point_at(pts, s / (samples - 1))[0]) for s in range(samples)])
        kernel = np.ones(smooth) / smooth
        prof = np.convolve(np.pad(prof, smooth, mode="edge"), kernel, mode="same")[smooth:-smooth]
        if min_height is not None:
            prof = np.maximum(prof, min_height)
        target = np.interp(param, np.linspace(0, 1, samples), prof)
        k = np.clip((d - width / 2) / 6.0, 0, 1)
        k = k * k * (3 - 2 * k)
        self.h = target * (1 - k) + self.h * k
        self.road_mask = np.maximum(self.road_mask, (d < width / 2).astype(float) * (2 if kind == "asphalt" else 1))
        self.roads.append((pts, width, kind, prof))

    def height(self, x, y, h=None):
        """Bilinear height at a world point (of the given height grid, by default the terrain's)."""
        f = (np.array([x, y]) + self.size / 2) / self.size * (self.n - 1)
        i = int(np.clip(math.floor(f[0]), 0, self.n - 2))
        j = int(np.clip(math.floor(f[1]), 0, self.n - 2))
        u, v = f[0] - i, f[1] - j
        h = self.h if h is None else h
        return float((h[j, i] * (1 - u) + h[j, i + 1] * u) * (1 - v) + (h[j + 1, i] * (1 - u) + h[j + 1, i + 1] * u) * v)

    def mesh(self, name, res, uv=True):
        """A grid mesh with `res` vertices a side (UVs span the colour map)."""
        c = np.linspace(-self.size / 2, self.size / 2, res)
        verts = [(float(x), float(y), self.height(x, y)) for y in c for x in c]
        faces = []
        uvs = []
        for j in range(res - 1):
            for i in range(res - 1):
                a = j * res + i
                q = (a, a + 1, a + res + 1, a + res)
                faces.append(q)
                if uv:
                    uvs.extend([((verts[k][0] / self.size + 0.5), (verts[k][1] / self.size + 0.5)) for k in q])
        me = common.mesh_data(name, verts, faces, uvs if uv else None)
        # normals from the height grid itself: Blender's threaded normal sums are not bit-stable
        hgrid = np.array([v[2] for v in verts]).reshape(res, res)
        step = self.size / (res - 1)
        gy, gx = np.gradient(hgrid, step)
        nrm = np.stack([-gx, -gy, np.ones_like(gx)], -1)
        nrm /= np.linalg.norm(nrm, axis=-1, keepdims=True)
        me.use_auto_smooth = True
        me.normals_split_custom_set_from_vertices([tuple(float(c) for c in n) for n in nrm.reshape(-1, 3)])
        return me

    def colour_map(self, palette, size=1024, seed=3):
        """Top-down colours: sand at the water line, grass, rock on slopes, roads, wet mud below water."""
        n = self.n
        idx = np.linspace(0, n - 1, size)
        # upsample heights and road mask
        h = np.array([np.interp(idx, np.arange(n), row) for row in self.h])
        h = np.array([np.interp(idx, np.arange(n), col) for col in h.T]).T
        r = np.array([np.interp(idx, np.arange(n), row) for row in self.road_mask])
        r = np.array([np.interp(idx, np.arange(n), col) for col in r.T]).T
        gy, gx = np.gradient(h, self.size / size)
        slope = np.hypot(gx, gy)
        noise = images.fbm(size, size, 24, 4, seed)
        fine = images.fbm(size, size, 96, 2, seed + 5)
        col = np.zeros((size, size, 3))
        grass = np.array(palette["grass"])
        dry = np.array(palette["dry"])
        g = grass[None, None, :] * (1 - noise[..., None] * 0.6) + dry[None, None, :] * (noise[..., None] * 0.6)
        col[:] = g
        sand = np.clip(1.0 - (h - 0.3) / 0.9, 0, 1)[..., None]
        col = col * (1 - sand) + np.array(palette["sand"]) * sand
        mud = np.clip(-h / 0.8, 0, 1)[..., None]
        col = col * (1 - mud) + np.array(palette["mud"]) * mud
        rock = np.clip((slope - 0.45) / 0.35, 0, 1)[..., None]
        col = col * (1 - rock) + np.array(palette["rock"]) * rock
        dirt = np.clip(r, 0, 1)[..., None] * (r < 1.5)[..., None]
        asph = np.clip(r - 1, 0, 1)[..., None]
        col = col * (1 - dirt) + np.array(palette["dirt"]) * dirt
        col = col * (1 - asph) + np.array(palette["asphalt"]) * asph
        col *= (0.88 + 0.24 * fine)[..., None]
        # image row 0 is the far (+y) edge
        return np.clip(col[::-1], 0, 1)

"""Procedural textures: car liveries on the body UV layout, tire and brake sets, road surfaces."""
import numpy as np

from . import images

LIVERIES = ["Plain", "Stripes", "TwoTone", "Camo", "Carbon", "Flames"]


def _grid(size):
    r = (np.arange(size) + 0.5) / size
    u = np.tile(r[None, :], (size, 1))
    v = np.tile((1.0 - r)[:, None], (1, size))
    return u, v


def livery(design, kind, size=512):
    """Multiplied with the paint: white shows the paint, darker values tint it.
    Top half of the texture is the side view, bottom half the top view (see body.uv_project)."""
    s = design.shape
    u, v = _grid(size)
    side = v >= 0.5
    z = (v - 0.5) * 2.0 * s["heightMax"]
    x = (v - 0.25) / 0.25 * design.W
    zbelt = np.vectorize(lambda t: design.at(t)["zbelt"])(u[0])[None, :].repeat(size, 0)
    zb = np.vectorize(lambda t: design.at(t)["zb"])(u[0])[None, :].repeat(size, 0)
    img = np.ones((size, size, 3))
    px = 1.0 / size

    def paint(mask, rgb):
        img[mask] = img[mask] * np.array(rgb)

    if kind == "Stripes":
        paint((~side) & (np.abs(x) > 0.07) & (np.abs(x) < 0.21), (0.1, 0.1, 0.11))
        paint(side & (z > zbelt - 0.2) & (z < zbelt - 0.13), (0.1, 0.1, 0.11))
    elif kind == "TwoTone":
        mid = zb + 0.45 * (zbelt - zb)
        paint(side & (z < mid), (0.22, 0.22, 0.24))
        paint(side & (np.abs(z - mid - 0.025) < 0.008), (1.0, 0.75, 0.2))
        cab0, cab1 = s["windows"][0][0] - 0.04, s["windscreen"][1] + 0.02
        paint((~side) & (u > cab0) & (u < cab1) & (np.abs(x) < 0.8 * design.W), (0.18, 0.18, 0.2))
    elif kind == "Camo":
        n = images.fbm(size, size, 6, 4, seed=sum(map(ord, s["name"])))
        paint(n > 0.55, (0.55, 0.6, 0.5))
        paint(n > 0.66, (0.42, 0.36, 0.3))
        paint(n < 0.38, (0.25, 0.27, 0.22))
    elif kind == "Carbon":
        weave = ((np.floor(u * size / 6) + np.floor(v * size / 6)) % 2).astype(float)
        shade = 0.16 + 0.1 * weave + 0.05 * np.sin((u + v) * size * 1.05)
        top_hood = (~side) & ((u > s["hood"]) | ((u > s["windows"][0][0]) & (u < s["windscreen"][0]) & (np.abs(x) < 0.7 * design.W)))
        img[top_hood] = shade[top_hood, None] * np.ones(3)
    elif kind == "Flames":
        zr = (z - zb) / np.maximum(zbelt - zb, 0.1)
        edge = 0.55 + 0.1 * np.sin(zr * 9.0) + 0.05 * np.sin(zr * 23.0 + 1.3)
        band = side & (zr > 0.12) & (zr < 0.95)
        flame = band & (u > edge)
        rim = band & (np.abs(u - edge) < 0.012)
        paint(flame, (0.12, 0.1, 0.1))
        img[rim] = np.array([1.0, 0.55, 0.15])
        hood_f = (~side) & (u > s["hood"] + 0.04) & (np.abs(x) < 0.55 * design.W * (1.0 - (u - s["hood"]) * 2))
        paint(hood_f, (0.12, 0.1, 0.1))

    # blacked-out pillars between the side windows, a dark sill strip and lower valances
    roof_line = np.vectorize(lambda t: design.at(t)["zbelt"] + 0.8 * (design.at(t)["ztop"] - design.at(t)["zbelt"]))(u[0])[None, :].repeat(size, 0)
    wins = sorted(s["windows"])
    for (a0, a1), (b0, b1) in zip(wins[:-1], wins[1:]):
        img[side & (u > a1 - 0.004) & (u < b0 + 0.004) & (z > zbelt + 0.015) & (z < roof_line)] = (0.05, 0.05, 0.06)
    img[side & (z < zb + 0.07)] *= 0.3
    valance = side & (z < zb + 0.13) & ((u > s["bumperFront"]) | (u < s["bumperBack"]))
    img[valance] *= 0.35

    # panel seams and a soft darkening towards the sills, on every livery
    def seam_u(t, mask):
        img[mask & (np.abs(u - t) < 1.2 * px)] *= 0.3

    lower = side & (z > zb + 0.06) & (z < zbelt - 0.01)
    for t in s["seams"]:
        seam_u(t, lower)
    for t in (s["hood"],):
        seam_u(t, (~side) & (np.abs(x) < 0.88 * design.W))
    if not s.get("tailgate"):
        seam_u(s["trunk"], (~side) & (np.abs(x) < 0.88 * design.W))
    for t in (s["bumperFront"], s["bumperBack"]):
        seam_u(t, side & (z < zbelt - 0.06))
    ao = np.clip((z - zb) / 0.25, 0.0, 1.0) * 0.22 + 0.78
    img[side] *= ao[side, None]
    return np.clip(img, 0, 1)


def tire(index, size=128):
    """Nine tire looks: v runs across the profile (tread in the middle), u around a ninth of the tread repeat."""
    u, v = _grid(size)
    rubber = 0.12
    img = np.full((size, size), rubber)
    tread = (v > 0.3) & (v < 0.7)
    tv = (v - 0.5) / 0.2  # -1..1 across the tread
    side_shade = 0.09 + 0.04 * np.abs(np.cos((v - 0.15) * np.pi * 3.0))
    img[~tread] = side_shade[~tread]
    kind = index % 5
    groove = np.zeros_like(img, bool)
    if kind == 0:  # road blocks
        groove = (np.abs(np.abs(tv) - 0.45) < 0.07) | ((np.abs(tv) > 0.45) & ((u * 6 % 1) < 0.12))
    elif kind == 1:  # ribs
        groove = (np.abs(np.abs(tv) - 0.3) < 0.05) | (np.abs(np.abs(tv) - 0.7) < 0.05)
    elif kind == 2:  # off-road lugs
        groove = ((u * 4 + (tv > 0) * 0.5) % 1 < 0.35) | (np.abs(tv) < 0.1)
    elif kind == 3:  # zigzag rain grooves (symmetric)
        zig = np.abs(((u * 8) % 1) - 0.5) * 0.3
        groove = (np.abs(np.abs(tv) - 0.35 - zig) < 0.06)
    else:  # slick with a thin centre groove
        groove = np.abs(tv) < 0.03
    img[tread & groove] = 0.035
    rgb = np.stack([img] * 3, -1)
    # accents: whitewall, red line, yellow line, blue line
    accent = [None, None, None, None, None, (0.92, 0.92, 0.9), (0.8, 0.1, 0.08), (0.95, 0.8, 0.1), (0.15, 0.35, 0.9)]
    if index < len(accent) and accent[index] is not None:
        band = (np.abs(v - 0.14) < 0.03) | (np.abs(v - 0.86) < 0.03)
        rgb[band] = accent[index]
    return rgb


BRAKE_COLOURS = [(0.75, 0.08, 0.06), (0.95, 0.75, 0.1), (0.06, 0.06, 0.07), (0.12, 0.3, 0.8), (0.7, 0.7, 0.72),
                 (0.95, 0.45, 0.08), (0.15, 0.6, 0.25), (0.78, 0.6, 0.25), (0.55, 0.1, 0.6), (0.92, 0.92, 0.92)]


def brake(index, size=128):
    """Ten brake looks: left half the disc face, right half the caliper colour."""
    u, v = _grid(size)
    img = np.zeros((size, size, 3))
    du, dv = (u - 0.25) / 0.24, (v - 0.5) / 0.48
    r = np.sqrt(du * du + dv * dv)
    ang = np.arctan2(dv, du)
    disc = 0.5 + 0.06 * np.sin(r * 90.0) + 0.03 * images.value_noise(size, size, 16, 7 + index)
    disc = np.where(r < 0.42, 0.32, disc)
    style = index % 3
    if style == 1:  # drilled
        holes = (np.abs(((ang / (2 * np.pi) * 24) % 1) - 0.5) < 0.12) & (np.abs(((r - 0.5) * 6) % 1 - 0.5) < 0.18) & (r > 0.5) & (r < 0.92)
        disc = np.where(holes, 0.08, disc)
    elif style == 2:  # slotted
        slots = np.abs(((ang / (2 * np.pi) * 12 + r * 1.5) % 1) - 0.5) < 0.04
        disc = np.where(slots & (r > 0.5) & (r < 0.95), 0.15, disc)
    img[:, :, :] = disc[:, :, None]
    img[u >= 0.5] = BRAKE_COLOURS[index]
    return np.clip(img, 0, 1)


def write_sets(root):
    """Writes Tires/0..8.png and Brakes/0..9.png under root; returns the first of each."""
    tires = [images.write_png("%s/Tires/%d.png" % (root, i), tire(i)) for i in range(9)]
    brakes = [images.write_png("%s/Brakes/%d.png" % (root, i), brake(i)) for i in range(10)]
    return tires[0], brakes[0]


def _wrap_blur(a, radius, passes=2):
    """Box blur that wraps round both edges, so the result tiles seamlessly."""
    for _ in range(passes):
        for axis in (0, 1):
            a = sum(np.roll(a, k, axis=axis) for k in range(-radius, radius + 1)) / (2 * radius + 1)
    return a


def _tiling_noise(size, radius, rng):
    n = _wrap_blur(rng.uniform(-1, 1, (size, size)), radius)
    return n / max(np.abs(n).max(), 1e-6)


def road(kind, palette, size=256, seed=7):
    """A road surface one road width square that repeats along the road (u across, v along):
    asphalt with edge lines and a dashed centre line, or packed dirt with two wheel ruts."""
    rng = np.random.RandomState(seed)
    u = (np.arange(size) + 0.5) / size
    across = np.broadcast_to(u[None, :], (size, size))
    along = across.T
    grain = rng.uniform(-1, 1, (size, size))
    blotch = _tiling_noise(size, 12, rng)
    if kind == "asphalt":
        col = np.array(palette["asphalt"]) * np.ones((size, size, 3)) * (1 + 0.12 * grain[..., None] + 0.1 * blotch[..., None])
        edge = ((np.abs(across - 0.06) < 0.018) | (np.abs(across - 0.94) < 0.018))
        dash = (np.abs(across - 0.5) < 0.014) & (along < 0.5)
        paint = (edge | dash)[..., None]
        col = np.where(paint, np.array([0.86, 0.85, 0.8]) * (1 + 0.05 * grain[..., None]), col)
        shoulder = np.clip(1 - np.minimum(across, 1 - across) / 0.03, 0, 1)[..., None]
        col = col * (1 - 0.35 * shoulder)
    else:
        dirt = np.array(palette["dirt"])
        col = dirt * (1 + 0.14 * grain[..., None] + 0.16 * blotch[..., None])
        ruts = np.exp(-((across - 0.3) / 0.06) ** 2) + np.exp(-((across - 0.7) / 0.06) ** 2)
        col = col * (1 - 0.22 * ruts[..., None])
        pebbles = (rng.uniform(0, 1, (size, size)) > 0.994)[..., None]
        col = np.where(pebbles, np.clip(dirt * 1.3, 0, 1), col)
        grass = np.clip(1 - np.minimum(across, 1 - across) / 0.12, 0, 1)[..., None] * (0.6 + 0.4 * blotch[..., None])
        col = col * (1 - grass) + np.array(palette["grass"]) * grass
    return np.clip(col, 0, 1)

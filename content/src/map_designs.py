"""The four playable maps: terrain shaping, roads, water rise and each challenge layout's route
and set pieces. Coordinates are Blender metres (x east, y north, z up); the sea level is z = 0."""
import math

import numpy as np

PALETTES = {
    "delta": dict(grass=(0.24, 0.44, 0.13), dry=(0.5, 0.52, 0.2), sand=(0.66, 0.58, 0.42), mud=(0.3, 0.26, 0.2),
                  rock=(0.45, 0.43, 0.4), dirt=(0.42, 0.32, 0.2), asphalt=(0.22, 0.22, 0.24)),
    "harbour": dict(grass=(0.35, 0.48, 0.25), dry=(0.5, 0.5, 0.42), sand=(0.62, 0.6, 0.55), mud=(0.28, 0.28, 0.26),
                    rock=(0.5, 0.5, 0.5), dirt=(0.55, 0.52, 0.46), asphalt=(0.2, 0.2, 0.22)),
    "coast": dict(grass=(0.22, 0.36, 0.15), dry=(0.42, 0.4, 0.25), sand=(0.68, 0.6, 0.44), mud=(0.32, 0.28, 0.22),
                  rock=(0.42, 0.38, 0.36), dirt=(0.48, 0.4, 0.3), asphalt=(0.22, 0.22, 0.24)),
    "island": dict(grass=(0.22, 0.46, 0.14), dry=(0.52, 0.52, 0.22), sand=(0.7, 0.62, 0.45), mud=(0.32, 0.28, 0.22),
                   rock=(0.46, 0.44, 0.42), dirt=(0.44, 0.34, 0.22), asphalt=(0.21, 0.21, 0.23)),
}


def edge_falloff(t, margin, depth):
    """Lowers the ground towards the map's rim so every map is land ringed by sea."""
    half = t.size / 2
    d = np.minimum(half - np.abs(t.x), half - np.abs(t.y))
    k = np.clip(1 - d / margin, 0, 1)
    t.h = t.h * (1 - k) + (-depth) * k


def shape_delta(t):
    t.add(np.full(t.h.shape, 1.7))
    t.noise(1.0, 5, seed=1)
    for pts, w in (([(-150, 90), (-80, 60), (-20, 80), (40, 30), (90, 45), (150, 10)], 13),
                   ([(-150, -40), (-90, -10), (-30, -50), (30, -20), (80, -60), (150, -50)], 15),
                   ([(-10, 150), (0, 100), (-25, 40), (10, -10), (-5, -90), (15, -150)], 10)):
        from kit.terrain import smooth_path
        t.carve(smooth_path(pts), w, 1.5, bank=7)
    edge_falloff(t, 28, 3)


def shape_harbour(t):
    t.add(np.full(t.h.shape, 1.0))
    t.noise(0.25, 8, seed=2)
    old = np.clip(1 - np.hypot(t.x + 50, t.y - 10) / 60, 0, 1)
    t.h -= 0.75 * old  # the old town sits low and floods first
    sea = np.clip((-t.y - 85) / 10, 0, 1)
    t.h = t.h * (1 - sea) - 4 * sea
    for pts, w in (([(-40, -150), (-40, 150)], 14), ([(55, -150), (55, 150)], 14), ([(-150, 35), (150, 35)], 12)):
        t.carve(pts, w, 3.0, bank=2.5)
    edge_falloff(t, 20, 4)


def shape_coast(t):
    t.add(np.full(t.h.shape, 2.0))
    t.noise(6.0, 3, octaves=5, seed=3)
    ridge = np.clip(1 - np.abs(t.x + 20) / 90, 0, 1)
    t.h += 6 * ridge
    sea = np.clip((t.x - 95) / 25, 0, 1)
    t.h = t.h * (1 - sea) - 5 * sea
    from kit.terrain import smooth_path
    t.carve(smooth_path([(-60, 150), (-40, 90), (-10, 40), (20, 0), (60, -30), (150, -40)]), 18, 2.2, bank=14)
    t.carve(smooth_path([(-150, -110), (-80, -80), (-20, -100), (40, -70), (150, -90)]), 14, 1.8, bank=10)
    edge_falloff(t, 30, 4)


def shape_island(t):
    r = np.hypot(t.x, t.y * 1.1) / (t.size / 2)
    t.h = 10 * np.clip(1.0 - r, -0.3, 1.0)
    t.noise(3.0, 4, octaves=5, seed=4)
    t.h = np.minimum(t.h, 14)
    from kit.terrain import smooth_path
    t.carve(smooth_path([(-40, 210), (-30, 120), (10, 60), (0, 0), (30, -70), (20, -210)]), 16, 1.5, bank=12)
    edge_falloff(t, 25, 4)


def ring(cx, cy, rx, ry, n=12, phase=0.0):
    return [(cx + rx * math.cos(phase + 2 * math.pi * k / n), cy + ry * math.sin(phase + 2 * math.pi * k / n)) for k in range(n + 1)]


MAPS = {
    "Level1": dict(
        theme="delta", size=320, seed=11, shape=shape_delta, roadMin=-0.25,  # shallow fords
        roads=[([(-135, -125), (-80, -60), (-30, -30), (20, 20), (70, 60), (135, 125)], 7, "dirt"),
               ([(-140, 30), (-70, 0), (0, 10), (60, -20), (140, -35)], 7, "dirt"),
               ([(-60, -140), (-70, -60), (-40, 0), (-50, 70), (-35, 140)], 6, "dirt"),
               ([(70, -140), (55, -70), (80, 0), (60, 80), (85, 140)], 6, "dirt"),
               ([(-135, 110), (-60, 120), (0, 95), (60, 110), (130, 90)], 7, "dirt")],
        valueIncrease=[.004, .004, .005, .005, .006, .006, .007, .007, .008, .008],
        levelTimes=[60, 65, 70, 70, 75, 80, 80, 85, 90, 95],
        towables=["log", "log", "tractor"], currents=False, pushes=False, ramps=False,
        houses=[(-100, -95), (110, 80), (-110, 60), (20, -110), (100, -100)], trees=130, pines=20, rocks=25),
    "Level2": dict(
        theme="harbour", size=320, seed=21, shape=shape_harbour, roadMin=0.9, deepWater=True,
        roads=[([(-140, 0), (-90, 0), (0, 5), (90, 0), (140, 0)], 8, "asphalt"),
               ([(0, -80), (0, -20), (5, 40), (0, 90), (0, 140)], 8, "asphalt"),
               ([(-120, -75), (-60, -70), (0, -75), (60, -70), (120, -75)], 8, "asphalt"),
               ([(-95, -70), (-90, 20), (-95, 70), (-90, 140)], 7, "asphalt"),
               ([(95, -70), (100, 20), (90, 75), (95, 140)], 7, "asphalt"),
               ([(-140, 80), (-60, 75), (20, 80), (100, 70), (140, 75)], 7, "asphalt")],
        valueIncrease=[.006, .006, .007, .007, .008, .008, .009, .009, .010, .011],
        levelTimes=[70, 72, 75, 78, 80, 84, 86, 90, 93, 96],
        towables=["boat", "container", "container"], currents=True, pushes=False, ramps=False,
        blocks=True, trees=40, pines=0, rocks=10),
    "Level3": dict(
        theme="coast", size=320, seed=31, shape=shape_coast, roadMin=0.9,  # the rivers run deep: bridges
        roads=[([(-130, 130), (-80, 80), (-30, 40), (10, 0), (50, -20), (95, -60), (120, -130)], 7, "dirt"),
               ([(-140, -20), (-80, -40), (-20, -20), (40, 10), (90, 40), (100, 130)], 7, "dirt"),
               ([(-100, -140), (-60, -100), (-30, -60), (-50, 0), (-90, 60), (-60, 140)], 6, "dirt"),
               ([(85, 140), (90, 70), (80, 0), (85, -70), (70, -140)], 8, "asphalt")],
        valueIncrease=[.008, .009, .009, .010, .010, .011, .012, .012, .013, .014],
        levelTimes=[75, 78, 80, 83, 86, 88, 90, 93, 96, 99],
        towables=["log", "boat", "log"], currents=True, pushes=True, ramps=True,
        houses=[(60, 110), (60, -110), (-120, 0)], trees=60, pines=90, rocks=70),
    "FullMap": dict(
        theme="island", size=420, seed=41, shape=shape_island, free=True,
        roads=[(ring(0, 0, 150, 140, n=14, phase=0.1), 8, "asphalt"),
               ([(-150, 0), (-70, 10), (0, 0), (70, -10), (150, 0)], 7, "dirt"),
               ([(0, -140), (10, -60), (0, 0), (-10, 70), (0, 140)], 7, "dirt"),
               ([(-100, -100), (-40, -40), (40, 40), (100, 100)], 6, "dirt")],
        valueIncrease=[0.0] * 10, levelTimes=[],
        towables=["log", "boat", "container", "tractor"], currents=False, pushes=False, ramps=True,
        houses=[(20, 20), (35, 5), (-25, 25), (-20, -25), (25, -30), (45, 30), (-45, -10)], trees=170, pines=60, rocks=50),
}

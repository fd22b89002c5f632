"""UI icons, gauges and the app icon, drawn as distance fields in one style: a white glyph on a
rounded tile with the game's teal gradient. Written to content/sprites/Icons/<Name>.png.

    blender -b --factory-startup -P content/src/build_sprites.py -- [--no-render]
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from kit import common, images  # noqa: E402
from kit.icons import Canvas, box, circle, cut, poly, ring, sector, seg, star, union  # noqa: E402

WHITE = (1.0, 1.0, 1.0)
TOP, BOTTOM = np.array([0.13, 0.55, 0.66]), np.array([0.05, 0.27, 0.38])
ACCENT = (1.0, 0.62, 0.16)


def tile(c, round_tile=False):
    g = (c.y[..., None] + 1) / 2
    grad = BOTTOM * (1 - g) + TOP * g
    shape = circle(c, 0, 0, 0.94) if round_tile else box(c, 0, 0, 0.94, 0.94, 0.26)
    c.fill(shape + 0.04, (0.02, 0.1, 0.14), 0.5)
    c.fill(shape, grad)
    c.fill(np.maximum(shape, -(shape + 0.06)), (0.6, 0.85, 0.9), 0.35)


def glyph(c, d, colour=WHITE):
    """The glyph with a soft drop shadow two pixels below it."""
    c.fill(np.roll(d, 2, axis=0), (0.0, 0.1, 0.14), 0.3)
    c.fill(d, colour)


def arrow(c, x0, y0, x1, y1, w=0.09, head=0.3):
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    bx, by = x1 - ux * head, y1 - uy * head
    return union(seg(c, x0, y0, bx, by, w),
                 tri(c, [(x1, y1), (bx - uy * head * 0.8, by + ux * head * 0.8), (bx + uy * head * 0.8, by - ux * head * 0.8)]))


def tri(c, pts):
    (x0, y0), (x1, y1), (x2, y2) = pts
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    return poly(c, pts if area > 0 else pts[::-1])


def car_side(c, s=1.0, y=0.0):
    body = box(c, 0, y - 0.05 * s, 0.72 * s, 0.17 * s, 0.1 * s)
    cabin = tri(c, [(-0.42 * s, y + 0.1 * s), (0.35 * s, y + 0.1 * s), (0.15 * s, y + 0.38 * s)])
    cabin = union(cabin, box(c, -0.12 * s, y + 0.22 * s, 0.3 * s, 0.15 * s, 0.06 * s))
    wheels = union(circle(c, -0.42 * s, y - 0.24 * s, 0.17 * s), circle(c, 0.42 * s, y - 0.24 * s, 0.17 * s))
    return union(body, cabin, wheels)


def car_top(c):
    return box(c, 0, 0, 0.28, 0.6, 0.14)


def gear(c, r, teeth=8):
    d = circle(c, 0, 0, r)
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        d = union(d, poly(c, [(math.cos(a + s) * rr, math.sin(a + s) * rr) for s, rr in ((-0.2, r * 0.9), (-0.12, r * 1.35), (0.12, r * 1.35), (0.2, r * 0.9))]))
    return cut(d, circle(c, 0, 0, r * 0.42))


def pedal(c, hw, hh):
    d = box(c, 0, 0, hw, hh, 0.12)
    for k in range(-2, 3):
        d = cut(d, box(c, 0, k * hh * 0.36, hw * 0.7, 0.03))
    return d


def arc_arrow(c, r=0.5, w=0.09):
    a = cut(ring(c, 0, 0, r, w), -sector(c, 0, 0, -math.pi * 0.9, math.pi * 0.55))
    hx, hy = r * math.cos(math.pi * 0.55), r * math.sin(math.pi * 0.55)
    return union(a, tri(c, [(hx - 0.28, hy), (hx + 0.2, hy + 0.22), (hx + 0.2, hy - 0.22)]))


def lock_shape(c, open_=False):
    body = box(c, 0, -0.25, 0.45, 0.33, 0.08)
    shackle = cut(ring(c, 0.0 if not open_ else -0.3, 0.12 if not open_ else 0.3, 0.28, 0.07), -sector(c, 0.0 if not open_ else -0.3, 0.12 if not open_ else 0.3, 0, math.pi))
    legs = union(seg(c, -0.28 if not open_ else -0.58, 0.12 if not open_ else 0.3, -0.28 if not open_ else -0.58, -0.05 if not open_ else 0.2, 0.07),
                 seg(c, 0.28 if not open_ else -0.02, 0.12 if not open_ else 0.3, 0.28 if not open_ else -0.02, -0.05, 0.07))
    return cut(union(body, shackle, legs), union(circle(c, 0, -0.2, 0.08), box(c, 0, -0.33, 0.03, 0.1)))


def note(c):
    return union(circle(c, -0.2, -0.35, 0.17), seg(c, -0.05, -0.35, -0.05, 0.45, 0.06), seg(c, -0.05, 0.45, 0.3, 0.3, 0.07))


GLYPHS = {
    # driving widgets
    "Gas": lambda c: pedal(c, 0.26, 0.55),
    "GradualGas": lambda c: union(pedal(c, 0.22, 0.45), cut(box(c, 0, -0.72, 0.4, 0.06, 0.03), box(c, 0.15, -0.72, 0.26, 0.1))),
    "Brake": lambda c: pedal(c, 0.48, 0.36),
    "Left": lambda c: tri(c, [(-0.6, 0), (0.4, 0.55), (0.4, -0.55)]),
    "Right": lambda c: tri(c, [(0.6, 0), (-0.4, -0.55), (-0.4, 0.55)]),
    "Handbrake": lambda c: union(ring(c, 0, 0, 0.42, 0.07), cut(ring(c, 0, 0, 0.62, 0.06), union(box(c, 0, 0.6, 0.35, 0.35), box(c, 0, -0.6, 0.35, 0.35))),
                                 box(c, 0, 0.1, 0.06, 0.2, 0.03), circle(c, 0, -0.2, 0.07)),
    "NOS": lambda c: cut(union(box(c, 0, -0.1, 0.26, 0.55, 0.12), box(c, 0, 0.55, 0.1, 0.12, 0.03)),
                         union(tri(c, [(0.08, 0.32), (-0.14, -0.06), (0.02, -0.06)]), tri(c, [(0.02, 0.02), (-0.06, -0.45), (0.14, 0.02)]))),
    "SteeringWheel": lambda c: union(ring(c, 0, 0, 0.62, 0.09), circle(c, 0, 0, 0.14), seg(c, -0.6, 0.05, 0.6, 0.05, 0.07), seg(c, 0, 0, 0, -0.6, 0.07)),
    "GearUp": lambda c: union(arrow(c, 0, -0.55, 0, 0.6, 0.1, 0.35)),
    "GearDown": lambda c: union(arrow(c, 0, 0.55, 0, -0.6, 0.1, 0.35)),
    "Reset": lambda c: arc_arrow(c),
    "GetOut": lambda c: union(cut(box(c, -0.2, 0, 0.35, 0.6, 0.06), box(c, -0.2, 0, 0.25, 0.5)), arrow(c, -0.1, 0, 0.7, 0, 0.08, 0.25)),
    "EnterCar": lambda c: union(car_side(c, 0.8, -0.2), arrow(c, 0, 0.75, 0, 0.25, 0.07, 0.2)),
    "Jump": lambda c: union(arrow(c, 0, -0.25, 0, 0.65, 0.09, 0.3), box(c, 0, -0.6, 0.5, 0.07, 0.03)),
    "RopeTie": lambda c: union(ring(c, -0.22, 0, 0.3, 0.08), ring(c, 0.22, 0, 0.3, 0.08)),
    "RopeUntie": lambda c: union(cut(ring(c, -0.38, 0, 0.26, 0.08), box(c, -0.1, 0, 0.1, 0.12)), cut(ring(c, 0.38, 0, 0.26, 0.08), box(c, 0.1, 0, 0.1, 0.12)),
                                 seg(c, -0.05, 0.55, 0.05, 0.35, 0.04), seg(c, -0.05, -0.55, 0.05, -0.35, 0.04)),
    # menu icons
    "Play": lambda c: tri(c, [(-0.35, -0.55), (0.6, 0), (-0.35, 0.55)]),
    "Pause": lambda c: union(box(c, -0.22, 0, 0.12, 0.5, 0.04), box(c, 0.22, 0, 0.12, 0.5, 0.04)),
    "Settings": lambda c: gear(c, 0.48),
    "ShareLink": lambda c: union(circle(c, 0.4, 0.4, 0.16), circle(c, -0.4, 0, 0.16), circle(c, 0.4, -0.4, 0.16), seg(c, -0.4, 0, 0.4, 0.4, 0.06), seg(c, -0.4, 0, 0.4, -0.4, 0.06)),
    "Screenshot": lambda c: union(cut(box(c, 0, -0.05, 0.62, 0.42, 0.1), circle(c, 0, -0.05, 0.28)), circle(c, 0, -0.05, 0.17), box(c, -0.25, 0.42, 0.16, 0.08, 0.03)),
    "Rate": lambda c: star(c, 0, 0.02, 0.65, 0.27),
    "OurGames": lambda c: cut(box(c, 0, 0, 0.65, 0.36, 0.28), union(box(c, -0.33, 0, 0.05, 0.17), box(c, -0.33, 0, 0.17, 0.05), circle(c, 0.3, 0.09, 0.07), circle(c, 0.42, -0.07, 0.07))),
    "Social": lambda c: union(circle(c, -0.24, 0.15, 0.28), circle(c, 0.24, 0.15, 0.28), tri(c, [(-0.5, 0.04), (0.5, 0.04), (0, -0.58)])),
    "Video": lambda c: union(box(c, -0.12, 0, 0.45, 0.36, 0.1), tri(c, [(0.3, 0), (0.68, 0.3), (0.68, -0.3)])),
    "Photo": lambda c: union(cut(box(c, 0, 0, 0.62, 0.48, 0.08), box(c, 0, 0, 0.52, 0.38)), tri(c, [(-0.45, -0.32), (0.45, -0.32), (-0.05, 0.18)]), circle(c, 0.28, 0.18, 0.1)),
    "Back": lambda c: arrow(c, 0.55, 0, -0.6, 0, 0.1, 0.35),
    "Garage": lambda c: cut(union(tri(c, [(-0.7, 0.1), (0.7, 0.1), (0, 0.62)]), box(c, 0, -0.25, 0.55, 0.38)),
                            union(box(c, 0, -0.38, 0.36, 0.26), box(c, 0, -0.02, 0.36, 0.05))),
    "Customize": lambda c: union(seg(c, -0.45, -0.45, 0.2, 0.2, 0.1), cut(circle(c, 0.33, 0.33, 0.27), union(box(c, 0.45, 0.45, 0.1, 0.22), circle(c, 0.33, 0.33, 0.1)))),
    "Paint": lambda c: union(circle(c, -0.3, 0.3, 0.2), tri(c, [(-0.64, 0.64), (-0.44, 0.1), (-0.1, 0.44)]), seg(c, -0.12, 0.12, 0.55, -0.55, 0.08)),
    "Text": lambda c: union(box(c, 0, 0.45, 0.52, 0.1, 0.02), box(c, 0, -0.1, 0.1, 0.55, 0.02)),
    "Wheels": lambda c: union(ring(c, 0, 0, 0.55, 0.12), circle(c, 0, 0, 0.12),
                              *[seg(c, 0, 0, 0.45 * math.cos(a), 0.45 * math.sin(a), 0.06) for a in [math.pi / 2 + k * 2 * math.pi / 5 for k in range(5)]]),
    "Headlights": lambda c: union(cut(circle(c, -0.2, 0, 0.4), box(c, -0.7, 0, 0.5, 0.6)), *[seg(c, 0.3, y, 0.7, y * 1.4, 0.06) for y in (-0.28, 0, 0.28)]),
    "Hazard": lambda c: cut(tri(c, [(-0.68, -0.5), (0.68, -0.5), (0, 0.66)]), tri(c, [(-0.4, -0.35), (0.4, -0.35), (0, 0.36)])),
    "Smoke": lambda c: union(circle(c, -0.3, -0.1, 0.26), circle(c, 0.05, 0.1, 0.33), circle(c, 0.38, -0.12, 0.24), box(c, 0.02, -0.25, 0.5, 0.12, 0.1)),
    "Flame": lambda c: cut(union(circle(c, 0, -0.3, 0.36), tri(c, [(-0.36, -0.22), (0.32, -0.22), (0.12, 0.72)]), tri(c, [(-0.38, -0.3), (-0.08, -0.1), (-0.42, 0.32)])),
                           union(circle(c, 0.02, -0.36, 0.14), tri(c, [(-0.12, -0.32), (0.16, -0.32), (0.07, 0.08)]))),
    "NextCar": lambda c: union(seg(c, -0.2, 0.5, 0.3, 0, 0.12), seg(c, 0.3, 0, -0.2, -0.5, 0.12)),
    "PreviousCar": lambda c: union(seg(c, 0.2, 0.5, -0.3, 0, 0.12), seg(c, -0.3, 0, 0.2, -0.5, 0.12)),
    "NextMusic": lambda c: union(note(c), tri(c, [(0.35, -0.25), (0.65, -0.05), (0.35, 0.15)])),
    "ChatSend": lambda c: union(tri(c, [(-0.6, 0.05), (0.65, 0.45), (-0.1, -0.05)]), tri(c, [(-0.1, -0.05), (0.65, 0.45), (0.1, -0.55)])),
    "Lock": lambda c: lock_shape(c, False),
    "UnLock": lambda c: lock_shape(c, True),
    "Active": lambda c: union(seg(c, -0.45, 0.0, -0.12, -0.35, 0.11), seg(c, -0.12, -0.35, 0.5, 0.38, 0.11)),
    "InActive": lambda c: union(seg(c, -0.4, -0.4, 0.4, 0.4, 0.11), seg(c, -0.4, 0.4, 0.4, -0.4, 0.11)),
    "Ready": lambda c: cut(circle(c, 0, 0, 0.62), union(seg(c, -0.3, 0.0, -0.08, -0.25, 0.08), seg(c, -0.08, -0.25, 0.35, 0.28, 0.08))),
    "Sinking": lambda c: union(car_side(c, 0.7, 0.2), *[cut(ring(c, x, -0.25, 0.2, 0.05), box(c, x, -0.1, 0.3, 0.15)) for x in (-0.4, 0.0, 0.4)]),
    "Air": lambda c: union(ring(c, -0.2, -0.25, 0.25, 0.06), ring(c, 0.25, 0.15, 0.18, 0.05), ring(c, -0.1, 0.45, 0.12, 0.045)),
    "Water": lambda c: union(circle(c, 0, -0.18, 0.38), tri(c, [(-0.33, -0.02), (0.33, -0.02), (0, 0.62)])),
    "Rpm": lambda c: union(cut(ring(c, 0, -0.1, 0.55, 0.08), box(c, 0, -0.6, 0.7, 0.35)), seg(c, 0, -0.1, 0.32, 0.25, 0.07), circle(c, 0, -0.1, 0.12)),
    "Heat": lambda c: union(circle(c, 0, -0.42, 0.2), box(c, 0, 0.1, 0.09, 0.45, 0.09), *[box(c, 0.22, y, 0.08, 0.025) for y in (0.0, 0.2, 0.4)]),
    "AxleFront": None, "AxleRear": None, "AxleAll": None,
}


def axle(c, which):
    body = car_top(c)
    d_on, d_off = [], []
    for (x, y) in ((-0.36, 0.38), (0.36, 0.38), (-0.36, -0.38), (0.36, -0.38)):
        w = box(c, x, y, 0.09, 0.17, 0.04)
        (d_on if (which == "all" or (which == "front") == (y > 0)) else d_off).append(w)
    glyph(c, cut(body, box(c, 0, 0.22, 0.16, 0.1, 0.04)))
    for d in d_off:
        c.fill(d, WHITE, 0.35)
    for d in d_on:
        glyph(c, d, ACCENT)


def icon(name, size=128):
    c = Canvas(size)
    round_tile = name in ("Gas", "Brake", "GradualGas", "Left", "Right", "NOS", "Handbrake")
    tile(c, round_tile)
    if name.startswith("Axle"):
        axle(c, name[4:].lower())
    else:
        glyph(c, GLYPHS[name](c))
    return c.rgba


def joystick(size=192):
    base = Canvas(size)
    d = circle(base, 0, 0, 0.95)
    base.fill(d, (0.05, 0.2, 0.28), 0.55)
    base.fill(ring(base, 0, 0, 0.9, 0.04), WHITE, 0.7)
    for a in range(4):
        ang = a * math.pi / 2
        cx, cy = 0.72 * math.cos(ang), 0.72 * math.sin(ang)
        base.fill(tri(base, [(cx + 0.12 * math.cos(ang), cy + 0.12 * math.sin(ang)),
                             (cx - 0.08 * math.cos(ang) - 0.1 * math.sin(ang), cy - 0.08 * math.sin(ang) + 0.1 * math.cos(ang)),
                             (cx - 0.08 * math.cos(ang) + 0.1 * math.sin(ang), cy - 0.08 * math.sin(ang) - 0.1 * math.cos(ang))]), WHITE, 0.8)
    knob = Canvas(96)
    tile(knob, True)
    knob.fill(circle(knob, -0.25, 0.3, 0.3), WHITE, 0.25)
    return base.rgba, knob.rgba


def bars():
    """Gauge frame and fill strips (stretched by the UI): 256 x 32."""
    frame = Canvas(32, aspect=8)
    frame.fill(box(frame, 0, 0, 7.9, 0.85, 0.8), (0.03, 0.12, 0.17), 0.75)
    frame.fill(np.abs(box(frame, 0, 0, 7.9, 0.85, 0.8)) - 0.06, WHITE, 0.9)
    fill = Canvas(32, aspect=8)
    g = (fill.y[..., None] + 1) / 2
    fill.fill(box(fill, 0, 0, 7.75, 0.65, 0.65), np.array([0.2, 0.75, 0.85]) * (0.7 + 0.3 * g) + 0.15 * g)
    return frame.rgba, fill.rgba


def app_icon(size=256):
    c = Canvas(size)
    g = (c.y[..., None] + 1) / 2
    sky = np.array([0.98, 0.55, 0.25]) * (1 - g) + np.array([0.2, 0.45, 0.75]) * g
    shape = box(c, 0, 0, 0.96, 0.96, 0.3)
    c.fill(shape, sky)
    c.fill(cut(shape, -(circle(c, 0.35, 0.25, 0.28))), (1.0, 0.85, 0.45))
    c.fill(np.maximum(shape, car_side(c, 0.75, 0.02)), (0.9, 0.15, 0.1))
    for k, y in enumerate((-0.38, -0.55, -0.72)):
        wave = np.maximum(shape, c.y - (y + 0.05 * np.sin(c.x * 9 + k)))
        c.fill(wave, (0.08 + 0.04 * k, 0.35 + 0.05 * k, 0.55 + 0.05 * k), 0.9)
    c.fill(np.maximum(shape, -(shape + 0.05)), WHITE, 0.25)
    return c.rgba


def swatches():
    sw = Canvas(64)
    sw.fill(box(sw, 0, 0, 0.9, 0.9, 0.25), WHITE)
    dot = Canvas(64)
    dot.fill(circle(dot, 0, 0, 0.9), WHITE)
    return sw.rgba, dot.rgba


def main(argv):
    out = os.path.join(common.SPRITES, "Icons")
    for name in GLYPHS:
        images.write_png(os.path.join(out, name + ".png"), icon(name))
    base, knob = joystick()
    images.write_png(os.path.join(out, "JoystickBase.png"), base)
    images.write_png(os.path.join(out, "JoystickKnob.png"), knob)
    frame, fill = bars()
    # one frame and fill serve the loading, progress and gauge bars (the UI stretches and tints them)
    images.write_png(os.path.join(out, "BarFrame.png"), frame)
    images.write_png(os.path.join(out, "BarFill.png"), fill)
    sw, dot = swatches()
    images.write_png(os.path.join(out, "Swatch.png"), sw)
    images.write_png(os.path.join(out, "PlayerColor.png"), dot)
    images.write_png(os.path.join(common.SPRITES, "AppIcon.png"), app_icon())
    if "--no-render" not in argv:
        sheet(out)


def sheet(folder, cols=10, cell=96):
    """A contact sheet of every icon on a mid grey, for looking at the set as a whole."""
    import bpy
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    rows = (len(names) + cols - 1) // cols
    canvas = np.full((rows * cell, cols * cell, 3), 0.45)
    for i, n in enumerate(names):
        img = bpy.data.images.load(os.path.join(folder, n))
        w, h = img.size
        px = np.array(img.pixels[:], np.float32).reshape(h, w, 4)[::-1]
        step = max(1, max(w, h) // cell + (1 if max(w, h) % cell else 0))
        px = px[::step, ::step][:cell, :cell]
        r, cidx = divmod(i, cols)
        a = px[..., 3:4]
        tile = canvas[r * cell:r * cell + px.shape[0], cidx * cell:cidx * cell + px.shape[1]]
        tile[:] = tile * (1 - a) + px[..., :3] * a
    images.write_png(os.path.join(common.PREVIEWS, "contact_sheet_icons.png"), canvas)


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])

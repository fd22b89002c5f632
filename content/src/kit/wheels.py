"""Wheel kit: tire with its "Profile" shape key, the parametric rim generator (21 styles),
brake disc and caliper. Wheel-local frame: the axle is local X, the rim face looks along +X."""
import math

import bpy

from . import common, materials

TAU = 2.0 * math.pi

# The 21 rim styles in their fixed order: (kind, spokes, hub width, rim width, depth, dish, colour, roughness).
RIM_STYLES = [
    ("spoke", 5, 0.42, 0.26, 0.030, 0.030, (0.75, 0.75, 0.78), 0.2),
    ("spoke", 6, 0.34, 0.22, 0.030, 0.025, (0.30, 0.31, 0.33), 0.3),
    ("spoke", 10, 0.16, 0.10, 0.026, 0.020, (0.80, 0.80, 0.82), 0.2),
    ("split", 5, 0.22, 0.10, 0.028, 0.030, (0.05, 0.05, 0.06), 0.35),
    ("split", 6, 0.20, 0.09, 0.028, 0.025, (0.78, 0.78, 0.80), 0.2),
    ("mesh", 6, 0.12, 0.08, 0.024, 0.020, (0.82, 0.82, 0.84), 0.25),
    ("mesh", 8, 0.10, 0.07, 0.024, 0.020, (0.80, 0.62, 0.25), 0.25),
    ("disc", 8, 0.52, 0.50, 0.020, 0.015, (0.08, 0.08, 0.09), 0.45),
    ("turbine", 16, 0.10, 0.07, 0.034, 0.015, (0.76, 0.77, 0.80), 0.2),
    ("spoke", 5, 0.26, 0.18, 0.026, 0.075, (0.88, 0.88, 0.90), 0.1),
    ("spoke", 7, 0.26, 0.18, 0.030, 0.030, (0.55, 0.38, 0.22), 0.3),
    ("spoke", 3, 0.70, 0.50, 0.034, 0.030, (0.06, 0.06, 0.07), 0.4),
    ("spoke", 12, 0.12, 0.09, 0.024, 0.022, (0.92, 0.92, 0.92), 0.3),
    ("split", 7, 0.16, 0.08, 0.026, 0.030, (0.30, 0.31, 0.33), 0.3),
    ("mesh", 10, 0.08, 0.06, 0.022, 0.020, (0.05, 0.05, 0.06), 0.35),
    ("disc", 6, 0.60, 0.62, 0.020, 0.015, (0.92, 0.92, 0.90), 0.4),
    ("turbine", 20, 0.08, 0.06, 0.034, 0.015, (0.30, 0.31, 0.33), 0.3),
    ("spoke", 8, 0.20, 0.14, 0.026, 0.070, (0.78, 0.78, 0.80), 0.15),
    ("spoke", 4, 0.55, 0.36, 0.032, 0.030, (0.70, 0.70, 0.72), 0.25),
    ("split", 8, 0.14, 0.07, 0.026, 0.030, (0.82, 0.82, 0.84), 0.2),
    ("spoke", 5, 0.70, 0.12, 0.030, 0.035, (0.62, 0.08, 0.06), 0.3),
]


class MeshBuilder:
    """Collects quads and triangles with UVs (one per face corner)."""

    def __init__(self):
        self.verts, self.faces, self.uvs = [], [], []

    def v(self, p):
        self.verts.append(tuple(p))
        return len(self.verts) - 1

    def face(self, idx, uv=None):
        self.faces.append(tuple(idx))
        self.uvs.extend(uv if uv is not None else [(0.0, 0.0)] * len(idx))

    def data(self, name, smooth=True, with_uv=True):
        return common.mesh_data(name, self.verts, self.faces, self.uvs if with_uv else None, smooth=smooth)


def revolve(mb, profile, segs, uv_v=None, u_repeat=1.0, reverse=False):
    """Revolves (x, r) points about the X axis; returns the ring vertex indices."""
    rings = []
    for k in range(segs):
        a = TAU * k / segs
        rings.append([mb.v((x, r * math.cos(a), r * math.sin(a))) for x, r in profile])
    n = len(profile)
    for k in range(segs):
        k2 = (k + 1) % segs
        u0, u1 = u_repeat * k / segs, u_repeat * (k + 1) / segs
        for i in range(n - 1):
            q = [rings[k][i], rings[k2][i], rings[k2][i + 1], rings[k][i + 1]]
            v0 = uv_v[i] if uv_v else 0.0
            v1 = uv_v[i + 1] if uv_v else 0.0
            uv = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
            if reverse:
                q.reverse()
                uv.reverse()
            mb.face(q, uv)
    return rings


def tire(name, radius, width, rim_radius, segs=36, lod=False):
    """Tire mesh with shape key 0 "Profile": full weight grows the outer radius by 0.08."""
    w, R, rr = width, radius, rim_radius
    side = R - rr
    full = [(-0.42 * w, rr * 0.97), (-0.48 * w, rr + side * 0.25), (-0.50 * w, rr + side * 0.6),
            (-0.47 * w, R - 0.02), (-0.40 * w, R - 0.005), (-0.15 * w, R), (0.15 * w, R),
            (0.40 * w, R - 0.005), (0.47 * w, R - 0.02), (0.50 * w, rr + side * 0.6),
            (0.48 * w, rr + side * 0.25), (0.42 * w, rr * 0.97)]
    vcoord = [0.0, 0.1, 0.22, 0.3, 0.36, 0.45, 0.55, 0.64, 0.7, 0.78, 0.9, 1.0]
    if lod:
        keep = [0, 2, 4, 7, 9, 11]
        full = [full[i] for i in keep]
        vcoord = [vcoord[i] for i in keep]
        segs = 16
    mb = MeshBuilder()
    revolve(mb, full, segs, uv_v=vcoord, u_repeat=8.0, reverse=True)
    me = mb.data(name)
    common.auto_smooth(me, 50)
    obj_tmp = common.mesh_obj("__tire_tmp", me)
    obj_tmp.shape_key_add(name="Basis", from_mix=False)
    key = obj_tmp.shape_key_add(name=common.NAMING["car"]["tireShapeKey"], from_mix=False)
    grow = common.NAMING["car"]["tireProfileGrowth"]
    for pt in key.data:
        x, y, z = pt.co
        r = math.hypot(y, z)
        f = max(0.0, min(1.0, (r - rr) / side))
        s = (r + grow * f) / r
        pt.co = (x, y * s, z * s)
    bpy.data.objects.remove(obj_tmp)
    return me


def _ring_faces(mb, x0, r0, x1, r1, segs, uv=(0.5, 0.5)):
    """A band between two circles (x0, r0) -> (x1, r1), facing away from the axle side it bends to."""
    a = [mb.v((x0, r0 * math.cos(TAU * k / segs), r0 * math.sin(TAU * k / segs))) for k in range(segs)]
    b = [mb.v((x1, r1 * math.cos(TAU * k / segs), r1 * math.sin(TAU * k / segs))) for k in range(segs)]
    for k in range(segs):
        k2 = (k + 1) % segs
        mb.face([a[k], a[k2], b[k2], b[k]], [uv] * 4)


def _spoke(mb, r0, r1, a0, a1, x0, x1, w0, w1, depth, sections=2):
    """A chamfered spoke swept from (r0, angle a0, x0) at the hub to (r1, a1, x1) at the lip."""
    rings = []
    for s in range(sections):
        t = s / (sections - 1)
        r = r0 + (r1 - r0) * t
        a = a0 + (a1 - a0) * t
        x = x0 + (x1 - x0) * (t ** 1.6)
        hw = 0.5 * (w0 + (w1 - w0) * t)
        c, sn = math.cos(a), math.sin(a)
        tangent = (-sn, c)
        pts = []
        # cross-section: back left, front left chamfer, front, front right chamfer, back right
        for ox, ot in ((-depth, -hw), (-depth * 0.25, -hw), (0.0, -hw * 0.55), (0.0, hw * 0.55), (-depth * 0.25, hw), (-depth, hw)):
            pts.append(mb.v((x + ox, r * c + ot * tangent[0], r * sn + ot * tangent[1])))
        rings.append(pts)
    for s in range(sections - 1):
        for i in range(5):
            mb.face([rings[s][i], rings[s][i + 1], rings[s + 1][i + 1], rings[s + 1][i]])


def rim(name, rim_radius, width, style, lod=False):
    """One rim style: barrel, lip, hub with nuts, and spokes of the given kind."""
    kind, n, w0f, w1f, depth, dish, _, _ = style
    R = rim_radius
    segs = 16 if lod else 20
    mb = MeshBuilder()
    xo = 0.5 * width
    lip_in = R * (0.74 if dish > 0.05 else 0.86)
    x_face = xo - dish
    # barrel (seen from inside through the spokes) and lip
    _ring_faces(mb, xo - 0.02, R * 0.93, -0.2 * xo, R * 0.93, segs)
    _ring_faces(mb, xo, R * 1.0, xo - 0.02, R * 0.93, segs)
    _ring_faces(mb, xo + 0.004, lip_in, xo + 0.004, R * 1.0, segs)
    _ring_faces(mb, xo - dish - 0.01, lip_in, xo + 0.004, lip_in, segs)
    # hub with a cap
    rh = 0.24 * R
    hs = 10 if lod else 12
    _ring_faces(mb, x_face - 0.03, rh, x_face + 0.012, rh * 0.95, hs)
    _ring_faces(mb, x_face + 0.012, rh * 0.95, x_face + 0.02, rh * 0.4, hs)
    center = mb.v((x_face + 0.022, 0, 0))
    cap = [mb.v((x_face + 0.02, rh * 0.4 * math.cos(TAU * k / hs), rh * 0.4 * math.sin(TAU * k / hs))) for k in range(hs)]
    for k in range(hs):
        mb.face([center, cap[(k + 1) % hs], cap[k]][::-1])
    # spokes (angles symmetric about 0 so the mirrored rear-right wheel looks the same)
    r0, r1 = rh * 0.85, lip_in + 0.006
    x0, x1 = x_face + 0.008, xo - 0.004
    circ_h, circ_r = TAU * r0 / n, TAU * r1 / n
    w0, w1 = w0f * circ_h * 2.2, w1f * circ_r * 1.0
    for k in range(n):
        a = TAU * k / n
        if kind in ("spoke", "disc", "turbine"):
            _spoke(mb, r0, r1, a, a, x0, x1, w0, w1, depth)
        elif kind == "split":
            d = math.pi / n * 0.32
            _spoke(mb, r0, r1, a - d * 0.15, a - d, x0, x1, w0 * 0.5, w1, depth)
            _spoke(mb, r0, r1, a + d * 0.15, a + d, x0, x1, w0 * 0.5, w1, depth)
        elif kind == "mesh":
            d = math.pi / n * 0.5
            _spoke(mb, r0, r1, a - d, a + d, x0, x1, w0, w1, depth)
            _spoke(mb, r0, r1, a + d, a - d, x0 - 0.004, x1 - 0.004, w0, w1, depth)
    me = mb.data(name, with_uv=False)
    common.auto_smooth(me, 35)
    return me


def rim_materials():
    return [materials.make(common.fmt(common.NAMING["car"]["rimMaterial"], i=i), col, rough=rough, metal=0.9)
            for i, (_, _, _, _, _, _, col, rough) in enumerate(RIM_STYLES)]


def brake_disc(name, radius, brake_mat):
    """Disc in the wheel centre plane; its UVs use the left half of the brake texture."""
    mb = MeshBuilder()
    segs = 24
    t = 0.014
    rin, rout = radius * 0.3, radius

    def uv(y, z):
        return (0.25 + 0.24 * y / rout, 0.5 + 0.48 * z / rout)

    for side in (1, -1):
        a = [mb.v((side * t, rin * math.cos(TAU * k / segs), rin * math.sin(TAU * k / segs))) for k in range(segs)]
        b = [mb.v((side * t, rout * math.cos(TAU * k / segs), rout * math.sin(TAU * k / segs))) for k in range(segs)]
        for k in range(segs):
            k2 = (k + 1) % segs
            q = [a[k], b[k], b[k2], a[k2]]
            if side < 0:
                q.reverse()
            mb.face(q, [uv(*mb.verts[i][1:]) for i in q])
    _ring_faces(mb, t, rout, -t, rout, segs, uv=(0.25, 0.99))
    me = mb.data(name)
    me.materials.append(brake_mat)
    return me


def caliper(name, disc_radius, brake_mat):
    """Caliper block over the rear top of the disc; its UVs sit in the right half of the brake texture."""
    mb = MeshBuilder()
    segs = 6
    a0, a1 = math.radians(112), math.radians(158)
    r0, r1 = disc_radius * 0.62, disc_radius * 1.08
    hx = 0.035
    rings = []
    for s in range(segs + 1):
        a = a0 + (a1 - a0) * s / segs
        c, sn = math.cos(a), math.sin(a)
        rings.append([mb.v((x, r * c, r * sn)) for x, r in ((-hx, r0), (-hx, r1), (hx, r1), (hx, r0))])
    uv = [(0.75, 0.5)] * 4
    for s in range(segs):
        for i in range(4):
            j = (i + 1) % 4
            mb.face([rings[s][i], rings[s][j], rings[s + 1][j], rings[s + 1][i]], uv)
    mb.face(rings[0][::-1], uv)
    mb.face(rings[-1], uv)
    me = mb.data(name, smooth=False)
    me.materials.append(brake_mat)
    return me

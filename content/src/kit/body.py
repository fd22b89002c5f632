"""Car body from code: a loft of rounded cross-sections along the car, wheel arches cut by
booleans, faces sorted into the paintable panels and glass, and surface-hugging patches
(lamps, grille, plates) placed by ray casts against the body."""
import math

import bmesh
import bpy
import numpy as np
from mathutils import Vector
from mathutils.bvhtree import BVHTree

from . import common


def pchip(keys):
    """Monotone cubic through (t, value) keys, so profiles never overshoot between keys."""
    xs = np.array([k[0] for k in keys], float)
    ys = np.array([k[1] for k in keys], float)
    h = np.diff(xs)
    d = np.diff(ys) / h
    m = np.zeros_like(ys)
    for i in range(1, len(ys) - 1):
        if d[i - 1] * d[i] > 0:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    m[0], m[-1] = d[0], d[-1]

    def f(t):
        t = min(max(t, xs[0]), xs[-1])
        i = min(int(np.searchsorted(xs, t, side="right")) - 1, len(h) - 1)
        s = (t - xs[i]) / h[i]
        h00 = (1 + 2 * s) * (1 - s) ** 2
        h10 = s * (1 - s) ** 2
        h01 = s * s * (3 - 2 * s)
        h11 = s * s * (s - 1)
        return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
    return f


class Design:
    """A car's shape: profile keys along t (0 rear .. 1 front) and the panel boundaries."""

    def __init__(self, shape):
        self.shape = shape
        self.L = shape["length"]
        self.W = shape["halfWidth"]
        self.curves = {k: pchip(shape[k]) for k in ("zb", "zbelt", "ztop", "cabin", "wtop", "wf")}

    def at(self, t):
        c = self.curves
        return dict(zb=c["zb"](t), zbelt=c["zbelt"](t), ztop=c["ztop"](t), cabin=min(max(c["cabin"](t), 0), 1),
                    wtop=c["wtop"](t), w=self.W * c["wf"](t))

    def y(self, t):
        return -0.5 * self.L + t * self.L

    def t(self, y):
        return (y + 0.5 * self.L) / self.L


def section(p, lod):
    """One side of a cross-section from the bottom centre to the top centre, as (x, z)."""
    w, zb, zbl, zt, cab, wt = p["w"], p["zb"], p["zbelt"], p["ztop"], p["cabin"], p["wtop"]
    rb = min(0.09, (zbl - zb) * 0.3)
    pts = [(0.0, zb), (0.5 * (w - rb), zb)]
    corner = (-60, -30, 0) if not lod else (-45, 0)
    for a in corner:
        r = math.radians(a)
        pts.append((w - rb + rb * math.cos(r), zb + rb + rb * math.sin(r)))
    side = (0.3, 0.6, 0.85, 1.0) if not lod else (0.5, 1.0)
    for s in side:
        z = zb + rb + (zbl - zb - rb) * s
        pts.append((w * (1.0 - 0.1 * (s - 0.55) ** 2 - 0.015 * s), z))
    w_sh = pts[-1][0]
    shoulder = 0.07 * cab
    base = w_sh - shoulder
    pts.append((base + 0.25 * shoulder, zbl + 0.012))
    b = max(zt - zbl, 0.02)
    n = 2.3 + 2.6 * cab
    nd = 14 if not lod else 6
    for j in range(1, nd + 1):
        th = 0.5 * math.pi * j / nd
        xs = max(math.cos(th), 0.0) ** (2.0 / n)
        zs = max(math.sin(th), 0.0) ** (2.0 / n)
        taper = 1.0 - (1.0 - wt) * cab * zs
        pts.append((base * xs * taper, zbl + 0.012 + (b - 0.012) * zs))
    pts[-1] = (0.0, pts[-1][1])
    return pts


def ring(p, lod):
    half = section(p, lod)
    right = [(x, z) for x, z in half]
    left = [(-x, z) for x, z in reversed(half[1:-1])]
    return right + left


def loft(design, lod=False):
    """Closed body shell as a bmesh, with rounded end caps."""
    ns = 70 if not lod else 22
    ts = [0.5 - 0.5 * math.cos(math.pi * s / (ns - 1)) for s in range(ns)]
    bm = bmesh.new()
    rings = []
    for t in ts:
        p = design.at(t)
        y = design.y(t)
        rings.append([bm.verts.new((x, y, z)) for x, z in ring(p, lod)])
    for end, direction in ((0, -1), (-1, 1)):
        r = rings[end]
        cx = sum(v.co.x for v in r) / len(r)
        cz = sum(v.co.z for v in r) / len(r)
        y = r[0].co.y
        caps = []
        for scale, push in ((0.9, 0.012), (0.72, 0.026), (0.45, 0.036)):
            caps.append([bm.verts.new((v.co.x * scale, y + direction * push, cz + (v.co.z - cz) * (0.5 + 0.5 * scale))) for v in r])
        if end == 0:
            rings = caps[::-1] + rings
        else:
            rings = rings + caps
    n = len(rings[0])
    for i in range(len(rings) - 1):
        a, b = rings[i], rings[i + 1]
        for k in range(n):
            k2 = (k + 1) % n
            bm.faces.new((a[k], a[k2], b[k2], b[k]))
    # close each end with horizontal strips between mirrored points, so lamps, bumper and
    # tailgate on the end face can be told apart by height
    m = n // 2
    for r, flip in ((rings[0], True), (rings[-1], False)):
        for i in range(m):
            idx = [i, i + 1, (n - i - 1) % n, (n - i) % n]
            quad = []
            for j in idx:
                if r[j] not in quad:
                    quad.append(r[j])
            bm.faces.new(quad[::-1] if flip else quad)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return bm


def cut_arches(obj, design, wheels, well_mat):
    """Boolean wheel arches: each cutter is a short cylinder on one side; its faces become the dark wheel well."""
    cutters = []
    for wy, radius, width, track in wheels:
        ra = radius + design.shape.get("archGap", 0.05)
        for side in (1, -1):
            x_in = track - 0.5 * width - 0.1
            depth = design.W + 0.3 - x_in
            bpy.ops.mesh.primitive_cylinder_add(vertices=40, radius=ra, depth=depth,
                                                location=(side * (x_in + 0.5 * depth), wy, radius + design.shape.get("archLift", 0.0)),
                                                rotation=(0, math.pi / 2, 0))
            c = bpy.context.active_object
            c.data.materials.append(well_mat)
            cutters.append(c)
    bpy.ops.object.select_all(action="DESELECT")
    for c in cutters[1:]:
        c.select_set(True)
    bpy.context.view_layer.objects.active = cutters[0]
    cutters[0].select_set(True)
    bpy.ops.object.join()
    cutter = bpy.context.active_object
    mod = obj.modifiers.new("arches", "BOOLEAN")
    mod.operation = "DIFFERENCE"
    mod.solver = "EXACT"
    mod.object = cutter
    mod.material_mode = "TRANSFER"
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.data.objects.remove(cutter)


def classify(design, face, well_index):
    """Panel name of one body face from its centre and normal."""
    s = design.shape
    c, n = face.calc_center_median(), face.normal
    if face.material_index == well_index:
        return "Body"
    t = design.t(c.y)
    p = design.at(t)
    zbl = p["zbelt"]
    in_cabin = p["cabin"] > 0.35 and c.z > zbl + 0.02
    if in_cabin:
        roof_line = zbl + 0.8 * (p["ztop"] - zbl)
        halfw = max(abs(c.x), 1e-3)
        if n.z > 0.86 or c.z > roof_line + 0.01:
            return "Roof"
        for w0, w1 in s["windows"]:
            if w0 <= t <= w1 and abs(n.x) > 0.7:
                return "Glass"
        if n.y > 0.3 and t >= s["windscreen"][0] and t <= s["windscreen"][1] and halfw < 0.86 * p["w"] * p["wtop"]:
            return "Glass"
        if n.y < -0.3 and t >= s["rearWindow"][0] and t <= s["rearWindow"][1] and halfw < 0.86 * p["w"] * p["wtop"]:
            return "Glass"
        return "Body"
    if t > s["bumperFront"]:
        return "BumperFront" if c.z < zbl - 0.06 else "Hood"
    if t < s["bumperBack"]:
        return "BumperBack" if c.z < zbl - 0.06 else "Trunk"
    top = n.z > 0.55 and c.z > zbl - 0.05
    if top and t > s["hood"]:
        return "Hood"
    if top and t < s["trunk"]:
        return "Trunk"
    if s.get("tailgate") and t < s["trunk"] and n.y < -0.5:
        return "Trunk"
    d0, d1 = s["doors"]
    if d0 <= t <= d1 and abs(n.x) > 0.45 and p["zb"] + 0.1 < c.z < zbl - 0.01:
        return "Doors"
    return "Body"


def uv_project(design, bm, height):
    """Body-texture UVs: the side view fills the top half, the top view the bottom half."""
    uv = bm.loops.layers.uv.verify()
    L, W = design.L, design.W
    for f in bm.faces:
        n = f.normal
        side = abs(n.x) > 0.5 * max(abs(n.z), abs(n.y)) + 0.05 and abs(n.x) > 0.35
        for loop in f.loops:
            co = loop.vert.co
            u = (co.y + 0.5 * L) / L
            if side:
                v = 0.5 + 0.5 * min(max(co.z / height, 0.0), 1.0)
            else:
                v = 0.25 + 0.25 * max(min(co.x / W, 1.0), -1.0)
            loop[uv].uv = (u, v)


def build_shell(design, wheels, paint_mat, well_mat, lod=False):
    """The joined body object (paint in slot 0, wheel wells in slot 1) and the face panel labels."""
    bm = loft(design, lod)
    me = bpy.data.meshes.new("__shell")
    bm.to_mesh(me)
    bm.free()
    me.materials.append(paint_mat)
    me.materials.append(well_mat)
    obj = common.mesh_obj("__shell" + ("_lod" if lod else ""), me)
    cut_arches(obj, design, wheels, well_mat)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bm.normal_update()
    height = design.shape["heightMax"]
    uv_project(design, bm, height)
    well = list(obj.data.materials).index(well_mat)
    labels = [classify(design, f, well) for f in bm.faces]
    for f in bm.faces:
        f.smooth = True
        f.material_index = 1 if f.material_index == well else 0
    bm.to_mesh(obj.data)
    bm.free()
    obj.data.materials.clear()
    obj.data.materials.append(paint_mat)
    obj.data.materials.append(well_mat)
    common.auto_smooth(obj.data, 34)
    return obj, labels


def split(shell, labels, name, keep):
    """A copy of the shell's faces whose label is `keep`, as its own mesh."""
    bm = bmesh.new()
    bm.from_mesh(shell.data)
    bm.faces.ensure_lookup_table()
    drop = [f for f, lab in zip(bm.faces, labels) if lab != keep]
    bmesh.ops.delete(bm, geom=drop, context="FACES")
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    common.auto_smooth(me, 34)
    return me


def bvh(obj):
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    tree = BVHTree.FromBMesh(bm)
    bm.free()
    return tree


def hit(tree, origin, direction):
    loc, normal, _, _ = tree.ray_cast(Vector(origin), Vector(direction).normalized(), 20.0)
    return loc, normal


def patch(tree, name, center, axes, half, direction, offset=0.008, rows=4, cols=6, round_k=4.0, extrude=0.02, parent=None, mats=(), extras=None):
    """A lens or plate that hugs the body: a grid over a rounded rectangle, projected along
    `direction` onto the surface and lifted by `offset`, with a skirt back into the body."""
    c = Vector(center)
    a1, a2 = Vector(axes[0]), Vector(axes[1])
    d = Vector(direction).normalized()
    grid = []
    for i in range(rows + 1):
        row = []
        for j in range(cols + 1):
            s = -1 + 2 * j / cols
            r = -1 + 2 * i / rows
            # squash the grid into a superellipse outline
            m = max((abs(s) ** round_k + abs(r) ** round_k) ** (1.0 / round_k), 1e-6)
            k = max(abs(s), abs(r)) / m
            p = c + a1 * (s * k * half[0]) + a2 * (r * k * half[1])
            loc, nrm = hit(tree, p - d * 1.5, d)
            if loc is None:
                loc, nrm = p, -d
            row.append(loc + nrm * offset)
        grid.append(row)
    verts = [v for row in grid for v in row]
    faces = []
    w = cols + 1
    for i in range(rows):
        for j in range(cols):
            faces.append((i * w + j, i * w + j + 1, (i + 1) * w + j + 1, (i + 1) * w + j))
    # skirt
    border = [grid[0][j] for j in range(cols + 1)] + [grid[i][cols] for i in range(1, rows + 1)] + \
             [grid[rows][j] for j in range(cols - 1, -1, -1)] + [grid[i][0] for i in range(rows - 1, 0, -1)]
    base = len(verts)
    verts += [v + d * extrude for v in border]
    idx = [j for j in range(cols + 1)] + [(i * w + cols) for i in range(1, rows + 1)] + \
          [(rows * w + j) for j in range(cols - 1, -1, -1)] + [(i * w) for i in range(rows - 1, 0, -1)]
    nb = len(border)
    for k in range(nb):
        faces.append((idx[k], idx[(k + 1) % nb], base + (k + 1) % nb, base + k))
    me = common.mesh_data(name, verts, faces)
    bm = bmesh.new()
    bm.from_mesh(me)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    # make the lens face outward (against the projection direction)
    bm.faces.ensure_lookup_table()
    avg = sum((bm.faces[i].normal for i in range(rows * cols)), Vector()) / (rows * cols)
    if avg.dot(d) > 0:
        bmesh.ops.reverse_faces(bm, faces=bm.faces)
    bm.to_mesh(me)
    bm.free()
    common.auto_smooth(me, 50)
    return common.mesh_obj(name, me, parent, mats, extras=extras)

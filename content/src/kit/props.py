"""Prop library: each prop mesh is built once and placed as linked instances (one glTF mesh, many nodes)."""
import math

import bmesh
import bpy
import numpy as np

from . import common, images, materials

_meshes = {}


def _bm_to_mesh(bm, name, mats):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    for m in mats:
        me.materials.append(m)
    common.auto_smooth(me, 35)
    return me


def _add_cube(bm, center, size, mat=0):
    geom = bmesh.ops.create_cube(bm, size=1.0)
    verts = geom["verts"]
    for v in verts:
        v.co.x = v.co.x * size[0] + center[0]
        v.co.y = v.co.y * size[1] + center[1]
        v.co.z = v.co.z * size[2] + center[2]
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = mat


def _add_cone(bm, center, r1, r2, depth, segs, mat=0):
    geom = bmesh.ops.create_cone(bm, cap_ends=True, segments=segs, radius1=r1, radius2=r2, depth=depth)
    for v in geom["verts"]:
        v.co.x += center[0]
        v.co.y += center[1]
        v.co.z += center[2] + depth / 2
    for f in {f for v in geom["verts"] for f in v.link_faces}:
        f.material_index = mat


def _add_ico(bm, center, radius, subdiv, mat=0, squash=1.0, seed=0, jitter=0.15):
    geom = bmesh.ops.create_icosphere(bm, subdivisions=subdiv, radius=radius)
    rng = np.random.RandomState(seed)
    for v in geom["verts"]:
        s = 1.0 + jitter * (rng.rand() - 0.5) * 2
        v.co.x = v.co.x * s + center[0]
        v.co.y = v.co.y * s + center[1]
        v.co.z = v.co.z * s * squash + center[2]
    for f in {f for v in geom["verts"] for f in v.link_faces}:
        f.material_index = mat


def get(kind):
    """The shared mesh of a prop kind, built on first use."""
    if kind in _meshes:
        return _meshes[kind]
    bm = bmesh.new()
    bark = materials.make("Bark", (0.28, 0.2, 0.13), rough=0.9)
    leaf = materials.make("Leaves", (0.2, 0.42, 0.16), rough=0.8)
    pine = materials.make("PineLeaves", (0.12, 0.3, 0.16), rough=0.8)
    stone = materials.make("Stone", (0.45, 0.44, 0.42), rough=0.85)
    wood = materials.make("Wood", (0.55, 0.38, 0.2), rough=0.8)
    metal = materials.make("PaintedMetal", (0.7, 0.18, 0.1), rough=0.5, metal=0.3)
    white = materials.make("WhitePaint", (0.9, 0.9, 0.88), rough=0.6)
    orange = materials.make("SafetyOrange", (0.95, 0.4, 0.05), rough=0.5)
    concrete = materials.make("Concrete", (0.6, 0.6, 0.58), rough=0.9)
    roof = materials.make("RoofTiles", (0.55, 0.22, 0.15), rough=0.8)
    wall = materials.make("HouseWall", (0.85, 0.8, 0.68), rough=0.9)
    window = materials.make("HouseWindow", (0.15, 0.2, 0.28), rough=0.1, metal=0.2)
    if kind == "tree":
        _add_cone(bm, (0, 0, 0), 0.22, 0.14, 2.6, 7, 0)
        _add_ico(bm, (0, 0, 3.6), 1.7, 1, 1, squash=0.85, seed=1)
        _add_ico(bm, (0.6, 0.3, 2.9), 1.2, 1, 1, seed=2)
        me = _bm_to_mesh(bm, "Tree", [bark, leaf])
    elif kind == "pine":
        _add_cone(bm, (0, 0, 0), 0.18, 0.1, 1.6, 6, 0)
        for i, (z, r) in enumerate(((1.2, 1.6), (2.5, 1.25), (3.6, 0.85))):
            _add_cone(bm, (0, 0, z), r, 0.05, 1.9, 8, 1)
        me = _bm_to_mesh(bm, "Pine", [bark, pine])
    elif kind == "rock":
        _add_ico(bm, (0, 0, 0.3), 1.0, 1, 0, squash=0.6, seed=4, jitter=0.3)
        me = _bm_to_mesh(bm, "Rock", [stone])
    elif kind == "crate":
        _add_cube(bm, (0, 0, 0.5), (1, 1, 1), 0)
        me = _bm_to_mesh(bm, "Crate", [wood])
    elif kind == "barrel":
        _add_cone(bm, (0, 0, 0), 0.3, 0.3, 0.9, 12, 0)
        me = _bm_to_mesh(bm, "Barrel", [metal])
    elif kind == "cone":
        _add_cone(bm, (0, 0, 0), 0.2, 0.03, 0.7, 10, 0)
        _add_cube(bm, (0, 0, 0.015), (0.42, 0.42, 0.03), 0)
        me = _bm_to_mesh(bm, "TrafficCone", [orange])
    elif kind == "log":
        geom = bmesh.ops.create_cone(bm, cap_ends=True, segments=10, radius1=0.32, radius2=0.3, depth=4.0)
        bmesh.ops.rotate(bm, verts=geom["verts"], cent=(0, 0, 0), matrix=__import__("mathutils").Matrix.Rotation(math.pi / 2, 3, "Y"))
        for v in geom["verts"]:
            v.co.z += 0.32
        me = _bm_to_mesh(bm, "Log", [bark])
    elif kind == "ramp":
        v = [bm.verts.new(p) for p in ((-2, -3, 0), (2, -3, 0), (2, 3, 0), (-2, 3, 0), (-2, 3, 1.2), (2, 3, 1.2))]
        for f in ((0, 1, 2, 3), (3, 2, 5, 4), (0, 4, 5, 1), (0, 3, 4), (1, 5, 2)):
            bm.faces.new([v[i] for i in f])
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        me = _bm_to_mesh(bm, "Ramp", [concrete])
    elif kind == "house":
        _add_cube(bm, (0, 0, 2.5), (8, 6, 5), 0)
        v = [bm.verts.new(p) for p in ((-4.3, -3.3, 5), (4.3, -3.3, 5), (4.3, 3.3, 5), (-4.3, 3.3, 5), (-4.3, 0, 7.5), (4.3, 0, 7.5))]
        for f in ((0, 1, 5, 4), (3, 4, 5, 2), (0, 4, 3), (1, 2, 5), (0, 3, 2, 1)):
            face = bm.faces.new([v[i] for i in f])
            face.material_index = 1
        for x in (-2.5, 0, 2.5):
            for y in (-3.02, 3.02):
                _add_cube(bm, (x, y, 3.0), (1.1, 0.06, 1.2), 2)
        _add_cube(bm, (0, -3.02, 1.0), (1.0, 0.08, 2.0), 3)
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        me = _bm_to_mesh(bm, "House", [wall, roof, window, wood])
    elif kind == "warehouse":
        _add_cube(bm, (0, 0, 4), (16, 10, 8), 0)
        _add_cube(bm, (0, 0, 8.2), (16.4, 10.4, 0.4), 1)
        _add_cube(bm, (0, -5.02, 2.5), (6, 0.08, 5), 2)
        me = _bm_to_mesh(bm, "Warehouse", [materials.make("Corrugated", (0.45, 0.55, 0.62), rough=0.5, metal=0.5), concrete, metal])
    elif kind == "container":
        _add_cube(bm, (0, 0, 1.3), (2.4, 6.0, 2.6), 0)
        me = _bm_to_mesh(bm, "Container", [materials.make("ContainerBlue", (0.1, 0.3, 0.6), rough=0.5, metal=0.4)])
    elif kind == "boat":
        v = []
        for y, w, z in ((-3, 0.9, 0.2), (-1, 1.2, 0.0), (1.5, 1.1, 0.0), (3.2, 0.05, 0.4)):
            v.append([bm.verts.new((-w, y, 1.0)), bm.verts.new((-w * 0.6, y, z)), bm.verts.new((w * 0.6, y, z)), bm.verts.new((w, y, 1.0))])
        for a, b in zip(v[:-1], v[1:]):
            for i in range(3):
                bm.faces.new((a[i], a[i + 1], b[i + 1], b[i]))
        bm.faces.new(v[0][::-1])
        _add_cube(bm, (0, -0.8, 1.4), (1.2, 1.4, 0.8), 1)
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        me = _bm_to_mesh(bm, "Boat", [white, window])
    elif kind == "bridge":
        _add_cube(bm, (0, 0, -0.25), (7.0, 20.0, 0.5), 0)
        for x in (-3.4, 3.4):
            _add_cube(bm, (x, 0, 0.5), (0.15, 20.0, 0.08), 1)
            for y in range(-9, 10, 3):
                _add_cube(bm, (x, y, 0.25), (0.12, 0.12, 0.5), 1)
        for y in (-6, 6):
            _add_cube(bm, (0, y, -2.5), (5.0, 1.0, 4.0), 0)
        me = _bm_to_mesh(bm, "Bridge", [concrete, white])
    elif kind == "post":
        _add_cone(bm, (0, 0, 0), 0.07, 0.05, 5.0, 6, 0)
        _add_cube(bm, (0, 0.4, 4.95), (0.2, 0.9, 0.12), 0)
        me = _bm_to_mesh(bm, "LampPost", [materials.make("DarkMetal", (0.12, 0.12, 0.13), rough=0.4, metal=0.8)])
    elif kind == "fence":
        for x in (-2, 0, 2):
            _add_cube(bm, (x, 0, 0.5), (0.1, 0.1, 1.0), 0)
        for z in (0.4, 0.85):
            _add_cube(bm, (0, 0, z), (4.1, 0.05, 0.1), 0)
        me = _bm_to_mesh(bm, "Fence", [wood])
    elif kind == "tractor":
        _add_cube(bm, (0, 0.6, 1.0), (1.3, 2.0, 0.9), 0)
        _add_cube(bm, (0, -0.8, 1.6), (1.3, 1.2, 1.6), 0)
        _add_cube(bm, (0, -0.8, 1.7), (1.32, 1.0, 0.9), 2)
        for x, y, r in ((-0.85, -0.9, 0.75), (0.85, -0.9, 0.75), (-0.8, 1.2, 0.45), (0.8, 1.2, 0.45)):
            geom = bmesh.ops.create_cone(bm, cap_ends=True, segments=14, radius1=r, radius2=r, depth=0.4)
            bmesh.ops.rotate(bm, verts=geom["verts"], cent=(0, 0, 0), matrix=__import__("mathutils").Matrix.Rotation(math.pi / 2, 3, "Y"))
            for vv in geom["verts"]:
                vv.co.x += x
                vv.co.y += y
                vv.co.z += r
            for f in {f for vv in geom["verts"] for f in vv.link_faces}:
                f.material_index = 1
        me = _bm_to_mesh(bm, "Tractor", [materials.make("TractorGreen", (0.2, 0.5, 0.15), rough=0.5), materials.rubber(), window])
    else:
        raise ValueError(kind)
    _meshes[kind] = me
    return me


# Colliders each prop kind carries (engine axes; sizes are full extents).
COLLIDERS = {
    "tree": {"collider": "capsule", "radius": 0.3, "height": 4.0},
    "pine": {"collider": "capsule", "radius": 0.25, "height": 4.0},
    "rock": {"collider": "convex"},
    "crate": {"collider": "box", "size": [1.0, 1.0, 1.0], "mass": 60.0},
    "barrel": {"collider": "capsule", "radius": 0.3, "height": 0.9, "mass": 40.0},
    "cone": {"collider": "box", "size": [0.4, 0.7, 0.4], "mass": 3.0},
    "log": {"collider": "box", "size": [4.0, 0.64, 0.64]},
    "ramp": {"collider": "convex"},
    "house": {"collider": "box", "size": [8.0, 7.5, 6.0]},
    "warehouse": {"collider": "box", "size": [16.0, 8.4, 10.0]},
    "container": {"collider": "box", "size": [2.4, 2.6, 6.0]},
    "boat": {"collider": "convex"},
    "bridge": {"collider": "mesh"},
    "post": {"collider": "capsule", "radius": 0.08, "height": 5.0},
    "fence": {"collider": "box", "size": [4.1, 1.0, 0.1]},
    "tractor": {"collider": "box", "size": [1.8, 2.4, 3.3]},
}


def place(kind, name, parent, loc, heading=0.0, scale=1.0, extras=None):
    """An instance of a prop; heading turns it about the vertical (radians)."""
    ex = dict(COLLIDERS.get(kind, {}))
    ex.update(extras or {})
    if scale != 1.0:
        for key in ("radius", "height"):
            if key in ex:
                ex[key] = ex[key] * scale
        if "size" in ex:
            ex["size"] = [s * scale for s in ex["size"]]
    # box and capsule colliders are centred on the node: lift the shape's centre with an offset
    if ex.get("collider") in ("box", "capsule"):
        h = ex["size"][1] if "size" in ex else ex["height"]
        ex["center"] = [0.0, round(h / 2, 3), 0.0]
    return common.mesh_obj(name, get(kind), parent, loc=loc, rot=(0, 0, heading), scale=(scale, scale, scale), extras=ex)


def finish_gate(name, parent, loc, heading, width=9.0):
    """An arch over the road with a chequered banner: the finish a player reads from far away."""
    if "gate" not in _meshes:
        size = 64
        u = (np.arange(size) // 8)
        chk = ((u[None, :] + u[:, None]) % 2).astype(float)
        rgb = np.stack([0.08 + 0.9 * chk] * 3, -1)
        path = images.write_png(common.WORK + "/textures/Chequer.png", rgb)
        chequer = materials.make("Chequer", (1, 1, 1), rough=0.6, image=images.load(path), image_multiply=False)
        pole = materials.make("GatePole", (0.9, 0.15, 0.1), rough=0.4)
        bm = bmesh.new()
        for x in (-width / 2, width / 2):
            _add_cube(bm, (x, 0, 2.5), (0.35, 0.35, 5.0), 1)
        me_tmp = _bm_to_mesh(bm, "FinishGate", [chequer, pole])
        # banner with UVs
        bm = bmesh.new()
        bm.from_mesh(me_tmp)
        uv = bm.loops.layers.uv.verify()
        front = [bm.verts.new(p) for p in ((-width / 2, -0.05, 4.0), (width / 2, -0.05, 4.0), (width / 2, -0.05, 5.0), (-width / 2, -0.05, 5.0))]
        back = [bm.verts.new(p) for p in ((-width / 2, 0.05, 4.0), (width / 2, 0.05, 4.0), (width / 2, 0.05, 5.0), (-width / 2, 0.05, 5.0))]
        for f in (bm.faces.new(front[::-1]), bm.faces.new(back)):
            f.material_index = 0
            for loop, (a, b) in zip(f.loops, ((0, 0), (width / 2, 0), (width / 2, 0.5), (0, 0.5)) if f.normal.y > 0 else ((0, 0.5), (width / 2, 0.5), (width / 2, 0), (0, 0))):
                loop[uv].uv = (a, b)
        bm.to_mesh(me_tmp)
        bm.free()
        _meshes["gate"] = me_tmp
    return common.mesh_obj(name, _meshes["gate"], parent, loc=loc, rot=(0, 0, heading))


def reset():
    _meshes.clear()

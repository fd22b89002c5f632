"""The garage showroom of "HomeScene": turntable floor with its collider, a curved backdrop that
shows paint, light strips whose reflections run along the body, the car point and camera marks."""
import math
import os

import bmesh
import bpy
from mathutils import Vector

from kit import common, materials, render

H = common.NAMING["home"]


def ring_mesh(name, r0, r1, z, segs=64):
    bm = bmesh.new()
    inner = [bm.verts.new((r0 * math.cos(2 * math.pi * k / segs), r0 * math.sin(2 * math.pi * k / segs), z)) for k in range(segs)]
    outer = [bm.verts.new((r1 * math.cos(2 * math.pi * k / segs), r1 * math.sin(2 * math.pi * k / segs), z)) for k in range(segs)]
    for k in range(segs):
        k2 = (k + 1) % segs
        bm.faces.new((inner[k], outer[k], outer[k2], inner[k2]))
    if r0 == 0:
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-6)
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    return me


def backdrop_mesh(name, radius, height, cove, segs=48, arc=1.35 * math.pi):
    """A curved wall that bends into the floor with a cove, so there is no hard corner behind the car."""
    rows = []
    profile = [(radius - cove + cove * math.sin(a), cove - cove * math.cos(a)) for a in [i * math.pi / 16 for i in range(9)]]
    profile += [(radius, cove + (height - cove) * i / 4) for i in range(1, 5)]
    bm = bmesh.new()
    start = -0.5 * arc + math.pi / 2 + math.pi
    for k in range(segs + 1):
        a = start + arc * k / segs
        rows.append([bm.verts.new((r * math.cos(a), r * math.sin(a), z)) for r, z in profile])
    for k in range(segs):
        for i in range(len(profile) - 1):
            bm.faces.new((rows[k][i], rows[k][i + 1], rows[k + 1][i + 1], rows[k + 1][i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bmesh.ops.reverse_faces(bm, faces=bm.faces)
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    me.polygons.foreach_set("use_smooth", [True] * len(me.polygons))
    return me


def look_rotation(loc, target):
    """Rotation whose forward (Blender +Y, engine -Z) looks from loc at target."""
    return (Vector(target) - Vector(loc)).to_track_quat("Y", "Z").to_euler()


def build(parent=None):
    root = common.empty(H["scene"], parent, extras={"scene": H["scene"]})
    floor_mat = materials.make("GarageFloor", (0.13, 0.135, 0.145), rough=0.22, metal=0.1)
    turn_mat = materials.make("Turntable", (0.2, 0.21, 0.23), rough=0.3, metal=0.3)
    edge_mat = materials.make("TurntableEdge", (0.85, 0.87, 0.9), rough=0.15, metal=1.0, emit=(0.3, 0.8, 1.0), emit_strength=1.5)
    wall_mat = materials.make("Backdrop", (0.36, 0.38, 0.42), rough=0.7, emit=(0.3, 0.32, 0.36), emit_strength=0.6)
    strip_mat = materials.make("LightStrip", (1, 1, 1), rough=0.5, emit=(1.0, 0.98, 0.95), emit_strength=6.0)
    common.mesh_obj(H["floor"], ring_mesh(H["floor"], 0.0, 16.0, 0.0), root, mats=[floor_mat])
    common.mesh_obj("Turntable", ring_mesh("Turntable", 0.0, 3.4, 0.02, segs=56), root, mats=[turn_mat])
    common.mesh_obj("TurntableEdge", ring_mesh("TurntableEdge", 3.4, 3.5, 0.025, segs=56), root, mats=[edge_mat])
    common.empty(H["floorCollider"], root, (0, 0, -0.25), extras={"collider": "box", "size": common.gl_size((40, 40, 0.5))})
    common.mesh_obj("Backdrop", backdrop_mesh("Backdrop", 12.0, 7.0, 2.0), root, mats=[wall_mat])
    for i, y in enumerate((-2.4, 0.0, 2.4)):
        bpy.ops.mesh.primitive_cube_add(size=1.0, location=(0, y, 4.4))
        s = bpy.context.active_object
        s.scale = (0.25, 6.0, 0.06) if i != 1 else (6.0, 0.25, 0.06)
        bpy.ops.object.transform_apply(scale=True)
        s.name = "LightStrip_%d" % i
        s.data.materials.append(strip_mat)
        s.parent = root
    # a few garage props along the wall, kept out of the camera's way
    cab_mat = materials.make("ToolCabinet", (0.7, 0.08, 0.06), rough=0.4, metal=0.3)
    rubber = materials.rubber()
    for i, a in enumerate((2.3, 2.6, 3.7, 4.0)):
        x, y = 10.0 * math.cos(a), 10.0 * math.sin(a)
        bpy.ops.mesh.primitive_cube_add(size=1.0, location=(x, y, 0.55))
        c = bpy.context.active_object
        c.scale = (0.6, 1.4, 1.1)
        c.rotation_euler = (0, 0, a)
        c.name = "Cabinet_%d" % i
        c.data.materials.append(cab_mat)
        c.parent = root
    for i, a in enumerate((5.3, 5.5)):
        for k in range(4):
            x, y = 10.2 * math.cos(a), 10.2 * math.sin(a)
            bpy.ops.mesh.primitive_cylinder_add(vertices=18, radius=0.34, depth=0.22, location=(x, y, 0.12 + 0.23 * k))
            t = bpy.context.active_object
            t.name = "TyreStack_%d_%d" % (i, k)
            t.data.materials.append(rubber)
            t.parent = root
    # lights
    for name, loc, energy, size in (("KeyLight", (5, -6, 6), 1800, 70), ("FillLight", (-6, -3, 4), 700, 80), ("RimLight", (0, 8, 5), 1200, 60)):
        data = bpy.data.lights.new(name, "SPOT")
        data.energy = energy
        data.spot_size = math.radians(size)
        data.spot_blend = 0.5
        lo = bpy.data.objects.new(name, data)
        common.link(lo, root)
        lo.location = loc
        lo.rotation_euler = (Vector((0, 0, 0.6)) - Vector(loc)).to_track_quat("-Z", "Y").to_euler()
    common.empty(H["carReference"], root, (0, 0, 0.03), extras={"role": "spawn"})
    pivot = (0, 0, 0.8)
    common.empty(H["cameraPivot"], root, pivot)
    for name, loc in zip(H["cinematicCameras"], ((5.5, 5.0, 1.6), (-5.8, 3.5, 1.1), (-4.5, -5.5, 2.2), (2.0, -6.5, 0.7))):
        common.empty(name, root, loc, rot=look_rotation(loc, pivot), extras={"role": "camera"})
    return root


def main(do_render=True):
    import build_cars
    common.reset()
    materials.clear_cache()
    root = build()
    common.export_glb(os.path.join(common.MODELS, "Maps", H["scene"] + ".glb"), only=root)
    if not do_render:
        return
    # preview with car 0 on the car point, as the game shows it
    entry = dict(common.CARS["cars"][0], index=0)
    car = build_cars.CarBuilder(entry)
    paths = build_cars.write_liveries(car)
    tex_root = os.path.join(common.MODELS, "textures")
    car.build(os.path.join(tex_root, "Tires", "0.png"), os.path.join(tex_root, "Brakes", "0.png"), paths)
    build()
    render.setup(640, 400, samples=48)
    render.hide_lods()
    w = bpy.data.worlds.new("Dark")
    w.color = (0.03, 0.03, 0.035)
    bpy.context.scene.world = w
    render.camera((5.5, 5.0, 1.6), (0, 0, 0.7), lens=32)
    render.shoot(os.path.join(common.PREVIEWS, "maps", "HomeScene.png"))

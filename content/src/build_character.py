"""The on-foot character: a 1.75 m stylised figure skinned to a small armature, with the clips
Idle, Walk, Run, Jump, Fall, Land and Swim, a capsule collider and a sinking probe above it.

    blender -b --factory-startup -P content/src/build_character.py -- [--no-render]
"""
import math
import os
import sys

import bmesh
import bpy
import numpy as np
from mathutils import Vector

sys.path.insert(0, os.path.dirname(__file__))
from kit import common, images, materials, render  # noqa: E402

C = common.NAMING["character"]
HEIGHT = C["height"]

# bone: (parent, head, tail) in metres, Blender axes (front +Y)
BONES = {
    "Hips": (None, (0, 0, 0.95), (0, 0, 1.08)),
    "Spine": ("Hips", (0, 0, 1.08), (0, 0, 1.3)),
    "Chest": ("Spine", (0, 0, 1.3), (0, 0, 1.48)),
    "Neck": ("Chest", (0, 0, 1.48), (0, 0, 1.56)),
    "Head": ("Neck", (0, 0, 1.56), (0, 0, 1.75)),
}
for side, sx in (("L", -1), ("R", 1)):
    BONES.update({
        "Shoulder." + side: ("Chest", (sx * 0.05, 0, 1.44), (sx * 0.19, 0, 1.44)),
        "UpperArm." + side: ("Shoulder." + side, (sx * 0.2, 0, 1.44), (sx * 0.23, 0, 1.17)),
        "LowerArm." + side: ("UpperArm." + side, (sx * 0.23, 0, 1.17), (sx * 0.25, 0.02, 0.93)),
        "Hand." + side: ("LowerArm." + side, (sx * 0.25, 0.02, 0.93), (sx * 0.26, 0.03, 0.83)),
        "UpperLeg." + side: ("Hips", (sx * 0.1, 0, 0.93), (sx * 0.11, 0.01, 0.52)),
        "LowerLeg." + side: ("UpperLeg." + side, (sx * 0.11, 0.01, 0.52), (sx * 0.11, -0.01, 0.09)),
        "Foot." + side: ("LowerLeg." + side, (sx * 0.11, -0.01, 0.09), (sx * 0.11, 0.16, 0.03)),
    })

# palette cells of the skin atlas (u, v in 0..1 cell centres)
CELLS = {"skin": (0.125, 0.875), "hair": (0.375, 0.875), "pants": (0.625, 0.875), "shoes": (0.875, 0.875), "belt": (0.125, 0.625), "eyes": (0.375, 0.625)}
VARIANTS = [
    dict(skin=(0.86, 0.67, 0.52), hair=(0.22, 0.14, 0.08), pants=(0.18, 0.24, 0.38), shoes=(0.9, 0.9, 0.88), belt=(0.3, 0.2, 0.12), eyes=(0.05, 0.05, 0.06)),
    dict(skin=(0.55, 0.38, 0.26), hair=(0.06, 0.05, 0.05), pants=(0.3, 0.3, 0.26), shoes=(0.15, 0.15, 0.16), belt=(0.1, 0.1, 0.1), eyes=(0.05, 0.05, 0.06)),
    dict(skin=(0.95, 0.8, 0.68), hair=(0.75, 0.5, 0.2), pants=(0.35, 0.2, 0.12), shoes=(0.45, 0.25, 0.12), belt=(0.2, 0.12, 0.08), eyes=(0.1, 0.2, 0.35)),
]


def palette(variant):
    img = np.ones((32, 32, 3))
    for key, (u, v) in CELLS.items():
        i, j = int((1 - v) * 4), int(u * 4)
        img[i * 8:(i + 1) * 8, j * 8:(j + 1) * 8] = variant[key]
    return img


def part(bm, kind, center, size, bone, cell, segs=8, groups=()):
    """Adds one body part, weighted wholly to `bone`, textured from palette `cell` (None: clothes)."""
    if kind == "box":
        geom = bmesh.ops.create_cube(bm, size=1.0)
    elif kind == "ball":
        geom = bmesh.ops.create_uvsphere(bm, u_segments=segs, v_segments=max(4, segs // 2 + 1), radius=0.5)
    else:
        geom = bmesh.ops.create_cone(bm, cap_ends=True, segments=segs, radius1=0.5, radius2=0.5 * size[3] if len(size) > 3 else 0.5, depth=1.0)
    verts = geom["verts"]
    for v in verts:
        v.co = Vector((v.co.x * size[0] + center[0], v.co.y * size[1] + center[1], v.co.z * size[2] + center[2]))
    faces = {f for v in verts for f in v.link_faces}
    deform = bm.verts.layers.deform.verify()
    uv = bm.loops.layers.uv.verify()
    gi = groups.index(bone)
    for v in verts:
        v[deform][gi] = 1.0
    for f in faces:
        f.material_index = 1 if cell is None else 0
        for loop in f.loops:
            loop[uv].uv = CELLS[cell] if cell else (0.5, 0.5)


def body_mesh(groups):
    bm = bmesh.new()
    bm.verts.layers.deform.verify()
    bm.loops.layers.uv.verify()
    P = lambda *a: part(bm, *a, groups=groups)  # noqa: E731
    P("ball", (0, 0.0, 1.66), (0.21, 0.23, 0.26), "Head", "skin", 12)
    P("ball", (0, -0.015, 1.72), (0.225, 0.235, 0.17), "Head", "hair", 12)
    for sx in (-1, 1):
        P("ball", (sx * 0.045, 0.105, 1.675), (0.03, 0.02, 0.03), "Head", "eyes", 6)
    P("cyl", (0, 0, 1.52), (0.09, 0.09, 0.1), "Neck", "skin")
    P("cyl", (0, 0, 1.37), (0.38, 0.22, 0.24, 0.9), "Chest", None, 10)
    P("cyl", (0, 0, 1.19), (0.33, 0.2, 0.2, 1.12), "Spine", None, 10)
    P("cyl", (0, 0, 1.03), (0.34, 0.21, 0.12), "Hips", "belt", 10)
    P("box", (0, 0, 0.93), (0.32, 0.2, 0.1), "Hips", "pants")
    for side, sx in (("L", -1), ("R", 1)):
        P("ball", (sx * 0.19, 0, 1.43), (0.14, 0.14, 0.13), "Shoulder." + side, None)
        P("cyl", (sx * 0.215, 0, 1.3), (0.11, 0.11, 0.28, 0.85), "UpperArm." + side, None)
        P("cyl", (sx * 0.24, 0.01, 1.05), (0.085, 0.085, 0.25, 0.8), "LowerArm." + side, "skin")
        P("ball", (sx * 0.255, 0.025, 0.88), (0.08, 0.06, 0.12), "Hand." + side, "skin")
        P("cyl", (sx * 0.105, 0.005, 0.72), (0.16, 0.17, 0.42, 0.82), "UpperLeg." + side, "pants")
        P("cyl", (sx * 0.11, 0.0, 0.3), (0.12, 0.13, 0.42, 0.8), "LowerLeg." + side, "pants")
        P("box", (sx * 0.11, 0.06, 0.045), (0.11, 0.27, 0.09), "Foot." + side, "shoes")
    me = bpy.data.meshes.new(C["mesh"])
    bm.to_mesh(me)
    bm.free()
    # flat faces: the low-poly look of the maps, and normals that come out the same every build
    me.polygons.foreach_set("use_smooth", [False] * len(me.polygons))
    return me


def make_armature(root):
    arm_data = bpy.data.armatures.new(C["armature"])
    arm = bpy.data.objects.new(C["armature"], arm_data)
    common.link(arm, root)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for name, (parent, head, tail) in BONES.items():
        b = arm_data.edit_bones.new(name)
        b.head, b.tail = head, tail
        b.roll = 0.0
        if parent:
            b.parent = arm_data.edit_bones[parent]
            b.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm


# clips: name -> (frames, loop, function(t) -> {bone: (rx, ry, rz) degrees}, hips height offset)
def _walk(amp_leg, amp_knee, amp_arm, lean, bob):
    def pose(t):
        s = math.sin(2 * math.pi * t)
        c = math.cos(2 * math.pi * t)
        return {
            "UpperLeg.L": (amp_leg * s, 0, 0), "UpperLeg.R": (-amp_leg * s, 0, 0),
            "LowerLeg.L": (-amp_knee * max(0.0, -c), 0, 0), "LowerLeg.R": (-amp_knee * max(0.0, c), 0, 0),
            "UpperArm.L": (-amp_arm * s, -6, 0), "UpperArm.R": (amp_arm * s, 6, 0),
            "LowerArm.L": (amp_arm * 0.6 + 10, 0, 0), "LowerArm.R": (amp_arm * 0.6 + 10, 0, 0),
            "Spine": (lean, 0, 0), "Chest": (0, 0, 6 * s * amp_arm / 30),
            "_hips": bob * abs(math.sin(2 * math.pi * t)),
        }
    return pose


def _idle(t):
    b = math.sin(2 * math.pi * t)
    return {"Chest": (1.5 * b, 0, 0), "Head": (-1 * b, 2 * math.sin(math.pi * t), 0), "UpperArm.L": (0, -4, 0), "UpperArm.R": (0, 4, 0),
            "LowerArm.L": (8, 0, 0), "LowerArm.R": (8, 0, 0), "_hips": -0.005 * (1 + b)}


def _jump(t):
    crouch = math.sin(math.pi * min(t / 0.35, 1.0)) if t < 0.35 else 0.0
    up = max(0.0, min((t - 0.3) / 0.3, 1.0))
    return {"UpperLeg.L": (35 * crouch + 20 * up, 0, 0), "UpperLeg.R": (35 * crouch - 10 * up, 0, 0),
            "LowerLeg.L": (-70 * crouch - 40 * up, 0, 0), "LowerLeg.R": (-70 * crouch - 10 * up, 0, 0),
            "UpperArm.L": (-30 * crouch + 150 * up, -10, 0), "UpperArm.R": (-30 * crouch + 150 * up, 10, 0),
            "Spine": (20 * crouch, 0, 0), "_hips": -0.25 * crouch}


def _fall(t):
    w = math.sin(2 * math.pi * t)
    return {"UpperArm.L": (40 + 15 * w, -60, 0), "UpperArm.R": (40 - 15 * w, 60, 0), "LowerArm.L": (30, 0, 0), "LowerArm.R": (30, 0, 0),
            "UpperLeg.L": (25 + 10 * w, 0, 0), "UpperLeg.R": (10 - 10 * w, 0, 0), "LowerLeg.L": (-40, 0, 0), "LowerLeg.R": (-25, 0, 0),
            "Spine": (-8, 0, 0)}


def _land(t):
    k = math.sin(math.pi * min(t * 1.2, 1.0)) * (1 - t) + (1 - t) * 0.3
    return {"UpperLeg.L": (50 * k, 0, 0), "UpperLeg.R": (50 * k, 0, 0), "LowerLeg.L": (-90 * k, 0, 0), "LowerLeg.R": (-90 * k, 0, 0),
            "Spine": (25 * k, 0, 0), "UpperArm.L": (30 * k, -15, 0), "UpperArm.R": (30 * k, 15, 0), "_hips": -0.3 * k}


def _swim(t):
    s = math.sin(2 * math.pi * t)
    c = math.cos(2 * math.pi * t)
    return {"UpperArm.L": (60, -70 + 25 * s, 0), "UpperArm.R": (60, 70 - 25 * s, 0), "LowerArm.L": (20 + 15 * c, 0, 0), "LowerArm.R": (20 + 15 * c, 0, 0),
            "UpperLeg.L": (20 + 25 * s, 0, 0), "UpperLeg.R": (20 - 25 * s, 0, 0), "LowerLeg.L": (-35 - 20 * c, 0, 0), "LowerLeg.R": (-35 + 20 * c, 0, 0),
            "Spine": (12, 0, 0), "Head": (-15, 0, 0), "_hips": -0.04 * s}


CLIPS = {
    "Idle": (48, _idle), "Walk": (32, _walk(28, 45, 24, 3, 0.03)), "Run": (20, _walk(50, 95, 45, 14, 0.06)),
    "Jump": (24, _jump), "Fall": (24, _fall), "Land": (14, _land), "Swim": (36, _swim),
}


def animate(arm):
    arm.animation_data_create()
    for pb in arm.pose.bones:
        pb.rotation_mode = "XYZ"
    for name in C["clips"]:
        frames, fn = CLIPS[name]
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        for f in range(0, frames + 1, 2):
            pose = fn(f / frames)
            for pb in arm.pose.bones:
                rot = pose.get(pb.name, (0, 0, 0))
                pb.rotation_euler = tuple(math.radians(a) for a in rot)
                pb.keyframe_insert("rotation_euler", frame=f + 1)
            hips = arm.pose.bones["Hips"]
            hips.location = (0, 0, pose.get("_hips", 0.0))
            hips.keyframe_insert("location", frame=f + 1)
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 1, action)
        strip.name = name
        arm.animation_data.action = None


def build():
    common.reset()
    materials.clear_cache()
    root = common.empty(C["template"], extras={"layer": C["layer"], "tag": C["tag"]})
    arm = make_armature(root)
    groups = list(BONES)
    me = body_mesh(groups)
    paths = [images.write_png(os.path.join(common.MODELS, "textures", "Character", "%d.png" % i), palette(v)) for i, v in enumerate(VARIANTS)]
    skin = materials.make("Skin", (1, 1, 1), rough=0.7, image=images.load(paths[0]), image_multiply=False)
    for img in bpy.data.images:
        img.colorspace_settings.name = "sRGB"
    clothes = materials.make(C["tintMaterial"], (0.85, 0.25, 0.15), rough=0.8)
    body = common.mesh_obj(C["mesh"], me, arm, mats=[skin, clothes])
    for g in groups:
        body.vertex_groups.new(name=g)
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    animate(arm)
    common.empty(C["collider"], root, (0, 0, HEIGHT / 2), extras={"collider": "capsule", "radius": 0.3, "height": HEIGHT, "layer": C["layer"]})
    common.empty(C["sinkProbe"], root, (0, 0, HEIGHT + 0.08), extras={"role": "sinkProbe"})
    return root, arm


def preview(arm):
    render.setup(360, 400, samples=32)
    render.world()
    render.sun()
    bpy.ops.mesh.primitive_plane_add(size=20)
    bpy.context.active_object.data.materials.append(materials.make("PreviewFloor", (0.32, 0.33, 0.35), rough=0.5))
    render.camera((2.2, 3.2, 1.5), (0, 0, 0.95), lens=45)
    for name, frame in (("Idle", 1), ("Walk", 9), ("Run", 6), ("Jump", 16), ("Swim", 10), ("Land", 3)):
        arm.animation_data.action = bpy.data.actions[name]
        for t in arm.animation_data.nla_tracks:
            t.mute = True
        bpy.context.scene.frame_set(frame)
        render.shoot(os.path.join(common.PREVIEWS, "character", "%s.png" % name))


def main(argv):
    root, arm = build()
    common.export_glb(os.path.join(common.MODELS, C["template"] + ".glb"), animations=True)
    if "--no-render" not in argv:
        preview(arm)


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])

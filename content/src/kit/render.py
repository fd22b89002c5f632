"""Small Cycles renders on the CPU (denoiser off, no stamps or metadata) for previews and sprites."""
import math
import os

import bpy
from mathutils import Vector

from . import common


def setup(width, height, samples=24, transparent=False, jpeg=False):
    """Committed pictures (jpeg) render on one thread: several threads sum samples in a varying
    order, which changes the last bits of a pixel from run to run."""
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.cycles.use_adaptive_sampling = False
    scene.cycles.seed = 1
    scene.cycles.max_bounces = 4
    scene.cycles.sample_clamp_indirect = 2.0
    scene.cycles.sample_clamp_direct = 8.0
    scene.cycles.blur_glossy = 1.0
    scene.render.threads_mode = "FIXED"
    scene.render.threads = 1 if jpeg else int(os.environ.get("TIDECROSS_RENDER_THREADS", "4"))
    scene.render.resolution_x = width
    scene.render.resolution_y = height
    scene.render.resolution_percentage = 100
    scene.render.film_transparent = transparent
    scene.render.use_stamp = False
    settings = scene.render.image_settings
    settings.file_format = "JPEG" if jpeg else "PNG"
    settings.color_mode = "RGBA" if transparent and not jpeg else "RGB"
    settings.compression = 90
    settings.quality = 85
    scene.view_settings.view_transform = "Filmic"
    scene.view_settings.look = "Medium High Contrast"
    return scene


def world(top=(0.45, 0.62, 0.9), strength=1.0):
    w = bpy.data.worlds.new("PreviewSky")
    bpy.context.scene.world = w
    w.use_nodes = True
    nodes, links = w.node_tree.nodes, w.node_tree.links
    bg = nodes["Background"]
    grad = nodes.new("ShaderNodeTexSky")
    grad.sky_type = "NISHITA"
    grad.sun_elevation = math.radians(35)
    grad.sun_rotation = math.radians(140)
    grad.altitude = 0
    links.new(grad.outputs["Color"], bg.inputs["Color"])
    bg.inputs["Strength"].default_value = 0.35 * strength
    return w


def sun(rot=(math.radians(50), 0, math.radians(140)), energy=3.5, name="PreviewSun"):
    data = bpy.data.lights.new(name, "SUN")
    data.energy = energy
    data.angle = math.radians(3)
    obj = bpy.data.objects.new(name, data)
    common.link(obj)
    obj.rotation_euler = rot
    return obj


def camera(loc, target, lens=45, name="PreviewCam"):
    data = bpy.data.cameras.new(name)
    data.lens = lens
    data.clip_end = 3000
    obj = bpy.data.objects.new(name, data)
    common.link(obj)
    obj.location = loc
    d = Vector(target) - Vector(loc)
    obj.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
    bpy.context.scene.camera = obj
    return obj


def hide_lods():
    """Previews show the full detail only; the game switches to the _LOD1 nodes by distance."""
    def hidden(obj):
        if obj.name.endswith(common.NAMING["lodSuffix"]) or obj.get("active", 1) == 0 or obj.get("render", 1) == 0:
            return True
        return obj.parent is not None and hidden(obj.parent)

    for obj in bpy.data.objects:
        obj.hide_render = hidden(obj)


def strip_metadata(path):
    """Drops the text Blender writes into images (date, render time, file name), keeping pixels."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\x89PNG"):
        out, pos = data[:8], 8
        while pos < len(data):
            n = struct.unpack(">I", data[pos:pos + 4])[0]
            chunk = data[pos:pos + 12 + n]
            if chunk[4:8] not in (b"tEXt", b"zTXt", b"iTXt", b"tIME"):
                out += chunk
            pos += 12 + n
    elif data.startswith(b"\xff\xd8"):
        out, pos = data[:2], 2
        while pos < len(data):
            marker = data[pos + 1]
            if marker == 0xDA:  # start of scan: the rest is image data
                out += data[pos:]
                break
            n = struct.unpack(">H", data[pos + 2:pos + 4])[0]
            if not (0xE1 <= marker <= 0xEF or marker == 0xFE):
                out += data[pos:pos + 2 + n]
            pos += 2 + n
    else:
        return
    with open(path, "wb") as f:
        f.write(out)


def shoot(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.context.scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    strip_metadata(path)
    print("rendered", path)


def remove(objs):
    for o in objs:
        if o is not None:
            bpy.data.objects.remove(o, do_unlink=True)

"""Scene set-up, object helpers, glTF extras and export shared by every build script.

Blender is Z-up with a car facing +Y and its right side at +X; the glTF exporter (+Y up)
turns that into the engine's frame: +Y up, +X right, front at -Z.
"""
import json
import math
import os

import bpy
from mathutils import Matrix, Vector

CONTENT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MODELS = os.path.join(CONTENT, "models")
SPRITES = os.path.join(CONTENT, "sprites")
PREVIEWS = os.path.join(CONTENT, "previews")
WORK = os.environ.get("TIDECROSS_CONTENT_WORK", os.path.join(CONTENT, "..", "build-content"))


def load_json(name):
    with open(os.path.join(CONTENT, name), encoding="utf-8") as f:
        return json.load(f)


NAMING = load_json("naming.json")
CARS = load_json("cars.json")
LAYERS = load_json("layers.json")["layers"]


def fmt(pattern, **kw):
    """Fills a naming-table pattern: {i} is a two-digit index, {w} a wheel suffix."""
    if "i" in kw and isinstance(kw["i"], int):
        kw["i"] = "%02d" % kw["i"]
    return pattern.format(**kw)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.use_stamp = False
    scene.unit_settings.system = "METRIC"
    return scene


def link(obj, parent=None):
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


def set_extras(obj, extras):
    """Custom properties become glTF node extras; layer names are checked against layers.json."""
    for key, value in (extras or {}).items():
        if key == "layer" and value not in LAYERS:
            raise ValueError("unknown layer %r on %s" % (value, obj.name))
        if key == "tag" and value not in NAMING["tags"]:
            raise ValueError("unknown tag %r on %s" % (value, obj.name))
        obj[key] = value


def place(obj, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    obj.location = loc
    obj.rotation_euler = rot
    obj.scale = scale
    return obj


def empty(name, parent=None, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), extras=None, size=0.15):
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = size
    link(obj, parent)
    place(obj, loc, rot, scale)
    set_extras(obj, extras)
    if obj.name != name:
        raise ValueError("duplicate object name %s" % name)
    return obj


def mesh_data(name, verts, faces, uvs=None, mat_index=None, smooth=True):
    """A mesh from vertex and face lists; uvs is one (u, v) per face corner, in face order."""
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], [tuple(f) for f in faces])
    if uvs is not None:
        layer = me.uv_layers.new(name="UVMap")
        flat = [c for uv in uvs for c in uv]
        layer.data.foreach_set("uv", flat)
    if mat_index is not None:
        me.polygons.foreach_set("material_index", list(mat_index))
    me.polygons.foreach_set("use_smooth", [smooth] * len(me.polygons))
    me.update()
    return me


def mesh_obj(name, me, parent=None, mats=(), loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), extras=None):
    obj = bpy.data.objects.new(name, me)
    link(obj, parent)
    if not me.materials:
        for m in mats:
            me.materials.append(m)
    place(obj, loc, rot, scale)
    set_extras(obj, extras)
    if obj.name != name:
        raise ValueError("duplicate object name %s" % name)
    return obj


def auto_smooth(me, angle=40.0):
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(angle)


def gl_size(size):
    """Blender (x, y, z) extents to glTF/engine (x, y, z) extents."""
    return [round(size[0], 4), round(size[2], 4), round(size[1], 4)]


def gl_vec(v):
    """A Blender world vector in engine axes (front -Z)."""
    return [round(v[0], 4), round(v[2], 4), round(-v[1], 4)]


def basis_rotation(x_axis, z_axis):
    """Euler rotation whose local X and Z are the given world directions (Y completes them)."""
    x = Vector(x_axis).normalized()
    z = Vector(z_axis).normalized()
    y = z.cross(x).normalized()
    z = x.cross(y).normalized()
    m = Matrix((x, y, z)).transposed()
    return m.to_euler()


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear(rgb):
    return tuple(srgb_to_linear(c) for c in rgb[:3])


def triangles(obj):
    me = obj.data
    return sum(len(p.vertices) - 2 for p in me.polygons)


BOOL_EXTRAS = ("active", "trigger", "projector", "towable", "render", "loop")


def _mirrored_nodes():
    """Objects authored with a negative scale and no rotation: the exporter would decompose them
    into a 180-degree turn and scale -1 on every axis, so their TRS is written back as authored."""
    out = {}
    for obj in bpy.data.objects:
        if any(c < 0 for c in obj.scale):
            if any(abs(a) > 1e-6 for a in obj.rotation_euler):
                raise ValueError("mirrored object %s must not be rotated" % obj.name)
            out[obj.name] = [obj.scale[0], obj.scale[2], obj.scale[1]]
    return out


def _rewrite_glb(path, edit):
    import struct
    with open(path, "rb") as f:
        data = f.read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + jlen])
    rest = bytearray(data[20 + jlen:])
    edit(doc)
    _positive_zeros(doc, rest)
    _canonical_triangles(doc, rest)
    js = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode()
    js += b" " * ((4 - len(js) % 4) % 4)
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(js) + len(rest)) + struct.pack("<II", len(js), 0x4E4F534A) + js + bytes(rest)
    with open(path, "wb") as f:
        f.write(out)


def _positive_zeros(doc, chunk):
    """Writes every float -0.0 as +0.0: matrix maths leaves either sign from run to run."""
    import numpy as np
    views = set()
    for acc in doc.get("accessors", []):
        if acc.get("componentType") == 5126 and "bufferView" in acc:
            views.add(acc["bufferView"])
    for i in views:
        view = doc["bufferViews"][i]
        start = 8 + view.get("byteOffset", 0)  # past the BIN chunk header
        arr = np.frombuffer(chunk, np.float32, view["byteLength"] // 4, start)
        fixed = np.where(arr == 0.0, np.float32(0.0), arr)
        chunk[start:start + fixed.nbytes] = fixed.tobytes()


def _canonical_triangles(doc, chunk):
    """Sorts each primitive's triangles (each turned to start at its lowest index, which keeps
    its winding): the exporter may list the same triangles in another order from run to run."""
    import numpy as np
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4 or "indices" not in prim:
                continue
            acc = doc["accessors"][prim["indices"]]
            dtype = {5121: np.uint8, 5123: np.uint16, 5125: np.uint32}[acc["componentType"]]
            view = doc["bufferViews"][acc["bufferView"]]
            start = 8 + view.get("byteOffset", 0) + acc.get("byteOffset", 0)
            tri = np.frombuffer(chunk, dtype, acc["count"], start).reshape(-1, 3).copy()
            shift = np.argmin(tri, axis=1)
            rows = np.arange(len(tri))[:, None]
            tri = tri[rows, (shift[:, None] + np.arange(3)[None, :]) % 3]
            tri = tri[np.lexsort((tri[:, 2], tri[:, 1], tri[:, 0]))]
            chunk[start:start + tri.nbytes] = tri.astype(dtype).tobytes()


def _fix_document(doc, mirrored):
    for node in doc.get("nodes", []):
        name = node.get("name")
        if name and "#" in name:
            # Blender wants names unique in the whole file; the game only among siblings
            node["name"] = name.split("#")[0]
        if name in mirrored:
            node.pop("rotation", None)
            node["scale"] = mirrored[name]
        extras = node.get("extras")
        if extras:
            for key in BOOL_EXTRAS:
                if key in extras:
                    extras[key] = bool(extras[key])


def export_glb(path, animations=False, only=None):
    """Writes the scene (or only the hierarchy under the object `only`) as a .glb."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mirrored = _mirrored_nodes()
    if only is not None:
        bpy.ops.object.select_all(action="DESELECT")
        for obj in [only] + list(only.children_recursive):
            obj.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_extras=True,
        export_yup=True,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_materials="EXPORT",
        export_image_format="AUTO",
        export_colors=False,
        export_cameras=False,
        export_lights=True,
        export_morph=True,
        export_morph_normal=False,
        export_skins=True,
        export_animations=animations,
        export_force_sampling=animations,
        export_nla_strips=animations,
        export_def_bones=animations,
        export_current_frame=False,
        export_copyright="Tidecross",
        use_selection=only is not None,
    )
    _rewrite_glb(path, lambda doc: _fix_document(doc, mirrored))
    print("wrote", path, os.path.getsize(path), "bytes")

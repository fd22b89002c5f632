"""Principled materials the glTF exporter turns into metallic-roughness materials."""
import bpy

from . import common

_cache = {}


def _principled(name):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    return mat, bsdf


def make(name, srgb=(0.8, 0.8, 0.8), rough=0.5, metal=0.0, emit=None, emit_strength=1.0,
         alpha=None, image=None, image_multiply=True):
    """One material; srgb colours are converted to the linear values glTF stores."""
    if name in _cache:
        return _cache[name]
    mat, bsdf = _principled(name)
    col = common.linear(srgb) + (1.0,)
    bsdf.inputs["Base Color"].default_value = col
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if emit is not None:
        bsdf.inputs["Emission"].default_value = common.linear(emit) + (1.0,)
        bsdf.inputs["Emission Strength"].default_value = emit_strength
    if alpha is not None:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
        mat.shadow_method = "HASHED"
        mat.use_backface_culling = False
    if image is not None:
        nodes, links = mat.node_tree.nodes, mat.node_tree.links
        tex = nodes.new("ShaderNodeTexImage")
        tex.image = image
        if image_multiply:
            mix = nodes.new("ShaderNodeMixRGB")
            mix.blend_type = "MULTIPLY"
            mix.inputs["Fac"].default_value = 1.0
            mix.inputs["Color2"].default_value = col
            links.new(tex.outputs["Color"], mix.inputs["Color1"])
            links.new(mix.outputs["Color"], bsdf.inputs["Base Color"])
        else:
            links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    _cache[name] = mat
    return mat


def clear_cache():
    _cache.clear()


# Shared looks of the unpainted parts, so every car and prop reads as one family.
def rubber():
    return make("Rubber", (0.05, 0.05, 0.055), rough=0.85)


def plastic_dark():
    return make("PlasticDark", (0.06, 0.065, 0.07), rough=0.6)


def chrome():
    return make("Chrome", (0.9, 0.9, 0.92), rough=0.12, metal=1.0)


def underbody():
    return make("Underbody", (0.04, 0.04, 0.045), rough=0.9)


def interior():
    return make("InteriorFabric", (0.16, 0.15, 0.14), rough=0.9)


def lamp(name, srgb, lit, strength=3.0):
    return make(name, srgb, rough=0.1, emit=lit, emit_strength=strength)

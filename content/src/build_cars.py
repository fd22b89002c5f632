"""Builds every catalogue car (or the ones named after --) into content/models/Cars/<Name>.glb,
with its liveries, and renders its previews and garage thumbnails.

    blender -b --factory-startup -P content/src/build_cars.py -- [--no-render] [Name ...]
"""
import math
import os
import sys

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(__file__))
from kit import body, common, images, materials, render, textures, wheels  # noqa: E402
from car_designs import DESIGNS  # noqa: E402

N = common.NAMING["car"]
SUFFIX = N["wheelSuffixes"]


def box_mesh(name, center, size, bevel=0.0, segments=1):
    """A (bevelled) box as a mesh, for seats, dashboards, mirrors and trim."""
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=center)
    obj = bpy.context.active_object
    obj.scale = size
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    if bevel > 0:
        mod = obj.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        bpy.ops.object.modifier_apply(modifier=mod.name)
    obj.name = name
    return obj


def cylinder_mesh(name, center, radius, depth, axis="Y", verts=12):
    rot = {"X": (0, math.pi / 2, 0), "Y": (math.pi / 2, 0, 0), "Z": (0, 0, 0)}[axis]
    bpy.ops.mesh.primitive_cylinder_add(vertices=verts, radius=radius, depth=depth, location=center, rotation=rot)
    obj = bpy.context.active_object
    obj.name = name
    return obj


def join(name, parts, parent, mats):
    """Joins helper objects into one mesh object; each part's material index is kept."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()
    obj = bpy.context.active_object
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    obj.name = name
    obj.data.name = name
    obj.data.materials.clear()
    for m in mats:
        obj.data.materials.append(m)
    obj.parent = parent
    common.auto_smooth(obj.data, 40)
    return obj


def set_mat_index(obj, index):
    obj.data.polygons.foreach_set("material_index", [index] * len(obj.data.polygons))


class CarBuilder:
    def __init__(self, entry):
        self.entry = entry
        self.name = entry["name"]
        shape = dict(DESIGNS[self.name])
        shape["name"] = self.name
        self.design = body.Design(shape)
        self.shape = shape
        rec = dict(common.CARS["recordDefaults"])
        rec.update(entry["record"])
        self.record = rec
        wh = entry["wheels"]
        self.track, self.radius, self.width = wh["track"], wh["radius"], wh["width"]
        # engine z (front = -z) to Blender y (front = +y)
        self.axles = {"F": -wh["front"], "R": -wh["rear"]}

    # -- wheels -----------------------------------------------------------------------------
    def wheel_pos(self, suffix):
        x = -self.track if suffix[1] == "L" else self.track
        return (x, self.axles[suffix[0]], self.radius)

    def build_wheels(self, root, tex_tire, tex_brake):
        rim_r = self.radius * 0.66
        tire_mat = materials.make("Tire", (1, 1, 1), rough=0.9, image=images.load(tex_tire))
        brake_mat = materials.make("Brake", (1, 1, 1), rough=0.45, metal=0.6, image=images.load(tex_brake))
        tire_me = wheels.tire("TireMesh", self.radius, self.width, rim_r)
        tire_lod = wheels.tire("TireMesh_LOD1", self.radius, self.width, rim_r, lod=True)
        for me in (tire_me, tire_lod):
            me.materials.append(tire_mat)
        rim_mats = wheels.rim_materials()
        rim_meshes = []
        for i, style in enumerate(wheels.RIM_STYLES):
            me = wheels.rim("RimMesh_%02d" % i, rim_r, self.width * 0.92, style)
            me.materials.append(rim_mats[i])
            rim_meshes.append(me)
        disc_me = wheels.brake_disc("BrakeDiscMesh", rim_r * 0.8, brake_mat)
        caliper_me = wheels.caliper("CaliperMesh", rim_r * 0.8, brake_mat)
        susp = {"F": self.record["frontSuSpentionDistance"], "R": self.record["backSuspentionDistance"]}
        for i, s in enumerate(SUFFIX):
            # rear-right is authored mirrored (engine scale y = -1), as spawning mirrors it anyway
            scale = (1, 1, -1) if N["wheels"][i] == N["mirroredWheel"] else (1, 1, 1)
            wheel = common.empty(N["wheels"][i], root, self.wheel_pos(s), scale=scale)
            common.mesh_obj(N["tires"][i], tire_me, wheel, extras={"role": "tire"})
            common.mesh_obj(N["tires"][i] + common.NAMING["lodSuffix"], tire_lod, wheel)
            # left holders are mirrored on the axle so every rim face looks outward
            holder = common.empty(N["rimHolders"][i], wheel, scale=(-1 if s[1] == "L" else 1, 1, 1))
            for k, me in enumerate(rim_meshes):
                extras = {} if k == 0 else {"active": False}
                common.mesh_obj(common.fmt(N["rimStyle"], w=s, i=k), me, holder, extras=extras)
            common.mesh_obj(N["brakeDiscs"][i], disc_me, wheel)
            common.empty(N["wheelColliders"][i], root, self.wheel_pos(s),
                         extras={"collider": "wheel", "radius": self.radius, "suspension": susp[s[0]]})
            common.empty(N["smoke"][i], root, (self.wheel_pos(s)[0], self.axles[s[0]], 0.04), extras={"role": "smoke"})
        inset = N["caliperInset"]
        for name in N["calipers"]:
            s = name.split("_")[1]
            x = -(self.track - inset) if s[1] == "L" else (self.track - inset)
            common.mesh_obj(name, caliper_me, root, loc=(x, self.axles[s[0]], self.radius))

    # -- body -------------------------------------------------------------------------------
    def wheel_list(self):
        return [(self.axles[a], self.radius, self.width, self.track) for a in ("F", "R")]

    def build_body(self, root, livery_img):
        well = materials.make("WheelWell", (0.03, 0.03, 0.035), rough=0.95)
        gloss = self.record["reflectionBody"]
        paint = {}
        for part in N["paintParts"]:
            paint[part] = materials.make(common.fmt(N["paintMaterial"], part=part), self.record["fullCarColor"],
                                         rough=1.0 - gloss, metal=0.15, image=livery_img)
        glass_c = self.record["glassColor"]
        glass = materials.make("GlassTint", glass_c[:3], rough=0.05, alpha=glass_c[3])
        for lod in (False, True):
            shell, labels = body.build_shell(self.design, self.wheel_list(), paint["Body"], well, lod=lod)
            suffix = common.NAMING["lodSuffix"] if lod else ""
            for part in N["paintParts"] + N["glass"]:
                me = body.split(shell, labels, part + suffix, part)
                me.materials.clear()
                if part in paint:
                    me.materials.append(paint[part])
                    me.materials.append(well)
                else:
                    me.materials.append(glass)
                    me.polygons.foreach_set("material_index", [0] * len(me.polygons))
                common.mesh_obj(part + suffix, me, root)
            if not lod:
                self.tree = body.bvh(shell)
                self.shell = shell
            else:
                bpy.data.objects.remove(shell)

    def surface(self, origin, direction):
        loc, nrm = body.hit(self.tree, origin, direction)
        if loc is None:
            raise RuntimeError("%s: ray from %s missed the body" % (self.name, origin))
        return loc, nrm

    def front_y(self):
        return 0.5 * self.design.L + 0.1

    def build_lamps(self, root):
        s, d = self.shape, self.design
        lc = self.record["headLightColor"]
        head = materials.lamp("HeadLamp", (0.85, 0.88, 0.9), lc[:3], 0.6)
        tail = materials.lamp("BrakeLamp", (0.5, 0.03, 0.03), (1.0, 0.05, 0.02), 4.0)
        amber = materials.lamp("Indicator", (0.8, 0.4, 0.05), (1.0, 0.5, 0.05), 4.0)
        white = materials.lamp("ReverseLamp", (0.8, 0.8, 0.82), (1.0, 1.0, 1.0), 3.0)
        black = materials.plastic_dark()
        fy, ry = self.front_y(), -self.front_y()
        hx, hz, hw, hh = s["headlamp"]
        tx, tz, tw, th = s["taillamp"]
        w_front = d.at(0.99)["w"]
        w_rear = d.at(0.01)["w"]
        X, Z = (1, 0, 0), (0, 0, 1)
        for side, tag in ((-1, "L"), (1, "R")):
            lamp = body.patch(self.tree, "HeadLamp_" + tag, (side * hx * w_front, fy, hz), (X, Z), (hw, hh), (0, -1, 0),
                              parent=root, mats=[head], extras={"lamp": "head"})
            center = Vector((side * hx * w_front, 0.5 * d.L, hz))
            for beam, kind, energy, spread in ((N["lowBeams"], "low", 250, 55), (N["highBeams"], "high", 500, 35)):
                light = bpy.data.lights.new(beam[0 if tag == "L" else 1], "SPOT")
                light.energy = energy
                light.spot_size = math.radians(spread)
                light.spot_blend = 0.4
                light.color = common.linear(lc)
                lo = bpy.data.objects.new(light.name, light)
                common.link(lo, root)
                lo.location = center
                lo.rotation_euler = (math.radians(86 if kind == "low" else 89), 0, 0)
                common.set_extras(lo, {"active": False})
            body.patch(self.tree, "Indicator_F" + tag, (side * min(hx * w_front + hw + 0.05, w_front * 0.93), fy, hz), (X, Z), (0.035, hh * 0.8),
                       (0, -1, 0), parent=root, mats=[amber], extras={"lamp": "indicatorLeft" if tag == "L" else "indicatorRight"}, rows=2, cols=3)
            body.patch(self.tree, "BrakeLamp_" + tag, (side * tx * w_rear, ry, tz), (X, Z), (tw, th), (0, 1, 0),
                       parent=root, mats=[tail], extras={"lamp": "brake"})
            ix = side * max(tx * w_rear - tw - 0.05, 0.3)
            body.patch(self.tree, "Indicator_R" + tag, (ix, ry, tz), (X, Z), (0.035, min(th, 0.05)), (0, 1, 0),
                       parent=root, mats=[amber], extras={"lamp": "indicatorLeft" if tag == "L" else "indicatorRight"}, rows=2, cols=3)
        body.patch(self.tree, "ReverseLamp", (0, ry, tz - th - 0.05), (X, Z), (0.08, 0.025), (0, 1, 0),
                   parent=root, mats=[white], extras={"lamp": "reverse"}, rows=2, cols=4)
        gw, gz, gh = s["grille"]
        body.patch(self.tree, "Grille", (0, fy, gz), (X, Z), (gw, gh), (0, -1, 0), parent=root, mats=[black], rows=3, cols=8, offset=0.012)
        plate_mat = materials.make("Plate", (0.92, 0.92, 0.88), rough=0.5)
        pz_front = d.at(0.99)["zb"] + 0.16
        pz_back = d.at(0.01)["zb"] + 0.2
        body.patch(self.tree, N["plates"][0], (0, fy, pz_front), (X, Z), (0.26, 0.06), (0, -1, 0), parent=root, mats=[plate_mat], rows=1, cols=2, round_k=8)
        body.patch(self.tree, N["plates"][1], (0, ry, pz_back), (X, Z), (0.26, 0.06), (0, 1, 0), parent=root, mats=[plate_mat], rows=1, cols=2, round_k=8)
        # the projector looks ahead, tilted slightly down at the road
        common.empty(N["projector"], root, (0, 0.5 * d.L, hz), rot=(math.radians(-4), 0, 0),
                     extras={"projector": True, "fov": 55.0, "range": 30.0, "active": False, "color": list(lc)})

    # -- unpainted parts --------------------------------------------------------------------
    def build_trim(self, root):
        s, d = self.shape, self.design
        black, chrome = materials.plastic_dark(), materials.chrome()
        parts = []
        mt = s["mirrorT"]
        p = d.at(mt)
        for side in (-1, 1):
            loc, nrm = self.surface((side * 3.0, d.y(mt), p["zbelt"] + 0.02), (-side, 0, 0))
            m = box_mesh("mirror", (loc.x + side * 0.1, loc.y, loc.z + 0.1), (0.09, 0.17, 0.11), bevel=0.03)
            arm = box_mesh("arm", (loc.x + side * 0.04, loc.y, loc.z + 0.05), (0.09, 0.05, 0.03))
            parts += [m, arm]
            d0, d1 = s["doors"]
            for t in ((d0 + d1) * 0.5 + 0.03, d1 - 0.04) if len(s["seams"]) > 2 else (d1 - 0.2 * (d1 - d0),):
                z = d.at(t)["zbelt"] - 0.12
                loc, nrm = self.surface((side * 3.0, d.y(t), z), (-side, 0, 0))
                h = box_mesh("handle", (loc.x + side * 0.012, loc.y, loc.z), (0.03, 0.14, 0.028), bevel=0.01)
                set_mat_index(h, 1)
                parts.append(h)
        # chrome belt strips under the side windows
        w0 = min(a for a, _ in s["windows"])
        w1 = max(b for _, b in s["windows"])
        for side in (-1, 1):
            tm = 0.5 * (w0 + w1)
            strip = body.patch(self.tree, "belt%d" % side, (side * d.W, d.y(tm), d.at(tm)["zbelt"] - 0.01), ((0, 1, 0), (0, 0, 1)),
                               (0.5 * (w1 - w0) * d.L, 0.012), (-side, 0, 0), offset=0.006, rows=1, cols=14, round_k=8)
            set_mat_index(strip, 1)
            parts.append(strip)
            hx, hz, hw, hh = s["headlamp"]
            w_front = d.at(0.99)["w"]
            # a chrome light bar across the lower part of each headlamp
            lens = body.patch(self.tree, "lens%d" % side, (side * hx * w_front, 0.5 * d.L + 0.1, hz - hh * 0.35), ((1, 0, 0), (0, 0, 1)),
                              (hw * 0.78, max(hh * 0.16, 0.009)), (0, -1, 0), offset=0.015, rows=1, cols=8, round_k=6.0, extrude=0.01)
            set_mat_index(lens, 1)
            parts.append(lens)
        if s.get("spare"):
            spare = cylinder_mesh("spare", (0, -0.5 * d.L - 0.13, 1.0), self.radius * 0.95, 0.24, axis="Y", verts=20)
            parts.append(spare)
        if s.get("roofRack"):
            top = d.at(0.35)["ztop"]
            for x in (-0.55, 0.55):
                parts.append(box_mesh("rail", (x * d.W, d.y(0.35), top + 0.06), (0.04, 0.55 * d.L, 0.04), bevel=0.01))
            for t in (0.15, 0.35, 0.55):
                parts.append(box_mesh("bar", (0, d.y(t), top + 0.09), (1.15 * d.W, 0.04, 0.03), bevel=0.008))
        if s.get("bedRails"):
            z = d.at(0.25)["zbelt"] + 0.03
            for x in (-0.92, 0.92):
                parts.append(box_mesh("bedrail", (x * d.W, d.y(0.24), z), (0.05, 0.38 * d.L, 0.05), bevel=0.015))
            t = 0.455
            parts.append(box_mesh("rollbar", (0, d.y(t), d.at(t)["zbelt"] + 0.3), (1.8 * d.W, 0.06, 0.06), bevel=0.02))
            for x in (-0.85, 0.85):
                parts.append(box_mesh("rollpost", (x * d.W, d.y(t), d.at(t)["zbelt"] + 0.15), (0.06, 0.06, 0.32), bevel=0.02))
        join("Trim", parts, root, [black, chrome])

    def build_interior(self, root):
        s, d = self.shape, self.design
        fab, dark = materials.interior(), materials.plastic_dark()
        w0, w1 = s["windows"][0][0], s["windscreen"][0]
        tf = w0 + 0.62 * (w1 - w0)
        parts = []
        p = d.at(tf)
        seat_z = p["zb"] + 0.3
        for x in (-0.38, 0.38):
            parts.append(box_mesh("seat", (x * d.W, d.y(tf) - 0.05, seat_z), (0.48, 0.5, 0.14), bevel=0.04))
            parts.append(box_mesh("back", (x * d.W, d.y(tf) - 0.3, seat_z + 0.35), (0.46, 0.12, 0.62), bevel=0.05))
        if s["windows"][0][1] - w0 > 0.0 and (w1 - w0) > 0.35:
            tr = w0 + 0.22 * (w1 - w0)
            parts.append(box_mesh("bench", (0, d.y(tr), seat_z), (1.3 * d.W, 0.5, 0.14), bevel=0.04))
            parts.append(box_mesh("benchback", (0, d.y(tr) - 0.27, seat_z + 0.33), (1.3 * d.W, 0.12, 0.58), bevel=0.05))
        dash_t = w1 + 0.02
        pd = d.at(dash_t)
        dash = box_mesh("dash", (0, d.y(dash_t) - 0.05, pd["zbelt"] - 0.08), (1.6 * d.W, 0.35, 0.22), bevel=0.05)
        set_mat_index(dash, 1)
        parts.append(dash)
        bpy.ops.mesh.primitive_torus_add(major_radius=0.18, minor_radius=0.02, major_segments=18, minor_segments=6,
                                         location=(-0.38 * d.W, d.y(dash_t) - 0.3, pd["zbelt"] + 0.02),
                                         rotation=(math.radians(65), 0, 0))
        wheel = bpy.context.active_object
        set_mat_index(wheel, 1)
        parts.append(wheel)
        join("Interior", parts, root, [fab, dark])

    def build_chassis(self, root):
        s, d = self.shape, self.design
        under, chrome, well = materials.underbody(), materials.chrome(), materials.make("WheelWell", (0.03, 0.03, 0.035))
        zb = min(d.at(t)["zb"] for t in (0.3, 0.5, 0.7))
        parts = [box_mesh("floor", (0, 0, zb + 0.03), (1.7 * d.W, 0.86 * d.L, 0.04))]
        for a in ("F", "R"):
            parts.append(cylinder_mesh("axle", (0, self.axles[a], self.radius), 0.035, 2 * self.track - 0.2, axis="X", verts=8))
            parts.append(box_mesh("arm", (0, self.axles[a], self.radius + 0.05), (2 * self.track - 0.3, 0.12, 0.08)))
        y_end = -0.5 * d.L - 0.02
        for x in s["exhausts"]:
            pipe = cylinder_mesh("pipe", (x * d.W * 0.9, y_end + 0.18, d.at(0.02)["zb"] + 0.06), 0.038, 0.4, axis="Y", verts=12)
            set_mat_index(pipe, 1)
            parts.append(pipe)
        parts.append(box_mesh("muffler", (-0.25 * d.W, -0.3 * d.L, zb + 0.0), (0.3, 0.55, 0.16), bevel=0.04))
        join("Chassis", parts, root, [under, chrome, well])
        names = N["exhausts"]
        xs = s["exhausts"]
        # one emitter per side: the outermost pipe on the left, and on the right if there is one
        left = min(xs)
        common.empty(names[0], root, (left * d.W * 0.9, y_end - 0.03, d.at(0.02)["zb"] + 0.06), rot=(0, 0, math.pi),
                     extras={"role": "exhaust"})
        if max(xs) > 0:
            common.empty(names[1], root, (max(xs) * d.W * 0.9, y_end - 0.03, d.at(0.02)["zb"] + 0.06), rot=(0, 0, math.pi),
                         extras={"role": "exhaust"})

    # -- gameplay points, text places, colliders --------------------------------------------
    def build_points(self, root):
        s, d = self.shape, self.design
        top = max(d.at(t / 40)["ztop"] for t in range(41))
        belt = max(d.at(t / 40)["zbelt"] for t in range(41))
        zbot = min(d.at(t / 40)["zb"] for t in range(8, 33))
        c0 = min(s["windows"][0][0], s["rearWindow"][0] if s["rearWindow"][0] > 0.02 else s["windows"][0][0])
        c1 = s["windscreen"][1]
        colliders = common.empty(N["colliderRoot"], root)
        body_size = (2 * d.W * 0.97, d.L * 0.97, belt - (zbot + 0.05))
        common.empty(N["colliders"][0], colliders, (0, 0, zbot + 0.05 + 0.5 * body_size[2]),
                     extras={"collider": "box", "size": common.gl_size(body_size), "tag": N["colliderTag"], "layer": N["layer"]})
        cab_size = (2 * d.W * 0.82, (c1 - c0) * d.L, top - belt)
        common.empty(N["colliders"][1], colliders, (0, d.y(0.5 * (c0 + c1)), belt + 0.5 * cab_size[2]),
                     extras={"collider": "box", "size": common.gl_size(cab_size), "tag": N["colliderTag"], "layer": N["layer"]})
        axle_span = self.axles["F"] - self.axles["R"]
        sensor = (2 * self.track - 0.2, axle_span, 0.3)
        common.empty(N["waterSensor"], root, (0, 0.5 * (self.axles["F"] + self.axles["R"]), self.radius),
                     extras={"collider": "box", "size": common.gl_size(sensor), "trigger": True, "role": "waterSensor", "layer": "Ignore Raycast"})
        common.empty(N["sinkProbe"], root, (0, d.y(0.5 * (c0 + c1)), top + 0.15), extras={"role": "sinkProbe"})
        common.empty(N["ropeAnchor"], root, (0, 0.5 * d.L * 0.97 + 0.12, zbot + 0.28), extras={"role": "ropeAnchor"})
        door_t = s["doors"][1] - 0.25 * (s["doors"][1] - s["doors"][0])
        common.empty(N["getOut"], root, (-(d.W + 0.75), d.y(door_t), 0.0), extras={"role": "getOut"})
        common.empty(N["wake"], root, (0, 0.5 * d.L - 0.15, zbot + 0.2), extras={"role": "wake"})
        self.build_text_places(root, top, belt)

    def build_text_places(self, root, top, belt):
        s, d = self.shape, self.design
        texts = common.empty(N["textRoot"], root)
        ws = s["windscreen"]
        rw = s["rearWindow"]
        front_t = ws[0] + 0.35 * (ws[1] - ws[0])
        zf = d.at(front_t)["zbelt"] + 0.7 * (d.at(front_t)["ztop"] - d.at(front_t)["zbelt"])
        rear_t = 0.5 * (rw[0] + rw[1])
        zr = d.at(rear_t)["zbelt"] + 0.55 * (d.at(rear_t)["ztop"] - d.at(rear_t)["zbelt"])
        hood_t = s["hood"] + 0.45 * (s["bumperFront"] - s["hood"])
        roof_t = 0.5 * (s["windows"][0][0] + ws[0])
        door_t = 0.5 * (s["doors"][0] + s["doors"][1])
        zd = d.at(door_t)["zb"] + 0.55 * (d.at(door_t)["zbelt"] - d.at(door_t)["zb"])
        if s["tailgate"]:
            trunk = ((0, -3.0, d.at(0.03)["zbelt"] - 0.14), (0, 1, 0))
        else:
            trunk = ((0, d.y(0.5 * (s["bumperBack"] + s["trunk"])), 3.0), (0, 0, -1))
        places = [
            ((0, 3.0, zf), (0, -1, 0), (-1, 0, 0), (0.9 * d.W, 0.12)),
            ((0, -3.0, zr), (0, 1, 0), (1, 0, 0), (0.8 * d.W, 0.12)),
            ((0, d.y(hood_t), 3.0), (0, 0, -1), (-1, 0, 0), (0.9 * d.W, 0.3)),
            ((0, d.y(roof_t), 3.0), (0, 0, -1), (1, 0, 0), (0.9 * d.W, 0.4)),
            (trunk[0], trunk[1], (1, 0, 0), (0.8 * d.W, 0.18)),
            ((3.0, d.y(door_t), zd), (-1, 0, 0), (0, 1, 0), (0.3 * d.L, 0.22)),
            ((-3.0, d.y(door_t), zd), (1, 0, 0), (0, -1, 0), (0.3 * d.L, 0.22)),
        ]
        for name, (origin, direction, reading, size) in zip(N["textPlaces"], places):
            loc, nrm = self.surface(origin, direction)
            r = Vector(reading)
            r = (r - nrm * nrm.dot(r)).normalized()
            up = nrm.cross(r)
            common.empty(name, texts, loc + nrm * 0.012, rot=common.basis_rotation(r, up),
                         extras={"role": "textPlace", "size": [round(size[0], 3), round(size[1], 3)]})

    # -- whole car --------------------------------------------------------------------------
    def build(self, tex_tire, tex_brake, livery_paths):
        common.reset()
        materials.clear_cache()
        rec = self.record
        root = common.empty(self.name, extras={"mass": float(rec["mass"]), "layer": N["layer"], "carIndex": self.entry["index"]})
        self.build_body(root, images.load(livery_paths[0]))
        self.build_wheels(root, tex_tire, tex_brake)
        self.build_lamps(root)
        self.build_trim(root)
        self.build_interior(root)
        self.build_chassis(root)
        self.build_points(root)
        bpy.data.objects.remove(self.shell)
        return root


def write_liveries(builder):
    """Writes every livery of a car; index 0 also goes inside the .glb as the template's texture."""
    work = os.path.join(common.WORK, "liveries")
    paths = []
    for i, kind in enumerate(textures.LIVERIES):
        arr = textures.livery(builder.design, kind)
        if i == 0:
            paths.append(images.write_jpeg(os.path.join(work, "%s_0.jpg" % builder.name), arr, quality=85))
        else:
            paths.append(images.write_jpeg(os.path.join(common.MODELS, "liveries", "%s_%d.jpg" % (builder.name, i)), arr, quality=80))
    return paths


def preview(builder, root, livery_paths, thumbs=True):
    """Three-quarter front and rear previews, and a garage thumbnail per livery."""
    render.setup(640, 400, samples=64)
    render.hide_lods()
    render.world()
    render.sun()
    bpy.ops.mesh.primitive_plane_add(size=40, location=(0, 0, 0))
    floor = bpy.context.active_object
    floor.data.materials.append(materials.make("PreviewFloor", (0.32, 0.33, 0.35), rough=0.5))
    L = builder.design.L
    for view, loc in (("front", (4.2, 5.6, 2.1)), ("rear", (-4.0, -5.8, 2.3))):
        s = L / 4.4
        render.camera((loc[0] * s, loc[1] * s, loc[2]), (0, 0, 0.6), lens=40)
        render.shoot(os.path.join(common.PREVIEWS, "cars", "%s_%s.png" % (builder.name, view)))
    if not thumbs:
        return
    # garage thumbnails: the car close up on the showroom's dark floor, one per livery
    floor.data.materials[0] = materials.make("ThumbFloor", (0.1, 0.105, 0.115), rough=0.35)
    dark = bpy.data.worlds.new("ThumbSky")
    dark.color = (0.05, 0.055, 0.065)
    bpy.context.scene.world = dark
    render.setup(128, 128, samples=48, jpeg=True)
    s = L / 4.4
    render.camera((3.9 * s, 4.6 * s, 1.9 * s), (0, -0.05, 0.55), lens=42)
    for i, path in enumerate(livery_paths):
        img = images.load(path)
        for part in N["paintParts"]:
            mat = bpy.data.materials[common.fmt(N["paintMaterial"], part=part)]
            for node in mat.node_tree.nodes:
                if node.type == "TEX_IMAGE":
                    node.image = img
        render.shoot(os.path.join(common.SPRITES, "Cars", "%s_%d.jpg" % (builder.name, i)))


def main(argv):
    do_render = "--no-render" not in argv
    names = [a for a in argv if not a.startswith("--")]
    tex_root = os.path.join(common.MODELS, "textures")
    tex_tire, tex_brake = textures.write_sets(tex_root)
    for index, entry in enumerate(common.CARS["cars"]):
        if names and entry["name"] not in names:
            continue
        entry = dict(entry, index=index)
        builder = CarBuilder(entry)
        common.reset()
        livery_paths = write_liveries(builder)
        root = builder.build(tex_tire, tex_brake, livery_paths)
        common.export_glb(os.path.join(common.MODELS, "Cars", builder.name + ".glb"))
        if do_render:
            preview(builder, root, livery_paths)


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])

"""Builds the maps into content/models/Maps/<Scene>.glb: the three challenge maps with their ten
layouts, the free island "FullMap", and the garage showroom "HomeScene".

    blender -b --factory-startup -P content/src/build_maps.py -- [--no-render] [Scene ...]
"""
import math
import os
import sys

import bpy
import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from kit import common, images, materials, props, render, terrain, textures  # noqa: E402
from map_designs import MAPS, PALETTES  # noqa: E402

M = common.NAMING["map"]
LAYOUT_START = 0.05  # every layout starts this far along its road
DRY_GROUND = 0.5  # spawns and towables stand on ground this far above the sea at least
SPAWN_CLEAR_FINISH, SPAWN_APART = 12.0, 10.0  # metres from any finish and between spawns
# The face of each towable a car meets, in the tow's own frame: (axis, coordinate); the car comes
# from the lower side. The tie point stands just in front of it at the height of every car's rope
# anchor (0.41 m on the coupe to 0.75 m on the off-roader), so the anchor's ray meets it first.
TOW_FACE = {"log": (0, -2.0), "boat": (1, -3.0), "container": (1, -3.0), "tractor": (1, -1.65)}
TERRAIN_GRID = 97  # vertices a side of the drawn ground and of its height field
ROAD_STEP, ROAD_COLUMNS, ROAD_LIFT = 2.0, 5, 0.06  # road strips: metres a row, vertices across, lift
BRIDGE_SPAN = 20.0  # a bridge deck's length
EDGE_DEPTH, EDGE_INSET = 10.0, 2.0  # out-of-bounds strips along the rim, this far in from the terrain's end
TIE_DEPTH, TIE_GAP, TIE_WIDTH, TIE_LOW, TIE_HIGH = 0.4, 0.1, 1.2, 0.1, 1.2
ANCHOR_LOW, ANCHOR_HIGH = 0.41, 0.75


def heading_of(d):
    """Blender z rotation that turns a car (front +Y) to face direction d."""
    return math.atan2(-d[0], d[1])


def gl_force(v):
    return common.gl_vec(v)


def spaced(line):
    """Points at equal steps of the waypoint spacing or less along a polyline, both ends included."""
    n = max(1, math.ceil(terrain.path_length(line) / M["waypointSpacing"]))
    return [terrain.point_at(line, k / n)[0] for k in range(n + 1)]


class MapBuilder:
    def __init__(self, name):
        self.name = name
        self.d = MAPS[name]
        self.rng = np.random.RandomState(self.d["seed"])
        self.t = terrain.Terrain(self.d["size"], fine=257, seed=self.d["seed"])
        self.d["shape"](self.t)
        self.bare = self.t.h.copy()  # the land before the roads: rivers and canals still open
        self.paths = []
        for pts, width, kind in self.d["roads"]:
            path = terrain.smooth_path(pts)
            self.t.road(path, width, kind, min_height=self.d.get("roadMin"))
            self.paths.append(path)
        self.road_dist = np.min([terrain.seg_distance(self.t.x, self.t.y, p)[0] for p in self.paths], axis=0)

    def z(self, x, y):
        return self.t.height(x, y)

    def road_point(self, road, s, reverse=False):
        path = self.paths[road][::-1] if reverse else self.paths[road]
        (x, y), d = terrain.point_at(path, s)
        return (x, y), d

    def clear_of_roads(self, x, y, margin):
        n = self.t.n
        i = int((x / self.t.size + 0.5) * (n - 1))
        j = int((y / self.t.size + 0.5) * (n - 1))
        return self.road_dist[min(max(j, 0), n - 1), min(max(i, 0), n - 1)] > margin

    # -- pieces -----------------------------------------------------------------------------
    def build_terrain(self, root):
        d = self.d
        tex = self.t.colour_map(PALETTES[d["theme"]], size=1024, seed=d["seed"])
        path = images.write_jpeg(os.path.join(common.WORK, "textures", self.name + "_ground.jpg"), tex, quality=72)
        ground = materials.make("Ground_" + self.name, (1, 1, 1), rough=0.92, image=images.load(path), image_multiply=False)
        me = self.t.mesh(M["terrain"], TERRAIN_GRID)
        common.mesh_obj(M["terrain"], me, root, mats=[ground])
        # the collider is a height field on the visual grid, so wheels meet the ground that is drawn
        col = self.t.mesh(M["terrainCollider"], TERRAIN_GRID, uv=False)
        common.mesh_obj(M["terrainCollider"], col, root, extras={"collider": "heightfield", "render": False})

    def drawn_height(self, x, y):
        """Ground height as the terrain mesh draws it: each grid quad is two triangles split
        along its (i, j)-(i+1, j+1) diagonal, as the exporter triangulates it."""
        n = TERRAIN_GRID - 1
        f = (np.array([x, y]) / self.t.size + 0.5) * n
        i, j = (int(np.clip(math.floor(c), 0, n - 1)) for c in f)
        u, v = f[0] - i, f[1] - j
        c = self.t.size / n
        h = [[self.z(-self.t.size / 2 + (i + a) * c, -self.t.size / 2 + (j + b) * c) for a in (0, 1)] for b in (0, 1)]
        if u >= v:
            return h[0][0] + u * (h[0][1] - h[0][0]) + v * (h[1][1] - h[0][1])
        return h[0][0] + v * (h[1][0] - h[0][0]) + u * (h[1][1] - h[1][0])

    def build_roads(self, root):
        """Each road its own strip over the ground with a surface that repeats every road width,
        so roads read as roads at chase distance (the ground's one colour map blurs there)."""
        group = common.empty(M["roads"], root)
        mats = {}
        for r, (path, (_, width, kind)) in enumerate(zip(self.paths, self.d["roads"])):
            if kind not in mats:
                img = images.write_png(os.path.join(common.WORK, "textures", "%s_%s.png" % (self.name, kind)),
                                       textures.road(kind, PALETTES[self.d["theme"]]))
                mats[kind] = materials.make("Road_" + kind, (1, 1, 1), rough=0.85 if kind == "asphalt" else 0.95,
                                            image=images.load(img), image_multiply=False)
            L = terrain.path_length(path)
            n = max(1, math.ceil(L / ROAD_STEP))
            across = np.linspace(-0.5, 0.5, ROAD_COLUMNS)
            verts, faces, uvs = [], [], []
            for k in range(n + 1):
                (x, y), (dx, dy) = terrain.point_at(path, k / n)
                for a in across:
                    px, py = x - dy * a * width, y + dx * a * width
                    # each road a little higher than the one before, so crossings never flicker
                    verts.append((px, py, self.drawn_height(px, py) + ROAD_LIFT + 0.01 * r))
            cols = ROAD_COLUMNS
            for k in range(n):
                for c in range(cols - 1):
                    q = (k * cols + c, k * cols + c + 1, (k + 1) * cols + c + 1, (k + 1) * cols + c)
                    faces.append(q)
                    uvs.extend(((c + dc) / (cols - 1), (k + dk) * L / n / width)
                               for dc, dk in ((0, 0), (1, 0), (1, 1), (0, 1)))
            name = common.fmt(M["road"], i=r)
            me = common.mesh_data(name, verts, faces, uvs)
            # normals from the strip's own grid: Blender's threaded normal sums are not bit-stable
            g = np.array(verts).reshape(n + 1, cols, 3)
            nrm = np.cross(np.gradient(g, axis=1), np.gradient(g, axis=0))
            nrm /= np.linalg.norm(nrm, axis=-1, keepdims=True)
            me.use_auto_smooth = True
            me.normals_split_custom_set_from_vertices([tuple(float(c) for c in v) for v in nrm.reshape(-1, 3)])
            common.mesh_obj(name, me, group, mats=[mats[kind]])

    def build_water(self, root):
        d = self.d
        water = common.empty(M["water"], root, extras={"role": "water", "valueIncrease": d["valueIncrease"]})
        mat = materials.make("WaterSurface", (0.1, 0.32, 0.38), rough=0.04, alpha=0.78)
        span = d["size"] * 2.2
        n = 8
        c = np.linspace(-span / 2, span / 2, n + 1)
        verts = [(float(x), float(y), 0.0) for y in c for x in c]
        faces = [(j * (n + 1) + i, j * (n + 1) + i + 1, (j + 1) * (n + 1) + i + 1, (j + 1) * (n + 1) + i) for j in range(n) for i in range(n)]
        uvs = [((verts[k][0] / 20.0), (verts[k][1] / 20.0)) for f in faces for k in f]
        common.mesh_obj(M["waterSurface"], common.mesh_data(M["waterSurface"], verts, faces, uvs), water, mats=[mat],
                        extras={"layer": M["waterSurfaceLayer"], "role": "waterSurface"})
        # a thin trigger box, so sinking probes below the surface hit it on their way up
        common.empty(M["waterSurfaceCollider"], water, (0, 0, -0.1),
                     extras={"collider": "box", "trigger": True, "size": common.gl_size((span, span, 0.2)), "layer": M["waterSurfaceLayer"]})
        half = d["size"] / 2
        for i, (qx, qy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
            size = (half + 60, half + 60, 12.0)
            common.empty(common.fmt(M["waterVolume"], i=i), water, (qx * size[0] / 2, qy * size[1] / 2, -6.0 - 0.2),
                         extras={"collider": "box", "trigger": True, "size": common.gl_size(size), "tag": M["waterTag"],
                                 "layer": M["waterSurfaceLayer"], "role": "water"})

    def build_bounds(self, root, reset_at):
        bounds = common.empty(M["outOfBounds"], root)
        x, y, h = reset_at
        common.empty(M["resetPoint"], root, (x, y, h + 0.6), rot=(0, 0, self.reset_heading), extras={"role": "reset"})
        s = self.d["size"]
        ex = {"collider": "box", "trigger": True, "reset": M["resetPoint"], "role": "outOfBounds", "layer": "Ignore Raycast"}
        common.empty("KillFloor", bounds, (0, 0, -30), extras=dict(ex, size=common.gl_size((s + 400, s + 400, 10))))
        # the edges stand on the sea floor inside the terrain: past it there is nothing to drive on
        for i, (dx, dy) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1))):
            size = (EDGE_DEPTH, s, 80) if dx else (s, EDGE_DEPTH, 80)
            at = s / 2 - EDGE_INSET - EDGE_DEPTH / 2
            common.empty("Edge_%d" % i, bounds, (dx * at, dy * at, 0), extras=dict(ex, size=common.gl_size(size)))

    def scatter(self, root):
        group = common.empty(M["props"], root)
        d, rng = self.d, self.rng
        half = d["size"] / 2 - 20
        count = {"tree": d.get("trees", 0), "pine": d.get("pines", 0), "rock": d.get("rocks", 0)}
        for kind, n in count.items():
            placed, tries = 0, 0
            while placed < n and tries < n * 30:
                tries += 1
                x, y = rng.uniform(-half, half, 2)
                h = self.z(x, y)
                if h < (0.4 if kind != "rock" else -0.5) or not self.clear_of_roads(x, y, 6):
                    continue
                s = rng.uniform(0.8, 1.35) if kind != "rock" else rng.uniform(0.6, 2.2)
                props.place(kind, "%s_%03d" % (kind.capitalize(), placed), group, (x, y, h - 0.1), rng.uniform(0, 6.28), s)
                placed += 1
        for i, (x, y) in enumerate(d.get("houses", [])):
            props.place("house", "House_%02d" % i, group, (x, y, self.z(x, y) - 0.2), rng.uniform(0, 6.28))
        if d.get("blocks"):
            self.town_blocks(group)
        self.street_furniture(group)

    def town_blocks(self, group):
        k = 0
        for x in range(-130, 131, 22):
            for y in range(-60, 131, 20):
                if not self.clear_of_roads(x, y, 9) or self.z(x, y) < 0.3 or abs(x + 40) < 12 or abs(x - 55) < 12 or abs(y - 35) < 11:
                    continue
                kind = "house" if (x + y) % 3 else "warehouse" if y < -30 else "house"
                props.place(kind, "Block_%03d" % k, group, (x, y, self.z(x, y) - 0.2), math.pi / 2 * ((x * 7 + y) % 4))
                k += 1
        # quay-side containers and boats along the sea front
        for i, x in enumerate(range(-120, 121, 30)):
            props.place("container", "Quay_%02d" % i, group, (x, -84, self.z(x, -84)), math.pi / 2)
            props.place("boat", "Moored_%02d" % i, group, (x + 12, -96, -0.6), 0.1 * i)

    def off_other_roads(self, x, y, own):
        """Whether a roadside point stays off every other road, where roads meet or run close."""
        p = (np.array([x]), np.array([y]))
        return all(terrain.seg_distance(*p, path)[0][0] > width / 2 + 1.5
                   for r, (path, (_, width, _)) in enumerate(zip(self.paths, self.d["roads"])) if r != own)

    def street_furniture(self, group):
        k = 0
        for r, path in enumerate(self.paths):
            kind = self.d["roads"][r][2]
            width = self.d["roads"][r][1]
            L = terrain.path_length(path)
            for s in np.arange(0.03, 0.97, 30.0 / L):
                (x, y), dvec = terrain.point_at(path, s)
                nx, ny = -dvec[1], dvec[0]
                px, py = x + nx * (width / 2 + 1.5), y + ny * (width / 2 + 1.5)
                h = self.z(px, py)
                if h < 0.2 or not self.off_other_roads(px, py, r):
                    continue
                if kind == "asphalt":
                    props.place("post", "Post_%03d" % k, group, (px, py, h), heading_of((-nx, -ny)) + math.pi / 2)
                else:
                    props.place("fence", "Fence_%03d" % k, group, (px, py, h), heading_of(dvec) + math.pi / 2)
                k += 1

    def in_channel(self, x, y):
        """Whether a point lies over a river, canal or the sea, as the land was before the roads."""
        return self.t.height(x, y, self.bare) < -0.5

    def bridges(self, root):
        """Where roads run raised over the water (roadMin above the sea), each channel they cross
        gets a deck: a run of road over open water up to a deck's length."""
        if (self.d.get("roadMin") or 0) <= 0:
            return
        group = common.empty("Bridges", root)
        placed = []
        for path in self.paths:
            L = terrain.path_length(path)
            run = []
            for s in np.linspace(0, 1, int(L) + 1):
                if self.in_channel(*terrain.point_at(path, s)[0]):
                    run.append(s)
                    continue
                if run and (run[-1] - run[0]) * L <= BRIDGE_SPAN:
                    (x, y), dvec = terrain.point_at(path, 0.5 * (run[0] + run[-1]))
                    if all(math.dist((x, y), b) > 15 for b in placed):
                        # the deck's top just under the road strip, which runs on over it
                        props.place("bridge", "Bridge_%02d" % len(placed), group, (x, y, self.z(x, y) - 0.03), heading_of(dvec))
                        placed.append((x, y))
                run = []

    # -- layouts ----------------------------------------------------------------------------
    def layout_plan(self, i):
        """Road, direction and start and finish fractions of layout i."""
        n_roads = len(self.paths)
        return i % n_roads, (i // n_roads) % 2 == 1, LAYOUT_START, min(0.5 + 0.045 * i, 0.95)

    def spawn_s(self, road, s, taken):
        """The nearest fraction along a road to s where a spawn stands on dry ground (roads dip
        through fords), clear of every finish (a car put back there would win on the spot) and
        of the spawns already placed (`taken`, points)."""
        finishes = [] if self.d.get("free") else [self.road_point(r, s1, rev)[0] for r, rev, _, s1 in
                                                  (self.layout_plan(i) for i in range(M["layoutCount"]))]
        L = terrain.path_length(self.paths[road])
        for step in range(0, 400):
            for cand in (s + step / L, s - step / L):  # one metre at a time, both ways
                cand = min(max(cand, 0.02), 0.98)
                p = self.road_point(road, cand)[0]
                if (self.z(*p) >= DRY_GROUND and all(math.dist(p, f) > SPAWN_CLEAR_FINISH for f in finishes)
                        and all(math.dist(p, t) > SPAWN_APART for t in taken)):
                    return cand
        raise ValueError("road %d of %s has no place for a spawn" % (road, self.name))

    def spawn_node(self, name, parent, road, s, reverse=False, extras=None):
        (x, y), dvec = self.road_point(road, s, reverse)
        return common.empty(name, parent, (x, y, self.z(x, y) + 0.6), rot=(0, 0, heading_of(dvec)), extras=extras or {"role": "spawn"})

    def layout(self, levels, i):
        d = self.d
        road, reverse, s0, s1 = self.layout_plan(i)
        tag = "#%02d" % (i + 1)
        lay = common.empty(common.fmt(M["layout"], i=i + 1), levels, extras={"active": False, "level": i + 1, "role": "layout"})
        self.spawn_node(M["layoutStart"] + tag, lay, road, s0, reverse)
        self.route(M["route"], lay, self.along(road, s0, s1, reverse), tag)
        (x, y), dvec = self.road_point(road, s1, reverse)
        h = self.z(x, y)
        finish = common.empty(M["layoutFinish"] + tag, lay, (x, y, h + 2.0), rot=(0, 0, heading_of(dvec)),
                              extras={"collider": "box", "trigger": True, "size": common.gl_size((10, 4, 4)), "role": "finish", "tag": "Finish"})
        props.finish_gate(M["finishGate"] + tag, finish, (0, 0, -2.0), 0.0)
        rng = np.random.RandomState(self.d["seed"] * 100 + i)
        span = s1 - s0
        # crates and cones along the way from level 2 on
        if i >= 1:
            s = s0 + span * rng.uniform(0.25, 0.4)
            (cx, cy), cd = self.road_point(road, s, reverse)
            nx, ny = -cd[1], cd[0]
            for k in range(3 + i // 3):
                off = (k - 1.5) * 1.1
                props.place("crate", "Crate_%02d" % k + tag, lay, (cx + nx * off, cy + ny * off, self.z(cx + nx * off, cy + ny * off)), rng.uniform(0, 1))
        for k in range(6):
            s = s0 + span * (0.55 + 0.05 * k)
            (cx, cy), cd = self.road_point(road, s, reverse)
            side = 1 if k % 2 else -1
            px, py = cx - cd[1] * side * 2.0, cy + cd[0] * side * 2.0
            props.place("cone", "Cone_%02d" % k + tag, lay, (px, py, self.z(px, py)))
        # a towable blocking the road on levels 4, 7 and 10; its tie point faces the start
        if i in (3, 6, 9):
            kind = d["towables"][(i // 3 - 1) % len(d["towables"])]
            s = self.level_s(road, s0 + span * 0.7, s0 + span * 0.5, s1 - span * 0.1, reverse)
            (tx, ty), td = self.road_point(road, s, reverse)
            tow = props.place(kind, common.fmt(M["towable"], i=0) + tag, lay, (tx, ty, self.z(tx, ty)), heading_of(td) + (math.pi / 2 if kind == "log" else 0),
                              extras={"towable": True, "mass": {"log": 300.0, "boat": 500.0, "container": 900.0, "tractor": 1200.0}[kind]})
            self.tie_point(M["tiePoint"] + tag, tow, kind)
        # currents across water crossings, push zones and ramps where the map has them
        if d.get("currents") and i >= 2:
            for k, s in enumerate(self.wet_spots(road, s0, s1, reverse)[:2]):
                (cx, cy), cd = self.road_point(road, s, reverse)
                force = (-cd[1] * (1500 + 150 * i), cd[0] * (1500 + 150 * i), 0)
                common.empty(common.fmt(M["currents"], i=k) + tag, lay, (cx, cy, -1.0), rot=(0, 0, heading_of(cd)),
                             extras={"collider": "box", "trigger": True, "size": common.gl_size((24, 14, 4)), "force": gl_force(force),
                                     "role": "current", "layer": "Ignore Raycast"})
        if d.get("pushes") and i >= 4:
            s = s0 + span * 0.45
            (cx, cy), cd = self.road_point(road, s, reverse)
            common.empty(common.fmt(M["pushZones"], i=0) + tag, lay, (cx, cy, self.z(cx, cy) + 1.5),
                         # pushes along the world's forward (engine -Z, Blender +Y); the length is the push's strength
                         extras={"collider": "box", "trigger": True, "size": common.gl_size((12, 12, 3)), "force": gl_force((0, 8000.0, 0)),
                                 "role": "push", "layer": "Ignore Raycast"})
        if d.get("ramps") and i % 3 == 1:
            s = s0 + span * 0.2
            (cx, cy), cd = self.road_point(road, s, reverse)
            props.place("ramp", "Ramp_00" + tag, lay, (cx, cy, self.z(cx, cy) - 0.05), heading_of(cd) + math.pi)

    # -- routes ---------------------------------------------------------------------------
    def along(self, road, s0, s1, reverse=False):
        """Road points every waypoint spacing or less from fraction s0 to s1 (both included)."""
        path = self.paths[road][::-1] if reverse else self.paths[road]
        n = max(1, math.ceil(terrain.path_length(path) * abs(s1 - s0) / M["waypointSpacing"]))
        return [terrain.point_at(path, s0 + (s1 - s0) * k / n)[0] for k in range(n + 1)]

    def nearest_s(self, road, point, reverse=False):
        """Fraction along a road of its point nearest to `point`."""
        path = self.paths[road][::-1] if reverse else self.paths[road]
        _, s = terrain.seg_distance(np.array([point[0]]), np.array([point[1]]), path)
        return float(s[0])

    def route(self, name, parent, points, tag, extras=None):
        """A driving line the autopilot follows: waypoints in order, on the ground."""
        node = common.empty(name + tag, parent, extras=dict({"role": "route"}, **(extras or {})))
        for k, (x, y) in enumerate(points):
            common.empty(common.fmt(M["waypoint"], i=k) + tag, node, (x, y, self.z(x, y)))
        return node

    def free_routes(self, root):
        """FullMap's loop round its ring road."""
        self.route(M["route"], root, self.along(0, 0.0, 1.0)[:-1], "#loop", {"loop": True})

    def deep_water_route(self, root):
        """Level 2: from level 1's start east to the west avenue, down it to the quay and straight
        off the quay between the containers and the moored boats, out into the harbour."""
        start = terrain.point_at(self.paths[0], LAYOUT_START)[0]
        corner = terrain.point_at(self.paths[3], self.nearest_s(3, start))[0]
        line = self.along(0, LAYOUT_START, self.nearest_s(0, corner))
        line += self.along(3, self.nearest_s(3, corner, True), 1.0, True)
        line += [(-100.0, -84.0), (-100.0, -120.0)]
        self.route(M["deepWaterRoute"], root, spaced(line), "#deep")

    def level_s(self, road, s, lo, hi, reverse):
        """The fraction between lo and hi nearest to s where a car coming along the road holds
        its rope anchor's ray inside the tie point's height band: on a crest or in a dip before
        a towable the ray passes over or under it. The least-bad place when none is clean."""
        L = terrain.path_length(self.paths[road])
        band = (TIE_LOW - ANCHOR_LOW + 0.1, TIE_HIGH - ANCHOR_HIGH - 0.1)  # where the ground's line may pass, with a margin

        def miss(c):
            tie = self.road_point(road, c, reverse)[0]
            h0 = self.z(*tie)
            worst = 0.0 if h0 >= DRY_GROUND else 1.0
            for dist in (3.0, 6.0, 10.0):
                # the car on the road behind, pointing at the tow
                car = self.road_point(road, c - (dist + 2.0) / L, reverse)[0]
                span = math.dist(car, tie)
                u = ((tie[0] - car[0]) / span, (tie[1] - car[1]) / span)
                hc = self.z(*car)
                slope = (hc - self.z(car[0] - 2.5 * u[0], car[1] - 2.5 * u[1])) / 2.5
                line = hc + slope * span - h0
                worst = max(worst, band[0] - line, line - band[1])
            return worst

        best = None
        for step in range(int((hi - lo) * L) + 1):
            for cand in (s + step / L, s - step / L):
                if lo <= cand <= hi:
                    m = miss(cand)
                    if m <= 0:
                        return cand
                    if best is None or m < best[0]:
                        best = (m, cand)
        return best[1]

    def tie_point(self, name, tow, kind):
        """A trigger box clear of the tow's face, toward the approaching car."""
        axis, face = TOW_FACE[kind]
        centre = [0.0, 0.0, 0.5 * (TIE_LOW + TIE_HIGH)]
        centre[axis] = face - TIE_GAP - TIE_DEPTH / 2
        size = [TIE_WIDTH, TIE_WIDTH, TIE_HIGH - TIE_LOW]
        size[axis] = TIE_DEPTH
        common.empty(name, tow, tuple(centre), extras={"layer": M["tieLayer"], "collider": "box", "trigger": True,
                                                       "size": common.gl_size(size), "role": "tiePoint"})

    def wet_spots(self, road, s0, s1, reverse):
        spots = []
        for s in np.linspace(s0, s1, 120):
            (x, y), _ = self.road_point(road, s, reverse)
            if (self.z(x, y) < 0.05 or self.in_channel(x, y)) and all(abs(s - o) > 0.08 for o in spots):
                spots.append(s)
        return spots

    def build(self):
        common.reset()
        materials.clear_cache()
        props.reset()
        d = self.d
        root = common.empty(self.name, extras={"scene": self.name})
        self.build_terrain(root)
        self.build_roads(root)
        self.build_water(root)
        spawns = common.empty(M["spawnRoot"], root)
        count = M["minSpawnsFree"] if d.get("free") else 4
        taken = []
        for k in range(count):
            road = k % len(self.paths)
            s = 0.08 + 0.84 * ((k // len(self.paths)) + 0.5) / math.ceil(count / len(self.paths))
            s = self.spawn_s(road, s, taken)
            taken.append(self.road_point(road, s)[0])
            self.spawn_node(common.fmt(M["spawn"], i=k), spawns, road, s)
        (x, y), dvec = self.road_point(0, 0.08)
        self.reset_heading = heading_of(dvec)
        self.build_bounds(root, (x, y, self.z(x, y)))
        self.scatter(root)
        self.bridges(root)
        if not d.get("free"):
            levels = common.empty(M["layoutsRoot"], root, extras={"levelTimes": d["levelTimes"]})
            for i in range(M["layoutCount"]):
                self.layout(levels, i)
        if d.get("free"):
            self.free_routes(root)
        if d.get("deepWater"):
            self.deep_water_route(root)
        sun = bpy.data.lights.new("Sun", "SUN")
        sun.energy = 3.0
        so = bpy.data.objects.new("Sun", sun)
        common.link(so, root)
        so.rotation_euler = (math.radians(50), 0, math.radians(140))
        return root


def preview(builder, root):
    render.setup(640, 400, samples=32)
    bpy.context.scene.view_settings.exposure = -0.7
    render.world()
    for obj in bpy.data.objects:
        if obj.name == common.fmt(M["layout"], i=1):
            for o in [obj] + list(obj.children_recursive):
                o["active"] = True
    render.hide_lods()
    s = builder.d["size"]
    cam = render.camera((0, -0.01, s * 1.25), (0, 0, 0), lens=35)
    render.shoot(os.path.join(common.PREVIEWS, "maps", "%s_top.png" % builder.name))
    start = bpy.data.objects.get(common.fmt(M["layout"], i=1))
    node = start.children[0] if start else bpy.data.objects[common.fmt(M["spawn"], i=0)]
    if start:
        node = [c for c in start.children if c.name.startswith(M["layoutStart"] + "#")][0]
    mw = node.matrix_world
    back = mw @ __import__("mathutils").Vector((0, -7.0, 2.6))
    ahead = mw @ __import__("mathutils").Vector((0, 12.0, 0.5))
    render.remove([cam])
    render.camera(tuple(back), tuple(ahead), lens=30)
    render.shoot(os.path.join(common.PREVIEWS, "maps", "%s_chase.png" % builder.name))
    # map card: a three-quarter aerial view of the whole map
    render.setup(256, 160, samples=24, jpeg=True)
    render.camera((0.55 * s, -0.75 * s, 0.55 * s), (0, 0, 0), lens=30)
    render.shoot(os.path.join(common.SPRITES, "Maps", "%s.jpg" % builder.name))


def main(argv):
    do_render = "--no-render" not in argv
    names = [a for a in argv if not a.startswith("--")] or list(MAPS) + ["HomeScene"]
    for name in names:
        if name == "HomeScene":
            import build_home
            build_home.main(do_render)
            continue
        b = MapBuilder(name)
        root = b.build()
        common.export_glb(os.path.join(common.MODELS, "Maps", name + ".glb"))
        if do_render:
            preview(b, root)


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])

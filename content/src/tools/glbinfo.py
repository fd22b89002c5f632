"""Prints a .glb's node tree, triangle counts and what its bytes are spent on (plain Python)."""
import json
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<III", data, 0)
    jlen, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + jlen])
    return doc


def main(path, tree=True):
    doc = read(path)
    nodes = doc["nodes"]
    acc = doc["accessors"]
    views = doc["bufferViews"]
    mesh_bytes = {}
    for mi, m in enumerate(doc.get("meshes", [])):
        b = 0
        tris = 0
        for p in m["primitives"]:
            for a in list(p["attributes"].values()) + [p.get("indices")] + [v for t in p.get("targets", []) for v in t.values()]:
                if a is not None and "bufferView" in acc[a]:
                    b += views[acc[a]["bufferView"]]["byteLength"]
            tris += acc[p["indices"]]["count"] // 3
        mesh_bytes[mi] = (m.get("name"), b, tris)
    img = sum(views[i["bufferView"]]["byteLength"] for i in doc.get("images", []))
    print("meshes bytes", sum(b for _, b, _ in mesh_bytes.values()), "images bytes", img, "images", len(doc.get("images", [])))
    for mi, (n, b, t) in sorted(mesh_bytes.items(), key=lambda x: -x[1][1])[:12]:
        print("  mesh", n, b, "tris", t)
    if tree:
        def walk(i, depth):
            n = nodes[i]
            extra = n.get("extras", {})
            mesh = n.get("mesh")
            info = ""
            if mesh is not None:
                info = " [%s %d tris]" % mesh_bytes[mesh][0::2]
            print("  " * depth + n.get("name", "?") + info + (" " + json.dumps(extra) if extra else "") +
                  (" s=%s" % n["scale"] if "scale" in n else "") + (" t=%s" % [round(x, 2) for x in n["translation"]] if "translation" in n else ""))
            for c in n.get("children", []):
                walk(c, depth + 1)
        for r in doc["scenes"][0]["nodes"]:
            walk(r, 0)


if __name__ == "__main__":
    main(sys.argv[1], "--tree" in sys.argv)

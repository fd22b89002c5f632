"""Tiles the preview renders into content/previews/contact_sheet*.png (one sheet per folder).

    blender -b --factory-startup -P content/src/contact_sheet.py -- [folder ...]
"""
import glob
import os
import sys

import bpy
import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from kit import common, images  # noqa: E402


def sheet(paths, out, cols=2, width=320):
    tiles = []
    for p in paths:
        img = bpy.data.images.load(p)
        w, h = img.size
        px = np.array(img.pixels[:], np.float32).reshape(h, w, img.channels)[::-1, :, :3]
        step = max(1, w // width)
        tiles.append(px[::step, ::step])
        bpy.data.images.remove(img)
    th = max(t.shape[0] for t in tiles)
    tw = max(t.shape[1] for t in tiles)
    rows = (len(tiles) + cols - 1) // cols
    canvas = np.full((rows * th, cols * tw, 3), 0.1, np.float32)
    for i, t in enumerate(tiles):
        r, c = divmod(i, cols)
        canvas[r * th:r * th + t.shape[0], c * tw:c * tw + t.shape[1]] = t
    images.write_png(out, canvas)
    print("sheet", out)


def main(folders):
    for folder in folders or ["cars", "maps", "character"]:
        paths = sorted(glob.glob(os.path.join(common.PREVIEWS, folder, "*.png")))
        if paths:
            sheet(paths, os.path.join(common.PREVIEWS, "contact_sheet_%s.png" % folder))


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])

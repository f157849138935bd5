"""Makes all of the game's pictures and its music, and the preview pictures, from code.

    scripts/install-art-deps && /usr/bin/python3 tools/artgen/make_all.py

Writes data/images/Merva071006-1.png, Merva071006-2.png, Merva071006-5.png, Merva071009-1.png,
data/images/icon.bmp, data/sounds/soleno439b1-4.ogg and docs/sheets/*.png. The same code and
the same packages give the same files.
"""

import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True      # leave no caches in the source tree

import catalogue  # noqa: E402
import icon  # noqa: E402
import music  # noqa: E402
import preview  # noqa: E402
import sheets  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
IMAGES = os.path.join(ROOT, 'data', 'images')
SOUNDS = os.path.join(ROOT, 'data', 'sounds')
DOCS = os.path.join(ROOT, 'docs', 'sheets')


def save_rgb(pixels, path):
    """RGB without alpha: the colour key alone decides what is see-through."""
    Image.fromarray(np.ascontiguousarray(pixels), 'RGB').save(path, optimize=True)


def main():
    for d in (IMAGES, SOUNDS, DOCS):
        os.makedirs(d, exist_ok=True)
    pictures = []
    for number, (name, width, height, _) in enumerate(catalogue.SHEETS):
        pixels = sheets.render_sheet(number)
        assert pixels.shape == (height, width, 3)
        save_rgb(pixels, os.path.join(IMAGES, name))
        preview.sheet_preview(number, pixels).save(os.path.join(DOCS, f'sheet-{number}.png'),
                                                   optimize=True)
        pictures.append(pixels)
        print(f'{name}: {width} x {height}')
    Image.fromarray(icon.icon(), 'RGB').save(os.path.join(IMAGES, 'icon.bmp'))
    print('icon.bmp: 32 x 32')
    whole, shots = preview.scene_pictures(pictures)
    whole.save(os.path.join(DOCS, 'scene.png'), optimize=True)
    shots.save(os.path.join(DOCS, 'window.png'), optimize=True)
    figures = music.make(os.path.join(SOUNDS, 'soleno439b1-4.ogg'))
    print(f"soleno439b1-4.ogg: {figures['seconds']:.1f} s, {figures['bytes']} bytes, "
          f"step across the loop point {figures['seam_encoded']:.2f} of the largest near it")


if __name__ == '__main__':
    main()

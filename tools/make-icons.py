#!/usr/bin/python3
"""Makes the desktop icons packaging/icons/nurubero-{32,64,128}.png from the game's own pictures.

Run with Debian's Python (python3-pil): /usr/bin/python3 tools/make-icons.py
The 32-pixel icon is the window icon data/images/icon.bmp, drawn for that size. The larger ones
are the pillar sprite (sheet 0, sprite 16, where the art generator's catalogue puts it), cropped to
the pillar and scaled smoothly to fit. In both pictures the colour of pixel (0, 0) is the see-through key colour,
as the game treats it; here it becomes full transparency.
"""

import pathlib
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "data" / "images"
OUT = ROOT / "packaging" / "icons"

sys.path.insert(0, str(ROOT / "tools" / "artgen"))
import catalogue  # noqa: E402  (the sheets' layout)

PILLAR_SHEET, PILLAR_SPRITE = 0, 16
FILL = 0.92  # share of the icon's side the pillar's height takes


def pillar_sprite():
    """The pillar's sheet file and its rectangle (left, top, right, bottom) on it, in pixels."""
    name, _, _, table = catalogue.SHEETS[PILLAR_SHEET]
    x, y, w, h, _, _ = table[PILLAR_SPRITE]
    return IMAGES / name, (x, y, x + w, y + h)


def keyed(picture):
    """RGBA copy of an RGB picture with every pixel of the colour at (0, 0) transparent black."""
    rgb = picture.convert("RGB")
    key = rgb.getpixel((0, 0))
    rgba = rgb.convert("RGBA")
    rgba.putdata([(0, 0, 0, 0) if p[:3] == key else p for p in rgba.getdata()])
    return rgba


def centred(picture, size):
    """The picture on a transparent square of `size` pixels, centred; scaled (premultiplied, so
    no key colour bleeds into the edges) to fit FILL of the side when it is not already `size`."""
    box = picture.getbbox()
    if box is None:
        sys.exit("make-icons: the picture is all key colour")
    picture = picture.crop(box)
    scale = FILL * size / max(picture.size)
    width = max(1, round(picture.width * scale))
    height = max(1, round(picture.height * scale))
    picture = picture.convert("RGBa").resize((width, height), Image.LANCZOS).convert("RGBA")
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    canvas.paste(picture, ((size - width) // 2, (size - height) // 2))
    return canvas


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    small = keyed(Image.open(IMAGES / "icon.bmp"))
    if small.size != (32, 32):
        sys.exit(f"make-icons: icon.bmp is {small.size}, expected 32 x 32")
    sheet, rect = pillar_sprite()
    pillar = keyed(Image.open(sheet).crop(rect))
    icons = {32: small, 64: centred(pillar, 64), 128: centred(pillar, 128)}
    for size, picture in icons.items():
        path = OUT / f"nurubero-{size}.png"
        picture.save(path, optimize=True)
        print(f"make-icons: {path.relative_to(ROOT)} {size} x {size}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Makes the web folder's generated files: the file:// program, the service worker, the icons.

usage: pack.py file-program TEMPLATE PROGRAM.js PROGRAM.wasm PROGRAM.data OUT.js
       pack.py service-worker TEMPLATE FOLDER VERSION OUT.js FILE...
       pack.py icons IMAGES_FOLDER SHEET_CATALOGUE_FOLDER OUT_FOLDER BACKGROUND

file-program: TEMPLATE (file-program.js) with the wasm and the data in base64 in place of its
  markers, followed by PROGRAM.js unchanged: one script that fetches nothing.
service-worker: TEMPLATE (sw.js) with the build "VERSION-HASH" and {FILE: sha256 hex} of the
  FILEs (paths relative to FOLDER) in place of its markers; HASH is the first 12 hex digits of
  the SHA-256 of the list "sha256  path" lines, so any change of any file makes a new build.
  Prints the build.
icons: icon-192.png and icon-512.png (the pillar sprite, whole-number scaled with nearest pixels,
  centred on transparency) and icon-maskable-512.png (the same inside the central 60 %, on
  BACKGROUND, #rrggbb), from the game's sheets; Pillow (Debian's python3-pil).
"""
import base64
import hashlib
import json
import os
import sys


def file_program(template, program, wasm, data, out):
    text = open(template, encoding="utf-8").read()
    for marker, path in (("@WASM_BASE64@", wasm), ("@DATA_BASE64@", data)):
        if text.count(marker) != 1:
            sys.exit(f"pack.py: {template} must hold {marker} once")
        text = text.replace(marker, base64.b64encode(open(path, "rb").read()).decode("ascii"))
    with open(out, "w", encoding="utf-8") as file:
        file.write(text)
        file.write("\n")
        file.write(open(program, encoding="utf-8").read())


def service_worker(template, folder, version, out, files):
    digests = {}
    for path in files:
        digests[path] = hashlib.sha256(open(os.path.join(folder, path), "rb").read()).hexdigest()
    listing = "".join(f"{digest}  {path}\n" for path, digest in sorted(digests.items()))
    build = f"{version}-{hashlib.sha256(listing.encode()).hexdigest()[:12]}"
    text = open(template, encoding="utf-8").read()
    for marker, value in (('"@BUILD@"', json.dumps(build)),
                          ('"@FILES@"', json.dumps(digests, indent=2, sort_keys=True))):
        if text.count(marker) != 1:
            sys.exit(f"pack.py: {template} must hold {marker} once")
        text = text.replace(marker, value)
    with open(out, "w", encoding="utf-8") as file:
        file.write(text)
    print(build)


def icons(images, catalogue_folder, out, background):
    from PIL import Image

    sys.path.insert(0, catalogue_folder)
    import catalogue  # the sheets' layout, as the art generator keeps it

    name, _, _, table = catalogue.SHEETS[0]
    x, y, w, h, _, _ = table[16]  # the pillar
    sprite = Image.open(os.path.join(images, name)).convert("RGB").crop((x, y, x + w, y + h))
    key = sprite.getpixel((0, 0))  # the see-through colour, as the game treats it
    pillar = sprite.convert("RGBA")
    pillar.putdata([(0, 0, 0, 0) if p[:3] == key else p for p in pillar.getdata()])
    pillar = pillar.crop(pillar.getbbox())

    def placed(size, share, fill):
        scale = max(1, int(share * size / max(pillar.size)))
        big = pillar.resize((pillar.width * scale, pillar.height * scale), Image.NEAREST)
        canvas = Image.new("RGBA", (size, size), fill)
        canvas.alpha_composite(big, ((size - big.width) // 2, (size - big.height) // 2))
        return canvas

    colour = tuple(int(background[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    os.makedirs(out, exist_ok=True)
    placed(192, 0.92, (0, 0, 0, 0)).save(os.path.join(out, "icon-192.png"), optimize=True)
    placed(512, 0.92, (0, 0, 0, 0)).save(os.path.join(out, "icon-512.png"), optimize=True)
    placed(512, 0.6, colour).save(os.path.join(out, "icon-maskable-512.png"), optimize=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == "file-program" and len(args) == 5:
        file_program(*args)
    elif command == "service-worker" and len(args) >= 5:
        service_worker(args[0], args[1], args[2], args[3], args[4:])
    elif command == "icons" and len(args) == 4:
        icons(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

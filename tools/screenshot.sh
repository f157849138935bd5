#!/usr/bin/env bash
# Takes docs/screenshot.png from the real game under Xvfb: closes the prologue, walks a few steps, captures the window.
#
# usage: tools/screenshot.sh [PROGRAM] [OUTPUT]      (defaults: build/nurubero, docs/screenshot.png)
# Needs Xvfb, xdotool, xprop and xwd (scripts/install-deps) and Debian's Python with PIL
# (python3-pil, scripts/install-art-deps) to turn the window dump into a PNG. The map is random,
# so every run gives another picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != --inside-xvfb ]; then
  program=$(realpath "${1:-$root/build/nurubero}")
  output=$(realpath -m "${2:-$root/docs/screenshot.png}")
  [ -x "$program" ] || { echo "screenshot: no program at $program (build it first)" >&2; exit 1; }
  /usr/bin/python3 -c 'import PIL' 2>/dev/null ||
    { echo "screenshot: /usr/bin/python3 lacks PIL (scripts/install-art-deps)" >&2; exit 1; }
  exec "$root/tests/support/run-with-xvfb" "$0" --inside-xvfb "$program" "$output"
fi
program=$2
output=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-shot.XXXXXX")
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

# window_named TITLE
source "$root/tests/support/x11-windows.sh"

SDL_AUDIODRIVER=dummy "$program" >"$work/game.log" 2>&1 &
pid=$!
game=$(window_named 'ヌルベロ') || { echo "screenshot: no window titled ヌルベロ" >&2; exit 1; }
for caption in プロローグ プロローグ 説明; do
  box=$(window_named "$caption") || { echo "screenshot: no box titled $caption" >&2; exit 1; }
  xdotool windowfocus --sync "$box" key Return
  sleep 0.3
done

# Four cells up the screen, the map's diagonal from the middle (6, 6) towards the ring's top
# corner, so that the garden wall stands behind the pillar; one tap starts one whole move, and
# (2, 2) is still a cell short of the wall, so no bump and no box.
xdotool windowfocus --sync "$game"
for _ in 1 2 3 4; do
  xdotool keydown Up
  sleep 0.08
  xdotool keyup Up
  sleep 0.6
done
sleep 0.5

xwd -silent -id "$game" >"$work/window.xwd"
mkdir -p "$(dirname "$output")"
/usr/bin/python3 - "$work/window.xwd" "$output" <<'PY'
"""Converts an X window dump (xwd, ZPixmap of 24 or 32 bits per pixel) to PNG."""
import struct
import sys

from PIL import Image

with open(sys.argv[1], "rb") as f:
    data = f.read()
fields = struct.unpack(">25I", data[:100])
header_size, version, pixmap_format, depth, width, height = fields[:6]
byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
    sys.exit(f"screenshot: unexpected window dump (version {version}, format {pixmap_format}, {bits_per_pixel} bpp)")
pixels = data[header_size + 12 * ncolors:]
if (red_mask, green_mask, blue_mask) != (0xFF0000, 0x00FF00, 0x0000FF):
    sys.exit("screenshot: unexpected channel masks")
little = byte_order == 0
raw = {(32, True): "BGRX", (32, False): "XRGB", (24, True): "BGR", (24, False): "RGB"}[(bits_per_pixel, little)]
image = Image.frombuffer("RGB", (width, height), pixels, "raw", raw, bytes_per_line, 1)
image.save(sys.argv[2], optimize=True)
print(f"screenshot: {sys.argv[2]} ({width} x {height})")
PY

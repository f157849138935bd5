#!/usr/bin/env bash
# Runs the Windows build's zip under Wine (64-bit) on Xvfb with openbox: installs what it needs,
# unpacks the zip into a folder whose path is not ASCII, and runs wine_cases.sh on a private
# display, which makes a fresh Wine prefix there and plays the cases.
#
# usage: wine_test.sh ZIP SCREEN_CHECK
#   ZIP           nurubero-<version>-win64.zip, as scripts/build-windows leaves it
#   SCREEN_CHECK  the Linux build's screen_check (tests/game), which finds the pillar in a dump
# Exits 0 when every case passed, 1 when one failed, 2 on bad arguments. NURUBERO_WINE_KEEP=1 keeps
# the scratch folder: the prefix, the logs and a screenshot of each failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ $# -ne 2 ] || [ ! -f "$1" ] || [ ! -x "$2" ]; then
  echo "usage: wine_test.sh ZIP SCREEN_CHECK (an existing zip and program)" >&2
  exit 2
fi
zip=$(realpath "$1")
screen_check=$(realpath "$2")

# ---- What the run needs ----------------------------------------------------------------------
packages=(
  # Wine itself (64-bit) and the Japanese font its boxes are told to use
  wine wine64 fonts-ipafont-gothic
  # the display, the window manager, and the tools that read and drive windows
  xvfb openbox xdotool x11-utils x11-apps wmctrl imagemagick
  # the cross compiler for the helper that reads a box's text, and unzip
  gcc-mingw-w64-x86-64-posix unzip python3
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "wine_test: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# ---- The places ------------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-wine.XXXXXX")
export WINEPREFIX=$work/prefix
finish() {
  wineserver -k 2>/dev/null || true
  if [ "${NURUBERO_WINE_KEEP:-0}" = 1 ]; then
    echo "wine_test: kept $work (screenshots of failures, the logs)"
  else
    rm -rf "$work"
  fi
}
trap finish EXIT

# Unpacked twice: as it comes, and once more with its data/ taken away.
home="$work/遊び場/ゲーム"
bare="$work/遊び場/データなし"
mkdir -p "$home" "$bare"
unzip -q "$zip" -d "$home"
unzip -q "$zip" -d "$bare"
folder=$(basename "$zip" .zip)
[ -f "$home/$folder/nurubero.exe" ] || {
  echo "wine_test: FAILED: the zip holds no $folder/nurubero.exe" >&2
  exit 1
}
rm -rf "$bare/$folder/data"

x86_64-w64-mingw32-gcc-posix -municode -O1 -static -Wall -Wextra -Werror \
  -o "$work/box_text.exe" "$here/box_text.c"

export NURUBERO_WINE_GAME="$home/$folder/nurubero.exe"
export NURUBERO_WINE_BARE_GAME="$bare/$folder/nurubero.exe"
export NURUBERO_WINE_BOX_TEXT="$work/box_text.exe"
export NURUBERO_WINE_SCREEN_CHECK=$screen_check
export NURUBERO_WINE_WORK=$work
# The game picks its scale from the desktop: at 1024 x 768 it opens at 1, which the pillar check
# reads.
started=$(date +%s)
status=0
XVFB_SCREEN=1024x768x24 "$root/tests/support/run-with-xvfb" \
  "$root/tests/support/run-with-openbox" "$here/wine_cases.sh" || status=$?
echo "wine_test: done in $(($(date +%s) - started)) s"
exit "$status"

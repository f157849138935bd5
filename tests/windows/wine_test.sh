#!/usr/bin/env bash
# Runs the Windows build's zip under Wine (64-bit) on Xvfb with openbox: installs what it needs,
# unpacks the zip into a folder whose path is not ASCII, and runs wine_cases.sh on two private
# displays in turn: on a 1024 x 768 one, where it makes a fresh Wine prefix and plays the cases at
# 96 DPI, then in the same prefix on a 1920 x 1080 one at 144 and 192 DPI. The last line it prints
# is "wine: N passed, N failed".
#
# usage: wine_test.sh ZIP SCREEN_CHECK
#   ZIP           nurubero-<version>-win64.zip, as scripts/build-windows leaves it
#   SCREEN_CHECK  the Linux build's screen_check (tests/game), which finds the pillar in a dump
# Exits 0 when every case passed, 1 when one failed, 2 on bad arguments. NURUBERO_WINE_KEEP=1 keeps
# the scratch folder: the prefix, the logs and a screenshot of each failure. NURUBERO_WINE_CASES, a
# grep -E pattern, runs only the cases whose names match it (e.g. "fullscreen").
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
  # the cross compiler for the helper that reads a box's text, unzip, and msgfmt for the test's
  # own catalogue
  gcc-mingw-w64-x86-64-posix unzip python3 gettext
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

# Unpacked three times: as it comes, once more with its data/ taken away, and once with a
# catalogue of the test's own beside its others.
home="$work/遊び場/ゲーム"
bare="$work/遊び場/データなし"
wordy="$work/遊び場/長い見出し"
mkdir -p "$home" "$bare" "$wordy"
unzip -q "$zip" -d "$home"
unzip -q "$zip" -d "$bare"
unzip -q "$zip" -d "$wordy"
folder=$(basename "$zip" .zip)
[ -f "$home/$folder/nurubero.exe" ] || {
  echo "wine_test: FAILED: the zip holds no $folder/nurubero.exe" >&2
  exit 1
}
rm -rf "$bare/$folder/data"
mkdir -p "$wordy/$folder/locale/xx/LC_MESSAGES"
msgfmt -o "$wordy/$folder/locale/xx/LC_MESSAGES/nurubero.mo" "$here/wordy.po"

x86_64-w64-mingw32-gcc-posix -municode -O1 -static -Wall -Wextra -Werror \
  -o "$work/box_text.exe" "$here/box_text.c" -lgdi32

export NURUBERO_WINE_GAME="$home/$folder/nurubero.exe"
export NURUBERO_WINE_BARE_GAME="$bare/$folder/nurubero.exe"
export NURUBERO_WINE_WORDY_GAME="$wordy/$folder/nurubero.exe"
export NURUBERO_WINE_BOX_TEXT="$work/box_text.exe"
export NURUBERO_WINE_SCREEN_CHECK=$screen_check
export NURUBERO_WINE_WORK=$work
# The game picks its scale from the desktop: at 1024 x 768 it opens at 1, which the pillar check
# reads; at 1920 x 1080, at 2.
started=$(date +%s)
status=0
XVFB_SCREEN=1024x768x24 "$root/tests/support/run-with-xvfb" \
  "$root/tests/support/run-with-openbox" "$here/wine_cases.sh" desktop || status=$?
if [ -f "$work/counts-desktop" ]; then
  XVFB_SCREEN=1920x1080x24 "$root/tests/support/run-with-xvfb" \
    "$root/tests/support/run-with-openbox" "$here/wine_cases.sh" high-dpi || status=$?
fi
passed=0
failed=0
for phase in desktop high-dpi; do
  if [ -f "$work/counts-$phase" ]; then
    read -r p f <"$work/counts-$phase"
    passed=$((passed + p))
    failed=$((failed + f))
  fi
done
echo "wine_test: done in $(($(date +%s) - started)) s"
echo "wine: $passed passed, $failed failed"
if [ "$status" -eq 0 ] && [ "$failed" -gt 0 ]; then status=1; fi
exit "$status"

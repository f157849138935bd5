#!/usr/bin/env bash
# The real program on a desktop (run it through run-with-xvfb): the window's title readable in
# both title properties, the desktop's icon property set from the game's icon, and standard error
# silent from the start through the prologue to the close, with no video or audio driver named
# (on a machine without a sound card the audio library has its say at start).
#
# usage: program_desktop_test.sh PROGRAM CLOSE_REQUEST
set -u
program=$1
close_request=$2
if [ -z "${DISPLAY:-}" ]; then
  echo "program_desktop_test: needs DISPLAY (run it through run-with-xvfb)" >&2
  exit 2
fi
# xprop prints both titles as UTF-8 in a UTF-8 locale. (Only xprop: window_named's search must
# still see a title it cannot decode.)
xprop_utf8() { LC_ALL=C.UTF-8 xprop "$@"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-desktop.XXXXXX")
pid=""
wm_pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "program_desktop_test: FAILED: $*" >&2
  echo "--- standard error of the program:" >&2
  cat "$work/err" >&2
  exit 1
}

# A window manager, as on a desktop, where one is installed.
# It is waited for: a window mapped while the manager is still starting may be left unmanaged.
if command -v openbox >/dev/null 2>&1; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

source "$(dirname "$0")/../support/x11-windows.sh"

env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER "$program" >"$work/out" 2>"$work/err" &
pid=$!

game=$(window_named 'ヌルベロ')
[ -n "$game" ] || fail "no window titled ヌルベロ"

[ "$(xprop_utf8 -id "$game" WM_NAME)" = 'WM_NAME(COMPOUND_TEXT) = "ヌルベロ"' ] ||
  fail "WM_NAME does not read ヌルベロ: $(xprop_utf8 -id "$game" WM_NAME)"
[ "$(xprop_utf8 -id "$game" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "ヌルベロ"' ] ||
  fail "_NET_WM_NAME does not read ヌルベロ: $(xprop_utf8 -id "$game" _NET_WM_NAME)"
echo "ok: WM_NAME and _NET_WM_NAME both read ヌルベロ"

# _NET_WM_ICON as numbers: width, height, then one 0xAARRGGBB value per pixel.
icon=$(xprop -id "$game" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON | sed 's/^_NET_WM_ICON=//')
IFS=', ' read -r -a values <<<"$icon"
[ "${#values[@]}" -ge 2 ] || fail "no _NET_WM_ICON: $icon"
icon_bmp=$(dirname "$program")/data/images/icon.bmp
# The size from the icon file's header: 32-bit little-endian width and height at bytes 18 and 22.
read -r bmp_width bmp_height <<<"$(od -An -t d4 -j 18 -N 8 "$icon_bmp")"
bmp_height=${bmp_height#-}  # negative for a picture stored top row first
[ "${values[0]}" = "$bmp_width" ] && [ "${values[1]}" = "$bmp_height" ] ||
  fail "_NET_WM_ICON is ${values[0]} x ${values[1]}, the icon file $bmp_width x $bmp_height"
[ "${#values[@]}" -eq $((2 + bmp_width * bmp_height)) ] ||
  fail "_NET_WM_ICON holds $((${#values[@]} - 2)) pixels for $bmp_width x $bmp_height"
# The icon's top-left colour is its transparent one; the picture itself is opaque.
[ "${values[2]}" = 0 ] || fail "the icon's pixel (0, 0) is not transparent: ${values[2]}"
opaque=0
for value in "${values[@]:2}"; do
  if [ $((value >> 24)) -eq 255 ]; then opaque=$((opaque + 1)); fi
done
[ "$opaque" -gt 0 ] || fail "no opaque pixel in _NET_WM_ICON"
echo "ok: _NET_WM_ICON holds the $bmp_width x $bmp_height icon, its key colour transparent"

for caption in プロローグ プロローグ 説明; do
  box=$(window_named "$caption")
  [ -n "$box" ] || fail "no box titled $caption"
  xdotool windowfocus --sync "$box" key Return
  wait_gone "$box" || fail "the box $caption did not close on Return"
done
"$close_request" "$game" || fail "could not send the close request"
wait_exit "$pid" || fail "the program is still running after the close request"
pid=""
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
[ ! -s "$work/err" ] || fail "the program wrote to standard error"
echo "ok: nothing on standard error from the start to the close; exit status 0"

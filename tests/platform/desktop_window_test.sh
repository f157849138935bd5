#!/usr/bin/env bash
# Drives window_probe on an X display: the game window and real message boxes owned by it.
#
# Checks the window's title, icon and handle, and boxes owned by it, closed from the keyboard.
# Run it through run-with-xvfb.
#
# usage: desktop_window_test.sh WINDOW_PROBE
set -euo pipefail

probe=$1
if [ -z "${DISPLAY:-}" ]; then
  echo "desktop_window_test: needs DISPLAY (run it through run-with-xvfb)" >&2
  exit 2
fi
export LC_ALL=C.UTF-8  # xprop then prints UTF-8 titles as they are
wait_limit=30          # seconds any single step may take before the test gives up

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop-window-test.XXXXXX")
probe_pid=""
cleanup() {
  if [ -n "$probe_pid" ]; then kill "$probe_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pass() { echo "ok: $*"; }

coproc PROBE { exec "$probe" "$work/icon.bmp"; }
probe_pid=$PROBE_PID
probe_in=${PROBE[1]}
probe_out=${PROBE[0]}

send() { printf '%s\n' "$1" >&"$probe_in"; }
expect_answer() {
  local line
  IFS= read -r -t "$wait_limit" line <&"$probe_out" || fail "no answer from the probe, expected '$1'"
  [ "$line" = "$1" ] || fail "the probe answered '$line', expected '$1'"
}
# Windows are matched on _NET_WM_NAME, the UTF-8 title: in the C locale neither SDL nor GTK can
# put a Japanese title into the legacy WM_NAME, which `xdotool search --name` reads.
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# The ids (decimal) of the probe's viewable windows titled exactly $1, one per line.
windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$probe_pid" 2>/dev/null); do
    if [ "$(title_of "$id")" = "$1" ]; then echo "$id"; fi
  done
}
# The id of the one viewable window titled $1, waiting for it to appear.
find_window() {
  local ids deadline=$((SECONDS + wait_limit))
  until ids=$(windows_titled "$1") && [ -n "$ids" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no window titled '$1' appeared"
    sleep 0.1
  done
  [ "$(wc -l <<<"$ids")" -eq 1 ] || fail "more than one window titled '$1': $ids"
  echo "$ids"
}
no_window() {
  [ -z "$(windows_titled "$1")" ] || fail "window '$1' is still shown"
}
property() { xprop -id "$1" "$2"; }
# "x y width height" of a window on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# Whether window $1 sits in the middle of window $2 (within two pixels).
centred_over() {
  local bx by bw bh gx gy gw gh
  read -r bx by bw bh <<<"$(geometry "$1")"
  read -r gx gy gw gh <<<"$(geometry "$2")"
  local dx=$(((2 * bx + bw) - (2 * gx + gw))) dy=$(((2 * by + bh) - (2 * gy + gh)))
  [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]
}
wait_for_focus() {
  local deadline=$((SECONDS + wait_limit))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
close_with() {
  timeout "$wait_limit" xdotool windowfocus --sync "$1" || fail "could not focus window $1"
  xdotool key "$2"
}

# The game window: handle, title, icon.
IFS= read -r -t "$wait_limit" line <&"$probe_out" || fail "the probe did not open its window"
handle=${line#window }
[ "$handle" != 0 ] || fail "windowHandle is 0 once the video mode is set"
game=$(find_window "ヌルベロ")
[ "$game" = "$handle" ] || fail "windowHandle $handle is not the window titled ヌルベロ ($game)"
xwininfo -children -id "$game" | grep -q "Parent window id: .*(the root window)" ||
  fail "windowHandle is not a top-level window"
pass "the title bar reads ヌルベロ; windowHandle is that top-level window"
property "$game" WM_HINTS | grep -q "bitmap id # to use for icon" || fail "no icon: $(property "$game" WM_HINTS)"
pass "the window has an icon"
# _NET_WM_ICON as numbers: width, height, then 0xAARRGGBB per pixel. The probe's icon is magenta
# (its key colour, at (0, 0)) with an opaque rectangle of colour (120, 110, 100) at x 12..19,
# y 4..27.
read -r -a icon <<<"$(xprop -id "$game" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
                      sed 's/^_NET_WM_ICON=//; s/,//g')"
[ "${#icon[@]}" -eq $((2 + 32 * 32)) ] && [ "${icon[0]}" = 32 ] && [ "${icon[1]}" = 32 ] ||
  fail "_NET_WM_ICON is not the 32 x 32 icon: ${icon[*]:0:4}"
for ((y = 0; y < 32; ++y)); do
  for ((x = 0; x < 32; ++x)); do
    expected=0
    if ((x >= 12 && x < 20 && y >= 4 && y < 28)); then expected=$((0xFF786E64)); fi
    [ "${icon[2 + 32 * y + x]}" = "$expected" ] ||
      fail "_NET_WM_ICON pixel ($x, $y) is ${icon[2 + 32 * y + x]}, expected $expected"
  done
done
pass "_NET_WM_ICON holds the icon, its key colour transparent"

owned_by_game=$(printf 'WM_TRANSIENT_FOR(WINDOW): window id # 0x%x' "$game")

# A line of speech: Japanese caption, two lines of text, closed with Return.
send 'box 0 柱|顔面から衝突した。\n痛い。'
box=$(find_window "柱")
[ "$(property "$box" WM_TRANSIENT_FOR)" = "$owned_by_game" ] ||
  fail "box not owned by the game window: $(property "$box" WM_TRANSIENT_FOR)"
wait_for_focus "$box" || fail "the box did not take the keyboard focus"
centred_over "$box" "$game" || fail "the box ($(geometry "$box")) is not centred on the game window ($(geometry "$game"))"
pass "the box 柱 is shown in the middle of the game window, owned by it, with the keyboard focus"
close_with "$box" Return
expect_answer "result 1"
no_window "柱"
pass "Return closes it at once and showDialog returns IDOK"

# The error box: no caption gives the default title; the warning style.
send 'box 48 |Exception: failed bgm'
box=$(find_window "Error")
[ "$(property "$box" WM_TRANSIENT_FOR)" = "$owned_by_game" ] ||
  fail "error box not owned by the game window: $(property "$box" WM_TRANSIENT_FOR)"
close_with "$box" Return
expect_answer "result 1"
no_window "Error"
pass "a box without caption is titled Error, owned by the game window, and closes with Return"

# An owner that does not exist: the box is shown unowned; Escape closes it too.
send 'boxfor 134217712 0 迷子|持ち主のいない箱'
box=$(find_window "迷子")
property "$box" WM_TRANSIENT_FOR | grep -q "not found" ||
  fail "box owned by a window that does not exist: $(property "$box" WM_TRANSIENT_FOR)"
close_with "$box" Escape
expect_answer "result 1"
no_window "迷子"
pass "a box for a vanished owner is shown unowned and Escape closes it with IDOK"

# The beep: a tone while the audio device is open, the X bell after quitMedia.
send beep
expect_answer "beep 1"
send quit
expect_answer "window 0"
no_window "ヌルベロ"
send beep
expect_answer "beep 1"
pass "beeps with and without the audio device; quitMedia closes the window and clears windowHandle"

exec {probe_in}>&-
timeout "$wait_limit" tail --pid="$probe_pid" -f /dev/null || fail "the probe did not end"
wait "$probe_pid" || fail "the probe ended with status $?"
probe_pid=""
pass "the probe ended normally"

#!/usr/bin/env bash
# The real program on a 1920 x 1080 desktop with a window manager: the window's size at each
# scale, its pixels against the frame preview of the same seed, fullscreen and back, a resize,
# and message boxes owned by the window and placed on the picture as at scale 1.
#
# usage: big_screen_test.sh PROGRAM FRAME_PREVIEW WINDOW_PICTURE FIXED_SEED_LIBRARY CLOSE_REQUEST
# Run it through run-with-xvfb with XVFB_SCREEN=1920x1080x24.
set -u
program=$1
frame_preview=$2
window_picture=$3
fixed_seed=$4
close_request=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-big.XXXXXX")
pid=""
wm_pid=""
finish() {
  # KILL: a test that failed may have left the game in any state.
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "big_screen: FAILED: $*" >&2
  [ -f "$work/game.log" ] && { echo "--- the program's output:" >&2; cat "$work/game.log" >&2; }
  exit 1
}
pass() { echo "ok: $*"; }

command -v openbox >/dev/null || { echo "big_screen: SKIPPED: openbox is not installed" >&2; exit 77; }
source "$(dirname "$0")/../support/x11-windows.sh"
export LC_ALL=C.UTF-8

read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
[ "$screen_w" = 1920 ] && [ "$screen_h" = 1080 ] || fail "the screen is ${screen_w}x${screen_h}, not 1920x1080"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

seed=7
"$frame_preview" --seed "$seed" --out "$work/frame.bmp" >/dev/null || fail "frame_preview failed"

# "x y width height" of a window on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# Waits up to 10 s for window $1 to have the geometry $2.
wait_geometry() {
  for _ in $(seq 1 200); do
    [ "$(geometry "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}
# Waits up to 10 s for window $1 to be $2 x $3 pixels, wherever it is.
wait_size() {
  for _ in $(seq 1 200); do
    [ "$(geometry "$1" | cut -d' ' -f3-4)" = "$2 $3" ] && return 0
    sleep 0.05
  done
  return 1
}
# Waits up to 10 s until the game window shows the frame ($4, frame.bmp if not given) at scale $1
# from ($2, $3).
shows_frame() {
  for _ in $(seq 1 50); do
    xwd -silent -id "$game" >"$work/window.xwd"
    "$window_picture" "$work/window.xwd" "$work/${4:-frame.bmp}" "$1" "$2" "$3" >"$work/compare.log" && return 0
    sleep 0.2
  done
  cat "$work/compare.log" >&2
  return 1
}
# Where the middle of the top edge of box $1, its window manager's frame included, lies on the
# picture (at $2 $3 in the game window, scale $4), in 1/1000 of the picture's width and height:
# the same wherever the picture is and whatever its scale, give or take a few pixels (a box hangs
# below the pillar, so its top edge follows the picture).
place_on_picture() {
  local bx by bw bh gx gy gw gh left right top bottom
  read -r bx by bw bh <<<"$(geometry "$1")"
  read -r gx gy gw gh <<<"$(geometry "$game")"
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  bx=$((bx - left)) by=$((by - top)) bw=$((bw + left + right)) bh=$((bh + top + bottom))
  echo $(((2 * bx + bw - 2 * (gx + $2)) * 500 / (320 * $4))) $(((by - (gy + $3)) * 1000 / (240 * $4)))
}
# The box titled $1, owned by the game window.
owned_box() {
  local box
  box=$(window_named "$1") || fail "no box titled $1"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$game")\$" ||
    fail "box $1 is not owned by the game window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  echo "$box"
}
close_box() {
  xdotool windowfocus --sync "$1" key Return
  wait_gone "$1" || fail "a box did not close on Return"
}
start() {
  cd "$work" || exit 1
  FIXED_SEED=$seed LD_PRELOAD=$fixed_seed SDL_AUDIODRIVER=dummy "$program" "$@" >"$work/game.log" 2>&1 &
  pid=$!
  game=$(window_named 'ヌルベロ') || fail "no game window ($*)"
}
# Closes the prologue's three boxes; prints where the first one stood on the picture.
close_prologue() {
  local box where=""
  for caption in プロローグ プロローグ 説明; do
    box=$(owned_box "$caption")
    [ -n "$where" ] || where=$(place_on_picture "$box" "$@")
    close_box "$box"
  done
  echo "$where"
}
stop() {
  "$close_request" "$game" || fail "could not send the close request"
  wait_exit "$pid" || fail "the program is still running 10 s after the close request"
  pid=""
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the close request"
}
# Whether two places on the picture ("x y" in thousandths) agree within 1 % of the picture and 12
# pixels at scale 1: a box's size and its gap to the pillar do not grow with the picture, so its
# place may move a little.
near() {
  local ax ay bx by
  read -r ax ay <<<"$1"
  read -r bx by <<<"$2"
  local dx=$((ax - bx)) dy=$((ay - by))
  [ "${dx#-}" -le $((10 + 12000 / 320)) ] && [ "${dy#-}" -le $((10 + 12000 / 240)) ]
}

# Scale 1: today's window, pixel for pixel.
start --scale 1
wait_size "$game" 320 240 || fail "--scale 1 window is not 320x240"
at_scale_1=$(close_prologue 0 0 1)
shows_frame 1 0 0 || fail "at scale 1 the window is not the frame"
stop
pass "--scale 1: a 320x240 window showing the frame pixel for pixel; the box at $at_scale_1 of the picture"

# The default on 1920 x 1080: scale 2.
start
wait_size "$game" 640 480 || fail "the default window is $(geometry "$game"), not 640x480"
where=$(close_prologue 0 0 2)
near "$where" "$at_scale_1" || fail "at scale 2 the box stands at $where of the picture, at scale 1 at $at_scale_1"
shows_frame 2 0 0 || fail "the 640x480 window is not the frame scaled by 2"
pass "default: a 640x480 window showing the frame scaled by 2; boxes owned by it, placed as at scale 1 ($where)"

xdotool windowfocus --sync "$game" key F11
wait_geometry "$game" "0 0 1920 1080" || fail "F11 did not cover the screen: $(geometry "$game")"
shows_frame 4 320 60 || fail "fullscreen does not show the frame at scale 4 in the middle"
pass "F11 covers the screen; the frame at scale 4, centred on black"

xdotool windowfocus --sync "$game" key alt+Return
wait_size "$game" 640 480 || fail "Alt+Enter did not give the window back its size: $(geometry "$game")"
shows_frame 2 0 0 || fail "back in the window, the frame is not at scale 2"
pass "Alt+Enter gives the window back its 640x480"

xdotool windowsize --sync "$game" 1001 723
shows_frame 3 20 1 || fail "after a resize to 1001x723 the frame is not at scale 3, centred"
pass "a resize to 1001x723 shows the frame at scale 3, centred on black"

# A box in fullscreen: walk up-left into the ring; the first bump always gets a remark.
xdotool windowfocus --sync "$game" key F11
wait_geometry "$game" "0 0 1920 1080" || fail "F11 did not cover the screen again"
xdotool windowfocus --sync "$game" keydown y
box=$(owned_box '柱')
xdotool keyup y
where=$(place_on_picture "$box" 320 60 4)
near "$where" "$at_scale_1" || fail "in fullscreen the box stands at $where of the picture, at scale 1 at $at_scale_1"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
[ "${stacking##*, }" = "$(printf '0x%x' "$box")" ] || fail "the box is not on top in fullscreen: $stacking"
close_box "$box"
stop
pass "in fullscreen a box is owned by the window, on top, placed on the picture as at scale 1 ($where)"

# --scale 3: 960 x 720.
start --scale 3
wait_size "$game" 960 720 || fail "--scale 3 window is $(geometry "$game")"
where=$(close_prologue 0 0 3)
near "$where" "$at_scale_1" || fail "at scale 3 the box stands at $where of the picture, at scale 1 at $at_scale_1"
shows_frame 3 0 0 || fail "the 960x720 window is not the frame scaled by 3"
stop
pass "--scale 3: a 960x720 window showing the frame scaled by 3; boxes placed as at scale 1 ($where)"

# A bad value: one line on standard error, the default scale.
start --scale 9
wait_size "$game" 640 480 || fail "--scale 9 window is $(geometry "$game")"
close_prologue 0 0 2 >/dev/null
grep -c 'scale' "$work/game.log" | grep -qx 1 || fail "expected one line about --scale on standard error"
grep -q '"9"' "$work/game.log" || fail "the complaint does not name the bad value"
stop
pass "--scale 9: one line on standard error and the default 640x480 window"
# At rest the window keeps its frame without the game drawing it again; one move later it shows
# the frame of the new cell, also at scale 4, where the move's last frame may have to wait for a
# refresh while the game already rests. The key is held for a few passes, far less than one move
# (24 passes): one move; a press the game did not see (a loaded machine) is made again.
"$frame_preview" --seed "$seed" --y 5 --out "$work/moved.bmp" >/dev/null || fail "frame_preview failed"
for scale in 1 4; do
  start --scale "$scale"
  wait_size "$game" $((320 * scale)) $((240 * scale)) || fail "--scale $scale window is $(geometry "$game")"
  close_prologue 0 0 "$scale" >/dev/null
  shows_frame "$scale" 0 0 || fail "at rest at scale $scale the window is not the frame"
  sleep 1
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$game" keydown u
    sleep 0.03
    xdotool keyup u
    sleep 0.5
    xwd -silent -id "$game" >"$work/window.xwd"
    "$window_picture" "$work/window.xwd" "$work/frame.bmp" "$scale" 0 0 >/dev/null || break
  done
  shows_frame "$scale" 0 0 moved.bmp || fail "after one move at scale $scale the window does not show the new cell's frame"
  stop
done
pass "at rest and after one move, at scale 1 and 4, the window shows the frame of the pillar's cell"
echo "big_screen: passed"

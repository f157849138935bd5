#!/usr/bin/env bash
# The real program under a window manager: on screens and work areas that leave room below the
# pillar, only above it or only beside it, windowed and fullscreen, a box stands on that side of
# the pillar, next to it, and covers none of its pixels as the screen shows them.
#
# usage: box_beside_pillar.sh PROGRAM SCREEN_CHECK DATA_DIR FIXED_SEED_LIBRARY CLOSE_REQUEST CASE...
#   (run-with-xvfb run-with-openbox box_beside_pillar.sh ...; XVFB_SCREEN sets the screen)
# CASE is MODE:SCALE:WHERE:SIDE[:STRUT]
#   MODE   window: the window at scale SCALE, its frame's top-left corner put at WHERE ("x,y",
#          partly off the screen if need be); the box is the prologue's first.
#          full: fullscreen, where the screen's size gives the picture scale SCALE (WHERE is
#          ignored); the box is the pillar's remark at its first bump.
#   SIDE   where the box must stand: below, above, right or left of the pillar.
#   STRUT  "left,right,top,bottom": a panel reserves that many pixels at the screen's edges, which
#          leaves the work area smaller than the screen (a fullscreen window still covers it all).
set -u
program=$1
screen_check=$2
data=$3
fixed_seed=$4
close_request=$5
shift 5

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-beside.XXXXXX")
pid=""
panel=""
finish() {
  xdotool keyup y 2>/dev/null
  if [ -n "$panel" ]; then kill "$panel" 2>/dev/null; wait "$panel" 2>/dev/null; fi
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "box_beside_pillar: FAILED: $*" >&2
  [ -f "$work/game.log" ] && { echo "--- the program's output:" >&2; cat "$work/game.log" >&2; }
  exit 1
}

source "$(dirname "$0")/../support/x11-windows.sh"
export LC_ALL=C.UTF-8

# "x y width height" of a window's client area on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# "x,y,width,height" of a window with the window manager's frame around it.
framed_area() {
  local x y w h l r t b
  read -r x y w h <<<"$(geometry "$1")"
  IFS=', ' read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  echo "$((x - l)),$((y - t)),$((w + l + r)),$((h + t + b))"
}
close_box() {
  xdotool windowfocus --sync "$1" key Return
  wait_gone "$1" || fail "a box did not close on Return"
}
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

cd "$work" || exit 1
for case in "$@"; do
  IFS=: read -r mode scale where side strut <<<"$case"
  name="$mode at scale $scale on ${screen_w}x$screen_h${strut:+ with panels $strut}"

  position=""
  [ "$mode" = window ] && position=$where
  FIXED_SEED=7 LD_PRELOAD=$fixed_seed SDL_AUDIODRIVER=dummy SDL_VIDEO_WINDOW_POS=$position \
    "$program" --scale "$([ "$mode" = window ] && echo "$scale" || echo 1)" >"$work/game.log" 2>&1 &
  pid=$!
  game=$(window_named 'ヌルベロ') || fail "$name: no game window"

  if [ "$mode" = window ]; then
    box=$(window_named 'プロローグ') || fail "$name: no prologue box"
  else
    for caption in プロローグ プロローグ 説明; do
      box=$(window_named "$caption") || fail "$name: no box captioned $caption"
      close_box "$box"
    done
  fi
  if [ -n "$strut" ]; then
    xlogo -geometry 40x40+0+0 >/dev/null 2>&1 &
    panel=$!
    panel_window=$(timeout 20 xdotool search --sync --onlyvisible --class xlogo 2>/dev/null | head -n 1)
    [ -n "$panel_window" ] || fail "$name: the panel did not show"
    xprop -id "$panel_window" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "$strut"
    IFS=, read -r l r t b <<<"$strut"
    expected_work="$l, $t, $((screen_w - l - r)), $((screen_h - t - b))"
    for _ in $(seq 1 100); do
      xprop -root _NET_WORKAREA | grep -q "= $expected_work" && break
      sleep 0.05
    done
    xprop -root _NET_WORKAREA | grep -q "= $expected_work" ||
      fail "$name: the work area is not $expected_work: $(xprop -root _NET_WORKAREA)"
  fi
  if [ "$mode" = full ]; then
    xdotool windowfocus --sync "$game" key F11
    for _ in $(seq 1 200); do
      [ "$(geometry "$game")" = "0 0 $screen_w $screen_h" ] && break
      sleep 0.05
    done
    [ "$(geometry "$game")" = "0 0 $screen_w $screen_h" ] || fail "$name: F11 did not cover the screen"
    # Up-left runs into the ring of walls; the first bump always gets a remark.
    xdotool windowfocus --sync "$game" keydown y
    box=$(window_named '柱') || fail "$name: no remark at the first bump"
    xdotool keyup y
  fi

  # The picture: the largest whole scale that fits the client area, centred in it.
  read -r gx gy gw gh <<<"$(geometry "$game")"
  shown=$((gw / 320 < gh / 240 ? gw / 320 : gh / 240))
  [ "$shown" = "$scale" ] || fail "$name: the window ($gw x $gh) shows the picture at scale $shown"
  sleep 0.3
  xwd -root -silent >"$work/screen.xwd"
  area=$(framed_area "$box")
  report=$("$screen_check" beside "$work/screen.xwd" $((gx + (gw - 320 * scale) / 2)) \
    $((gy + (gh - 240 * scale) / 2)) "$scale" "$area" "$side" "$data")
  status=$?
  [ "$status" -eq 0 ] || fail "$name: the box does not stand $side the pillar, next to it and clear of it: $report"

  "$close_request" "$game" || fail "$name: could not send the close request"
  wait_exit "$pid" || fail "$name: the program is still running 10 s after the close request"
  pid=""
  if [ -n "$panel" ]; then kill "$panel"; wait "$panel" 2>/dev/null; panel=""; fi
  echo "ok: $name: the box stands $side the pillar, next to it, clear of it (${report//$'\n'/; })"
done
echo "box_beside_pillar: passed"

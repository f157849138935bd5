#!/usr/bin/env bash
# The real program under Xvfb with openbox, while its boxes are open: the pillar stays in view,
# the window keeps its picture when uncovered, the cracked ending's first box leaves no hole
# behind "END"; and the window's close, SIGINT, SIGTERM or its loss end the game at once.
#
# usage: box_life.sh PROGRAM SCREEN_CHECK DATA_DIR     (run-with-xvfb run-with-openbox box_life.sh ...)
set -u
program=$1
screen_check=$2
data=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-boxes.XXXXXX")
pid=""
cover=""
finish() {
  xdotool keyup Up 2>/dev/null
  if [ -n "$cover" ]; then kill "$cover" 2>/dev/null; wait "$cover" 2>/dev/null; fi
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "box_life: FAILED: $*" >&2
  if [ -f "$work/game.log" ]; then
    echo "--- the program's output:" >&2
    cat "$work/game.log" >&2
  fi
  exit 1
}
pass() { echo "ok: $*"; }

# window_named TITLE, wait_gone ID, title_of ID, area_of ID, framed_area_of ID
source "$(dirname "$0")/../support/x11-windows.sh"

# The intersection of two areas "x,y,w,h" (width or height 0 when they do not meet).
intersection() {
  local ax ay aw ah bx by bw bh
  IFS=, read -r ax ay aw ah <<<"$1"
  IFS=, read -r bx by bw bh <<<"$2"
  local x=$((ax > bx ? ax : bx)) y=$((ay > by ? ay : by))
  local r=$((ax + aw < bx + bw ? ax + aw : bx + bw)) b=$((ay + ah < by + bh ? ay + ah : by + bh))
  echo "$x,$y,$((r > x ? r - x : 0)),$((b > y ? b - y : 0))"
}
# The first box that shows, other than the windows given: its id. Waits up to 20 s.
next_box() {
  local window known
  for _ in $(seq 1 400); do
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      case "$(title_of "$window")" in
        柱|アーチ|エピローグ|プロローグ|説明)
          known=""
          for k in "$@"; do [ "$k" = "$window" ] && known=yes; done
          [ -z "$known" ] && { echo "$window"; return 0; }
          ;;
      esac
    done
    sleep 0.05
  done
  return 1
}
close_box() {
  xdotool windowfocus --sync "$1" key Return
  wait_gone "$1" || fail "the box $(title_of "$1") did not close on Return"
}
start_game() {
  # SIGINT as a terminal would deliver it: not ignored, as it is for a background job of a script.
  env --default-signal=INT "$program" >"$work/game.log" 2>&1 &
  pid=$!
  game=$(window_named 'ヌルベロ')
  [ -n "$game" ] || fail "no window captioned ヌルベロ"
}
close_prologue() {
  local box
  for caption in プロローグ プロローグ 説明; do
    box=$(window_named "$caption")
    [ -n "$box" ] || fail "no box captioned $caption"
    close_box "$box"
  done
}
dump() { xwd -root -silent >"$1"; }
# Waits for the game to end; fails unless the window goes within a second and the status is 0.
expect_clean_end() {
  local gone=""
  for _ in $(seq 1 20); do
    if ! xwininfo -id "$game" >/dev/null 2>&1; then gone=yes; break; fi
    sleep 0.05
  done
  [ -n "$gone" ] || fail "$1: the window is still there a second later"
  wait_exit "$pid" 5 || fail "$1: the program is still running"
  pid=""
  [ "$exit_status" -eq 0 ] || fail "$1: exit status $exit_status, expected 0"
}

cd "$work"

# --- One game: the pillar in view under a 柱 box, a window over the game and away, then the
# cracked ending.
start_game
close_prologue
xdotool windowfocus --sync "$game"
# Up runs into the back of the garden; the arch's boxes mean the arch is there: walk elsewhere.
held=Up
xdotool keydown "$held"
box=$(next_box) || fail "no box after walking up"
while [ "$(title_of "$box")" != 柱 ]; do
  close_box "$box"
  box=$(next_box "$box") || fail "no 柱 box at the first bump"
done
IFS=, read -r gx gy gw gh <<<"$(area_of "$game")"
dump "$work/box.xwd"
"$screen_check" pillar "$work/box.xwd" "$gx" "$gy" "$data" ||
  fail "a 柱 box covers the pillar (box $(framed_area_of "$box"), window $(area_of "$game"))"
pass "the 柱 box leaves the pillar in view"

xlogo -geometry "${gw}x${gh}+${gx}+${gy}" >/dev/null 2>&1 &
cover=$!
covering=$(timeout 20 xdotool search --sync --onlyvisible --class xlogo 2>/dev/null | head -n 1)
[ -n "$covering" ] || fail "the covering window did not show"
sleep 0.3
kill "$cover"
wait "$cover" 2>/dev/null
cover=""
wait_gone "$covering" || fail "the covering window did not go"
sleep 0.5
dump "$work/uncovered.xwd"
"$screen_check" same "$work/box.xwd" "$work/uncovered.xwd" "$gx,$gy,$gw,$gh" "$(framed_area_of "$box")" ||
  fail "the game's picture was not restored after a window covered it during a box"
pass "a window mapped over the game and taken away during a box leaves the scene intact"

# On to the twentieth bump.
while :; do
  case "$(title_of "$box")" in
    アーチ)
      # Away from the arch: down and left lead to other walls.
      xdotool keyup "$held"
      held=Left
      xdotool keydown "$held"
      ;;
    エピローグ) break ;;
  esac
  close_box "$box"
  xdotool windowfocus --sync "$game"
  box=$(next_box "$box") || fail "the game stopped before the cracked ending"
done
xdotool keyup "$held"
first=$(area_of "$box")
close_box "$box"
end=$(next_box "$box") || fail "no END box after the first epilogue box"
[ "$(title_of "$end")" = エピローグ ] || fail "the box after the first epilogue box is $(title_of "$end")"
sleep 0.5
dump "$work/end.xwd"
hole=$(intersection "$first" "$(area_of "$game")")
"$screen_check" lit "$work/end.xwd" "$hole" "$(framed_area_of "$end")" 20 ||
  fail "behind END the first epilogue box left a black hole ($hole)"
pass "while END is open, the area the first epilogue box covered shows the scene"
close_box "$end"
expect_clean_end "the cracked ending"
pass "the cracked ending ends with status 0"

# --- Close requests during a box and mid-game.
for request in INT TERM windowclose; do
  for moment in box mid-game; do
    start_game
    if [ "$moment" = box ]; then
      box=$(window_named プロローグ)
      [ -n "$box" ] || fail "no prologue box"
    else
      close_prologue
      sleep 0.3
    fi
    case "$request" in
      windowclose) xdotool windowclose "$game" ;;
      *) kill -s "$request" "$pid" ;;
    esac
    expect_clean_end "$request during $moment"
    pass "$request during $moment ends the game at once with status 0"
  done
done
echo "box_life: passed"

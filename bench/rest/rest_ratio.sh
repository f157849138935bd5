#!/usr/bin/env bash
# Processor use of the game at rest against the bare SDL loop (bare_loop), at scale 1 and 4, in
# one run: same X server, window manager, audio driver and duration for each. A measurement, not
# a test. Run under an X server of at least 1280 x 960 with a window manager, e.g.
#   XVFB_SCREEN=1920x1080x24 tests/support/run-with-xvfb tests/support/run-with-openbox \
#     bench/rest/rest_ratio.sh build/nurubero build/bench/rest/bare_loop
#
# usage: rest_ratio.sh GAME BARE_LOOP
# Each round starts the three programs one after the other: the game at --scale 1 (prologue
# closed), at --scale 4, then the bare loop; each gets its window focused, a second to settle,
# and its user and system time counted over SECONDS_MEASURED seconds (default 20) with no key
# held. ROUNDS rounds (default 3); prints each program's median in % of one core and the game's
# medians over the bare loop's. SDL_AUDIODRIVER defaults to dummy, which plays the music
# without a sound card (the mixer decodes it just the same).
set -eu
if [ $# -ne 2 ]; then
  echo "usage: rest_ratio.sh GAME BARE_LOOP" >&2
  exit 2
fi
game=$(realpath "$1")
bare=$(realpath "$2")
seconds=${SECONDS_MEASURED:-20}
rounds=${ROUNDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/support/x11-windows.sh"
music=$(dirname "$game")/data/sounds/soleno439b1-4.ogg
[ -r "$music" ] || { echo "rest_ratio: no music at $music" >&2; exit 1; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-rest.XXXXXX")
pid=""
stop() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null || true; fi
  pid=""
}
trap 'stop; rm -rf "$work"' EXIT

per_second=$(getconf CLK_TCK)
# User and system time of the whole process (all its threads), in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# Starts one program, brings it to rest, prints its processor use over the measured time in %.
# $1: the window's title; the rest: the command.
measure() {
  local title=$1 window box
  shift
  "$@" >"$work/program.log" 2>&1 &
  pid=$!
  window=$(window_named "$title") || { echo "rest_ratio: no window $title" >&2; cat "$work/program.log" >&2; exit 1; }
  if [ "$title" = 'ヌルベロ' ]; then
    for caption in プロローグ プロローグ 説明; do
      box=$(window_named "$caption") || { echo "rest_ratio: no box $caption" >&2; exit 1; }
      xdotool windowfocus --sync "$box" key Return
      wait_gone "$box"
    done
  fi
  xdotool windowfocus --sync "$window"
  sleep 1
  local before
  before=$(ticks)
  sleep "$seconds"
  awk -v t="$(( $(ticks) - before ))" -v s="$seconds" -v h="$per_second" \
    'BEGIN {printf "%.3f\n", 100 * t / h / s}'
  kill -TERM "$pid"
  wait_exit "$pid" 10 || stop
  pid=""
}

for round in $(seq 1 "$rounds"); do
  measure 'ヌルベロ' "$game" --scale 1 >>"$work/scale1"
  measure 'ヌルベロ' "$game" --scale 4 >>"$work/scale4"
  measure 'bare SDL loop' "$bare" "$music" >>"$work/bare"
  echo "round $round: scale 1 $(tail -n1 "$work/scale1") %, scale 4 $(tail -n1 "$work/scale4") %, bare loop $(tail -n1 "$work/bare") %" >&2
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
s1=$(median "$work/scale1")
s4=$(median "$work/scale4")
b=$(median "$work/bare")
awk -v s1="$s1" -v s4="$s4" -v b="$b" -v n="$rounds" -v s="$seconds" -v driver="$SDL_AUDIODRIVER" 'BEGIN {
  printf "at rest, median of %d x %d s (audio driver %s), %% of one core:\n", n, s, driver
  printf "  bare loop %.2f, game at scale 1 %.2f, at scale 4 %.2f\n", b, s1, s4
  if (b > 0) printf "  game / bare loop: scale 1 %.2f, scale 4 %.2f\n", s1 / b, s4 / b
}'

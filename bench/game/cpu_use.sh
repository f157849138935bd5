#!/usr/bin/env bash
# Processor use of the real program, in % of one core, at rest and while walking (a measurement,
# not a test). Run under an X server with a window manager, e.g.
#   XVFB_SCREEN=1920x1080x24 tests/support/run-with-xvfb sh -c 'openbox & sleep 1; bench/game/cpu_use.sh build/nurubero --scale 3'
#
# usage: cpu_use.sh PROGRAM [ARGUMENTS...]
# Closes the prologue, then counts the process's user and system time over SECONDS (default 10)
# with no key held, and over as long walking to and fro between the garden's middle cells.
set -eu
program=$1
shift
seconds=${SECONDS_MEASURED:-10}
source "$(dirname "$0")/../../tests/support/x11-windows.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-cpu.XXXXXX")
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$program" "$@" >"$work/game.log" 2>&1 &
pid=$!
game=$(window_named 'ヌルベロ') || { echo "cpu_use: no game window" >&2; exit 1; }
for caption in プロローグ プロローグ 説明; do
  box=$(window_named "$caption") || { echo "cpu_use: no box $caption" >&2; exit 1; }
  xdotool windowfocus --sync "$box" key Return
  wait_gone "$box"
done
xdotool windowfocus --sync "$game"
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
per_second=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v s="$seconds" -v h="$per_second" 'BEGIN {printf "%.1f", 100 * t / h / s}'; }

before=$(ticks)
sleep "$seconds"
idle=$(( $(ticks) - before ))

# Up-left and down-right in turns, two cells each way: the pillar stays inside the ring. Each key
# is held for less than one move (about 130 ms) and pressed again as the move ends, so every
# press is one move and the pillar walks all the time.
before=$(ticks)
end=$(( $(date +%s%N) + seconds * 1000000000 ))
while [ "$(date +%s%N)" -lt "$end" ]; do
  for key in y y n n; do
    xdotool keydown "$key"
    sleep 0.1
    xdotool keyup "$key"
    sleep 0.03
  done
done
walking=$(( $(ticks) - before ))
# A bump would have opened a box and stopped the walk: then the figure is not a walking one.
for window in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
  if [ "$window" != "$game" ]; then echo "cpu_use: a box opened while walking; figure not valid" >&2; exit 1; fi
done

echo "processor use ($*): at rest $(percent "$idle") %, walking $(percent "$walking") % of one core over ${seconds} s each"

#!/usr/bin/env bash
# Time from process start to the first frame on screen, or to the first prologue box, median of
# several runs (a measurement, not a test). Run under an X server, e.g. tests/support/run-with-xvfb
# (with a window manager started first for boxes placed as on a desktop).
#
# usage: first_frame_time.sh PROGRAM FIRST_FRAME_CLOCK_LIBRARY [RUNS=9] [frame|box]
set -eu
program=$1
clock_library=$2
runs=${3:-9}
at=${4:-frame}
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT

times=()
for _ in $(seq 1 "$runs"); do
  : >"$stamp"
  start=$(date +%s%N)
  FIRST_FRAME_CLOCK_AT=$at FIRST_FRAME_CLOCK_FILE=$stamp LD_PRELOAD=$clock_library SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    timeout 30 "$program" >/dev/null 2>&1 || true
  frame=$(cat "$stamp")
  [ -n "$frame" ] || { echo "first_frame_time: no frame seen (library not preloaded?)" >&2; exit 1; }
  times+=($(( (frame - start) / 1000000 )))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "first $at after start: median ${median} ms over ${runs} runs (ms: ${sorted})"

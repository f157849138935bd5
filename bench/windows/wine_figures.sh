#!/usr/bin/env bash
# Figures of the Windows build under Wine (measurements, not tests): the time from start to the
# window and to the first box (each the median of RUNS, default 5) with a running wineserver, and
# processor use at rest beside the Linux build's, measured the same way on the same display.
#
# usage: wine_figures.sh ZIP LINUX_PROGRAM
#   e.g. bench/windows/wine_figures.sh ~/.cache/nurubero/windows/out/.../nurubero-1.0.0-win64.zip build/nurubero
# Needs what tests/windows/wine_test.sh installs. Runs on its own Xvfb (1024x768) with openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != --inside ]; then
  if [ $# -ne 2 ] || [ ! -f "$1" ] || [ ! -x "$2" ]; then
    echo "usage: wine_figures.sh ZIP LINUX_PROGRAM" >&2
    exit 2
  fi
  XVFB_SCREEN=1024x768x24 exec "$root/tests/support/run-with-xvfb" \
    "$root/tests/support/run-with-openbox" "$0" --inside "$(realpath "$1")" "$(realpath "$2")"
fi
zip=$2
linux=$3
runs=${RUNS:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-wine-bench.XXXXXX")
export WINEPREFIX=$work/prefix
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
source "$root/tests/windows/wine_prefix.sh"
source "$root/tests/support/x11-windows.sh"

mkdir -p "$work/ゲーム"
unzip -q "$zip" -d "$work/ゲーム"
exe=$(find "$work/ゲーム" -name nurubero.exe | head -n 1)
make_wine_prefix "$work/wineboot.log"

now() { date +%s%N; }
# The first visible window of the game's program with the title $1, polled without a pause.
visible_titled() {
  local window
  for window in $(xdotool search --onlyvisible --classname nurubero.exe 2>/dev/null); do
    if [ "$(xprop -id "$window" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ms() { awk -v n="$1" 'BEGIN {printf "%.0f", n / 1000000}'; }

# One start that is not counted: the first start of a program in a prefix is slower.
: >"$work/window.txt"
: >"$work/box.txt"
for run in $(seq 0 "$runs"); do
  start=$(now)
  LANGUAGE=ja wine "$exe" >/dev/null 2>&1 &
  pid=$!
  window_at=""
  box_at=""
  until [ -n "$box_at" ]; do
    [ -z "$window_at" ] && visible_titled ヌルベロ >/dev/null && window_at=$(now)
    visible_titled プロローグ >/dev/null && box_at=$(now)
    if [ $(($(now) - start)) -gt 60000000000 ]; then echo "no box within 60 s" >&2; exit 1; fi
  done
  [ -n "$window_at" ] || window_at=$box_at
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  # The windows of the ended game go with it.
  for _ in $(seq 1 200); do
    [ -z "$(xdotool search --onlyvisible --classname nurubero.exe 2>/dev/null)" ] && break
    sleep 0.05
  done
  if [ "$run" -gt 0 ]; then
    echo $((window_at - start)) >>"$work/window.txt"
    echo $((box_at - start)) >>"$work/box.txt"
    echo "run $run: window $(ms $((window_at - start))) ms, first box $(ms $((box_at - start))) ms"
  fi
done
echo "start to window: median $(ms "$(median <"$work/window.txt")") ms of $runs"
echo "start to first box: median $(ms "$(median <"$work/box.txt")") ms of $runs"

# Processor use at rest, the prologue closed: the Linux build, then the game under Wine, whose
# server works for it too and is counted beside it.
seconds=${SECONDS_MEASURED:-10}
per_second=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
percent() { awk -v t="$1" -v s="$seconds" -v h="$per_second" 'BEGIN {printf "%.1f", 100 * t / h / s}'; }
at_rest() {
  local name=$1 server="" game box caption before server_before candidate
  shift
  LANGUAGE=ja SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
  pid=$!
  game=$(window_named ヌルベロ) || { echo "$name: no window" >&2; exit 1; }
  for caption in プロローグ プロローグ 説明; do
    box=$(window_named "$caption") || { echo "$name: no box $caption" >&2; exit 1; }
    xdotool windowfocus --sync "$box" key Return
    wait_gone "$box"
  done
  xdotool windowfocus --sync "$game"
  sleep 1
  if [ "$name" = wine ]; then
    # This prefix's server: the one started with its WINEPREFIX.
    for candidate in $(pgrep -x wineserver64 || true); do
      tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
        server=$candidate
    done
  fi
  before=$(ticks "$pid")
  [ -n "$server" ] && server_before=$(ticks "$server")
  sleep "$seconds"
  local used=$(($(ticks "$pid") - before))
  if [ -n "$server" ]; then
    echo "at rest, $name: the game $(percent "$used") %, its wineserver $(percent $(($(ticks "$server") - server_before))) % of one core over $seconds s"
  else
    echo "at rest, $name: $(percent "$used") % of one core over $seconds s"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}
at_rest linux "$linux"
at_rest wine wine "$exe"

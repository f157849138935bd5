#!/usr/bin/env bash
# The real program in a real window (run under Xvfb): caption, the prologue's boxes closed with
# Return, a move that changes the picture, and the window's close request ending it with status 0.
#
# usage: window_smoke.sh PROGRAM CLOSE_REQUEST
set -u
program=$1
close_request=$2

start_dir=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-smoke.XXXXXX")
pid=""
finish() {
  # KILL: a test that failed may have left the game in any state.
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  rm -rf "$start_dir"
}
trap finish EXIT
fail() {
  echo "window_smoke: FAILED: $*" >&2
  echo "--- the program's output:" >&2
  cat "$start_dir/game.log" >&2
  exit 1
}

# window_named TITLE, wait_gone ID
source "$(dirname "$0")/../support/x11-windows.sh"
picture() { xwd -silent -id "$1" | md5sum; }

# Started from another directory: the data must still be found beside the program.
cd "$start_dir"
"$program" >"$start_dir/game.log" 2>&1 &
pid=$!

game=$(window_named 'ヌルベロ')
[ -n "$game" ] || fail "no window captioned ヌルベロ"

for caption in プロローグ プロローグ 説明; do
  box=$(window_named "$caption")
  [ -n "$box" ] || fail "no box captioned $caption"
  xdotool windowfocus --sync "$box" key Return
  wait_gone "$box" || fail "the box $caption did not close on Return"
done

before=$(picture "$game")
xdotool windowfocus --sync "$game"
# Held for a while so the loop sees it down in at least one pass, then the move runs on its own.
xdotool keydown Right
sleep 0.5
xdotool keyup Right
changed=""
for _ in $(seq 1 100); do
  if [ "$(picture "$game")" != "$before" ]; then changed=yes; break; fi
  sleep 0.05
done
[ -n "$changed" ] || fail "the picture did not change after the right arrow"

"$close_request" "$game" || fail "could not send the close request"
wait_exit "$pid" || fail "the program is still running after the close request"
pid=""
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
echo "window_smoke: passed"

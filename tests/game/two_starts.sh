#!/usr/bin/env bash
# Two starts of the real program (run under Xvfb) draw two different gardens: the first frame
# after the prologue, around the pillar's start cell, differs between the two runs. With one
# fixed seed every start would show the same garden.
#
# usage: two_starts.sh PROGRAM CLOSE_REQUEST
set -u
program=$1
close_request=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-two-starts.XXXXXX")
pid=""
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "two_starts: FAILED: $*" >&2
  exit 1
}

# window_named TITLE, wait_gone ID
source "$(dirname "$0")/../support/x11-windows.sh"

# Starts the program, closes the prologue, writes a checksum of the game window's picture to
# file $1, and closes the game.
garden() {
  "$program" >"$work/game.log" 2>&1 &
  pid=$!
  local game box caption
  game=$(window_named 'ヌルベロ') || fail "no window titled ヌルベロ"
  for caption in プロローグ プロローグ 説明; do
    box=$(window_named "$caption") || fail "no box titled $caption"
    xdotool windowfocus --sync "$box" key Return
    wait_gone "$box" || fail "the box $caption did not close on Return"
  done
  sleep 0.2  # a few frames drawn with nothing over the window
  xwd -silent -id "$game" | md5sum >"$1"
  "$close_request" "$game" || fail "could not send the close request"
  wait "$pid" || fail "the game ended with status $?"
  pid=""
}

garden "$work/first"
garden "$work/second"
[ "$(cat "$work/first")" != "$(cat "$work/second")" ] ||
  fail "two starts drew the very same picture ($(cat "$work/first"))"
echo "two_starts: passed"

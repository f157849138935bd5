#!/usr/bin/env bash
# The real program where no window system can be reached, with no video driver named: it must
# neither draw in the terminal nor wait for input, but end at once with the error on standard
# error and exit status 255 (the failure code -1), and print nothing else.
#
# usage: no_display_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-no-display.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# A display number with no server behind it: neither a socket nor a lock file.
absent_display() {
  local n
  for n in $(seq 901 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then echo ":$n"; return 0; fi
  done
  return 1
}

# check NAME [VAR=VALUE...]: runs the program with the given DISPLAY (or none) in a fresh
# environment without SDL's driver choices, its input a terminal-less pipe.
check() {
  local name=$1
  shift
  local status
  # The terminal drivers read their keys from standard input and never end on their own; a
  # timeout turns that into a failure instead of a hung test.
  env -u DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u WAYLAND_DISPLAY "$@" \
    timeout 20 "$program" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  local expected_err='[Error] Exception: SDL init failed'
  if [ "$status" -ne 255 ]; then
    echo "FAIL ($name): exit status $status, expected 255" >&2
    failed=1
  fi
  if [ -s "$work/out" ]; then
    echo "FAIL ($name): the program wrote to standard output (a picture in the terminal?):" >&2
    head -c 300 "$work/out" | od -c | head -5 >&2
    failed=1
  fi
  if [ "$(cat "$work/err")" != "$expected_err" ]; then
    echo "FAIL ($name): standard error is not just '$expected_err':" >&2
    cat "$work/err" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "ok: $name"
}

check "no DISPLAY"
display=$(absent_display) || { echo "no free display number" >&2; exit 1; }
check "DISPLAY=$display, no server" "DISPLAY=$display"
exit "$failed"

#!/usr/bin/env bash
# Time from a close request to the end of the game (a measurement, not a test): SIGINT, SIGTERM
# and the window destroyed from outside, each while the first box is open and mid-game, with the
# exit status. Run under an X server with a window manager, e.g.
#   tests/support/run-with-xvfb tests/support/run-with-openbox bench/game/close_time.sh build/nurubero
#
# usage: close_time.sh PROGRAM
set -u
program=$1
source "$(dirname "$0")/../../tests/support/x11-windows.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for request in INT TERM windowclose; do
  for moment in box mid-game; do
    # SIGINT as a terminal delivers it: not ignored, as it is for a background job of a script.
    env --default-signal=INT "$program" >/dev/null 2>&1 &
    pid=$!
    game=$(window_named 'ヌルベロ') || { echo "close_time: no game window" >&2; exit 1; }
    if [ "$moment" = box ]; then
      window_named 'プロローグ' >/dev/null
    else
      for caption in プロローグ プロローグ 説明; do
        box=$(window_named "$caption")
        xdotool windowfocus --sync "$box" key Return
        wait_gone "$box"
      done
      sleep 0.3
    fi
    start=$(date +%s%N)
    case "$request" in
      windowclose) xdotool windowclose "$game" ;;
      *) kill -s "$request" "$pid" ;;
    esac
    # Until the process is gone or only its exit status is left.
    while kill -0 "$pid" 2>/dev/null && ! ps -o stat= -p "$pid" | grep -q Z; do sleep 0.005; done
    wait "$pid"
    status=$?
    echo "$request during $moment: exit status $status after $(( ($(date +%s%N) - start) / 1000000 )) ms"
  done
done

# Shell helpers for scripts that drive the game's windows under X (source this file).
# Windows are matched on _NET_WM_NAME, the UTF-8 title: WM_NAME holds the title as compound text,
# which `xdotool search --name` does not match against a UTF-8 pattern.

# The first visible window titled exactly $1, waited for up to 20 s; prints nothing if none came.
window_named() {
  local window
  for _ in $(seq 1 400); do
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      if [ "$(xprop -id "$window" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.05
  done
  return 1
}

# Waits up to 10 s until window $1 no longer exists.
wait_gone() {
  for _ in $(seq 1 200); do
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  return 1
}

# Waits up to $2 seconds (10 if not given) for the child process $1 to end, then collects it:
# returns 0 with its exit status in $exit_status, or 1 when it is still running.
wait_exit() {
  local steps=$(( ${2:-10} * 20 ))
  for _ in $(seq 1 "$steps"); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  exit_status=$?
  return 0
}

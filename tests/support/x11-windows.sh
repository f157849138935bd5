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

# The UTF-8 title (_NET_WM_NAME) of window $1; empty when it has none.
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# "x,y,width,height" of a window's client area on the screen.
area_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x "," y "," w "," h}'
}

# The same with the window manager's frame around it (none where the manager sets no extents).
framed_area_of() {
  local x y w h l r t b
  IFS=, read -r x y w h <<<"$(area_of "$1")"
  IFS=', ' read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')"
  echo "$((x - ${l:-0})),$((y - ${t:-0})),$((w + ${l:-0} + ${r:-0})),$((h + ${t:-0} + ${b:-0}))"
}

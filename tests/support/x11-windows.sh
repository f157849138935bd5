# Shell helpers for scripts that drive the game's windows under X (source this file).
# Windows are matched on _NET_WM_NAME, the UTF-8 title: SDL writes WM_NAME as Latin-1 text, which
# a Japanese title is not, so `xdotool search --name` cannot find them by title.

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

#!/usr/bin/env bash
# The Windows build under Wine, as a player meets it on an English and on a Japanese Windows:
# the window's title, the boxes' captions, text and places, walking into the ring, the close
# during a box, the error box without data, and the music. Run by wine_test.sh, which sets up the
# display, WINEPREFIX (a folder still to be made) and the variables below.
#
# NURUBERO_WINE_GAME        nurubero.exe in the unpacked zip
# NURUBERO_WINE_BARE_GAME   nurubero.exe in a copy without data/
# NURUBERO_WINE_BOX_TEXT    box_text.exe, which prints an open box's message
# NURUBERO_WINE_SCREEN_CHECK the Linux build's screen_check
# NURUBERO_WINE_WORK        a scratch folder
set -u
# The tools read and print titles as UTF-8 (xprop escapes them in another locale); the game gets
# a locale of its own (start_game).
unset LC_ALL
export LC_CTYPE=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
game_exe=$NURUBERO_WINE_GAME
data=$(dirname "$game_exe")/data
work=$NURUBERO_WINE_WORK
# wait_gone ID, wait_exit PID [SECONDS], title_of ID, area_of ID, framed_area_of ID
source "$here/../support/x11-windows.sh"
# make_wine_prefix LOG
source "$here/wine_prefix.sh"

passed=0
failed=0
pid=""
held=""
finish() {
  if [ -n "$held" ]; then xdotool keyup "$held" 2>/dev/null; fi
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
}
trap finish EXIT

# A case runs in a subshell: a failure ends that case, and the others still run.
run_case() {
  local name=$1
  shift
  echo "--- $name"
  if (trap finish EXIT; "$@"); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}
fail() {
  echo "wine_cases: FAILED: $*" >&2
  echo "--- the windows shown: $(titles_shown)" >&2
  if [ -f "$work/game.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 20 "$work/game.log" >&2
  fi
  local shot
  shot="$work/failure-$(date +%s%N).png"
  import -window root "$shot" 2>/dev/null && echo "--- the screen: $shot (kept with NURUBERO_WINE_KEEP=1)" >&2
  exit 1
}
pass() { echo "ok: $*"; }

titles_shown() {
  local window
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    printf '"%s" ' "$(title_of "$window")"
  done
}
# The first visible window titled exactly $1, other than those given after it; waits up to 60 s
# (Wine's first start in a new prefix is slow).
window_titled() {
  local title=$1 window known k
  shift
  for _ in $(seq 1 600); do
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$(title_of "$window")" = "$title" ] || continue
      known=""
      for k in "$@"; do [ "$k" = "$window" ] && known=yes; done
      [ -z "$known" ] && { echo "$window"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# The first box with one of the captions in $1 (separated by |) that is not $2: its id.
box_among() {
  local captions=$1 other=${2:-} window
  for _ in $(seq 1 600); do
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$window" = "$other" ] && continue
      case "|$captions|" in *"|$(title_of "$window")|"*) echo "$window"; return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}
overlap() {
  local ax ay aw ah bx by bw bh
  IFS=, read -r ax ay aw ah <<<"$1"
  IFS=, read -r bx by bw bh <<<"$2"
  [ $((ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah)) = 1 ]
}

# Starts the game from a folder of its own with the environment given (VARIABLE=value ...), on
# top of a plain English one. Wine takes the Windows code page from LC_CTYPE and the user's
# language from LC_MESSAGES: no LC_ variable is passed on, so that LANG decides both.
start_game() {
  local exe=${GAME_EXE:-$game_exe}
  mkdir -p "$work/start"
  (
    cd "$work/start" || exit 1
    unset LANGUAGE SDL_AUDIODRIVER $(compgen -e | grep '^LC_')
    exec env LANG=en_US.UTF-8 "$@" wine "$exe"
  ) >"$work/game.log" 2>&1 &
  pid=$!
}
expect_exit() {
  wait_exit "$pid" 20 || fail "$1: the program is still running 20 s later"
  pid=""
  [ "$exit_status" -eq "$2" ] || fail "$1: exit status $exit_status, expected $2"
}
close_box() {
  xdotool windowfocus --sync "$1" key Return
  wait_gone "$1" || fail "the box $(title_of "$1") did not close on Return"
}
# The game window, checked to be titled in Japanese (a title through the ANSI code page would
# read "????").
game_window() {
  game=$(window_titled ヌルベロ) || fail "no window titled ヌルベロ"
}
# Walks the pillar with an arrow key held until a box with one of the pillar's captions ($1, |
# separated) comes, and leaves it in $box. Up runs into the back of the ring, where the pillar
# stands in front of the wall and in full view; where the arch is there (its boxes, $2), Left
# leads to another wall.
walk_to_pillar_box() {
  local pillar=$1 arch=$2 direction=Up
  box=""
  xdotool windowfocus --sync "$game"
  held=$direction
  xdotool keydown "$held"
  while :; do
    box=$(box_among "$pillar|$arch" "$box") || fail "no box after walking $direction"
    case "|$pillar|" in *"|$(title_of "$box")|"*) break ;; esac
    xdotool keyup "$held"
    direction=Left
    held=$direction
    close_box "$box"
    xdotool windowfocus --sync "$game"
    xdotool keydown "$held"
  done
  xdotool keyup "$held"
  held=""
}
# The box beside the pillar: it meets the game's picture, and every pixel of the pillar is on
# the screen with the box open.
check_beside_pillar() {
  local box=$1 gx gy gw gh
  IFS=, read -r gx gy gw gh <<<"$(area_of "$game")"
  [ "$gw" -eq 320 ] && [ "$gh" -eq 240 ] ||
    fail "the window's client area is ${gw}x${gh}, not the 320x240 of scale 1 the check reads"
  overlap "$(framed_area_of "$box")" "$gx,$gy,$gw,$gh" ||
    fail "the box $(title_of "$box") ($(framed_area_of "$box")) is away from the game ($gx,$gy,$gw,$gh)"
  xwd -root -silent >"$work/screen.xwd"
  "$NURUBERO_WINE_SCREEN_CHECK" pillar "$work/screen.xwd" "$gx" "$gy" "$data" ||
    fail "the box $(title_of "$box") covers the pillar (box $(framed_area_of "$box"), game $gx,$gy,$gw,$gh)"
}
# The box's message drawn in glyphs of several shapes, not empty boxes or question marks. Looked
# at until it holds, for up to 5 s: the box may still be painting.
check_drawn_text() {
  local box=$1
  xdotool windowraise "$box"
  for _ in $(seq 1 25); do
    import -window "$box" -colorspace gray -depth 8 "$work/box.pgm" 2>/dev/null &&
      python3 "$here/checks.py" script "$work/box.pgm" >"$work/script.txt" && return 0
    sleep 0.2
  done
  cat "$work/script.txt"
  fail "the box $(title_of "$box") does not show its text in real glyphs"
}
box_text() { wine "$NURUBERO_WINE_BOX_TEXT" "$1" 2>/dev/null; }

# ---- The prefix ---------------------------------------------------------------------------------

started=$(date +%s)
make_wine_prefix "$work/wineboot.log" || exit 1
echo "wine_cases: prefix ready in $(($(date +%s) - started)) s ($(wine --version))"

# ---- The cases ---------------------------------------------------------------------------------

english_windows() {
  start_game
  game_window
  pass "the window is titled ヌルベロ"
  local box
  box=$(window_titled Prologue) || fail "no box titled Prologue"
  pass "the first box is titled Prologue"
  close_box "$box"
  box=$(window_titled Prologue "$box") || fail "no second box titled Prologue"
  close_box "$box"
  box=$(window_titled "How to play") || fail "no box titled How to play"
  close_box "$box"
  walk_to_pillar_box Pillar Arch
  pass "holding an arrow key walks the pillar into the ring: a box titled Pillar"
  close_box "$box"
  wmctrl -ic "$game"
  expect_exit "closing the window" 0
  pass "closing the window ends the game with status 0"
}

japanese_boxes_on_english_windows() {
  start_game LANGUAGE=ja
  game_window
  local box
  box=$(window_titled プロローグ) || fail "no box titled プロローグ"
  [ "$(box_text プロローグ)" = "私は柱だ。" ] ||
    fail "the first box's message is \"$(box_text プロローグ)\", not the prologue's first line"
  check_drawn_text "$box"
  check_beside_pillar "$box"
  pass "プロローグ: its Japanese intact and drawn in Japanese glyphs, beside the pillar"
  close_box "$box"
  box=$(window_titled プロローグ "$box") || fail "no second box titled プロローグ"
  check_beside_pillar "$box"
  close_box "$box"
  box=$(window_titled 説明) || fail "no box titled 説明"
  check_beside_pillar "$box"
  pass "説明: beside the pillar"
  close_box "$box"
  walk_to_pillar_box 柱 アーチ
  check_drawn_text "$box"
  check_beside_pillar "$box"
  pass "柱: drawn in Japanese glyphs, beside the pillar"
  wmctrl -ic "$game"
  expect_exit "closing the window during the 柱 box" 0
  pass "closing the window during a box ends the game with status 0"
}

japanese_windows() {
  start_game LANG=ja_JP.UTF-8
  game_window
  local box
  box=$(window_titled プロローグ) || fail "no box titled プロローグ"
  pass "the first box is titled プロローグ"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=""
}

# Without data/, started with an audio driver (the music is the first file the game opens) and
# with one that does not exist (no sound device: the game goes on silently to its pictures).
missing_data() {
  local driver=$1 expected=$2 box text
  GAME_EXE=$NURUBERO_WINE_BARE_GAME start_game SDL_AUDIODRIVER="$driver"
  box=$(window_titled Error) || fail "no box titled Error"
  text=$(box_text Error)
  [ "$text" = "$expected" ] || fail "the Error box says \"$text\", not \"$expected\""
  pass "the Error box says \"$text\""
  close_box "$box"
  expect_exit "the start-up error" 255
  pass "the start-up error ends the game with status 255"
}

music() {
  local sound="$work/sound.raw" size=0
  rm -f "$sound"
  # The disk driver takes a Windows path: Z: is the Unix root.
  start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:${sound//\//\\}"
  game_window
  # Two seconds of sound, at the 22050 frames of two 16-bit samples a second the game opens.
  for _ in $(seq 1 300); do
    size=$(stat -c %s "$sound" 2>/dev/null || echo 0)
    [ "$size" -ge $((2 * 22050 * 4)) ] && break
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  [ "$size" -gt 0 ] || fail "the disk audio driver wrote nothing to $sound"
  python3 "$here/checks.py" sound "$sound" || fail "the music written by the disk driver is silence"
  pass "the music is mixed: $size bytes written, not silence"
}

run_case "English Windows" english_windows
run_case "Japanese boxes on English Windows (LANGUAGE=ja)" japanese_boxes_on_english_windows
run_case "Japanese Windows" japanese_windows
run_case "without data/, with sound" missing_data dummy "Exception: failed bgm"
run_case "without data/ or a sound device" missing_data none \
  "Exception: failed load tile data/images/Merva071006-1.png"
run_case "the music" music
# The prefix's programs end while their display is still there.
wineserver -k
echo "wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

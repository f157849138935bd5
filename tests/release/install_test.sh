#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks the layout, starts it as its desktop entry does (under Xvfb), uninstalls; then the same under DESTDIR.
#
# usage: install_test.sh BUILD_DIR LAUNCHER_DIR PROGRAM_DIR GAME_DATA_DIR DATADIR MANDIR SOURCE_DATA_DIR
# (the launcher's, the program's and the game data's directories, the shared data and manual
# directories, all as configured and relative to the prefix). Needs DISPLAY.
set -u
unset DESTDIR  # the prefix installs below must not land under a caller's staging directory
build=$1
bindir=$2
program_dir=$3
game_data_dir=$4
datadir=$5
mandir=$6
source_data=$7

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-install.XXXXXX")
manifest="$build/install_manifest.txt"
pid=""
finish() {
  # KILL: a test that failed may have left the game in any state.
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  # The build tree's manifest is the developer's record of a real install: put it back.
  if [ -e "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
fail() {
  echo "install_test: FAILED: $*" >&2
  for log in "$work"/*.log; do [ -e "$log" ] && { echo "--- $(basename "$log"):" >&2; cat "$log" >&2; }; done
  exit 1
}
if [ -e "$manifest" ]; then cp -p "$manifest" "$work/manifest.saved"; fi

# The width and height in a PNG's header, as "W H".
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3] )) $(( b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7] ))"
}
# Files and links left under a directory, one a line.
leftovers() { find "$1" \( -type f -o -type l \) 2>/dev/null; }

# --- install into a prefix -------------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install"
game_dir="$prefix/$program_dir"
launcher="$prefix/$bindir/nurubero"
desktop="$prefix/$datadir/applications/nurubero.desktop"

if [ ! -f "$game_dir/nurubero" ] || [ -L "$game_dir/nurubero" ] || [ ! -x "$game_dir/nurubero" ]; then
  fail "no executable at $game_dir/nurubero"
fi
count=0
while IFS= read -r -d '' file; do
  relative=${file#"$source_data"/}
  cmp -s "$file" "$game_dir/data/$relative" || fail "data/$relative not installed as shipped"
  count=$((count + 1))
done < <(find "$source_data" -type f -print0)
[ "$count" -gt 0 ] || fail "no data files found in $source_data"
if [ "$game_data_dir" != "$program_dir" ]; then
  # data/ and locale/ lie elsewhere: the program's directory leads there through relative links.
  for name in data locale; do
    [ -L "$game_dir/$name" ] || fail "$game_dir/$name is not a link to the data directory"
    case "$(readlink "$game_dir/$name")" in /*) fail "the $name link is absolute" ;; esac
    [ "$(readlink -f "$game_dir/$name")" = "$(readlink -f "$prefix/$game_data_dir/$name")" ] ||
      fail "the $name link leads to $(readlink -f "$game_dir/$name")"
  done
fi
[ -s "$prefix/$mandir/man6/nurubero.6" ] || fail "no manual page at $prefix/$mandir/man6/nurubero.6"
for mo in "$build"/locale/*/LC_MESSAGES/nurubero.mo; do
  cmp -s "$mo" "$game_dir/locale/${mo#"$build"/locale/}" || fail "catalogue ${mo#"$build"/} not installed"
done

[ -L "$launcher" ] || fail "$launcher is not a symbolic link"
case "$(readlink "$launcher")" in /*) fail "the launcher link is absolute: $(readlink "$launcher")" ;; esac
[ "$(readlink -f "$launcher")" = "$(readlink -f "$game_dir/nurubero")" ] ||
  fail "the launcher leads to $(readlink -f "$launcher")"

[ -f "$desktop" ] || fail "no desktop entry at $desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || fail "desktop-file-validate"
  [ -s "$work/validate.log" ] && fail "desktop-file-validate has remarks"
fi
grep -Eq '^Categories=(.*;)?Game;' "$desktop" || fail "the desktop entry is not in the Game category"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$exec_line" ] || [ -z "$icon" ] || [ -z "$wm_class" ]; then fail "Exec, Icon or StartupWMClass missing"; fi
for size in 32 64 128; do
  png="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  [ "$(png_size "$png")" = "$size $size" ] || fail "$png is $(png_size "$png"), not $size x $size"
done

# --- start it as the desktop does: the Exec line, bin/ on PATH, from an unrelated directory -----
mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
# shellcheck disable=SC2086 # the Exec line is split into words, as the desktop does
PATH="$prefix/$bindir:$PATH" $exec_line >"$work/game.log" 2>&1 &
pid=$!

# The game window: WM_CLASS class part as the entry's StartupWMClass says, titled ヌルベロ.
game=""
for _ in $(seq 1 400); do
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    if [ "$(xprop -id "$window" WM_CLASS _NET_WM_NAME 2>/dev/null | tr '\n' ' ')" = \
         "WM_CLASS(STRING) = \"nurubero\", \"$wm_class\" _NET_WM_NAME(UTF8_STRING) = \"ヌルベロ\" " ]; then
      game=$window
    fi
  done
  [ -n "$game" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the installed game ended early"
  sleep 0.05
done
[ -n "$game" ] || fail "no window of class $wm_class titled ヌルベロ"
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^プロローグ$' 2>/dev/null | head -n 1)
[ -n "$box" ] || fail "the first prologue box did not appear"
[ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$game_dir")" ] ||
  fail "the game runs in $(readlink "/proc/$pid/cwd"), not beside its data"
xdotool windowfocus --sync "$box" key Return 2>/dev/null
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""

# --- the installed copy finds its English catalogue -------------------------------------------
# shellcheck disable=SC2086
LANGUAGE=en PATH="$prefix/$bindir:$PATH" $exec_line >"$work/game-en.log" 2>&1 &
pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Prologue$' 2>/dev/null | head -n 1)
[ -n "$box" ] || fail "the installed game shows no English prologue box with LANGUAGE=en"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""
cd "$work" || fail "cd"

# --- uninstall: the target removes what the manifest lists ------------------------------------
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || fail "the uninstall target"
[ -z "$(leftovers "$prefix")" ] || fail "left behind: $(leftovers "$prefix")"
[ ! -e "$game_dir" ] || fail "the game's directory $game_dir is still there"
[ ! -e "$prefix/$game_data_dir" ] || fail "the game's data directory $prefix/$game_data_dir is still there"

# --- DESTDIR: everything lands under it, the link still works there, uninstall honours it ------
stage="$work/stage"
staged_prefix="/opt/nurubero-install-test-$$"
DESTDIR="$stage" cmake --install "$build" --prefix "$staged_prefix" >"$work/destdir-install.log" 2>&1 ||
  fail "cmake --install with DESTDIR"
[ ! -e "$staged_prefix" ] || fail "installed outside DESTDIR, into $staged_prefix"
[ -x "$stage$staged_prefix/$program_dir/nurubero" ] || fail "nothing installed under DESTDIR"
[ "$(readlink -f "$stage$staged_prefix/$bindir/nurubero")" = \
  "$(readlink -f "$stage$staged_prefix/$program_dir/nurubero")" ] || fail "the staged launcher is broken"
[ -f "$stage$staged_prefix/$program_dir/data/images/icon.bmp" ] ||
  fail "the staged program's directory does not lead to data/"
DESTDIR="$stage" cmake --build "$build" --target uninstall >"$work/destdir-uninstall.log" 2>&1 ||
  fail "the uninstall target with DESTDIR"
[ -z "$(leftovers "$stage")" ] || fail "left behind under DESTDIR: $(leftovers "$stage")"

echo "install_test: passed"

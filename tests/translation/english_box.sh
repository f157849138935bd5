#!/usr/bin/env bash
# The real program under X with LANGUAGE=en: the first prologue box is captioned in English and
# holds the English first line (read back through the box's Ctrl+C copy), as the catalogue
# translates them; with LANGUAGE=ja the same box holds the game's own line.
# usage: english_box.sh PROGRAM CATALOGUE_DIR
set -u
program=$1
catalogues=$2
title=プロローグ
line=私は柱だ。
english() { LC_ALL=C.UTF-8 LANGUAGE=en TEXTDOMAINDIR=$catalogues gettext nurubero "$1"; }
start_dir=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-english.XXXXXX")
pid=""
finish() {
  # KILL: a test that failed may have left the game in any state.
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; fi
  rm -rf "$start_dir"
}
trap finish EXIT
fail() {
  echo "english_box: FAILED: $*" >&2
  cat "$start_dir"/*.log >&2 2>/dev/null
  exit 1
}
command -v xclip >/dev/null 2>&1 || { echo "english_box: SKIPPED: xclip is not installed" >&2; exit 77; }

# window_named TITLE
source "$(dirname "$0")/../support/x11-windows.sh"

# first_box LANGUAGE TITLE TEXT: starts the game, finds its first box by title, copies its text.
first_box() {
  local language=$1 title=$2 text=$3 box copied
  cd "$start_dir" || fail "cd"
  LANGUAGE=$language "$program" >"$start_dir/game-$language.log" 2>&1 &
  pid=$!
  box=$(window_named "$title")
  [ -n "$box" ] || fail "LANGUAGE=$language: no box titled $title"
  printf '' | xclip -selection clipboard -i
  xdotool windowfocus --sync "$box" key ctrl+c
  for _ in $(seq 1 100); do
    copied=$(timeout 5 xclip -selection clipboard -o 2>/dev/null)
    [ -n "$copied" ] && break
    sleep 0.05
  done
  [ "$copied" = "$text" ] || fail "LANGUAGE=$language: the box $title holds '$copied', not '$text'"
  echo "english_box: LANGUAGE=$language: [$title] $copied"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
}

english_title=$(english "$title")
english_line=$(english "$line")
[ "$english_line" != "$line" ] || fail "the catalogue in $catalogues has no English for $line"
first_box en "$english_title" "$english_line"
first_box ja "$title" "$line"
echo "english_box: passed"

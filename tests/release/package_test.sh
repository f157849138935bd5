#!/usr/bin/env bash
# The Debian package on this machine: builds it (lintian-clean, through scripts/package-deb),
# checks where its files go, installs it with apt-get, starts /usr/games/nurubero under Xvfb from
# an unrelated directory, then purges it and checks that nothing of it is left.
#
# usage: tests/release/package_test.sh
# Changes the system (as root, or through sudo): scripts/test runs it only when asked.
set -u
cd "$(dirname "$0")/../.." || exit 1
root=$PWD
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-package-test.XXXXXX")
installed=0
finish() {
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -qq nurubero >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
fail() {
  echo "package_test: FAILED: $*" >&2
  for log in "$work"/*.log; do [ -e "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 40 "$log" >&2; }; done
  exit 1
}

# The start under Xvfb: run by this script through run-with-xvfb as
# `package_test.sh --start LOG BOX_TITLE`: the game window and a first box with that title.
if [ "${1:-}" = --start ]; then
  source tests/support/x11-windows.sh  # window_named TITLE
  pid=""
  stop() { if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi; }
  trap stop EXIT
  elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-elsewhere.XXXXXX")
  cd "$elsewhere" || exit 1
  /usr/games/nurubero >"$2" 2>&1 &
  pid=$!
  game=$(window_named 'ヌルベロ')
  box=$(window_named "$3")
  status=0
  if [ -z "$game" ]; then echo "no window titled ヌルベロ" >&2; status=1; fi
  if [ -z "$box" ]; then echo "no box titled $3" >&2; status=1; fi
  cwd=$(readlink "/proc/$pid/cwd")
  if [ "$cwd" != /usr/lib/games/nurubero ]; then echo "the game runs in $cwd" >&2; status=1; fi
  rmdir "$elsewhere"
  exit "$status"
fi

if dpkg-query -W -f='${Status}' nurubero 2>/dev/null | grep -q 'install ok installed'; then
  fail "nurubero is installed already; remove it first (apt-get remove --purge nurubero)"
fi

# --- build --------------------------------------------------------------------------------------
# The suite has run already: the package build skips its own test run.
out=$(DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" scripts/package-deb "$work/out" 2>"$work/package-deb.log") ||
  fail "scripts/package-deb (lintian included)"
[ "$out" = "$work/out" ] || fail "package-deb printed '$out', not its output folder"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
deb="$out/nurubero_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
[ -z "$(find "$root" -maxdepth 1 -name '*.deb' -o -maxdepth 1 -name '*.changes')" ] ||
  fail "the build left packages in the source tree"

# --- contents -----------------------------------------------------------------------------------
# "path" for files and directories, "path -> target" for links, without the leading dot.
dpkg-deb --fsys-tarfile "$deb" | tar -tvf - |
  awk '{ path = $6; for (i = 7; i <= NF; i++) path = path " " $i; sub(/^\./, "", path); sub(/\/$/, "", path); print path }' \
  >"$work/contents.txt" || fail "dpkg-deb cannot read $deb"
has() { grep -qxF -- "$1" "$work/contents.txt" || fail "the package lacks $1"; }
has "/usr/games/nurubero -> ../lib/games/nurubero/nurubero"
has "/usr/lib/games/nurubero/nurubero"
has "/usr/lib/games/nurubero/data -> ../../../share/games/nurubero/data"
has "/usr/lib/games/nurubero/locale -> ../../../share/games/nurubero/locale"
has "/usr/share/applications/nurubero.desktop"
for size in 32 64 128; do has "/usr/share/icons/hicolor/${size}x${size}/apps/nurubero.png"; done
has "/usr/share/man/man6/nurubero.6.gz"
has "/usr/share/doc/nurubero/copyright"
has "/usr/share/doc/nurubero/changelog.gz"
while IFS= read -r -d '' file; do
  has "/usr/share/games/nurubero/data/${file#data/}"
done < <(find data -type f -print0)
for po in po/*.po; do
  language=$(basename "$po" .po)
  has "/usr/share/games/nurubero/locale/$language/LC_MESSAGES/nurubero.mo"
done
strays=""
while IFS= read -r line; do
  case "${line%% -> *}" in
    ""|/usr|/usr/games|/usr/lib|/usr/lib/games|/usr/share|/usr/share/games|/usr/share/applications) ;;
    /usr/share/icons|/usr/share/man|/usr/share/man/man6|/usr/share/doc) ;;
    /usr/games/nurubero|/usr/lib/games/nurubero|/usr/lib/games/nurubero/*) ;;
    /usr/share/games/nurubero|/usr/share/games/nurubero/*|/usr/share/doc/nurubero|/usr/share/doc/nurubero/*) ;;
    /usr/share/applications/nurubero.desktop|/usr/share/icons/hicolor|/usr/share/man/man6/nurubero.6.gz) ;;
    /usr/share/icons/hicolor/*x*|/usr/share/icons/hicolor/*x*/apps|/usr/share/icons/hicolor/*x*/apps/nurubero.png) ;;
    *) strays="$strays $line" ;;
  esac
done <"$work/contents.txt"
[ -z "$strays" ] || fail "files outside the games layout:$strays"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 libsdl-net1.2 libgtk-3-0 \
              'fonts-ipafont-gothic | fonts-japanese-gothic'; do
  case ", $depends," in *", $needed"[\ ,]*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
case "$depends" in *-dev*|*gtest*|*gmock*|*vorbis*|*xvfb*) fail "Depends names a build or test package: $depends" ;; esac

# --- install ------------------------------------------------------------------------------------
installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
  fail "apt-get install $deb"
[ "$(readlink -f /usr/games/nurubero)" = /usr/lib/games/nurubero/nurubero ] || fail "/usr/games/nurubero is broken"
cmp -s data/images/icon.bmp /usr/lib/games/nurubero/data/images/icon.bmp ||
  fail "the program's directory does not lead to the data"
desktop=/usr/share/applications/nurubero.desktop
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || fail "desktop-file-validate"
  [ -s "$work/validate.log" ] && fail "desktop-file-validate has remarks"
fi
# The menu starts the Exec line's command from a user's PATH, which holds /usr/games.
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v "$command")" = /usr/games/nurubero ] ||
  fail "the menu's command '$command' is not /usr/games/nurubero on a user's PATH"
if command -v man >/dev/null 2>&1; then
  man --warnings -E UTF-8 6 nurubero >"$work/man.txt" 2>"$work/man.log" || fail "man 6 nurubero"
  [ -s "$work/man.log" ] && fail "the installed manual page renders with warnings"
  grep -q '/usr/share/games/nurubero/data/' "$work/man.txt" || fail "the manual page names other files"
fi

# In Japanese, and in English through the catalogue reached by the program's locale/ link.
SDL_AUDIODRIVER=dummy LANGUAGE=ja tests/support/run-with-xvfb "$0" --start "$work/game.log" プロローグ \
  2>"$work/start.log" || fail "the installed game did not show its window and first box"
SDL_AUDIODRIVER=dummy LANGUAGE=en tests/support/run-with-xvfb "$0" --start "$work/game-en.log" Prologue \
  2>"$work/start-en.log" || fail "the installed game did not show its first box in English"

# --- purge --------------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -qq nurubero >"$work/purge.log" 2>&1 ||
  fail "apt-get remove --purge nurubero"
installed=0
if dpkg-query -W -f='${Status}' nurubero 2>/dev/null | grep -q 'installed'; then
  fail "dpkg still knows nurubero: $(dpkg-query -W -f='${Status}' nurubero)"
fi
left=""
while IFS= read -r line; do
  path=${line%% -> *}
  case "$path" in /usr/games/*|/usr/lib/games/*|/usr/share/*) ;; *) continue ;; esac
  # Directories other packages share (/usr/share/icons/hicolor/...) may stay; nothing of ours.
  if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then left="$left $path"; fi
done <"$work/contents.txt"
for dir in /usr/lib/games/nurubero /usr/share/games/nurubero /usr/share/doc/nurubero; do
  [ -e "$dir" ] && left="$left $dir"
done
[ -z "$left" ] || fail "left behind after the purge:$left"

echo "package_test: passed ($(basename "$deb"))"

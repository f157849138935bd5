# The Wine prefix the Windows build is tested and measured in (source this file).

# Makes the prefix named by WINEPREFIX (a folder not there yet) on the display named by DISPLAY:
# the processes it starts, the desktop's among them, live on with the server, which is left
# running until `wineserver -k` so that every start of the game meets a warm one. Wine's output
# goes to LOG; returns 1, with that output on standard error, when the prefix cannot be made.
make_wine_prefix() {
  local log=$1 font
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or browser engine to install
  export WINEDEBUG=-all
  if ! wine wineboot -i >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
  # The server that made the prefix goes first: a second one cannot start beside it.
  wineserver -w
  wineserver -p
  # Wine draws Japanese in boxes with its stand-ins for the Japanese system fonts, which it does
  # not have: empty boxes, unless they name a font that is there.
  for font in "MS UI Gothic" "MS Gothic" "MS PGothic"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ /d IPAGothic /f \
      >>"$log" 2>&1 || { cat "$log" >&2; return 1; }
  done
}

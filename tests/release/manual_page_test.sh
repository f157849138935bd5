#!/usr/bin/env bash
# The manual page as the build configured it: renders without a single warning from man and groff,
# has every section a player looks for, names the configured files, and has no placeholder left.
#
# usage: manual_page_test.sh PAGE LAUNCHER_PATH DATA_PATH
set -u
page=$1
launcher=$2
data=$3
command -v man >/dev/null 2>&1 || { echo "manual_page_test: SKIPPED: man is not installed (man-db)"; exit 77; }

fail() { echo "manual_page_test: FAILED: $*" >&2; exit 1; }
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "warnings while rendering $page:
$warnings"
text=$(MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
grep -q '@' "$page" && fail "a placeholder is left in $page: $(grep '@' "$page")"
for expected in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES 'EXIT STATUS' \
                '--scale N' F11 Alt+Enter Alt+F4 LANGUAGE "$launcher" "$data/data/" 255; do
  grep -qF -- "$expected" <<<"$text" || fail "the rendered page does not say '$expected'"
done
echo "manual_page_test: passed"

#!/usr/bin/env bash
# The newest debian/changelog entry is the release the build says it is: same version (the
# changelog's without epoch and Debian revision) and the manual page's release date.
#
# usage: version_test.sh CHANGELOG VERSION DATE (DATE as YYYY-MM-DD)
set -u
changelog=$1
version=$2
date=$3
fail() { echo "version_test: FAILED: $*" >&2; exit 1; }

# "nurubero (1.0.0) unstable; urgency=medium" ... " -- Name <address>  Sun, 13 Dec 2026 12:00:00 +0000"
entry=$(sed -n '1s/^nurubero (\([^)]*\)) .*/\1/p' "$changelog")
[ -n "$entry" ] || fail "the first line of $changelog is not a nurubero entry: $(head -n 1 "$changelog")"
upstream=${entry#*:}
case "$upstream" in *-*) upstream=${upstream%-*} ;; esac
[ "$upstream" = "$version" ] || fail "$changelog is at $entry, the build at $version"

stamp=$(sed -n '/^ -- /{s/^ -- .*>  //p;q}' "$changelog")
[ -n "$stamp" ] || fail "the newest entry has no trailer line"
day=$(date -u -d "$stamp" +%F 2>/dev/null) || fail "the trailer's date '$stamp' does not parse"
[ "$day" = "$date" ] || fail "the newest entry is dated $day, the build's release date is $date"
echo "version_test: passed ($version, $date)"

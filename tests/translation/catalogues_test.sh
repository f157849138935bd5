#!/usr/bin/env bash
# Every catalogue in PO_DIR: compiles cleanly with every entry translated and none fuzzy, has an
# entry for every line of the template, is ASCII, and keeps each line's breaks.
# usage: catalogues_test.sh PO_DIR
set -u
po_dir=$1
status=0
fail() { echo "catalogues_test: FAILED: $*" >&2; status=1; }

mapfile -t languages < <(grep -v '^#' "$po_dir/LINGUAS")
[ ${#languages[@]} -gt 0 ] || fail "LINGUAS lists no language"
for language in "${languages[@]}"; do
  po="$po_dir/$language.po"
  statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$po does not compile: $statistics"
  case "$statistics" in
    *untranslated* | *fuzzy*) fail "$po: $statistics" ;;
    *" translated message"*) echo "$language: $statistics" ;;
    *) fail "$po: no statistics: $statistics" ;;
  esac
  msgcmp "$po" "$po_dir/nurubero.pot" 2>"$po_dir.msgcmp.$$" || fail "$po lacks lines of the template: $(cat "$po_dir.msgcmp.$$")"
  rm -f "$po_dir.msgcmp.$$"
  # One message a record: msgid and msgstr joined, escapes kept ("\n" stays two characters).
  while IFS=$'\x1f' read -r msgid msgstr; do
    [ -n "$msgid" ] || continue
    if LC_ALL=C grep -q '[^ -~]' <<<"$msgstr"; then fail "$po: not ASCII: $msgstr"; fi
    breaks_id=$(grep -o '\\n' <<<"$msgid" | wc -l)
    breaks_str=$(grep -o '\\n' <<<"$msgstr" | wc -l)
    [ "$breaks_id" = "$breaks_str" ] || fail "$po: $breaks_str line breaks for $breaks_id in: $msgstr"
  done < <(msgcat --no-wrap --no-location "$po" | awk '
    /^msgid "/ { id = substr($0, 8, length($0) - 8); mode = "id"; next }
    /^msgstr "/ { str = substr($0, 9, length($0) - 9); mode = "str"; next }
    /^"/ { if (mode == "id") id = id substr($0, 2, length($0) - 2); else if (mode == "str") str = str substr($0, 2, length($0) - 2); next }
    /^$/ { if (mode == "str" && id != "") print id "\x1f" str; mode = "" }
    END { if (mode == "str" && id != "") print id "\x1f" str }')
done
exit $status

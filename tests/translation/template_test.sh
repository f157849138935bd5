#!/usr/bin/env bash
# The translators' template matches the lines the code marks: regenerating it changes nothing but
# its creation date. usage: template_test.sh PO_DIR
set -u
po_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/nurubero-pot.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$po_dir/update-pot" "$work/nurubero.pot" 2>"$work/xgettext.log" || {
  cat "$work/xgettext.log" >&2
  echo "template_test: FAILED: po/update-pot" >&2
  exit 1
}
without_date() { grep -v '^"POT-Creation-Date: ' "$1"; }
if ! diff -u <(without_date "$po_dir/nurubero.pot") <(without_date "$work/nurubero.pot"); then
  echo "template_test: FAILED: po/nurubero.pot is out of date; run po/update-pot" >&2
  exit 1
fi
echo "template_test: po/nurubero.pot is up to date"

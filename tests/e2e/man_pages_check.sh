#!/usr/bin/env bash
# The manual pages render without a single groff warning on a terminal, the
# English one is plain ASCII (its Russian words as escapes), and both have the
# sections a user looks for.
# Usage: man_pages_check.sh <source directory>
set -uo pipefail
DOC=$1/doc
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

check() {
  local page=$1 warnings
  shift
  [ -f "$page" ] || { fail "$page is missing"; return; }
  warnings=$(groff -k -Tutf8 -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  for section in "$@"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || fail "$page has no section $section"
  done
  # A date other tools can read, whatever the page's language.
  grep -qE '^\.TH [^ ]+ [0-9] "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' "$page" || fail "$page has no YYYY-MM-DD date"
  if command -v mandoc >/dev/null; then
    warnings=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "mandoc warns on $page: $warnings"
  fi
}

check "$DOC/vitkomer.1" NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"
check "$DOC/ru/vitkomer.1" ИМЯ ОБЗОР ОПИСАНИЕ ПАРАМЕТРЫ "КОД ЗАВЕРШЕНИЯ" ОКРУЖЕНИЕ ФАЙЛЫ "СМОТРИТЕ ТАКЖЕ"
if LC_ALL=C grep -n '[^[:print:][:space:]]' "$DOC/vitkomer.1" >&2; then
  fail "the English page has bytes outside ASCII"
fi
for page in "$DOC/vitkomer.1" "$DOC/ru/vitkomer.1"; do
  for text in NO_COLOR VITKOMER_COLOURS TERM LC_ALL help.txt ravol 130 iconv; do
    grep -qF -- "$text" "$page" || fail "$page does not mention $text"
  done
done
[ $status -eq 0 ] && echo "PASS"
exit $status

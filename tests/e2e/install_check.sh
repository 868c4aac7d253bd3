#!/usr/bin/env bash
# Installs the build into its prefix and starts the installed program from a
# directory without help.txt: F1 on the second start screen shows the
# installed help text.
# Usage: install_check.sh <build directory>
BUILD=$1
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-prefix.XXXXXX")
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || { echo "FAIL: install" >&2; rm -rf "$PREFIX"; exit 1; }
source "$(dirname "$0")/lib.sh" "$PREFIX/bin/vitkomer"
trap 'cleanup; rm -rf "$PREFIX"' EXIT

for file in bin/vitkomer share/vitkomer/help.txt share/man/man1/vitkomer.1; do
  [ -f "$PREFIX/$file" ] || fail "$file was not installed"
done
cmp -s "$PREFIX/share/vitkomer/help.txt" "$(dirname "$0")/../../help.txt" || fail "the installed help differs"

start installed '$PROGRAM'
[ ! -e "$WORK/installed/help.txt" ] || fail "the working directory has a help.txt"
wait_for "V 1.07 alpha"
tm send-keys -t "$CURRENT" Enter
wait_for "[ENTER]-Вперед!"
tm send-keys -t "$CURRENT" F1
wait_for "Для выхода - [ESC], другая клавиша - следующая страница"
first_line=$(iconv -f CP866 -t UTF-8 "$PREFIX/share/vitkomer/help.txt" | sed -n 3p | tr -d '\r')
tm capture-pane -p -t "$CURRENT" | grep -qF -- "$first_line" || fail "the help text is not the installed one"
echo "PASS"

#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks what landed there, starts the
# installed program from a directory without help.txt (F1 on the second start
# screen shows the installed help text), then uninstalls: nothing but empty
# shared directories may stay behind.
# Usage: install_check.sh <build directory>
BUILD=$(realpath "$1")
SOURCE=$(realpath "$(dirname "$0")/../..")
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-prefix.XXXXXX")
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || { echo "FAIL: install" >&2; rm -rf "$PREFIX"; exit 1; }
source "$(dirname "$0")/lib.sh" "$PREFIX/bin/vitkomer"
trap 'cleanup; rm -rf "$PREFIX"' EXIT

for file in bin/vitkomer share/vitkomer/help.txt share/man/man1/vitkomer.1.gz \
    share/man/ru/man1/vitkomer.1.gz share/applications/vitkomer.desktop \
    share/doc/vitkomer/copyright share/doc/vitkomer/changelog.gz; do
  [ -f "$PREFIX/$file" ] || fail "$file was not installed"
done
cmp -s "$PREFIX/share/vitkomer/help.txt" "$SOURCE/help.txt" || fail "the installed help differs"
gzip -dc "$PREFIX/share/man/man1/vitkomer.1.gz" | cmp -s - "$SOURCE/doc/vitkomer.1" ||
  fail "the installed manual page is not doc/vitkomer.1"
gzip -dc "$PREFIX/share/man/ru/man1/vitkomer.1.gz" | cmp -s - "$SOURCE/doc/ru/vitkomer.1" ||
  fail "the installed Russian manual page is not doc/ru/vitkomer.1"
grep -qx 'Terminal=true' "$PREFIX/share/applications/vitkomer.desktop" ||
  fail "the desktop entry does not ask for a terminal"
# The package's changelog entry carries the program's own version.
version=$("$PREFIX/bin/vitkomer" --version) || fail "the installed program gives no version"
entry="vitkomer (${version#vitkomer }) unstable; urgency=medium"
[ "$(gzip -dc "$PREFIX/share/doc/vitkomer/changelog.gz" | head -n 1)" = "$entry" ] ||
  fail "the changelog does not begin with: $entry"

# The manifest names exactly the files in the prefix.
manifest="$BUILD/install_manifest.txt"
[ -f "$manifest" ] || fail "the install wrote no manifest"
diff <(sort "$manifest") <(find "$PREFIX" -type f -o -type l | sort) >&2 ||
  fail "the install manifest and the installed files differ"

start installed '$PROGRAM'
[ ! -e "$WORK/installed/help.txt" ] || fail "the working directory has a help.txt"
wait_for "V $VITKOMER_VERSION alpha"
tm send-keys -t "$CURRENT" Enter
wait_for "[ENTER]-Вперед!"
tm send-keys -t "$CURRENT" F1
wait_for "Для выхода - [ESC], другая клавиша - следующая страница"
first_line=$(iconv -f CP866 -t UTF-8 "$PREFIX/share/vitkomer/help.txt" | sed -n 3p | tr -d '\r')
tm capture-pane -p -t "$CURRENT" | grep -qF -- "$first_line" || fail "the help text is not the installed one"
tm send-keys -t "$CURRENT" Escape
wait_for "[ENTER]-Вперед!"
leave_program

# A file of the user's beside the installed ones survives the uninstall.
echo mine > "$PREFIX/share/man/man1/other.1"
cmake -DVITKOMER_BUILD_DIR="$BUILD" -P "$SOURCE/packaging/uninstall.cmake" >/dev/null || fail "uninstall"
left=$(find "$PREFIX" \( -type f -o -type l \) ! -path "$PREFIX/share/man/man1/other.1")
[ -z "$left" ] || fail "the uninstall left files behind: $left"
[ -f "$PREFIX/share/man/man1/other.1" ] || fail "the uninstall removed a file it had not installed"
for directory in share/vitkomer share/doc/vitkomer; do
  [ ! -e "$PREFIX/$directory" ] || fail "the uninstall left $directory behind"
done
echo "PASS"

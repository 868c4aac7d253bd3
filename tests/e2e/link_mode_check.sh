#!/usr/bin/env bash
# The link is chosen at configure time: with libncursesw.a out of reach the
# build links dynamically and the program still runs; with every static
# library here it links statically; VITKOMER_STATIC=ON without them stops.
# Usage: link_mode_check.sh <source directory> <C++ compiler>
SOURCE=$(realpath "$1")
COMPILER=$2
OUT=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-link.XXXXXX")
trap 'rm -rf "$OUT"' EXIT
configure() {
  local dir=$1
  shift
  cmake -S "$SOURCE" -B "$OUT/$dir" -DCMAKE_CXX_COMPILER="$COMPILER" "$@" > "$OUT/$dir.log" 2>&1
}
die() { echo "FAIL: $*" >&2; exit 1; }

configure hidden -DVITKOMER_NCURSESW_ARCHIVE="$OUT/none/libncursesw.a" ||
  { cat "$OUT/hidden.log" >&2; die "configure without the static curses library"; }
grep -qF 'vitkomer: linked dynamically (libncursesw.a not found)' "$OUT/hidden.log" ||
  { cat "$OUT/hidden.log" >&2; die "the configure does not say it links dynamically"; }
# All processors, as this build sets the wall time of the whole test run.
cmake --build "$OUT/hidden" --target vitkomer -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" > "$OUT/build.log" 2>&1 ||
  { tail -n 30 "$OUT/build.log" >&2; die "the dynamic build failed"; }
readelf -d "$OUT/hidden/vitkomer" | grep -q 'NEEDED.*libncursesw' ||
  die "the binary built without libncursesw.a does not load libncursesw"

configure forced -DVITKOMER_STATIC=ON -DVITKOMER_NCURSESW_ARCHIVE="$OUT/none/libncursesw.a" &&
  die "VITKOMER_STATIC=ON without libncursesw.a configured"
grep -qF 'VITKOMER_STATIC=ON, but libncursesw.a not found' "$OUT/forced.log" ||
  { cat "$OUT/forced.log" >&2; die "the forced static configure does not say what is missing"; }

archive=$("$COMPILER" -print-file-name=libncursesw.a)
if [ "$archive" != libncursesw.a ]; then
  configure found || { cat "$OUT/found.log" >&2; die "configure with the static libraries"; }
  grep -qF 'vitkomer: linked statically' "$OUT/found.log" ||
    { cat "$OUT/found.log" >&2; die "libncursesw.a is here, yet the configure does not link statically"; }
fi

# The dynamic binary runs: it reaches its title screen.
source "$(dirname "$0")/lib.sh" "$OUT/hidden/vitkomer"
trap 'cleanup; rm -rf "$OUT"' EXIT
start dynamic '$PROGRAM'
wait_for "V $VITKOMER_VERSION alpha"
tm send-keys -t "$CURRENT" Enter
wait_for "[ENTER]-Вперед!"
leave_program
[ "$(status)" = 0 ] || fail "the dynamic program ended with status $(status)"
echo "PASS"

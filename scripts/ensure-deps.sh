#!/usr/bin/env bash
# Checks that the tools and libraries the build needs are here. As root it
# installs what is missing with apt-get; otherwise it names the packages.
# Usage: ensure-deps.sh [test|bench|deb]   (adds what the tests, the bench or
# the Debian package need). VITKOMER_STATIC=ON in the environment asks for the
# static libraries too; otherwise the shared ones are enough, and the build
# links statically only when it finds the static ones as well.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd g++ || need+=(g++)
have_cmd cmake || need+=(cmake)
have_cmd make || need+=(make)
# A library the compiler finds: it prints the full path only then.
have_lib() { have_cmd g++ && [ "$(g++ -print-file-name="$1")" != "$1" ]; }
if [ "${VITKOMER_STATIC:-AUTO}" = ON ]; then
  { [ -f /usr/include/ncursesw/ncurses.h ] && have_lib libncursesw.a; } || need+=(libncurses-dev)
  have_lib libc.a || need+=(libc6-dev)
else
  { [ -f /usr/include/ncursesw/ncurses.h ] && have_lib libncursesw.so; } || need+=(libncurses-dev)
fi
have_cmd gzip || need+=(gzip)
have_pkg nlohmann-json3-dev || [ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
if [ "${1:-}" = test ]; then
  have_pkg libgtest-dev || [ -d /usr/lib/x86_64-linux-gnu/cmake/GTest ] || [ -d /usr/lib/cmake/GTest ] || need+=(libgtest-dev)
  have_cmd tmux || need+=(tmux)
  have_cmd script || need+=(bsdutils)
  [ -f /usr/share/i18n/charmaps/KOI8-R.gz ] || need+=(locales)
  have_cmd groff || need+=(groff-base)
  have_cmd readelf || need+=(binutils)
  # The package check builds the package and its dependencies.
  have_cmd dpkg-shlibdeps || need+=(dpkg-dev)
fi
if [ "${1:-}" = bench ]; then
  have_pkg libbenchmark-dev || need+=(libbenchmark-dev)
  have_cmd dialog || need+=(dialog)
fi
if [ "${1:-}" = deb ]; then
  have_cmd dpkg-shlibdeps || need+=(dpkg-dev)
  have_cmd lintian || need+=(lintian)
fi

[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && have_cmd apt-get; then
  echo "Installing: ${need[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  exit 0
fi
echo "Missing packages; install them first: sudo apt-get install ${need[*]}" >&2
exit 1

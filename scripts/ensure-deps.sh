#!/usr/bin/env bash
# Checks that the tools and libraries the build needs are here. As root it
# installs what is missing with apt-get; otherwise it names the packages.
# Usage: ensure-deps.sh [test]   (test adds what the tests need)
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd g++ || need+=(g++)
have_cmd cmake || need+=(cmake)
have_cmd make || need+=(make)
have_pkg libncurses-dev || [ -f /usr/include/ncursesw/ncurses.h ] || need+=(libncurses-dev)
if [ "${1:-}" = test ]; then
  have_pkg libgtest-dev || [ -d /usr/lib/x86_64-linux-gnu/cmake/GTest ] || [ -d /usr/lib/cmake/GTest ] || need+=(libgtest-dev)
  have_cmd tmux || need+=(tmux)
  have_cmd script || need+=(bsdutils)
  [ -f /usr/share/i18n/charmaps/KOI8-R.gz ] || need+=(locales)
fi
if [ "${1:-}" = bench ]; then
  have_pkg libbenchmark-dev || need+=(libbenchmark-dev)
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

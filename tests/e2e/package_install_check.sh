#!/usr/bin/env bash
# `make uninstall` before any install, then `make install`, `make deb` and
# `make uninstall`, in build trees of their own: the package's staging under
# /usr must leave the install's manifest as it was, so that the uninstall
# removes the prefix's files and never a file under /usr. The package loads
# the system's shared libraries and depends on their packages.
# Usage: package_install_check.sh <source directory>
SOURCE=$(realpath "$1")
OUT=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-package.XXXXXX")
trap 'rm -rf "$OUT"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }
# A copy of the tree without its builds, so that the make runs as in a
# fresh checkout; this make is no child of one that may have started it.
mkdir "$OUT/source"
tar -C "$SOURCE" --exclude=./build --exclude=./.git -cf - . | tar -C "$OUT/source" -xf - ||
  die "copying the source tree"
unset MAKEFLAGS MFLAGS MAKELEVEL
build() {
  make -C "$OUT/source" ENSURE_DEPS=: PREFIX="$OUT/prefix" "$@" >>"$OUT/make.log" 2>&1 ||
    { tail -n 40 "$OUT/make.log" >&2; die "make $*"; }
}

# Before any install there is nothing to remove: one line, and success.
said=$(cd "$OUT/source" && make ENSURE_DEPS=: PREFIX="$OUT/prefix" uninstall 2>&1) ||
  die "make uninstall before any install failed: $said"
[ "$said" = "Nothing to uninstall: nothing was installed from this tree (build/release/install_manifest.txt is missing)." ] ||
  die "make uninstall before any install said: $said"

build install
manifest="$OUT/source/build/release/install_manifest.txt"
[ -x "$OUT/prefix/bin/vitkomer" ] || die "make install put no program in the prefix"
cp "$manifest" "$OUT/manifest.before"

build deb
cmp -s "$manifest" "$OUT/manifest.before" || {
  diff "$OUT/manifest.before" "$manifest" | head -n 5 >&2
  die "make deb changed the manifest of make install"
}
outside=$(grep -v "^$OUT/prefix/" "$manifest")
[ -z "$outside" ] || die "the install manifest names files outside the prefix: $outside"

packages=("$OUT"/source/build/deb/package/vitkomer_*.deb)
[ -f "${packages[0]}" ] || die "make deb wrote no package"
dpkg-deb -x "${packages[0]}" "$OUT/unpacked" || die "the package does not unpack"
[ -x "$OUT/unpacked/usr/bin/vitkomer" ] || die "the package has no usr/bin/vitkomer"
readelf -d "$OUT/unpacked/usr/bin/vitkomer" | grep -q 'NEEDED.*libncursesw' ||
  die "the packaged program does not load libncursesw"
depends=$(dpkg-deb -f "${packages[0]}" Depends)
for library in libc6 libstdc++6 libncursesw6; do
  [[ ", $depends," == *", $library "* ]] || die "the package does not depend on $library: $depends"
done

build uninstall
left=$(find "$OUT/prefix" -type f -o -type l)
[ -z "$left" ] || die "make uninstall left the installed files: $left"
echo "PASS"

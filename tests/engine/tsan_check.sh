#!/usr/bin/env bash
# Builds the engine and its thread test with ThreadSanitizer in a build tree
# of its own and runs it: a data race between the threads fails the check.
# Exits 77 (a skip) only when ThreadSanitizer cannot start on this system at
# all, as on kernels whose address layout it does not support.
# Usage: tsan_check.sh SOURCE_DIR BUILD_DIR CXX
set -euo pipefail

source_dir=${1:?source directory}
build=${2:?build directory}
compiler=${3:?C++ compiler}

cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVITKOMER_TSAN=ON >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target vitkomer_engine_threads -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$build.build.log" 2>&1 ||
  { cat "$build.build.log"; exit 1; }

status=0
TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$build/vitkomer_engine_threads" >"$build.out" 2>&1 || status=$?
cat "$build.out"
if [ "$status" -ne 0 ] && ! grep -q "ThreadSanitizer: data race\|\[  FAILED  \]" "$build.out" &&
   grep -q "FATAL: ThreadSanitizer" "$build.out"; then
  echo "ThreadSanitizer cannot run here; the thread test ran without it in the unit tests"
  exit 77
fi
exit "$status"

#!/usr/bin/env bash
# The layering check on small trees, each with one fault or none: it must
# pass the clean tree and fail each faulty one for that fault.
# Usage: check_layers_faults.sh CHECK_SCRIPT
set -euo pipefail

check=${1:?check script}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
n=0

# A fresh tree of three layers: the engine, the console, which links curses,
# and ui over both; the test file is in no layer.
new_tree() {
  n=$((n + 1))
  tree="$work/tree$n"
  mkdir -p "$tree/engine" "$tree/console" "$tree/ui" "$tree/tests"
  printf '#pragma once\n#include <vector>\ndouble Area();\n' >"$tree/engine/core.h"
  printf '#include "engine/core.h"\n\n#include <cmath>\n' >"$tree/engine/core.cpp"
  printf '#pragma once\nvoid Draw();\n' >"$tree/console/console.h"
  printf '#include "console/console.h"\n\n#include <ncursesw/curses.h>\n' >"$tree/console/console.cpp"
  printf '#pragma once\nvoid Box();\n' >"$tree/ui/frame.h"
  printf '#include "ui/frame.h"\n\n#include <string>\n\n#include "console/console.h"\n' >"$tree/ui/frame.cpp"
  printf '#include "ui/frame.h"\n' >"$tree/tests/frame_test.cpp"
  engine_links=""
  console_links=/usr/lib/x86_64-linux-gnu/libncursesw.so
  ui_links="vitkomer_console;vitkomer_engine"
  tests_links="vitkomer_ui;GTest::gtest"
}

write_table() {
  {
    printf 'layer|vitkomer_engine|%s|%s\n' "engine/core.cpp;engine/core.h" "$engine_links"
    printf 'layer|vitkomer_console|%s|%s\n' "$tree/console/console.cpp;$tree/console/console.h" "$console_links"
    printf 'layer|vitkomer_ui|%s|%s\n' "ui/frame.cpp;ui/frame.h" "$ui_links"
    printf 'user|vitkomer_tests||%s\n' "$tests_links"
  } >"$tree/layers.txt"
}

# expect pass|fail WHAT [the fault's message]
expect() {
  local want=$1 what=$2 message=${3:-}
  write_table
  local got=pass
  bash "$check" "$tree" "$tree/layers.txt" >"$work/out" 2>&1 || got=fail
  if [ "$got" != "$want" ] || ! grep -qF -- "$message" "$work/out"; then
    echo "FAIL: $what: expected $want${message:+ with \"$message\"}, got $got:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

new_tree
expect pass "a clean tree" "3 layers, no fault"

new_tree
printf '#include <iostream>\n' >>"$tree/ui/frame.cpp"
expect fail "ui includes <iostream>" "ui/frame.cpp includes <iostream>"

new_tree
printf '#include <ncursesw/curses.h>\n' >>"$tree/ui/frame.cpp"
expect fail "ui includes <ncursesw/curses.h>" "ui/frame.cpp includes <ncursesw/curses.h>"

for header in '<curses.h>' '<ncurses.h>' '<term.h>' '"ncursesw/term.h"' '<ncurses/menu.h>' '<menu.h>'; do
  new_tree
  printf '#include %s\n' "$header" >>"$tree/tests/frame_test.cpp"
  expect fail "a test includes $header" "tests/frame_test.cpp includes $header"
done

new_tree
printf '#  include <terminfo.h>\n' >>"$tree/ui/frame.h"
expect fail "a header includes terminfo, blanks in the directive" "ui/frame.h includes <terminfo.h>"

new_tree
ui_links="vitkomer_console;/usr/lib/x86_64-linux-gnu/libtinfo.a"
expect fail "ui links libtinfo" "vitkomer_ui links /usr/lib/x86_64-linux-gnu/libtinfo.a"

new_tree
tests_links="vitkomer_ui;ncursesw"
expect fail "the tests link ncursesw" "vitkomer_tests links ncursesw"

new_tree
printf '#include "ui/frame.h"\n' >>"$tree/console/console.cpp"
expect fail "the console includes the layer above it" "which vitkomer_console does not link"

new_tree
printf '#include "ui/missing.h"\n' >>"$tree/ui/frame.cpp"
expect fail "ui includes a file of no layer" "includes ui/missing.h, a file of no layer"

new_tree
console_links="/usr/lib/x86_64-linux-gnu/libncursesw.so;vitkomer_ui"
expect fail "the console and ui link each other" "form a cycle"

new_tree
printf '#pragma once\n' >"$tree/ui/stray.h"
expect fail "a file of a program directory in no layer" "ui/stray.h belongs to no layer"

# Links that allow it do not make an include up the directories right.
new_tree
printf '#include "ui/frame.h"\n' >>"$tree/console/console.cpp"
console_links="/usr/lib/x86_64-linux-gnu/libncursesw.so;vitkomer_ui"
ui_links="vitkomer_engine"
printf '#include "ui/frame.h"\n' >"$tree/ui/frame.cpp"
expect fail "the console includes ui, linking it" "console/console.cpp includes ui/frame.h of ui, a layer above console"

new_tree
printf '#include "console/console.h"\n' >>"$tree/engine/core.cpp"
engine_links=vitkomer_console
console_links=/usr/lib/x86_64-linux-gnu/libncursesw.so
expect fail "the engine includes the console" "engine/core.cpp includes console/console.h, outside engine/"

new_tree
printf '#include <nlohmann/json.hpp>\n' >>"$tree/engine/core.h"
expect fail "the engine includes a library header" "engine/core.h includes <nlohmann/json.hpp>, which is not of the standard library"

new_tree
printf '#include <unistd.h>\n' >>"$tree/engine/core.cpp"
expect fail "the engine includes a system header" "engine/core.cpp includes <unistd.h>, which is not of the standard library"

new_tree
printf '#pragma once\n' >"$tree/ui/extra.h"
write_table
sed -i 's#^layer|vitkomer_ui|\(.*\)|\(.*\)$#&\nlayer|vitkomer_ui2|ui/extra.h|vitkomer_console#' "$tree/layers.txt"
bash "$check" "$tree" "$tree/layers.txt" >"$work/out" 2>&1 && got=pass || got=fail
if [ "$got" = fail ] && grep -qF "ui/ is split between" "$work/out"; then
  echo "ok: a directory split between two layers"
else
  echo "FAIL: a directory split between two layers: got $got:" >&2
  cat "$work/out" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]

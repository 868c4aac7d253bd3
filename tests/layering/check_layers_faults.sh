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

# A fresh tree of five layers, each a row of its README's layout table: the
# engine, the console, which links curses, ui over both, design (the design
# record) over ui, and cli beside them on the engine alone; the test files are
# in no layer, and cli's tests are a program of their own.
new_tree() {
  n=$((n + 1))
  tree="$work/tree$n"
  mkdir -p "$tree/engine" "$tree/console" "$tree/ui" "$tree/design" "$tree/cli" "$tree/tests/cli"
  printf '#pragma once\n#include <vector>\ndouble Area();\n' >"$tree/engine/core.h"
  printf '#include "engine/core.h"\n\n#include <cmath>\n' >"$tree/engine/core.cpp"
  printf '#pragma once\nvoid Draw();\n' >"$tree/console/console.h"
  printf '#include "console/console.h"\n\n#include <ncursesw/curses.h>\n' >"$tree/console/console.cpp"
  printf '#pragma once\nvoid Box();\n' >"$tree/ui/frame.h"
  printf '#include "ui/frame.h"\n\n#include <string>\n\n#include "console/console.h"\n' >"$tree/ui/frame.cpp"
  printf '#pragma once\nstruct DesignState {};\n' >"$tree/design/design_state.h"
  printf '#include "design/design_state.h"\n\n#include "ui/frame.h"\n' >"$tree/design/design_state.cpp"
  printf '#pragma once\nint Calc();\n' >"$tree/cli/calc.h"
  printf '#include "cli/calc.h"\n\n#include "engine/core.h"\n' >"$tree/cli/calc.cpp"
  printf '#include "ui/frame.h"\n' >"$tree/tests/frame_test.cpp"
  printf '#include "cli/calc.h"\n' >"$tree/tests/cli/calc_test.cpp"
  {
    printf '# A tree\n\n## Layout\n\n| Directory | Holds | Uses |\n| --- | --- | --- |\n'
    printf '| `engine` | the formulas, `pure` | the standard library only |\n'
    printf '| `console` | the terminal | `engine` |\n'
    printf '| `ui` | boxes | `engine`, `console` |\n'
    printf '| `design` | the design record | `engine`, `console`, `ui` |\n'
    printf '| `cli` | the command line | `engine` |\n'
    printf '\n## Next\n\n| `app` | not a row of the layout | `cli` |\n'
  } >"$tree/README.md"
  engine_links=""
  console_links="/usr/lib/x86_64-linux-gnu/libncursesw.so;vitkomer_engine"
  ui_links="vitkomer_console;vitkomer_engine"
  design_links="vitkomer_console;vitkomer_engine;vitkomer_ui"
  cli_links="vitkomer_engine;nlohmann_json::nlohmann_json"
  tests_links="vitkomer_ui;GTest::gtest"
  cli_tests_links="vitkomer_cli;vitkomer_engine;GTest::gtest"
}

write_table() {
  {
    printf 'layer|vitkomer_engine|%s|%s\n' "engine/core.cpp;engine/core.h" "$engine_links"
    printf 'layer|vitkomer_console|%s|%s\n' "$tree/console/console.cpp;$tree/console/console.h" "$console_links"
    printf 'layer|vitkomer_ui|%s|%s\n' "ui/frame.cpp;ui/frame.h" "$ui_links"
    printf 'layer|vitkomer_design|%s|%s\n' "design/design_state.cpp;design/design_state.h" "$design_links"
    printf 'layer|vitkomer_cli|%s|%s\n' "cli/calc.cpp;cli/calc.h" "$cli_links"
    printf 'user|vitkomer_tests||%s\n' "$tests_links"
    printf 'tests|vitkomer_cli_tests|cli|%s\n' "$cli_tests_links"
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
expect pass "a clean tree" "5 layers, no fault"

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
console_links="/usr/lib/x86_64-linux-gnu/libncursesw.so;vitkomer_engine;vitkomer_ui"
expect fail "the console links ui, which links it" \
  "vitkomer_console links vitkomer_ui, a layer console does not use in the README's table"

new_tree
printf '#pragma once\n' >"$tree/ui/stray.h"
expect fail "a file of a program directory in no layer" "ui/stray.h belongs to no layer"

# Links that allow it do not make an include against the table right.
new_tree
printf '#include "ui/frame.h"\n' >>"$tree/console/console.cpp"
console_links="/usr/lib/x86_64-linux-gnu/libncursesw.so;vitkomer_engine;vitkomer_ui"
ui_links="vitkomer_engine"
printf '#include "ui/frame.h"\n' >"$tree/ui/frame.cpp"
expect fail "the console includes ui, linking it" \
  "console/console.cpp includes ui/frame.h of ui, which console does not use in the README's table"

new_tree
printf '#include "console/console.h"\n' >>"$tree/engine/core.cpp"
engine_links=vitkomer_console
console_links=/usr/lib/x86_64-linux-gnu/libncursesw.so
expect fail "the engine includes the console" "engine/core.cpp includes console/console.h, outside engine/"

new_tree
printf '#include <nlohmann/json.hpp>\n' >>"$tree/engine/core.h"
expect fail "the engine includes a library header" "engine/core.h includes <nlohmann/json.hpp>, which is not of the standard library"

# Names that end a line of the check's list of standard headers.
new_tree
printf '#include <span>\n#include <thread>\n#include <cfloat>\n' >>"$tree/engine/core.h"
expect pass "the engine includes standard headers" "5 layers, no fault"

new_tree
printf '#include <unistd.h>\n' >>"$tree/engine/core.cpp"
expect fail "the engine includes a system header" "engine/core.cpp includes <unistd.h>, which is not of the standard library"

# The command line beside the screens: the design record is not its to use,
# whatever its links say, and its tests link no curses and no screen.
new_tree
printf '#include "design/design_state.h"\n' >>"$tree/cli/calc.cpp"
expect fail "cli includes the design record" \
  "cli/calc.cpp includes design/design_state.h of design, which cli does not use in the README's table"

new_tree
printf '#include "design/design_state.h"\n' >>"$tree/cli/calc.cpp"
cli_links="vitkomer_engine;vitkomer_design"
expect fail "cli includes the design record and links it" \
  "vitkomer_cli links vitkomer_design, a layer cli does not use in the README's table"

new_tree
cli_tests_links="vitkomer_cli;vitkomer_engine;GTest::gtest;/usr/lib/x86_64-linux-gnu/libncursesw.so"
expect fail "cli's tests link curses" "vitkomer_cli_tests links /usr/lib/x86_64-linux-gnu/libncursesw.so"

new_tree
cli_tests_links="vitkomer_cli;vitkomer_engine;vitkomer_console;GTest::gtest"
expect fail "cli's tests link the console" "vitkomer_cli_tests links vitkomer_console, a layer cli does not use"

new_tree
printf '#include "design/design_state.h"\n' >>"$tree/tests/cli/calc_test.cpp"
expect fail "cli's tests include the design record" \
  "tests/cli/calc_test.cpp (vitkomer_cli_tests) includes design/design_state.h of design, which cli does not use"

# The table is a graph, not a line: ui's row may leave out what design uses
# (cli above ui in the table), and a row that lets ui use the design record
# makes a cycle.
new_tree
sed -i -e '/^| `cli` |/d' -e 's/^| `engine` |/| `cli` | the command line | `engine` |\n&/' "$tree/README.md"
expect pass "the table in another order" "5 layers, no fault"

new_tree
sed -i 's/^| `ui` | boxes | `engine`, `console` |$/| `ui` | boxes | `engine`, `console`, `design` |/' "$tree/README.md"
expect fail "ui and design use each other" "the uses in the README's table form a cycle"

new_tree
sed -i 's/^| `cli` | the command line | `engine` |$/| `cli` | the command line | `engine`, `report` |/' "$tree/README.md"
expect fail "a row uses a directory the table lacks" "lets cli use report, which is no row of it"

new_tree
ui_links="vitkomer_engine"
expect fail "ui links less than its row" "vitkomer_ui does not link vitkomer_console, which ui uses in the README's table"

new_tree
mkdir -p "$tree/report"
printf '#pragma once\n' >"$tree/report/text.h"
write_table
printf 'layer|vitkomer_report|report/text.h|vitkomer_engine\n' >>"$tree/layers.txt"
bash "$check" "$tree" "$tree/layers.txt" >"$work/out" 2>&1 && got=pass || got=fail
if [ "$got" = fail ] && grep -qF "report/text.h of vitkomer_report lies in report/, which the README's table does not have" "$work/out"; then
  echo "ok: a layer in a directory the table lacks"
else
  echo "FAIL: a layer in a directory the table lacks: got $got:" >&2
  cat "$work/out" >&2
  failures=$((failures + 1))
fi

new_tree
sed -i '/^## Layout/,$d' "$tree/README.md"
expect fail "a README without the layout table" "has no layout table"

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

#!/usr/bin/env bash
# The real binary's calc --windings: the report, one empty line and the
# winding table, then the core's mass (and loss and rise with steel data);
# and the winding figures in calc --json.
set -euo pipefail

BIN=$(realpath "$1")
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-windings.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'core = Ш20/40-20\nsteel = Э41,Э43\nsecondary = 12 2\n' >design.txt

"$BIN" calc design.txt --windings </dev/null >out 2>err || fail "calc --windings exited $?: $(cat err)"
[ ! -s err ] || fail "calc --windings wrote to standard error: $(cat err)"
diff -u "$FIXTURES/case_a_windings.txt" out >&2 || fail "calc --windings printed another table"

"$BIN" calc design.txt </dev/null >plain 2>err || fail "calc exited $?"
lines=$(wc -l <plain)
head -n "$lines" out | cmp -s - plain || fail "--windings changed the report's text"

"$BIN" calc design.txt --json </dev/null >json 2>err || fail "calc --json exited $?"
for field in '"winding": 1' '"winding": 2' '"standard_wire_mm": 0.17,' '"standard_wire_mm": 0.71,' \
  '"overall_grade1_mm": 0.194,' '"overall_grade2_mm": 0.789,' '"mean_turn_mm": 134.944' \
  '"length_m": 130.626' '"resistance_20c_ohm": 99.2212' '"resistance_75c_ohm": 120.621' \
  '"copper_g": 26.358' '"loss_w": 1.73695' '"no_load_v": 12.0454' '"full_load_v": 10.4294' \
  '"drop_percent": 13.087' '"full_load_turns": 61,' '"copper_g_total": 53.7335' \
  '"loss_w_total": 3.38392' '"mean_turn_estimated": false' '"power_va": 24.0,' \
  '"turns_per_volt": 4.4'; do
  grep -qF -- "$field" json || fail "calc --json lacks $field"
done
# With the steel's data, the core loss, efficiency and rise after the table.
printf 'loss = 1.3 1.5\n' >>design.txt
"$BIN" calc design.txt --windings </dev/null >heat 2>err || fail "calc --windings with loss exited $?"
grep -qF 'Масса сердечника 0.936 кг, потери в стали ' heat || fail "calc --windings lacks the core loss"
grep -qF ' К, обмотки при ' heat || fail "calc --windings lacks the temperature rise"
# Only the secondary has a voltage under load.
[ "$(grep -c '"full_load_v"' json)" -eq 1 ] || fail "full_load_v is not on the secondary alone"
echo "PASS"

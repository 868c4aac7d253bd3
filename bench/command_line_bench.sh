#!/usr/bin/env bash
# The core adviser against one calc, as whole processes: every catalogue core
# checked must cost at most 1.5 times one design of a single core. The two
# are run alternately, round by round, and their medians compared.
# Usage: command_line_bench.sh BINARY [ROUNDS]
set -euo pipefail

BIN=$(realpath "$1")
ROUNDS=${2:-200}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cat >"$WORK/design.txt" <<'DESIGN'
core = Ш20/40-20
steel = Э41,Э43
secondary = 12 2
secondary = 6.3 0.5
DESIGN

# Microseconds of one whole run of the program with the given arguments.
elapsed() {
  local start=$EPOCHREALTIME
  "$BIN" "$@" "$WORK/design.txt" >/dev/null
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$WORK/calc" ; : >"$WORK/cores"
for ((i = 0; i < ROUNDS; i++)); do
  if ((i % 2)); then
    elapsed calc >>"$WORK/calc"; elapsed cores --all >>"$WORK/cores"
  else
    elapsed cores --all >>"$WORK/cores"; elapsed calc >>"$WORK/calc"
  fi
done
calc=$(median <"$WORK/calc")
cores=$(median <"$WORK/cores")
ratio=$(awk -v a="$cores" -v b="$calc" 'BEGIN { printf "%.2f", a / b }')
printf 'calc, one core:           %8s us (median of %d)\n' "$calc" "$ROUNDS"
printf 'cores --all, 193 cores:   %8s us (median of %d)\n' "$cores" "$ROUNDS"
printf 'ratio:                    %8s    (aim: at most 1.50)\n' "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "FAIL: cores costs more than 1.5 calcs" >&2; exit 1; }

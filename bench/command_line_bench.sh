#!/usr/bin/env bash
# Whole processes against one calc: every catalogue core checked must cost at
# most 1.5 times one design of a single core, and capacity with 98
# secondaries and placement inputs at most 10 times capacity with one: of
# seven currents, and of 98 different currents on every processor and on
# one (taskset -c 0), where the search starts no thread. The
# runs of each pair alternate, round by round, and their minima are
# compared: a busy moment of a shared machine lengthens some runs, never
# shortens one.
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
placement='core = Ш40/100-40
bobbin = 1
layer = 0.01
insulation = 0.05'
printf '%s\nsecondary = 12 2\n' "$placement" >"$WORK/one.txt"
{ echo "$placement"; for ((k = 0; k < 98; k++)); do
    printf 'secondary = %d.%02d 0.%02d\n' $(( (50 + k) / 100 )) $(( (50 + k) % 100 )) $(( 5 + k % 7 ))
  done; } >"$WORK/many.txt"
# Every secondary of its own current: each has wire steps of its own.
{ echo "$placement"; for ((k = 0; k < 98; k++)); do
    printf 'secondary = %d.%d 0.%03d\n' $(( 3 + k / 10 )) $(( k % 10 )) $(( 50 + k ))
  done; } >"$WORK/distinct.txt"

# What the runs of a pair are started under: nothing, or taskset.
runner=()

# Microseconds of one whole run of the program with the given arguments.
elapsed() {
  local start=$EPOCHREALTIME
  "${runner[@]}" "$BIN" "$@" >/dev/null || true
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

least() { sort -n | head -1; }

# pair NAME A... -- B...: runs A and B alternately; B must cost at most LIMIT times A.
failed=0
pair() {
  local name=$1 limit=$2 rounds=$3; shift 3
  local a=() b=()
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  shift; b=("$@")
  : >"$WORK/a"; : >"$WORK/b"
  for ((i = 0; i < rounds; i++)); do
    if ((i % 2)); then
      elapsed "${a[@]}" >>"$WORK/a"; elapsed "${b[@]}" >>"$WORK/b"
    else
      elapsed "${b[@]}" >>"$WORK/b"; elapsed "${a[@]}" >>"$WORK/a"
    fi
  done
  local ta tb ratio
  ta=$(least <"$WORK/a"); tb=$(least <"$WORK/b")
  ratio=$(awk -v a="$tb" -v b="$ta" 'BEGIN { printf "%.2f", a / b }')
  printf '%-34s %8s us\n' "${a[*]:0:2}:" "$ta"
  printf '%-34s %8s us\n' "$name:" "$tb"
  printf '%-34s %8s    (least of %d rounds each; aim: at most %s)\n' "ratio:" "$ratio" "$rounds" "$limit"
  awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || { echo "FAIL: $name costs more than $limit times" >&2; failed=1; }
}

pair "cores --all, 193 cores" 1.5 "$ROUNDS" calc "$WORK/design.txt" -- cores --all "$WORK/design.txt"
pair "capacity, 98 secondaries" 10 $(( (ROUNDS + 9) / 10 )) capacity --max-drop 20 "$WORK/one.txt" -- \
  capacity --max-drop 20 "$WORK/many.txt"
pair "capacity, 98 different currents" 10 $(( (ROUNDS + 9) / 10 )) capacity --max-drop 20 "$WORK/one.txt" -- \
  capacity --max-drop 20 "$WORK/distinct.txt"
if command -v taskset >/dev/null && taskset -c 0 true 2>/dev/null; then
  echo "on one processor (taskset -c 0):"
  runner=(taskset -c 0)
  pair "capacity, 98 different currents" 10 $(( (ROUNDS + 9) / 10 )) capacity --max-drop 20 "$WORK/one.txt" -- \
    capacity --max-drop 20 "$WORK/distinct.txt"
  runner=()
else
  echo "FAIL: no taskset to hold the program to one processor" >&2
  failed=1
fi
exit $failed

#!/usr/bin/env bash
# The real binary with arguments, with no terminal anywhere: the options, a
# design file through calc and cores, and the exit codes a script sees.
set -euo pipefail
: "${VITKOMER_VERSION:?the version of the build is not set}"

BIN=$(realpath "$1")
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-cli.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() { echo "FAIL: $*" >&2; exit 1; }

# run ARGS...: exit status in $rc, outputs in out and err; no terminal on
# any of the three streams.
run() {
  set +e
  "$BIN" "$@" </dev/null >out 2>err
  rc=$?
  set -e
}

run --help
[ "$rc" -eq 0 ] || fail "--help exited $rc"
grep -q "vitkomer calc" out && grep -q "vitkomer cores" out && grep -q "vitkomer capacity" out ||
  fail "--help does not list the commands"
[ ! -s err ] || fail "--help wrote to standard error"

for v in --version -V; do
  run $v
  [ "$rc" -eq 0 ] && [ "$(cat out)" = "vitkomer $VITKOMER_VERSION" ] || fail "$v gave $rc: $(cat out)"
done

run --frobnicate
[ "$rc" -eq 2 ] || fail "an unknown argument exited $rc"
[ ! -s out ] || fail "an unknown argument wrote to standard output"
[ "$(wc -l <err)" -eq 1 ] && grep -q -- "--frobnicate" err && grep -q -- "--help" err ||
  fail "an unknown argument: $(cat err)"

cat >design.txt <<'DESIGN'
# the worked design of the catalogue session
core = Ш20/40-20
steel = Э41,Э43
secondary = 12 2
bobbin = 1
DESIGN
run calc design.txt --report ravol1.txt
[ "$rc" -eq 0 ] || fail "calc exited $rc: $(cat err)"
cmp -s ravol1.txt "$FIXTURES/case_a_wide.txt" || fail "the report differs from the session's"
tr -d '\r' <ravol1.txt | iconv -f CP866 -t UTF-8 | cmp -s - out || fail "the printed report differs from the file"

run calc design.txt --report ravol1.txt
[ "$rc" -eq 1 ] && [ ! -s out ] || fail "an existing report was not refused ($rc)"
cmp -s ravol1.txt "$FIXTURES/case_a_wide.txt" || fail "a refused write touched the report"

set +e
printf 'core = Ш12/16-12\nsecondary = 12 2\n' | "$BIN" calc >out 2>err
rc=$?
set -e
[ "$rc" -eq 3 ] && grep -q "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА" out || fail "a rejected core gave $rc"

set +e
printf 'secondary = 12 2\n' | "$BIN" cores --shape ring >out 2>err
rc=$?
set -e
[ "$rc" -eq 0 ] && [ "$(sed -n 2p out)" = "ОЛ32/50-25           15.36      14.25       25.6    22.9       5.82" ] ||
  fail "cores gave $rc: $(sed -n 2p out)"

# No core passes: nothing listed, one line on standard error, exit 3.
set +e
printf 'secondary = 500 100\n' | "$BIN" cores >out 2>err
rc=$?
set -e
[ "$rc" -eq 3 ] && [ ! -s out ] && [ "$(wc -l <err)" -eq 1 ] || fail "cores with no core gave $rc: $(cat err)"

set +e
printf 'core = Ш20/40-20\nsecondary = 12 2\n' | "$BIN" capacity --max-drop 15 >out 2>err
rc=$?
set -e
# The drops of 15 % fail in stretches below the core check's capacity, which
# the drop limit still reaches.
[ "$rc" -eq 0 ] && grep -q "^Наибольшая мощность 117.88 ВА; ее ограничивает проверка сердечника.$" out &&
  grep -q "^  не проходит от " out ||
  fail "capacity gave $rc: $(cat out err)"

mkfifo fifo
run cores fifo
[ "$rc" -eq 2 ] && grep -q "^fifo:0:" err || fail "a FIFO as design file gave $rc: $(cat err)"
# Standard input that cannot be read is no empty design file.
mkdir somedir
for command in "calc -" "cores"; do
  set +e
  "$BIN" $command <somedir >out 2>err
  rc=$?
  set -e
  [ "$rc" -eq 2 ] && [ ! -s out ] && [ "$(cat err)" = "<stdin>:0: не удается прочитать: это каталог" ] ||
    fail "$command from a directory gave $rc: $(cat err)"
done

# Output that cannot be written is a failure, whatever was to be printed.
set +e
"$BIN" calc design.txt </dev/null >&- 2>err
rc=$?
set -e
[ "$rc" -eq 1 ] && [ "$(cat err)" = "vitkomer: не удалось вывести результат: стандартный вывод закрыт" ] ||
  fail "calc into a closed standard output gave $rc: $(cat err)"
if [ -w /dev/full ]; then
  for args in "calc design.txt" "calc design.txt --json" "cores design.txt" "cores design.txt --json" \
    "capacity design.txt" "--help" "--version" "calc --help"; do
    set +e
    # shellcheck disable=SC2086
    "$BIN" $args </dev/null >/dev/full 2>err
    rc=$?
    set -e
    [ "$rc" -eq 1 ] && [ "$(cat err)" = "vitkomer: не удалось вывести результат: нет места на диске" ] ||
      fail "$args into a full device gave $rc: $(cat err)"
  done
else
  echo "no writable /dev/full here: the failed output is not checked" >&2
fi
echo "PASS"

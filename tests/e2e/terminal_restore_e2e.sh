#!/usr/bin/env bash
# Every way the program can be stopped from outside leaves the terminal as
# it was; where no full-screen terminal is to be had it refuses to start,
# with one line on standard error and not a byte on standard output.
# Usage: terminal_restore_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"

# stop_case NAME HOW EXPECTED_STATUS: HOW stops the program while the title
# screen waits for a key; EXPECTED_STATUS "crash" accepts any failure code
# (a sanitizer reports the crash and exits with its own).
stop_case() {
  local name=$1 how=$2 expected=$3
  start "$name" '$PROGRAM'
  wait_for "V 1.07 alpha"
  [ "$(pane_flag alternate_on)" = 1 ] || fail "the program does not use the alternate screen"
  case $how in
    ctrl-c) tm send-keys -t "$CURRENT" C-c ;;
    ctrl-backslash) tm send-keys -t "$CURRENT" 'C-\' ;;
    *) kill -s "$how" "$(pid)" ;;
  esac
  wait_for_end
  if [ "$expected" = crash ]; then
    [ "$(status)" != 0 ] || fail "exit code 0 after a crash"
  else
    [ "$(status)" = "$expected" ] || fail "exit code $(status), not $expected"
  fi
  expect_terminal_restored
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor was left hidden"
  wait_for_output_end
  modes_reset
  echo "$name: ok"
}

stop_case ctrl-c ctrl-c 130
stop_case ctrl-backslash ctrl-backslash 131
stop_case sigterm TERM 143
stop_case sighup HUP 129
stop_case sigsegv SEGV crash
stop_case sigabrt ABRT crash
stop_case sigbus BUS crash

# refusal_case NAME COMMAND: the program must refuse to start.
refusal_case() {
  local name=$1 command=$2 dir="$WORK/$1"
  start "$name" "$command"
  wait_for_end
  wait_for_output_end
  [ "$(status)" != 0 ] || fail "started anyway (exit code 0)"
  [ "$(wc -l < "$dir/stderr")" = 1 ] || fail "standard error is not one line: $(cat "$dir/stderr")"
  grep -q '^vitkomer: ' "$dir/stderr" || fail "the message does not name the program: $(cat "$dir/stderr")"
  [ "$(cat "$dir/output")" = '[ended]' ] || fail "bytes reached the terminal: $(od -c "$dir/output" | head -5)"
  [ ! -s "$dir/piped" ] || fail "bytes reached standard output: $(od -c "$dir/piped" | head -5)"
  expect_terminal_restored
  echo "$name: ok ($(cat "$dir/stderr"))"
}

refusal_case term-unset 'env -u TERM "$BIN"'
refusal_case term-empty 'TERM= "$BIN"'
refusal_case term-dumb 'TERM=dumb "$BIN"'
refusal_case term-unknown 'TERM=no-such-terminal "$BIN"'
refusal_case stdout-piped '"$BIN" | cat > piped'
refusal_case stdin-not-a-terminal '"$BIN" < /dev/null'

# And with no terminal at all.
CURRENT=""
out="$WORK/plain.out"
err="$WORK/plain.err"
code=0
"$BIN" < /dev/null > "$out" 2> "$err" || code=$?
[ "$code" != 0 ] || fail "started without a terminal (exit code 0)"
[ ! -s "$out" ] || fail "without a terminal, bytes reached standard output"
[ "$(wc -l < "$err")" = 1 ] && grep -q '^vitkomer: ' "$err" || fail "without a terminal: $(cat "$err")"
echo "no terminal: ok ($(cat "$err"))"

#!/usr/bin/env bash
# Every way the program can be stopped from outside leaves the terminal as
# it was; where no full-screen terminal is to be had it refuses to start,
# with one line on standard error and not a byte on standard output.
# Usage: terminal_restore_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

# stop_case NAME HOW EXPECTED_STATUS: HOW stops the program while the title
# screen waits for a key; EXPECTED_STATUS "crash" accepts any failure code
# (a sanitizer reports the crash and exits with its own).
stop_case() {
  local name=$1 how=$2 expected=$3
  start "$name" '$PROGRAM'
  wait_for "V $VITKOMER_VERSION alpha"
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

# Every other signal whose default ends the program ends it by that signal.
for signal in XCPU PIPE USR1 USR2 ALRM TRAP SYS VTALRM PROF STKFLT PWR; do
  number=$(kill -l "$signal" 2>/dev/null) || continue
  stop_case "sig${signal,,}" "$signal" $((128 + number))
done

# Ctrl+Z gives the terminal back and stops the program; "fg" brings it back
# on a screen drawn afresh, and the settings changed while it was stopped
# are the ones it leaves behind.
# A shell with job control, as the user's: it needs the terminal on its
# standard error.
mkdir -p "$WORK/suspend"
cat > "$WORK/suspend/job.sh" <<'JOB'
$PROGRAM
stty -g > stopped
stty ixany
stty -g > changed
touch was-stopped
while [ ! -e resume ]; do sleep 0.05; done
fg
JOB
start suspend 'PROGRAM=$PROGRAM bash -m ./job.sh 2>/dev/tty'
wait_for "V $VITKOMER_VERSION alpha"
tm send-keys -t "$CURRENT" C-z
for ((i = 0; i < 200; i++)); do [ -e "$WORK/$CURRENT/was-stopped" ] && break; sleep 0.05; done
[ -e "$WORK/$CURRENT/was-stopped" ] || fail "the program did not stop on Ctrl+Z"
[ "$(pane_flag alternate_on)" = 0 ] || fail "stopped, the program left the pane on the alternate screen"
[ "$(pane_flag cursor_flag)" = 1 ] || fail "stopped, the program left the cursor hidden"
[ "$(cat "$WORK/$CURRENT/stopped")" = "$(cat "$WORK/$CURRENT/before")" ] ||
  fail "stopped, the terminal settings are $(cat "$WORK/$CURRENT/stopped"), not $(cat "$WORK/$CURRENT/before")"
touch "$WORK/$CURRENT/resume"
wait_for "V $VITKOMER_VERSION alpha"
[ "$(pane_flag alternate_on)" = 1 ] || fail "resumed, the program is not on the alternate screen"
press Enter
wait_for "[ENTER]-Вперед!"
press_esc
wait_for "Выйти из программы?"
press Down Enter
wait_for_end
[ "$(status)" = 0 ] || fail "exit code $(status) after Ctrl+Z and fg"
[ "$(cat "$WORK/$CURRENT/after")" = "$(cat "$WORK/$CURRENT/changed")" ] ||
  fail "the settings changed while stopped were not kept: $(cat "$WORK/$CURRENT/after")"
[ "$(pane_flag alternate_on)" = 0 ] || fail "the pane was left on the alternate screen"
wait_for_output_end
modes_reset
echo "suspend: ok"

# With a file-size limit of 0, saving the report fails instead of ending the
# program; it goes on to its failure box, the terminal comes back whole and
# no temporary file stays behind.
start file-size-limit "bash -c 'echo \$\$ > pid; ulimit -f 0; exec \"\$BIN\"'"
through_title
press Enter
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
choose_item 16
electrical_inputs 1 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
press n
wait_for "Сохранить результат расчета в файле?"
press y
field_shows "Введите имя файла" "ravol1.txt"
tm capture-pane -p -t "$CURRENT" > "$WORK/name-prompt"
press Enter
for ((i = 0; i < 100; i++)); do
  tm capture-pane -p -t "$CURRENT" | cmp -s - "$WORK/name-prompt" || break
  sleep 0.05
done
sleep 0.2
[ ! -e "$WORK/$CURRENT/status" ] || fail "the program ended while saving (exit code $(status))"
expect_at 15 7 "╔═"                          # the box over the name prompt
tm capture-pane -p -t "$CURRENT" | grep -qF "сохранены" && fail "the report was saved past the limit"
[ ! -e "$WORK/$CURRENT/ravol1.txt" ] || fail "a report was written past the limit"
leftover=$(cd "$WORK/$CURRENT" && ls -A | grep -E '^\.\.?vitkomer-' || true)
[ -z "$leftover" ] || fail "temporary files stayed behind: $leftover"
press Enter
field_shows "Введите имя файла" "ravol1.txt"
quit
wait_for_output_end
modes_reset
echo "file-size limit: ok"

# With standard error closed at start, nothing else takes descriptor 2.
start stderr-closed "bash -c 'echo \$\$ > pid; exec \"\$BIN\" 2>&-'"
wait_for "V $VITKOMER_VERSION alpha"
target=$(readlink "/proc/$(pid)/fd/2" || true)
[ "$target" = /dev/null ] || fail "descriptor 2 is \"$target\", not /dev/null"
press Enter
wait_for "[ENTER]-Вперед!"
quit
echo "stderr closed: ok"

# refusal_case NAME MESSAGE COMMAND: the program must refuse to start, with
# MESSAGE (Russian, in UTF-8) after its name on standard error.
refusal_case() {
  local name=$1 message=$2 command=$3 dir="$WORK/$1"
  start "$name" "$command"
  wait_for_end
  wait_for_output_end
  [ "$(status)" = 5 ] || fail "exit code $(status), not 5, the code for no terminal"
  [ "$(wc -l < "$dir/stderr")" = 1 ] || fail "standard error is not one line: $(cat "$dir/stderr")"
  [ "$(cat "$dir/stderr")" = "vitkomer: $message" ] || fail "the message is \"$(cat "$dir/stderr")\""
  [ "$(cat "$dir/output")" = '[ended]' ] || fail "bytes reached the terminal: $(od -c "$dir/output" | head -5)"
  [ ! -s "$dir/piped" ] || fail "bytes reached standard output: $(od -c "$dir/piped" | head -5)"
  expect_terminal_restored
  echo "$name: ok ($(cat "$dir/stderr"))"
}

NOT_A_TERMINAL="стандартные ввод и вывод должны быть терминалом"
NO_TYPE="переменная TERM не задана, тип терминала неизвестен"
refusal_case term-unset "$NO_TYPE" 'env -u TERM "$BIN"'
refusal_case term-empty "$NO_TYPE" 'TERM= "$BIN"'
refusal_case term-dumb "терминал типа «dumb» не может показать весь экран" 'TERM=dumb "$BIN"'
refusal_case term-unknown "неизвестный тип терминала «no-such-terminal»" 'TERM=no-such-terminal "$BIN"'
# A type that would act on the terminal, or reorder the line, is quoted escaped.
refusal_case term-escaped 'неизвестный тип терминала «\u202eno-such\e[2J»' \
  'TERM=$(printf "\342\200\256no-such\033[2J") "$BIN"'
refusal_case stdout-piped "$NOT_A_TERMINAL" '"$BIN" | cat > piped'
refusal_case stdin-not-a-terminal "$NOT_A_TERMINAL" '"$BIN" < /dev/null'
# A terminal type that cannot place the cursor but would switch screens:
# nothing of what curses prepares reaches the terminal.
mkdir -p "$WORK/terminfo"
printf '%s\n' 'nocup|a terminal without cursor addressing,' \
  '	am, cols#80, lines#25, bel=^G, cr=\r, cud1=\n, ind=\n,' \
  '	smcup=\E[?1049h, rmcup=\E[?1049l, sgr0=\E[m, cnorm=\E[?25h,' > "$WORK/nocup.src"
tic -o "$WORK/terminfo" "$WORK/nocup.src" 2>/dev/null || fail "tic cannot compile the test terminal type"
refusal_case term-without-cursor "терминал типа «nocup» не может перемещать курсор" \
  "TERMINFO='$WORK/terminfo' TERM=nocup \"\$BIN\""

# And with no terminal at all.
CURRENT=""
out="$WORK/plain.out"
err="$WORK/plain.err"
code=0
"$BIN" < /dev/null > "$out" 2> "$err" || code=$?
[ "$code" = 5 ] || fail "without a terminal, exit code $code, not 5"
[ ! -s "$out" ] || fail "without a terminal, bytes reached standard output"
[ "$(cat "$err")" = "vitkomer: $NOT_A_TERMINAL" ] || fail "without a terminal: $(cat "$err")"
echo "no terminal: ok ($(cat "$err"))"

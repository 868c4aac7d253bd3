# Shared by the end-to-end checks: the program runs in a private tmux server
# (80x25), under a small shell that records `stty -g` of the pane's terminal
# before and after it and its exit status. Source with the binary as $1.
set -euo pipefail
# The version the title screen shows, as the build gives it (ctest sets it).
: "${VITKOMER_VERSION:?the version of the build is not set}"

BIN=$(realpath "$1")
[ -x "$BIN" ] || { echo "FAIL: no program at $1" >&2; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-e2e.XXXXXX")
SOCKET="vitkomer-e2e-$$-$RANDOM"
# Where tmux puts the socket of a server named by -L; the server leaves it
# behind when it goes.
SOCKET_PATH="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
# The checks count characters, not bytes, in what the panes show.
export LC_ALL=C.UTF-8

# tmux runs every pane's command through $SHELL -c, the user's login shell: a
# shell that forks the command instead of replacing itself by it (dash, /bin/sh
# of su and runuser for a user made by useradd) would stay in the pane's
# foreground, and Ctrl+\ would end it and hang the pane up under the program.
# So the server's shell is one known, and each pane's command replaces it.
tm() { SHELL=/bin/sh tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -f "$SOCKET_PATH"
  # The panes' shells may still be writing their last records as the server
  # goes: try again for a moment rather than fail a passed check on cleanup.
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$WORK" 2>/dev/null && return 0
    sleep 0.2
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# Should this script be killed outright, the server goes away on its own,
# and its socket with it: the watchdog's shell is a child of the server.
tm new-session -d -s watchdog -x 80 -y 25 "sleep 240; rm -f '$SOCKET_PATH'; kill \$PPID"

CURRENT=""
fail() {
  echo "FAIL${CURRENT:+ ($CURRENT)}: $*" >&2
  if [ -n "$CURRENT" ] && tm has-session -t "$CURRENT" 2>/dev/null; then
    echo "--- the pane shows:" >&2
    tm capture-pane -p -t "$CURRENT" >&2 || true
  fi
  if [ -n "$CURRENT" ] && [ -s "$WORK/$CURRENT/stderr" ]; then
    echo "--- standard error:" >&2
    cat "$WORK/$CURRENT/stderr" >&2
  fi
  exit 1
}

# start NAME COMMAND: a session NAME whose pane runs COMMAND (shell text, in
# the directory $WORK/NAME; "$BIN" is the program, and $PROGRAM runs it so
# that its pid lands in ./pid). Standard error goes to ./stderr, everything
# the pane is sent to ./output, the exit status to ./status.
start() {
  local name=$1 command=$2 dir="$WORK/$1"
  mkdir -p "$dir"
  printf '%s\n' 'echo $$ > pid' 'exec "$BIN" "$@"' > "$dir/launch.sh"
  printf '%s\n' "$command" > "$dir/command.sh"
  {
    printf 'export BIN=%q\nPROGRAM=%q\ncd %q\n' "$BIN" "bash ./launch.sh" "$dir"
    cat <<'RUN'
set -o pipefail
# The shell outlives the program whatever signal reaches the pane.
trap true INT QUIT TERM HUP
stty -g > before
for ((i = 0; i < 500; i++)); do [ -e go ] && break; sleep 0.02; done
. ./command.sh 2> stderr
echo $? > status.tmp
stty -g > after
mv status.tmp status
# Everything the program wrote is in ./output once this mark is.
printf '[ended]'
exec sleep 300
RUN
  } > "$dir/run.sh"
  tm new-session -d -s "$name" -x 80 -y 25 "exec bash '$dir/run.sh'"
  tm pipe-pane -t "$name" -o "cat >> '$dir/output'"
  touch "$dir/go"
  CURRENT=$name
}

# wait_for TEXT [SECONDS]: until the current pane shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    tm capture-pane -p -t "$CURRENT" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "\"$text\" did not appear within $limit s"
}

# wait_for_end [SECONDS]: until the program of the current pane has ended.
wait_for_end() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    [ -e "$WORK/$CURRENT/status" ] && return 0
    sleep 0.05
  done
  fail "the program did not end within $limit s"
}

# wait_for_output_end [SECONDS]: until ./output holds all the program wrote.
wait_for_output_end() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    grep -qF '[ended]' "$WORK/$CURRENT/output" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "the end of the pane's output was not logged within $limit s"
}

# Row ROW (1..25) of the current pane; with_colours adds the colour changes
# as escape sequences.
row() { tm capture-pane -p -t "$CURRENT" | sed -n "$1p"; }
row_with_colours() { tm capture-pane -p -e -t "$CURRENT" | sed -n "$1p"; }

# expect_at COLUMN ROW TEXT: the pane shows TEXT there.
expect_at() {
  local column=$1 number=$2 text=$3 line
  line=$(row "$number")
  [ "${line:column-1:${#text}}" = "$text" ] ||
    fail "row $number from column $column: expected \"$text\", got \"${line:column-1:${#text}}\""
}

status() { cat "$WORK/$CURRENT/status"; }
pid() { cat "$WORK/$CURRENT/pid"; }
pane_flag() { tm display-message -p -t "$CURRENT" "#{$1}"; }

expect_terminal_restored() {
  local dir="$WORK/$CURRENT"
  [ "$(cat "$dir/before")" = "$(cat "$dir/after")" ] ||
    fail "terminal settings changed: before $(cat "$dir/before"), after $(cat "$dir/after")"
  [ "$(pane_flag alternate_on)" = 0 ] || fail "the pane was left on the alternate screen"
}

# last_at FILE BYTES: the byte offset of the last BYTES in FILE, or -1.
last_at() { { grep -boaF -- "$2" "$1" || echo "-1:"; } | tail -n 1 | cut -d: -f1; }

# modes_reset: each mode switched on in ./output is switched off after it.
modes_reset() {
  local out="$WORK/$CURRENT/output" pair on off
  grep -qF $'\e[?1049h' "$out" || fail "the recording holds no alternate screen switch"
  for pair in $'\e[?1049h|\e[?1049l' $'\e[?25l|\e[?25h' $'\e[?1h|\e[?1l' $'\e=|\e>'; do
    on=$(last_at "$out" "${pair%|*}")
    off=$(last_at "$out" "${pair#*|}")
    [ "$on" -lt "$off" ] || [ "$on" = -1 ] || fail "mode $(printf %q "${pair%|*}") is not reset at the end"
  done
}

# leave_program: Esc, then ДА in the exit question; waits for the end.
leave_program() {
  tm send-keys -t "$CURRENT" Escape
  wait_for "Выйти из программы?"
  tm send-keys -t "$CURRENT" Down Enter
  wait_for_end
}

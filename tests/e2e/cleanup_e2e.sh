#!/usr/bin/env bash
# The end-to-end library leaves nothing behind: neither its tmux server's
# socket in /tmp/tmux-$UID, nor its work directory, nor a process, whether
# the check that used it passed or failed.
# Usage: cleanup_e2e.sh <vitkomer binary>
set -uo pipefail
LIB="$(dirname "$0")/lib.sh"
OUT=$(mktemp -d "${TMPDIR:-/tmp}/vitkomer-cleanup.XXXXXX")
trap 'rm -rf "$OUT"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

for outcome in passes fails; do
  # A check of its own, in a shell of its own, as every e2e script is.
  bash -c '
    source "$1" "$2"
    tm display-message -p -t watchdog "#{socket_path}" > "$3/socket"
    printf "%s\n" "$WORK" > "$3/work"
    start one "\$PROGRAM"
    wait_for "V 1.07 alpha"
    [ "$4" = passes ] || fail "a check that fails"
    tm send-keys -t "$CURRENT" Enter
    wait_for "[ENTER]-Вперед!"
    leave_program
  ' check "$LIB" "$1" "$OUT" "$outcome" > "$OUT/log" 2>&1
  status=$?
  if [ "$outcome" = passes ]; then
    [ "$status" = 0 ] || { cat "$OUT/log" >&2; die "the check that passes ended with $status"; }
  else
    [ "$status" = 1 ] || { cat "$OUT/log" >&2; die "the check that fails ended with $status"; }
  fi
  socket=$(cat "$OUT/socket")
  [ -n "$socket" ] || die "the library named no socket"
  [ ! -e "$socket" ] || { rm -f "$socket"; die "a check that $outcome left its tmux socket $socket"; }
  [ ! -e "$(cat "$OUT/work")" ] || die "a check that $outcome left its work directory"
  # Nor a process of its server, such as the watchdog, whose command names
  # the socket.
  for ((i = 0; i < 20; i++)); do
    pgrep -f -- "$(basename "$socket")" >/dev/null || break
    sleep 0.1
  done
  left=$(pgrep -a -f -- "$(basename "$socket")") && die "a check that $outcome left behind: $left"
done
echo "PASS"

#!/usr/bin/env bash
# The frames come out whole on every common terminal type, drawn by the real
# terminal emulator of a tmux pane: a row of box lines is as wide as the
# screen, not cut short where the terminal ignored a repeat it cannot do.
# Usage: terminal_types_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

TOP="╔$(printf '═%.0s' $(seq 78))╗"
INNER="║    ╔$(printf '═%.0s' $(seq 68))╗    ║"

row() { tm capture-pane -p -t "$CURRENT" | sed -n "$1p"; }

for type in xterm-256color xterm tmux-256color screen linux; do
  start "$type" "TERM=$type \$PROGRAM"
  wait_for "V 1.07 alpha"
  [ "$(row 1)" = "$TOP" ] || fail "$type: the title screen's top row is \"$(row 1)\""
  [ "$(row 3)" = "$INNER" ] || fail "$type: the second frame's top row is \"$(row 3)\""
  press Enter
  wait_for "[ENTER]-Вперед!"
  press Enter
  wait_for "Выберите форму сердечника"
  [ "$(row 1)" = "$TOP" ] || fail "$type: the shape menu's top row is \"$(row 1)\""
  quit
  echo "$type: ok"
done
echo "PASS"

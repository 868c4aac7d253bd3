#!/usr/bin/env bash
# A resize in the middle of a prompt: too small a window shows the notice,
# the prompt comes back whole, with what was typed, once the window is large
# enough. And every terminal mode the program sets is reset in the bytes it
# writes, on a normal end and on an interrupt. Ctrl+S does not stop the
# screen: software flow control is off while the program runs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

NOTICE="Окно терминала меньше 80×25"

start resize '$PROGRAM'
through_title
press Enter
wait_for "ДАЛЬШЕ..."
press Enter
wait_for "Выберите материал магнитопровода"
press Enter
wait_for "Введите частоту питающей сети (Гц)"
press BSpace BSpace 6
field_shows "Введите частоту питающей сети (Гц)" "6"
tm resize-window -t "$CURRENT" -x 79 -y 24
wait_for "$NOTICE"
press 0                                       # not seen by the user: dropped
tm resize-window -t "$CURRENT" -x 100 -y 30
field_shows "Введите частоту питающей сети (Гц)" "6"
tm capture-pane -p -t "$CURRENT" | grep -qF "$NOTICE" && fail "the notice stayed after the resize"
expect_at 1 24 "╚"
press 0 Enter
field_shows "Какая толщина пластин магнитопровода (мм)" "0.2"
quit
wait_for_output_end
modes_reset
echo "resize: ok"

start interrupted '$PROGRAM'
through_title
tm send-keys -t "$CURRENT" C-c
wait_for_end
wait_for_output_end
expect_terminal_restored
modes_reset
echo "interrupt: ok"

start flow-control '$PROGRAM'
through_title
press C-s
press Enter
wait_for "ДАЛЬШЕ..."
quit
echo "Ctrl+S: ok"
echo "PASS"

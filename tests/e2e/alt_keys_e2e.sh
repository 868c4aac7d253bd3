#!/usr/bin/env bash
# Alt with a letter is no key of the program: Alt+Shift+P in the shape menu
# neither opens the exit question nor answers it, and Enter then chooses the
# highlighted Ш-shaped cores.
# Usage: alt_keys_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start alt '$PROGRAM'
through_title
press M-P
sleep 0.2
tm capture-pane -p -t "$CURRENT" | grep -qF "Выйти из программы?" && fail "Alt+Shift+P opened the exit question"
press Enter
wait_for "ДАЛЬШЕ..."
expect_at 32 3 " ШВ 3 "
[ -e "$WORK/$CURRENT/status" ] && fail "the program ended"
quit
echo "PASS"

#!/usr/bin/env bash
# The program in a real terminal: the two start screens, the exit question
# on Esc, and a clean end with exit code 0 and the terminal as it was.
# Usage: start_screens_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"

# An eight-colour terminal type: there the colours go out as the terminal's
# own colour numbers, which the checks below read.
start title 'TERM=screen $PROGRAM'

wait_for "V $VITKOMER_VERSION alpha"
expect_at 25 10 "-|- ВИТКОМЕР -|-"
expect_at 33 11 "V $VITKOMER_VERSION alpha"
[ "$(pane_flag alternate_on)" = 1 ] || fail "the program does not use the alternate screen"
# The outer ring fills rows 1 to 24 edge to edge; drawing its last corner
# scrolled nothing away.
top=$(row 1)
bottom=$(row 24)
[ "${#top}" = 80 ] && [ "${top:0:1}" = "╔" ] && [ "${top:79:1}" = "╗" ] || fail "row 1 is \"$top\""
[ "${bottom:0:1}" = "╚" ] && [ "${bottom:79:1}" = "╝" ] || fail "row 24 is \"$bottom\""
[ -z "$(row 25 | tr -d ' ')" ] || fail "row 25 is not blank"
[ "$(pane_flag cursor_y),$(pane_flag cursor_x)" = "24,39" ] ||
  fail "cursor at row $(pane_flag cursor_y), column $(pane_flag cursor_x) (from 0), not at (40, 25)"
# A cyan ground: curses numbers cyan and brown the other way round.
title_colours=$(tm capture-pane -p -e -t "$CURRENT")
grep -q '46m' <<<"$title_colours" || fail "the title screen is not on cyan"
grep -q '43m' <<<"$title_colours" && fail "the title screen has a brown ground"

tm send-keys -t "$CURRENT" x
wait_for "[ENTER]-Вперед!"
expect_at 25 11 "[F1]-Помощь"
expect_at 48 11 "[ENTER]-Вперед!"

tm send-keys -t "$CURRENT" Escape
wait_for "Выйти из программы?"
# The question is white on red: curses numbers red and blue the other way round.
question_row=$(tm capture-pane -p -t "$CURRENT" | grep -n "Выйти из программы?" | cut -d: -f1)
row_with_colours "$question_row" | grep -q '41m' || fail "the exit question is not on red"
row_with_colours "$question_row" | grep -q '44m' && fail "the exit question is on blue"

tm send-keys -t "$CURRENT" Down Enter
wait_for_end
[ "$(status)" = 0 ] || fail "exit code $(status), not 0"
[ ! -s "$WORK/$CURRENT/stderr" ] || fail "the program wrote to standard error"
expect_terminal_restored
echo "start screens: ok"

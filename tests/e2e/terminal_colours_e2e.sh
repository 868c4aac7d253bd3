#!/usr/bin/env bash
# Colours on a 256-colour terminal go out as fixed colours of the 256-colour
# cube and grey ramp, which no colour theme changes, in the readable scheme
# and with VITKOMER_COLOURS=classic in the PC's; on eight colours the classic
# white on light grey is black; with NO_COLOR the screens are drawn as on a
# terminal without colours, the menus' selected item alone in reverse video.
# Usage: terminal_colours_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

QUESTION="Проверить размещение обмоток на магнитопроводе?"

# colour_codes: the colour settings among the SGR codes of stdin, one a
# line, a 256-colour one as 38 or 48 (39 and 49, the terminal's defaults,
# are none).
colour_codes() {
  grep -oE $'\e\\[[0-9;]*m' | tr -d $'\e[m' | sed -E 's/([34]8);5;[0-9]+/\1/g' | tr ';' '\n' |
    grep -xE '3[0-8]|4[0-8]|9[0-7]|10[0-7]' || true
}

# fixed256_case NAME SCHEME QUESTION_COLOUR GROUND: on the pane of this tmux
# server, a 256-colour terminal, the question after the results is in colour
# QUESTION_COLOUR on the result screen's GROUND alone.
fixed256_case() {
  local name=$1 scheme=$2 question_colour=$3 ground=$4
  start "$name" "TERM=tmux-256color VITKOMER_COLOURS=$scheme \$PROGRAM"
  through_title
  press Enter                                   # Ш-образный
  wait_for "ДАЛЬШЕ..."
  press PgDn Enter                              # to page 2
  wait_for "НАЗАД..."
  choose_item 16                                # Ш 20×40
  electrical_inputs 1 "" "" 12 2
  wait_for "$QUESTION"
  local question_row line screen
  question_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "$QUESTION" | cut -d: -f1)
  line=$(row_with_colours "$question_row")
  screen=$(tm capture-pane -p -e -t "$CURRENT")
  grep -qF "38;5;$question_colour" <<<"$line" ||
    fail "$name: the question is not in colour $question_colour: $(cat -v <<<"$line")"
  [ "$(grep -oE '48;5;[0-9]+' <<<"$screen" | sort -u)" = "48;5;$ground" ] ||
    fail "$name: the result screen is not on colour $ground alone: $(grep -oE '48;5;[0-9]+' <<<"$screen" | sort -u | tr '\n' ' ')"
  # Every colour is one of the fixed ones: 38 or 48, then 5 and the number.
  [ "$(colour_codes <<<"$screen" | sort -u | tr '\n' ' ')" = "38 48 " ] ||
    fail "$name: theme colours on the result screen: $(colour_codes <<<"$screen" | sort -u | tr '\n' ' ')"
  quit
  echo "256 colours, $name: ok"
}
# Readable: blue (#0000AF) is colour 19, its light grey (#D0D0D0) colour 252.
fixed256_case readable-256 "" 19 252
# Classic: white (#FFFFFF) is colour 231, light grey (#AAAAAA) colour 248.
fixed256_case classic-256 classic 231 248

# On eight colours (TERM=xterm), where the terminal's own white and light
# grey are nearly one colour, the classic white on light grey is drawn black:
# the prompt box's frame and the chosen answer of the exit question, which
# stays unlike the other answer, light grey on red.
start eight 'TERM=xterm VITKOMER_COLOURS=classic $PROGRAM'
through_title
press Enter                                   # Ш-образный
wait_for "ДАЛЬШЕ..."
press Enter                                   # the first core
wait_for "Выберите материал магнитопровода"
press Enter
wait_for "Выбор частоты"
box_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "Выбор частоты" | cut -d: -f1)
grep -qF $'\e[30m\e[47m╔' <<<"$(row_with_colours "$box_row")" ||
  fail "the prompt box is not black on light grey: $(cat -v <<<"$(row_with_colours "$box_row")")"
press_esc
wait_for "Выйти из программы?"
no_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "НЕТ" | cut -d: -f1)
yes_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "ДА  " | cut -d: -f1)
grep -qF $'\e[30m\e[47m        НЕТ' <<<"$(row_with_colours "$no_row")" ||
  fail "the chosen answer is not black on light grey: $(cat -v <<<"$(row_with_colours "$no_row")")"
grep -qF $'\e[37m\e[41m        ДА' <<<"$(row_with_colours "$yes_row")" ||
  fail "the other answer is not light grey on red: $(cat -v <<<"$(row_with_colours "$yes_row")")"
press Down Enter
wait_for_end
[ "$(status)" = 0 ] || fail "exit code $(status)"
echo "8 colours, classic: ok"

# The readable scheme on eight colours: the prompt box blue on light grey.
start eight-readable 'TERM=xterm $PROGRAM'
through_title
press Enter                                   # Ш-образный
wait_for "ДАЛЬШЕ..."
press Enter                                   # the first core
wait_for "Выберите материал магнитопровода"
press Enter
wait_for "Выбор частоты"
box_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "Выбор частоты" | cut -d: -f1)
grep -qF $'\e[34m\e[47m╔' <<<"$(row_with_colours "$box_row")" ||
  fail "the prompt box is not blue on light grey: $(cat -v <<<"$(row_with_colours "$box_row")")"
quit
echo "8 colours, readable: ok"

# has_underline TEXT: an SGR sequence in TEXT turns underlining on.
has_underline() { grep -qE $'\e\\[([0-9]+;)*4(;[0-9]+)*m' <<<"$1"; }
# has_reverse TEXT: an SGR sequence in TEXT turns reverse video on.
has_reverse() { grep -qE $'\e\\[([0-9]+;)*7(;[0-9]+)*m' <<<"$1"; }

no_colour_case() {
  local name=$1 value=$2
  start "$name" "NO_COLOR=$value \$PROGRAM"
  through_title
  local screen
  screen=$(tm capture-pane -p -e -t "$CURRENT")
  [ -z "$(colour_codes <<<"$screen")" ] || fail "colours with NO_COLOR=$value"
  local item_row
  item_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "Ш-образный" | cut -d: -f1)
  # Told apart by more than bold: the selected item alone in reverse video;
  # the exit question's box underlined, the screen behind it not.
  has_reverse "$(row_with_colours "$item_row")" ||
    fail "the highlight is not in reverse video: $(cat -v <<<"$(row_with_colours "$item_row")")"
  ! has_reverse "$(tm capture-pane -p -e -t "$CURRENT" | sed -n "1,$((item_row - 1))p;$((item_row + 1)),24p")" ||
    fail "more than the selected item is in reverse video"
  press_esc
  wait_for "Выйти из программы?"
  local box_row
  box_row=$(tm capture-pane -p -t "$CURRENT" | grep -nF "Выйти из программы?" | cut -d: -f1)
  has_underline "$(row_with_colours "$box_row")" || fail "the exit question's box is not underlined"
  ! has_underline "$(row_with_colours $((box_row + 5)))" || fail "the screen below the box is underlined"
  press Down Enter
  wait_for_end
  [ "$(status)" = 0 ] || fail "exit code $(status)"
  expect_terminal_restored
  echo "NO_COLOR=$value: ok"
}
no_colour_case no-colour 1
no_colour_case no-colour-word yes

# Set but empty, NO_COLOR asks for nothing.
start empty-no-colour 'NO_COLOR= $PROGRAM'
through_title
tm capture-pane -p -e -t "$CURRENT" | grep -qF '48;5;' || fail "no colours with NO_COLOR empty"
quit
echo "NO_COLOR empty: ok"
echo "PASS"

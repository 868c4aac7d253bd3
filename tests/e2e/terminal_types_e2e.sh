#!/usr/bin/env bash
# The frames come out whole on every common terminal type, drawn by the real
# terminal emulator of a tmux pane: a row of box lines is as wide as the
# screen, not cut short where the terminal ignored a repeat it cannot do; and
# a whole design up to its placement results looks the same on every type.
# Usage: terminal_types_e2e.sh <vitkomer binary>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

TOP="╔$(printf '═%.0s' $(seq 78))╗"
INNER="║    ╔$(printf '═%.0s' $(seq 68))╗    ║"

row() { tm capture-pane -p -t "$CURRENT" | sed -n "$1p"; }

for type in xterm-256color xterm tmux-256color screen linux; do
  start "$type" "TERM=$type \$PROGRAM"
  wait_for "V $VITKOMER_VERSION alpha"
  [ "$(row 1)" = "$TOP" ] || fail "$type: the title screen's top row is \"$(row 1)\""
  [ "$(row 3)" = "$INNER" ] || fail "$type: the second frame's top row is \"$(row 3)\""
  press Enter
  wait_for "[ENTER]-Вперед!"
  press Enter
  wait_for "Выберите форму сердечника"
  [ "$(row 1)" = "$TOP" ] || fail "$type: the shape menu's top row is \"$(row 1)\""
  press Enter                                 # Ш-образный
  wait_for "ДАЛЬШЕ..."
  press PgDn Enter                            # to page 2
  wait_for "НАЗАД..."
  choose_item 16                              # Ш 20×40
  electrical_inputs 1 "" "" 12 2
  wait_for "Проверить размещение обмоток на магнитопроводе?"
  tm capture-pane -p -t "$CURRENT" > "$WORK/results.$type"
  press y
  enter_value "Введите толщину материала каркаса: (мм)" ""
  enter_value "Введите диаметр провода [1-ой] обмотки: (мм)" ""
  enter_value "Введите диаметр провода [2-ой] обмотки: (мм)" ""
  enter_value "Введите толщину изоляции между слоями: (мм)" ""
  enter_value "Введите толщину изоляции между обмотками: (мм)" ""
  wait_for "Сохранить результат расчета в файле?"
  tm capture-pane -p -t "$CURRENT" > "$WORK/placement.$type"
  for screen in results placement; do
    cmp -s "$WORK/$screen.xterm-256color" "$WORK/$screen.$type" ||
      fail "$type: the $screen screen differs from xterm-256color's: $(diff "$WORK/$screen.xterm-256color" "$WORK/$screen.$type")"
  done
  quit
  echo "$type: ok"
done
echo "PASS"

#!/usr/bin/env bash
# Esc at a menu, at a prompt and at each closing question, answered НЕТ,
# brings the same screen back; ДА at the final screen ends the program with
# 0 and the terminal as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

# stay: Esc, then НЕТ; the confirmation box goes away with the redraw.
stay() {
  press_esc
  wait_for "Выйти из программы?"
  press Enter
}

start escape '$PROGRAM'
through_title
press Down                                    # highlight item 2
stay
wait_for "Выберите форму сердечника"
tm capture-pane -p -t "$CURRENT" | grep -qF "Выйти из программы?" && fail "the menu did not redraw its box"
press Enter                                   # item 2 is still highlighted
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
choose_item 16
wait_for "Выберите материал магнитопровода"
press Enter
wait_for "Введите частоту питающей сети (Гц)"
press BSpace BSpace 7
stay
field_shows "Введите частоту питающей сети (Гц)" "50"
press Enter
enter_value "Какая толщина пластин магнитопровода (мм)" ""
enter_value "Введите количество обмоток" ""
enter_value "Введите напряжение на [1-ой] обмотке (В)" ""
enter_value "Введите напряжение на [2-ой] обмотке (В)" 12
enter_value "Введите ток на [2-ой] обмотке (А)" 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: Ш20/40-20"
stay
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 10 "   Проверить размещение обмоток на магнитопроводе? (Y-Да/N-Нет)"
press n
wait_for "Сохранить результат расчета в файле?"
stay
wait_for "Сохранить результат расчета в файле?"
expect_at 1 10 "       Сохранить результат расчета в файле? (Y-Да/N-Нет)"
press n
sleep 0.2
press x                                       # the final screen: any key asks
wait_for "Выйти из программы?"
press Enter                                   # НЕТ: the final screen again
sleep 0.2
tm capture-pane -p -t "$CURRENT" | grep -qF "Выйти из программы?" && fail "the final screen was not redrawn"
quit
[ -z "$(ls "$WORK/$CURRENT" | grep -v -e '^before$' -e '^after$' -e '^status$' -e '^pid$' -e '^stderr$' \
  -e '^output$' -e '^go$' -e '\.sh$')" ] || fail "files were written: $(ls "$WORK/$CURRENT")"
echo "PASS"

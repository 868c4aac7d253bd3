#!/usr/bin/env bash
# A window core from the catalogue (Ш 20×40), the placement check and the
# report saved under the proposed name, compared byte for byte.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start catalogue '$PROGRAM'
through_title
press Enter                                   # Ш-образный
wait_for "ДАЛЬШЕ..."
press PgDn Enter                              # to page 2
wait_for "НАЗАД..."
choose_item 16                                # row 34: Ш 20×40
electrical_inputs 1 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: Ш20/40-20"
expect_at 1 8 "  1           220.00         0.120            968           0.164"
expect_at 1 9 "  2            12.00         2.000             53           0.669"
press y
field_shows "Введите толщину материала каркаса: (мм)" "1"
press Enter
field_shows "Введите диаметр провода [1-ой] обмотки: (мм)" "0.164"
press Enter
field_shows "Введите диаметр провода [2-ой] обмотки: (мм)" "0.669"
press Enter
field_shows "Введите толщину изоляции между слоями: (мм)" "0.1"
press Enter
field_shows "Введите толщину изоляции между обмотками: (мм)" "0.5"
press Enter
wait_for "Сохранить результат расчета в файле?"
expect_at 1 11 "        Общее заполнение окна: 19.8 % (с учетом толщины каркаса)"
press y
field_shows "Введите имя файла" "ravol1.txt"
press Enter
wait_for "Результаты расчета сохранены в файле ravol1.txt"
press Enter
wait_for "Общее заполнение окна"
quit
expect_report ravol1.txt case_a_wide.txt
echo "PASS"

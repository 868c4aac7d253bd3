#!/usr/bin/env bash
# A ring core from the catalogue (ОЛ 80/128-80): the placement question,
# answered no, and the report saved under a typed Cyrillic name.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start ring '$PROGRAM'
through_title
choose_item 4                                 # кольцевой (ленточный)
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
press PgDn Enter                              # page 3: rows 190–193
wait_for "НЕСТАНДАРТНЫЙ СЕРДЕЧНИК..."
choose_item 5                                 # row 193
electrical_inputs 3 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: ОЛ80/128-80"
press n
wait_for "Сохранить результат расчета в файле?"
press y
field_shows "Введите имя файла" "ravol1.txt"
for ((i = 0; i < 10; i++)); do press BSpace; done
type_line "отчет.txt"
wait_for "Результаты расчета сохранены в файле отчет.txt"
press Enter
quit
expect_report "отчет.txt" case_c_plain.txt
echo "PASS"

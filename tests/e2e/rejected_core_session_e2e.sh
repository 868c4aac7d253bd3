#!/usr/bin/env bash
# A core too small for its design (Ш 12×16), any key, then a larger one: the
# second design's prompts offer every value typed in the first.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start rejected '$PROGRAM'
through_title
press Enter
wait_for "ДАЛЬШЕ..."
choose_item 18                                # row 18: Ш 12×16
electrical_inputs 1 60 0.35 12 2
wait_for "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА"
expect_at 39 2 "y*y1*b*h =      6.91 См*См*См*См"
expect_at 27 3 "необходимо: y*y1*b*h >=    11.88 См*См*См*См"
press x
wait_for "Выберите форму сердечника"
press Enter
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
choose_item 16                                # row 34: Ш 20×40
wait_for "Выберите материал магнитопровода"
press Enter
for prompt in "Введите частоту питающей сети (Гц)|60" \
              "Какая толщина пластин магнитопровода (мм)|0.35" \
              "Введите количество обмоток|2" \
              "Введите напряжение на [1-ой] обмотке (В)|220" \
              "Введите напряжение на [2-ой] обмотке (В)|12" \
              "Введите ток на [2-ой] обмотке (А)|2"; do
  field_shows "${prompt%|*}" "${prompt#*|}"
  press Enter
done
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: Ш20/40-20"
press n
wait_for "Сохранить результат расчета в файле?"
press n
quit
echo "PASS"

#!/usr/bin/env bash
# A non-standard ring core whose outer diameter is first typed smaller than
# the inner one, then corrected, through to the result screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start custom_ring '$PROGRAM'
through_title
choose_item 4
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
press PgDn Enter
wait_for "НЕСТАНДАРТНЫЙ СЕРДЕЧНИК..."
press PgDn Enter
field_shows "Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)" "ОЛ"
press Enter
enter_value "Введите внутренний диаметр сердечника [d] (мм)" 40
enter_value "Введите внешний диаметр сердечника [D] (мм)" 30
wait_for "Внешний диаметр меньше внутреннего"
expect_at 38 2 "D-d =    -10.00 мм"
press x
field_shows "Введите внутренний диаметр сердечника [d] (мм)" "40"
press Enter
enter_value "Введите внешний диаметр сердечника [D] (мм)" 64
enter_value "Введите высоту кольца [b] (мм)" 20
electrical_inputs 3 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
press n
wait_for "Сохранить результат расчета в файле?"
expect_at 1 1 "  Магнитопровод: нестандартный ОЛ40/64-20"
press n
quit
echo "PASS"

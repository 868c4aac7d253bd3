#!/usr/bin/env bash
# A non-standard window core whose first stack thickness breaks the shape
# rule once, then a valid one through to the result screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start custom_window '$PROGRAM'
through_title
press Enter
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
press PgDn Enter
wait_for "НЕСТАНДАРТНЫЙ СЕРДЕЧНИК..."
press PgDn Enter                              # the last item
field_shows "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)" "Ш"
press Enter
enter_value "Введите ширину активной части сердечника [y] (мм)" 10
enter_value "Введите толщину сердечника [y1] (мм)" 31
wait_for "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА"
expect_at 38 2 "y1/y =      3.10"
press x
field_shows "Введите ширину активной части сердечника [y] (мм)" "10"
press Enter
field_shows "Введите толщину сердечника [y1] (мм)" "31"
enter_value "Введите толщину сердечника [y1] (мм)" 30
enter_value "Введите  ширину окна [b] (мм)" 10
enter_value "Введите  высоту окна [h] (мм)" 25
electrical_inputs 1 "" "" 6 1
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: нестандартный Ш10/30-10"
press n
wait_for "Сохранить результат расчета в файле?"
press n
quit
echo "PASS"

#!/usr/bin/env bash
# A toroid from the screens to the bench on the real binary: the ring's
# placement check with its wrap, the hole's fill, and the winding sheet shown
# with F5 and saved as karta1.txt, the bytes vitkomer sheet --out writes for
# the design file F4 saves of it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

start sheet '$PROGRAM'
through_title
choose_item 4                                 # кольцевой (ленточный)
wait_for "ДАЛЬШЕ..."
press PgDn Enter
wait_for "НАЗАД..."
press PgDn Enter                              # page 3: rows 190–193
wait_for "НЕСТАНДАРТНЫЙ СЕРДЕЧНИК..."
choose_item 5                                 # row 193: ОЛ80/128-80
electrical_inputs 3 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
press y
field_shows "Введите толщину изоляции кольца: (мм)" "0.5"
press Enter
wait_for "Выбор реального диаметра провода в изоляции"
enter_value "Введите диаметр провода [1-ой] обмотки: (мм)" 0.2
enter_value "Введите диаметр провода [2-ой] обмотки: (мм)" 0.75
enter_value "Введите толщину изоляции между слоями: (мм)" 0.05
enter_value "Введите толщину изоляции между обмотками: (мм)" 0.3
wait_for "Общее заполнение отверстия:"
tm capture-pane -p -t "$CURRENT" | grep -q "% (можно до 40 %)" || fail "the hole's fill has no limit"
wait_for "Сохранить результат расчета в файле?"
press n
wait_for "F5-карта"
press F5
wait_for "КАРТА НАМОТКИ"
expect_at 1 2 "Магнитопровод: ОЛ80/128-80 (кольцо: d = 80, D = 128, b = 80 мм)"
press Enter
field_shows "Введите имя файла" "karta1.txt"
press Enter
wait_for "Карта намотки сохранена в файле karta1.txt"
press Enter
wait_for "F5-карта"
press F4
field_shows "Введите имя файла" "trafo1.vkm"
press Enter
wait_for "Расчет сохранен в файле trafo1.vkm"
press Enter
wait_for "F5-карта"
quit
dir="$WORK/sheet"
[ -f "$dir/karta1.txt" ] || fail "no winding sheet was written"
grep -qx "bobbin = 0.5" "$dir/trafo1.vkm" || fail "the ring's wrap is not in the design file"
"$BIN" sheet "$dir/trafo1.vkm" --out "$dir/again.txt" </dev/null >/dev/null 2>"$dir/sheet.err" ||
  fail "sheet of the saved design file exited $?: $(cat "$dir/sheet.err")"
cmp -s "$dir/again.txt" "$dir/karta1.txt" || fail "sheet of the design file wrote another winding sheet"
echo "PASS"

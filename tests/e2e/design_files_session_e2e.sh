#!/usr/bin/env bash
# The final screen's keys on the real binary: a design on the screens, its
# winding data, the design file saved with F4, which calc reads to the saved
# report's bytes and which vitkomer FILE opens to the same result screen;
# F3 there starts over on the same core with the same values. A typed ring's
# file opens too; a file with an error, or with current_density, is refused
# before the screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/session_lib.sh"

# The rows of the pane from 1 to N.
rows() { tm capture-pane -p -t "$CURRENT" | sed -n "1,$1p"; }

start design '$PROGRAM'
through_title
press Enter                                   # Ш-образный
wait_for "ДАЛЬШЕ..."
press PgDn Enter                              # page 2
wait_for "НАЗАД..."
choose_item 16                                # row 34: Ш 20×40
electrical_inputs 1 "" "" 12 2
wait_for "Проверить размещение обмоток на магнитопроводе?"
press y
enter_value "Введите толщину материала каркаса: (мм)" 1.5
enter_value "Введите диаметр провода [1-ой] обмотки: (мм)" 0.18
enter_value "Введите диаметр провода [2-ой] обмотки: (мм)" 0.71
enter_value "Введите толщину изоляции между слоями: (мм)" 0.05
enter_value "Введите толщину изоляции между обмотками: (мм)" 0.3
wait_for "Сохранить результат расчета в файле?"
press y
field_shows "Введите имя файла" "ravol1.txt"
press Enter
wait_for "Результаты расчета сохранены в файле ravol1.txt"
press Enter
wait_for "F1-помощь  F2-намотка  F3-новый расчет  F4-файл проекта  F5-карта  Esc-выход"
expect_at 1 25 "  F1-помощь  F2-намотка  F3-новый расчет  F4-файл проекта  F5-карта  Esc-выход"
wide_screen=$(rows 11)
press F2
wait_for "Данные обмоток: провод и медь"
expect_at 1 9 "    2  0.630<    0.679   144.7     7.7    0.424    0.516    21.3     2.06"
press PgDn
wait_for "Данные обмоток: напряжения под нагрузкой"
expect_at 1 9 "    2    12.00    2.000      53    12.05     9.98   16.8      64"
press x
wait_for "F2-намотка"
[ "$(rows 11)" = "$wide_screen" ] || fail "the final screen did not come back as it was"
press F4
field_shows "Введите имя файла" "trafo1.vkm"
press Enter
wait_for "Расчет сохранен в файле trafo1.vkm"
press Enter
wait_for "F2-намотка"
quit
dir="$WORK/design"
[ -f "$dir/trafo1.vkm" ] || fail "no design file was written"
"$BIN" calc "$dir/trafo1.vkm" --report "$dir/again.txt" </dev/null >/dev/null 2>"$dir/calc.err" ||
  fail "calc of the saved design file exited $?: $(cat "$dir/calc.err")"
cmp -s "$dir/again.txt" "$dir/ravol1.txt" || fail "calc of the design file wrote another report"

# The saved file on the screens: Enter at every prompt, y at the placement
# question, gives the same wide result screen.
mkdir -p "$WORK/opened"
cp "$dir/trafo1.vkm" "$WORK/opened/"
start opened '$PROGRAM trafo1.vkm'
through_title
press Enter
wait_for "НАЗАД..."                           # the page of the file's core
press Enter
wait_for "Выберите материал магнитопровода"
press Enter
field_shows "Введите частоту питающей сети (Гц)" "50"
press Enter
field_shows "Какая толщина пластин магнитопровода (мм)" "0.2"
press Enter
field_shows "Введите количество обмоток" "2"
press Enter
field_shows "Введите напряжение на [1-ой] обмотке (В)" "220"
press Enter
field_shows "Введите напряжение на [2-ой] обмотке (В)" "12"
press Enter
field_shows "Введите ток на [2-ой] обмотке (А)" "2"
press Enter
wait_for "Проверить размещение обмоток на магнитопроводе?"
press y
field_shows "Введите толщину материала каркаса: (мм)" "1.5"
press Enter
field_shows "Введите диаметр провода [1-ой] обмотки: (мм)" "0.18"
press Enter
field_shows "Введите диаметр провода [2-ой] обмотки: (мм)" "0.71"
press Enter
field_shows "Введите толщину изоляции между слоями: (мм)" "0.05"
press Enter
field_shows "Введите толщину изоляции между обмотками: (мм)" "0.3"
press Enter
wait_for "Сохранить результат расчета в файле?"
[ "$(rows 11)" = "$wide_screen" ] || fail "the design file gave another result screen"
press n
wait_for "F2-намотка"

# F3: the shape menu, then the page of the last core, its row and every
# value offered again.
press F3
wait_for "Выберите форму сердечника"
press Enter
wait_for "НАЗАД..."
press Enter
wait_for "Выберите материал магнитопровода"
press Enter
field_shows "Введите частоту питающей сети (Гц)" "50"
press Enter Enter Enter Enter
field_shows "Введите напряжение на [2-ой] обмотке (В)" "12"
press Enter Enter
wait_for "Проверить размещение обмоток на магнитопроводе?"
expect_at 1 1 "  Магнитопровод: Ш20/40-20"
press n
wait_for "Сохранить результат расчета в файле?"
press n
wait_for "F2-намотка"
quit

# A typed ring: its type and dimensions in the non-standard entry.
mkdir -p "$WORK/ring"
printf 'ring = ОЛМ 40 64 25\nbm = 1.2\nsecondary = 6.3 0.5\n' >"$WORK/ring/ring.vkm"
start ring '$PROGRAM ring.vkm'
through_title
press Enter
wait_for "НЕСТАНДАРТНЫЙ СЕРДЕЧНИК..."
press Enter
field_shows "Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)" "ОЛМ"
press Enter
field_shows "Введите внутренний диаметр сердечника [d] (мм)" "40"
press Enter
field_shows "Введите внешний диаметр сердечника [D] (мм)" "64"
press Enter
field_shows "Введите высоту кольца [b] (мм)" "25"
press Enter
wait_for "Выберите материал магнитопровода"
press Enter
field_shows "Введите амплитуду магнитной индукции в магнитопроводе (Т)" "1.2"
for label in "Введите частоту питающей сети (Гц)" "Какая толщина пластин магнитопровода (мм)" \
  "Введите количество обмоток" "Введите напряжение на [1-ой] обмотке (В)" \
  "Введите напряжение на [2-ой] обмотке (В)" "Введите ток на [2-ой] обмотке (А)"; do
  press Enter
  wait_for "$label"
done
press Enter
wait_for "Проверить размещение обмоток на магнитопроводе?"
press n
wait_for "Сохранить результат расчета в файле?"
"$BIN" calc "$WORK/ring/ring.vkm" </dev/null >"$WORK/ring/calc.txt" || fail "calc of the ring exited $?"
for ((k = 1; k <= $(wc -l <"$WORK/ring/calc.txt"); k++)); do
  line=$(sed -n "${k}p" "$WORK/ring/calc.txt" | sed 's/ *$//')
  [ "$k" -le 3 ] && line=" $line"
  [ "$(row "$k" | sed 's/ *$//')" = "$line" ] || fail "row $k is not calc's \"$line\""
done
press n
wait_for "F2-намотка"
quit

# A file with an error: the message, exit 2, and the terminal never taken.
mkdir -p "$WORK/faulty"
printf 'core = Ш20/40-20\nsecondary = 12\n' >"$WORK/faulty/bad.vkm"
start faulty '$PROGRAM bad.vkm'
wait_for_end
[ "$(status)" = 2 ] || fail "exit code $(status) for a faulty design file"
[ "$(cat "$WORK/faulty/stderr")" = "bad.vkm:2: secondary: ожидается напряжение и ток" ] ||
  fail "the fault was told as \"$(cat "$WORK/faulty/stderr")\""
wait_for_output_end
! grep -qF $'\e[?1049h' "$WORK/faulty/output" || fail "the terminal was taken for a faulty file"
expect_terminal_restored

# current_density would size another design than the screens do: refused on
# its line in the same way, calc's key told.
mkdir -p "$WORK/density"
printf 'core = Ш20/40-20\nsecondary = 12 2\ncurrent_density = 3\n' >"$WORK/density/density.vkm"
start density '$PROGRAM density.vkm'
wait_for_end
[ "$(status)" = 2 ] || fail "exit code $(status) for a design file with current_density"
[ "$(cat "$WORK/density/stderr")" = "density.vkm:3: current_density: на экранах плотность тока дает сам метод расчета; этот ключ принимает vitkomer calc" ] ||
  fail "current_density was told as \"$(cat "$WORK/density/stderr")\""
wait_for_output_end
! grep -qF $'\e[?1049h' "$WORK/density/output" || fail "the terminal was taken for current_density"
expect_terminal_restored
echo "PASS"

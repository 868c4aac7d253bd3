# Helpers for whole design sessions on top of lib.sh: typing into the pane
# and walking the screens a design goes through. Source after lib.sh.
FIXTURES=$(realpath "$(dirname "${BASH_SOURCE[0]}")/fixtures")

# press KEY...: tmux key names (Enter, Escape, Down, PgDn, BSpace) or text.
press() { tm send-keys -t "$CURRENT" "$@"; }
# type TEXT: literal text, then Enter.
type_line() { tm send-keys -t "$CURRENT" -l "$1"; tm send-keys -t "$CURRENT" Enter; }
# An Esc must stand alone: the program takes ESC followed at once by more
# bytes for the start of a key's escape sequence.
press_esc() { sleep 0.1; tm send-keys -t "$CURRENT" Escape; sleep 0.1; }

# field_shows LABEL TEXT: the prompt with LABEL is up and its field holds TEXT.
field_shows() {
  wait_for "$1"
  local line
  line=$(tm capture-pane -p -t "$CURRENT" | grep -F -- "$1")
  line=${line#*"$1"}
  line=$(sed -e 's/^ *//' -e 's/ *║.*$//' <<<"$line")
  [ "$line" = "$2" ] || fail "the prompt \"$1\" offers \"$line\", not \"$2\""
}

# through_title: from the title screen to the shape menu.
through_title() {
  wait_for "V $VITKOMER_VERSION alpha"
  press Enter
  wait_for "[ENTER]-Вперед!"
  press Enter
  wait_for "Выберите форму сердечника"
}

# choose_item N: move the highlight from item 1 to item N and choose it.
choose_item() {
  local i
  for ((i = 1; i < $1; i++)); do press Down; done
  press Enter
}

# electrical_inputs MATERIAL_ITEM FREQUENCY THICKNESS VOLTAGE CURRENT: one
# secondary; empty arguments keep the offered value.
electrical_inputs() {
  wait_for "Выберите материал магнитопровода"
  choose_item "$1"
  enter_value "Введите частоту питающей сети (Гц)" "$2"
  enter_value "Какая толщина пластин магнитопровода (мм)" "$3"
  enter_value "Введите количество обмоток" ""
  enter_value "Введите напряжение на [1-ой] обмотке (В)" ""
  enter_value "Введите напряжение на [2-ой] обмотке (В)" "$4"
  enter_value "Введите ток на [2-ой] обмотке (А)" "$5"
}

# enter_value LABEL VALUE: replace the field's text with VALUE (or keep it).
enter_value() {
  wait_for "$1"
  if [ -n "$2" ]; then
    local i
    for ((i = 0; i < 12; i++)); do press BSpace; done
    type_line "$2"
  else
    press Enter
  fi
}

# expect_report NAME FIXTURE: the report on disk has exactly the fixture's bytes.
expect_report() {
  local file="$WORK/$CURRENT/$1"
  [ -f "$file" ] || fail "no report $1 was written"
  cmp -s "$file" "$FIXTURES/$2" || {
    echo "--- report $1 (as UTF-8):" >&2
    iconv -f CP866 -t UTF-8 "$file" | cat -A >&2
    fail "report $1 differs from $2"
  }
}

# quit: Esc, ДА, and the program has ended with 0 and the terminal as before.
quit() {
  press_esc
  wait_for "Выйти из программы?"
  press Down Enter
  wait_for_end
  [ "$(status)" = 0 ] || fail "exit code $(status)"
  expect_terminal_restored
}

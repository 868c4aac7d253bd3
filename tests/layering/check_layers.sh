#!/usr/bin/env bash
# Fails when the program's files break its layering. The layers and what each
# uses are the rows of the layout table in the README (directory, what it
# holds, the directories it uses), read as a graph:
# - the uses form a cycle, or name a directory the table does not have;
# - a file of a directory includes a file of another directory that its row
#   does not name among its uses;
# - a layer links other layers than its row names, or a program links a layer
#   its directory does not use;
# - a file outside console/ includes a curses or terminfo header (the headers
#   sit in the system include path, so no target can hide them);
# - a target other than the console links a curses library;
# - the tests of one directory link a layer that directory does not use, or
#   include a file of one;
# - a file of a layer includes a file of another layer that it does not link,
#   or a file of no layer;
# - a file of a program directory belongs to no layer, or a layer's files lie
#   in a directory the table does not have;
# - a file of a program directory includes <iostream>, whose standard streams
#   are set up before main and so cost every start, the interactive one too;
# - the files of one directory belong to more than one layer;
# - a file of engine/ includes anything but engine/ and the C++ standard
#   library.
# Usage: check_layers.sh SOURCE_DIR LAYER_TABLE
# The table has one line per target, its fields separated by "|": kind
# ("layer"; "program" for an executable whose entry file sits in a layer's
# directory; "user" for a target checked for its curses links only; "tests"
# for the test program of one directory, whose sources field names that
# directory), name, its sources and its links, both ;-separated.
set -euo pipefail

root=${1:?source directory}
table=${2:?layer table}
readme="$root/README.md"
# The headers of the C++ standard library, the C ones in their <c...> form.
standard_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
  charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
  condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
  ctime cuchar cwchar cwctype deque exception execution expected filesystem format forward_list
  fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue
  random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
  sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread
  tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
  vector version "
# One blank between the names, so that the last name of a line is found too.
standard_headers=" ${standard_headers//$'\n'/ } "
faults=0
fault() {
  echo "layering: $*" >&2
  faults=$((faults + 1))
}

# An include naming a header of curses, its companion libraries or terminfo.
is_curses_header() {
  local name=$1
  [[ $name =~ ^[\<\"]((n?cursesw?|cursesapp|cursesf|cursesm|cursesp|etip|term|term_entry|termcap|tic|unctrl|nc_tparm|panel|form|eti)\.h|(ncursesw?|ncurses|curses)/.*|.*terminfo.*)[\>\"]$ ]] ||
    [[ $name == "<menu.h>" ]]
}

is_curses_library() {
  local base=${1##*/}
  [[ $base =~ ^(lib)?(n?cursesw?|tinfow?|termcap|formw?|panelw?|menuw?)([.].*)?$ ]] ||
    [[ $base =~ ^Curses:: ]]
}

# What each include line of a file names, in its delimiters.
includes_of() {
  sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/p' "$1"
}

# The directory of a path relative to the root; "." for one at the top.
directory_of() {
  local path=$1
  if [[ $path == */* ]]; then printf '%s\n' "${path%/*}"; else printf '.\n'; fi
}

relative() {
  local path=$1
  printf '%s\n' "${path#"$root"/}"
}

# The README's layout table: | `directory` | what it holds | `used`, `used` |
declare -A uses=()  # directory -> the directories it uses, blank-separated
declare -a program_directories=()
if [ -f "$readme" ]; then
  while IFS= read -r row; do
    IFS='|' read -r -a cells <<<"$row"
    [ "${#cells[@]}" -ge 4 ] || continue
    directory=$(sed -nE 's/^[[:space:]]*`([^`]+)`[[:space:]]*$/\1/p' <<<"${cells[1]}")
    [ -n "$directory" ] || continue
    used=$(grep -oE '`[^`]+`' <<<"${cells[3]}" | tr -d '`' | tr '\n' ' ' || true)
    program_directories+=("$directory")
    uses[$directory]=" $used "
  done < <(sed -n '/^## Layout/,/^## /p' "$readme" | grep -E '^\|')
fi
[ ${#program_directories[@]} -gt 0 ] || fault "$readme has no layout table under \"## Layout\""

is_program_directory() { [ -n "${uses[$1]+set}" ]; }

# The uses as a graph: every name a row of the table, and no cycle.
graph=""
for directory in "${program_directories[@]}"; do
  graph+="$directory $directory"$'\n'
  for used in ${uses[$directory]}; do
    if ! is_program_directory "$used"; then
      fault "the README's table lets $directory use $used, which is no row of it"
    else
      graph+="$directory $used"$'\n'
    fi
  done
done
if ! printf '%s' "$graph" | tsort >/dev/null 2>&1; then
  fault "the uses in the README's table form a cycle"
fi

# What a directory reaches through its uses, itself included.
reach_of() {
  local start=$1 seen=" " queue=("$1") at used
  while [ ${#queue[@]} -gt 0 ]; do
    at=${queue[0]}
    queue=("${queue[@]:1}")
    [[ $seen != *" $at "* ]] || continue
    seen+="$at "
    for used in ${uses[$at]:-}; do queue+=("$used"); done
  done
  printf '%s\n' "$seen"
}

# Curses headers anywhere but the console.
while IFS= read -r -d '' file; do
  while IFS= read -r token; do
    if is_curses_header "$token"; then fault "${file#"$root"/} includes $token"; fi
  done < <(includes_of "$file")
done < <(find "$root" \( -path "$root/build" -o -path "$root/.git" -o -path "$root/console" \) -prune \
  -o -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' \
  -o -name '*.hh' -o -name '*.hpp' -o -name '*.inc' \) -print0)

# The files of a program directory itself, not of the directories under it.
directory_files() {
  find "$root/$1" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0
}

# The standard streams in the program itself.
for directory in "${program_directories[@]}"; do
  [ -d "$root/$directory" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r token; do
      if [ "$token" = "<iostream>" ]; then fault "${file#"$root"/} includes <iostream>"; fi
    done < <(includes_of "$file")
  done < <(directory_files "$directory")
done

declare -A owner=()         # file, relative to the root -> its layer
declare -A sources=()       # layer -> its files, blank-separated
declare -A links=()         # target -> what it links, blank-separated
declare -A kind_of=()       # target -> layer or program
declare -A home=()          # layer or program -> its directory
declare -A layer_of_directory=()
declare -a layers=()
declare -a test_programs=()
declare -A tested=()        # test program -> the directory it tests

while IFS='|' read -r kind name files linked; do
  [ -n "$kind" ] || continue
  IFS=';' read -r -a linked_list <<<"$linked"
  for library in "${linked_list[@]}"; do
    if [ "$name" != vitkomer_console ] && is_curses_library "$library"; then
      fault "$name links $library; only the console may link curses"
    fi
  done
  links[$name]=" ${linked_list[*]} "
  if [ "$kind" = tests ]; then
    test_programs+=("$name")
    tested[$name]=$files
    continue
  fi
  [ "$kind" = layer ] || [ "$kind" = program ] || continue
  kind_of[$name]=$kind
  layers+=("$name")
  IFS=';' read -r -a file_list <<<"$files"
  for file in "${file_list[@]}"; do
    [ -n "$file" ] || continue
    file=$(relative "$file")
    owner[$file]=$name
    sources[$name]+=" $file"
    directory=$(directory_of "$file")
    if ! is_program_directory "$directory"; then
      fault "$file of $name lies in $directory/, which the README's table does not have"
      continue
    fi
    [ -n "${home[$name]:-}" ] || home[$name]=$directory
    # One directory, one layer; a program's entry file sits in its layer's.
    [ "$kind" = layer ] || continue
    known=${layer_of_directory[$directory]:-}
    if [ -z "$known" ]; then
      layer_of_directory[$directory]=$name
    elif [ "$known" != "$name" ]; then
      fault "$directory/ is split between $known and $name"
    fi
  done
done <"$table"

[ ${#layers[@]} -gt 0 ] || fault "the layer table $table names no layer"

# The links agree with the table: a layer links the layers of the directories
# its row uses, no more and no fewer; a program, no layer beyond them.
for layer in "${layers[@]}"; do
  directory=${home[$layer]:-}
  [ -n "$directory" ] || continue
  allowed=" "
  for used in ${uses[$directory]}; do
    target=${layer_of_directory[$used]:-}
    [ -n "$target" ] && allowed+="$target "
  done
  for library in ${links[$layer]}; do
    [ -n "${kind_of[$library]+set}" ] || continue
    if [ "$library" != "${layer_of_directory[$directory]:-}" ] && [[ $allowed != *" $library "* ]]; then
      fault "$layer links $library, a layer $directory does not use in the README's table"
    fi
  done
  [ "${kind_of[$layer]}" = layer ] || continue
  for target in $allowed; do
    if [[ ${links[$layer]} != *" $target "* ]]; then
      fault "$layer does not link $target, which $directory uses in the README's table"
    fi
  done
done

# Includes name files of the layer itself or of one it links.
for layer in "${layers[@]}"; do
  for file in ${sources[$layer]:-}; do
    while IFS= read -r token; do
      [[ $token == \"*\" ]] || continue
      included=${token:1:${#token}-2}
      target=${owner[$included]:-}
      if [ -z "$target" ]; then
        fault "$file ($layer) includes $included, a file of no layer"
      elif [ "$target" != "$layer" ] && [[ ${links[$layer]} != *" $target "* ]]; then
        fault "$file ($layer) includes $included of $target, which $layer does not link"
      fi
    done < <(includes_of "$root/$file")
  done
done

for directory in "${program_directories[@]}"; do
  [ -d "$root/$directory" ] || continue
  while IFS= read -r -d '' file; do
    file=$(relative "$file")
    [ -n "${owner[$file]:-}" ] || fault "$file belongs to no layer"
  done < <(directory_files "$directory")
done

# Includes between the directories follow the uses of the table, and the
# engine stands on the standard library alone.
for directory in "${program_directories[@]}"; do
  [ -d "$root/$directory" ] || continue
  while IFS= read -r -d '' file; do
    file=$(relative "$file")
    while IFS= read -r token; do
      name=${token:1:${#token}-2}
      if [ "$directory" = engine ]; then
        if [[ $token == \<*\> ]] && [[ $standard_headers != *" $name "* ]]; then
          fault "$file includes $token, which is not of the standard library"
        elif [[ $token == \"*\" ]] && [[ $name != engine/* ]]; then
          fault "$file includes $name, outside engine/"
        fi
      fi
      [[ $token == \"*\" ]] || continue
      included=$(directory_of "$name")
      is_program_directory "$included" || continue
      if [ "$included" != "$directory" ] && [[ ${uses[$directory]} != *" $included "* ]]; then
        fault "$file includes $name of $included, which $directory does not use in the README's table"
      fi
    done < <(includes_of "$root/$file")
  done < <(directory_files "$directory")
done

# The tests of one directory stand where it stands: they link and include
# only what it reaches through its uses.
for program in "${test_programs[@]}"; do
  directory=${tested[$program]}
  if ! is_program_directory "$directory"; then
    fault "$program tests $directory/, which the README's table does not have"
    continue
  fi
  reach=$(reach_of "$directory")
  for library in ${links[$program]}; do
    [ -n "${kind_of[$library]+set}" ] || continue
    if [[ $reach != *" ${home[$library]:-} "* ]]; then
      fault "$program links $library, a layer $directory does not use"
    fi
  done
  [ -d "$root/tests/$directory" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r token; do
      [[ $token == \"*\" ]] || continue
      name=${token:1:${#token}-2}
      target=${owner[$name]:-}
      [ -n "$target" ] || continue
      if [[ $reach != *" ${home[$target]:-} "* ]]; then
        fault "${file#"$root"/} ($program) includes $name of ${home[$target]}, which $directory does not use"
      fi
    done < <(includes_of "$file")
  done < <(find "$root/tests/$directory" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

if [ "$faults" -gt 0 ]; then
  echo "layering: $faults fault(s)" >&2
  exit 1
fi
echo "layering: ${#layers[@]} layers, no fault"

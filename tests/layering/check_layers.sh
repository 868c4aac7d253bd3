#!/usr/bin/env bash
# Fails when the program's files break its layering:
# - a file outside console/ includes a curses or terminfo header (the headers
#   sit in the system include path, so no target can hide them);
# - a target other than the console links a curses library;
# - a file of a layer includes a file of another layer that it does not link,
#   or a file of no layer;
# - the links between the layers form a cycle;
# - a file of a program directory belongs to no layer;
# - a file of a program directory includes <iostream>, whose standard streams
#   are set up before main and so cost every start, the interactive one too;
# - a file includes one of a directory above its own: the directories are
#   layers, lowest first in program_directories;
# - the files of one directory belong to more than one layer;
# - a file of engine/ includes anything but engine/ and the C++ standard
#   library.
# Usage: check_layers.sh SOURCE_DIR LAYER_TABLE
# The table has one line per target, its fields separated by "|": kind
# ("layer"; "program" for an executable whose entry file sits in a layer's
# directory; "user" for a target checked for its links only), name, its
# sources and its links, both ;-separated.
set -euo pipefail

root=${1:?source directory}
table=${2:?layer table}
# The layers, lowest first: an include may name a file of its own directory
# or of one before it.
program_directories=(engine console ui design catalogue report placement cli app)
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

# Curses headers anywhere but the console.
while IFS= read -r -d '' file; do
  while IFS= read -r token; do
    if is_curses_header "$token"; then fault "${file#"$root"/} includes $token"; fi
  done < <(includes_of "$file")
done < <(find "$root" \( -path "$root/build" -o -path "$root/.git" -o -path "$root/console" \) -prune \
  -o -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' \
  -o -name '*.hh' -o -name '*.hpp' -o -name '*.inc' \) -print0)

# The standard streams in the program itself.
for directory in "${program_directories[@]}"; do
  [ -d "$root/$directory" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r token; do
      if [ "$token" = "<iostream>" ]; then fault "${file#"$root"/} includes <iostream>"; fi
    done < <(includes_of "$file")
  done < <(find "$root/$directory" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

declare -A owner=()    # file, relative to the root -> its layer
declare -A sources=()  # layer -> its files, blank-separated
declare -A links=()    # layer -> the layers it links, blank-separated
declare -a layers=()
programs=" "  # the executables, whose entry point lives in the directory of a layer
edges=""

relative() {
  local path=$1
  printf '%s\n' "${path#"$root"/}"
}

while IFS='|' read -r kind name files linked; do
  [ -n "$kind" ] || continue
  IFS=';' read -r -a linked_list <<<"$linked"
  for library in "${linked_list[@]}"; do
    if [ "$name" != vitkomer_console ] && is_curses_library "$library"; then
      fault "$name links $library; only the console may link curses"
    fi
  done
  [ "$kind" = layer ] || [ "$kind" = program ] || continue
  [ "$kind" = program ] && programs+=" $name "
  layers+=("$name")
  IFS=';' read -r -a file_list <<<"$files"
  for file in "${file_list[@]}"; do
    [ -n "$file" ] || continue
    file=$(relative "$file")
    owner[$file]=$name
    sources[$name]+=" $file"
  done
  links[$name]=" ${linked_list[*]} "
done <"$table"

[ ${#layers[@]} -gt 0 ] || fault "the layer table $table names no layer"

for layer in "${layers[@]}"; do
  for library in ${links[$layer]}; do
    if [ -n "${sources[$library]+set}" ]; then edges+="$layer $library"$'\n'; fi
  done
  edges+="$layer $layer"$'\n'
done
if ! printf '%s' "$edges" | tsort >/dev/null 2>&1; then
  fault "the links between the layers form a cycle"
fi

for layer in "${layers[@]}"; do
  for file in ${sources[$layer]}; do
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
  done < <(find "$root/$directory" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

declare -A rank=()
for i in "${!program_directories[@]}"; do rank[${program_directories[$i]}]=$i; done

# Includes between the directories run down only, and the engine stands on
# the standard library alone.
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
      included=${name%%/*}
      [ -n "${rank[$included]+set}" ] || continue
      if [ "${rank[$included]}" -gt "${rank[$directory]}" ]; then
        fault "$file includes $name of $included, a layer above $directory"
      fi
    done < <(includes_of "$root/$file")
  done < <(find "$root/$directory" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

# One directory, one layer.
declare -A layer_of_directory=()
for file in "${!owner[@]}"; do
  directory=${file%%/*}
  [ -n "${rank[$directory]+set}" ] || continue
  [[ $programs != *" ${owner[$file]} "* ]] || continue
  known=${layer_of_directory[$directory]:-}
  if [ -z "$known" ]; then
    layer_of_directory[$directory]=${owner[$file]}
  elif [ "$known" != "${owner[$file]}" ]; then
    fault "$directory/ is split between $known and ${owner[$file]}"
    layer_of_directory[$directory]=${owner[$file]}
  fi
done

if [ "$faults" -gt 0 ]; then
  echo "layering: $faults fault(s)" >&2
  exit 1
fi
echo "layering: ${#layers[@]} layers, no fault"

#include "engine/type_name.h"

#include <cstddef>

#include "engine/number_format.h"

namespace engine {

// Names may hold Cyrillic letters (and the pseudo-graphics between them), but
// no space, no punctuation that a file name could trip over, and no Ё/ё.
bool IsNameCharacter(std::uint8_t c) {
  return IsNumberCharacter(c) || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 128 && c <= 239);
}

bool CustomTypeNameAccepted(std::string_view name, int width) {
  if (name.empty() || name == "exit" || name.size() > static_cast<std::size_t>(width)) return false;
  for (const char c : name)
    if (!IsNameCharacter(static_cast<std::uint8_t>(c))) return false;
  return true;
}

}  // namespace engine

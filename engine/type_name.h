#pragma once
// The type name of a non-standard core, as its entry screen and the design
// file take it. Texts are CP866.
#include <cstdint>
#include <string_view>

namespace engine {

// The type name fields: 4 characters for a core with a window, 5 for a ring.
inline constexpr int kWindowTypeNameWidth = 4;
inline constexpr int kRingTypeNameWidth = 5;

// A character the name editor takes: a letter, a digit, "." or "_".
bool IsNameCharacter(std::uint8_t c);

// A type name is not empty, not "exit", fits its field and holds only name
// characters.
bool CustomTypeNameAccepted(std::string_view name, int width);

}  // namespace engine

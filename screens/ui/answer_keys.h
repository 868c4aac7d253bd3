#pragma once
// The keys that answer a yes-or-no question.
#include <cstdint>

// The Latin letter and the Cyrillic letter on the same key, either case, so
// that the answer works in either keyboard layout.
bool IsYesKey(std::uint8_t code);
bool IsNoKey(std::uint8_t code);

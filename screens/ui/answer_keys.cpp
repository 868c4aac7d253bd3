/*
 * Matches one key code against four letters, the Cyrillic ones in CP866.
 */
#include "screens/ui/answer_keys.h"

bool IsYesKey(std::uint8_t code) {
  return code == 'y' || code == 'Y' || code == 141 || code == 173;  // Н, н
}

bool IsNoKey(std::uint8_t code) {
  return code == 'n' || code == 'N' || code == 146 || code == 226;  // Т, т
}

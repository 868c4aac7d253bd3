#pragma once
// What the terminal's description says it can do, read once as the terminal
// is taken over: the strings the own frame writer sends, those with
// parameters filled in on demand, the flags that tell whether it can drive
// the terminal at all, and how each code page byte is written in the user's
// character set.
#include <array>
#include <functional>
#include <string>

namespace console {

struct TerminalCapabilities {
  std::string sgr0, op, bold, reverse, underline, erase, clear, carriageReturn, down, home;
  std::function<std::string(int row, int column)> cup;
  std::function<std::string(int)> hpa, cuf, ech, setaf, setab;
  bool bce = false;  // erasing fills with the pen's background
  bool rep = false;  // CSI n b repeats the last character
  bool moveInStandout = false;  // msgr: the cursor may move while attributes are set
  bool wrapsAtLastColumn = false;  // am without xenl: the last cell of a row moves the cursor on
  bool setsColours = false;  // setaf and setab
  std::array<std::string, 256> glyphs;  // each code page byte, encoded
};

// The capabilities of the terminal that curses has started on, the glyphs in
// the locale's character set.
TerminalCapabilities CurrentCapabilities();
// The capabilities of a terminal type, read from its description without a
// terminal; false when there is none.
bool CapabilitiesOfType(const char* type, TerminalCapabilities& capabilities);
// The bytes that give the terminal curses has started on back where curses
// cannot run: attributes off, the screen cleared in the terminal's own colours
// (also where there is no alternate screen), normal cursor, keypad off, the
// alternate screen left.
std::string ResetBytes();
// The terminal curses has started on can place the cursor.
bool CanPlaceCursor();

}  // namespace console

/*
 * Draws boxes between given corners, and ends the program by clearing the screen and throwing, so
 * that the stack unwinds.
 */
#include "screens/ui/frame.h"

#include <string>

#include "console/console.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"
#include "base/exit_codes.h"

void DrawFrame(int x1, int y1, int x2, int y2) {
  // Both side columns are taken off: 15 to 65 leaves 49. x2 must exceed x1, or the cast wraps
  // around.
  const auto inner = static_cast<std::size_t>(x2 - x1 - 1);
  std::string horizontal;
  for (std::size_t i = 0; i < inner; ++i) horizontal += "═"_cp;
  const std::string side = "║"_cp + std::string(inner, ' ') + "║"_cp;

  console::MoveCursor(x1, y1);
  console::WriteText("╔"_cp + horizontal + "╗"_cp);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    console::MoveCursor(x1, row);
    console::WriteText(side);
  }
  console::MoveCursor(x1, y2);
  console::WriteText("╚"_cp + horizontal + "╝"_cp);
}

void QuitProgram() {
  UseColours(ColourRole::ProgramEnd);
  console::ClearScreen();
  throw ProgramEnd{kExitSuccess};
}

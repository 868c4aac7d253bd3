/*
 * Keeps the program's one screen in memory as a flat, row-by-row array of cells, and offers it
 * through free functions that forward to it. Clearing, writing and ending a line then call the
 * write observer, if one is set; cursor moves and colour changes do not. Reading a key hands the
 * screen to the attached key source, which must be set first.
 */
#include "console/console.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string_view>

namespace console {

Screen::Screen() { Clear(); }

void Screen::MoveCursor(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
}

void Screen::Clear() {
  cells_.fill(Cell{' ', fg_, bg_});
  column_ = 1;
  row_ = 1;
}

void Screen::ScrollUp() {
  // The ranges overlap; a forward copy is right because the destination starts before the source.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', fg_, bg_});
}

void Screen::Write(std::string_view text) {
  for (const char c : text) {
    // Positions count from 1: column 80 of row 25 is cell 24 * 80 + 79 = 1999, the last.
    cells_[(row_ - 1) * kColumns + (column_ - 1)] =
        Cell{static_cast<std::uint8_t>(c), fg_, bg_};
    if (++column_ > kColumns) EndLine();
  }
}

void Screen::EndLine() {
  column_ = 1;
  if (row_ == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

namespace {
KeySource* keySource = nullptr;
WriteObserver writeObserver = nullptr;
ColourScheme colourScheme = ColourScheme::kReadable;
}

ColourScheme ColourSchemeNamed(const char* value) {
  // Null is tested first, as a string_view must not be built from it; the match is case-sensitive.
  return value != nullptr && std::string_view(value) == "classic" ? ColourScheme::kClassic
                                                                  : ColourScheme::kReadable;
}

ColourScheme CurrentColourScheme() { return colourScheme; }
void SetColourScheme(ColourScheme scheme) { colourScheme = scheme; }

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void AttachKeySource(KeySource* source) { keySource = source; }

void MoveCursor(int column, int row) { TheScreen().MoveCursor(column, row); }
int CursorColumn() { return TheScreen().CursorColumn(); }
int CursorRow() { return TheScreen().CursorRow(); }
void SetForeground(int colour) { TheScreen().SetForeground(colour); }
void SetBackground(int colour) { TheScreen().SetBackground(colour); }
void ClearScreen() {
  TheScreen().Clear();
  if (writeObserver != nullptr) writeObserver();
}
void WriteText(std::string_view text) {
  TheScreen().Write(text);
  if (writeObserver != nullptr) writeObserver();
}

void EndLine() {
  TheScreen().EndLine();
  if (writeObserver != nullptr) writeObserver();
}

void SetWriteObserver(WriteObserver observer) { writeObserver = observer; }

void ResetConsole() {
  // Assigned in place, so references from TheScreen() stay valid; the colour scheme is kept.
  TheScreen() = Screen();
  keySource = nullptr;
  writeObserver = nullptr;
}

std::uint8_t ReadKeyCode() {
  if (keySource == nullptr) {
    std::fputs("vitkomer: no keyboard attached\n", stderr);
    std::abort();
  }
  return keySource->ReadKey(TheScreen());
}

}  // namespace console

#pragma once
// curses on the real terminal: it sets the terminal up, clears it, ends and
// resumes it, shows the notice of a too small window, and on the rare
// terminal the own frame writer cannot drive draws the frames.
#include <cstdio>
#include <string>

#include "console/cell_style.h"
#include "console/console.h"

namespace console {

class CursesScreen {
 public:
  // Reads the terminal description, once, and starts curses on it. curses
  // writes through a copy of standard output, so that what it has prepared
  // can be sent nowhere when the terminal is refused after all. Refuses,
  // with the reason, a type without a description or a cursor to place.
  bool Start(const char* type, std::string& reason);
  // Input as the key decoder takes it: no echo, every byte at once, but
  // Ctrl+C still interrupts.
  void SetInputModes();
  // The palette for the terminal's colours, its pairs set up; NO_COLOR set
  // to a non-empty value draws as on a terminal without colours.
  Palette SetUpColours();
  // Where the frames are written.
  int OutputDescriptor() const;
  int Lines() const;
  int Columns() const;
  // Where curses has the cursor on the terminal.
  int CursorRow() const;
  int CursorColumn() const;

  // Draws the cells of `screen` that differ from `shown` (all when nullptr).
  void Show(const Screen& screen, const Screen* shown, const Palette& palette);
  // The screen cleared; curses no longer knows what the terminal shows.
  void Clear();
  // curses no longer knows what the terminal shows: its next update is whole.
  void ForgetShown();
  void ShowTooSmallNotice();
  // Takes up the size of the terminal; its next update is whole.
  void Resize();
  // Ends curses for now, the cursor home; taken up again at the next update.
  void End();
  // After a stop: the terminal's modes now are those to give back at an End.
  void Resume();
  void Delete();

 private:
  void* screen_ = nullptr;  // the curses SCREEN
  std::FILE* output_ = nullptr;  // curses writes through its own copy of stdout
};

}  // namespace console

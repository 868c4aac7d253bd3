#pragma once
// The own frame writer: from the cells a terminal shows to the next frame's
// with the fewest bytes it can, keeping the colours and the cursor from one
// frame to the next instead of resetting them after every update as curses
// does. Pure: cells and capabilities in, bytes out.
#include <array>
#include <string>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "console/terminal_capabilities.h"

namespace console {

// The writer drives terminals that place the cursor and set colours and
// attributes by the usual capabilities, may move while the colours are set,
// and do not scroll when the last cell of the screen is written.
bool WriterCanDrive(const TerminalCapabilities& capabilities, const Palette& palette);

class FrameWriter {
 public:
  FrameWriter() = default;
  FrameWriter(TerminalCapabilities capabilities, const Palette& palette);

  // The terminal's pen and cursor are no longer known: curses has written.
  void Forget();
  // The bytes that make the terminal show `next`, its cursor where `next` has
  // it. `previous` is what the terminal shows; nullptr for a screen curses
  // has just cleared, which is cleared once more (see Frame's source). The
  // terminal is `columns` x `lines` cells.
  std::string Frame(const Screen* previous, const Screen& next, int columns, int lines);
  // Before curses writes again: the pen it always leaves, the terminal's own
  // colours, and the cursor where curses has it.
  std::string HandBack(int row, int column);
  // The whole screen cleared in the terminal's own colours, which it keeps
  // where it has no alternate screen; the cursor then where curses has it.
  std::string ClearInOwnColours(int row, int column);

 private:
  struct Pen {
    int foreground = -1;  // terminal colour numbers; -1 the terminal's own
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  Pen PenOf(const Cell& cell) const;
  bool Erasable(const Cell& cell, const Pen& pen) const;
  void SetPen(const Pen& pen);
  void MoveTo(int row, int column);
  // Writes cells [column, end) of a row, all to be sent, each its own look.
  void WriteRun(const Screen& screen, int row, int column, int end, int columns);
  void ClearWholeScreen(const Screen& screen, int columns, int lines, std::array<bool, kColumns * kRows>& done);

  TerminalCapabilities capabilities_;
  Palette palette_;
  std::vector<Pen> pairPens_;  // by pair number
  bool penKnown_ = false;
  Pen pen_;
  int cursorRow_ = -1;  // -1: not known
  int cursorColumn_ = -1;  // kColumns: past the last column, the wrap pending
  std::string out_;
};

}  // namespace console

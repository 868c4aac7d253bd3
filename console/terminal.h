#pragma once
// The real terminal: shows the virtual screen in the top-left 80x25 cells of
// the terminal and reads the keyboard. curses sets the terminal up and, on
// the rare terminal of an unusual kind, draws the frames; otherwise the
// frames are written by the own frame writer. The input bytes are read and
// decoded by TerminalInput. Whatever way the program ends, the terminal is
// left in the state it was found in (see terminal_signals.h).
#include <termios.h>

#include <cstdint>
#include <string>

#include "console/cell_style.h"
#include "console/console.h"
#include "console/curses_screen.h"
#include "console/frame_writer.h"
#include "console/terminal_input.h"

namespace console {

class Terminal : public KeySource {
 public:
  Terminal() = default;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() override { Close(); }

  // Takes over the terminal. Refuses, with the reason in `reason` and before
  // anything is written, when standard input or output is no terminal or the
  // terminal type is unknown or cannot place the cursor. NO_COLOR set to a
  // non-empty value draws as on a terminal without colours.
  bool Open(std::string& reason);
  // Gives the terminal back as it was found. Safe to call more than once.
  void Close();

  // Shows the screen now, without waiting for a key.
  void Show(const Screen& screen);

  std::uint8_t ReadKey(const Screen& screen) override;

 private:
  void HandleSignals(const Screen* screen);
  // Ctrl+Z: gives the terminal back, stops, and takes it again on resuming.
  void Suspend();
  void Resize();
  void DrawNotice();
  void ShowWritten(const Screen& screen);
  void Flush();
  // Before curses writes again, after the own writer has.
  void HandBackToCurses();
  // On the way out: the whole screen cleared in the terminal's own colours.
  void ClearInOwnColours();

  bool open_ = false;
  struct termios programModes_ {};  // the modes the program runs in
  CursesScreen curses_;
  bool tooSmall_ = false;
  bool frameValid_ = false;  // shown_ holds what the terminal shows
  Screen shown_;
  Palette palette_;
  bool ownWriter_ = false;
  FrameWriter writer_;
  bool curscrStale_ = false;  // curses no longer knows what the terminal shows
  std::string out_;
  TerminalInput input_;
};

}  // namespace console

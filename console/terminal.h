#pragma once
// The real terminal: shows the virtual screen in the top-left 80x25 cells of
// the terminal and reads the keyboard. curses sets the terminal up and, on
// the rare terminal of an unusual kind, draws the frames; otherwise the
// frames are written here. The input bytes are read here and decoded by
// KeyDecoder. Whatever way the program ends, the terminal is left in the
// state it was found in.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "console/key_decoder.h"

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
  // The steps of Open.
  bool StartCurses(const char* type, std::string& reason);
  void SetInputModes();
  void SetUpColours();

  void HandleSignals(const Screen* screen);
  // Ctrl+Z: gives the terminal back, stops, and takes it again on resuming.
  void Suspend();
  void Resize();
  void DrawNotice();
  // The frame through curses, on terminals the own writer below cannot drive.
  void ShowThroughCurses(const Screen& screen);

  // The own writer: sends the changed cells with the fewest bytes it can,
  // keeping the colours and the cursor from one frame to the next instead
  // of resetting them after every update as curses does.
  struct Pen {
    int foreground = -1;  // terminal colour numbers; -1 the terminal's own
    int background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  void SetUpWriter();
  Pen PenOf(const Cell& cell) const;
  void SetPen(const Pen& pen);
  void MoveTo(int row, int column);
  // Writes cells [column, end) of a row, all to be sent, each its own look.
  void WriteRun(const Screen& screen, int row, int column, int end);
  void ClearWholeScreen(const Screen& screen, std::array<bool, kColumns * kRows>& done);
  void ShowWritten(const Screen& screen);
  void Flush();
  // Before curses writes again: the pen it always leaves, the terminal's
  // own colours, and the cursor where it left it.
  void HandBackToCurses();
  // On the way out: the whole screen cleared in the terminal's own colours,
  // which it keeps where it has no alternate screen.
  void ClearInOwnColours();
  // Reads the bytes waiting on standard input, if any, into the key queue.
  // false when the terminal has hung up.
  bool ReadInput();
  void Settle();

  bool open_ = false;
  void* curses_ = nullptr;  // the curses SCREEN
  std::FILE* output_ = nullptr;  // curses writes through its own copy of stdout
  bool tooSmall_ = false;
  bool frameValid_ = false;  // shown_ holds what the terminal shows
  std::array<Cell, kColumns * kRows> shown_{};
  Palette palette_;
  bool ownWriter_ = false;
  bool bce_ = false;  // erasing fills with the pen's background
  bool rep_ = false;  // CSI n b repeats the last character
  std::array<std::string, 256> glyphs_;  // each code page byte, encoded
  std::vector<Pen> pairPens_;            // by pair number
  bool penKnown_ = false;
  Pen pen_;
  int cursorRow_ = -1;  // -1: not known
  int cursorColumn_ = -1;  // kColumns: past the last column, the wrap pending
  bool curscrStale_ = false;  // curses no longer knows what the terminal shows
  std::string out_;
  std::string sgr0_, op_, bold_, reverse_, erase_, clear_, return_, down_;
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::chrono::steady_clock::time_point lastTick_{};
};

}  // namespace console

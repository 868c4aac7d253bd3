#pragma once
// The real terminal: shows the virtual screen in the top-left 80x25 cells of
// the terminal and reads the keyboard. Output goes through curses; the input
// bytes are read here and decoded by KeyDecoder. Whatever way the program
// ends, the terminal is left in the state it was found in.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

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
  // terminal type is unknown or cannot place the cursor.
  bool Open(std::string& reason);
  // Gives the terminal back as it was found. Safe to call more than once.
  void Close();

  // Shows the screen now, without waiting for a key.
  void Show(const Screen& screen);

  std::uint8_t ReadKey(const Screen& screen) override;

 private:
  void HandleSignals(const Screen* screen);
  [[noreturn]] void DieOfSignal(int signal);
  void Resize();
  void DrawNotice();
  // Reads the bytes waiting on standard input, if any, into the key queue.
  // false when the terminal has hung up.
  bool ReadInput();
  void Settle();

  bool open_ = false;
  void* curses_ = nullptr;  // the curses SCREEN
  bool tooSmall_ = false;
  bool frameValid_ = false;  // shown_ holds what the terminal shows
  std::array<Cell, kColumns * kRows> shown_{};
  bool brightByColour_ = false;
  bool pairZeroFree_ = false;
  bool colours_ = false;
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::chrono::steady_clock::time_point lastTick_{};
};

}  // namespace console

#pragma once
// The keyboard of the real terminal: the bytes waiting on standard input,
// decoded by KeyDecoder into key codes, and the wait for the next byte, for
// an Esc to settle, or for a signal.
#include <chrono>
#include <cstdint>
#include <deque>

#include "console/key_decoder.h"

namespace console {

class TerminalInput {
 public:
  // Decodes in the locale's character set from now on, nothing queued.
  void Start();
  void Stop();

  // Reads the bytes waiting on standard input, if any, into the key queue;
  // with `passOn` false (while the screen cannot be seen) the keys are
  // dropped. false when the terminal has hung up.
  bool Read(bool passOn);
  // The keys that the time passed since the last byte completes.
  void Settle(bool passOn);
  // The next key in the queue, if any.
  bool Next(std::uint8_t& code);
  // Waits for input, for the pending bytes to settle, or for a byte on
  // `wake`, which is drained.
  void Wait(int wake);

 private:
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::chrono::steady_clock::time_point lastTick_{};
};

}  // namespace console

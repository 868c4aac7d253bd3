#pragma once
// Turns the bytes a terminal sends for key presses into the program's key
// codes: a plain key gives its CP866 code, an extended key gives 0 and then
// its scan code. It does no I/O and reads no clock: the caller feeds it the
// bytes as they come and tells it how much time has passed, so that a lone
// ESC can be told from the first byte of a key's escape sequence.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class KeyDecoder {
 public:
  // A lone ESC followed by this much silence is the Esc key. Terminals send
  // the bytes of one key together, so the wait is short enough to go unseen.
  static constexpr int kEscWaitMs = 25;

  // Decodes the bytes that just arrived, appending the finished key codes.
  // A sequence cut by the end of the bytes waits for the next call.
  void Feed(std::string_view bytes, std::vector<std::uint8_t>& out);
  // ms milliseconds of silence have passed: an ESC left waiting that long is
  // the Esc key; an escape sequence left unfinished is dropped.
  void Elapse(int ms, std::vector<std::uint8_t>& out);

  // How many milliseconds of silence will settle the bytes held back now,
  // or -1 when nothing waits on time.
  int MsUntilSettled() const;

 private:
  // Decodes from the start of pending_; false when more bytes are needed.
  bool DecodeOne(std::vector<std::uint8_t>& out);
  bool DecodeEscape(std::vector<std::uint8_t>& out);
  bool DecodeUtf8(std::vector<std::uint8_t>& out);
  void Consume(std::size_t count) { pending_.erase(0, count); }

  std::string pending_;
  int silentMs_ = 0;
  // Inside an overlong escape sequence: its bytes are skipped up to the end.
  bool skippingSequence_ = false;
};

}  // namespace console

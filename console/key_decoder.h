#pragma once
// Turns the bytes a terminal sends for key presses into the program's key
// codes: a plain key gives its CP866 code, an extended key gives 0 and then
// its scan code. It does no I/O and reads no clock: the caller feeds it the
// bytes as they come and tells it how much time has passed, so that a lone
// ESC can be told from the first byte of a key's escape sequence or of an
// Alt key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The character set typed text arrives in: UTF-8, or one byte a character,
// with the CP866 code of each byte from 128 up.
struct TypedCharacters {
  bool singleByte = false;
  // For a single-byte set: the code of byte 128 + i, or -1 when the code
  // page has none.
  std::array<std::int16_t, 128> highHalf{};
};

// The character set of the C library's current LC_CTYPE locale, as its own
// conversion reads the bytes. UTF-8 for a UTF-8 locale, and for one whose
// bytes above 127 spell nothing, or take more than one byte a character.
TypedCharacters LocaleCharacters();

class KeyDecoder {
 public:
  KeyDecoder() = default;
  explicit KeyDecoder(const TypedCharacters& characters) : characters_(characters) {}

  // A lone ESC followed by this much silence is the Esc key. Terminals send
  // the bytes of one key together, so the wait is short enough to go unseen.
  // ESC and a printable character within the wait are Alt and that key,
  // which is no key of the program: nothing comes of it.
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
  bool DecodeCharacter(std::vector<std::uint8_t>& out);
  // The length of the character at pending_[at] (bytes from 128 up) and
  // its CP866 code, -1 when it has none; length 0 when more bytes are needed
  // to tell, code kNoCharacter when the bytes spell no character.
  static constexpr int kNoCharacter = -2;
  struct Character {
    std::size_t length;
    int code;
  };
  Character ReadCharacter(std::size_t at) const;
  void Consume(std::size_t count) { pending_.erase(0, count); }

  TypedCharacters characters_;
  std::string pending_;
  int silentMs_ = 0;
  // Inside an overlong escape sequence: its bytes are skipped up to the end.
  bool skippingSequence_ = false;
};

}  // namespace console

#include "engine/cp866.h"

namespace cp866 {

namespace {

// Writes the UTF-8 bytes of the CP866 text at out, up to three a character;
// gives the end of what it wrote.
char* WriteUtf8(std::string_view cp866Text, char* out) {
  for (const char c : cp866Text) {
    const char32_t cp = ToUnicode(static_cast<std::uint8_t>(c));
    if (cp < 0x80) {
      *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out++ = static_cast<char>(0xC0 | (cp >> 6));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out++ = static_cast<char>(0xE0 | (cp >> 12));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::string_view cp866Text) {
  // A short text is written aside first, so that its string is of its own
  // size, with no room reserved on the heap that it does not need.
  char small[96];
  if (cp866Text.size() * 3 <= sizeof small) return std::string(small, WriteUtf8(cp866Text, small));
  std::string out(cp866Text.size() * 3, '\0');
  out.resize(static_cast<std::size_t>(WriteUtf8(cp866Text, out.data()) - out.data()));
  return out;
}

std::string FromUtf8(std::string_view utf8Text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8Text.size()) {
    const int code = FromUnicode(DecodeUtf8(utf8Text, pos));
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace cp866

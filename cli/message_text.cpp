#include "cli/message_text.h"

#include "engine/cp866.h"

namespace {

// The prefix (\x or \u) and the value in that many hexadecimal digits.
std::string Hex(std::string_view prefix, unsigned value, int digits) {
  // Takes four bits at a time from the highest digit down, which keeps leading zeros: 0x9B in four
  // digits uses shifts 12, 8, 4, 0 and gives 009b.
  std::string text(prefix);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += "0123456789abcdef"[(value >> shift) & 0xF];
  return text;
}

// The marks, embeddings, overrides and isolates of direction and the line
// and paragraph separators: quoted raw, a value could reorder or break how
// a message or a file name reads.
bool ReordersText(char32_t cp) {
  return cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
         cp == 0x2028 || cp == 0x2029;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const char32_t cp = cp866::DecodeUtf8(text, at);
    if (cp == cp866::kInvalid) {
      out += Hex("\\x", static_cast<unsigned char>(text[start]), 2);
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == 0x1B) {
      out += "\\e";
    } else if (cp < 0x20 || cp == 0x7F) {
      out += Hex("\\x", static_cast<unsigned>(cp), 2);
    } else if ((cp >= 0x80 && cp < 0xA0) || ReordersText(cp)) {
      out += Hex("\\u", static_cast<unsigned>(cp), 4);
    } else {
      out.append(text, start, at - start);
    }
  }
  return out;
}

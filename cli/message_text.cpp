#include "cli/message_text.h"

#include <cstdio>

#include "engine/cp866.h"

namespace {

std::string Hex(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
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
      out += Hex("\\x%02x", static_cast<unsigned char>(text[start]));
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == 0x1B) {
      out += "\\e";
    } else if (cp < 0x20 || cp == 0x7F) {
      out += Hex("\\x%02x", static_cast<unsigned>(cp));
    } else if (cp >= 0x80 && cp < 0xA0) {
      out += Hex("\\u%04x", static_cast<unsigned>(cp));
    } else {
      out.append(text, start, at - start);
    }
  }
  return out;
}

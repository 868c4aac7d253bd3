#pragma once
// CP866 is the program's only character set. Literals are written in UTF-8
// in the source and turned into CP866 bytes by the compiler: a character the
// code page lacks stops the build instead of becoming a wrong byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode code points of CP866 bytes 128..255.
inline constexpr char32_t kHighHalf[128] = {
    // 128..159: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 160..175: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 176..223: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 224..239: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 240..255
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The CP866 byte of a code point, or -1 when the code page has none.
constexpr int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i)
    if (kHighHalf[i] == cp) return 128 + i;
  return -1;
}

constexpr char32_t ToUnicode(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : kHighHalf[byte - 128];
}

// How the UTF-8 sequence at the start of some bytes reads. Strict: an
// overlong form, a surrogate or a code point above U+10FFFF is malformed, so
// no byte string can stand for a character (NUL, ESC) that it does not spell.
struct Utf8Sequence {
  enum Kind : std::uint8_t { kCharacter, kMalformed, kCut };
  Kind kind;
  char32_t cp;         // the character, for kCharacter
  std::size_t length;  // its bytes; 1 for a malformed one, whose first byte is skipped
};

// A cut sequence is the start of a character whose other bytes are not there
// (yet). bytes must not be empty.
constexpr Utf8Sequence ReadUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Sequence::kCharacter, lead, 1};
  std::size_t length = 0;
  // The second byte's range is narrower after some leads: that is what
  // rules out the overlong forms, the surrogates and the too large.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8Sequence::kMalformed, 0, 1};
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Sequence::kCut, 0, i};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
      return {Utf8Sequence::kMalformed, 0, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  return {Utf8Sequence::kCharacter, cp, length};
}

// What DecodeUtf8 gives for a malformed or cut sequence.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the character at text[pos] and advances pos past it; a malformed
// or cut one gives kInvalid and advances pos by one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const Utf8Sequence sequence = ReadUtf8(text.substr(pos));
  if (sequence.kind != Utf8Sequence::kCharacter) {
    ++pos;
    return kInvalid;
  }
  pos += sequence.length;
  return sequence.cp;
}

template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
};

template <std::size_t N>
struct EncodedLiteral {
  char bytes[N]{};
  std::size_t size = 0;
};

// Not constexpr on purpose: reaching it during constant evaluation makes the
// literal ill-formed, which is how a character outside CP866 is reported.
void CharacterHasNoCp866Code();

template <std::size_t N>
consteval EncodedLiteral<N> Encode(const Utf8Literal<N>& literal) {
  EncodedLiteral<N> out;
  const std::string_view text(literal.chars, N - 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const int code = FromUnicode(DecodeUtf8(text, pos));
    if (code < 0) CharacterHasNoCp866Code();
    out.bytes[out.size++] = static_cast<char>(code);
  }
  return out;
}

template <Utf8Literal L>
struct Constant {
  static constexpr EncodedLiteral value = Encode(L);
};

// Runtime conversions, for the terminal, file names and test assertions.
std::string ToUtf8(std::string_view cp866Text);
// Characters with no CP866 code are dropped.
std::string FromUtf8(std::string_view utf8Text);

}  // namespace cp866

// "Выход"_cp: the CP866 bytes of a UTF-8 literal, converted while compiling.
template <cp866::Utf8Literal L>
std::string operator""_cp() {
  return std::string(cp866::Constant<L>::value.bytes, cp866::Constant<L>::value.size);
}

// The same as a view of bytes with static storage, for constant tables.
template <cp866::Utf8Literal L>
constexpr std::string_view operator""_cpv() {
  return std::string_view(cp866::Constant<L>::value.bytes, cp866::Constant<L>::value.size);
}

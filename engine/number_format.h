#pragma once
// Numbers as texts and texts as numbers, for the prompts, the screens and
// the report.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A digit or the decimal point: what a typed number may hold.
constexpr bool IsNumberCharacter(char c) { return IsDigit(c) || c == '.'; }
// A typed number takes a comma for its decimal point, anywhere: a Russian
// keyboard layout gives a comma on the keypad's decimal key.
constexpr char TypedAsPoint(char c) { return c == ',' ? '.' : c; }
// A comma between two digits is a decimal comma ("12,5").
constexpr bool IsDecimalComma(std::string_view text, std::size_t at) {
  return at >= 1 && at + 1 < text.size() && text[at] == ',' && IsDigit(text[at - 1]) && IsDigit(text[at + 1]);
}

// Whether text is digits with at most one point, the whole text.
constexpr bool IsDecimalText(std::string_view text) {
  std::size_t points = 0;
  for (const char c : text) {
    if (!IsNumberCharacter(c)) return false;
    if (c == '.') ++points;
  }
  return !text.empty() && points <= 1;
}

// The value of a decimal text (IsDecimalText) of at most 15 digits: its
// digits as a whole number, exact in a double as is the power of ten, and
// one correctly rounded division give the double nearest to the decimal.
// Nothing for a longer text.
constexpr std::optional<double> ShortDecimalValue(std::string_view text) {
  constexpr std::size_t kExactDigits = 15;
  double whole = 0;
  double scale = 1;
  std::size_t digits = 0;
  bool fraction = false;
  for (const char c : text) {
    if (c == '.') {
      fraction = true;
      continue;
    }
    if (++digits > kExactDigits) return std::nullopt;
    whole = whole * 10 + (c - '0');
    if (fraction) scale *= 10;
  }
  return whole / scale;
}

// The value of a text that is digits with at most one point, the whole text
// ("12", "0.5", ".5", "5."); a lone point is 0. Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);

// Keeps only the digits and points of a text: "ШВ 3" gives "3".
std::string KeepDigitsAndPoint(std::string_view text);
// A decimal comma between two digits ("12,5", " 6,5", as the later
// catalogue rows write them) turned into the point; the rest as it stands.
std::string WithDecimalPoint(std::string_view text);
// A typed number's text (a prompt's, the design file's, an option's) with
// every comma as the point (TypedAsPoint); the rest as it stands.
std::string WithCommaAsPoint(std::string_view text);
// The shortest plain decimal text of x with at most ten decimals, rounded
// with halves away from zero; the empty text for zero.
std::string FormatReal(double x);
// x rounded to c decimals by its FormatReal text, never carrying past the
// last kept digit: 0.1996 gives 0.199.
double RoundToDecimals(double x, int c);

// The (w, d) field rule: fixed-point with d decimals, halves of the stored
// value away from zero, right-aligned in w characters, never cut.
std::string FormatFixed(double value, int width, int decimals);
// The same with the stored value cut to d decimals toward zero: for a
// figure not below 0, the largest text not above it, as a limit's figures
// are shown so that the text still passes the limit.
std::string FormatFixedTowardZero(double value, int width, int decimals);
// The whole turns a winding is shown with: the nearest whole number, an
// exact half to the even one.
double WholeTurns(double turns);
// A turn count as WholeTurns, right-aligned in width characters. Any
// magnitude is shown in full.
std::string FormatTurns(double turns, int width);
// A whole number right-aligned in width characters.
std::string FormatInteger(long long value, int width);

}  // namespace engine

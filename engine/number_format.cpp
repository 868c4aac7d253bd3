#include "engine/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// The exact decimal expansion of |x|: a double has at most 1074 binary
// fractional digits, and each gives exactly one decimal digit.
std::string ExactDecimal(double x) {
  x = std::fabs(x);
  int exponent = 0;
  std::frexp(x, &exponent);
  int precision = 53 - exponent;
  if (precision < 0) precision = 0;
  if (precision > 1074) precision = 1074;
  std::vector<char> buffer(static_cast<std::size_t>(precision) + 400);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                    std::chars_format::fixed, precision);
  std::string text(buffer.data(), result.ptr);
  if (text.find('.') == std::string::npos) text += '.';
  return text;
}

// Rounds the decimal text digits.fraction to `decimals` places, halves away
// from zero.
std::string RoundText(const std::string& exact, int decimals) {
  const auto point = exact.find('.');
  std::string integerPart = exact.substr(0, point);
  std::string fraction = exact.substr(point + 1);
  const auto keep = static_cast<std::size_t>(decimals);
  if (fraction.size() < keep + 1) fraction.append(keep + 1 - fraction.size(), '0');
  const bool roundUp = fraction[keep] >= '5';
  std::string digits = integerPart + fraction.substr(0, keep);
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  const std::size_t integerDigits = digits.size() - keep;
  std::string text = digits.substr(0, integerDigits);
  if (keep > 0) text += '.' + digits.substr(integerDigits);
  return text;
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Only a value whose lowest set bit is worth half of the last decimal kept
// lies exactly between two texts: x * 2^(d+1) is then an odd integer.
bool IsTie(double x, int decimals) {
  const double scaled = std::ldexp(std::fabs(x), decimals + 1);
  return scaled == std::floor(scaled) && std::fmod(scaled, 2) == 1;
}

// |x|·10^d rounded to a whole number, halves away from zero, for d up to 3
// and |x| below 2^52: |x| is m·2^-s with a whole m below 2^53, so m·10^d
// stays below 2^63 and is exact, and the bits shifted out of it decide the
// rounding. Nothing outside that range.
std::optional<std::uint64_t> RoundedUnits(double x, int decimals) {
  constexpr std::uint64_t kScales[] = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  // Zero and the subnormals lie far below a half of 10^-3.
  if (biasedExponent == 0) return 0;
  const int shift = 1075 - biasedExponent;
  if (shift < 1) return std::nullopt;
  // Shifted by 64 bits or more, what is below 2^63 stays below a half.
  if (shift > 63) return 0;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const std::uint64_t scaled = mantissa * kScales[decimals];
  return (scaled >> shift) + ((scaled >> (shift - 1)) & 1);
}

// The text of units/10^d with d decimals, a minus before it when asked,
// right-aligned in width characters.
std::string FixedText(std::uint64_t units, bool minus, int width, int decimals) {
  char buffer[32];
  char* start = buffer + sizeof buffer;
  int digits = 0;
  do {
    if (digits == decimals && digits > 0) *--start = '.';
    *--start = static_cast<char>('0' + units % 10);
    units /= 10;
    ++digits;
  } while (units != 0 || digits <= decimals);
  if (minus) *--start = '-';
  const auto size = static_cast<int>(buffer + sizeof buffer - start);
  if (size >= width) return std::string(start, static_cast<std::size_t>(size));
  std::string text(static_cast<std::size_t>(width - size), ' ');
  return text.append(start, static_cast<std::size_t>(size));
}

// |x| to d decimals. Off a tie, to_chars rounds the stored value as the
// exact expansion does; on one it would go to the even digit, so ties take
// the exact path, halves away from zero.
std::string RoundedMagnitude(double x, int decimals) {
  if (IsTie(x, decimals)) return RoundText(ExactDecimal(x), decimals);
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return RoundText(ExactDecimal(x), decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Read here rather than by the C library so that the locale cannot change it.
std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsDecimalText(text)) return std::nullopt;
  if (const std::optional<double> value = ShortDecimalValue(text)) return value;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string KeepDigitsAndPoint(std::string_view text) {
  std::string result;
  for (const char c : text)
    if (IsNumberCharacter(c)) result += c;
  return result;
}

std::string WithDecimalPoint(std::string_view text) {
  std::string result(text);
  for (std::size_t i = 1; i + 1 < result.size(); ++i)
    if (IsDecimalComma(text, i)) result[i] = '.';
  return result;
}

std::string WithCommaAsPoint(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = TypedAsPoint(c);
  return result;
}

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(std::isnan(value) ? "nan" : "inf", width);
  if (const std::optional<std::uint64_t> units = RoundedUnits(value, decimals))
    return FixedText(*units, std::signbit(value) && *units != 0, width, decimals);
  std::string text = RoundedMagnitude(value, decimals);
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  if (std::signbit(value) && !zero) text.insert(0, 1, '-');
  return PadLeft(text, width);
}

std::string FormatFixedTowardZero(double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(std::isnan(value) ? "nan" : "inf", width);
  const std::string exact = ExactDecimal(value);
  const auto point = exact.find('.');
  std::string fraction = exact.substr(point + 1, static_cast<std::size_t>(decimals));
  fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
  std::string text = exact.substr(0, point) + (decimals > 0 ? "." + fraction : "");
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  if (std::signbit(value) && !zero) text.insert(0, 1, '-');
  return PadLeft(text, width);
}

std::string FormatReal(double x) {
  std::string text = KeepDigitsAndPoint(FormatFixed(x, 0, 10));
  const auto point = text.find('.');
  if (point != std::string::npos) {
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
    if (text.size() == point + 1) text.pop_back();
  }
  return text == "0" ? std::string() : text;
}

// The text's rule worked on the integer N = |x| · 10^10 rounded, which long
// double gives exactly unless |x| · 10^10 lies near a half; there, and for
// magnitudes or counts of decimals it does not cover, the text itself.
// C decimals of N: a constant divisor, which the compiler multiplies by.
template <int C>
static std::optional<double> KeptDecimals(double x, std::uint64_t n) {
  static_assert(C >= 1 && C <= 9);
  constexpr auto power = [](int e) {
    std::uint64_t p = 1;
    while (e-- > 0) p *= 10;
    return p;
  };
  constexpr std::uint64_t unit = power(10 - C);
  if (n % power(10) == 0) return x;  // no decimals: x as it stands
  std::uint64_t kept = n / unit;
  if ((n / (unit / 10)) % 10 >= 5 && kept % 10 != 9) ++kept;
  if (kept >= (std::uint64_t{1} << 53)) return std::nullopt;  // beyond a double's exact integers
  // Both exact, so the quotient is the nearest double to the decimal, as reading its text gives.
  return static_cast<double>(kept) / static_cast<double>(power(C));
}

static std::optional<double> RoundToDecimalsByInteger(double x, int c) {
  if (std::numeric_limits<long double>::digits < 64 || c < 1 || c > 9) return std::nullopt;
  const long double scaled = static_cast<long double>(std::fabs(x)) * 1e10L;
  if (!(scaled < 1e17L)) return std::nullopt;
  // Truncation is the floor of a positive value, without a call.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const long double fraction = scaled - static_cast<long double>(whole);
  // The product's error is below 2^-64 of it.
  if (std::fabs(fraction - 0.5L) <= scaled * 0x1p-62L) return std::nullopt;
  const std::uint64_t n = fraction > 0.5L ? whole + 1 : whole;
  switch (c) {
    case 1: return KeptDecimals<1>(x, n);
    case 2: return KeptDecimals<2>(x, n);
    case 3: return KeptDecimals<3>(x, n);
    case 4: return KeptDecimals<4>(x, n);
    case 5: return KeptDecimals<5>(x, n);
    case 6: return KeptDecimals<6>(x, n);
    case 7: return KeptDecimals<7>(x, n);
    case 8: return KeptDecimals<8>(x, n);
    default: return KeptDecimals<9>(x, n);
  }
}

double RoundToDecimals(double x, int c) {
  if (const std::optional<double> fast = RoundToDecimalsByInteger(x, c)) return *fast;
  std::string s = FormatReal(x);
  const auto point = s.find('.');
  if (point == std::string::npos) return x;
  const auto keptEnd = point + static_cast<std::size_t>(c);  // index of the c-th decimal
  if (s.size() > keptEnd + 1 && s[keptEnd + 1] >= '5' && s[keptEnd] != '9') ++s[keptEnd];
  if (s.size() > keptEnd + 1) s.resize(keptEnd + 1);
  return ParseDecimal(s).value_or(0);
}

// nearbyint rounds an exact half to the even neighbour in the default
// rounding mode.
double WholeTurns(double turns) { return std::nearbyint(turns); }

// The whole value is printed without a narrow integer.
std::string FormatTurns(double turns, int width) { return FormatFixed(WholeTurns(turns), width, 0); }

std::string FormatInteger(long long value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace engine

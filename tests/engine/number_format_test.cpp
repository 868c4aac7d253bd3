#include "engine/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <optional>
#include <string>
#include <system_error>
#include <vector>
#include <algorithm>

namespace {

// The texts as the exact decimal expansion gives them, kept here as the
// reference for the program's faster path: every binary fractional digit
// gives one decimal digit, then halves away from zero.
std::string ExactRounded(double x, int decimals) {
  x = std::fabs(x);
  int exponent = 0;
  std::frexp(x, &exponent);
  const int precision = std::clamp(53 - exponent, 0, 1074);
  std::vector<char> buffer(static_cast<std::size_t>(precision) + 400);
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, precision).ptr;
  std::string exact(buffer.data(), end);
  if (exact.find('.') == std::string::npos) exact += '.';
  const auto point = exact.find('.');
  std::string fraction = exact.substr(point + 1);
  const auto keep = static_cast<std::size_t>(decimals);
  if (fraction.size() < keep + 1) fraction.append(keep + 1 - fraction.size(), '0');
  std::string digits = exact.substr(0, point) + fraction.substr(0, keep);
  if (fraction[keep] >= '5') {
    std::size_t i = digits.size();
    while (i-- > 0) {
      if (digits[i] != '9') { ++digits[i]; break; }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  const std::size_t integerDigits = digits.size() - keep;
  return digits.substr(0, integerDigits) + (keep > 0 ? "." + digits.substr(integerDigits) : "");
}

std::string ExactFixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : "inf";
  std::string text = ExactRounded(value, decimals);
  if (std::signbit(value) && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
  return text;
}

double ExactRoundToDecimals(double x, int c) {
  std::string s = engine::KeepDigitsAndPoint(ExactFixed(x, 10));
  const auto point = s.find('.');
  if (point != std::string::npos) {
    while (s.size() > point + 1 && s.back() == '0') s.pop_back();
    if (s.size() == point + 1) s.pop_back();
  }
  if (s == "0") s.clear();
  const auto dot = s.find('.');
  if (dot == std::string::npos) return x;
  const auto keptEnd = dot + static_cast<std::size_t>(c);
  if (s.size() > keptEnd + 1 && s[keptEnd + 1] >= '5' && s[keptEnd] != '9') ++s[keptEnd];
  if (s.size() > keptEnd + 1) s.resize(keptEnd + 1);
  return engine::ParseDecimal(s).value_or(0);
}

std::uint64_t Bits(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Every value checked against the exact expansion, for the decimals the
// program uses and a few more; the same bits, so -0 and NaN count too.
void ExpectAsTheExactExpansion(double x) {
  for (const int decimals : {0, 1, 2, 3, 4, 6, 10}) {
    ASSERT_EQ(engine::FormatFixed(x, 0, decimals), ExactFixed(x, decimals)) << std::hexfloat << x << " " << decimals;
  }
  for (const int c : {1, 2, 3, 4, 9, 12}) {
    const double fast = engine::RoundToDecimals(x, c);
    const double exact = ExactRoundToDecimals(x, c);
    ASSERT_TRUE(Bits(fast) == Bits(exact) || (std::isnan(fast) && std::isnan(exact)))
        << std::hexfloat << x << " " << c << ": " << fast << " against " << exact;
  }
}

TEST(NumberTexts, AsTheExactExpansionAtTheEdges) {
  std::vector<double> values{0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                             INFINITY, -INFINITY, NAN, 1e17, 1e16, 9.99999999995e6, 0.00000000005,
                             0.00000000015, 2.675, 1.005, 0.125, 0.375, -0.5, -2.5, 999.9995, 0.0004999999999,
                             // Where the whole-number path for up to 3 decimals ends: 2^52 above, and
                             // below, the magnitudes whose m·10^d is shifted by 63 and 64 bits.
                             0x1p52, std::nextafter(0x1p52, 0.0), 0x1p52 + 1, -0x1p52, 0x1p-11,
                             std::nextafter(0x1p-11, 0.0), 0x1p-12, 0.0005, 0.0015, -0.0005};
  // Ties of every count of decimals, m / 2^(d+1) with m odd, and their neighbours.
  for (int d = 0; d <= 11; ++d)
    for (const double m : {1.0, 3.0, 5.0, 7.0, 1001.0, 4095.0, 123457.0, 9007199254740991.0}) {
      const double tie = std::ldexp(m, -(d + 1));
      for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, INFINITY)}) {
        values.push_back(v);
        values.push_back(-v);
      }
    }
  // Next to a half of the tenth decimal, where a rounded product could fall
  // on either side: the stored values a few ulps around it.
  for (const double half : {0.00000000005, 0.12345678905, 1.00000000005, 0.99999999995, 12.34567890125,
                            999999.99999999995, 7654321.00000000015}) {
    double v = half;
    for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 9; ++i, v = std::nextafter(v, INFINITY)) values.push_back(v);
  }
  for (const double v : values) ExpectAsTheExactExpansion(v);
}

TEST(NumberTexts, AsTheExactExpansionOverSeededRandomValues) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> decade(-12, 12);
  for (int i = 0; i < 100000; ++i) {
    // Magnitudes a design meets, and now and then any bit pattern at all.
    double x = std::pow(10.0, decade(random));
    if (i % 10 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&x, &bits, sizeof x);
    } else if (i % 3 == 0) {
      x = std::round(x * 1e4) / 1e4;  // a value typed with a few decimals
    }
    ExpectAsTheExactExpansion(x);
  }
}

TEST(KeepDigitsAndPoint, KeepsOnlyDigitsAndPoints) {
  struct Case { std::string in, out; } cases[] = {
      {"\x98\x82 3", "3"},  // "ШВ 3" in CP866
      {"--10", "10"},
      {" 6.3", "6.3"},
      {"", ""},
      {"\x98\x8b\x8e", ""},  // "ШЛО": letters only
      {"1.2.3", "1.2.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::KeepDigitsAndPoint(c.in), c.out) << c.in;
}

// The one reading of typed numbers and catalogue dimensions: digits with at
// most one point and nothing else.
TEST(ParseDecimal, DigitsWithAtMostOnePoint) {
  struct Case { std::string in; std::optional<double> out; } cases[] = {
      {"12", 12},       {"0.5", 0.5},        {".25", 0.25},        {"12.", 12},
      {".", 0},         {"007.50", 7.5},     {"0.00125", 0.00125}, {"", std::nullopt},
      {"1.2.3", std::nullopt}, {"..", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
      {"-1", std::nullopt},    {"+1", std::nullopt}, {"1e3", std::nullopt}, {"12,5", std::nullopt},
      {"0x1", std::nullopt},   {"\x98\x82 3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ParseDecimal(c.in), c.out) << '"' << c.in << '"';
  for (char c = 0; c < 127; ++c) EXPECT_EQ(engine::IsDigit(c), c >= '0' && c <= '9') << int(c);
  EXPECT_FALSE(engine::IsDigit(static_cast<char>(0xB0)));
}

// Up to 15 digits a text is read by one division; every length must give
// the correctly rounded value, as the C++ library's reading does.
TEST(ParseDecimal, EveryLengthAsTheCorrectlyRoundedReading) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 20000; ++i) {
    const std::size_t digits = 1 + random() % 20;
    std::string text;
    for (std::size_t k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
    if (random() % 4 != 0) text.insert(random() % (digits + 1), 1, '.');
    double want = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), want, std::chars_format::fixed);
    // The library reads no digits in "."; every other text is read whole.
    if (text == ".") want = 0;
    else ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
    ASSERT_EQ(engine::ParseDecimal(text), std::optional(want)) << '"' << text << '"';
  }
}

TEST(WithDecimalPoint, OnlyACommaBetweenDigits) {
  struct Case { std::string in, out; } cases[] = {
      {"12,5", "12.5"}, {" 6,5", " 6.5"}, {"32,6", "32.6"}, {"12.5", "12.5"},
      {",5", ",5"},     {"5,", "5,"},     {"a,5", "a,5"},   {"1,2,3", "1.2.3"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::WithDecimalPoint(c.in), c.out) << c.in;
}

// A typed number's comma is its point wherever it stands; what then is no
// decimal text stays none.
TEST(WithCommaAsPoint, EveryCommaOfATypedNumber) {
  struct Case { std::string in, out; } cases[] = {
      {"12,5", "12.5"}, {",5", ".5"}, {"5,", "5."}, {",", "."},      {"1,2,3", "1.2.3"},
      {"12.5", "12.5"}, {"", ""},     {"-3,5", "-3.5"}, {"a,b", "a.b"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::WithCommaAsPoint(c.in), c.out) << c.in;
  EXPECT_FALSE(engine::IsDecimalText(engine::WithCommaAsPoint("1,2.3")));
}

TEST(FormatReal, ShortestTextWithAtMostTenDecimals) {
  struct Case { double in; std::string out; } cases[] = {
      {0, ""},
      {0.00000000004, ""},
      {0.00000000005, "0.0000000001"},  // the stored value lies just above the half
      {220, "220"},
      {100, "100"},
      {0.5, "0.5"},
      {10.05, "10.05"},
      {0.00001, "0.00001"},
      {1.0 / 3.0, "0.3333333333"},
      {2.0 / 3.0, "0.6666666667"},
      {1.25, "1.25"},
      {0.2, "0.2"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FormatReal(c.in), c.out) << c.in;
}

TEST(FormatReal, HugeValuesFormatInFull) {
  const std::string text = engine::FormatReal(DBL_MAX);
  EXPECT_EQ(text.size(), 309u);
  EXPECT_EQ(text.substr(0, 6), "179769");
}

TEST(RoundToDecimals, RoundsTheTextWithoutCarry) {
  struct Case { double in; double out; } cases[] = {
      {0.2347, 0.235}, {0.2344, 0.234}, {0.0625, 0.063}, {0.1996, 0.199},
      {0.9996, 0.999}, {0.35, 0.35},    {0.354, 0.354},  {1, 1},
      {0, 0},          {0.23449999999, 0.235},            {0.16388, 0.164},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(engine::RoundToDecimals(c.in, 3), c.out) << c.in;
}

TEST(FormatFixed, HalvesOfTheStoredValueGoAwayFromZero) {
  struct Case { double value; int width, decimals; std::string out; } cases[] = {
      {0.125, 0, 2, "0.13"},     // exact half in binary: away from zero
      {0.375, 0, 2, "0.38"},
      {2.675, 0, 2, "2.67"},     // stored just below 2.675
      {1.005, 0, 2, "1.00"},     // stored just below 1.005
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {-2, 8, 2, "   -2.00"},
      {6.912, 8, 2, "    6.91"},
      {14.2531, 8, 2, "   14.25"},
      {9.5, 4, 1, " 9.5"},
      {72.6388, 4, 1, "72.6"},
      {100.0, 4, 1, "100.0"},    // wider than its field: written in full
      {0.02, 2, 3, "0.020"},
      {5.705263, 2, 1, "5.7"},
      {2.5, 2, 1, "2.5"},
      {220, 6, 2, "220.00"},
      {-0.001, 0, 2, "0.00"},
      {0.9999, 0, 3, "1.000"},
      {999.96, 6, 1, "1000.0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::FormatFixed(c.value, c.width, c.decimals), c.out) << c.value;
}

// A limit's figure: the stored value cut, never rounded up past it, so that
// the text read back is not above the value.
TEST(FormatFixed, TowardZeroNeverAboveTheStoredValue) {
  struct Case { double value; int width, decimals; std::string out; } cases[] = {
      {7.7819999, 0, 3, "7.781"},
      {7.782, 0, 3, "7.782"},        // stored just above 7.782
      {2.675, 0, 2, "2.67"},         // stored just below 2.675
      {0.125, 0, 2, "0.12"},         // a half in binary
      {0.9999, 0, 3, "0.999"},
      {999.96, 6, 1, " 999.9"},
      {117.8956, 14, 2, "        117.89"},
      {1000, 0, 3, "1000.000"},
      {5, 0, 0, "5"},
      {5.999, 0, 0, "5"},
      {0, 6, 2, "  0.00"},
      {-0.001, 0, 2, "0.00"},
      {-2.678, 0, 2, "-2.67"},
      {1e22, 0, 1, "10000000000000000000000.0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::FormatFixedTowardZero(c.value, c.width, c.decimals), c.out) << c.value;
  // Read back, the text is never above the value, and it is the nearest
  // text or the one a unit below it.
  for (const double x : {0.1, 0.7, 1.1, 2.3, 7.782, 3.891, 117.89, 1e-3, 12345.678, 0.29, 4.35}) {
    for (const int decimals : {1, 2, 3}) {
      const std::string text = engine::FormatFixedTowardZero(x, 0, decimals);
      const std::string nearest = engine::FormatFixed(x, 0, decimals);
      const double back = engine::ParseDecimal(text).value();
      EXPECT_LE(back, x) << text;
      if (text != nearest) {
        EXPECT_NEAR(engine::ParseDecimal(nearest).value() - back, std::pow(10.0, -decimals), 1e-9) << text;
      }
    }
  }
  EXPECT_EQ(engine::FormatFixedTowardZero(DBL_MAX, 8, 2).size(), 312u);
  EXPECT_EQ(engine::FormatFixedTowardZero(DBL_TRUE_MIN, 8, 2), "    0.00");
}

TEST(FormatFixed, AnyFiniteValueFormats) {
  EXPECT_EQ(engine::FormatFixed(DBL_MAX, 8, 2).size(), 312u);
  EXPECT_EQ(engine::FormatFixed(-DBL_MAX, 8, 2).size(), 313u);
  EXPECT_EQ(engine::FormatFixed(DBL_TRUE_MIN, 8, 2), "    0.00");
}

TEST(FormatTurns, NearestWholeNumberWithHalvesToEven) {
  struct Case { double turns; int width; std::string out; } cases[] = {
      {2.5, 5, "    2"},  {3.5, 5, "    4"},   {967.9, 5, "  968"},
      {52.8, 5, "   53"}, {0.4, 5, "    0"},   {99999.4, 5, "99999"},
      {123456.2, 5, "123456"},
      {1e30, 5, "1000000000000000019884624838656"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FormatTurns(c.turns, c.width), c.out) << c.turns;
}

TEST(FormatInteger, RightAlignsInItsField) {
  EXPECT_EQ(engine::FormatInteger(1, 2), " 1");
  EXPECT_EQ(engine::FormatInteger(12, 2), "12");
  EXPECT_EQ(engine::FormatInteger(123, 2), "123");
}

}  // namespace

#include "engine/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

namespace {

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

TEST(WithDecimalPoint, OnlyACommaBetweenDigits) {
  struct Case { std::string in, out; } cases[] = {
      {"12,5", "12.5"}, {" 6,5", " 6.5"}, {"32,6", "32.6"}, {"12.5", "12.5"},
      {",5", ",5"},     {"5,", "5,"},     {"a,5", "a,5"},   {"1,2,3", "1.2.3"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::WithDecimalPoint(c.in), c.out) << c.in;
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

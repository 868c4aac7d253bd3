// The voltage of a secondary under full load, the turns it needs to give its
// rated voltage there, and the hole fill of a ring core, on hand-worked
// windings.
#include "engine/load_regulation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace engine;

struct UnderLoadCase {
  const char* name;
  LoadedWinding primary, secondary;
  double noLoad, drop, fullLoad;
  std::optional<double> dropPercent;     // (U - U_full) / U
  std::optional<double> regulationPercent;  // (U0 - U_full) / U_full
  bool noTurns, collapses;
  std::optional<double> fullLoadTurns;
};

// Primaries, each with its volts per turn under load worked out:
// (U1 - I1·R1) / N1.
// 220 V, 0.1 A, 100 Ω, 1000 turns: (220 - 10) / 1000 = 0.21 V.
constexpr LoadedWinding kOneSecondaryPrimary{220, 0.1, 1000, 100};
// 200 V, 0.5 A, 20 Ω, 1000 turns: (200 - 10) / 1000 = 0.19 V; its 0.5 A is
// the whole primary current of the two secondaries below.
constexpr LoadedWinding kTwoSecondariesPrimary{200, 0.5, 1000, 20};

const UnderLoadCase kUnderLoadCases[] = {
    // U0 = 220·60/1000 = 13.2; ΔU = 2·0.3 + 0.1·100·60/1000 = 0.6 + 0.6 = 1.2;
    // 13.2 - 1.2 = 12.0: no drop below the rated 12 V, and 1.2/12 = 10 %
    // regulation. Turns: 0.21 - 2·0.3/60 = 0.20 V a turn, 12 / 0.20 = 60
    // exactly, so 60 and not 61.
    {"one secondary, turns exactly whole", kOneSecondaryPrimary, {12, 2, 60, 0.3},
     13.2, 1.2, 12.0, 0.0, 10.0, false, false, 60},
    // U0 = 200·120/1000 = 24; ΔU = 1·1.2 + 0.5·20·0.12 = 1.2 + 1.2 = 2.4;
    // 21.6 V, 2.4/24 = 10 % below; 2.4/21.6 = 11.11 % regulation. Turns:
    // 0.19 - 1.2/120 = 0.18, 24 / 0.18 = 133.3 -> 134.
    {"first of two secondaries", kTwoSecondariesPrimary, {24, 1, 120, 1.2},
     24, 2.4, 21.6, 10.0, 2.4 / 21.6 * 100, false, false, 134},
    // U0 = 200·30/1000 = 6; ΔU = 5·0.12 + 10·0.03 = 0.6 + 0.3 = 0.9; 5.1 V,
    // 15 % below, 0.9/5.1 = 17.65 % regulation. Turns: 0.19 - 5·0.12/30 =
    // 0.17, 6 / 0.17 = 35.3 -> 36.
    {"second of two secondaries", kTwoSecondariesPrimary, {6, 5, 30, 0.12},
     6, 0.9, 5.1, 15.0, 0.9 / 5.1 * 100, false, false, 36},
    // A large resistive drop. U0 = 12; ΔU = 10·2 + 10·0.06 = 20.6; 12 - 20.6
    // = -8.6 V, (12 + 8.6)/12 = 171.67 % below; no regulation of nothing.
    // Turns: 0.19 - 10·2/60 = -0.143 V a turn: no number of turns will do.
    {"own copper above the volts a turn", kTwoSecondariesPrimary, {12, 10, 60, 2},
     12, 20.6, -8.6, 20.6 / 12 * 100, std::nullopt, false, true, std::nullopt},
    // Turns: 0.19 - 1·19/100 = 0 V a turn, both quotients the nearest double
    // to 0.19: none. U0 = 20, ΔU = 19 + 10·0.1 = 20, so exactly 0 V.
    {"own copper exactly the volts a turn", kTwoSecondariesPrimary, {20, 1, 100, 19},
     20, 20, 0, 100, std::nullopt, false, true, std::nullopt},
    // No current, so the secondary drops only across the primary's copper.
    // U0 = 220·11/1000 = 2.42; ΔU = 10·0.011 = 0.11; 2.31 V, the rated one:
    // 0 % below, 0.11/2.31 = 4.76 % regulation. Turns: 0.21 V a turn, 2.31 /
    // 0.21 = 11 exactly (in doubles 11.000000000000002).
    {"no current, turns exactly whole", kOneSecondaryPrimary, {2.31, 0, 11, 0.5},
     2.42, 0.11, 2.31, 0.0, 0.11 / 2.31 * 100, false, false, 11},
    // Rounded up far above the voltage: 1.5 V at 0.22 V a turn is 6.8 turns,
    // wound as 10. U0 = 220·10/1000 = 2.2; ΔU = 0.1·0.5 + 0.1·100·0.01 =
    // 0.15; 2.05 V, (1.5 - 2.05)/1.5 = -36.67 %; 0.15/2.05 = 7.32 %. Turns:
    // 0.21 - 0.1·0.5/10 = 0.205 V a turn, 1.5 / 0.205 = 7.3 -> 8.
    {"turns far above the voltage", kOneSecondaryPrimary, {1.5, 0.1, 10, 0.5},
     2.2, 0.15, 2.05, -0.55 / 1.5 * 100, 0.15 / 2.05 * 100, false, false, 8},
    // Rounded to no turns: 0.1 V at 0.22 V a turn is 0.45 turns, wound as 0.
    // No copper, no voltage: 100 % below. Turns: 0.1 / 0.21 = 0.48 -> 1.
    {"turns rounded to 0", kOneSecondaryPrimary, {0.1, 1, 0, 0},
     0, 0, 0, 100.0, std::nullopt, true, false, 1},
    // A winding rated 0 V: no turns, no drop, no percentage, nothing needed.
    {"no voltage", kOneSecondaryPrimary, {0, 0, 0, 0}, 0, 0, 0, std::nullopt, std::nullopt, false,
     false, 0},
};

TEST(LoadRegulationTest, FiguresOfHandWorkedWindings) {
  for (const UnderLoadCase& c : kUnderLoadCases) {
    SCOPED_TRACE(c.name);
    const std::optional<SecondaryUnderLoad> loaded = VoltageUnderLoad(c.primary, c.secondary);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_NEAR(loaded->noLoadVoltage, c.noLoad, 1e-12);
    EXPECT_NEAR(loaded->drop, c.drop, 1e-12);
    EXPECT_NEAR(loaded->fullLoadVoltage, c.fullLoad, 1e-12);
    ASSERT_EQ(loaded->dropPercent.has_value(), c.dropPercent.has_value());
    if (c.dropPercent) {
      EXPECT_NEAR(*loaded->dropPercent, *c.dropPercent, 1e-10);
    }
    ASSERT_EQ(loaded->regulationPercent.has_value(), c.regulationPercent.has_value());
    if (c.regulationPercent) {
      EXPECT_NEAR(*loaded->regulationPercent, *c.regulationPercent, 1e-10);
    }
    EXPECT_EQ(loaded->noTurns, c.noTurns);
    EXPECT_EQ(loaded->collapses, c.collapses);
    EXPECT_EQ(FullLoadTurns(c.primary, c.secondary), c.fullLoadTurns);
  }
}

// The turns found give at least the rated voltage under load, one turn fewer
// does not: the full-load voltage of N turns is N times the bracket.
TEST(LoadRegulationTest, FullLoadTurnsAreTheFewestThatReachTheVoltage) {
  for (const UnderLoadCase& c : kUnderLoadCases) {
    // A winding of no turns has no resistance a turn to scale.
    if (!c.fullLoadTurns || *c.fullLoadTurns == 0 || c.secondary.turns == 0) continue;
    SCOPED_TRACE(c.name);
    const auto atTurns = [&c](double turns) {
      LoadedWinding rewound = c.secondary;
      // The same mean turn and wire: the resistance grows with the turns.
      rewound.resistanceHot = c.secondary.resistanceHot / c.secondary.turns * turns;
      rewound.turns = turns;
      return VoltageUnderLoad(c.primary, rewound)->fullLoadVoltage;
    };
    EXPECT_GE(atTurns(*c.fullLoadTurns), c.secondary.voltage * (1 - 1e-9));
    EXPECT_LT(atTurns(*c.fullLoadTurns - 1), c.secondary.voltage);
  }
}

TEST(LoadRegulationTest, NothingForAPrimaryOfNoTurns) {
  const LoadedWinding primary{220, 0.1, 0, 0};
  const LoadedWinding secondary{12, 2, 60, 0.3};
  EXPECT_FALSE(VoltageUnderLoad(primary, secondary).has_value());
  EXPECT_FALSE(FullLoadTurns(primary, secondary).has_value());
}

TEST(LoadRegulationTest, RingHoleFill) {
  struct Case {
    const char* name;
    std::vector<RingWinding> windings;
    double innerDiameter;
    std::optional<double> fill;
    bool fits;
  };
  const Case cases[] = {
      // 1000·0.3² + 60·1.0² = 90 + 60 = 150 mm²; 150 / 20² = 37.5 %.
      {"two windings", {{1000, 0.3}, {60, 1.0}}, 20, 37.5, true},
      // The same wire through a hole of 10 mm: 150 / 100 = 150 %.
      {"small hole", {{1000, 0.3}, {60, 1.0}}, 10, 150, false},
      // 1000·0.4² = 160; 160 / 400 = 40 %, the limit itself.
      {"at the limit", {{1000, 0.4}}, 20, 40, true},
      // 1001·0.4² = 160.16; 160.16 / 400 = 40.04 %.
      {"just above the limit", {{1001, 0.4}}, 20, 40.04, false},
      {"no windings", {}, 20, 0, true},
      {"no hole", {{1000, 0.3}}, 0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> fill = RingHoleFill(c.windings, c.innerDiameter);
    ASSERT_EQ(fill.has_value(), c.fill.has_value());
    if (!fill) continue;
    EXPECT_NEAR(*fill, *c.fill, 1e-10);
    EXPECT_EQ(RingHoleFits(*fill), c.fits);
  }
}

}  // namespace

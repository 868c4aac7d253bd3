// The placement check's inputs, built once for the screens, calc, cores and
// capacity: what a real diameter left out becomes, and where a bobbin leaves
// the window no height.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/placement.h"
#include "engine/winding_data.h"

namespace {

// Computed diameters at the edges of the offer's rounding: it keeps three
// decimals of the shortest text and never carries into the digit before, so
// 0.1996 is offered as 0.199 where rounding the value would give 0.2.
TEST(PlacementInputsOf, ADiameterLeftOutIsTheComputedOneToThreeDecimals) {
  struct Case {
    double computed;
    double offered;
  } cases[] = {
      {0.1996, 0.199}, {0.9996, 0.999}, {0.2347, 0.235}, {0.2344, 0.234},
      {0.0625, 0.063}, {0.35, 0.35},    {1.0004, 1.0},   {2.5, 2.5},
  };
  std::vector<engine::ComputedWinding> windings;
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(engine::OfferedRealWireDiameter(c.computed), c.offered) << c.computed;
    windings.push_back({12, 1, 100, c.computed});
  }
  const std::optional<engine::PlacementInputs> in =
      engine::PlacementInputsOf(40, 20, {1.5, 0.05, 0.3, {}}, windings);
  ASSERT_TRUE(in);
  ASSERT_EQ(in->realWireDiameter.size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_DOUBLE_EQ(in->realWireDiameter[k], cases[k].offered) << cases[k].computed;
}

TEST(PlacementInputsOf, TakesTheWindowTheBobbinTheInsulationsTheTurnsAndTheRealDiameters) {
  const std::vector<engine::ComputedWinding> windings{{230, 0.3, 1331.7, 0.1996}, {24, 2, 146.5, 0.6004}};
  const std::optional<engine::PlacementInputs> in =
      engine::PlacementInputsOf(40, 20, {1.5, 0.05, 0.3, {0.21, 0.65}}, windings);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->windowHeight, 40);
  EXPECT_EQ(in->windowWidth, 20);
  EXPECT_EQ(in->bobbinThickness, 1.5);
  EXPECT_EQ(in->layerInsulation, 0.05);
  EXPECT_EQ(in->windingInsulation, 0.3);
  EXPECT_EQ(in->turns, (std::vector<double>{1331.7, 146.5}));
  EXPECT_EQ(in->realWireDiameter, (std::vector<double>{0.21, 0.65}));
}

// h = 2 (bobbin + 1) leaves no height for a turn; a hair above leaves some.
TEST(PlacementInputsOf, NothingWhereTheBobbinLeavesNoWindowHeight) {
  const std::vector<engine::ComputedWinding> windings{{230, 0.3, 1331.7, 0.2}};
  EXPECT_FALSE(engine::PlacementInputsOf(5, 20, {1.5, 0.1, 0.5, {}}, windings));
  EXPECT_FALSE(engine::PlacementInputsOf(4.9, 20, {1.5, 0.1, 0.5, {}}, windings));
  EXPECT_TRUE(engine::PlacementInputsOf(5.001, 20, {1.5, 0.1, 0.5, {}}, windings));
}

}  // namespace

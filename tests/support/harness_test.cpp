// The region check must fail on every kind of difference, and on an
// expectation that could not be checked as written.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "console/console.h"
#include "support/harness.h"

namespace {

class RegionCheck : public harness::ScreenTest {
 protected:
  // "ab" at (1, 1): a white on blue, b white on red.
  void SetUp() override {
    // The base resets the program first, so the two cells are drawn on a fresh state.
    ScreenTest::SetUp();
    console::SetForeground(console::kWhite);
    console::SetBackground(console::kBlue);
    console::WriteText("a");
    console::SetBackground(console::kRed);
    console::WriteText("b");
  }
  // The letters name backgrounds, not the text: b is blue, r is red. The dot stands for the
  // start-up colours, found in the untouched third cell.
  const std::vector<harness::Look> legend = {
      {'b', console::kWhite, console::kBlue},
      {'r', console::kWhite, console::kRed},
      {'.', console::kLightGrey, console::kBlack},
  };
};

TEST_F(RegionCheck, PassesOnTheSameCellsAndFailsOnAnyDifference) {
  ExpectRegion(1, 1, {"ab"}, {"br."}, legend);
  // The three blanks after "ab" are the third cell and the two separators before the letters.
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"ab"}, {"bb."}, legend), "> ab   br.");
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"ac"}, {"br."}, legend), "> ab   br.");
  // The short row is padded to "a" and two blanks, so the b on the screen differs.
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"a"}, {"br."}, legend), "> ab   br.");
  // With r gone from the legend, the red cell can only be reported by its colour names.
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"ab"}, {"bb."}, {legend[0], legend[2]}),
                          "white on red, first at (2, 1)");
}

TEST_F(RegionCheck, MalformedExpectationsFail) {
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"ab"}, {"bx"}, legend), "'x' is not in the legend");
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"abc"}, {"br"}, legend), "its text is wider");
  EXPECT_NONFATAL_FAILURE(ExpectRegion(1, 1, {"ab", "  "}, {"br"}, legend), "as many colour rows");
  EXPECT_NONFATAL_FAILURE(ExpectRegion(80, 1, {"ab"}, {"br"}, legend), "does not lie on the screen");
  // The region itself matches the screen, so only the repeated b can cause this failure.
  EXPECT_NONFATAL_FAILURE(
      ExpectRegion(1, 1, {"ab"}, {"br"}, {legend[0], legend[1], {'b', console::kRed, console::kRed}}),
      "names a letter twice");
}

}  // namespace

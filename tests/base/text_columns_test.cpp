#include "base/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ColumnCase {
  const char* what;
  std::vector<int> widths;
  std::vector<std::string> cells;
  std::string line;
};

// The edges of the rule: a cell exactly as wide as its column, one wider
// (pushed right, one blank kept), an empty cell, a first cell too wide.
TEST(RightAlignedLine, PutsEachCellAtItsColumnsEndAndKeepsOneBlankBetween) {
  const ColumnCase cases[] = {
      {"each cell fits", {4, 6, 5}, {"1", "0.20", "12.5"}, "   1  0.20 12.5"},
      {"a cell as wide as its column keeps one blank", {3, 4}, {"abc", "defg"}, "abc defg"},
      {"a cell one wider moves right", {3, 4}, {"ab", "cdefg"}, " ab cdefg"},
      {"a long cell pushes the next ones", {2, 2, 3}, {"12345", "6", "7"}, "12345 6 7"},
      {"an empty cell leaves its column blank", {3, 3, 3}, {"1", "", "3"}, "  1     3"},
      {"nothing after an empty last cell", {3, 3}, {"1", ""}, "  1"},
      {"no cells", {3, 3}, {"", ""}, ""},
  };
  for (const ColumnCase& c : cases)
    EXPECT_EQ(base::RightAlignedLine(c.widths, c.cells), c.line) << c.what;
}

}  // namespace

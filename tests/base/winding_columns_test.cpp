#include "base/winding_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cp866.h"

namespace {

using namespace base::winding_column;

struct HeadCase {
  const char* what;
  base::WindingColumnWidths widths;
  base::WindingColumnMarks marks;
  std::vector<std::string> lines;  // CP866
};

// A table shows the columns it gives a width, always in the list's order,
// with the titles and units of the list and the two marks on theirs.
TEST(WindingTitleLines, TheListsTitlesInItsOrderWithTheMarks) {
  const HeadCase cases[] = {
      {"given out of order",
       base::WindingWidths({{kLoss, 8}, {kNumber, 5}, {kWire, 8}}),
       {},
       {" Обм.  Провод  Потери"_cp, "           мм      Вт"_cp}},
      {"a column between them left out",
       base::WindingWidths({{kNumber, 5}, {kHot, 8}, {kFullLoadTurns, 6}}),
       {},
       {" Обм.  R 75°C Витки"_cp, "           Ом нагр."_cp}},
      {"a ring's estimated mean turn and the warm resistance",
       base::WindingWidths({{kMeanTurn, 7}, {kCold, 8}, {kHot, 8}}),
       {true, true},
       {"  Виток  R 20°C  R раб."_cp, "    мм*      Ом      Ом"_cp}},
      {"the voltages under load",
       base::WindingWidths({{kRated, 9}, {kCurrent, 6}, {kTurns, 7}, {kNoLoad, 9}, {kFullLoad, 9}, {kDrop, 6}}),
       {true, true},
       {"   U ном.   Ток  Витки   U х.х.  U нагр.  Спад"_cp, "        В     А               В        В     %"_cp}},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(base::WindingTitleLines(c.widths, c.marks), c.lines) << c.what;
}

// The cells of the columns a table leaves out take no room.
TEST(WindingTableLine, OnlyTheShownColumnsCells) {
  base::WindingCells cells;
  cells[kNumber] = "1";
  cells[kWire] = "0.200";
  cells[kLoss] = "1.25";
  cells[kRated] = "12.00";
  const base::WindingColumnWidths copper = base::WindingWidths({{kNumber, 4}, {kWire, 7}, {kLoss, 7}});
  EXPECT_EQ(base::WindingTableLine(copper, cells), "   1  0.200   1.25");
  const base::WindingColumnWidths load = base::WindingWidths({{kNumber, 4}, {kRated, 8}});
  EXPECT_EQ(base::WindingTableLine(load, cells), "   1   12.00");
}

}  // namespace

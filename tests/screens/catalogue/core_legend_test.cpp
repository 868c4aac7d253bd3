/*
 * Draws the window core and ring core legends on one screen and compares text and colours cell by
 * cell with expected pictures. The second legend is drawn without setting the colours again, so it
 * relies on those set before the first.
 */
#include "screens/catalogue/core_legend.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "support/harness.h"

namespace {

// In the colour pictures a letter stands for one cell: y was written by a legend, r still has the
// look of the cleared screen. Blanks inside a legend line, trailing ones included, count as
// written and must be y.
class CoreLegend : public harness::ScreenTest {
 protected:
  // Yellow on blue written over a screen cleared in red.
  const std::vector<harness::Look> kLegendLooks = {{'y', console::kYellow, console::kBlue},
                                                   {'r', console::kLightGrey, console::kRed}};
};

// The legends are written line by line at the given column, in the colours in
// force, without clearing the rest of a row.
TEST_F(CoreLegend, LinesGoBelowEachOtherInTheColoursInForce) {
  // The order matters: the clear has to run while red is in force and the foreground is still
  // light grey, or the untouched cells would not match the r look.
  console::SetBackground(console::kRed);
  console::ClearScreen();
  console::SetForeground(console::kYellow);
  console::SetBackground(console::kBlue);
  // The region compared starts at column 3, one to the left of the legend, so a line that began
  // too early would show up.
  DrawWindowCoreLegend(4, 4);
  // Each line in the colours in force and no further; twelve lines only.
  ExpectRegion(3, 4,
               {
                   "     [F1] - ПОМОЩЬ       ",
                   " ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ",
                   "     СЕРДЕЧНИКА ,где :",
                   " y  - ширина активной ",
                   "      части сердечника (мм)",
                   " H  - высота сердечника (мм)",
                   " y1 - толщина сердечника(мм)",
                   " L  - ширина сердечника (мм)",
                   " h  - высота окна (мм)",
                   " b  - ширина окна (мм)",
                   " kk - средняя длина пути",
                   "      магнитной линии (см)",
                   "",
               },
               {
                   "ryyyyyyyyyyyyyyyyyyyyyyyyrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyrrrrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyrrrrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyyrr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyyyr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyyyr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyyyr",
                   "ryyyyyyyyyyyyyyyyyyyyyrrrrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyrrrrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyrrrrr",
                   "ryyyyyyyyyyyyyyyyyyyyyyyyyrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
               },
               kLegendLooks);
  // The last line is 25 characters long from column 4, so the cursor stands just after it.
  EXPECT_EQ(CursorColumn(), 4 + 25);
  // Twelve lines from row 4 end on row 15: no line break follows the last one, which matters to
  // whatever is written next.
  EXPECT_EQ(CursorRow(), 15);

  // Column 40 lies clear of the first legend, whose compared region ends at column 31. The longest
  // line here has 26 characters, and the picture is one column wider to catch an overrun.
  DrawRingCoreLegend(40, 2);
  // Eight lines only.
  ExpectRegion(40, 2,
               {
                   "   [F1] - ПОМОЩЬ    ",
                   "ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ",
                   "    СЕРДЕЧНИКА ,где :",
                   "d - внутренний диаметр(мм)",
                   "D - внешний диаметр (мм) ",
                   "b - высота кольца (мм)",
                   "kk- средняя длина пути",
                   "    магнитной линии (см)",
                   "",
               },
               {
                   "yyyyyyyyyyyyyyyyyyyyrrrrrrr",
                   "yyyyyyyyyyyyyyyyyyyyyyyyyrr",
                   "yyyyyyyyyyyyyyyyyyyyyrrrrrr",
                   "yyyyyyyyyyyyyyyyyyyyyyyyyyr",
                   "yyyyyyyyyyyyyyyyyyyyyyyyyrr",
                   "yyyyyyyyyyyyyyyyyyyyyyrrrrr",
                   "yyyyyyyyyyyyyyyyyyyyyyrrrrr",
                   "yyyyyyyyyyyyyyyyyyyyyyyyrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrrrr",
               },
               kLegendLooks);
}

}  // namespace

/*
 * Checks an in-memory screen by writing text and reading back cells, colours and cursor, with no
 * terminal involved. Each screen test starts from a fresh Screen, so colour and position must be
 * set before the write they affect. The last test covers the CP866 conversion that the row helper
 * relies on.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "engine/cp866.h"

namespace {

using console::Screen;

// Columns count from 1. The result is UTF-8, so byte offsets match columns only while the row
// holds ASCII.
std::string RowOf(const Screen& s, int row) {
  std::string bytes;
  for (int c = 1; c <= console::kColumns; ++c) bytes += static_cast<char>(s.At(c, row).ch);
  return cp866::ToUtf8(bytes);
}

TEST(Screen, WritesInTheCurrentColoursAndWrapsAfterColumn80) {
  Screen s;
  s.SetForeground(console::kYellow);
  s.SetBackground(console::kBlue);
  s.MoveCursor(79, 3);
  s.Write("abc");
  EXPECT_EQ(s.At(79, 3).ch, 'a');
  EXPECT_EQ(s.At(80, 3).ch, 'b');
  EXPECT_EQ(s.At(1, 4).ch, 'c');
  EXPECT_EQ(s.At(1, 4).fg, console::kYellow);
  EXPECT_EQ(s.At(1, 4).bg, console::kBlue);
  EXPECT_EQ(s.CursorColumn(), 2);
  EXPECT_EQ(s.CursorRow(), 4);
}

TEST(Screen, PositionsOutsideTheScreenAreIgnored) {
  Screen s;
  s.MoveCursor(10, 5);
  // One step past each edge of 80x25; the cursor must stay at (10, 5), not clamp to the edge.
  for (auto [c, r] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
    s.MoveCursor(c, r);
    EXPECT_EQ(s.CursorColumn(), 10);
    EXPECT_EQ(s.CursorRow(), 5);
  }
}

TEST(Screen, BackgroundTakesOnlyEightColours) {
  Screen s;
  s.SetBackground(console::kLightGrey + 8);
  EXPECT_EQ(s.Background(), console::kLightGrey);
}

TEST(Screen, LastCellAndLineBreakOnTheBottomRowScroll) {
  Screen s;
  s.MoveCursor(1, 1);
  s.Write("top");
  s.MoveCursor(1, 2);
  s.Write("second");
  s.SetBackground(console::kRed);
  s.MoveCursor(80, 25);
  // X fills the last cell and Y needs a new line, so everything moves up once: X to row 24,
  // "second" to row 1.
  s.Write("XY");
  EXPECT_EQ(RowOf(s, 1).substr(0, 6), "second");
  EXPECT_EQ(s.At(80, 24).ch, 'X');
  EXPECT_EQ(s.At(1, 25).ch, 'Y');
  EXPECT_EQ(s.At(2, 25).bg, console::kRed);  // the new bottom row, blanked
  EXPECT_EQ(s.CursorRow(), 25);
  s.EndLine();
  EXPECT_EQ(s.At(80, 23).ch, 'X');
  EXPECT_EQ(s.At(1, 24).ch, 'Y');
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST(Screen, ClearFillsWithTheBackgroundAndHomesTheCursor) {
  Screen s;
  s.MoveCursor(5, 5);
  s.Write("x");
  s.SetBackground(console::kCyan);
  s.Clear();
  EXPECT_EQ(s.At(5, 5).ch, ' ');
  EXPECT_EQ(s.At(80, 25).bg, console::kCyan);
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 1);
}

TEST(Cp866, LiteralsAreConvertedWhileCompiling) {
  // constexpr makes the build fail if the conversion cannot run at compile time.
  constexpr std::string_view title = "ВИТКОМЕР ╔═╗ ёЁ №"_cpv;
  EXPECT_EQ(title, std::string_view("\x82\x88\x92\x8a\x8e\x8c\x85\x90 \xc9\xcd\xbb \xf1\xf0 \xfc"));
  EXPECT_EQ(cp866::ToUtf8(std::string(title)), "ВИТКОМЕР ╔═╗ ёЁ №");
  EXPECT_EQ(cp866::FromUtf8("a€б"), "a\xa1");  // no code for the euro sign
}

}  // namespace

/*
 * Draws frames over a screen flooded with yellow-on-green x characters, then reads back text,
 * colours and cursor, so a cell wrongly painted or wrongly left alone shows up by its letter or
 * its colour. The order matters in each frame test: the flood sets its own colours, so the colours
 * meant for the frame are chosen after it. The last test starts from the same flood to prove that
 * ending the program wipes everything.
 */
#include <string>

#include "console/console.h"
#include "support/harness.h"
#include "screens/ui/frame.h"

namespace {

using harness::Outcome;

class FrameTest : public harness::ScreenTest {
 protected:
  // Leaves yellow on green in force and the cursor at (80, 25). That one cell is never written, so
  // it keeps the blank light grey on black of a fresh screen.
  void Fill(char ch) {
    console::SetForeground(console::kYellow);
    console::SetBackground(console::kGreen);
    // Each row is positioned explicitly, so no row depends on where the console put the cursor
    // after 80 characters.
    for (int r = 1; r <= 25; ++r) {
      console::MoveCursor(1, r);
      if (r < 25) console::WriteText(std::string(80, ch));
      else console::WriteText(std::string(79, ch));  // (80, 25) would scroll
    }
  }
};

TEST_F(FrameTest, NarrowestFrames) {
  Fill('x');
  console::SetForeground(console::kWhite);
  console::SetBackground(console::kRed);
  // Corners are given as x1, y1, x2, y2, both inclusive and counted from 1: columns 3 and 4, rows
  // 2 to 5.
  DrawFrame(3, 2, 4, 5);    // x2 = x1 + 1: no edge between the corners
  DrawFrame(10, 2, 14, 3);  // y2 = y1 + 1: only the edge rows
  ExpectRows(1, {
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xx╔╗xxxxx╔═══╗xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xx║║xxxxx╚═══╝xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xx║║xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xx╚╝xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                });
  // Both frames in the colours in force, the text around them untouched.
  ExpectRegion(2, 2,
               {
                   "x╔╗xxxxx╔═══╗x",
                   "x║║xxxxx╚═══╝x",
                   "x║║xxxxxxxxxxx",
                   "x╚╝xxxxxxxxxxx",
               },
               {
                   "gwwgggggwwwwwg",
                   "gwwgggggwwwwwg",
                   "gwwggggggggggg",
                   "gwwggggggggggg",
               },
               {{'w', console::kWhite, console::kRed}, {'g', console::kYellow, console::kGreen}});
  // The last corner drawn is the bottom right one at (14, 3), so the cursor stands at column 14 +
  // 1.
  EXPECT_EQ(CursorColumn(), 15);  // just after the last corner
  EXPECT_EQ(CursorRow(), 3);
}

TEST_F(FrameTest, BoxOverTextBlanksItsInside) {
  Fill('x');
  console::SetForeground(console::kBlack);
  console::SetBackground(console::kCyan);
  // Columns 5 to 12 leave 12 - 5 - 1 = 6 inside, and rows 3 to 6 leave two, all of which held x
  // before.
  DrawFrame(5, 3, 12, 6);
  ExpectRows(2, {
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxx╔══════╗xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxx║      ║xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxx║      ║xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxx╚══════╝xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                });
  // Frame and inside in the colours in force, up to the frame and no further.
  ExpectRegion(4, 3,
               {
                   "x╔══════╗x",
                   "x║      ║x",
                   "x║      ║x",
                   "x╚══════╝x",
               },
               {
                   "gccccccccg",
                   "gccccccccg",
                   "gccccccccg",
                   "gccccccccg",
               },
               {{'c', console::kBlack, console::kCyan}, {'g', console::kYellow, console::kGreen}});
  EXPECT_EQ(console::TheScreen().Foreground(), console::kBlack);  // colours left as they were
  EXPECT_EQ(console::TheScreen().Background(), console::kCyan);
}

TEST_F(FrameTest, FullScreenFrameLeavesTheBottomRow) {
  Fill('x');
  // Only the background changes here; the foreground is still the yellow set by Fill, hence yellow
  // on blue below.
  console::SetBackground(console::kBlue);
  DrawFrame(1, 1, 80, 24);
  std::string edge;
  // The edge is 80 columns less two corners. It is appended piece by piece because the character
  // takes several bytes in UTF-8, which the count-and-char string constructor cannot repeat.
  for (int i = 0; i < 78; ++i) edge += "═";
  EXPECT_EQ(Row(1), "╔" + edge + "╗");
  for (int r = 2; r <= 23; ++r) EXPECT_EQ(Row(r), "║" + std::string(78, ' ') + "║") << r;
  EXPECT_EQ(Row(24), "╚" + edge + "╝");
  // Had writing the corner at (80, 24) scrolled the screen, these x characters would have moved up
  // to row 24.
  EXPECT_EQ(Row(25), std::string(79, 'x') + " ");
  // The bottom edge in the frame's colours; row 25 keeps the text below it.
  ExpectRegion(1, 24, {"╚" + edge + "╝", std::string(79, 'x')},
               {std::string(80, 'b'), std::string(79, 'g') + "."},
               {{'b', console::kYellow, console::kBlue},
                {'g', console::kYellow, console::kGreen},
                {'.', console::kLightGrey, console::kBlack}});
  // The console moved past the last column to the start of row 25.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(FrameTest, QuitProgramLeavesAClearedScreenAndCodeZero) {
  Fill('x');
  // ProgramEnded, as opposed to Returned, shows that control does not come back to the caller of
  // QuitProgram.
  EXPECT_EQ(Run([] { QuitProgram(); }), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  // Colours are compared too: a clear in the colours in force would leave blanks on green. The
  // assertion stops at the first wrong cell instead of reporting up to 2000.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(CellAt(c, r), (console::Cell{' ', console::kLightGrey, console::kBlack}))
          << c << "," << r;
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

}  // namespace

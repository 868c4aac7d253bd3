// One reset gives every program-wide variable its start-up value.
#include "app/program_state.h"

#include <gtest/gtest.h>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "screens/report/report_file.h"
#include "support/harness.h"
#include "screens/ui/menu.h"

namespace {

int observedWrites = 0;
void CountWrite() { ++observedWrites; }

TEST(ProgramState, ResetGivesEveryProgramWideVariableItsStartUpValue) {
  designState.windingCount = 7;
  designState.y = 12;
  designState.voltage[3] = 24;
  designState.customCoreType = "x";
  designState.placementChecked = true;
  listMenu.width = 30;
  listMenu.items[1] = "a";
  listMenu.highlightFg = console::kWhite;
  exitMenu.width = 10;
  exitMenu.items[2] = "b";
  reportFileName = "ravol3.txt";
  console::SetForeground(console::kWhite);
  console::SetBackground(console::kRed);
  console::MoveCursor(10, 5);
  console::WriteText("x");
  console::SetWriteObserver(CountWrite);
  harness::ScriptedKeys keys;
  keys.Add(harness::Enter);
  console::AttachKeySource(&keys);

  ResetProgramState();

  EXPECT_TRUE(designState == DesignState{});
  EXPECT_EQ(listMenu.width, 0);
  EXPECT_EQ(listMenu.items[1], "");
  EXPECT_EQ(listMenu.highlightFg, 0);
  EXPECT_EQ(exitMenu.width, 0);
  EXPECT_EQ(exitMenu.items[2], "");
  EXPECT_EQ(reportFileName, "");
  const console::Screen& screen = console::TheScreen();
  EXPECT_EQ(screen.At(10, 5), console::Cell{});
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.Foreground(), console::kLightGrey);
  EXPECT_EQ(screen.Background(), console::kBlack);
  // The scripted key is still waiting, so only a detached keyboard has none
  // to read.
  EXPECT_DEATH(console::ReadKeyCode(), "no keyboard attached");
  observedWrites = 0;
  console::WriteText("y");
  EXPECT_EQ(observedWrites, 0);
  ResetProgramState();
}

}  // namespace

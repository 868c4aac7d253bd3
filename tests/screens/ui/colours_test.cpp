#include "screens/ui/colours.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/harness.h"

namespace {

class ColourRoles : public harness::ScreenTest {};

// A role that names only one colour leaves the other as the last screen set
// it: the label and field of a prompt, the ground a menu screen is cleared to.
TEST_F(ColourRoles, RoleSetsOnlyTheColoursItNames) {
  struct Case {
    const char* what;
    ColourRole role;
    int fg, bg;
  };
  const Case cases[] = {
      {"both", ColourRole::ExitBox, console::kWhite, console::kRed},
      {"foreground only", ColourRole::PromptLabel, console::kDarkGrey, console::kGreen},
      {"foreground only", ColourRole::FaultWaiting, console::kCyan, console::kGreen},
      {"background only", ColourRole::PromptField, console::kYellow, console::kCyan},
      {"background only", ColourRole::SelectionGround, console::kYellow, console::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console::SetForeground(console::kYellow);
    console::SetBackground(console::kGreen);
    UseColours(c.role);
    EXPECT_EQ(int{console::TheScreen().Foreground()}, c.fg);
    EXPECT_EQ(int{console::TheScreen().Background()}, c.bg);
  }
}

}  // namespace

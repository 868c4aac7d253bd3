#include "screens/ui/colours.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "screens/catalogue/core_selection.h"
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

// Without colours (NO_COLOR, or a terminal without them) a menu's selected
// item is the one bar in reverse video: on the shape menu and a catalogue
// page, the whole screen, and in the exit question, its box.
TEST_F(ColourRoles, WithoutColoursTheSelectedItemAloneIsReversed) {
  const console::Palette palettes[] = {console::ChoosePalette({0, 0}),
                                       console::ChoosePalette({256, 65536, false, true})};
  struct Case {
    const char* what;
    std::vector<harness::Keys> keys;
    ColourRole bar;  // the selected item's role
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"shape menu", {harness::Down}, ColourRole::ListMenuSelected, 1, 1, 80, 25},
      {"catalogue page", {harness::Enter, harness::Down, harness::Down}, ColourRole::ListMenuSelected, 1, 1, 80, 25},
      {"exit question", {harness::Enter, harness::Down, harness::Esc}, ColourRole::ExitSelected, 30, 9, 52, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    console::TheScreen() = console::Screen();
    Script({c.keys});
    Run([] { SelectCore(); });
    const RoleColours& bar = ColoursOf(c.bar);
    const auto onBar = [&](const console::Cell& cell) {
      return cell.fg == *bar.foreground && cell.bg == *bar.background;
    };
    std::set<int> barRows;
    for (int row = c.top; row <= c.bottom; ++row)
      for (int column = c.left; column <= c.right; ++column)
        if (onBar(CellAt(column, row))) barRows.insert(row);
    ASSERT_EQ(barRows.size(), 1u) << "the selected item is not one row";
    for (const console::Palette& palette : palettes) {
      std::vector<std::string> wrong;
      for (int row = c.top; row <= c.bottom; ++row)
        for (int column = c.left; column <= c.right; ++column) {
          const console::Cell& cell = CellAt(column, row);
          if (console::StyleOf(palette, cell.fg, cell.bg).reverse != onBar(cell))
            wrong.push_back("(" + std::to_string(column) + ", " + std::to_string(row) + ")");
        }
      EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells reversed off the bar or plain on it, first "
                                 << wrong.front() << "; bar on row " << *barRows.begin();
    }
  }
}

}  // namespace

/*
 * Draws a framed menu and runs its key loop until Enter returns the 1-based number of the chosen
 * item. Both public menus share one loop and differ in the global data they draw from and in how
 * they treat Esc. Callers fill in the items, width and colours before opening a menu, since the
 * loop only reads them.
 */
#include "ui/menu.h"

#include <cstdint>

#include "console/console.h"
#include "console/cp866.h"
#include "ui/frame.h"
#include "ui/help.h"

MenuData listMenu;
MenuData exitMenu;

namespace {

// The width covers the item text alone; the extra 3 columns hold the right border and a blank on
// each side. Width 19 at x 30 puts the borders in columns 30 and 52 and the text in 32 to 50.
void DrawMenuBox(const MenuData& menu, int x, int y, int count, int titleOffset,
                 const std::string& title) {
  console::SetForeground(console::kWhite);
  console::SetBackground(menu.normalBg);
  DrawFrame(x, y, x + menu.width + 3, y + count + 1);
  console::MoveCursor(x + titleOffset, y);
  console::WriteText(title);
}

void DrawMenuItems(const MenuData& menu, int x, int y, int count, int selection) {
  for (int i = 1; i <= count; ++i) {
    console::MoveCursor(x + 2, y + i);
    if (i == selection) {
      console::SetForeground(menu.highlightFg);
      console::SetBackground(menu.highlightBg);
    } else {
      console::SetForeground(menu.normalFg);
      console::SetBackground(menu.normalBg);
    }
    console::WriteText(menu.items[static_cast<std::size_t>(i)]);
  }
  console::SetForeground(menu.normalFg);
  console::SetBackground(menu.normalBg);
}

enum class MenuKind { List, YesNo };

// Both menus read one code at a time: the 0 that starts an extended key only
// repaints the items, and its scan code is acted on as the next code, so the
// plain characters with the same codes act like the keys.
int RunMenu(MenuKind kind, const MenuData& menu, int x, int y, int count, int titleOffset,
            const std::string& title) {
  int selection = 1;
  bool redrawBox = true;
  for (;;) {
    if (redrawBox) {
      DrawMenuBox(menu, x, y, count, titleOffset, title);
      // The exit confirmation starts over at its first answer on every redraw.
      if (kind == MenuKind::YesNo) selection = 1;
      redrawBox = false;
    }
    DrawMenuItems(menu, x, y, count, selection);
    console::MoveCursor(80, 25);
    const std::uint8_t code = console::ReadKeyCode();
    switch (code) {
      case console::kKeyEnter:
        return selection;
      case console::kKeyEsc:
        if (kind == MenuKind::List) {
          // Returns here unless the answer is 2, and the list keeps its selection. The
          // confirmation ignores Esc itself, so it can't open a second one.
          ConfirmExit();
          redrawBox = true;
        }
        break;
      case console::kScanUp:
        --selection;
        break;
      case console::kScanDown:
        ++selection;
        break;
      case console::kScanPgUp:
        selection = 1;
        break;
      case console::kScanPgDn:
        selection = count;
        break;
      case console::kScanF1:
        ShowHelp();
        redrawBox = true;
        break;
      default:
        break;
    }
    // Wraps at both ends: with two items, Up from 1 gives 0 and becomes 2, and Down from 2 gives 3
    // and becomes 1.
    if (selection > count) selection = 1;
    if (selection < 1) selection = count;
  }
}

}  // namespace

int ListMenu(int x, int y, int count, int titleOffset, const std::string& title) {
  return RunMenu(MenuKind::List, listMenu, x, y, count, titleOffset, title);
}

int YesNoMenu(int x, int y, int count, int titleOffset, const std::string& title) {
  return RunMenu(MenuKind::YesNo, exitMenu, x, y, count, titleOffset, title);
}

void SetListMenuColours() {
  listMenu.highlightFg = console::kWhite;
  listMenu.normalFg = console::kLightGrey;
  listMenu.highlightBg = console::kCyan;
  listMenu.normalBg = console::kBlue;
}

void PrepareExitMenu() {
  exitMenu.items[1] = "        НЕТ        "_cp;
  exitMenu.items[2] = "        ДА         "_cp;
  // Both answers are padded to the same length, so either one's highlight bar fills the same
  // columns.
  exitMenu.width = static_cast<int>(exitMenu.items[2].size());
  exitMenu.highlightFg = console::kWhite;
  exitMenu.normalFg = console::kLightGrey;
  exitMenu.highlightBg = console::kLightGrey;
  exitMenu.normalBg = console::kRed;
}

void ConfirmExit() {
  PrepareExitMenu();
  // The 2 is the position of the second answer in exitMenu.items, so reordering the answers means
  // changing this test. Pressing Enter straight away picks answer 1 and returns to the caller.
  if (YesNoMenu(30, 9, 2, 2, "Выйти из программы?"_cp) == 2) QuitProgram();
}

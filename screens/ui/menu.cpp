#include "screens/ui/menu.h"

#include <cstdint>

#include "console/console.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/help.h"

MenuData listMenu;
MenuData exitMenu;

namespace {

void DrawMenuBox(const MenuData& menu, ColourRole frame, int x, int y, int count, int titleOffset,
                 const std::string& title) {
  UseColours(frame);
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

// A builder gives the record the colours of the menu's item roles.
void FillMenuColours(MenuData& menu, ColourRole item, ColourRole selected) {
  menu.highlightFg = ColoursOf(selected).foreground.value();
  menu.normalFg = ColoursOf(item).foreground.value();
  menu.highlightBg = ColoursOf(selected).background.value();
  menu.normalBg = ColoursOf(item).background.value();
}

// A list menu leaving on Esc is a dialog's: Esc closes the dialog.
enum class MenuKind { List, ListLeavingOnEsc, YesNo };

// Both menus read one code at a time: the 0 that starts an extended key only
// repaints the items, and its scan code is acted on as the next code, so the
// plain characters with the same codes act like the keys.
int RunMenu(MenuKind kind, const MenuData& menu, int x, int y, int count, int titleOffset,
            const std::string& title, int firstSelection = 1) {
  int selection = firstSelection >= 1 && firstSelection <= count ? firstSelection : 1;
  bool redrawBox = true;
  for (;;) {
    if (redrawBox) {
      DrawMenuBox(menu, kind != MenuKind::YesNo ? ColourRole::ListMenuFrame : ColourRole::ExitBox,
                  x, y, count, titleOffset, title);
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
        if (kind == MenuKind::ListLeavingOnEsc) return 0;
        if (kind == MenuKind::List) {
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
      case console::kScanF1: {
        // The menu reads its own keys; the help's last one is no concern of it.
        std::uint8_t helpKey = 0;
        ShowHelp(helpKey);
        redrawBox = true;
        break;
      }
      default:
        break;
    }
    if (selection > count) selection = 1;
    if (selection < 1) selection = count;
  }
}

}  // namespace

int ListMenu(int x, int y, int count, int titleOffset, const std::string& title,
             int firstSelection) {
  return RunMenu(MenuKind::List, listMenu, x, y, count, titleOffset, title, firstSelection);
}

int ListMenuOrEsc(int x, int y, int count, int titleOffset, const std::string& title, int firstSelection) {
  return RunMenu(MenuKind::ListLeavingOnEsc, listMenu, x, y, count, titleOffset, title, firstSelection);
}

int YesNoMenu(int x, int y, int count, int titleOffset, const std::string& title) {
  return RunMenu(MenuKind::YesNo, exitMenu, x, y, count, titleOffset, title);
}

void SetListMenuColours() {
  FillMenuColours(listMenu, ColourRole::ListMenuItem, ColourRole::ListMenuSelected);
}

void PrepareExitMenu() {
  exitMenu.items[1] = "        НЕТ        "_cp;
  exitMenu.items[2] = "        ДА         "_cp;
  exitMenu.width = static_cast<int>(exitMenu.items[2].size());
  FillMenuColours(exitMenu, ColourRole::ExitItem, ColourRole::ExitSelected);
}

void ConfirmExit() {
  PrepareExitMenu();
  if (YesNoMenu(30, 9, 2, 2, "Выйти из программы?"_cp) == 2) QuitProgram();
}

#pragma once
// Boxed vertical menus and the exit confirmation. The items and colours of a
// menu are not arguments: a builder fills the global record just before the
// call.
#include <array>
#include <cstdint>
#include <string>

struct MenuData {
  int width = 0;
  std::array<std::string, 22> items;  // 1..21; element 0 unused
  std::uint8_t highlightFg = 0;
  std::uint8_t normalFg = 0;
  std::uint8_t highlightBg = 0;
  std::uint8_t normalBg = 0;
};

extern MenuData listMenu;
extern MenuData exitMenu;

// The colours every builder of a selection screen gives listMenu: those of
// the list menu's item roles.
void SetListMenuColours();

// Shows items 1..count of listMenu in a box whose top-left corner is (x, y),
// the title on the top edge titleOffset columns right of the corner. Returns
// the item chosen with Enter. The frame and title are drawn in the list
// menu's frame role, the items in the record's colours. Esc asks whether to
// leave the program; F1 shows the help. The highlight starts on item
// firstSelection (1 unless an earlier choice is offered again).
int ListMenu(int x, int y, int count, int titleOffset, const std::string& title,
             int firstSelection = 1);
// The same for a dialog: Esc returns 0 instead of asking to leave.
int ListMenuOrEsc(int x, int y, int count, int titleOffset, const std::string& title, int firstSelection = 1);
// The same on exitMenu, for the exit confirmation only.
int YesNoMenu(int x, int y, int count, int titleOffset, const std::string& title);
// "Выйти из программы?": returns only when the user stays.
void ConfirmExit();
void PrepareExitMenu();

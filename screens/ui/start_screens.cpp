#include "screens/ui/start_screens.h"

#include <string_view>

#include "console/console.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/help.h"
#include "screens/ui/menu.h"

namespace {

struct PlacedText {
  int column;
  int row;
  std::string_view text;
};

// What the program is, under its title; every line stays inside the
// innermost ring, columns 17 to 64.
constexpr PlacedText kCredits[] = {
    {22, 13, "Расчет маломощных сетевых трансформаторов"_cpv},
    {35, 14, "с одной первичной"_cpv},
    {20, 16, "и одной или несколькими вторичными обмотками"_cpv},
    {38, 17, "Учебный проект"_cpv},
};

void WriteAt(int column, int row, std::string_view text) {
  console::MoveCursor(column, row);
  console::WriteText(text);
}

void ShowTitleScreen(std::uint8_t& lastKey) {
  UseColours(ColourRole::StartScreen);
  DrawFrame(1, 1, 80, 24);
  DrawFrame(6, 3, 75, 22);
  DrawFrame(11, 5, 70, 20);
  DrawFrame(16, 7, 65, 18);
  UseColours(ColourRole::StartTitleFrame);
  DrawFrame(23, 9, 56, 12);
  UseColours(ColourRole::StartTitle);
  WriteAt(25, 10, "-|- ВИТКОМЕР -|-"_cpv);
  // The version is the project's, given by the build.
  WriteAt(33, 11, "V " VITKOMER_VERSION " alpha"_cpv);
  UseColours(ColourRole::StartText);
  for (const PlacedText& line : kCredits) WriteAt(line.column, line.row, line.text);
  console::MoveCursor(40, 25);
  // Only the first code of an extended key is taken here; the second one
  // reaches the next screen, so F1 on the title opens the help there.
  lastKey = console::ReadKeyCode();
}

void ShowChoiceScreen() {
  UseColours(ColourRole::StartScreen);
  DrawFrame(1, 1, 80, 24);
  DrawFrame(20, 10, 40, 12);
  DrawFrame(45, 10, 65, 12);
  UseColours(ColourRole::StartTitle);
  WriteAt(25, 11, "[F1]-Помощь"_cpv);
  WriteAt(48, 11, "[ENTER]-Вперед!"_cpv);
  UseColours(ColourRole::StartText);
  console::MoveCursor(40, 25);
}

}  // namespace

void ShowStartScreens(std::uint8_t& lastKey) {
  ShowTitleScreen(lastKey);
  do {
    ShowChoiceScreen();
    std::uint8_t code = 0;
    do {
      code = console::ReadKeyCode();
      lastKey = code;
    } while (code != console::kScanF1 && code != console::kKeyEnter && code != console::kKeyEsc);
    if (code == console::kKeyEsc) ConfirmExit();
    // The help viewer's last key decides: Esc there brings this screen back.
    if (lastKey == console::kScanF1) ShowHelp(lastKey);
  } while (lastKey == console::kKeyEsc);
}

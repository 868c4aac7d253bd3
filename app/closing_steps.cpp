#include <cstdint>

#include "app/closing_steps.h"
#include "app/design_files.h"
#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/placement/placement.h"
#include "screens/report/report_file.h"
#include "screens/report/result_screens.h"
#include "screens/report/winding_data_screen.h"
#include "screens/report/winding_sheet_screen.h"
#include "screens/ui/answer_keys.h"
#include "screens/ui/colours.h"
#include "screens/ui/help.h"
#include "screens/ui/menu.h"

namespace {

// The closing questions are written where the last screen left the cursor
// and wait with the cursor parked in the bottom-right corner.
std::uint8_t AskAtCursor(const std::string& question) {
  UseColours(ColourRole::Question);
  console::WriteText(question);
  console::EndLine();
  console::MoveCursor(80, 25);
  designState.lastKey = console::ReadKeyCode();
  return designState.lastKey;
}

}  // namespace

void ShowCurrentResults() {
  if (designState.placementChecked) {
    ShowPlacementResults();
  } else {
    ShowResults();
  }
}

void AskPlacementCheck() { AskPlacementCheckOffering({}); }

// Rings too: their windings are laid round the cross-section through the hole.
void AskPlacementCheckOffering(const std::vector<double>& realWireDiameters) {
  std::uint8_t key = 0;
  do {
    ShowResults();
    key =
        AskAtCursor("   Проверить размещение обмоток на магнитопроводе? (Y-Да/N-Нет)"_cp);
    if (IsYesKey(key)) {
      CheckWindingPlacementOffering(realWireDiameters);
    } else if (IsNoKey(key)) {
      ShowResults();
    } else if (key == console::kKeyEsc) {
      ConfirmExit();
    }
  } while (key == console::kKeyEsc);
}

// The question comes back only after Esc at the question itself: an Esc that
// declined replacing a file inside the report dialog is no reason to ask again.
void AskSaveReport() {
  bool askAgain = false;
  do {
    const std::uint8_t key =
        AskAtCursor("       Сохранить результат расчета в файле? (Y-Да/N-Нет) "_cp);
    // Giving up at the box of a failed write asks the question again, so
    // that the user can go on without a report.
    askAgain = key == console::kKeyEsc;
    if (IsYesKey(key)) {
      askAgain = !SaveReport();
    } else if (key == console::kKeyEsc) {
      ConfirmExit();
    }
    ShowCurrentResults();
  } while (askAgain);
}

namespace {

// The results with the keys of the final screen below them, waiting with the
// cursor in the bottom-right corner.
void DrawFinalScreen() {
  ShowCurrentResults();
  ShowFinalScreenKeys();
  console::MoveCursor(80, 25);
}

}  // namespace

// Every key but the final screen's own (F1 to F5) asks whether to leave the program;
// only its ДА ends this screen, and F3 leaves it for a new design.
void ShowFinalScreen() {
  DrawFinalScreen();
  for (;;) {
    DrawFinalScreen();
    designState.lastKey = console::ReadKeyCode();
    if (designState.lastKey == console::kKeyExtended) {
      designState.lastKey = console::ReadKeyCode();
      if (designState.lastKey == console::kScanF1) {
        ShowHelp(designState.lastKey);
        continue;
      }
      if (designState.lastKey == console::kScanF2) {
        ShowWindingData();
        continue;
      }
      if (designState.lastKey == console::kScanF3) return;
      if (designState.lastKey == console::kScanF4) {
        // The dialog over the results alone, as after the save question.
        ShowCurrentResults();
        SaveCurrentDesignFile();
        continue;
      }
      if (designState.lastKey == console::kScanF5) {
        if (ShowWindingSheet()) {
          ShowCurrentResults();
          SaveWindingSheet(CurrentWindingSheetLines());
        }
        continue;
      }
    }
    ConfirmExit();
  }
}

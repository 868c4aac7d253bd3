#include "app/program.h"

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "design/design_state.h"
#include "ui/start_screens.h"

void RunProgram() {
  ShowStartScreens(designState.lastKey);
  SetDesignDefaults();
  for (;;) {
    RunDesignCycle();
    AskPlacementCheck();
    AskSaveReport();
    ShowFinalScreen();
  }
}

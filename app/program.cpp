#include "app/design_cycle.h"
#include "app/design_state.h"
#include "ui/start_screens.h"

void RunProgram() {
  ShowStartScreens();
  SetDesignDefaults();
  RunDesignCycle();
  AskPlacementCheck();
  AskSaveReport();
  ShowFinalScreen();
}

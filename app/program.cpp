#include "app/program.h"

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "screens/design/design_state.h"
#include "screens/ui/start_screens.h"

void RunProgram() {
  ShowStartScreens(designState.lastKey);
  SetDesignDefaults();
  RunDesignCycle();
  AskPlacementCheck();
  AskSaveReport();
  ShowFinalScreen();
}

#include "app/design_cycle.h"

#include "design/design_state.h"
#include "catalogue/core_selection.h"
#include "console/console.h"
#include "design/core_check.h"
#include "design/electrical_inputs.h"
#include "design/sizing.h"
#include "report/result_screens.h"
#include "ui/colours.h"

void RunDesignCycle() {
  DesignState& s = designState;
  // A rejected core starts over with the core selection; every value typed
  // so far stays and is offered again, only the two flags are cleared.
  do {
    s.placementChecked = false;
    s.isCustomCore = false;
    SelectCore();
    EnterCoreInputs();
    ReadCoreGeometry();
    EnterWindingInputs();
    ComputeDesignFactors();
  } while (!CheckCoreAdequacy());
  console::ClearScreen();
  UseColours(ColourRole::ResultText);
  ComputeWindings();
  ShowResults();
  UseColours(ColourRole::Question);
}

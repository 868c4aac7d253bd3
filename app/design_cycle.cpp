#include "app/design_cycle.h"

#include "screens/design/design_state.h"
#include "screens/catalogue/core_selection.h"
#include "console/console.h"
#include "screens/design/core_check.h"
#include "screens/design/electrical_inputs.h"
#include "screens/design/sizing.h"
#include "screens/report/result_screens.h"
#include "screens/ui/colours.h"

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

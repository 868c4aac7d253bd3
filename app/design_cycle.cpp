/*
 * Runs one design from the core selection to the plain result screen, with the shared design state
 * carrying the values from stage to stage. The geometry, winding inputs and design factors must
 * all be in place before the adequacy check, and the windings are computed only once a core has
 * passed it. OffersOfCurrentDesign turns a finished design into the offers for the next one.
 */
#include "app/design_cycle.h"

#include "screens/design/design_state.h"
#include "screens/catalogue/core_selection.h"
#include "console/console.h"
#include "screens/design/core_check.h"
#include "screens/design/electrical_inputs.h"
#include "screens/design/sizing.h"
#include "screens/report/result_screens.h"
#include "screens/ui/colours.h"

namespace {

void RunCycle(const CycleOffers* offers) {
  DesignState& s = designState;
  // A rejected core starts over with the core selection; every value typed
  // so far stays and is offered again, only the two flags are cleared.
  do {
    s.placementChecked = false;
    s.isCustomCore = false;
    if (offers != nullptr) {
      SelectCoreOffering(*offers);
      EnterCoreInputsOffering(offers->material);
    } else {
      SelectCore();
      EnterCoreInputs();
    }
    // The offers serve the first pass only; after a rejected core, the plain prompts offer what
    // the user has typed since.
    offers = nullptr;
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

}  // namespace

void RunDesignCycle() { RunCycle(nullptr); }

void RunDesignCycleOffering(const CycleOffers& offers) { RunCycle(&offers); }

CycleOffers OffersOfCurrentDesign() {
  const DesignState& s = designState;
  CycleOffers offers;
  offers.shape = static_cast<ShapeCode>(s.coreShape);
  offers.catalogueRow = s.isCustomCore ? 0 : s.catalogueRow;
  offers.customCore = s.isCustomCore;
  offers.customCoreType = s.isCustomCore ? s.customCoreType : std::string();
  offers.material = s.materialChoice;
  if (s.placementChecked)
    for (int i = 1; i <= s.windingCount; ++i)
      offers.realWireDiameters.push_back(s.realWireDiameter[static_cast<std::size_t>(i)]);
  return offers;
}

#include "app/program.h"

#include <optional>

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "screens/design/design_state.h"
#include "screens/ui/start_screens.h"

namespace {

// Each design after the first, asked for on the final screen, offers every
// value of the one before.
[[noreturn]] void RunDesigns(std::optional<CycleOffers> offers) {
  for (;;) {
    if (offers) {
      RunDesignCycleOffering(*offers);
      AskPlacementCheckOffering(offers->realWireDiameters);
    } else {
      RunDesignCycle();
      AskPlacementCheck();
    }
    AskSaveReport();
    ShowFinalScreen();
    offers = OffersOfCurrentDesign();
  }
}

}  // namespace

void RunProgram() {
  ShowStartScreens(designState.lastKey);
  SetDesignDefaults();
  RunDesigns(std::nullopt);
}

void RunProgramOffering(const CycleOffers& offers) {
  ShowStartScreens(designState.lastKey);
  RunDesigns(offers);
}

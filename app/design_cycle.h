#pragma once
// One design, from the core selection to the plain result screen.
#include "screens/design/cycle_offers.h"

// Repeated from the core selection while the core is rejected; returns once
// the plain result screen is shown.
void RunDesignCycle();
// The same, its first core selection and material menu offering what offers
// holds; a cycle repeated after a rejected core offers only the values kept.
void RunDesignCycleOffering(const CycleOffers& offers);

// What a new design offers of the design just finished: its core and
// material highlighted, its type name, and its real wire diameters when the
// placement check ran.
CycleOffers OffersOfCurrentDesign();

#pragma once
// The whole program on the console: start screens, defaults, one design and
// its closing questions, until the user ends it.
#include "screens/design/cycle_offers.h"

void RunProgram();
// The same, the first design offering what offers holds, over the values the
// design state was given (a design file's).
void RunProgramOffering(const CycleOffers& offers);

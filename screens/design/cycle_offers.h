#pragma once
// What the screens of a design cycle offer beyond the values the design state
// keeps, when the cycle starts again from a finished design or from a design
// file: the core and the material highlighted, the type name of a typed core
// and the real wire diameters.
#include <string>
#include <vector>

#include "screens/design/design_state.h"

struct CycleOffers {
  ShapeCode shape = 0;         // –, the shape menu's highlight, 1..4
  int catalogueRow = 0;        // –, the catalogue row highlighted, for a catalogue core
  bool customCore = false;     // –, the non-standard item highlighted instead
  std::string customCoreType;  // –, the type name the non-standard entry offers, CP866
  int material = 0;            // –, the material menu's highlight, 1..4
  // mm, the offers of the diameter prompts, primary first; a winding past
  // their end is offered its computed diameter.
  std::vector<double> realWireDiameters;
};

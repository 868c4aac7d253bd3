#pragma once
// The sizing steps of the design cycle: each fills the engine's records from
// the design state, calls the engine (engine/design.h, engine/core.h) and
// stores the results back.
#include <vector>

#include "engine/core_advice.h"
#include "engine/steels.h"

using engine::MaterialCode;
using engine::kOtherMaterial;

// The catalogue row's dimensions (for a catalogue core) and the core's
// cross-section.
void ReadCoreGeometry();
// The power of secondary designState.windingIndex, added to the total.
void AddWindingPower();
// The primary current, the flux density, the current density and the core
// product the design needs. Clears the screen for what follows.
void ComputeDesignFactors();
// Turns and wire diameter of every winding.
void ComputeWindings();
// The DC secondaries as the method winds them on the current core and
// inputs: their figures at full load; none without DC secondaries.
std::vector<engine::RectifierOutcome> CurrentRectifiers();

#pragma once
// The winding data of the design on the screen: what a winder buys and what
// each secondary gives under load, from the engine's winding data
// (engine/winding_data.h) in the colours of the result screens.
#include <optional>
#include <string>
#include <vector>

#include "engine/winding_data.h"

// True for a design state on a ring core.
bool IsRingCore();
// The design state's placement inputs (on a ring its wrap for the bobbin),
// its windings, and the windings laid on its core by them once the check has
// run.
engine::GivenPlacement CurrentGivenPlacement();
std::vector<engine::ComputedWinding> CurrentComputedWindings();
std::optional<engine::LaidWindings> CurrentLaidWindings();

// The design state's windings and core as the winding data takes them; the
// build-ups of the placement check when it ran.
engine::WindingDataInputs CurrentWindingDataInputs();

// The pages of the winding data: first the wire and copper of every winding,
// then the voltages under load, each table over as many pages as its
// windings need. Each page is the 25 rows of the screen, CP866.
std::vector<std::vector<std::string>> WindingDataPages();

// Shows the pages from the first; PgDn and PgUp page through them, any other
// key returns, leaving the screen to the caller.
void ShowWindingData();

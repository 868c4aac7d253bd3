#pragma once
#include <vector>
// The placement check step: whether the windings fit into the core window,
// layer by layer (engine/placement.h holds the arithmetic).

// The whole check: asks for the bobbin, the real wire diameters and the
// insulations, computes the fill and shows the wide result screen. A window
// too low for any bobbin is only explained, and the plain results stay.
void CheckWindingPlacement();
// The same, the diameter prompts offering the real diameters given, primary
// first, to the windings they reach.
void CheckWindingPlacementOffering(const std::vector<double>& realWireDiameters);

// The fill of every winding and of the window from the placement inputs of
// the design state (bobbin, real diameters, insulations), stored back into
// it; draws nothing.
void ComputeWindowFill();


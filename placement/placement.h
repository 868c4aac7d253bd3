#pragma once
// Whether the windings fit into the core window, layer by layer.

// The whole check: asks for the bobbin, the real wire diameters and the
// insulations, computes the fill and shows the wide result screen. A window
// too low for any bobbin is only explained, and the plain results stay.
void CheckWindingPlacement();

// The fill of every winding and of the window from the placement inputs of
// the design state (bobbin, real diameters, insulations); draws nothing.
void ComputeWindowFill();

// True when a bobbin of this thickness leaves the turns some window height.
bool BobbinLeavesHeight(double bobbinThickness);
// True when some bobbin, however thin, leaves the turns window height: the
// window is higher than the two 1 mm clearances.
bool WindowTakesABobbin();
// True when the windings and the bobbin need more than the window width.
// A fill of 100 % on paper may come out a hair above after rounding, so the
// limit has a relative margin of 1e-9.
bool WindingsOverfillWindow();
// The bobbin thickness the placement check takes: above 0 and leaving the
// turns some window height.
bool BobbinThicknessFits(double thickness);
// A real wire diameter, a layer or a winding insulation the check takes.
bool PlacementThicknessAccepted(double value);

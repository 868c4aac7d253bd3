#pragma once
// Whether the windings fit into the core window, layer by layer.

void CheckWindingPlacement();

#pragma once
// Whether the chosen core can carry the design.

// The verdict alone, from the design state, with no screen: the core product
// against the required one, then the proportions.
bool CorePasses();

// True when the core passes. On a fault it shows the fault screen and reads a
// key: Esc ends the program, any other key returns false so that the design
// cycle starts over.
bool CheckCoreAdequacy();

#pragma once
// The core check step of the design cycle.
#include "engine/core_check.h"

// The engine's verdict on the design state's core and required product.
engine::CoreVerdict CurrentCoreVerdict();
// The verdict alone, with no screen.
bool CorePasses();

// True when the core passes. On a fault it shows the fault screen and reads a
// key: Esc ends the program, any other key returns false so that the design
// cycle starts over.
bool CheckCoreAdequacy();

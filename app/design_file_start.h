#pragma once
// A design file opened on the screens: its values become the design state's,
// so that every prompt of the first design cycle offers them.
#include "cli/design_file.h"

// Sets the design state's inputs as the prompts of a design cycle would have
// taken them from the file: the core, steel or flux density, frequency,
// lamination, windings and the placement inputs (the real wire diameters
// only when the file gives them).
void TakeDesignFile(const DesignFile& file);

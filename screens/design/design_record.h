#pragma once
// The design state and the one record of a design's inputs, the design file's
// (base/design_file.h): the state is built from the record here and the
// record from the state, and nowhere else.
#include "base/design_file.h"
#include "engine/design.h"

struct DesignState;

// Sets the design state's inputs as the prompts of a design cycle would have
// taken them from the file: the core, steel or flux density, frequency,
// lamination, windings and the placement inputs (the real wire diameters
// only when the file gives them).
void TakeDesignFile(const DesignFile& file);
// The design on the screen as a design file: its inputs, and the placement
// check's when it ran.
DesignFile DesignFileOfCurrentDesign();

// What the sizing takes of the design state: its inputs as the record's,
// with the flux density and the band the last cycle left, which the engine
// keeps where no power selects a band.
engine::DesignInputs SizingInputsOf(const DesignState& s);

#pragma once
// Design files on the screens: a file's values become the design state's, so
// that every prompt of the first design cycle offers them, and a finished
// design is saved as a file that the command line reads.
#include <vector>

#include "cli/design_file.h"
#include "screens/design/cycle_offers.h"

// Sets the design state's inputs as the prompts of a design cycle would have
// taken them from the file: the core, steel or flux density, frequency,
// lamination, windings and the placement inputs (the real wire diameters
// only when the file gives them).
void TakeDesignFile(const DesignFile& file);
// What the first design cycle offers of the file beyond the design state: the
// core and the material highlighted, a typed core's type name, the real wire
// diameters.
CycleOffers OffersOfDesignFile(const DesignFile& file);

// The design on the screen as a design file: its inputs, and the placement
// check's when it ran.
DesignFile DesignFileOfCurrentDesign();

// The design on the screen saved as a design file through the report's
// dialog; false when the user gave up, or when the file would not read back
// for the screens: then nothing is written and the dialog's failure box
// gives the reader's message.
bool SaveCurrentDesignFile();
